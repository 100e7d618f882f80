// The entry of a benchmark that needs Qt's event loop but no window.
#pragma once

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace morva::bench {

inline int RunWithCoreApplication(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace morva::bench
