// The moving picture of the path kinds on the real clock: for each step of whole questions, how late
// the step ran and how late the picture was painted against the step's due time (arming of the step
// timer + k intervals), median and worst; and the processor time of the process while the picture
// moves, as a share of one core. Questions of kinds 1, 4 and 5 in lesson 1 (300 ms, a beep per step)
// and lesson 17 (250 ms, silent), then the machine's own hiccups for comparison.
// Usage: bench_moving_path [questions per kind and setting, default 2]; MORVA_BENCH_TRACE=1 lists late steps.
#include <QApplication>
#include <QEvent>
#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <ctime>
#include <vector>

#include "bench/support/clocks.h"
#include "course/course_state.h"
#include "views/answer_mark.h"
#include "exercises/exercise_window.h"
#include "platform/fonts.h"
#include "platform/scheduler.h"
#include "platform/sound.h"
#include "shell/globals.h"
#include "services/sounds.h"
#include "support/exercise_window_access.h"

using morva::bench::CpuMs;
using morva::bench::MonoMs;

namespace {

// Notes the time of each paint of the moving picture.
class PaintClock : public QObject {
 public:
  std::vector<double> paints;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) paints.push_back(MonoMs());
    return false;
  }
};

struct Figures {
  std::vector<double> stepLate;
  std::vector<double> paintLate;
  std::vector<double> work;  // time spent in the step itself
  double cpuMs = 0;
  double wallMs = 0;
};

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}
double Worst(const std::vector<double>& v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }

void RunQuestion(int kind, Figures& f, PaintClock& paintClock) {
  using namespace morva;
  auto& s = Scheduler::Instance();
  TheExerciseWindow->StartExercise(kind);  // returns once the step timer is armed, after the target's three seconds
  const double armed = MonoMs();
  const double cpu0 = CpuMs();
  TTimer& stepTimer = test::ExerciseWindowTestAccess::PathStepTimer(*TheExerciseWindow);
  const int interval = stepTimer.Interval();
  std::vector<double> steps;
  auto step = stepTimer.OnTimer;
  stepTimer.OnTimer = [&] {
    const double t = MonoMs(), c = CpuMs();
    steps.push_back(t);
    step();
    f.work.push_back(MonoMs() - t);
    if (getenv("MORVA_BENCH_TRACE") && MonoMs() - t > 4)
      std::fprintf(stderr, "step work %.1f ms, %.1f ms of it on the processor\n", MonoMs() - t, CpuMs() - c);
  };
  paintClock.paints.clear();
  const TPanel* question = TheExerciseWindow->findChild<TPanel*>(QStringLiteral("countQuestionPanel"));
  s.RunUntil([question] { return question->Visible(); });
  f.cpuMs += CpuMs() - cpu0;
  f.wallMs += MonoMs() - armed;
  // The last tick asks the question; every tick before it moved the picture.
  for (size_t k = 0; k < steps.size(); ++k) {
    const double due = armed + double(interval) * double(k + 1);
    f.stepLate.push_back(steps[k] - due);
    if (getenv("MORVA_BENCH_TRACE") && steps[k] - due > 4) std::fprintf(stderr, "kind %d step %zu late %.1f ms\n", kind, k, steps[k] - due);
    if (k + 1 == steps.size()) break;
    const auto painted = std::lower_bound(paintClock.paints.begin(), paintClock.paints.end(), steps[k]);
    if (painted != paintClock.paints.end()) f.paintLate.push_back(*painted - due);
  }
  TheExerciseWindow->LeaveExercise();
  TheExerciseWindow->Show();
}

// The machine's own hiccups, for comparison: the worst time of a fixed half-millisecond computation
// repeated between short sleeps, against its median.
void MachineJitter() {
  std::vector<double> runs;
  volatile double x = 0;
  for (int i = 0; i < 300; ++i) {
    const double t = MonoMs();
    for (int j = 0; j < 200000; ++j) x = x + j * 0.5;
    runs.push_back(MonoMs() - t);
    timespec pause{0, 20'000'000};
    nanosleep(&pause, nullptr);
  }
  std::printf("machine: a fixed computation of median %.3f ms took up to %.3f ms (300 runs)\n", Median(runs),
              Worst(runs));
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  using namespace morva;
  InstallFontSubstitutions();
  Scheduler::Instance().UseRealTime();
  // The sound back end is in the program folder, not beside the benchmark.
  SetAudioModulePath(QStringLiteral(MORVA_AUDIO_MODULE_PATH));
  LoadSoundEffects();
  const int questions = argc > 1 ? std::max(1, atoi(argv[1])) : 2;

  TheExerciseWindow = new ExerciseWindow();
  TheAnswerMark = new AnswerMark();
  ConnectWindows();
  TheExerciseWindow->SetShowIntro(false);
  TheExerciseWindow->SetPracticeMode(true);
  TheExerciseWindow->Show();
  PaintClock paintClock;
  TheExerciseWindow->findChild<TImage*>(QStringLiteral("movingPicture"))->installEventFilter(&paintClock);

  std::printf("%-22s %6s %12s %12s %13s %13s %12s %8s\n", "setting", "steps", "step median", "step worst",
              "paint median", "paint worst", "work worst", "cpu");
  for (int lesson : {0, 16}) {
    CurrentLesson = lesson;
    Figures f;
    for (int q = 0; q < questions; ++q) {
      for (int kind : {1, 4, 5}) RunQuestion(kind, f, paintClock);
    }
    std::printf("lesson %-2d (%3d ms%s) %6zu %9.3f ms %9.3f ms %10.3f ms %10.3f ms %9.3f ms %6.2f %%\n",
                lesson + 1, TheExerciseWindow->State().flashMs, lesson < 5 ? ", beep" : "", f.stepLate.size(), Median(f.stepLate),
                Worst(f.stepLate), Median(f.paintLate), Worst(f.paintLate), Worst(f.work), 100.0 * f.cpuMs / f.wallMs);
  }
  MachineJitter();
  delete TheAnswerMark;
  delete TheExerciseWindow;
  return 0;
}
