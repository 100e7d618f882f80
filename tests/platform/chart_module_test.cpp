// The charts are drawn by a module that the program loads when the first chart needs its content. The
// one of the build draws them; without a usable one each chart is an empty control that takes every
// call, and the log says why once.
#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

#include "platform/chart.h"
#include "tests/support/harness.h"

namespace morva::test {
namespace {

class ChartModuleTest : public ProgramTest {
 protected:
  LogRecorder log_;  // the program's log, kept for the test
  void SetUp() override {
    ProgramTest::SetUp();
    window_.resize(400, 300);
  }
  void TearDown() override {
    SetChartModulePath(QStringLiteral(MORVA_CHART_MODULE_PATH));
    ProgramTest::TearDown();
  }
  // A chart with a line and bars, as the program's charts are set up and filled.
  static void SetUpAndFill(TChart& chart) {
    chart.SetTitle(QStringLiteral("成长曲线"), QFont());
    chart.SetCategories({"1", "2", "3"});
    chart.SetValueRange(0, 100);
    const ChartSeries line = chart.AddLineSeries({QStringLiteral("眼商训练"), QPen(Qt::blue, 2), true, 5});
    chart.SetPoints(line, {{0, 10}, {1, 20}, {2, 30}});
    chart.SetPointLook(line, 1, Qt::green, 5);
    const ChartSeries bars = chart.AddColouredBars(3);
    chart.SetBarColour(bars, 0, Qt::red);
    chart.SetBarValue(bars, 2, 42);
    chart.SetValueMarks({{line, {1, 20}, "20", Qt::black, QFont()}, {bars, {2, 42}, "42", Qt::black, QFont()}});
  }

  QWidget window_;
};

TEST_F(ChartModuleTest, WithoutAUsableModuleEachChartIsAnEmptyControlAndTheLogSaysSoOnce) {
  struct Case {
    const char* what;
    QString path;
  };
  const Case cases[] = {
      {"no file", ProgramPath("libmorva_charts.so")},
      {"a module of another interface layout", QStringLiteral(MORVA_MODULE_WITHOUT_FACTORY)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetChartModulePath(c.path);
    log_.Clear();
    TChart first(&window_, "first");
    TChart second(&window_, "second");
    EXPECT_TRUE(log_.Lines().isEmpty()) << "a chart made is not yet a chart that needs its module";

    SetUpAndFill(first);
    SetUpAndFill(second);
    first.SetValueMarksVisible(true);
    EXPECT_TRUE(first.ValueMarksVisible());
    first.resize(300, 200);
    first.PopUpHint();

    EXPECT_TRUE(first.children().isEmpty()) << "nothing drawn inside the control";
    EXPECT_TRUE(first.Points(ChartSeries{0}).isEmpty());
    EXPECT_TRUE(first.BarValues(ChartSeries{1}).isEmpty());
    EXPECT_TRUE(first.Categories().isEmpty());
    EXPECT_TRUE(first.ValueMarkRects().empty());
    EXPECT_EQ(first.PositionOf(ChartSeries{0}, {1, 20}), QPoint());
    ASSERT_EQ(log_.Lines().size(), 1) << log_.Lines().join("\n").toStdString();
    EXPECT_TRUE(log_.Lines()[0].contains(c.path)) << log_.Lines()[0].toStdString();
    EXPECT_TRUE(log_.Lines()[0].contains("charts stay empty")) << log_.Lines()[0].toStdString();
  }
}

TEST_F(ChartModuleTest, TheModuleOfTheBuildDrawsTheChart) {
  ASSERT_TRUE(QFile::exists(QStringLiteral(MORVA_CHART_MODULE_PATH)));
  TChart chart(&window_, "chart");
  chart.SetBounds(0, 0, 400, 300);
  SetUpAndFill(chart);
  window_.show();
  QCoreApplication::processEvents();
  EXPECT_TRUE(log_.Lines().filter("charts").isEmpty()) << log_.Lines().join("\n").toStdString();
  EXPECT_EQ(chart.Points(ChartSeries{0}), (QList<QPointF>{{0, 10}, {1, 20}, {2, 30}}));
  EXPECT_EQ(chart.PointColour(ChartSeries{0}, 1), QColor(Qt::green));
  EXPECT_EQ(chart.BarValues(ChartSeries{1}), (QList<qreal>{0, 0, 42}));
  EXPECT_EQ(chart.Categories(), (QStringList{"1", "2", "3"}));
  // A handle of no series, or of a series of the other kind, reads nothing back.
  EXPECT_TRUE(chart.Points(ChartSeries{1}).isEmpty());
  EXPECT_TRUE(chart.BarValues(ChartSeries{7}).isEmpty());
  // The point 20 is drawn inside the control, its mark above it.
  const QPoint point = chart.PositionOf(ChartSeries{0}, {1, 20});
  EXPECT_TRUE(chart.rect().contains(point)) << point.x() << "," << point.y();
  const auto marks = chart.ValueMarkRects();
  ASSERT_EQ(marks.size(), 2u);
  EXPECT_EQ(marks[0].first, "20");
  EXPECT_LE(marks[0].second.bottom(), point.y());
}

// A chart shrunk for a small screen is drawn as a whole at that factor: its points, marks and clicks
// stay where they are drawn, and its texts are as whole as at its own size.
TEST_F(ChartModuleTest, AChartShrunkKeepsItsPointsMarksAndClicksTogether) {
  TChart chart(&window_, "chart");
  chart.SetBounds(0, 0, 400, 300);
  SetUpAndFill(chart);
  window_.show();
  QCoreApplication::processEvents();
  const QPoint full = chart.PositionOf(ChartSeries{0}, {1, 20});
  const QRectF fullMark = chart.ValueMarkRects()[0].second;

  chart.ScaleContent(0.5);
  chart.SetBounds(0, 0, 200, 150);
  QCoreApplication::processEvents();
  const QPoint half = chart.PositionOf(ChartSeries{0}, {1, 20});
  EXPECT_NEAR(half.x(), full.x() / 2.0, 2);
  EXPECT_NEAR(half.y(), full.y() / 2.0, 2);
  const QRectF halfMark = chart.ValueMarkRects()[0].second;
  EXPECT_NEAR(halfMark.width(), fullMark.width() / 2, 1) << "the mark's text shrinks with the chart";
  EXPECT_LE(halfMark.bottom(), half.y()) << "above its point";
  QPointF clicked(-1, -1);
  chart.OnPointClick = [&](ChartSeries, const QPointF& value) { clicked = value; };
  ClickAt(&chart, half);
  EXPECT_NEAR(clicked.x(), 1, 0.2);
  EXPECT_NEAR(clicked.y(), 20, 5);

  chart.ScaleContent(1);
  chart.SetBounds(0, 0, 400, 300);
  QCoreApplication::processEvents();
  EXPECT_EQ(chart.PositionOf(ChartSeries{0}, {1, 20}), full) << "back at its own size";
}

}  // namespace
}  // namespace morva::test
