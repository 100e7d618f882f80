// What a chart control (TChart, platform/chart.h) asks of what draws its chart: the few parts the
// program's charts are made of. The content that draws with Qt Charts lives in a module of its own
// (platform/charts/), loaded when the first chart needs its content, so that the program starts
// without the chart libraries.
#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QPen>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <functional>

class QGraphicsItem;
class QWidget;

namespace morva {

// A series of a chart: the series added first is 0, the next 1, and so on.
struct ChartSeries {
  int index = -1;
  bool operator==(const ChartSeries&) const = default;
};

// How a line series looks; the legend shows it by its name.
struct LineLook {
  QString name;
  QPen pen;
  bool pointsVisible = false;
  qreal markerSize = 0;
};

// One chart: a title, a legend, a category axis at the bottom and a value axis at the left (each made
// by the first call that sets it), line series and bar series. Series are attached to the axes there
// are, and to an axis made later.
class ChartContent {
 public:
  virtual ~ChartContent() = default;
  // The widget that shows the chart, a child of the control; the control sizes it.
  virtual QWidget* View() = 0;
  // The chart's own item, the parent of what the control writes over it, and its size.
  virtual QGraphicsItem* Canvas() = 0;
  virtual QSizeF Size() const = 0;
  // Where a value of a series is drawn, in the chart's coordinates; and a chart point in the view's.
  virtual QPointF Position(ChartSeries series, const QPointF& value) const = 0;
  virtual QPoint ViewPoint(const QPointF& inChart) const = 0;

  virtual void SetTitle(const QString& text, const QFont& font) = 0;
  virtual void SetLegendVisible(bool on) = 0;
  virtual void SetLegendAlignment(Qt::Alignment alignment) = 0;
  virtual void SetLegendFont(const QFont& font) = 0;
  virtual void SetLegendMarkerColour(ChartSeries series, const QColor& colour) = 0;

  virtual void SetCategories(const QStringList& categories) = 0;
  virtual QStringList Categories() const = 0;
  virtual void SetCategoryTitle(const QString& text, const QFont& font) = 0;
  virtual void SetCategoryLabelsFont(const QFont& font) = 0;
  virtual void SetValueRange(qreal min, qreal max) = 0;
  virtual void SetValueLabelFormat(const QString& format) = 0;
  // The chart drawn at `scale` times its design size, as a whole: it lays itself out at the size it
  // would have there and shows shrunk, texts, margins and lines alike, so every text fits as it does at
  // the design size. 1: its own size.
  virtual void SetScale(qreal scale) = 0;

  // Series are numbered in the order they are added, line and bar series alike.
  virtual void AddLineSeries(const LineLook& look) = 0;
  virtual void SetPoints(ChartSeries series, const QList<QPointF>& points) = 0;
  virtual void SetPointLook(ChartSeries series, int index, const QColor& colour, qreal size) = 0;
  virtual QList<QPointF> Points(ChartSeries series) const = 0;
  virtual QColor PointColour(ChartSeries series, int index) const = 0;
  virtual QString SeriesName(ChartSeries series) const = 0;

  // Bars of their own colours: `places` places side by side, each holding one bar of value 0, with
  // no fill until it is given a colour; no value labels.
  virtual void AddColouredBars(int places) = 0;
  virtual void SetBarWidth(ChartSeries series, qreal width) = 0;
  virtual void SetBarColour(ChartSeries series, int place, const QColor& colour) = 0;
  virtual void SetBarValue(ChartSeries series, int place, qreal value) = 0;
  virtual QList<qreal> BarValues(ChartSeries series) const = 0;

  // Runs when a line series' point is clicked, with the clicked place in the series' values.
  std::function<void(ChartSeries series, const QPointF& value)> OnPointClicked;
  // Runs when the plot area moves or changes size.
  std::function<void()> OnPlotAreaChanged;
};

// The one symbol the chart module exports: makes the content of one chart with its view a child of
// `parent` (the caller owns the content), null on failure. The C++ types above cross between module
// and program, so the symbol carries the number of their layout: raise it with every change above.
// A module of another layout then can't be found and leaves the charts empty instead of crashing.
inline constexpr char kChartModuleFactory[] = "morva_create_chart_content_2";
using ChartModuleFactory = ChartContent* (*)(QWidget* parent);

}  // namespace morva
