// The ten mandala cards: a coloured picture and its outline picture each (pic/NNs.jpg, pic/NNn.jpg).
// Each card is drawn as black outlines; the regions that hold a seed point are then coloured, so the
// regions and the seed points of the card's table agree by construction. The outline picture is a
// one-channel JPEG, so its pale noise stays neutral grey and whitens cleanly; the coloured picture
// keeps full colour resolution, so the full colour bytes hold at the seed points.
#include <QPainterPath>

#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

#include "exercises/kinds/logic/mandala_fill.h"
#include "resources/generators/pictures/picture_kit.h"

namespace morva::gen {

namespace {

constexpr int kSize = 273;
const QPointF kCentre(136.5, 136.5);
constexpr qreal kLine = 3.0;

const QColor kRed(255, 44, 44);
const QColor kGreen(52, 255, 64);
const QColor kBlue(36, 96, 255);
const QColor kYellow(255, 255, 48);

QPointF Polar(qreal radius, qreal degrees) {
  const qreal a = degrees * M_PI / 180;
  return kCentre + QPointF(radius * std::cos(a), radius * std::sin(a));
}

// A pointed petal along `degrees` from radius r0 to r1, about halfWidth wide at its widest. The handles
// sit at `near` and `far` of the length: moving them out makes the petal fuller toward its tip.
QPainterPath Petal(qreal degrees, qreal r0, qreal r1, qreal halfWidth, qreal near = 1.0 / 3, qreal far = 2.0 / 3) {
  const QPointF base = Polar(r0, degrees);
  const QPointF tip = Polar(r1, degrees);
  const QPointF along = tip - base;
  const qreal a = degrees * M_PI / 180;
  const QPointF side(-std::sin(a), std::cos(a));
  const qreal d = halfWidth / 0.75;  // a cubic with both handles out by d bulges 0.75 d
  QPainterPath path;
  path.moveTo(base);
  path.cubicTo(base + along * near + side * d, base + along * far + side * d, tip);
  path.cubicTo(base + along * far - side * d, base + along * near - side * d, base);
  path.closeSubpath();
  return path;
}

QPainterPath Circle(QPointF centre, qreal radius) {
  QPainterPath path;
  path.addEllipse(centre, radius, radius);
  return path;
}

QPainterPath Ring(qreal radius) { return Circle(kCentre, radius); }

QPainterPath OutsideOf(const QPainterPath& shape) {
  QPainterPath all;
  all.addRect(QRectF(-10, -10, kSize + 20, kSize + 20));
  return all.subtracted(shape);
}

// A closed curve r = base + wave * cos(lobes * (angle - phase)).
QPainterPath Flower(qreal base, qreal wave, int lobes, qreal phase) {
  QPainterPath path;
  for (int i = 0; i <= 720; ++i) {
    const qreal deg = i * 0.5;
    const QPointF p = Polar(base + wave * std::cos(lobes * (deg - phase) * M_PI / 180), deg);
    if (i == 0)
      path.moveTo(p);
    else
      path.lineTo(p);
  }
  path.closeSubpath();
  return path;
}

struct Card {
  std::function<void(QPainter*)> draw;  // strokes the outlines with the painter's pen
  const char* colours;                  // per seed point: R, G, B, Y, or W for a point on white
};

void StrokeClipped(QPainter* painter, const QPainterPath& path, const QPainterPath& clip) {
  painter->save();
  painter->setClipPath(clip);
  painter->drawPath(path);
  painter->restore();
}

const Card kCards[kMandalaCardCount] = {
    // 1: eight petals around a round heart, inside a circle, with dots between the petal tips.
    {[](QPainter* p) {
       p->drawPath(Ring(30));
       for (int k = 0; k < 8; ++k) StrokeClipped(p, Petal(k * 45, 20, 118, 22), OutsideOf(Ring(30)));
       p->drawPath(Ring(127));
       for (int k = 0; k < 8; ++k) p->drawPath(Circle(Polar(106, 22.5 + k * 45), 8));
     },
     "RBRBRBRBYWWWW"},
    // 2: a cross of four broad petals on a ring, with rings on the diagonals, in a square frame.
    {[](QPainter* p) {
       p->drawPath(Ring(26));
       p->drawPath(Ring(64));
       for (int k = 0; k < 4; ++k) StrokeClipped(p, Petal(k * 90, 50, 124, 34, 0.3, 0.75), OutsideOf(Ring(64)));
       for (int k = 0; k < 4; ++k) {
         p->drawPath(Circle(Polar(84, 45 + k * 90), 12));
         p->drawPath(Circle(Polar(84, 45 + k * 90), 5));
       }
       p->drawRoundedRect(QRectF(8, 8, kSize - 16, kSize - 16), 18, 18);
     },
     "RGRGBYWWWW"},
    // 3: eight petals on a scalloped ring, with teardrops between them.
    {[](QPainter* p) {
       p->drawPath(Ring(24));
       const QPainterPath ring = Flower(72, 4, 8, 22.5);
       p->drawPath(ring);
       for (int k = 0; k < 8; ++k) StrokeClipped(p, Petal(k * 45, 56, 131, 26), OutsideOf(ring));
       for (int k = 0; k < 8; ++k) p->drawPath(Petal(22.5 + k * 45, 100, 128, 6));
     },
     "YBYBYBYBRGW"},
    // 4: eight pointed petals on a ring inside a circle through their tips.
    {[](QPainter* p) {
       p->drawPath(Ring(28));
       p->drawPath(Ring(70));
       for (int k = 0; k < 8; ++k) StrokeClipped(p, Petal(k * 45, 56, 127, 24), OutsideOf(Ring(70)));
       p->drawPath(Ring(127));
       for (int k = 0; k < 8; ++k) p->drawPath(Circle(Polar(114, 22.5 + k * 45), 5));
     },
     "GRGRGRGRYBWWWW"},
    // 5: twelve slim petals on a ring, with a small gem in every gap.
    {[](QPainter* p) {
       p->drawPath(Ring(24));
       p->drawPath(Ring(66));
       for (int k = 0; k < 12; ++k) StrokeClipped(p, Petal(k * 30, 52, 133, 18, 0.3, 0.9), OutsideOf(Ring(66)));
       for (int k = 0; k < 12; ++k) p->drawPath(Petal(15 + k * 30, 101, 133, 12));
     },
     "RYBGRYBGRYBGRYBW"},
    // 6: eight round lobes on a wide ring, with dots between them.
    {[](QPainter* p) {
       p->drawPath(Ring(30));
       p->drawPath(Ring(86));
       for (int k = 0; k < 8; ++k) StrokeClipped(p, Circle(Polar(106, k * 45), 26), OutsideOf(Ring(86)));
       for (int k = 0; k < 8; ++k) p->drawPath(Circle(Polar(116, 22.5 + k * 45), 7));
     },
     "BYBYBYBYRGW"},
    // 7: a star of eight petals, the diagonal ones longer, around a large heart.
    {[](QPainter* p) {
       p->drawPath(Ring(44));
       for (int k = 0; k < 8; ++k) {
         const bool diagonal = k % 2 == 1;
         StrokeClipped(p, Petal(k * 45 - 90 + (diagonal ? 0 : 0), 30, diagonal ? 140 : 122, diagonal ? 22 : 24),
                       OutsideOf(Ring(44)));
       }
       for (int k = 0; k < 8; ++k) p->drawPath(Circle(Polar(118, 22.5 + k * 45), 6));
     },
     "RYRYRYRYBWWWW"},
    // 8: twelve petals on a ring, with dots between their tips.
    {[](QPainter* p) {
       p->drawPath(Ring(26));
       p->drawPath(Ring(72));
       for (int k = 0; k < 12; ++k) StrokeClipped(p, Petal(k * 30, 58, 132, 20), OutsideOf(Ring(72)));
       for (int k = 0; k < 12; ++k) p->drawPath(Circle(Polar(124, 15 + k * 30), 4.5));
     },
     "RGBYRGBYRGBYYRW"},
    // 9: a lotus of six front petals and six petals behind them.
    {[](QPainter* p) {
       p->drawPath(Ring(30));
       QPainterPath front;
       for (int k = 0; k < 6; ++k) front.addPath(Petal(30 + k * 60, 20, 118, 30));
       QPainterPath frontArea;
       for (int k = 0; k < 6; ++k) frontArea = frontArea.united(Petal(30 + k * 60, 20, 118, 30));
       StrokeClipped(p, front, OutsideOf(Ring(30)));
       for (int k = 0; k < 6; ++k)
         StrokeClipped(p, Petal(k * 60, 40, 134, 34), OutsideOf(frontArea.united(Ring(30))));
     },
     "GGGGGGRBRBRBYW"},
    // 10: a sunburst of twelve rays from a scalloped ring out to a frame.
    {[](QPainter* p) {
       p->drawPath(Ring(28));
       const QPainterPath ring = Flower(74, 5, 12, 15);
       p->drawPath(ring);
       const QRectF frame(5, 5, kSize - 10, kSize - 10);
       p->drawRoundedRect(frame, 14, 14);
       QPainterPath rays;
       for (int k = 0; k < 12; ++k) {
         rays.moveTo(Polar(60, k * 30));
         rays.lineTo(Polar(220, k * 30));
       }
       QPainterPath inside;
       inside.addRoundedRect(frame, 14, 14);
       StrokeClipped(p, rays, inside.subtracted(ring));
     },
     "RYBGRYBGRYBGBY"},
};

QColor ColourOf(char letter) {
  switch (letter) {
    case 'R': return kRed;
    case 'G': return kGreen;
    case 'B': return kBlue;
    case 'Y': return kYellow;
    default: return Qt::white;
  }
}

// The 4-connected area of light pixels (grey >= 128) around `seed` in the line drawing.
std::vector<bool> RegionOf(const QImage& lines, QPoint seed) {
  std::vector<bool> inside(size_t(kSize * kSize), false);
  std::vector<QPoint> stack{seed};
  while (!stack.empty()) {
    const QPoint q = stack.back();
    stack.pop_back();
    if (q.x() < 0 || q.y() < 0 || q.x() >= kSize || q.y() >= kSize) continue;
    const size_t i = size_t(q.y() * kSize + q.x());
    if (inside[i] || qGray(lines.pixel(q)) < 128) continue;
    inside[i] = true;
    stack.insert(stack.end(), {QPoint(q.x() + 1, q.y()), QPoint(q.x() - 1, q.y()), QPoint(q.x(), q.y() + 1), QPoint(q.x(), q.y() - 1)});
  }
  return inside;
}

// Distance from `seed` to the nearest pixel that is not clear white.
qreal Margin(const QImage& lines, QPoint seed) {
  qreal best = 1e9;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x)
      if (qGray(lines.pixel(x, y)) < 250) best = std::min(best, std::hypot(qreal(x - seed.x()), qreal(y - seed.y())));
  return best;
}

void WriteCard(const QString& root, int n) {
  const Card& card = kCards[n - 1];
  const QList<QPoint> seeds = MandalaSeedPoints(n);
  if (int(std::strlen(card.colours)) != seeds.size()) Fail(QStringLiteral("card %1: one colour per seed point").arg(n));

  QImage lines = NewCanvas(kSize, kSize, Qt::white);
  {
    QPainter painter(&lines);
    PreparePainter(&painter);
    painter.setPen(QPen(Qt::black, kLine, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    card.draw(&painter);
  }
  lines = lines.convertToFormat(QImage::Format_RGB32);

  // Colour layer: each coloured seed's region, grown by two pixels under the antialiased edges.
  std::vector<QRgb> layer(size_t(kSize * kSize), qRgb(255, 255, 255));
  std::vector<int> owner(size_t(kSize * kSize), -1);
  int coloured = 0;
  qreal smallestMargin = 1e9;
  for (int s = 0; s < seeds.size(); ++s) {
    const qreal margin = Margin(lines, seeds[s]);
    if (margin < 6) Fail(QStringLiteral("card %1: seed point %2 lies %3 px from a line").arg(n).arg(s).arg(margin));
    smallestMargin = std::min(smallestMargin, margin);
    const std::vector<bool> region = RegionOf(lines, seeds[s]);
    for (int t = 0; t < seeds.size(); ++t) {
      const QPoint other = seeds[t];
      const bool bothWhite = card.colours[s] == 'W' && card.colours[t] == 'W';
      if (t != s && !bothWhite && region[size_t(other.y() * kSize + other.x())])
        Fail(QStringLiteral("card %1: seed points %2 and %3 share a region").arg(n).arg(s).arg(t));
    }
    if (card.colours[s] == 'W') continue;
    ++coloured;
    for (size_t i = 0; i < region.size(); ++i)
      if (region[i]) owner[i] = s;
  }
  if (coloured > MandalaFillLimit(n)) Fail(QStringLiteral("card %1: more coloured regions than fill clicks").arg(n));
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      int from = owner[size_t(y * kSize + x)];
      for (int dy = -2; from < 0 && dy <= 2; ++dy)
        for (int dx = -2; from < 0 && dx <= 2; ++dx) {
          const int nx = x + dx, ny = y + dy;
          if (nx >= 0 && ny >= 0 && nx < kSize && ny < kSize) from = owner[size_t(ny * kSize + nx)];
        }
      if (from >= 0) layer[size_t(y * kSize + x)] = ColourOf(card.colours[from]).rgb();
    }

  // The coloured picture multiplies the line drawing over the colour layer.
  QImage colouredPicture(kSize, kSize, QImage::Format_RGB32);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const int grey = qGray(lines.pixel(x, y));
      const QRgb c = layer[size_t(y * kSize + x)];
      colouredPicture.setPixel(x, y, qRgb(qRed(c) * grey / 255, qGreen(c) * grey / 255, qBlue(c) * grey / 255));
    }
  const QString stem = QStringLiteral("%1/program/pic/%2").arg(root).arg(n, 2, 10, QLatin1Char('0'));
  SaveJpeg(colouredPicture, stem + "s.jpg", 98);
  SaveJpeg(lines, stem + "n.jpg", 95, true);
  std::printf("card %d: %d coloured regions, limit %d, nearest line %.1f px\n", n, coloured, MandalaFillLimit(n),
              smallestMargin);
}

}  // namespace

void WriteMandalaCards(const QString& root) {
  for (int n = 1; n <= kMandalaCardCount; ++n) WriteCard(root, n);
}

}  // namespace morva::gen
