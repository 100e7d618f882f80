// Accuracy of the program's waits and timers on the real clock: for 50, 100 and 500 ms, the median
// and worst absolute error of the elapsed time, and the processor time spent while waiting.
#include <QApplication>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <vector>

#include "bench/support/clocks.h"
#include "platform/scheduler.h"

using morva::bench::CpuMs;
using morva::bench::MonoMs;

namespace {

// Milliseconds: the median and worst absolute gap between the elapsed wall time and the asked
// duration, and the mean processor time per run.
struct Stats {
  double median, worst, cpuPerWait;
};

template <class F>
Stats Measure(int ms, int runs, F once) {
  std::vector<double> errors;
  double cpu = 0;
  for (int i = 0; i < runs; ++i) {
    const double c0 = CpuMs(), t0 = MonoMs();
    once(ms);
    errors.push_back(std::abs(MonoMs() - t0 - ms));
    cpu += CpuMs() - c0;
  }
  std::sort(errors.begin(), errors.end());
  // After sorting, the median is the element at size/2: the 16th smallest of 30 runs, or the 6th
  // of 10.
  return {errors[errors.size() / 2], errors.back(), cpu / runs};
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  auto& s = morva::Scheduler::Instance();
  s.UseRealTime();
  std::printf("%-8s %-6s %12s %12s %16s\n", "what", "ms", "median err", "worst err", "cpu per wait");
  for (int ms : {50, 100, 500}) {
    // Runs add up to about 1.5 s of waiting at 50 ms, 3 s at 100 ms and 5 s at 500 ms.
    const int runs = ms >= 500 ? 10 : 30;
    const Stats wait = Measure(ms, runs, [&](int d) { s.Wait(uint32_t(d)); });
    std::printf("%-8s %-6d %9.2f ms %9.2f ms %13.3f ms\n", "wait", ms, wait.median, wait.worst, wait.cpuPerWait);
    const Stats timer = Measure(ms, runs, [&](int d) {
      morva::TTimer t;
      bool fired = false;
      t.OnTimer = [&] {
        fired = true;
        // The timer switches itself off at its first tick, so each run times one interval;
        // RunUntil keeps running until that tick has set `fired`.
        t.SetEnabled(false);
      };
      t.SetInterval(d);
      t.SetEnabled(true);
      s.RunUntil([&] { return fired; });
    });
    std::printf("%-8s %-6d %9.2f ms %9.2f ms %13.3f ms\n", "timer", ms, timer.median, timer.worst, timer.cpuPerWait);
  }
  return 0;
}
