// Pictures of every page of the main window, and of both chart pages with stored progress, in
// build/screenshots/ (look at them after a change of a page).
#include <gtest/gtest.h>

#include "exercises/drill_window.h"
#include "exercises/exercise_window.h"
#include "exercises/intro_page.h"
#include "platform/chart.h"
#include "platform/database.h"
#include "reading/reading_window.h"
#include "course/progress_store.h"
#include "shell/course_view.h"
#include "shell/globals.h"
#include "shell/main_window.h"
#include "shell/score_charts.h"
#include "tests/shell/main_window_roles.h"
#include "tests/support/harness.h"

namespace morva::test {
namespace {

class MainPagesRenderTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    MakeFreshDatabase();
    auto db = Database::Open(DataPath("area.ck"));
    for (int lesson = 0; lesson < 6; ++lesson) {
      db->Exec("insert into lession_state (dj, lession_idx, score, sz_score, zz_score, passed) values (1, ?1, ?2, ?3, ?4, ?5)",
               {lesson, 70.0 + lesson * 5.5, 180.0 + lesson * 20, 60.0 + lesson * 6, lesson < 4 ? 1 : 0});
      for (int slot = 0; slot < kItemCount; ++slot) {
        db->Exec("insert into score (dj, lession_idx, lession, score) values (1, ?1, ?2, ?3)",
                 {lesson, QString("课程%1").arg(slot + 1), slot == 18 ? 0.0 : double(60 + (slot * 7 + lesson * 3) % 41)});
      }
    }
    DbFilePath = DataPath("area.ck");
    TheMainWindow = new MainWindow();
    TheMainWindow->DoCreate();  // as the program makes it: the stored settings shown on their page
    TheExerciseWindow = new ExerciseWindow();
    TheReadingWindow = new ReadingWindow();
    TheMainWindow->SetBounds(0, 0, 1075, 769);
    TheMainWindow->Show();
    LoadLessonStates();
    UpdateLessonLockIcons();
  }
  void TearDown() override {
    delete TheReadingWindow;
    delete TheExerciseWindow;
    delete TheMainWindow;
    ProgramTest::TearDown();
  }
};

TEST_F(MainPagesRenderTest, EveryPage) {
  ClickLesson(2);
  HoverInto(CourseItem(7));
  RenderToPng(TheMainWindow, "main_course_panel.png");
  struct Page {
    TToolButton* button;
    const char* file;
  };
  const Page pages[] = {
      {Find<TToolButton>(TheMainWindow, "eyeQuotientButton"), "main_eye_menu.png"},  {Find<TToolButton>(TheMainWindow, "attentionButton"), "main_attention.png"},
      {Find<TToolButton>(TheMainWindow, "schulteButton"), "main_schulte.png"},    {Find<TToolButton>(TheMainWindow, "mandalaButton"), "main_mandala.png"},
      {Find<TToolButton>(TheMainWindow, "viewSpanButton"), "main_view_span.png"},  {Find<TToolButton>(TheMainWindow, "silentReadingButton"), "main_word_groups.png"},
      {Find<TToolButton>(TheMainWindow, "readingButton"), "main_library.png"},    {Find<TToolButton>(TheMainWindow, "studentCentreButton"), "main_student_centre.png"},
  };
  for (const Page& p : pages) {
    Click(p.button);
    if (p.button == Find<TToolButton>(TheMainWindow, "eyeQuotientButton")) HoverInto(MenuItem(8));
    EXPECT_TRUE(Find<TPageControl>(TheMainWindow, "pages")->Visible()) << p.file;
    RenderToPng(TheMainWindow, p.file);
  }
  Click(Find<TToolButton>(TheMainWindow, "attentionButton"));
  Click(Find<TToolButton>(TheMainWindow, "blackWhiteCardButton"));
  RenderToPng(TheMainWindow, "main_black_white_cards.png");
  Click(Find<TSpeedButton>(TheMainWindow, "blackWhiteCardBackButton"));
  Click(Find<TToolButton>(TheMainWindow, "meditationButton"));
  RenderToPng(TheMainWindow, "main_meditation.png");
  Click(Find<TToolButton>(TheMainWindow, "trainingSystemButton"));
  Click(Find<TSpeedButton>(TheMainWindow, "enterButton"));
  RenderToPng(TheMainWindow, "main_lesson_entry.png");
}

// The colour of the picture at a value of a chart's series.
QColor ColourAt(const QImage& picture, const TChart* chart, ChartSeries series, const QPointF& value) {
  return picture.pixelColor(chart->mapTo(TheMainWindow, chart->PositionOf(series, value)));
}

bool SameHue(const QColor& a, const QColor& b) {
  const int apart = std::abs(a.hsvHue() - b.hsvHue());
  return a.hsvSaturation() > 100 && b.hsvSaturation() > 100 && std::min(apart, 360 - apart) <= 12;
}

// The picture shows `colour` at a value of a series (or a pixel beside it: a point lies between pixels).
bool ShowsColourAt(const QImage& picture, const TChart* chart, ChartSeries series, const QPointF& value, const QColor& colour) {
  const QPoint at = chart->mapTo(TheMainWindow, chart->PositionOf(series, value));
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      if (SameHue(picture.pixelColor(at + QPoint(dx, dy)), colour)) return true;
    }
  }
  return false;
}

