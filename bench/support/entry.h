// The entries of the benchmarks that need no set-up of their own beyond a line or two: Qt's event loop
// without a window, or windows drawn offscreen.
#pragma once

#include <QApplication>
#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <functional>

#include "shell/globals.h"

namespace morva::bench {

inline int RunWithCoreApplication(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

// `prepare` runs once the application exists, before the first benchmark; the program's globals are
// reset after the last.
inline int RunOffscreen(int argc, char** argv, const std::function<void()>& prepare = {}) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (prepare) prepare();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  ResetGlobals();
  return 0;
}

}  // namespace morva::bench
