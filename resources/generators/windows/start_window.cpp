// Pictures of the start window and of the update and download window.
#include <QPainterPath>

#include "paint_kit.h"
#include "pictures.h"

namespace gen {

using namespace colours;

// A rounded action button face with a caption: blue for normal, warm orange when hot.
QImage ActionButton(int width, int height, const QString& caption, bool hot, int font_px) {
  QImage img = NewImage(width, height);
  QPainter p(&img);
  Prepare(p);
  // A half-pixel inset puts the 1-px outline on pixel centres, keeping it sharp and fully inside
  // the picture.
  const QRectF r(0.5, 0.5, width - 1, height - 1);
  QLinearGradient g(0, 0, 0, height);
  if (hot) {
    g.setColorAt(0, QColor(255, 184, 96));
    g.setColorAt(1, QColor(240, 128, 32));
  } else {
    g.setColorAt(0, QColor(72, 150, 240));
    g.setColorAt(1, QColor(24, 98, 200));
  }
  // A radius of half the height minus one gives round ends: a height of 26 gives 12.
  const qreal radius = height / 2.0 - 1;
  p.fillPath(Rounded(r, radius), g);
  p.strokePath(Rounded(r, radius), QPen(hot ? QColor(214, 110, 20) : QColor(20, 80, 170), 1));
  // Gloss on the upper half.
  QLinearGradient gloss(0, 0, 0, height / 2.0);
  gloss.setColorAt(0, QColor(255, 255, 255, 90));
  gloss.setColorAt(1, QColor(255, 255, 255, 10));
  // The gloss covers the top half, inset 2 px at the sides so it stays inside the outline, with a
  // radius one smaller.
  p.fillPath(Rounded(QRectF(2, 1.5, width - 4, height / 2.0 - 1), radius - 1), gloss);
  // An empty caption leaves a plain face; otherwise the text is raised 1 px and gets a faint
  // shadow.
  if (!caption.isEmpty())
    DrawCentred(p, r.adjusted(0, -1, 0, -1), caption, Cjk(font_px, QFont::Bold), Qt::white, QColor(0, 0, 0, 60));
  return img;
}

QImage LogoPicture(int width, int height) {
  QImage img = NewImage(width, height);
  QPainter p(&img);
  Prepare(p);
  // The emblem takes a square of the full height at the left, inset 1 px, and the text begins 4 px
  // to its right: at 137 x 42 the emblem is 40 x 40 and the text starts at x 46.
  DrawEmblem(p, QRectF(1, 1, height - 2, height - 2), kBlue, Qt::white);
  p.setPen(kNavy);
  // The name is 40% of the height and bottom-aligned in the top 62%; the tagline below is 21%, so
  // a 42-px logo uses 16 px and 8 px.
  p.setFont(Cjk(int(height * 0.40), QFont::Bold));
  const QRectF text(height + 4, 0, width - height - 4, height * 0.62);
  p.drawText(text, Qt::AlignLeft | Qt::AlignBottom, QString::fromUtf8("林墨川速读"));
  p.setPen(kGrey);
  QFont small = Cjk(int(height * 0.21));
  small.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
  p.setFont(small);
  p.drawText(QRectF(height + 5, height * 0.62, width - height - 4, height * 0.36), Qt::AlignLeft | Qt::AlignTop,
             QString::fromUtf8("快速阅读训练"));
  return img;
}

void MakeStartWindow() {
  // Background of the whole start window (stretched over the desktop).
  Save(Background(693, 457, 7, false), "pic/start_background.jpg");

  // The frame of the centred panel, 649 x 401; the enter button sits at (395, 260), the link
  // "更新课件" at (470, 306) and the close button at (609, 32) on top of it.
  const int w = 649, h = 401;
  QImage img = NewImage(w, h, Qt::white);
  QPainter p(&img);
  Prepare(p);
  QLinearGradient card(0, 0, 0, h);
  card.setColorAt(0, QColor(252, 254, 255));
  card.setColorAt(1, QColor(232, 242, 254));
  p.fillRect(img.rect(), card);
  // Left picture band with the emblem.
  const QRectF band(0, 0, 250, h);
  QLinearGradient bg(0, 0, 250, h);
  bg.setColorAt(0, QColor(22, 78, 160));
  bg.setColorAt(1, QColor(54, 140, 230));
  // The band's right edge curves from x 250 at the top to x 232 at the bottom, swinging out
  // between them.
  QPainterPath bandPath;
  bandPath.moveTo(0, 0);
  bandPath.lineTo(250, 0);
  bandPath.cubicTo(215, h * 0.35, 285, h * 0.65, 232, h);
  bandPath.lineTo(0, h);
  bandPath.closeSubpath();
  p.fillPath(bandPath, bg);
  p.save();
  // The rings are clipped to the band, and restore removes the clip before the emblem and captions
  // are drawn.
  p.setClipPath(bandPath);
  for (int k = 0; k < 6; ++k) {
    p.setPen(QPen(QColor(255, 255, 255, 40 - 5 * k), 1.5));
    p.setBrush(Qt::NoBrush);
    // Six rings around (118, 160), with radii from 80 to 210 and alpha falling from 40 to 15.
    p.drawEllipse(QPointF(118, 160), 80 + 26 * k, 80 + 26 * k);
  }
  p.restore();
  // A translucent white badge lets the band's gradient show through.
  DrawEmblem(p, QRectF(58, 80, 120, 120), QColor(255, 255, 255, 40), Qt::white);
  DrawCentred(p, QRectF(0, 222, 236, 30), QString::fromUtf8("科学训练 · 高效阅读"), Cjk(17, QFont::Medium), Qt::white,
              QColor(0, 0, 0, 70));
  DrawCentred(p, QRectF(0, 252, 236, 24), QString::fromUtf8("一目十行  过目不忘"), Cjk(13), QColor(220, 235, 255));
  // Title area.
  p.setPen(kNavy);
  p.setFont(Cjk(28, QFont::Bold));
  p.drawText(QRectF(262, 78, 370, 44), Qt::AlignCenter, QString::fromUtf8("林墨川快速阅读培训系统"));
  p.setPen(QPen(kOrange, 3, Qt::SolidLine, Qt::RoundCap));
  // The 100-px orange bar is centred on x 447, the middle of the title box that starts at 262 and
  // is 370 wide.
  p.drawLine(QPointF(397, 132), QPointF(497, 132));
  p.setPen(kGrey);
  QFont sub = Cjk(14);
  sub.setLetterSpacing(QFont::AbsoluteSpacing, 2);
  p.setFont(sub);
  p.drawText(QRectF(262, 140, 370, 26), Qt::AlignCenter, QString::fromUtf8("眼商训练 · 方法实战 · 自主运用"));
  // Three short points of the course.
  const QString points[] = {QString::fromUtf8("二十节正式课程，循序渐进"), QString::fromUtf8("十八项眼商训练，视觉与记忆同步提升"),
                            QString::fromUtf8("三大阅读方法，实战文章即学即用")};
  p.setFont(Cjk(13));
  for (int i = 0; i < 3; ++i) {
    // Rows fall every 24 px from y 182; each dot sits 9 px down so it lines up with the text of
    // its 20-px row.
    const qreal y = 182 + i * 24;
    p.setPen(Qt::NoPen);
    p.setBrush(kSky);
    p.drawEllipse(QPointF(322, y + 9), 3.5, 3.5);
    p.setPen(kInk);
    p.drawText(QRectF(334, y, 290, 20), Qt::AlignLeft | Qt::AlignVCenter, points[i]);
  }
  // Footer line and version.
  p.setPen(QPen(QColor(200, 216, 236), 1));
  p.drawLine(QPointF(300, 348), QPointF(620, 348));
  p.setPen(kGrey);
  p.setFont(Cjk(11));
  p.drawText(QRectF(300, 354, 320, 22), Qt::AlignRight | Qt::AlignVCenter, QString::fromUtf8("版本 4.03"));
  p.setPen(QPen(QColor(190, 208, 232), 1));
  p.setBrush(Qt::NoBrush);
  // The half-pixel rectangle gives a one-pixel border on the picture's outer edge.
  p.drawRect(QRectF(0.5, 0.5, w - 1, h - 1));
  // Painting is ended before the picture is written.
  p.end();
  Save(img, "pic/start_panel.png");

  // Each normal and .hot file comes from the same call, with only the hot flag changed.
  Save(ActionButton(58, 26, QString::fromUtf8("进入"), false, 14), "pic/start_enter_button.png");
  Save(ActionButton(58, 26, QString::fromUtf8("进入"), true, 14), "pic/start_enter_button.hot.png");
  Save(CornerButton(23, 25, true, false, false), "pic/start_close.png");
  Save(CornerButton(23, 25, true, true, false), "pic/start_close.hot.png");
}

void MakeUpdateWindow() {
  // A different seed from the start window gives a different pattern of circles and waves on the
  // same dark gradient.
  Save(Background(693, 457, 19, false), "pic/update_background.jpg");

  // The panel picture, 426 x 408: logo at (25, 23), the page title at (175, 39), buttons near y 260,
  // the progress bar at y 355.
  const int w = 426, h = 408;
  QImage img = NewImage(w, h, Qt::white);
  QPainter p(&img);
  Prepare(p);
  QLinearGradient g(0, 0, 0, h);
  g.setColorAt(0, QColor(255, 255, 255));
  g.setColorAt(1, QColor(236, 244, 254));
  p.fillRect(img.rect(), g);
  QLinearGradient head(0, 0, 0, 84);
  head.setColorAt(0, QColor(226, 239, 255));
  head.setColorAt(1, QColor(244, 249, 255));
  // The header band is 84 px deep and is closed by a 2-px line.
  p.fillRect(QRectF(0, 0, w, 84), head);
  p.setPen(QPen(kSky, 2));
  p.drawLine(QPointF(0, 84), QPointF(w, 84));
  // A faint cloud with a downward arrow in the middle of the page.
  QPainterPath cloud;
  const QPointF c(w / 2.0, 170);
  cloud.addEllipse(c + QPointF(-52, -4), 34, 30);
  cloud.addEllipse(c + QPointF(-8, -24), 44, 40);
  cloud.addEllipse(c + QPointF(40, -2), 34, 30);
  cloud.addRoundedRect(QRectF(c.x() - 86, c.y() - 6, 172, 40), 20, 20);
  // The ellipses and the rounded rectangle overlap, so simplified() merges them into one outline;
  // without that, the path's default odd-even fill would leave holes where the shapes overlap.
  p.fillPath(cloud.simplified(), QColor(88, 166, 245, 38));
  p.setPen(QPen(QColor(30, 111, 217, 90), 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  // The arrow shaft runs from 18 px above to 34 px below the cloud centre, and two head strokes
  // meet at its tip.
  p.drawLine(c + QPointF(0, -18), c + QPointF(0, 34));
  p.drawLine(c + QPointF(-16, 18), c + QPointF(0, 34));
  p.drawLine(c + QPointF(16, 18), c + QPointF(0, 34));
  p.setPen(QPen(QColor(190, 208, 232), 1));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(0.5, 0.5, w - 1, h - 1));
  p.setPen(kGrey);
  p.setFont(Cjk(11));
  p.drawText(QRectF(0, h - 28, w, 22), Qt::AlignCenter, QString::fromUtf8("更新时请保持网络连接畅通"));
  p.end();
  Save(img, "pic/update_panel.png");

  // One logo picture serves both update pages.
  const QImage logo = LogoPicture(137, 42);
  Save(logo, "pic/update_courseware_logo.png");
  Save(logo, "pic/update_software_logo.png");
  // Each page gets its own close pair, normal and hot, from identical drawings.
  for (const char* name : {"update_software_close", "update_courseware_close"}) {
    Save(CornerButton(20, 24, true, false, false), QString("pic/%1.png").arg(name));
    Save(CornerButton(20, 24, true, true, false), QString("pic/%1.hot.png").arg(name));
  }
  // The page buttons' face (the caption is drawn by the button).
  SaveImageList("update_action_button", {{0, ActionButton(166, 29, QString(), false, 16)}});
}

}  // namespace gen