// Pixels of the hue of `colour` in an area of the chart, in the picture.
int PixelsOfHue(const QImage& picture, const TChart* chart, const QRectF& area, const QColor& colour) {
  int n = 0;
  const QRect r = QRectF(QPointF(chart->mapTo(TheMainWindow, QPoint(0, 0))) + area.topLeft(), area.size()).toAlignedRect();
  for (int y = r.top(); y <= r.bottom(); ++y) {
    for (int x = r.left(); x <= r.right(); ++x) n += SameHue(picture.pixelColor(x, y), colour);
  }
  return n;
}

// Each bar of a bar chart shows its colour half-way up its value and ends below `above` more; a place
// without a value shows no bar.
void ExpectTheBarsShown(const QImage& picture, const TChart* chart, qreal above) {
  const ChartSeries bars{0};
  const QList<qreal> values = chart->BarValues(bars);
  ASSERT_FALSE(values.isEmpty());
  for (int k = 0; k < values.size(); ++k) {
    const qreal v = values[k];
    const QColor middle = ColourAt(picture, chart, bars, QPointF(k, v / 2));
    EXPECT_EQ(middle.hsvSaturation() > 100, v > 0) << "place " << k << " of value " << v;
    EXPECT_LT(ColourAt(picture, chart, bars, QPointF(k, v + above)).hsvSaturation(), 100) << "above bar " << k;
  }
}

// The growth chart draws each line's twenty points, those of the stored lessons at their values in the
// line's colour; its values show beside the points when asked. The lesson chart shows the chosen
// lesson's three stage totals as bars, and the item chart ten bars a page, its last page two.
TEST_F(MainPagesRenderTest, ChartPagesWithStoredProgress) {
  ClickLesson(2);
  Click(Find<TToolButton>(TheMainWindow, "growthRecordButton"));
  const TChart* growth = Find<TChart>(TheMainWindow, "growthChart");
  const QImage plain = RenderToPng(TheMainWindow, "main_growth_chart.png");
  for (int s = 0; s < 3; ++s) {
    const QList<QPointF> points = growth->Points(ChartSeries{s});
    ASSERT_EQ(points.size(), 20) << "line " << s;
    for (int n = 0; n < 6; ++n) {
      EXPECT_GT(points[n].y(), 0) << "line " << s << ", lesson " << n + 1;
      EXPECT_TRUE(ShowsColourAt(plain, growth, ChartSeries{s}, points[n], growth->PointColour(ChartSeries{s}, n)))
          << "line " << s << ", lesson " << n + 1;
    }
  }
  Click(Find<TCheckBox>(TheMainWindow, "growthValuesBox"));  // values beside the points
  const QImage values = RenderToPng(TheMainWindow, "main_growth_chart_values.png");
  const auto marks = growth->ValueMarkRects();
  ASSERT_EQ(marks.size(), 60u) << "a value beside every point";
  for (int n = 0; n < 6; ++n) {
    for (int s = 0; s < 3; ++s) {
      const auto& [text, rect] = marks[size_t(n * 3 + s)];
      EXPECT_EQ(text, ShortestDecimal(float(growth->Points(ChartSeries{s})[n].y())));
      const QColor colour = growth->PointColour(ChartSeries{s}, n);
      EXPECT_GT(PixelsOfHue(values, growth, rect, colour), PixelsOfHue(plain, growth, rect, colour))
          << text.toStdString() << " is written beside lesson " << n + 1;
    }
  }
  Click(Find<TSpeedButton>(TheMainWindow, "lessonScoreChartButton"));
  const TChart* lessonChart = Find<TChart>(TheMainWindow, "lessonScoreChart");
  EXPECT_EQ(lessonChart->BarValues(ChartSeries{0}), (QList<qreal>{81, 220, 72})) << "lesson 3's stage totals";
  ExpectTheBarsShown(RenderToPng(TheMainWindow, "main_lesson_chart.png"), lessonChart, 20);
  Click(Find<TToolButton>(TheMainWindow, "trainingSystemButton"));  // back to the course panel, where 进入学习 is
  Click(Find<TSpeedButton>(TheMainWindow, "enterButton"));
  Click(Find<TToolButton>(TheMainWindow, "lessonResultsButton"));
  const TChart* itemChart = Find<TChart>(TheMainWindow, "itemChart");
  ExpectTheBarsShown(RenderToPng(TheMainWindow, "main_item_chart.png"), itemChart, 10);
  EXPECT_EQ(itemChart->Categories().value(0), ItemChartLabels()[0]);
  Click(Find<TSpeedButton>(TheMainWindow, "nextItemsButton"));
  Click(Find<TSpeedButton>(TheMainWindow, "nextItemsButton"));
  ExpectTheBarsShown(RenderToPng(TheMainWindow, "main_item_chart_last_page.png"), itemChart, 10);
  EXPECT_EQ(itemChart->BarValues(ChartSeries{0}).count(0.0), 8) << "two items on the last page";
}

}  // namespace
}  // namespace morva::test
