// The expanding figures' shapes without widgets: the outline of size s around the centre and the small
// solid centre mark, for the circle, the square and the diamond.
#pragma once

#include <QPolygon>
#include <QRect>

namespace morva {

enum class FigureKind { Ellipse, Rectangle, Polygon };

struct FigureShape {
  FigureKind kind = FigureKind::Ellipse;
  QRect bounds;      // ellipse or rectangle, inclusive of its right and bottom edge as drawn
  QPolygon polygon;  // the diamond's four corners
  bool drawn = true; // false: nothing is drawn at this size
};

// Mode 0 circle, 1 square, 2 diamond (anything else draws the circle). cx, cy: the centre.
FigureShape FigureOutline(int mode, int size, int cx, int cy);
FigureShape FigureCentreMark(int mode, int cx, int cy);

// The rectangle (left, top, right, bottom) as the drawing code writes it.
inline QRect RectLTRB(int left, int top, int right, int bottom) { return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)); }

}  // namespace morva
