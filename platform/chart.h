// A chart control: a QChartView filling the control, with the chart it shows. The window code builds
// its series on Chart() with the Qt Charts vocabulary; the control gives it the common control
// vocabulary (bounds, visibility, hint) and a hint shown at the pointer while ShowHint is on.
#pragma once

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <utility>
#include <vector>

#include "platform/controls.h"

class QAbstractSeries;
class QChart;
class QChartView;
class QGraphicsSimpleTextItem;

namespace morva {

// A value written beside a point of a series: the point (in the series' values), its text and look.
struct ValueMark {
  QAbstractSeries* series = nullptr;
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

class TChart : public TControl {
  Q_OBJECT
 public:
  explicit TChart(QWidget* parent = nullptr, const QString& name = {});
  QChart* Chart() const { return chart_; }
  QChartView* View() const { return view_; }
  // Shows the hint text beside the pointer now (when ShowHint is on).
  void PopUpHint();
  // Values written over the chart beside their points, placed so that each is readable; they follow
  // the plot when it changes size. Replaces the marks before.
  void SetValueMarks(const std::vector<ValueMark>& marks);
  void SetValueMarksVisible(bool on);
  bool ValueMarksVisible() const { return marksVisible_; }
  // Each mark's text and where it is drawn, in the chart's coordinates.
  std::vector<std::pair<QString, QRectF>> ValueMarkRects() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void PlaceValueMarks();
  QChart* chart_;
  QChartView* view_;
  std::vector<ValueMark> marks_;
  std::vector<QGraphicsSimpleTextItem*> markItems_;
  bool marksVisible_ = true;
};

}  // namespace morva
