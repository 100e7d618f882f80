// The statistics page (growth curve of the 20 lessons, one lesson's three stage totals) and the item
// page (a lesson's 22 items, ten bars a page). The charts are filled from the database each time
// their page is opened.
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QStackedBarSeries>
#include <QValueAxis>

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

// A bar filled from its colour down to a darker shade; no colour: no fill.
void SetBarFill(QBarSet* set, const QColor& c) {
  if (!c.isValid()) {
    set->setBrush(Qt::NoBrush);
    set->setPen(Qt::NoPen);
    return;
  }
  QLinearGradient fill(0, 0, 0, 1);
  fill.setCoordinateMode(QGradient::ObjectBoundingMode);
  fill.setColorAt(0, c);
  fill.setColorAt(1, c.darker(135));
  set->setBrush(fill);
  set->setPen(QPen(c.darker(150), 1));
}

// A bar chart whose bars each have their own colour: one stacked set per bar, holding only its bar.
QStackedBarSeries* NewColouredBars(QChart* chart, int points, const std::function<QColor(int)>& colour) {
  auto* series = new QStackedBarSeries();
  for (int k = 0; k < points; ++k) {
    auto* set = new QBarSet(QString::number(k));
    for (int i = 0; i < points; ++i) set->append(0);
    SetBarFill(set, colour(k));
    series->append(set);
  }
  // The values are written by the chart's value marks (BarMarks), which show a 0 as well.
  series->setLabelsVisible(false);
  chart->addSeries(series);
  return series;
}

// The value of each listed bar (its place and value), written above it.
std::vector<ValueMark> BarMarks(QStackedBarSeries* series, const std::vector<std::pair<int, float>>& bars) {
  std::vector<ValueMark> marks;
  for (const auto& [place, value] : bars) {
    marks.push_back({series, QPointF(place, value), ShortestDecimal(value), QColor(30, 30, 30), ChartFont(16, true)});
  }
  return marks;
}

void SetBar(QStackedBarSeries* series, int k, float value) { series->barSets().at(k)->replace(k, value); }

}  // namespace

