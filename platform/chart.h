// A chart control: a title and legend, a category axis at the bottom and a value axis at the left, line
// series and bars of their own colours, with values written beside their points. What draws it is a
// module of its own (Qt Charts), loaded when the first chart needs its content; without that module the
// charts are empty controls and the window around them works on. A hint shows at the pointer while
// ShowHint is on.
#pragma once

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <memory>
#include <utility>
#include <vector>

#include "platform/chart_content.h"
#include "platform/controls.h"

class QGraphicsSimpleTextItem;

namespace morva {

// A value written beside a point of a series: the point (in the series' values), its text and look.
struct ValueMark {
  ChartSeries series;
  QPointF value;
  QString text;
  QColor color;
  QFont font;
};

// Places boxes of the given sizes beside their anchors so that none covers another: each is centred
// above its anchor, lifted above any box already placed that it would cover; when that runs out of
// `bounds` it goes below the anchor the same way. Returns each box's rectangle, in the order given.
std::vector<QRectF> PlaceMarks(const std::vector<QPointF>& anchors, const std::vector<QSizeF>& sizes,
                               const QRectF& bounds, qreal gap);

// Where the chart module is looked for (tests; empty: beside the executable). The next chart to need
// its content loads it from there; the charts that have theirs keep it.
void SetChartModulePath(const QString& path);

class TChart : public TControl {
  Q_OBJECT
 public:
  explicit TChart(QWidget* parent = nullptr, const QString& name = {});
  ~TChart() override;

  void SetTitle(const QString& text, const QFont& font);
  void SetLegendVisible(bool on);
  void SetLegendAlignment(Qt::Alignment alignment);
  void SetLegendFont(const QFont& font);
  // The colour the legend shows a series by.
  void SetLegendMarkerColour(ChartSeries series, const QColor& colour);

  // The category axis at the bottom and the value axis at the left, each made by its first call.
  void SetCategories(const QStringList& categories);
  QStringList Categories() const;
  void SetCategoryTitle(const QString& text, const QFont& font);
  void SetCategoryLabelsFont(const QFont& font);
  void SetValueRange(qreal min, qreal max);
  // A printf format of the value labels ("%d").
  void SetValueLabelFormat(const QString& format);

  // A line series through its points; each point can have a colour and size of its own.
  ChartSeries AddLineSeries(const LineLook& look);
  void SetPoints(ChartSeries series, const QList<QPointF>& points);
  void SetPointLook(ChartSeries series, int index, const QColor& colour, qreal size);
  QList<QPointF> Points(ChartSeries series) const;
  QColor PointColour(ChartSeries series, int index) const;
  QString SeriesName(ChartSeries series) const;
  // Runs when a point of a line series is clicked, with the clicked place in the series' values.
  std::function<void(ChartSeries series, const QPointF& value)> OnPointClick;

  // Bars of their own colours: `places` places, one bar each, of value 0 and without fill.
  ChartSeries AddColouredBars(int places);
  // The share of its place a bar takes (0-1).
  void SetBarWidth(ChartSeries series, qreal width);
  // A bar filled from its colour down to a darker shade; an invalid colour: no fill and no outline.
  void SetBarColour(ChartSeries series, int place, const QColor& colour);
  void SetBarValue(ChartSeries series, int place, qreal value);
  QList<qreal> BarValues(ChartSeries series) const;

  // Where a value of a series is drawn, in the control's coordinates (a point to click).
  QPoint PositionOf(ChartSeries series, const QPointF& value) const;

  // Shows the hint text beside the pointer now (when ShowHint is on).
  void PopUpHint();
  // Values written over the chart beside their points, placed so that each is readable; they follow
  // the plot when it changes size. Replaces the marks before.
  void SetValueMarks(const std::vector<ValueMark>& marks);
  void SetValueMarksVisible(bool on);
  bool ValueMarksVisible() const { return marksVisible_; }
  // Each mark's text and where it is drawn, in the control's coordinates (the chart fills the control).
  std::vector<std::pair<QString, QRectF>> ValueMarkRects() const;

  // A chart shrunk to fit a small screen is drawn as a whole at that factor (its texts and the value
  // marks too), so every text fits as it does at the design size.
  void ScaleContent(double factor) override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  // The content, made (and the module loaded) on the first call; null when the module can't be used.
  // What reads the chart back does not make it: a chart never set shows nothing.
  ChartContent* Content();
  void PlaceValueMarks();
  std::unique_ptr<ChartContent> content_;
  bool contentTried_ = false;
  int seriesCount_ = 0;
  std::vector<ValueMark> marks_;
  std::vector<QGraphicsSimpleTextItem*> markItems_;
  bool marksVisible_ = true;
  double scale_ = 1;
};

}  // namespace morva
