// Pictures of the drill window: the gaze figures, the colour cards, the digits and the card buttons.
#include <QPainterPath>
#include <QPainterPathStroker>

#include <cmath>

#include "resources/generators/pictures/picture_kit.h"

namespace morva::gen {

namespace {

// Named colours shared by the gaze figures and the colour cards; ColourCard compares its ground
// against kWhite to decide whether the card needs a visible frame.
const QColor kBlack(0, 0, 0);
const QColor kOrange(0xFF, 0x8A, 0x10);
const QColor kBlue(0x14, 0x4E, 0xF0);
const QColor kRed(0xEE, 0x1C, 0x25);
const QColor kYellow(0xFF, 0xDD, 0x00);
const QColor kWhite(0xFF, 0xFF, 0xFF);

// The gaze figures: black on a transparent ground, bold enough to leave a clear after-image.
QImage GazeFigure(int figure) {
  QImage image = NewCanvas(256, 256);
  QPainter painter(&image);
  PreparePainter(&painter);
  // The pen is centred on each outline, so 9 px of the 18 px stroke falls outside it: the ring of
  // radius 104 reaches 113, inside the 128 half-size of the canvas. The square caps and mitre
  // joins keep the corners of the rectangle, triangle and diamond sharp.
  const qreal stroke = 18;
  painter.setPen(QPen(kBlack, stroke, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  painter.setBrush(Qt::NoBrush);
  const QPointF c(128, 128);
  switch (figure) {
    case 0:
      // The disc drops the pen so its radius stays 84 and is not widened by the stroke.
      painter.setPen(Qt::NoPen);
      painter.setBrush(kBlack);
      painter.drawEllipse(c, 84, 84);
      break;
    case 1:
      painter.drawEllipse(c, 104, 104);
      break;
    case 2:
      painter.drawRect(QRectF(22, 52, 212, 152));
      break;
    case 3: {
      const qreal r = 112;
      QPolygonF triangle;
      for (int k = 0; k < 3; ++k) {
        // Starting at -90 degrees puts the first vertex straight up, and 120-degree steps give the
        // other two.
        const qreal a = (-90 + k * 120) * M_PI / 180;
        // The 24 px drop centres the triangle's height on the canvas: the top vertex lands at y 40
        // and the base at 152 + 112 * 0.5 = 208, whose midpoint 124 is close to 128.
        triangle << QPointF(c.x() + r * std::cos(a), c.y() + 24 + r * std::sin(a));
      }
      painter.drawPolygon(triangle);
      break;
    }
    // Any figure number above 3 draws the diamond; WriteDrillPictures asks for it as figure 4.
    default:
      painter.drawPolygon(QPolygonF({QPointF(128, 14), QPointF(214, 128), QPointF(128, 242), QPointF(42, 128)}));
      break;
  }
  // Painting is ended before the image is returned, so the painter no longer holds it.
  painter.end();
  return image;
}

// The ten points alternate between the outer radius (even k) and the inner radius (odd k), 36
// degrees apart and starting straight up, which gives a five-pointed star.
QPainterPath Star(QPointF c, qreal outer, qreal inner) {
  QPainterPath path;
  for (int k = 0; k < 10; ++k) {
    const qreal a = (-90 + k * 36) * M_PI / 180;
    const qreal r = k % 2 ? inner : outer;
    const QPointF p(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
    if (k == 0)
      path.moveTo(p);
    else
      path.lineTo(p);
  }
  path.closeSubpath();
  return path;
}

// Turns an open line into a filled area of the given width, so the can's handle and spout can be
// united with the filled shapes.
QPainterPath Stroked(const QPainterPath& path, qreal width) {
  QPainterPathStroker stroker;
  stroker.setWidth(width);
  stroker.setCapStyle(Qt::RoundCap);
  stroker.setJoinStyle(Qt::RoundJoin);
  return stroker.createStroke(path);
}

// A watering can facing right, as one silhouette, in a 100 x 100 box at the origin.
QPainterPath WateringCan() {
  // The body is wider at the bottom (25..71) than at the top (29..67), and its two lower corners
  // are rounded by the quadratic curves.
  QPainterPath body;
  body.moveTo(29, 46);
  body.lineTo(67, 46);
  body.lineTo(71, 88);
  body.quadTo(71, 94, 65, 94);
  body.lineTo(31, 94);
  body.quadTo(25, 94, 25, 88);
  body.closeSubpath();
  QPainterPath rim;
  rim.addRoundedRect(QRectF(35, 40, 24, 8), 2, 2);
  QPainterPath handle;  // over the top from the front to the back of the body
  handle.moveTo(56, 46);
  handle.cubicTo(54, 14, 12, 14, 26, 64);
  QPainterPath spout;
  const QPointF base(66, 84), tip(93, 37);
  spout.moveTo(base);
  spout.lineTo(tip);
  // along is the unit vector from the spout base to its tip, about 54.2 px away (27 right, 47 up);
  // across is perpendicular to it. Both are used to place the rose.
  const QPointF along = (tip - base) / std::hypot(tip.x() - base.x(), tip.y() - base.y());
  const QPointF across(-along.y(), along.x());
  QPainterPath rose;
  // The rose flares from a half-width of 4 just behind the tip to a half-width of 9 at 7 px beyond
  // it, so the spout ends in a widening head.
  rose.moveTo(tip - along * 2 + across * 4);
  rose.lineTo(tip + along * 7 + across * 9);
  rose.lineTo(tip + along * 7 - across * 9);
  rose.lineTo(tip - along * 2 - across * 4);
  rose.closeSubpath();
  // All pieces are united into one area, so one brush fills them without overlaps or seams.
  QPainterPath can = body.united(rim).united(Stroked(handle, 6)).united(Stroked(spout, 7)).united(rose);
  QPainterPath band;  // a band around the body in the ground colour
  // The band spans x 20..76, which is wider than the body's 25..71. Subtracting it cuts a full gap
  // through the body where the card's ground shows.
  band.addRect(QRectF(20, 58, 56, 4));
  return can.subtracted(band);
}

QPainterPath Mug(QPointF topLeft, qreal width, qreal height) {
  QPainterPath body;
  body.addRoundedRect(QRectF(topLeft, QSizeF(width, height)), 7, 7);
  QPainterPath handle;
  // The handle starts and ends 2 px inside the right edge, so its stroke overlaps the body and the
  // union joins them. For Mug(44, 48, 62, 78) the curve bulges to about x 126, plus 4 px of
  // stroke, which stays clear of the second mug at x 140.
  const qreal hx = topLeft.x() + width;
  handle.moveTo(hx - 2, topLeft.y() + height * 0.22);
  handle.cubicTo(hx + width * 0.45, topLeft.y() + height * 0.22, hx + width * 0.45, topLeft.y() + height * 0.75,
                 hx - 2, topLeft.y() + height * 0.75);
  return body.united(Stroked(handle, 8));
}

QImage ColourCard(int card) {
  const QSize size(255, 170);
  QImage image = NewCanvas(size.width(), size.height());
  QPainter painter(&image);
  PreparePainter(&painter);
  // The half-pixel offset puts the 1 px frame line on pixel centres.
  const QRectF frame(0.5, 0.5, size.width() - 1, size.height() - 1);
  const QPointF c(127.5, 85);
  QColor ground = kWhite;
  // Cards 3 to 6, and any number above 10, keep the white ground.
  switch (card) {
    case 0: ground = kOrange; break;
    case 1: case 7: case 8: ground = kBlue; break;
    case 2: ground = kRed; break;
    case 9: ground = kBlack; break;
    case 10: ground = QColor(0xF4, 0xEC, 0xDC); break;
    default: break;
  }
  QPainterPath card_shape;
  card_shape.addRoundedRect(frame, 10, 10);
  // Only a white card gets a grey 1 px edge; on a coloured ground the fill alone shows the card's
  // outline.
  painter.setPen(ground == kWhite ? QPen(QColor(0xC8, 0xC8, 0xC8), 1) : QPen(Qt::NoPen));
  painter.setBrush(ground);
  painter.drawPath(card_shape);
  // Clipping to the card shape keeps every figure inside the rounded corners.
  painter.setClipPath(card_shape);
  painter.setPen(Qt::NoPen);
  switch (card) {
    case 0: painter.setBrush(kBlue); painter.drawEllipse(c, 34, 34); break;
    case 1: painter.setBrush(kRed); painter.drawEllipse(c, 34, 34); break;
    case 2: painter.setBrush(kYellow); painter.drawEllipse(c, 34, 34); break;
    case 3: painter.setBrush(kRed); painter.drawRect(QRectF(52, 40, 151, 90)); break;
    case 4: painter.setBrush(kYellow); painter.drawRect(QRectF(52, 40, 151, 90)); break;
    case 5: painter.setBrush(kBlue); painter.drawRect(QRectF(52, 40, 151, 90)); break;
    case 6: painter.setBrush(kRed); painter.drawEllipse(c, 62, 62); break;
    case 7: painter.setBrush(kRed); painter.drawPath(Star(c + QPointF(0, 6), 70, 28)); break;
    case 8: {
      painter.setBrush(kRed);
      QPainterPath can = WateringCan();
      QTransform place;
      // The scale is applied before the translation, so the can's box point (57, 57) lands on the
      // card centre c and the 100 px box becomes 162 px.
      place.translate(c.x() - 57 * 1.62, c.y() - 57 * 1.62);
      place.scale(1.62, 1.62);
      painter.drawPath(place.map(can));
      break;
    }
    // Two interlocking halves: a blue disc with an orange right half, a half-size orange disc on
    // the upper half and a blue one on the lower half, then a 9 px dot of the other colour in
    // each.
    case 9: {
      const qreal r = 66;
      painter.setBrush(kBlue);
      painter.drawEllipse(c, r, r);
      QPainterPath orange;
      orange.moveTo(c);
      // Starting at the centre turns the arc into a half-disc. The arc runs from the top (90
      // degrees) clockwise (-180) through the right side to the bottom.
      orange.arcTo(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), 90, -180);
      orange.closeSubpath();
      painter.setBrush(kOrange);
      painter.drawPath(orange);
      painter.drawEllipse(c - QPointF(0, r / 2), r / 2, r / 2);
      painter.setBrush(kBlue);
      painter.drawEllipse(c + QPointF(0, r / 2), r / 2, r / 2);
      painter.drawEllipse(c - QPointF(0, r / 2), 9, 9);
      painter.setBrush(kOrange);
      painter.drawEllipse(c + QPointF(0, r / 2), 9, 9);
      break;
    }
    // Card 10 (the cream ground), like any unlisted number, shows the two mugs.
    default: {
      painter.setBrush(QColor(0x2E, 0x86, 0xC1));
      painter.drawPath(Mug(QPointF(44, 48), 62, 78));
      painter.setBrush(QColor(0xC0, 0x39, 0x2B));
      painter.drawPath(Mug(QPointF(140, 48), 62, 78));
      break;
    }
  }
  painter.end();
  return image;
}

}  // namespace

void WriteDrillPictures(const QString& root) {
  // Files are named by their index: 0..4 for the figures and 0..10 for the cards below.
  for (int figure = 0; figure < 5; ++figure)
    SavePng(GazeFigure(figure), QStringLiteral("%1/embedded/imagelists/gaze_figures/%2.png").arg(root).arg(figure));
  for (int card = 0; card < 11; ++card)
    SavePng(ColourCard(card), QStringLiteral("%1/embedded/imagelists/colour_cards/%2.png").arg(root).arg(card));
  // WriteDigitSet writes thirteen tiles into the folder: the ten digits, a blank, a tick and a
  // cross.
  WriteDigitSet(root + "/embedded/imagelists/drill_digits", QColor(0x3C, 0xA4, 0xFF), QColor(0x1C, 0x28, 0x36));
  const QColor blue(0x2F, 0x86, 0xD6);
  // The last argument picks the decoration in WriteCaptionButton: 1 is the left chevron, 2 the
  // right chevron and 3 the hooked arrow. All three buttons are 105 x 47.
  WriteCaptionButton(root + "/embedded/pic/drill_previous_button.png", {105, 47}, QStringLiteral("上一个"), blue, 1);
  WriteCaptionButton(root + "/embedded/pic/drill_next_button.png", {105, 47}, QStringLiteral("下一个"), blue, 2);
  WriteCaptionButton(root + "/embedded/pic/drill_back_button.png", {105, 47}, QStringLiteral("返回"),
                     QColor(0xE8, 0x8A, 0x1E), 3);
}

}  // namespace morva::gen
