// Pictures of the exercise window, the answer mark and the intro page.
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>

#include <cmath>

#include "resources/generators/pictures/picture_kit.h"

namespace morva::gen {

namespace {

// One picture set or tile list: the folder its PNGs go to, three colours, and up to twelve emoji.
struct Theme {
  const char* folder;          // image list folder under imagelists/
  QColor light, deep, border;  // tile gradient and edge
  // The picture sets fill only the first nine entries; WriteThemes reads nine from those and
  // twelve from the lists.
  const char* emoji[12];
};

// The three picture sets of the moving-picture kinds: nine pictures each, drawn on round badges.
const Theme kPictureSets[] = {
    {"pictures_kitchen_tools", QColor(0xFF, 0xF1, 0xDC), QColor(0xFF, 0xD3, 0x9A), QColor(0xE0, 0x94, 0x3A),
     {"🍳", "🫖", "🥄", "🔪", "🥢", "🥣", "🧂", "☕", "🍴"}},
    {"pictures_fruit", QColor(0xFF, 0xEC, 0xF0), QColor(0xFF, 0xC4, 0xD1), QColor(0xD9, 0x6A, 0x86),
     {"🍎", "🍌", "🍇", "🍉", "🍊", "🍓", "🍍", "🍒", "🥝"}},
    {"pictures_birds", QColor(0xE6, 0xF4, 0xFF), QColor(0xB5, 0xDB, 0xFF), QColor(0x4C, 0x96, 0xD8),
     {"🦜", "🦉", "🐧", "🦩", "🦚", "🦃", "🐥", "🦅", "🪿"}},
};

// The six lists of twelve: one theme and one tile colour each, so the lists tell apart at a glance.
const Theme kThemeLists[] = {
    {"icons_plants", QColor(0xEC, 0xF9, 0xE6), QColor(0xC2, 0xE9, 0xB0), QColor(0x6F, 0xB0, 0x58),
     {"🪴", "🌵", "🌿", "🍀", "🍁", "🍂", "🌱", "🌴", "🌻", "🌷", "🌹", "🌾"}},
    {"icons_birds", QColor(0xE8, 0xF3, 0xFF), QColor(0xBC, 0xDC, 0xFA), QColor(0x5E, 0x98, 0xD0),
     {"🐦", "🦜", "🦆", "🦉", "🐧", "🦅", "🦩", "🐓", "🦚", "🦢", "🕊️", "🐤"}},
    {"icons_clothes", QColor(0xF3, 0xEE, 0xFD), QColor(0xD9, 0xCB, 0xF6), QColor(0x8F, 0x77, 0xC9),
     {"👕", "👖", "👗", "👔", "🧥", "🧦", "🧣", "🧤", "👒", "👟", "👘", "🩳"}},
    {"icons_insects", QColor(0xFF, 0xF7, 0xE0), QColor(0xFF, 0xE0, 0x96), QColor(0xD0, 0x9A, 0x2C),
     {"🐝", "🐞", "🦋", "🐛", "🐜", "🦗", "🕷️", "🐌", "🦂", "🪲", "🐸", "🦎"}},
    {"icons_aircraft_ships", QColor(0xE3, 0xFA, 0xF8), QColor(0xAE, 0xE8, 0xE4), QColor(0x3F, 0xA7, 0xA1),
     {"✈️", "🚁", "🚀", "🛸", "🪂", "⛵", "🚤", "🚢", "⚓", "🚗", "🚲", "🛶"}},
    {"icons_road_vehicles", QColor(0xF6, 0xF1, 0xEC), QColor(0xE2, 0xD8, 0xCE), QColor(0x9C, 0x8E, 0x80),
     {"🚌", "🚕", "🚓", "🚑", "🚒", "🚚", "🚜", "🏍️", "🛵", "🏎️", "🚐", "🛴"}},
};

// An emoji with a soft shadow under it, drawn into `box`.
void DrawEmoji(QPainter* painter, const QString& emoji, const QRectF& box) {
  // The glyph is rendered at the box width. Its silhouette at alpha 46, shifted 1.2 px right and 2
  // px down, is drawn first so the glyph lies on its own shadow.
  const QImage glyph = EmojiGlyph(emoji, int(box.width()));
  DrawCentred(painter, Silhouette(glyph, QColor(0, 0, 0, 46)), box.translated(1.2, 2.0));
  DrawCentred(painter, glyph, box);
}

QImage Badge(const Theme& theme, const QString& emoji) {
  QImage image = NewCanvas(105, 105);
  QPainter painter(&image);
  PreparePainter(&painter);
  // The 99 px disc is inset 3 px so the 3 px border, half of which lies outside the outline, stays
  // on the 105 px canvas.
  const QRectF disc(3, 3, 99, 99);
  // The gradient's centre sits up and to the left of the disc centre (52.5, 52.5), so the white
  // highlight reads as light from the upper left.
  QRadialGradient fill(QPointF(40, 32), 80);
  fill.setColorAt(0, Qt::white);
  fill.setColorAt(0.45, theme.light);
  fill.setColorAt(1, theme.deep);
  painter.setPen(QPen(theme.border, 3));
  painter.setBrush(fill);
  painter.drawEllipse(disc);
  painter.setPen(QPen(QColor(255, 255, 255, 170), 1.5));
  painter.setBrush(Qt::NoBrush);
  // A thin translucent white ring, 4 px inside the border, gives the badge a rim highlight.
  painter.drawEllipse(disc.adjusted(4, 4, -4, -4));
  // The 69 px emoji box is centred on the disc: 18 + 34.5 = 52.5.
  DrawEmoji(&painter, emoji, QRectF(18, 18, 69, 69));
  painter.end();
  return image;
}

QImage Tile(const Theme& theme, const QString& emoji) {
  QImage image = NewCanvas(72, 72);
  QPainter painter(&image);
  PreparePainter(&painter);
  QLinearGradient fill(0, 2, 0, 70);
  fill.setColorAt(0, theme.light);
  fill.setColorAt(1, theme.deep);
  painter.setPen(QPen(theme.border, 2));
  painter.setBrush(fill);
  // The 68 px tile with its 2 px border fills the 72 px canvas, and the inner rim is inset a
  // further 2.5 px. The emoji box 11..61 is centred at 36.
  painter.drawRoundedRect(QRectF(2, 2, 68, 68), 13, 13);
  painter.setPen(QPen(QColor(255, 255, 255, 150), 1.2));
  painter.setBrush(Qt::NoBrush);
  painter.drawRoundedRect(QRectF(4.5, 4.5, 63, 63), 11, 11);
  DrawEmoji(&painter, emoji, QRectF(11, 11, 50, 50));
  painter.end();
  return image;
}

void WriteThemes(const QString& root) {
  for (const Theme& theme : kPictureSets)
    for (int i = 0; i < 9; ++i)
      SavePng(Badge(theme, QString::fromUtf8(theme.emoji[i])),
              QStringLiteral("%1/embedded/imagelists/%2/%3.png").arg(root, theme.folder).arg(i));
  for (const Theme& theme : kThemeLists)
    for (int i = 0; i < 12; ++i)
      SavePng(Tile(theme, QString::fromUtf8(theme.emoji[i])),
              QStringLiteral("%1/embedded/imagelists/%2/%3.png").arg(root, theme.folder).arg(i));
}

// --- marks -------------------------------------------------------------------------------------------

QPainterPath TickPath(const QRectF& box) {
  // The points are fractions of the box. For the answer mark's box (4, 4, 120, 120) they come to
  // (23.2, 68.8), (52, 97.6) and (107.2, 32.8).
  QPainterPath path;
  path.moveTo(box.left() + box.width() * 0.16, box.top() + box.height() * 0.54);
  path.lineTo(box.left() + box.width() * 0.40, box.top() + box.height() * 0.78);
  path.lineTo(box.left() + box.width() * 0.86, box.top() + box.height() * 0.24);
  return path;
}

// The second moveTo starts a separate stroke, so the two diagonals are drawn as independent lines
// inset 22 % from each corner.
QPainterPath CrossPath(const QRectF& box) {
  QPainterPath path;
  path.moveTo(box.left() + box.width() * 0.22, box.top() + box.height() * 0.22);
  path.lineTo(box.right() - box.width() * 0.22, box.bottom() - box.height() * 0.22);
  path.moveTo(box.right() - box.width() * 0.22, box.top() + box.height() * 0.22);
  path.lineTo(box.left() + box.width() * 0.22, box.bottom() - box.height() * 0.22);
  return path;
}

// A stroke with a white rim and a darker edge, readable on any ground.
void StrokeMark(QPainter* painter, const QPainterPath& path, qreal width, QColor colour) {
  // Each pass is narrower than the one before and is drawn over it. For width 19: a white halo of
  // 28.5, a darker rim of 22, the body of 19, then a 5.3 px lighter highlight shifted up and left
  // by (2.28, 3.04).
  painter->setBrush(Qt::NoBrush);
  painter->setPen(QPen(QColor(255, 255, 255, 235), width + width * 0.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter->drawPath(path);
  painter->setPen(QPen(colour.darker(135), width + 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter->drawPath(path);
  painter->setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter->drawPath(path);
  painter->setPen(QPen(colour.lighter(135), width * 0.28, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter->drawPath(path.translated(-width * 0.12, -width * 0.16));
}

// Shared by the answer marks and the tick and cross digit tiles.
const QColor kTickGreen(0x2F, 0xB8, 0x4C);
const QColor kCrossRed(0xE5, 0x33, 0x2A);

void WriteAnswerMarks(const QString& root) {
  // Mark 0 is the green tick and mark 1 the red cross, saved as 0.png and 1.png.
  for (int mark = 0; mark < 2; ++mark) {
    QImage image = NewCanvas(128, 128);
    QPainter painter(&image);
    PreparePainter(&painter);
    const QRectF box(4, 4, 120, 120);
    if (mark == 0)
      StrokeMark(&painter, TickPath(box), 19, kTickGreen);
    else
      StrokeMark(&painter, CrossPath(box), 19, kCrossRed);
    painter.end();
    SavePng(image, QStringLiteral("%1/embedded/imagelists/answer_marks/%2.png").arg(root).arg(mark));
  }
}

void WriteStripMarkers(const QString& root) {
  // Index 0 is the red marker and index 1 the green one. The same file index is used in both
  // folders below.
  const QColor colours[] = {QColor(0xE0, 0x3A, 0x30), QColor(0x2E, 0xB0, 0x4A)};
  for (int i = 0; i < 2; ++i) {
    QImage image = NewCanvas(18, 18);
    QPainter painter(&image);
    PreparePainter(&painter);
    QLinearGradient fill(0, 2, 0, 16);
    fill.setColorAt(0, colours[i].lighter(125));
    fill.setColorAt(1, colours[i]);
    painter.setPen(QPen(colours[i].darker(140), 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(2.5, 2.5, 13, 13), 3, 3);
    painter.end();
    // The exercise window's kind buttons and the reading window's mode buttons carry the same marks.
    SavePng(image, QStringLiteral("%1/embedded/imagelists/exercise_progress_marks/%2.png").arg(root).arg(i));
    SavePng(image, QStringLiteral("%1/embedded/imagelists/reading_mode_marks/%2.png").arg(root).arg(i));
  }
}

// --- seven-segment digits ---------------------------------------------------------------------------

// Segment masks a b c d e f g (bit 0 = a).
const int kSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};

// Returns a six-sided bar with pointed ends at `from` and `to` and the given thickness. Point 0 is
// `from` and point 3 is `to`, which DigitTile relies on for the highlight. `from` and `to` must
// differ, or the direction divides by zero.
QPolygonF Segment(QPointF from, QPointF to, qreal thickness) {
  const QPointF along = (to - from) / std::hypot(to.x() - from.x(), to.y() - from.y());
  const QPointF across(-along.y(), along.x());
  const qreal h = thickness / 2;
  return QPolygonF({from, from + along * h + across * h, to - along * h + across * h, to, to - along * h - across * h,
                    from + along * h - across * h});
}

// Symbols 1 and 2 draw a tick or a cross on the dark ground and return before any segment is
// drawn; symbol 0 draws the seven segments set in mask.
QImage DigitTile(QColor lit, QColor unlit, int mask, int symbol) {
  QImage image = NewCanvas(72, 72);
  QPainter painter(&image);
  PreparePainter(&painter);
  QLinearGradient ground(0, 0, 0, 72);
  ground.setColorAt(0, QColor(0x1B, 0x20, 0x26));
  ground.setColorAt(1, QColor(0x10, 0x13, 0x17));
  painter.setPen(QPen(QColor(0x05, 0x06, 0x08), 1.5));
  painter.setBrush(ground);
  painter.drawRoundedRect(QRectF(1, 1, 70, 70), 9, 9);
  if (symbol == 1) {
    StrokeMark(&painter, TickPath(QRectF(8, 8, 56, 56)), 9, kTickGreen);
    painter.end();
    return image;
  }
  if (symbol == 2) {
    StrokeMark(&painter, CrossPath(QRectF(8, 8, 56, 56)), 9, kCrossRed);
    painter.end();
    return image;
  }
  // A slightly slanted digit 30 wide and 54 high.
  const qreal left = 22, right = 50, top = 9, middle = 36, bottom = 63, slant = 0.12, t = 7.0, gap = 1.2;
  // Shifts x by (middle - y) * slant, so the top row moves 3.24 px right and the bottom row 3.24
  // px left, which leans the digit forward.
  auto at = [&](qreal x, qreal y) { return QPointF(x + (middle - y) * slant, y); };
  // The entries follow the mask bits a to g: top, upper right, lower right, bottom, lower left,
  // upper left, middle.
  const QPolygonF segments[7] = {
      Segment(at(left + gap, top), at(right - gap, top), t),
      Segment(at(right, top + gap), at(right, middle - gap), t),
      Segment(at(right, middle + gap), at(right, bottom - gap), t),
      Segment(at(left + gap, bottom), at(right - gap, bottom), t),
      Segment(at(left, middle + gap), at(left, bottom - gap), t),
      Segment(at(left, top + gap), at(left, middle - gap), t),
      Segment(at(left + gap, middle), at(right - gap, middle), t),
  };
  painter.setPen(Qt::NoPen);
  // Unlit segments are drawn first, so the glow pen of the lit segments lands over their dark
  // neighbours rather than under them.
  for (int s = 0; s < 7; ++s) {
    if (mask & (1 << s)) continue;
    painter.setBrush(unlit);
    painter.drawPolygon(segments[s]);
  }
  for (int s = 0; s < 7; ++s) {
    if (!(mask & (1 << s))) continue;
    QColor glow = lit;
    glow.setAlpha(70);
    painter.setPen(QPen(glow, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(lit);
    painter.drawPolygon(segments[s]);
    painter.setPen(Qt::NoPen);
    painter.setBrush(lit.lighter(130));
    // The highlight is a 2.2 px bar along the middle 60 % of the segment: from its midpoint out
    // 0.3 of the from-to vector each way.
    painter.drawPolygon(Segment(segments[s][0] * 0.5 + segments[s][3] * 0.5 - (segments[s][3] - segments[s][0]) * 0.3,
                                segments[s][0] * 0.5 + segments[s][3] * 0.5 + (segments[s][3] - segments[s][0]) * 0.3, 2.2));
  }
  painter.end();
  return image;
}

// --- backgrounds and buttons ------------------------------------------------------------------------

// A light gradient card with a thin frame, for the small question panels.
QImage PanelCard(QSize size, QColor top, QColor bottom, QColor frame) {
  // The canvas is filled with the bottom colour before the gradient goes over it. The outer 2 px
  // frame is inset 4 px, and a second 1 px frame, inset 8 px, uses a colour Mix derives from the
  // frame colour and white.
  QImage image = NewCanvas(size.width(), size.height(), bottom);
  QPainter painter(&image);
  PreparePainter(&painter);
  QLinearGradient fill(0, 0, 0, size.height());
  fill.setColorAt(0, top);
  fill.setColorAt(1, bottom);
  painter.fillRect(image.rect(), fill);
  painter.setPen(QPen(frame, 2));
  painter.setBrush(Qt::NoBrush);
  painter.drawRoundedRect(QRectF(4, 4, size.width() - 8, size.height() - 8), 10, 10);
  painter.setPen(QPen(Mix(frame, Qt::white, 0.6), 1));
  painter.drawRoundedRect(QRectF(8, 8, size.width() - 16, size.height() - 16), 7, 7);
  painter.end();
  return image;
}

// Soft circles of light on a gradient: the backgrounds of whole pages.
void DrawBokeh(QPainter* painter, QSize size, QColor tint, quint32 seed, int count) {
  // A fixed seed makes every run draw the same circles. Radii come out as 30..169 and alphas as
  // 18..47, and each circle is solid to 70 % of its radius before fading to transparent.
  QRandomGenerator random(seed);
  painter->setPen(Qt::NoPen);
  for (int i = 0; i < count; ++i) {
    const qreal r = 30 + random.bounded(140);
    const QPointF c(random.bounded(size.width()), random.bounded(size.height()));
    QRadialGradient glow(c, r);
    QColor inner = tint;
    inner.setAlpha(18 + random.bounded(30));
    QColor outer = tint;
    outer.setAlpha(0);
    glow.setColorAt(0, inner);
    glow.setColorAt(0.7, inner);
    glow.setColorAt(1, outer);
    painter->setBrush(glow);
    painter->drawEllipse(c, r, r);
  }
}

QImage PageBackground(QSize size, QColor top, QColor bottom, QColor tint, quint32 seed) {
  QImage image = NewCanvas(size.width(), size.height(), Qt::white);
  QPainter painter(&image);
  PreparePainter(&painter);
  // The gradient runs slightly diagonally, from the top left to 30 % across the bottom edge.
  QLinearGradient fill(0, 0, size.width() * 0.3, size.height());
  fill.setColorAt(0, top);
  fill.setColorAt(1, bottom);
  painter.fillRect(image.rect(), fill);
  DrawBokeh(&painter, size, tint, seed, 26);
  painter.end();
  return image;
}

// The intro page stretches its background over the whole window, so nothing in it may need to line up
// with the texts.
QImage IntroBackground() {
  const QSize size(1280, 800);
  QImage image = PageBackground(size, QColor(0xF7, 0xFB, 0xFF), QColor(0xDD, 0xEC, 0xFA), QColor(0x7F, 0xB6, 0xF0), 7);
  QPainter painter(&image);
  PreparePainter(&painter);
  // Concentric rings in the lower right corner, like the focus of an eye.
  for (int i = 0; i < 7; ++i) {
    // Seven rings around (1160, 690) with radii 40 to 244; their alpha rises from 26 to 50 toward
    // the outside, and the larger rings run past the canvas edges.
    painter.setPen(QPen(QColor(0x3A, 0x7B, 0xD5, 26 + i * 4), 3));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QPointF(size.width() - 120, size.height() - 110), 40.0 + i * 34, 40.0 + i * 34);
  }
  painter.end();
  return image;
}

QImage ScoreCardBackground() {
  const QSize size(469, 349);
  QImage image = NewCanvas(size.width(), size.height(), Qt::white);
  QPainter painter(&image);
  PreparePainter(&painter);
  QLinearGradient fill(0, 0, 0, size.height());
  fill.setColorAt(0, QColor(0xFF, 0xFF, 0xFF));
  fill.setColorAt(1, QColor(0xE9, 0xF2, 0xFB));
  painter.fillRect(image.rect(), fill);
  // Title ribbon behind the result title (26, 25, 415 wide).
  QLinearGradient ribbon(0, 18, 0, 82);
  ribbon.setColorAt(0, QColor(0xDC, 0xEB, 0xFB));
  ribbon.setColorAt(1, QColor(0xC2, 0xDA, 0xF5));
  painter.setPen(QPen(QColor(0x8F, 0xB5, 0xE3), 1.5));
  painter.setBrush(ribbon);
  painter.drawRoundedRect(QRectF(20, 18, 429, 66), 12, 12);
  // Rows of the score, the right answers and the wrong answers.
  painter.setPen(QPen(QColor(0xB9, 0xCD, 0xE6), 1, Qt::DashLine));
  // Three dashed rules from x 60 to 445, one under each of the three result rows.
  for (const int y : {140, 178, 216}) painter.drawLine(QPointF(60, y), QPointF(445, y));
  // A medal in the lower right corner, clear of the right-answer line ("3次 (每题1.5分)" reaches past
  // x 440) and of the buttons.
  const QImage medal = EmojiGlyph(QStringLiteral("🏅"), 60);
  painter.setOpacity(0.9);
  // The medal's box covers x 378..450 and y 256..336, and the medal is drawn at 90 % opacity.
  DrawCentred(&painter, medal, QRectF(378, 256, 72, 80));
  painter.setOpacity(1);
  painter.setPen(QPen(QColor(0x8F, 0xB5, 0xE3), 2));
  painter.setBrush(Qt::NoBrush);
  // The frame is inset 3 px so its 2 px stroke stays on the canvas.
  painter.drawRoundedRect(QRectF(3, 3, size.width() - 6, size.height() - 6), 14, 14);
  painter.end();
  return image;
}

QImage ColourFieldBackground() {
  const QSize size(1280, 800);
  QImage image = NewCanvas(size.width(), size.height(), Qt::white);
  QPainter painter(&image);
  PreparePainter(&painter);
  // The gradient radius is 0.7 of the width (896 px), so the corners reach close to the darker
  // edge colour.
  QRadialGradient fill(QPointF(size.width() / 2.0, size.height() / 2.0), size.width() * 0.7);
  fill.setColorAt(0, QColor(0xFB, 0xF9, 0xF5));
  fill.setColorAt(1, QColor(0xE4, 0xDF, 0xD6));
  painter.fillRect(image.rect(), fill);
  painter.setPen(QPen(QColor(0xC9, 0xC1, 0xB4, 90), 1));
  // A 40 px grid of translucent 1 px lines, offset by half a pixel to stay sharp: 32 vertical and
  // 20 horizontal lines.
  for (int x = 0; x < size.width(); x += 40) painter.drawLine(QPointF(x + 0.5, 0), QPointF(x + 0.5, size.height()));
  for (int y = 0; y < size.height(); y += 40) painter.drawLine(QPointF(0, y + 0.5), QPointF(size.width(), y + 0.5));
  painter.end();
  return image;
}

}  // namespace

void WriteDigitSet(const QString& folder, QColor lit, QColor unlit) {
  for (int i = 0; i < 13; ++i) {
    // Tiles 0..9 are the digits; tile 10 has an empty mask, so all its segments are unlit; tile 11
    // is the tick and tile 12 the cross.
    const int mask = i < 10 ? kSegments[i] : 0;
    const int symbol = i == 11 ? 1 : i == 12 ? 2 : 0;
    SavePng(DigitTile(lit, unlit, mask, symbol), QStringLiteral("%1/%2.png").arg(folder).arg(i));
  }
}

void WriteCaptionButton(const QString& path, QSize size, const QString& caption, QColor colour, int arrow) {
  QImage image = NewCanvas(size.width(), size.height());
  QPainter painter(&image);
  PreparePainter(&painter);
  // The body is 4 px shorter than the canvas so the shadow drawn 1.5 px lower still fits. A radius
  // of half the height makes a pill: 102 x 43 with radius 21.5 for a 105 x 47 button.
  const QRectF body(1.5, 1.5, size.width() - 3, size.height() - 4);
  const qreal radius = body.height() / 2;
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0, 0, 0, 40));
  painter.drawRoundedRect(body.translated(0, 1.5), radius, radius);
  QLinearGradient fill(0, body.top(), 0, body.bottom());
  fill.setColorAt(0, colour.lighter(128));
  fill.setColorAt(0.55, colour);
  fill.setColorAt(1, colour.darker(112));
  painter.setPen(QPen(colour.darker(135), 1.2));
  painter.setBrush(fill);
  painter.drawRoundedRect(body, radius, radius);
  painter.setPen(QPen(QColor(255, 255, 255, 90), 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawRoundedRect(body.adjusted(2, 2, -2, -2), radius - 2, radius - 2);

  const QFont font = CjkFont(int(size.height() * 0.42), true);
  // The arrow's room is 0.42 of the height (19.7 px for 47) and is taken from the text box on the
  // arrow's side: the left for arrows 1 and 3, the right for arrow 2. Arrow 0 keeps the whole body
  // for the caption.
  const qreal arrowRoom = arrow ? size.height() * 0.42 : 0;
  QRectF textBox = body;
  if (arrow == 1 || arrow == 3) textBox.setLeft(body.left() + arrowRoom);
  if (arrow == 2) textBox.setRight(body.right() - arrowRoom);
  DrawCaption(&painter, textBox, caption, font, Qt::white, colour.darker(150), 2.2);

  if (arrow) {
    // For a 47 px button, s is 7.5 px and the chevron centre sits at 1.5 + 0.95 * 19.74, about x
    // 20.3.
    const qreal s = size.height() * 0.16;
    const qreal cy = body.center().y();
    QPainterPath path;
    if (arrow == 1) {  // previous: a chevron pointing left
      const qreal cx = body.left() + arrowRoom * 0.95;
      path.moveTo(cx + s * 0.55, cy - s);
      path.lineTo(cx - s * 0.45, cy);
      path.lineTo(cx + s * 0.55, cy + s);
    } else if (arrow == 2) {  // next: a chevron pointing right
      const qreal cx = body.right() - arrowRoom * 0.95;
      path.moveTo(cx - s * 0.55, cy - s);
      path.lineTo(cx + s * 0.45, cy);
      path.lineTo(cx - s * 0.55, cy + s);
    } else {  // back: a hooked arrow
      const qreal cx = body.left() + arrowRoom * 0.95;
      path.moveTo(cx + s * 0.9, cy + s);
      // The arc's box is centred at (cx + 0.6 s, cy + 0.1 s) with radius 0.9 s. It starts at the
      // bottom (-90 degrees), where the first move connects to it, and sweeps 180 degrees through
      // the right side to the top at cy - 0.8 s.
      path.arcTo(QRectF(cx - s * 0.3, cy - s * 0.8, s * 1.8, s * 1.8), -90, 180);
      // The top of the hook runs left, and the next three points draw a left-pointing head whose
      // tip is at (cx - 0.65 s, cy - 0.8 s).
      path.lineTo(cx - s * 0.6, cy - s * 0.8);
      path.moveTo(cx - s * 0.1, cy - s * 1.35);
      path.lineTo(cx - s * 0.65, cy - s * 0.8);
      path.lineTo(cx - s * 0.1, cy - s * 0.25);
    }
    painter.setBrush(Qt::NoBrush);
    // The dark 4.6 px stroke under the white 2.6 px one leaves a 1 px dark edge on each side of
    // the arrow.
    painter.setPen(QPen(colour.darker(150), 4.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(path);
    painter.setPen(QPen(Qt::white, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(path);
  }
  painter.end();
  SavePng(image, path);
}

void WriteExercisePictures(const QString& root) {
  WriteThemes(root);
  WriteAnswerMarks(root);
  WriteStripMarkers(root);
  const QColor red(0xFF, 0x45, 0x38), redOff(0x33, 0x22, 0x24);
  // The three digit sets are the same red tiles written to three folders.
  WriteDigitSet(root + "/embedded/imagelists/exercise_digits", red, redOff);
  WriteDigitSet(root + "/embedded/imagelists/intro_digits", red, redOff);
  WriteDigitSet(root + "/embedded/imagelists/reading_digits", red, redOff);

  SavePng(PanelCard({275, 193}, QColor(0xFF, 0xFF, 0xFF), QColor(0xE4, 0xF0, 0xFC), QColor(0x8F, 0xB5, 0xE3)),
          root + "/embedded/pic/exercise_moving_path_target.png");
  SavePng(PanelCard({313, 193}, QColor(0xFF, 0xFF, 0xFF), QColor(0xFD, 0xF3, 0xDF), QColor(0xD9, 0xB2, 0x6A)),
          root + "/embedded/pic/exercise_moving_path_count.png");
  // The full-page backgrounds and the score card are saved as JPEG at the given quality; the
  // badges, tiles, marks and buttons go to PNG.
  SaveJpeg(ColourFieldBackground(), root + "/embedded/pic/exercise_colour_field.jpg", 86);
  SaveJpeg(PageBackground({1280, 800}, QColor(0xF4, 0xF8, 0xFD), QColor(0xD6, 0xE6, 0xF7), QColor(0x9C, 0xC4, 0xF2), 11),
           root + "/embedded/pic/exercise_score_backdrop.jpg", 86);
  SaveJpeg(ScoreCardBackground(), root + "/embedded/pic/exercise_score_card.jpg", 92);
  SaveJpeg(IntroBackground(), root + "/embedded/pic/intro_background.jpg", 86);

  WriteCaptionButton(root + "/embedded/pic/exercise_leave_button.png", {98, 39}, QStringLiteral("退出训练"),
                     QColor(0xE0, 0x5A, 0x3C), 0);
  WriteCaptionButton(root + "/embedded/pic/exercise_next_card_button.png", {98, 39}, QStringLiteral("下一张"),
                     QColor(0x2F, 0x86, 0xD6), 2);
}

}  // namespace morva::gen
