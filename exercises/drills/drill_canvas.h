// An image control with a canvas of its own: the drills paint into the bitmap in place and repaint
// only what changed.
#pragma once

#include <QImage>
#include <QPainter>

#include "platform/controls.h"

namespace morva {

class TCanvasImage : public TImage {
  Q_OBJECT
 public:
  using TImage::TImage;
  // Makes the canvas the size of the control (keeping it when the size is the same).
  void PrepareCanvas();
  QImage& Canvas() { return canvas_; }
  void Fill(const QColor& colour);
  // Repaints the part of the control that shows `area` of the canvas (everything when empty).
  void Changed(const QRect& area = {});

 protected:
  void Paint(QPainter& painter) override;

 private:
  QImage canvas_;
};

}  // namespace morva
