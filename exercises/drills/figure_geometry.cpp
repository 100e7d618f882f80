/*
 * Computes the figures' shapes as plain data: the circle and the square are boxes of half-width
 * size (20 for the mark) about the centre, and the diamond is a polygon with 2:1 half-axes.
 */
#include "exercises/drills/figure_geometry.h"

namespace morva {

namespace {
FigureShape Diamond(int a, int b, int cx, int cy) {
  FigureShape shape;
  shape.kind = FigureKind::Polygon;
  shape.polygon << QPoint(cx - a, cy) << QPoint(cx, cy - b) << QPoint(cx + a, cy) << QPoint(cx, cy + b);
  shape.bounds = QRect(QPoint(cx - a, cy - b), QPoint(cx + a, cy + b));
  return shape;
}

FigureShape Boxed(FigureKind kind, int half, int cx, int cy) {
  FigureShape shape;
  shape.kind = kind;
  shape.bounds = RectLTRB(cx - half, cy - half, cx + half, cy + half);
  return shape;
}
}  // namespace

FigureShape FigureOutline(int mode, int size, int cx, int cy) {
  switch (mode) {
    case 1:
      return Boxed(FigureKind::Rectangle, size, cx, cy);
    case 2: {
      // Integer steps: size 60 gives k = 3 and half-axes of 90 and 45; at the start size 20 the
      // outline is hidden, which leaves only the 20-by-10 centre mark.
      const int k = size / 20;
      FigureShape shape = Diamond(30 * k, 15 * k, cx, cy);
      shape.drawn = size != 20;
      return shape;
    }
    default:
      return Boxed(FigureKind::Ellipse, size, cx, cy);
  }
}

FigureShape FigureCentreMark(int mode, int cx, int cy) {
  switch (mode) {
    case 1:
      return Boxed(FigureKind::Rectangle, 20, cx, cy);
    case 2:
      return Diamond(20, 10, cx, cy);
    default:
      return Boxed(FigureKind::Ellipse, 20, cx, cy);
  }
}

}  // namespace morva