void TForm1::BuildChartPages() {
  // Statistics page: the two chart buttons and the value switch on the left, the charts beside them.
  Panel10 = new TPanel(bskntbsht2, "Panel10");
  Panel10->SetColor(RGB(240, 246, 253));
  Panel10->SetWidth(95);
  Panel10->SetAlign(TAlign::alLeft);
  SpeedButton9 = new TSpeedButton(Panel10, "SpeedButton9");
  SpeedButton9->Flat = true;
  SpeedButton9->Glyph = LoadPicture(":/pic/TForm1.SpeedButton9.png");
  SpeedButton9->SetBounds(15, 24, 64, 64);
  SpeedButton9->setCursor(Qt::PointingHandCursor);
  Label67 = new TLabel(Panel10, "Label67");
  Label67->SetFont(PixelFont(QStringLiteral("微软雅黑"), 15, clNavy, true));
  Label67->SetCaption(QStringLiteral("成长曲线 "));
  Label67->SetBounds(14, 92, 80, 22);
  SpeedButton10 = new TSpeedButton(Panel10, "SpeedButton10");
  SpeedButton10->Flat = true;
  SpeedButton10->Glyph = LoadPicture(":/pic/TForm1.SpeedButton10.png");
  SpeedButton10->SetBounds(15, 136, 64, 64);
  SpeedButton10->setCursor(Qt::PointingHandCursor);
  Label66 = new TLabel(Panel10, "Label66");
  Label66->SetFont(PixelFont(QStringLiteral("微软雅黑"), 15, clNavy, true));
  Label66->SetCaption(QStringLiteral("每课成绩 "));
  Label66->SetBounds(14, 204, 80, 22);
  CheckBox3 = new TCheckBox(Panel10, "CheckBox3");
  CheckBox3->SetFont(PixelFont(QStringLiteral("微软雅黑"), 14, clNavy));
  CheckBox3->SetCaption(QStringLiteral("显示成绩"));
  CheckBox3->SetBounds(10, 250, 84, 24);

  Chart1 = new TChart(bskntbsht2, "Chart1");
  Chart1->SetAlign(TAlign::alClient);
  Chart3 = new TChart(bskntbsht2, "Chart3");
  Chart3->SetAlign(TAlign::alClient);
  Chart3->SetShowHint(true);

  QChart* growth = Chart3->Chart();
  growth->setTitle(QStringLiteral("成长曲线"));
  growth->setTitleFont(ChartFont(24, true));
  growth->legend()->setAlignment(Qt::AlignRight);
  growth->legend()->setFont(ChartFont(13));
  auto* lessonAxis = new QBarCategoryAxis();
  for (int n = 1; n <= kLessonCount; ++n) lessonAxis->append(QString::number(n));
  lessonAxis->setTitleText(QStringLiteral("课程"));
  lessonAxis->setTitleFont(ChartFont(14));
  auto* growthValues = new QValueAxis();
  growthValues->setLabelFormat(QStringLiteral("%d"));
  growth->addAxis(lessonAxis, Qt::AlignBottom);
  growth->addAxis(growthValues, Qt::AlignLeft);
  for (int s = 0; s < 3; ++s) {
    auto* line = new QLineSeries();
    line->setName(QString::fromUtf8(kGrowthTitles[s]));
    line->setPen(QPen(kLineColour, 2));
    line->setPointsVisible(true);
    line->setMarkerSize(5);
    growth->addSeries(line);
    line->attachAxis(lessonAxis);
    line->attachAxis(growthValues);
    for (int n = 0; n < kLessonCount; ++n) line->append(n, 0);
    QObject::connect(line, &QLineSeries::clicked, Chart3, [this, s, line](const QPointF& p) {
      int nearest = 0;
      for (int n = 1; n < line->count(); ++n) {
        if (std::abs(line->at(n).x() - p.x()) < std::abs(line->at(nearest).x() - p.x())) nearest = n;
      }
      Chart3ClickSeries(s, nearest);
    });
  }
  // The values beside the points (显示成绩) are the chart's value marks, placed apart from each other.
  Chart3->SetValueMarksVisible(false);
  // The legend shows each series by the colour of its points.
  for (int s = 0; s < 3; ++s) growth->legend()->markers(growth->series().at(s)).front()->setBrush(kPointColours[s]);

  QChart* lessonChart = Chart1->Chart();
  lessonChart->setTitle(QStringLiteral("每课成绩"));
  lessonChart->setTitleFont(ChartFont(24, true));
  lessonChart->legend()->setVisible(false);
  QStackedBarSeries* lessonBars =
      NewColouredBars(lessonChart, 3, [](int k) { return kLessonBarColours[k]; });
  auto* stageAxis = new QBarCategoryAxis();
  for (const char* t : kLessonBarTitles) stageAxis->append(QString::fromUtf8(t));
  stageAxis->setLabelsFont(ChartFont(15));
  auto* lessonValues = new QValueAxis();
  lessonValues->setRange(0, 300);
  lessonValues->setLabelFormat(QStringLiteral("%d"));
  lessonChart->addAxis(stageAxis, Qt::AlignBottom);
  lessonChart->addAxis(lessonValues, Qt::AlignLeft);
  lessonBars->attachAxis(stageAxis);
  lessonBars->attachAxis(lessonValues);
  lessonBars->setBarWidth(0.5);

  // Item page: the item bars, ten a page, with the page buttons and the way back at the top right.
  Chart2 = new TChart(bskntbsht9, "Chart2");
  Chart2->SetAlign(TAlign::alClient);
  QChart* items = Chart2->Chart();
  items->setTitle(QStringLiteral("成绩统计"));
  items->setTitleFont(ChartFont(16, true));
  items->legend()->setVisible(false);
  // The chart shows one page of ten places at a time: place i of the page is bar set i.
  QStackedBarSeries* itemBars = NewColouredBars(items, kItemChartPageSize, [](int) { return QColor(); });
  itemBars->setBarWidth(0.3);
  auto* itemAxis = new QBarCategoryAxis();
  itemAxis->setLabelsFont(ChartFont(14, false, "宋体"));
  auto* itemValues = new QValueAxis();
  itemValues->setRange(0, 120);
  itemValues->setLabelFormat(QStringLiteral("%d"));
  items->addAxis(itemAxis, Qt::AlignBottom);
  items->addAxis(itemValues, Qt::AlignLeft);
  itemBars->attachAxis(itemAxis);
  itemBars->attachAxis(itemValues);
  ShowItemChartPage(0);

  const std::tuple<TSpeedButton**, const char*, const char*, int> pageButtons[] = {
      {&Button8, "Button8", "<<", 864 - 196}, {&Button9, "Button9", ">>", 864 - 142}, {&Button5, "Button5", "返回", 864 - 88}};
  for (const auto& [field, name, caption, left] : pageButtons) {
    auto* b = new TSpeedButton(bskntbsht9, QLatin1String(name));
    b->SetCaption(QString::fromUtf8(caption));
    b->SetFont(PixelFont(QStringLiteral("微软雅黑"), 14, clNavy, true));
    b->SetBounds(left, 10, left == 864 - 88 ? 72 : 48, 28);
    b->setCursor(Qt::PointingHandCursor);
    *field = b;
  }
  FChartsBuilt = true;
}

void TForm1::BindChartHandlers() {
  SpeedButton9->OnClick = [this] { SpeedButton9Click(); };
  SpeedButton10->OnClick = [this] { SpeedButton10Click(); };
  SpeedButton9->OnMouseLeave = [this] { ToolButton1MouseEnter(); };
  SpeedButton10->OnMouseLeave = [this] { ToolButton1MouseEnter(); };
  CheckBox3->OnClick = [this] { CheckBox3Click(); };
  Button8->OnClick = [this] { Button8Click(); };
  Button9->OnClick = [this] { Button9Click(); };
  Button5->OnClick = [this] { Button5Click(); };
}

