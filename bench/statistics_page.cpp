// The statistics page with 20 lessons of stored progress: from the click on 成长记录 to the page drawn
// (the charts read from the database, filled and painted), and the parts of it.
#include <QApplication>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "course/database_schema.h"
#include "course/progress_store.h"
#include "platform/chart.h"
#include "platform/database.h"
#include "platform/paths.h"
#include "shell/globals.h"
#include "shell/main_window.h"
#include "bench/support/entry.h"
#include "bench/support/program_folder.h"

namespace {

struct Program {
  Program() {
    auto db = folder.CreateDatabase();
    for (int lesson = 0; lesson < 20; ++lesson) {
      db->Exec("insert into lession_state (dj, lession_idx, score, sz_score, zz_score, passed) values (1, ?1, ?2, ?3, ?4, 1)",
               {lesson, 80.0 + lesson % 7, 240.0 + lesson, 85.0 + lesson % 5});
      for (int slot = 0; slot < morva::kItemCount; ++slot) {
        db->Exec("insert into score (dj, lession_idx, lession, score) values (1, ?1, ?2, ?3)",
                 {lesson, QString("课程%1").arg(slot + 1), double(60 + (slot * 7 + lesson) % 41)});
      }
    }
    db.reset();
    morva::TheMainWindow = form = new morva::MainWindow();
    morva::MainWindow::SetFirstActivationDone(true);  // no background music here
    form->SetBounds(0, 0, 1075, 769);
    form->Show();
    morva::LoadLessonStates();
    // The chart pages are built, and the chart module loaded, before anything is timed.
    Click(form->findChild<morva::TToolButton*>("growthRecordButton"));
    QApplication::processEvents();
  }
  ~Program() {
    delete form;
    morva::CloseAppDb();
    morva::ResetGlobals();
  }
  void Click(QWidget* w) {
    const QPointF c = QRectF(w->rect()).center();
    QMouseEvent press(QEvent::MouseButtonPress, c, w->mapToGlobal(c), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, c, w->mapToGlobal(c), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
  }
  // Everything pending runs (the charts lay out), then the window paints at once.
  void Draw() {
    QApplication::processEvents();
    form->repaint();
  }
  morva::bench::ProgramFolder folder;
  morva::MainWindow* form;
};

// Course panel, then 成长记录: query, fill, lay out and paint.
void BM_StatisticsPageClickToDrawn(benchmark::State& state) {
  Program p;
  for (auto _ : state) {
    state.PauseTiming();
    p.form->ShowLessonPanel();
    p.Draw();
    state.ResumeTiming();
    p.Click(p.form->findChild<morva::TToolButton*>("growthRecordButton"));
    p.Draw();
  }
}
BENCHMARK(BM_StatisticsPageClickToDrawn)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The reading and filling alone: 成长记录 clicked on its own page, nothing drawn.
void BM_ShowScoreChartsGrowth(benchmark::State& state) {
  Program p;
  morva::ScoreChartLesson = 5;
  for (auto _ : state) p.Click(p.form->findChild<morva::TToolButton*>("growthRecordButton"));
}
BENCHMARK(BM_ShowScoreChartsGrowth)->Unit(benchmark::kMicrosecond);

// Painting the course panel, for comparison: what any page costs to draw.
void BM_CoursePanelDrawn(benchmark::State& state) {
  Program p;
  p.form->ShowLessonPanel();
  for (auto _ : state) p.Draw();
}
BENCHMARK(BM_CoursePanelDrawn)->Unit(benchmark::kMillisecond);

// The item page: 本节成绩 reads the 25 item rows and draws ten bars.
void BM_ItemPageClickToDrawn(benchmark::State& state) {
  Program p;
  morva::ScoreChartLesson = 4;
  for (auto _ : state) {
    state.PauseTiming();
    p.form->findChild<morva::TPageControl*>("pages")->SetActivePage(p.form->findChild<morva::TTabSheet*>("lessonEntryPage"));
    p.Draw();
    state.ResumeTiming();
    p.Click(p.form->findChild<morva::TToolButton*>("lessonResultsButton"));
    p.Draw();
  }
}
BENCHMARK(BM_ItemPageClickToDrawn)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // The benchmark runs apart from the program folder, where the chart module is.
  return morva::bench::RunOffscreen(argc, argv,
                                    [] { morva::SetChartModulePath(QStringLiteral(MORVA_CHART_MODULE_PATH)); });
}
