// The drill window on the real clock.
// - Word-group exposure: how long each group stays on the screen against the chosen interval, measured
//   from the start of the paint that shows it to the start of the paint that shows the next (median,
//   99th percentile and worst error, ms).
// - Processor time of a running drill: the share of one core the process uses while a drill runs.
// Runs offscreen unless QT_QPA_PLATFORM says otherwise (xvfb-run -a with QT_QPA_PLATFORM=xcb for an X server).
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <vector>

#include "bench/support/clocks.h"
#include "exercises/drill_window.h"
#include "platform/fonts.h"
#include "platform/scheduler.h"
#include "platform/sound.h"
#include "shell/globals.h"
#include "services/sounds.h"

using morva::bench::CpuMs;
using morva::bench::MonoMs;

namespace {

// Notes every paint of the word panel with the number of groups recorded so far. The window records a
// group right after the paint that shows it, so the last paint while i groups are recorded is the one
// that put group i on the screen (earlier ones at that count repaint the group before).
class PaintClock : public QObject {
 public:
  std::vector<std::pair<size_t, double>> paints;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && morva::TheDrillWindow) paints.emplace_back(morva::TheDrillWindow->ShownGroups().size(), MonoMs());
    return QObject::eventFilter(watched, event);
  }
  std::vector<double> Shown(size_t groups) const {
    std::vector<double> at(groups, -1);
    for (const auto& [count, time] : paints) {
      if (count < groups) at[count] = time;
    }
    return at;
  }
};

void LeaveAfter(int ms) {
  QTimer::singleShot(ms, morva::TheDrillWindow, [] { morva::TheDrillWindow->LeaveDrill(); });
}

void WordGroupExposure(benchmark::State& state) {
  const int interval = int(state.range(0));
  const bool sound = state.range(1) != 0;
  const int groups = std::max(40, 6000 / interval);  // about six seconds of groups
  std::vector<double> errors;
  double worst = 0;
  for (auto _ : state) {
    PaintClock clock;
    morva::TheDrillWindow->findChild<morva::TPanel*>("wordGroupPanel")->installEventFilter(&clock);
    LeaveAfter(groups * interval + interval / 2);
    const double t0 = MonoMs();
    morva::TheDrillWindow->ShowWordGroups(3, interval, sound);
    state.SetIterationTime((MonoMs() - t0) / 1e3);
    morva::TheDrillWindow->findChild<morva::TPanel*>("wordGroupPanel")->removeEventFilter(&clock);

    const std::vector<double> shown = clock.Shown(morva::TheDrillWindow->ShownGroups().size());
    // The first group waits for the window to appear; the last one is cut by the back button.
    for (size_t i = 2; i + 1 < shown.size(); ++i) {
      if (shown[i] < 0 || shown[i - 1] < 0) continue;
      const double error = shown[i] - shown[i - 1] - interval;
      errors.push_back(std::abs(error));
      if (std::getenv("DRILL_BENCH_TRACE") && std::abs(error) > 2) std::fprintf(stderr, "group %zu: %+.2f ms\n", i, error);
      worst = std::max(worst, std::abs(error));
    }
  }
  std::sort(errors.begin(), errors.end());
  state.counters["groups"] = double(errors.size());
  state.counters["median_err_ms"] = errors.empty() ? -1 : errors[errors.size() / 2];
  state.counters["p99_err_ms"] = errors.empty() ? -1 : errors[errors.size() * 99 / 100];
  state.counters["worst_err_ms"] = worst;
}
BENCHMARK(WordGroupExposure)->Args({50, 0})->Args({50, 1})->Args({300, 1})->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// Share of one core used while the drill runs for `ms`.
void DrillProcessorTime(benchmark::State& state, const std::function<void()>& start, int ms) {
  double share = 0;
  for (auto _ : state) {
    LeaveAfter(ms);
    const double c0 = CpuMs(), t0 = MonoMs();
    start();
    const double wall = MonoMs() - t0;
    share = (CpuMs() - c0) / wall * 100;
    state.SetIterationTime(wall / 1e3);
  }
  state.counters["cpu_percent"] = share;
}

void WordGroupsCpu(benchmark::State& state) {
  DrillProcessorTime(state, [&] { morva::TheDrillWindow->ShowWordGroups(5, int(state.range(0)), true); }, 8000);
}
BENCHMARK(WordGroupsCpu)->Arg(50)->Arg(300)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void AfterImageCpu(benchmark::State& state) {
  DrillProcessorTime(state, [] { morva::TheDrillWindow->ShowAfterImage(0, 60); }, 8000);
}
BENCHMARK(AfterImageCpu)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void ExpandingFigureCpu(benchmark::State& state) {
  DrillProcessorTime(state, [] {
    morva::TheDrillWindow->ClearStop();
    morva::TheDrillWindow->ShowExpandingFigure(2);
  }, 12000);
}
BENCHMARK(ExpandingFigureCpu)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void MovingTextCpu(benchmark::State& state) {
  DrillProcessorTime(state, [&] {
    morva::TheDrillWindow->ClearStop();
    morva::TheDrillWindow->ShowSpanExpansion(int(state.range(0)));
  }, 8000);
}
BENCHMARK(MovingTextCpu)->Arg(0)->Arg(1)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  morva::InstallFontSubstitutions();
  morva::Scheduler::Instance().UseRealTime();
  // The sound back end is in the program folder, not beside the benchmark.
  morva::SetAudioModulePath(QStringLiteral(MORVA_AUDIO_MODULE_PATH));
  morva::LoadSoundEffects();
  morva::TheDrillWindow = new morva::DrillWindow();
  morva::TheDrillWindow->resize(1366, 768);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  delete morva::TheDrillWindow;
  return 0;
}
