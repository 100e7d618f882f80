// The content of a chart control drawn with Qt Charts: a QChartView filling the control with its chart.
// Built as a module of its own, the only part of the program that links the chart libraries; the
// program loads it when the first chart needs its content (platform/chart.cpp).
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QStackedBarSeries>
#include <QValueAxis>
#include <exception>
#include <vector>

#include "platform/chart_content.h"

namespace morva {
namespace {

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

// A view that shows its chart at a scale: the chart keeps the size it would have at the design size,
// the view shrinks it as a whole.
class ScaledChartView : public QChartView {
 public:
  using QChartView::QChartView;
  void SetScale(qreal scale) {
    scale_ = scale;
    setTransform(QTransform::fromScale(scale, scale));
    FitChart();
  }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QChartView::resizeEvent(event);  // sizes the chart to the view
    if (scale_ != 1) FitChart();
  }

 private:
  void FitChart() {
    chart()->resize(QSizeF(size()) / scale_);
    setSceneRect(chart()->geometry());
  }
  qreal scale_ = 1;
};

class QtChartContent : public ChartContent {
 public:
  explicit QtChartContent(QWidget* parent) : chart_(new QChart()), view_(new ScaledChartView(chart_, parent)) {
    view_->setRenderHint(QPainter::Antialiasing);
    view_->setFrameShape(QFrame::NoFrame);
    chart_->setAnimationOptions(QChart::NoAnimation);
    QObject::connect(chart_, &QChart::plotAreaChanged, view_, [this] {
      if (OnPlotAreaChanged) OnPlotAreaChanged();
    });
  }
  // The view takes its scene and the chart with it; nothing they signal while they go reaches the control.
  ~QtChartContent() override {
    OnPlotAreaChanged = nullptr;
    OnPointClicked = nullptr;
    delete view_;
  }

  QWidget* View() override { return view_; }
  QGraphicsItem* Canvas() override { return chart_; }
  QSizeF Size() const override { return chart_->size(); }
  QPointF Position(ChartSeries series, const QPointF& value) const override {
    return chart_->mapToPosition(value, Series(series));
  }
  QPoint ViewPoint(const QPointF& inChart) const override {
    return view_->viewport()->mapTo(view_, view_->mapFromScene(chart_->mapToScene(inChart)));
  }

  void SetTitle(const QString& text, const QFont& font) override {
    chart_->setTitle(text);
    chart_->setTitleFont(font);
  }
  void SetLegendVisible(bool on) override { chart_->legend()->setVisible(on); }
  void SetLegendAlignment(Qt::Alignment alignment) override { chart_->legend()->setAlignment(alignment); }
  void SetLegendFont(const QFont& font) override { chart_->legend()->setFont(font); }
  void SetLegendMarkerColour(ChartSeries series, const QColor& colour) override {
    if (QAbstractSeries* s = Series(series)) {
      for (QLegendMarker* marker : chart_->legend()->markers(s)) marker->setBrush(colour);
    }
  }

  void SetCategories(const QStringList& categories) override {
    WithCategoryAxis([&](QBarCategoryAxis* axis) { axis->setCategories(categories); });
  }
  QStringList Categories() const override { return categoryAxis_ ? categoryAxis_->categories() : QStringList(); }
  void SetCategoryTitle(const QString& text, const QFont& font) override {
    WithCategoryAxis([&](QBarCategoryAxis* axis) {
      axis->setTitleText(text);
      axis->setTitleFont(font);
    });
  }
  void SetCategoryLabelsFont(const QFont& font) override {
    WithCategoryAxis([&](QBarCategoryAxis* axis) { axis->setLabelsFont(font); });
  }
  void SetValueRange(qreal min, qreal max) override {
    WithValueAxis([&](QValueAxis* axis) { axis->setRange(min, max); });
  }
  void SetValueLabelFormat(const QString& format) override {
    WithValueAxis([&](QValueAxis* axis) { axis->setLabelFormat(format); });
  }
  void SetScale(qreal scale) override { view_->SetScale(scale); }

