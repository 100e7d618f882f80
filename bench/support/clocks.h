// The clocks the benchmarks measure with: wall time and the process's processor time, in milliseconds.
#pragma once

#include <ctime>

namespace morva::bench {

inline double MonoMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

inline double CpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

}  // namespace morva::bench
