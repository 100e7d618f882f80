/*
 * Holds a white RGB32 bitmap sized to the control and drawn into in place; Paint copies it at (0,
 * 0), so canvas and control coordinates match.
 */
#include "exercises/drills/drill_canvas.h"

namespace morva {

void TCanvasImage::PrepareCanvas() {
  const QSize wanted(std::max(1, Width()), std::max(1, Height()));
  if (canvas_.size() == wanted) return;
  canvas_ = QImage(wanted, QImage::Format_RGB32);
  canvas_.fill(Qt::white);
  update();
}

void TCanvasImage::Fill(const QColor& colour) {
  canvas_.fill(colour);
  Changed();
}

void TCanvasImage::Changed(const QRect& area) {
  if (area.isEmpty()) {
    update();
  } else {
    // The 3-pixel margin covers pen strokes that spill past the area's edge.
    update(area.adjusted(-3, -3, 3, 3));
  }
}

void TCanvasImage::Paint(QPainter& painter) {
  if (canvas_.isNull()) {
    TControl::Paint(painter);
    return;
  }
  painter.drawImage(QPoint(0, 0), canvas_);
}

}  // namespace morva
