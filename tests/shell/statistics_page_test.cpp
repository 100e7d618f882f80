// The statistics and item pages with stored progress: what the charts show, the hint of a clicked
// growth point, the value switch, the paging of the item bars, the way back, a failed read, and the
// pages without the chart module.
#include <QApplication>
#include <gtest/gtest.h>

#include "course/progress_store.h"
#include "exercises/exercise_window.h"
#include "platform/chart.h"
#include "platform/database.h"
#include "reading/reading_window.h"
#include "shell/course_view.h"
#include "shell/globals.h"
#include "shell/main_window.h"
#include "tests/shell/main_window_roles.h"
#include "tests/support/harness.h"

namespace morva::test {
namespace {

// Each test starts from a fresh course database. Rows are stored through the helpers before
// OpenWindows, which loads the lesson states, and the tests then drive the pages with simulated
// clicks.
class StatisticsPageTest : public ProgramTest {
 protected:
  // The base SetUp sets the data folder, and DataPath resolves against it, so the fresh area.ck
  // can only be made after that call.
  void SetUp() override {
    ProgramTest::SetUp();
    UseFreshDatabase();
  }
  // Creates the three global windows and shows the main window at a fixed size. It then loads the
  // lesson states, so rows stored after this call are only seen by the pages that read the
  // database again.
  void OpenWindows() {
    TheMainWindow = new MainWindow();
    TheExerciseWindow = new ExerciseWindow();
    TheReadingWindow = new ReadingWindow();
    TheMainWindow->SetBounds(0, 0, 1075, 769);
    TheMainWindow->Show();
    LoadLessonStates();
    UpdateLessonLockIcons();
  }
  // Deletes the windows in the reverse order of their creation, before the base TearDown runs
  // ResetGlobals and Application->Reset.
  void TearDown() override {
    delete TheReadingWindow;
    delete TheExerciseWindow;
    delete TheMainWindow;
    ProgramTest::TearDown();
  }
  // Writes one lession_state row with dj 1 and passed 0, opening its own connection to area.ck
  // each time. The three values go to score, sz_score and zz_score, which the growth chart shows
  // as series 0, 1 and 2.
  void StoreState(int lesson, double eye, double method, double self) {
    auto db = Database::Open(DataPath("area.ck"));
    db->Exec("insert into lession_state (dj, lession_idx, score, sz_score, zz_score, passed) values (1, ?1, ?2, ?3, ?4, 0)",
             {lesson, eye, method, self});
  }
  // Writes one score row per slot, from 0 to kItemCount - 1, for the given lesson. The value of
  // each row comes from the score callback for that slot.
  void StoreItems(int lesson, const std::function<double(int)>& score) {
    auto db = Database::Open(DataPath("area.ck"));
    for (int slot = 0; slot < kItemCount; ++slot) {
      db->Exec("insert into score (dj, lession_idx, lession, score) values (1, ?1, ?2, ?3)",
               {lesson, QString("课程%1").arg(slot + 1), score(slot)});
    }
  }
  // The points of a growth line (0 眼商训练, 1 方法实战, 2 自主训练), the lesson chart's bars.
  static QList<QPointF> Growth(int s) { return Find<TChart>(TheMainWindow, "growthChart")->Points(ChartSeries{s}); }
  // QList::value returns 0 for a missing index, so a chart with fewer bars reads as zeros rather
  // than failing.
  static float LessonBar(int k) { return float(Find<TChart>(TheMainWindow, "lessonScoreChart")->BarValues(ChartSeries{0}).value(k)); }
  // The item chart's page: its ten labels and values.
  static std::vector<std::pair<QString, float>> ItemPage() {
    // A chart with fewer than ten categories gives empty labels and zero values for the rest
    // through value(). This way each page compares as exactly ten pairs.
    const QStringList labels = Find<TChart>(TheMainWindow, "itemChart")->Categories();
    const QList<qreal> values = Find<TChart>(TheMainWindow, "itemChart")->BarValues(ChartSeries{0});
    std::vector<std::pair<QString, float>> page;
    for (int i = 0; i < 10; ++i) page.push_back({labels.value(i), float(values.value(i))});
    return page;
  }
};

// Lesson n stores 60+n, 150+5n and 50+n. For example, the point at x 19 of series 0 is (19, 79),
// and picking lesson 4 gives the bars 64, 170 and 54.
TEST_F(StatisticsPageTest, GrowthCurveOfTwentyLessonsAndTheBarsOfThePickedLesson) {
  for (int n = 0; n < 20; ++n) StoreState(n, 60 + n, 150 + 5 * n, 50 + n);
  OpenWindows();
  ClickLesson(4);
  Click(Find<TToolButton>(TheMainWindow, "growthRecordButton"));
  EXPECT_EQ(Find<TPageControl>(TheMainWindow, "pages")->ActivePage(), Find<TTabSheet>(TheMainWindow, "statisticsPage"));
  EXPECT_FALSE(Find<TPanel>(TheMainWindow, "coursePanel")->Visible());
  for (int s = 0; s < 3; ++s) ASSERT_EQ(Growth(s).size(), 20);
  TChart* growth = Find<TChart>(TheMainWindow, "growthChart");
  EXPECT_EQ(growth->SeriesName(ChartSeries{0}), "眼商训练");
  EXPECT_EQ(growth->SeriesName(ChartSeries{1}), "方法实战");
  EXPECT_EQ(growth->SeriesName(ChartSeries{2}), "自主训练");
  EXPECT_EQ(Growth(0).value(19), QPointF(19, 79));
  EXPECT_EQ(Growth(1).value(3), QPointF(3, 165));
  EXPECT_EQ(Growth(2).value(0), QPointF(0, 50));
  EXPECT_EQ(growth->PointColour(ChartSeries{1}, 7), QColor(255, 0, 255));
  EXPECT_FLOAT_EQ(LessonBar(0), 64);
  EXPECT_FLOAT_EQ(LessonBar(1), 170);
  EXPECT_FLOAT_EQ(LessonBar(2), 54);
}

// With no lesson picked, the bars show lesson 0: bar 2 is its zz_score of 95. Lessons 3 to 19 have
// no row and chart 0.
TEST_F(StatisticsPageTest, ACourseWithoutRowsChartsZerosAndTheFirstLessonBeforeAnyPick) {
  StoreState(0, 90, 270, 95);
  StoreState(1, 85, 240, 88);
  StoreState(2, 81.5, 250, 80);
  OpenWindows();
  Click(Find<TToolButton>(TheMainWindow, "growthRecordButton"));
  EXPECT_FLOAT_EQ(LessonBar(2), 95) << "ScoreChartLesson is 0 before any pick";
  EXPECT_EQ(Growth(0).value(2).y(), 81.5);
  for (int n = 3; n < 20; ++n) EXPECT_EQ(Growth(0).value(n).y(), 0) << n;

  // The rows are deleted behind the open windows. The second click must read again, so every point
  // and every bar drops to 0.
  AppDb().Exec("delete from lession_state");
  Click(Find<TToolButton>(TheMainWindow, "growthRecordButton"));
  for (int s = 0; s < 3; ++s) {
    for (int n = 0; n < 20; ++n) EXPECT_EQ(Growth(s).value(n).y(), 0);
  }
  EXPECT_FLOAT_EQ(LessonBar(0) + LessonBar(1) + LessonBar(2), 0);
}

// The point of lesson 1 on series 0 holds 64.5, and its hint shows that stored value as text. The
// value switch is then checked to stay on after the button fills the chart again.
TEST_F(StatisticsPageTest, ClickingAGrowthPointShowsItsValueAsTheHintAndTheSwitchShowsAllValues) {
  StoreState(0, 90, 270, 95);
  StoreState(1, 64.5, 240, 88);
  OpenWindows();
  Click(Find<TToolButton>(TheMainWindow, "growthRecordButton"));
  TChart* growth = Find<TChart>(TheMainWindow, "growthChart");
  ClickAt(growth, growth->PositionOf(ChartSeries{0}, Growth(0).value(1)));
  EXPECT_EQ(Find<TChart>(TheMainWindow, "growthChart")->Hint(), "64.5");
  EXPECT_TRUE(Find<TChart>(TheMainWindow, "growthChart")->ShowHint());

  EXPECT_FALSE(Find<TChart>(TheMainWindow, "growthChart")->ValueMarksVisible());
  Click(Find<TCheckBox>(TheMainWindow, "growthValuesBox"));
  EXPECT_TRUE(Find<TChart>(TheMainWindow, "growthChart")->ValueMarksVisible());
  Click(Find<TToolButton>(TheMainWindow, "growthRecordButton"));
  EXPECT_TRUE(Find<TChart>(TheMainWindow, "growthChart")->ValueMarksVisible()) << "the switch outlasts a refill";

  Click(Find<TSpeedButton>(TheMainWindow, "lessonScoreChartButton"));
  EXPECT_TRUE(Find<TChart>(TheMainWindow, "lessonScoreChart")->Visible());
  EXPECT_FALSE(Find<TChart>(TheMainWindow, "growthChart")->Visible());
  Click(Find<TSpeedButton>(TheMainWindow, "growthChartButton"));
  EXPECT_TRUE(Find<TChart>(TheMainWindow, "growthChart")->Visible());
}

// Every value shows, zeros too, and no value covers another: on the growth curve the three series
// meet at every lesson without a row and run close where they have one.
TEST_F(StatisticsPageTest, EveryValueIsWrittenApartFromTheOthers) {
  // Lesson 2 has no row, so its three series all sit at 0. Lesson 3 has 0, 240 and 0, and picking
  // it gives the bars checked below.
  StoreState(0, 90, 95, 95);
  StoreState(1, 64.5, 70, 66);
  StoreState(3, 0, 240, 0);
  StoreItems(0, [](int slot) { return slot % 3 == 0 ? 0.0 : 70.0 + slot; });
  OpenWindows();
  ClickLesson(3);
  Click(Find<TToolButton>(TheMainWindow, "growthRecordButton"));
  Click(Find<TCheckBox>(TheMainWindow, "growthValuesBox"));
  RenderToPng(TheMainWindow, "statistics_values.png");
  // For each chart, checks the following. The value marks come in the expected order and count,
  // each lies inside the chart's rectangle, and none overlaps any earlier mark.
  auto readable = [](TChart* chart, const std::vector<QString>& texts, const char* name) {
    const auto marks = chart->ValueMarkRects();
    ASSERT_EQ(marks.size(), texts.size()) << name;
    const QRectF inside(chart->rect());
    for (size_t i = 0; i < marks.size(); ++i) {
      EXPECT_EQ(marks[i].first, texts[i]) << name << " #" << i;
      EXPECT_TRUE(inside.contains(marks[i].second)) << name << " #" << i;
      for (size_t j = 0; j < i; ++j) {
        EXPECT_FALSE(marks[i].second.intersects(marks[j].second)) << name << ": " << i << " covers " << j;
      }
    }
  };
  std::vector<QString> growth;
  // Only the first four lessons are listed. Lessons 4 to 19 take "0" through the n < 4 test below.
  const QString row[20][3] = {{"90", "95", "95"}, {"64.5", "70", "66"}, {"0", "0", "0"}, {"0", "240", "0"}};
  for (int n = 0; n < 20; ++n) {
    for (int s = 0; s < 3; ++s) growth.push_back(n < 4 ? row[n][s] : "0");
  }
  readable(Find<TChart>(TheMainWindow, "growthChart"), growth, "growth");
  Click(Find<TSpeedButton>(TheMainWindow, "lessonScoreChartButton"));
  readable(Find<TChart>(TheMainWindow, "lessonScoreChart"), {"0", "240", "0"}, "lesson bars");

  Click(Find<TToolButton>(TheMainWindow, "trainingSystemButton"));  // back to the course panel, lesson 1, its page and 本节成绩
  ClickLesson(0);
  Click(Find<TSpeedButton>(TheMainWindow, "enterButton"));
  Click(Find<TToolButton>(TheMainWindow, "lessonResultsButton"));
  std::vector<QString> items;
  // The first item page shows slots 0 to 9. Every third slot, starting at 0, is stored as 0, and
  // the others as 70 + slot.
  for (int slot = 0; slot < 10; ++slot) items.push_back(slot % 3 == 0 ? "0" : QString::number(70 + slot));
  readable(Find<TChart>(TheMainWindow, "itemChart"), items, "item bars");
  RenderToPng(TheMainWindow, "statistics_items_values.png");
}

// The first page holds slots 0 to 9 with the values 10 to 19. The next page skips slot 18, the one
// set to 55.
TEST_F(StatisticsPageTest, ItemPageShowsTheKindsThenTheReadingItemsTenAPage) {
  StoreItems(3, [](int slot) { return slot == 18 ? 55.0 : 10.0 + slot; });
  // Lessons 0 to 2 are stored as passed before the windows open, so the lock state loaded by
  // OpenWindows sees them as passed.
  StoreState(0, 90, 270, 90);
  StoreState(1, 90, 270, 90);
  StoreState(2, 90, 270, 90);
  auto db = Database::Open(DataPath("area.ck"));
  db->Exec("update lession_state set passed=1");
  // Closes this connection before the windows open the same file.
  db.reset();
  OpenWindows();
  ClickLesson(3);
  Click(Find<TSpeedButton>(TheMainWindow, "enterButton"));
  Click(Find<TToolButton>(TheMainWindow, "lessonResultsButton"));
  EXPECT_EQ(Find<TPageControl>(TheMainWindow, "pages")->ActivePage(), Find<TTabSheet>(TheMainWindow, "itemResultsPage"));
  auto page = ItemPage();
  EXPECT_EQ(page[0], (std::pair<QString, float>{"横之", 10}));
  EXPECT_EQ(page[9].second, 19);
  EXPECT_TRUE(page[9].first.endsWith("综合闪卡"));

  Click(Find<TSpeedButton>(TheMainWindow, "previousItemsButton"));
  EXPECT_EQ(TheMainWindow->ItemChartFirst(), 0) << "<< on the first page does nothing";
  Click(Find<TSpeedButton>(TheMainWindow, "nextItemsButton"));
  page = ItemPage();
  EXPECT_EQ(page[7], (std::pair<QString, float>{"图片配对", 27}));
  EXPECT_EQ(page[8], (std::pair<QString, float>{"线式阅读", 29})) << "slot 18 is not shown";
  Click(Find<TSpeedButton>(TheMainWindow, "nextItemsButton"));
  Click(Find<TSpeedButton>(TheMainWindow, "nextItemsButton"));
  EXPECT_EQ(TheMainWindow->ItemChartFirst(), 20) << ">> on the last page does nothing";
  page = ItemPage();
  EXPECT_EQ(page[1], (std::pair<QString, float>{"自主阅读", 32}));
  EXPECT_EQ(page[2].second, 0);

  Click(Find<TSpeedButton>(TheMainWindow, "itemResultsBackButton"));
  EXPECT_EQ(Find<TPageControl>(TheMainWindow, "pages")->ActivePage(), Find<TTabSheet>(TheMainWindow, "lessonEntryPage"));

  // Setting the global directly chooses lesson 5, which has no item rows. The button then keeps
  // the page position and charts zeros.
  ScoreChartLesson = 5;  // a lesson without item rows
  Click(Find<TToolButton>(TheMainWindow, "lessonResultsButton"));
  EXPECT_EQ(TheMainWindow->ItemChartFirst(), 20) << "the page stays";
  Click(Find<TSpeedButton>(TheMainWindow, "previousItemsButton"));
  Click(Find<TSpeedButton>(TheMainWindow, "previousItemsButton"));
  for (const auto& [label, value] : ItemPage()) EXPECT_EQ(value, 0) << label.toStdString();
}

// Dropping the table makes the next read fail. The failure is shown once as a message, while both
// charts keep the values of the last good read.
TEST_F(StatisticsPageTest, AFailedReadIsShownAndTheChartsKeepTheirValues) {
  StoreState(0, 90, 270, 95);
  OpenWindows();
  Click(Find<TToolButton>(TheMainWindow, "growthRecordButton"));
  ASSERT_EQ(Growth(0).value(0).y(), 90);
  AppDb().Exec("drop table lession_state");
  Click(Find<TToolButton>(TheMainWindow, "growthRecordButton"));
  ASSERT_EQ(dialogs.asked.size(), 1u);
  EXPECT_EQ(Growth(0).value(0).y(), 90);
  EXPECT_FLOAT_EQ(LessonBar(2), 95);
  // With no lesson, the button reads nothing, so no second message is asked.
  ScoreChartLesson = -1;  // no lesson: nothing is read
  Click(Find<TToolButton>(TheMainWindow, "growthRecordButton"));
  EXPECT_EQ(dialogs.asked.size(), 1u);
}

// Without the chart module the charts are empty, and only that: the main window opens without trying
// it, the pages open, their buttons work, and the log says once why the charts are empty.
TEST_F(StatisticsPageTest, WithoutTheChartModuleThePagesOpenWithEmptyChartsAndWork) {
  // The module path points into the test's program folder, where nothing places that file. Loading
  // the module therefore fails.
  StoreState(0, 90, 270, 95);
  StoreItems(0, [](int slot) { return 60.0 + slot; });
  SetChartModulePath(ProgramPath("libmorva_charts.so"));
  QStringList logged;
  QStringList atStart;
  bool lessonChartShown = false;
  {
    // Clicks from the opening of the windows through one item page turn run while the log is
    // recorded. The lines are copied out before the recorder restores the previous handler.
    const LogRecorder log;
    OpenWindows();
    // The window must open without trying the module, so nothing about charts may be logged yet.
    atStart = log.Lines().filter("chart");
    Click(Find<TToolButton>(TheMainWindow, "growthRecordButton"));
    Click(Find<TCheckBox>(TheMainWindow, "growthValuesBox"));
    Click(Find<TSpeedButton>(TheMainWindow, "lessonScoreChartButton"));
    // The visibility of both charts is read while the statistics page is still open, before the
    // clicks leave it.
    lessonChartShown = Find<TChart>(TheMainWindow, "lessonScoreChart")->Visible() && !Find<TChart>(TheMainWindow, "growthChart")->Visible();
    Click(Find<TToolButton>(TheMainWindow, "trainingSystemButton"));
    ClickLesson(0);
    Click(Find<TSpeedButton>(TheMainWindow, "enterButton"));
    Click(Find<TToolButton>(TheMainWindow, "lessonResultsButton"));
    Click(Find<TSpeedButton>(TheMainWindow, "nextItemsButton"));
    logged = log.Lines();
  }
  // The real module path is restored before any assertion, so a failing ASSERT does not leave
  // later tests without the module.
  SetChartModulePath(QStringLiteral(MORVA_CHART_MODULE_PATH));

  EXPECT_TRUE(atStart.isEmpty()) << atStart.join("\n").toStdString();
  EXPECT_TRUE(Find<TCheckBox>(TheMainWindow, "growthValuesBox")->Checked());
  EXPECT_TRUE(lessonChartShown);
  EXPECT_EQ(Find<TPageControl>(TheMainWindow, "pages")->ActivePage(), Find<TTabSheet>(TheMainWindow, "itemResultsPage"));
  // One click on the next button from the first page moves the start to 10, even with empty
  // charts.
  EXPECT_EQ(TheMainWindow->ItemChartFirst(), 10);
  EXPECT_TRUE(Find<TChart>(TheMainWindow, "growthChart")->Points(ChartSeries{0}).isEmpty());
  const QStringList said = logged.filter("chart");
  ASSERT_EQ(said.size(), 1) << logged.join("\n").toStdString();
  EXPECT_TRUE(said[0].contains("libmorva_charts.so")) << said[0].toStdString();
}

}  // namespace
}  // namespace morva::test