  void AddLineSeries(const LineLook& look) override {
    auto* line = new QLineSeries();
    line->setName(look.name);
    line->setPen(look.pen);
    line->setPointsVisible(look.pointsVisible);
    line->setMarkerSize(look.markerSize);
    const ChartSeries handle{int(series_.size())};
    QObject::connect(line, &QLineSeries::clicked, view_, [this, handle](const QPointF& p) {
      if (OnPointClicked) OnPointClicked(handle, p);
    });
    Add(line);
  }
  void SetPoints(ChartSeries series, const QList<QPointF>& points) override {
    if (QLineSeries* line = Line(series)) line->replace(points);
  }
  void SetPointLook(ChartSeries series, int index, const QColor& colour, qreal size) override {
    QLineSeries* line = Line(series);
    if (!line || index < 0 || index >= line->count()) return;
    line->setPointConfiguration(index, {{QXYSeries::PointConfiguration::Color, colour},
                                        {QXYSeries::PointConfiguration::Size, size}});
  }
  QList<QPointF> Points(ChartSeries series) const override {
    const QLineSeries* line = Line(series);
    return line ? line->points() : QList<QPointF>();
  }
  QColor PointColour(ChartSeries series, int index) const override {
    const QLineSeries* line = Line(series);
    if (!line) return {};
    return line->pointConfiguration(index).value(QXYSeries::PointConfiguration::Color).value<QColor>();
  }
  QString SeriesName(ChartSeries series) const override {
    const QAbstractSeries* s = Series(series);
    return s ? s->name() : QString();
  }

  // One stacked set per place, holding only its bar: so each bar has a fill of its own.
  void AddColouredBars(int places) override {
    auto* bars = new QStackedBarSeries();
    for (int k = 0; k < places; ++k) {
      auto* set = new QBarSet(QString::number(k));
      for (int i = 0; i < places; ++i) set->append(0);
      SetBarFill(set, QColor());
      bars->append(set);
    }
    // The control writes the values itself (its value marks), a 0 as well.
    bars->setLabelsVisible(false);
    Add(bars);
  }
  void SetBarWidth(ChartSeries series, qreal width) override {
    if (QStackedBarSeries* bars = Bars(series)) bars->setBarWidth(width);
  }
  void SetBarColour(ChartSeries series, int place, const QColor& colour) override {
    if (QBarSet* set = BarSet(series, place)) SetBarFill(set, colour);
  }
  void SetBarValue(ChartSeries series, int place, qreal value) override {
    if (QBarSet* set = BarSet(series, place)) set->replace(place, value);
  }
  QList<qreal> BarValues(ChartSeries series) const override {
    QList<qreal> values;
    if (const QStackedBarSeries* bars = Bars(series)) {
      for (int k = 0; k < bars->count(); ++k) values.append(bars->barSets().at(k)->at(k));
    }
    return values;
  }

 private:
  QAbstractSeries* Series(ChartSeries series) const {
    return series.index >= 0 && size_t(series.index) < series_.size() ? series_[size_t(series.index)] : nullptr;
  }
  QLineSeries* Line(ChartSeries series) const { return qobject_cast<QLineSeries*>(Series(series)); }
  QStackedBarSeries* Bars(ChartSeries series) const { return qobject_cast<QStackedBarSeries*>(Series(series)); }
  QBarSet* BarSet(ChartSeries series, int place) const {
    QStackedBarSeries* bars = Bars(series);
    return bars && place >= 0 && place < bars->count() ? bars->barSets().at(place) : nullptr;
  }

  void Add(QAbstractSeries* series) {
    chart_->addSeries(series);
    if (categoryAxis_) series->attachAxis(categoryAxis_);
    if (valueAxis_) series->attachAxis(valueAxis_);
    series_.push_back(series);
  }
  // An axis is set up before it joins the chart and the series there are, as those take its range
  // and categories when they have some.
  void WithCategoryAxis(const std::function<void(QBarCategoryAxis*)>& set) {
    if (categoryAxis_) return set(categoryAxis_);
    categoryAxis_ = new QBarCategoryAxis();
    set(categoryAxis_);
    chart_->addAxis(categoryAxis_, Qt::AlignBottom);
    for (QAbstractSeries* s : series_) s->attachAxis(categoryAxis_);
  }
  void WithValueAxis(const std::function<void(QValueAxis*)>& set) {
    if (valueAxis_) return set(valueAxis_);
    valueAxis_ = new QValueAxis();
    set(valueAxis_);
    chart_->addAxis(valueAxis_, Qt::AlignLeft);
    for (QAbstractSeries* s : series_) s->attachAxis(valueAxis_);
  }

  QChart* chart_;
  ScaledChartView* view_;
  QBarCategoryAxis* categoryAxis_ = nullptr;
  QValueAxis* valueAxis_ = nullptr;
  std::vector<QAbstractSeries*> series_;
};

}  // namespace
}  // namespace morva

// Named by kChartModuleFactory (platform/chart_content.h).
extern "C" Q_DECL_EXPORT morva::ChartContent* morva_create_chart_content_2(QWidget* parent) {
  try {
    return new morva::QtChartContent(parent);
  } catch (const std::exception&) {
    return nullptr;
  }
}
