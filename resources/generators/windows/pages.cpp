// Pictures of the main window's pages (lesson entry, drill pages, statistics, article library)
// and of the reading window.
#include <QPainterPath>
#include <functional>

#include "paint_kit.h"
#include "pictures.h"

namespace gen {

using namespace colours;

namespace {

using Figure = std::function<void(QPainter&, const QRectF&)>;

// An icon of the page image lists: a rounded tile with an emoji or a drawn figure.
QImage IconTile(int size, const Figure& figure, bool hot) {
  QImage img = NewImage(size, size);
  QPainter p(&img);
  Prepare(p);
  // For size 48 the tile is 44 x 44 with corner radius 10.56, and the figure gets a square inset
  // 8.16 per side, about 27.7 pixels.
  const QRectF t(2, 1, size - 4, size - 4);
  DrawShadow(p, t, size * 0.22, 2, QColor(20, 60, 120, hot ? 100 : 60), {0, 1.5});
  QLinearGradient g(0, t.top(), 0, t.bottom());
  g.setColorAt(0, hot ? QColor(255, 250, 238) : Qt::white);
  g.setColorAt(1, hot ? QColor(255, 222, 178) : QColor(224, 237, 253));
  p.fillPath(Rounded(t, size * 0.22), g);
  p.strokePath(Rounded(t, size * 0.22), QPen(hot ? QColor(240, 160, 70) : QColor(186, 208, 236), 1));
  figure(p, t.adjusted(size * 0.17, size * 0.17, -size * 0.17, -size * 0.17));
  return img;
}

Figure EmojiFigure(const char* emoji) {
  const QString e = QString::fromUtf8(emoji);
  // The UTF-8 text is converted once and captured by value, so the Figure holds its own copy.
  return [e](QPainter& p, const QRectF& r) { DrawEmoji(p, r, e); };
}

// Concentric outlines (view-span figures): 0 circles, 1 squares, 2 diamonds.
Figure Concentric(int shape) {
  return [shape](QPainter& p, const QRectF& r) {
    const QPointF c = r.center();
    // Outermost outline first; radius a is k thirds of the half width, and alpha rises from 90 to
    // 200 toward the centre.
    for (int k = 3; k >= 1; --k) {
      const qreal a = r.width() / 2 * k / 3.0;
      p.setPen(QPen(QColor(30, 111, 217, 90 + 55 * (3 - k)), 2.2));
      p.setBrush(Qt::NoBrush);
      if (shape == 0) p.drawEllipse(c, a, a);
      // The squares use 0.9 a as half side, so their corners reach beyond the circle of radius a.
      if (shape == 1) p.drawRect(QRectF(c.x() - a * 0.9, c.y() - a * 0.9, a * 1.8, a * 1.8));
      if (shape == 2) {
        QPolygonF d{{c.x(), c.y() - a}, {c.x() + a, c.y()}, {c.x(), c.y() + a}, {c.x() - a, c.y()}};
        p.drawPolygon(d);
      }
    }
    p.setPen(Qt::NoPen);
    p.setBrush(kNavy);
    p.drawEllipse(c, r.width() * 0.07, r.width() * 0.07);
  };
}

void Arrow(QPainter& p, QPointF from, QPointF to, qreal head) {
  p.drawLine(from, to);
  // d is the unit direction and n its perpendicular; from (0, 0) to (10, 0) with head 3 the barbs
  // end at (7, 2.1) and (7, -2.1).
  const QPointF d = (to - from) / std::hypot(to.x() - from.x(), to.y() - from.y());
  const QPointF n(-d.y(), d.x());
  p.drawLine(to, to - d * head + n * head * 0.7);
  p.drawLine(to, to - d * head - n * head * 0.7);
}

Figure FourArrows() {
  return [](QPainter& p, const QRectF& r) {
    const QPointF c = r.center();
    const qreal a = r.width() / 2;
    p.setPen(QPen(kBlue, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Each arrow starts a quarter of the half width out, leaving the centre for the dot.
    Arrow(p, c + QPointF(0, -a * 0.25), c + QPointF(0, -a), a * 0.3);
    Arrow(p, c + QPointF(0, a * 0.25), c + QPointF(0, a), a * 0.3);
    Arrow(p, c + QPointF(-a * 0.25, 0), c + QPointF(-a, 0), a * 0.3);
    Arrow(p, c + QPointF(a * 0.25, 0), c + QPointF(a, 0), a * 0.3);
    p.setPen(Qt::NoPen);
    p.setBrush(kNavy);
    p.drawEllipse(c, a * 0.13, a * 0.13);
  };
}

Figure FixedDot() {
  return [](QPainter& p, const QRectF& r) {
    const QPointF c = r.center();
    for (int k = 3; k >= 1; --k) {
      p.setPen(QPen(QColor(30, 111, 217, 40 + 30 * (3 - k)), 1.4));
      p.setBrush(Qt::NoBrush);
      // Three faint rings, alpha 40, 70 and 100 from outer to inner, around a solid black dot.
      p.drawEllipse(c, r.width() / 2 * k / 3.0, r.width() / 2 * k / 3.0);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawEllipse(c, r.width() * 0.14, r.width() * 0.14);
  };
}

Figure BlackWhiteCard() {
  return [](QPainter& p, const QRectF& r) {
    // The card is the figure area with 12% of its height cut off above and below.
    const QRectF card = r.adjusted(0, r.height() * 0.12, 0, -r.height() * 0.12);
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(card, 3, 3);
    QPainterPath half;
    half.addRoundedRect(card, 3, 3);
    QPainterPath left;
    left.addRect(QRectF(card.left(), card.top(), card.width() / 2, card.height()));
    // Intersecting the rounded card with its left half keeps the left corners round in the black
    // fill.
    p.fillPath(half.intersected(left), Qt::black);
    const QPointF c = card.center();
    const qreal a = card.height() * 0.28;
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // Pie angles are in sixteenths of a degree; the white half spans 90 to 270 degrees (the left
    // side), and the black half covers the right, reversing the background.
    p.drawPie(QRectF(c.x() - a, c.y() - a, 2 * a, 2 * a), 90 * 16, 180 * 16);
    p.setBrush(Qt::black);
    p.drawPie(QRectF(c.x() - a, c.y() - a, 2 * a, 2 * a), -90 * 16, 180 * 16);
  };
}

// A thumbnail of a black-and-white card: a black outline figure on white.
QImage CardThumb(int width, int height, int figure /*0 triangle, 1 circle, 2 diamond, 3 rectangle*/) {
  QImage img = NewImage(width, height);
  QPainter p(&img);
  Prepare(p);
  const QRectF r(1.5, 1.5, width - 3, height - 3);
  DrawShadow(p, r, 6, 2, QColor(0, 0, 0, 50), {0, 1});
  p.fillPath(Rounded(r, 6), Qt::white);
  p.strokePath(Rounded(r, 6), QPen(QColor(170, 180, 195), 1));
  const QPointF c = r.center();
  // Size follows the height: 100 x 68 gives a = 20.4, so the circle is 40.8 across and the
  // rectangle about 53 x 35.
  const qreal a = height * 0.30;
  p.setPen(QPen(Qt::black, 5, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  p.setBrush(Qt::NoBrush);
  switch (figure) {
    case 0: p.drawPolygon(QPolygonF{{c.x(), c.y() - a}, {c.x() + a * 1.1, c.y() + a * 0.8}, {c.x() - a * 1.1, c.y() + a * 0.8}}); break;
    case 1: p.drawEllipse(c, a, a); break;
    case 2: p.drawPolygon(QPolygonF{{c.x(), c.y() - a}, {c.x() + a, c.y()}, {c.x(), c.y() + a}, {c.x() - a, c.y()}}); break;
    // The rectangle is drawn for 3 and for any other figure value.
    default: p.drawRect(QRectF(c.x() - a * 1.3, c.y() - a * 0.85, a * 2.6, a * 1.7)); break;
  }
  return img;
}

// Chart icons of the statistics page: a growth curve or bars.
QImage ChartIcon(int size, bool curve) {
  return IconTile(size, [curve](QPainter& p, const QRectF& r) {
    p.setPen(QPen(kGrey, 1.6, Qt::SolidLine, Qt::RoundCap));
    // Axes along the bottom and left edges of the figure area.
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.bottomLeft(), r.topLeft());
    if (curve) {
      // Points are fractions of the figure area with y measured from the top, so the line climbs
      // from 0.8 to 0.12.
      const QPointF pts[] = {{0.08, 0.8}, {0.3, 0.6}, {0.5, 0.66}, {0.72, 0.36}, {0.95, 0.12}};
      QPainterPath path;
      for (int i = 0; i < 5; ++i) {
        const QPointF q(r.left() + pts[i].x() * r.width(), r.top() + pts[i].y() * r.height());
        if (i == 0) path.moveTo(q); else path.lineTo(q);
      }
      p.setPen(QPen(QColor(0, 150, 80), 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      p.drawPath(path);
      p.setBrush(Qt::white);
      p.setPen(QPen(QColor(0, 150, 80), 1.8));
      for (const auto& pt : pts) p.drawEllipse(QPointF(r.left() + pt.x() * r.width(), r.top() + pt.y() * r.height()), 2.6, 2.6);
    } else {
      const QColor cs[] = {QColor(46, 160, 82), QColor(228, 60, 200), QColor(128, 128, 255)};
      const qreal hs[] = {0.55, 0.85, 0.7};
      for (int i = 0; i < 3; ++i) {
        const qreal bw = r.width() / 5;
        // At size 64 the figure area is about 38.2 wide, bw about 7.6, and the bars start 4.6,
        // 15.7 and 26.8 from the left; each is 1 pixel shorter so it stops above the bottom axis.
        const QRectF bar(r.left() + bw * (0.6 + 1.45 * i), r.bottom() - r.height() * hs[i], bw, r.height() * hs[i] - 1);
        p.fillRect(bar, cs[i]);
      }
    }
  }, false);
}

}  // namespace

void MakeMainPages() {
  // Lesson entry page background (864 x 405).
  Save(Background(864, 405, 11, true), "pic/main_page_background.jpg");

  // drill_button_icons: icons of the drill pages' text buttons (48 x 48).
  struct Icon {
    int index;
    Figure figure;
    bool hot;
  };
  const Icon icons[] = {
      {24, FixedDot(), false},          {25, BlackWhiteCard(), false},   {26, EmojiFigure("🧘"), false},
      {31, EmojiFigure("🧘"), true},    {32, EmojiFigure("🏵️"), false},  {33, EmojiFigure("🎨"), false},
      {34, Concentric(0), false},       {35, FourArrows(), false},      {36, EmojiFigure("🔄"), false},
      {38, Concentric(1), false},       {39, Concentric(2), false},
  };
  std::map<int, QImage> list8;
  // Only the listed indices get pictures; the numbers between them are left out of the map.
  for (const Icon& i : icons) list8[i.index] = IconTile(48, i.figure, i.hot);
  SaveImageList("drill_button_icons", list8);

  // back_start_buttons: the back and start picture buttons.
  SaveImageList("back_start_buttons", {{2, SmallButton(110, 36, QString::fromUtf8("↩️"), QString::fromUtf8("返回"), false)},
                                       {5, SmallButton(110, 36, QString::fromUtf8("▶️"), QString::fromUtf8("开始训练"), false)}});

  // card_shape_buttons: the black-and-white card buttons (16 triangle, 17 circle, 18 diamond, 19 rectangle).
  std::map<int, QImage> list2;
  // Figures 0 to 3 map to indices 16 to 19.
  for (int i = 0; i < 4; ++i) list2[16 + i] = CardThumb(100, 68, i);
  SaveImageList("card_shape_buttons", list2);

  // Statistics page: the two chart buttons (their captions are labels beside them).
  Save(ChartIcon(64, true), "pic/main_growth_chart_button.png");
  Save(ChartIcon(64, false), "pic/main_lesson_score_chart_button.png");

  // Article library: tree images (21 x 21): 0 all books, 2 an article, 3 a category.
  const std::pair<int, const char*> tree[] = {{0, "📚"}, {2, "📄"}, {3, "📁"}};
  std::map<int, QImage> list3;
  for (const auto& [index, emoji] : tree) {
    QImage img = NewImage(21, 21);
    QPainter p(&img);
    Prepare(p);
    DrawEmoji(p, QRectF(1, 1, 19, 19), QString::fromUtf8(emoji));
    // Painting is ended before the image is copied into the map.
    p.end();
    list3[index] = img;
  }
  SaveImageList("library_tree_icons", list3);
  struct Small {
    const char* control;
    const char* emoji;
    const char* caption;
    int width;
  };
  const Small smalls[] = {
      {"library_new_item", "🗂️", "新建项目", 100}, {"library_rename_item", "✏️", "修改名字", 100},
      {"library_delete_item", "🗑️", "删除项目", 100}, {"library_new_article", "📝", "新建文章", 100},
      {"library_save", "💾", "保存", 80},      {"library_page_read", "📖", "在线阅读", 100},
      {"library_follow_read", "👀", "跟式阅读", 100},
  };
  // Each control gives a plain and a .hot picture, 30 pixels high; the save button is 80 wide and
  // the others 100.
  for (const Small& s : smalls)
    for (bool hot : {false, true})
      Save(SmallButton(s.width, 30, QString::fromUtf8(s.emoji), QString::fromUtf8(s.caption), hot),
           QString("pic/%1%2.png").arg(s.control, hot ? ".hot" : ""));
}

void MakeReadingWindow() {
  // Background of the reading window's client area (stretched).
  Save(Background(1280, 720, 23, true), "pic/reading_background.jpg");
}

}  // namespace gen