void TForm1::ToolButton2Click() {
  ShowPages();
  StopMediaPlayer();
  ShowScoreCharts(ScoreChartLesson, 1);
  PageControl1->SetActivePage(bskntbsht2);
}

void TForm1::ToolButton19Click() {
  StopMediaPlayer();
  ShowScoreCharts(ScoreChartLesson, 2);
  PageControl1->SetActivePage(bskntbsht9);
}

void TForm1::ShowScoreCharts(int lesson, int mode) {
  if (lesson == -1) return;
  if (mode == 1) {
    // The rows are read before any chart changes, so a failed read leaves the charts as they were.
    const GrowthChartData data = BuildGrowthChartData(ReadLessonTotals(AppDb()), lesson);
    const std::array<const std::array<float, 20>*, 3> series{&data.eye, &data.method, &data.self};
    float highest = 100;
    const QList<QAbstractSeries*> lines = Chart3->Chart()->series();
    for (int s = 0; s < 3; ++s) {
      auto* line = static_cast<QLineSeries*>(lines.at(s));
      QList<QPointF> points;
      for (int n = 0; n < kLessonCount; ++n) {
        points.append(QPointF(n, (*series[size_t(s)])[size_t(n)]));
        highest = std::max(highest, (*series[size_t(s)])[size_t(n)]);
      }
      line->replace(points);
      for (int n = 0; n < kLessonCount; ++n) {
        line->setPointConfiguration(n, {{QXYSeries::PointConfiguration::Color, kPointColours[s]},
                                        {QXYSeries::PointConfiguration::Size, 5.0}});
      }
    }
    auto* values = static_cast<QValueAxis*>(Chart3->Chart()->axes(Qt::Vertical).front());
    values->setRange(0, std::ceil(highest / 50.0f) * 50 + 20);
    std::vector<ValueMark> marks;
    for (int n = 0; n < kLessonCount; ++n) {
      for (int s = 0; s < 3; ++s) {
        const float value = (*series[size_t(s)])[size_t(n)];
        marks.push_back({lines.at(s), QPointF(n, value), ShortestDecimal(value), kPointColours[s], ChartFont(12)});
      }
    }
    Chart3->SetValueMarks(marks);
    auto* bars = static_cast<QStackedBarSeries*>(Chart1->Chart()->series().front());
    std::vector<std::pair<int, float>> totals;
    for (int k = 0; k < 3; ++k) {
      SetBar(bars, k, data.lessonBars[size_t(k)]);
      totals.emplace_back(k, data.lessonBars[size_t(k)]);
    }
    Chart1->SetValueMarks(BarMarks(bars, totals));
  } else if (mode == 2) {
    const std::array<float, kItemBars> data = BuildItemChartData(ReadItemScores(AppDb(), lesson));
    std::copy(data.begin(), data.end(), FItemValues.begin());
    ShowItemChartPage(FItemChartFirst);
  }
}

void TForm1::SpeedButton9Click() { Chart3->SetVisible(true); }

void TForm1::SpeedButton10Click() {
  Chart1->SetVisible(true);
  Chart3->SetVisible(false);
}

void TForm1::CheckBox3Click() {
  Chart3->SetValueMarksVisible(CheckBox3->Checked());
}

void TForm1::Chart3ClickSeries(int series, int point) {
  const auto* line = static_cast<QLineSeries*>(Chart3->Chart()->series().at(series));
  Chart3->SetShowHint(false);
  Chart3->SetHint(ShortestDecimal(float(line->at(point).y())));
  Chart3->SetShowHint(true);
  Chart3->PopUpHint();
}

void TForm1::ShowItemChartPage(int first) {
  FItemChartFirst = first;
  auto* bars = static_cast<QStackedBarSeries*>(Chart2->Chart()->series().front());
  QStringList places;
  std::vector<std::pair<int, float>> values;
  for (int i = 0; i < kItemChartPageSize; ++i) {
    const int k = first + i;
    const QString& label = ItemChartLabels()[size_t(k)];
    // A label that begins with a line feed stands one line lower; every place needs a text of its own.
    places << (label.isEmpty() ? QString(i + 1, QChar(' '))
                               : QString(label).replace(QStringLiteral("\n"), QStringLiteral("&nbsp;<br>")));
    QBarSet* set = bars->barSets().at(i);
    SetBarFill(set, k < kItemBars ? ItemBarColour(k) : QColor());
    set->replace(i, FItemValues[size_t(k)]);
    if (k < kItemBars) values.emplace_back(i, FItemValues[size_t(k)]);  // the empty places carry no value
  }
  Chart2->SetValueMarks(BarMarks(bars, values));
  auto* axis = static_cast<QBarCategoryAxis*>(Chart2->Chart()->axes(Qt::Horizontal).front());
  axis->setCategories(places);
}

void TForm1::Button8Click() { ShowItemChartPage(MoveItemChartPage(FItemChartFirst, -1)); }
void TForm1::Button9Click() { ShowItemChartPage(MoveItemChartPage(FItemChartFirst, 1)); }
void TForm1::Button5Click() { PageControl1->SetActivePage(bskntbsht1); }

}  // namespace morva
