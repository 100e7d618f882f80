// The statistics page (growth curve of the 20 lessons, one lesson's three stage totals) and the item
// page (a lesson's 22 items, ten bars a page). The charts get their content (and the chart module is
// loaded) when one of the pages is first shown; they are filled from the database each time their page
// is opened.
#include <cmath>

#include "course/course_state.h"
#include "platform/chart.h"
#include "platform/fonts.h"
#include "platform/image_codec.h"
#include "shell/globals.h"
#include "shell/main_window.h"
#include "shell/score_charts.h"
#include "services/sounds.h"

namespace morva {

namespace {

const QColor kLineColour(68, 102, 163);
const QColor kPointColours[3] = {QColor(0, 128, 0), QColor(255, 0, 255), QColor(0, 0, 255)};
const char* const kGrowthTitles[3] = {"眼商训练", "方法实战", "自主训练"};
const char* const kLessonBarTitles[3] = {"眼商训练", "方法实战", "自主运用"};
const QColor kLessonBarColours[3] = {QColor(46, 160, 82), QColor(228, 60, 200), QColor(128, 128, 255)};

QFont ChartFont(int pixels, bool bold = false, const char* face = "微软雅黑") {
  return PixelFont(QString::fromUtf8(face), pixels, clBlack, bold).ToQFont();
}

// The colour of item bar k: a wheel of distinct hues.
QColor ItemBarColour(int k) { return QColor::fromHsv((k * 47) % 360, 170, 235); }

// The series of the charts, in the order they are added: the growth chart's three lines, and the one
// series of bars of each bar chart.
ChartSeries GrowthLine(int s) { return ChartSeries{s}; }
constexpr ChartSeries kBars{0};

// The value of each listed bar (its place and value), written above it.
std::vector<ValueMark> BarMarks(const std::vector<std::pair<int, float>>& bars) {
  std::vector<ValueMark> marks;
  for (const auto& [place, value] : bars) {
    marks.push_back({kBars, QPointF(place, value), ShortestDecimal(value), QColor(30, 30, 30), ChartFont(16, true)});
  }
  return marks;
}

}  // namespace

void MainWindow::BuildChartPages() {
  // Statistics page: the two chart buttons and the value switch on the left, the charts beside them.
  chartChoicePanel_ = new TPanel(statisticsPage_, "chartChoicePanel");
  chartChoicePanel_->SetColor(RGB(240, 246, 253));
  chartChoicePanel_->SetWidth(95);
  chartChoicePanel_->SetAlign(TAlign::alLeft);
  growthChartButton_ = new TSpeedButton(chartChoicePanel_, "growthChartButton");
  growthChartButton_->Flat = true;
  growthChartButton_->Glyph = LoadPicture(":/pic/main_growth_chart_button.png");
  growthChartButton_->SetBounds(15, 24, 64, 64);
  growthChartButton_->setCursor(Qt::PointingHandCursor);
  growthChartCaption_ = new TLabel(chartChoicePanel_, "growthChartCaption");
  growthChartCaption_->SetFont(PixelFont(QStringLiteral("微软雅黑"), 15, clNavy, true));
  growthChartCaption_->SetCaption(QStringLiteral("成长曲线 "));
  growthChartCaption_->SetBounds(14, 92, 80, 22);
  lessonScoreChartButton_ = new TSpeedButton(chartChoicePanel_, "lessonScoreChartButton");
  lessonScoreChartButton_->Flat = true;
  lessonScoreChartButton_->Glyph = LoadPicture(":/pic/main_lesson_score_chart_button.png");
  lessonScoreChartButton_->SetBounds(15, 136, 64, 64);
  lessonScoreChartButton_->setCursor(Qt::PointingHandCursor);
  lessonScoreChartCaption_ = new TLabel(chartChoicePanel_, "lessonScoreChartCaption");
  lessonScoreChartCaption_->SetFont(PixelFont(QStringLiteral("微软雅黑"), 15, clNavy, true));
  lessonScoreChartCaption_->SetCaption(QStringLiteral("每课成绩 "));
  lessonScoreChartCaption_->SetBounds(14, 204, 80, 22);
  growthValuesBox_ = new TCheckBox(chartChoicePanel_, "growthValuesBox");
  growthValuesBox_->SetFont(PixelFont(QStringLiteral("微软雅黑"), 14, clNavy));
  growthValuesBox_->SetCaption(QStringLiteral("显示成绩"));
  growthValuesBox_->SetBounds(10, 250, 84, 24);

  lessonScoreChart_ = new TChart(statisticsPage_, "lessonScoreChart");
  lessonScoreChart_->SetAlign(TAlign::alClient);
  growthChart_ = new TChart(statisticsPage_, "growthChart");
  growthChart_->SetAlign(TAlign::alClient);
  growthChart_->SetShowHint(true);
  // The values beside the points (显示成绩) are the chart's value marks, placed apart from each other.
  growthChart_->SetValueMarksVisible(false);

  // Item page: the item bars, ten a page, with the page buttons and the way back at the top right.
  itemChart_ = new TChart(itemResultsPage_, "itemChart");
  itemChart_->SetAlign(TAlign::alClient);
  const std::tuple<TSpeedButton**, const char*, const char*, int> pageButtons[] = {
      {&previousItemsButton_, "previousItemsButton", "<<", 864 - 196}, {&nextItemsButton_, "nextItemsButton", ">>", 864 - 142}, {&itemResultsBackButton_, "itemResultsBackButton", "返回", 864 - 88}};
  for (const auto& [field, name, caption, left] : pageButtons) {
    auto* b = new TSpeedButton(itemResultsPage_, QLatin1String(name));
    b->SetCaption(QString::fromUtf8(caption));
    b->SetFont(PixelFont(QStringLiteral("微软雅黑"), 14, clNavy, true));
    b->SetBounds(left, 10, left == 864 - 88 ? 72 : 48, 28);
    b->setCursor(Qt::PointingHandCursor);
    *field = b;
  }
}

void MainWindow::SetUpCharts() {
  if (chartsBuilt_) return;
  growthChart_->SetTitle(QStringLiteral("成长曲线"), ChartFont(24, true));
  growthChart_->SetLegendAlignment(Qt::AlignRight);
  growthChart_->SetLegendFont(ChartFont(13));
  QStringList lessons;
  for (int n = 1; n <= kLessonCount; ++n) lessons << QString::number(n);
  growthChart_->SetCategories(lessons);
  growthChart_->SetCategoryTitle(QStringLiteral("课程"), ChartFont(14));
  growthChart_->SetValueLabelFormat(QStringLiteral("%d"));
  QList<QPointF> zeros;
  for (int n = 0; n < kLessonCount; ++n) zeros.append(QPointF(n, 0));
  for (int s = 0; s < 3; ++s) {
    growthChart_->AddLineSeries({QString::fromUtf8(kGrowthTitles[s]), QPen(kLineColour, 2), true, 5});
    growthChart_->SetPoints(GrowthLine(s), zeros);
  }
  // The legend shows each series by the colour of its points.
  for (int s = 0; s < 3; ++s) growthChart_->SetLegendMarkerColour(GrowthLine(s), kPointColours[s]);

  lessonScoreChart_->SetTitle(QStringLiteral("每课成绩"), ChartFont(24, true));
  lessonScoreChart_->SetLegendVisible(false);
  lessonScoreChart_->AddColouredBars(3);
  for (int k = 0; k < 3; ++k) lessonScoreChart_->SetBarColour(kBars, k, kLessonBarColours[k]);
  QStringList stages;
  for (const char* t : kLessonBarTitles) stages << QString::fromUtf8(t);
  lessonScoreChart_->SetCategories(stages);
  lessonScoreChart_->SetCategoryLabelsFont(ChartFont(15));
  lessonScoreChart_->SetValueRange(0, 300);
  lessonScoreChart_->SetValueLabelFormat(QStringLiteral("%d"));
  lessonScoreChart_->SetBarWidth(kBars, 0.5);

  itemChart_->SetTitle(QStringLiteral("成绩统计"), ChartFont(16, true));
  itemChart_->SetLegendVisible(false);
  // The chart shows one page of ten places at a time: place i of the page is bar i.
  itemChart_->AddColouredBars(kItemChartPageSize);
  itemChart_->SetBarWidth(kBars, 0.3);
  itemChart_->SetCategoryLabelsFont(ChartFont(14, false, "宋体"));
  itemChart_->SetValueRange(0, 120);
  itemChart_->SetValueLabelFormat(QStringLiteral("%d"));
  ShowItemChartPage(0);
  chartsBuilt_ = true;
}

void MainWindow::BindChartHandlers() {
  growthChartButton_->OnClick = [this] { ShowGrowthChart(); };
  lessonScoreChartButton_->OnClick = [this] { ShowLessonScoreChart(); };
  growthChartButton_->OnMouseLeave = [this] { PlayHoverSound(); };
  lessonScoreChartButton_->OnMouseLeave = [this] { PlayHoverSound(); };
  growthValuesBox_->OnClick = [this] { ShowGrowthValues(); };
  // A click on a growth line shows the value of the lesson nearest to it.
  growthChart_->OnPointClick = [this](ChartSeries line, const QPointF& at) {
    const QList<QPointF> points = growthChart_->Points(line);
    int nearest = 0;
    for (int n = 1; n < points.size(); ++n) {
      if (std::abs(points[n].x() - at.x()) < std::abs(points[nearest].x() - at.x())) nearest = n;
    }
    ShowPointValue(line.index, nearest);
  };
  previousItemsButton_->OnClick = [this] { ShowPreviousItems(); };
  nextItemsButton_->OnClick = [this] { ShowNextItems(); };
  itemResultsBackButton_->OnClick = [this] { BackToLessonEntry(); };
}

void MainWindow::OpenStatisticsPage() {
  ShowPages();
  StopMediaPlayer();
  ShowScoreCharts(ScoreChartLesson, 1);
  pages_->SetActivePage(statisticsPage_);
}

void MainWindow::ShowItemResults() {
  StopMediaPlayer();
  ShowScoreCharts(ScoreChartLesson, 2);
  pages_->SetActivePage(itemResultsPage_);
}

void MainWindow::ShowScoreCharts(int lesson, int mode) {
  SetUpCharts();
  if (lesson == -1) return;
  if (mode == 1) {
    // The rows are read before any chart changes, so a failed read leaves the charts as they were.
    const GrowthChartData data = BuildGrowthChartData(ReadLessonTotals(AppDb()), lesson);
    const std::array<const std::array<float, 20>*, 3> series{&data.eye, &data.method, &data.self};
    float highest = 100;
    for (int s = 0; s < 3; ++s) {
      QList<QPointF> points;
      for (int n = 0; n < kLessonCount; ++n) {
        points.append(QPointF(n, (*series[size_t(s)])[size_t(n)]));
        highest = std::max(highest, (*series[size_t(s)])[size_t(n)]);
      }
      growthChart_->SetPoints(GrowthLine(s), points);
      for (int n = 0; n < kLessonCount; ++n) growthChart_->SetPointLook(GrowthLine(s), n, kPointColours[s], 5.0);
    }
    growthChart_->SetValueRange(0, std::ceil(highest / 50.0f) * 50 + 20);
    std::vector<ValueMark> marks;
    for (int n = 0; n < kLessonCount; ++n) {
      for (int s = 0; s < 3; ++s) {
        const float value = (*series[size_t(s)])[size_t(n)];
        marks.push_back({GrowthLine(s), QPointF(n, value), ShortestDecimal(value), kPointColours[s], ChartFont(12)});
      }
    }
    growthChart_->SetValueMarks(marks);
    std::vector<std::pair<int, float>> totals;
    for (int k = 0; k < 3; ++k) {
      lessonScoreChart_->SetBarValue(kBars, k, data.lessonBars[size_t(k)]);
      totals.emplace_back(k, data.lessonBars[size_t(k)]);
    }
    lessonScoreChart_->SetValueMarks(BarMarks(totals));
  } else if (mode == 2) {
    const std::array<float, kItemBars> data = BuildItemChartData(ReadItemScores(AppDb(), lesson));
    std::copy(data.begin(), data.end(), itemValues_.begin());
    ShowItemChartPage(itemChartFirst_);
  }
}

void MainWindow::ShowGrowthChart() { growthChart_->SetVisible(true); }

void MainWindow::ShowLessonScoreChart() {
  lessonScoreChart_->SetVisible(true);
  growthChart_->SetVisible(false);
}

void MainWindow::ShowGrowthValues() {
  growthChart_->SetValueMarksVisible(growthValuesBox_->Checked());
}

void MainWindow::ShowPointValue(int series, int point) {
  const QList<QPointF> points = growthChart_->Points(GrowthLine(series));
  if (point < 0 || point >= points.size()) return;
  growthChart_->SetShowHint(false);
  growthChart_->SetHint(ShortestDecimal(float(points.at(point).y())));
  growthChart_->SetShowHint(true);
  // The values beside the points (显示成绩) are the chart's value marks, placed apart from each other.
  growthChart_->SetValueMarksVisible(false);
  growthChart_->PopUpHint();
}

void MainWindow::ShowItemChartPage(int first) {
  itemChartFirst_ = first;
  QStringList places;
  std::vector<std::pair<int, float>> values;
  for (int i = 0; i < kItemChartPageSize; ++i) {
    const int k = first + i;
    const QString& label = ItemChartLabels()[size_t(k)];
    // A label that begins with a line feed stands one line lower; every place needs a text of its own.
    places << (label.isEmpty() ? QString(i + 1, QChar(' '))
                               : QString(label).replace(QStringLiteral("\n"), QStringLiteral("&nbsp;<br>")));
    itemChart_->SetBarColour(kBars, i, k < kItemBars ? ItemBarColour(k) : QColor());
    itemChart_->SetBarValue(kBars, i, itemValues_[size_t(k)]);
    if (k < kItemBars) values.emplace_back(i, itemValues_[size_t(k)]);  // the empty places carry no value
  }
  itemChart_->SetValueMarks(BarMarks(values));
  itemChart_->SetCategories(places);
}

void MainWindow::ShowPreviousItems() { ShowItemChartPage(MoveItemChartPage(itemChartFirst_, -1)); }
void MainWindow::ShowNextItems() { ShowItemChartPage(MoveItemChartPage(itemChartFirst_, 1)); }
void MainWindow::BackToLessonEntry() { pages_->SetActivePage(lessonEntryPage_); }

}  // namespace morva
