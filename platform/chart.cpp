#include "platform/chart.h"

#include <QChart>
#include <QChartView>
#include <QCursor>
#include <QGraphicsSimpleTextItem>
#include <QToolTip>
#include <algorithm>

namespace morva {

TChart::TChart(QWidget* parent, const QString& name)
    : TControl(parent, name), chart_(new QChart()), view_(new QChartView(chart_, this)) {
  view_->setRenderHint(QPainter::Antialiasing);
  view_->setGeometry(rect());
  view_->setAccessibleName(name);
  view_->setFrameShape(QFrame::NoFrame);
  chart_->setAnimationOptions(QChart::NoAnimation);
  QObject::connect(chart_, &QChart::plotAreaChanged, view_, [this] { PlaceValueMarks(); });
}

std::vector<QRectF> PlaceMarks(const std::vector<QPointF>& anchors, const std::vector<QSizeF>& sizes,
                               const QRectF& bounds, qreal gap) {
  std::vector<QRectF> placed;
  placed.reserve(anchors.size());
  // The first placed box that r covers, if any.
  auto covered = [&placed](const QRectF& r) -> const QRectF* {
    for (const QRectF& p : placed) {
      if (p.intersects(r)) return &p;
    }
    return nullptr;
  };
  for (size_t i = 0; i < anchors.size() && i < sizes.size(); ++i) {
    const QSizeF size = sizes[i];
    const qreal left =
        std::max(bounds.left(), std::min(anchors[i].x() - size.width() / 2, bounds.right() - size.width()));
    QRectF above(QPointF(left, anchors[i].y() - gap - size.height()), size);
    while (const QRectF* p = covered(above)) above.moveBottom(p->top() - 1);
    if (above.top() >= bounds.top()) {
      placed.push_back(above);
      continue;
    }
    QRectF below(QPointF(left, anchors[i].y() + gap), size);
    while (const QRectF* p = covered(below)) below.moveTop(p->bottom() + 1);
    if (below.bottom() <= bounds.bottom()) {
      placed.push_back(below);
      continue;
    }
    // No free place on either side: the nearest place above, inside the bounds.
    QRectF fallback(QPointF(left, anchors[i].y() - gap - size.height()), size);
    if (fallback.top() < bounds.top()) fallback.moveTop(bounds.top());
    placed.push_back(fallback);
  }
  return placed;
}

void TChart::SetValueMarks(const std::vector<ValueMark>& marks) {
  for (QGraphicsSimpleTextItem* item : markItems_) delete item;
  markItems_.clear();
  marks_ = marks;
  for (const ValueMark& m : marks_) {
    auto* item = new QGraphicsSimpleTextItem(m.text, chart_);
    item->setFont(m.font);
    item->setBrush(m.color);
    item->setZValue(100);  // over the series
    item->setVisible(marksVisible_);
    markItems_.push_back(item);
  }
  PlaceValueMarks();
}

void TChart::SetValueMarksVisible(bool on) {
  marksVisible_ = on;
  for (QGraphicsSimpleTextItem* item : markItems_) item->setVisible(on);
}

std::vector<std::pair<QString, QRectF>> TChart::ValueMarkRects() const {
  std::vector<std::pair<QString, QRectF>> out;
  for (const QGraphicsSimpleTextItem* item : markItems_) {
    out.emplace_back(item->text(), QRectF(item->pos(), item->boundingRect().size()));
  }
  return out;
}

void TChart::PlaceValueMarks() {
  if (markItems_.empty()) return;
  std::vector<QPointF> anchors;
  std::vector<QSizeF> sizes;
  for (size_t i = 0; i < marks_.size(); ++i) {
    anchors.push_back(chart_->mapToPosition(marks_[i].value, marks_[i].series));
    sizes.push_back(markItems_[i]->boundingRect().size());
  }
  const std::vector<QRectF> places = PlaceMarks(anchors, sizes, QRectF(QPointF(0, 0), chart_->size()), 3);
  for (size_t i = 0; i < places.size(); ++i) markItems_[i]->setPos(places[i].topLeft());
}

void TChart::PopUpHint() {
  if (ShowHint() && !Hint().isEmpty()) QToolTip::showText(QCursor::pos(), Hint(), view_);
}

void TChart::resizeEvent(QResizeEvent* e) {
  TControl::resizeEvent(e);
  view_->setGeometry(rect());
}

}  // namespace morva
