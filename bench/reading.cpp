// The reading window's pacing on the real clock and its text layout:
// - pacing: a 3000-character article paced by the window itself (vertical reading of a late lesson),
//   each step's lateness against its due time (median, worst), the lateness of
//   the last step (drift over the article) and the processor time while pacing;
// - layout: a 3000-character article broken into the reading box's lines with its font and cut into
//   pages and steps.
#include <QApplication>
#include <QFontMetricsF>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <ctime>
#include <vector>

#include "bench/support/clocks.h"
#include "course/course_state.h"
#include "course/database_schema.h"
#include "platform/database.h"
#include "platform/dialogs.h"
#include "platform/fonts.h"
#include "platform/paths.h"
#include "platform/scheduler.h"
#include "reading/pacing.h"
#include "reading/reading_window.h"
#include "reading/text_layout.h"

using morva::bench::CpuMs;
using morva::bench::MonoMs;

namespace {

QString Article(int chars) {
  const QString piece = QStringLiteral("春风吹过山岗，小草从泥土里探出头来。“你好！”它对太阳说。\n");
  QString t;
  while (t.size() < chars) t += piece;
  return t.left(chars);
}

// Message boxes are written out, not shown: nobody is there to close them.
class PrintedDialogs : public morva::DialogService {
 public:
  int Show(const morva::MessageRequest& request) override {
    std::fprintf(stderr, "message: %s\n", qPrintable(request.text));
    return morva::mrOk;
  }
};

void BM_LayoutOfA3000CharacterArticle(benchmark::State& state) {
  morva::ReadingWindow window;
  window.SetBounds(0, 0, 1280, 800);
  const QString text = Article(3000);
  const QFont font = window.findChild<morva::TRichEdit*>("articleBox")->font();
  for (auto _ : state) {
    const QFontMetricsF metrics(font);
    const QStringList lines = morva::BreakLines(morva::ArticleParagraphs(text), 811,
                                                [&metrics](const QString& s) { return metrics.horizontalAdvance(s); });
    const auto paced = morva::PacedSteps(morva::Routine::Area, lines, 7);
    benchmark::DoNotOptimize(paced.steps.size());
    state.counters["lines"] = double(lines.size());
  }
}
BENCHMARK(BM_LayoutOfA3000CharacterArticle)->Unit(benchmark::kMillisecond);

void BM_PacingOnTheRealClock(benchmark::State& state) {
  using namespace morva;
  QTemporaryDir dir;
  SetProgramDir(dir.path());
  SetDataDir(dir.path());
  DbFilePath = DatabasePath();
  {
    auto db = Database::Open(DbFilePath, Database::Mode::ReadWrite, true);
    CreateCourseSchema(*db);
    db->Exec("insert into lession (title, txt, words, types, lession_no, xxs) values ('基准', ?1, '3000', 1, 13, 0)",
             {Article(3000)});
  }
  Scheduler::Instance().UseRealTime();
  for (auto _ : state) {
    ReadingWindow window;
    window.Show();
    window.SetBounds(0, 0, 1280, 800);
    CurrentLesson = 12;  // vertical reading, two lines a step
    ResetUsedArticleIds();
    window.SetSpeed(float(state.range(0)));
    window.SetPacedArticles(1);
    window.RecordResults(false);
    std::vector<double> late;
    double cpuFrom = 0, wallFrom = 0, wallTo = 0, cpuTo = 0;
    window.OnEachPacedStep([&](int step, uint64_t due) {
      const uint64_t now = Scheduler::Instance().NowMs();
      if (step == 0) {
        cpuFrom = CpuMs();
        wallFrom = double(now);
      }
      late.push_back(double(now) - double(due));
      if (step + 1 >= state.range(1)) window.Close();
      cpuTo = CpuMs();
      wallTo = double(now);
    });
    // Ends the practice at its questions.
    TTimer watch;
    watch.SetInterval(50);
    watch.OnTimer = [&] {
      if (window.findChild<morva::TPanel*>("questionPanel")->Visible()) window.Close();
    };
    watch.SetEnabled(true);
    window.StartMode(2);
    watch.SetEnabled(false);
    if (late.size() < 3) {
      state.SkipWithError("the article was not paced");
      break;
    }
    std::vector<double> sorted(late.begin() + 1, late.end());
    std::sort(sorted.begin(), sorted.end());
    state.counters["steps"] = double(late.size());
    state.counters["late_median_ms"] = sorted[sorted.size() / 2];
    state.counters["late_p95_ms"] = sorted[sorted.size() * 95 / 100];
    state.counters["late_worst_ms"] = sorted.back();
    state.counters["drift_end_ms"] = late.back();
    state.counters["cpu_percent"] = 100.0 * (cpuTo - cpuFrom) / std::max(1.0, wallTo - wallFrom);
  }
}
// A fast pace (about 20 ms a step) for many samples over the whole article, and the pace of lesson 13
// (1800 characters a minute, about half a second a step) for the processor time, over 40 steps.
BENCHMARK(BM_PacingOnTheRealClock)->Args({10000, 100000})->Args({1800, 40})->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  morva::InstallFontSubstitutions();
  PrintedDialogs dialogs;
  morva::SetDialogService(&dialogs);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
