// Pictures of the main window: background, frame, corner buttons, the main tool bar,
// the lesson entry buttons and the lesson list marks.
#include <QPainterPath>

#include "paint_kit.h"
#include "pictures.h"

namespace gen {

using namespace colours;

QImage ToolFace(int width, int height, const QString& emoji, const QString& caption, bool hot) {
  QImage img = NewImage(width, height);
  QPainter p(&img);
  Prepare(p);
  if (hot) {
    // The hot panel is capped at 86 pixels high, so for a 95-high button it spans y 1 to 87 and
    // leaves the lower band clear.
    const QRectF face(1, 1, width - 2, std::min(height - 2, 86));
    QLinearGradient hg(0, 0, 0, height);
    hg.setColorAt(0, QColor(255, 255, 255, 235));
    hg.setColorAt(1, QColor(214, 234, 255, 235));
    p.fillPath(Rounded(face, 10), hg);
    p.strokePath(Rounded(face, 10), QPen(QColor(120, 176, 240), 1.2));
  }
  // Tile and caption keep to the upper 82 pixels, so that the band under the tool bar stays free.
  const qreal tile = std::min(width - 29, 54);
  // For the 83 x 95 tool buttons the tile is min(54, 54) = 54, set at x 14.5 to 68.5 and y 5 to
  // 59; the caption row then runs from y 62 to 84.
  const QRectF t((width - tile) / 2.0, 5, tile, tile);
  // The hot face gets a darker shadow (alpha 90 against 55) to lift the tile.
  DrawShadow(p, t, 13, 3, QColor(20, 60, 120, hot ? 90 : 55), {0, 2});
  QLinearGradient tg(0, t.top(), 0, t.bottom());
  tg.setColorAt(0, hot ? QColor(255, 250, 238) : Qt::white);
  tg.setColorAt(1, hot ? QColor(255, 226, 186) : QColor(226, 238, 253));
  p.fillPath(Rounded(t, 13), tg);
  p.strokePath(Rounded(t, 13), QPen(hot ? QColor(240, 170, 90) : QColor(190, 210, 236), 1));
  // Insetting 18% per side puts a 54-pixel tile's emoji in a square of about 34.6 pixels.
  DrawEmoji(p, t.adjusted(tile * 0.18, tile * 0.18, -tile * 0.18, -tile * 0.18), emoji);
  DrawCentred(p, QRectF(0, t.bottom() + 3, width, 22), caption, Cjk(14, hot ? QFont::Bold : QFont::Medium),
              hot ? QColor(0, 100, 100) : kTeal);
  return img;
}

QImage SmallButton(int width, int height, const QString& emoji, const QString& caption, bool hot) {
  QImage img = NewImage(width, height);
  QPainter p(&img);
  Prepare(p);
  // Half-pixel offsets put the 1-pixel border on whole pixel rows and columns.
  const QRectF r(0.5, 0.5, width - 1, height - 1);
  QLinearGradient g(0, 0, 0, height);
  g.setColorAt(0, hot ? QColor(255, 246, 232) : Qt::white);
  g.setColorAt(1, hot ? QColor(255, 221, 176) : QColor(226, 237, 252));
  p.fillPath(Rounded(r, 5), g);
  p.strokePath(Rounded(r, 5), QPen(hot ? QColor(236, 160, 80) : QColor(160, 188, 224), 1));
  const int icon = height - 10;
  // The font is set before fontMetrics is read, so the measured width is that of the caption's own
  // font; for heights 30 and 36 the size is 14.
  p.setFont(Cjk(std::min(14, height - 14), QFont::Medium));
  const int text_w = p.fontMetrics().horizontalAdvance(caption);
  // Centres the icon, a 5-pixel gap and the text as one group: width 100, height 30 (icon 20) and
  // text 56 give x0 = (100 - 20 - 5 - 56) / 2 = 9.5.
  const qreal x0 = (width - icon - 5 - text_w) / 2.0;
  DrawEmoji(p, QRectF(x0, 5, icon, icon), emoji);
  p.setPen(kNavy);
  // The text box is two pixels wider than the measured advance.
  p.drawText(QRectF(x0 + icon + 5, 0, text_w + 2, height), Qt::AlignLeft | Qt::AlignVCenter, caption);
  return img;
}

namespace {

// One lesson entry button: the base file name, the emoji and caption as UTF-8, and the top and
// bottom colours of its gradient.
struct Stage {
  const char* picture;
  const char* emoji;
  const char* caption;
  QColor top, bottom;
};

// A lesson entry button: a coloured tile, an emoji and a white caption (look 1: hot).
QImage StageFace(const Stage& s, int width, int height, int look) {
  QImage img = NewImage(width, height);
  QPainter p(&img);
  Prepare(p);
  // Insets of 3 at the sides, 2 above and 4 below leave room for the shadow, which is offset 2
  // pixels down.
  const QRectF r(3, 2, width - 6, height - 6);
  QColor top = s.top, bottom = s.bottom;
  if (look == 1) {
    // lighter(118) raises the brightness by 18%, so the hot tile reads brighter than the normal
    // one.
    top = top.lighter(118);
    bottom = bottom.lighter(112);
  }
  DrawShadow(p, r, 12, 3, QColor(10, 30, 70, look == 1 ? 110 : 70), {0, 2});
  QLinearGradient g(0, r.top(), 0, r.bottom());
  g.setColorAt(0, top);
  g.setColorAt(1, bottom);
  p.fillPath(Rounded(r, 12), g);
  QLinearGradient gloss(0, r.top(), 0, r.center().y());
  gloss.setColorAt(0, QColor(255, 255, 255, 80));
  gloss.setColorAt(1, QColor(255, 255, 255, 0));
  // The gloss covers only the upper half of the tile, fading from white at alpha 80 to clear.
  p.fillPath(Rounded(r.adjusted(2, 2, -2, -r.height() / 2), 10), gloss);
  if (look == 1) p.strokePath(Rounded(r.adjusted(1, 1, -1, -1), 11), QPen(QColor(255, 255, 255, 200), 2));
  // For 105 x 93 the tile r is (3, 2, 99 x 87), so the icon sits at x 31.5 to 73.5 and y 12 to 54,
  // and the caption box runs from y 57 with height 89 - 54 - 6 = 29.
  const QRectF icon(r.center().x() - 21, r.top() + 10, 42, 42);
  DrawEmoji(p, icon, QString::fromUtf8(s.emoji));
  DrawCentred(p, QRectF(r.left(), icon.bottom() + 3, r.width(), r.bottom() - icon.bottom() - 6),
              QString::fromUtf8(s.caption), Cjk(15, QFont::Bold, true),
              Qt::white, QColor(0, 0, 0, 70));
  return img;
}

QImage Padlock(int size, bool open) {
  QImage img = NewImage(size, size);
  QPainter p(&img);
  Prepare(p);
  const qreal s = size;
  const QColor body = open ? QColor(46, 160, 82) : QColor(150, 158, 170);
  const QColor dark = open ? QColor(24, 120, 56) : QColor(104, 112, 126);
  // Shackle.
  QPainterPath shackle;
  // Every measure is a fraction of size; at 24 pixels the shackle runs from x 7.2 to 16.8 with a
  // 2.4-pixel pen.
  const qreal left = s * 0.30, right = s * 0.70, top = s * 0.10;
  const qreal base = s * 0.48;
  if (open) {
    shackle.moveTo(left, base);
    shackle.lineTo(left, s * 0.30);
    // Starting at 180 degrees and sweeping -180 runs from the left leg over the top to the right;
    // the open arc is raised by 0.06 s, and its right leg stops at 0.22 s, well above the body's
    // top at 0.44 s.
    shackle.arcTo(QRectF(left, top - s * 0.06, right - left, s * 0.36), 180, -180);
    shackle.lineTo(right, s * 0.22);
  } else {
    shackle.moveTo(left, base);
    shackle.lineTo(left, s * 0.32);
    shackle.arcTo(QRectF(left, top, right - left, s * 0.40), 180, -180);
    // The closed shackle's right leg goes down to 0.48 s, below the body's top edge, so the body
    // drawn next covers both leg ends.
    shackle.lineTo(right, base);
  }
  p.setPen(QPen(dark, s * 0.10, Qt::SolidLine, Qt::RoundCap));
  p.drawPath(shackle);
  // Body.
  const QRectF b(s * 0.16, s * 0.44, s * 0.68, s * 0.48);
  QLinearGradient g(0, b.top(), 0, b.bottom());
  g.setColorAt(0, body.lighter(120));
  g.setColorAt(1, body);
  p.setPen(QPen(dark, 1));
  p.setBrush(g);
  p.drawRoundedRect(b, s * 0.08, s * 0.08);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  // A white circle and a slot below it form the keyhole at the body's centre.
  p.drawEllipse(QPointF(s * 0.5, b.center().y() - s * 0.03), s * 0.06, s * 0.06);
  p.drawRect(QRectF(s * 0.475, b.center().y(), s * 0.05, s * 0.12));
  return img;
}

QImage HoverMarker(int width, int height) {
  QImage img = NewImage(width, height);
  QPainter p(&img);
  Prepare(p);
  // The box starts at x 6.5, leaving the left 6 pixels for the pointer whose tip at x 6 touches
  // it.
  const QRectF r(6.5, 1.5, width - 8, height - 3);
  p.fillPath(Rounded(r, 6), QColor(255, 154, 64, 38));
  p.strokePath(Rounded(r, 6), QPen(QColor(255, 140, 40), 1.6));
  QPainterPath arrow;
  arrow.moveTo(0.5, height / 2.0 - 5);
  arrow.lineTo(6, height / 2.0);
  // For a 31-pixel height the pointer spans y 10.5 to 20.5.
  arrow.lineTo(0.5, height / 2.0 + 5);
  arrow.closeSubpath();
  p.fillPath(arrow, QColor(255, 140, 40));
  return img;
}

}  // namespace

void MakeMainWindow() {
  Save(Background(1075, 769, 3, false), "pic/main_background.jpg");

  // The frame of everything the learner sees, 928 x 690: title band, tool bar band (the tool bar
  // stands at 46, 118, 847 x 96), the content card around the pages (27, 237, 869 x 410), footer.
  const int w = 928, h = 690;
  // The white fill is fully covered by the body gradient painted next.
  QImage img = NewImage(w, h, Qt::white);
  QPainter p(&img);
  Prepare(p);
  QLinearGradient body(0, 0, 0, h);
  body.setColorAt(0, QColor(240, 246, 254));
  body.setColorAt(1, QColor(222, 235, 251));
  p.fillRect(img.rect(), body);
  // Title band.
  QLinearGradient head(0, 0, w, 0);
  head.setColorAt(0, QColor(18, 62, 130));
  head.setColorAt(0.6, QColor(30, 108, 206));
  head.setColorAt(1, QColor(64, 150, 236));
  p.fillRect(QRectF(0, 0, w, 106), head);
  p.save();
  p.setClipRect(QRectF(0, 0, w, 106));
  // Five rings with radii 90 to 226 in steps of 34 and alpha 34 down to 14, clipped so they stay
  // inside the title band.
  for (int k = 0; k < 5; ++k) {
    p.setPen(QPen(QColor(255, 255, 255, 34 - 5 * k), 1.3));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(w - 150, 20), 90 + 34 * k, 90 + 34 * k);
  }
  p.restore();
  DrawEmblem(p, QRectF(30, 20, 66, 66), QColor(255, 255, 255, 40), Qt::white);
  // The dark copy of the title, drawn one pixel right and two down, is a shadow under the white
  // copy drawn next.
  p.setPen(QColor(0, 0, 0, 60));
  p.setFont(Cjk(30, QFont::Bold));
  p.drawText(QRectF(112, 19, 520, 44), Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8("林墨川快速阅读培训系统"));
  p.setPen(Qt::white);
  p.drawText(QRectF(111, 17, 520, 44), Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8("林墨川快速阅读培训系统"));
  QFont sub = Cjk(14);
  // Adds 3 pixels between characters of the subtitle.
  sub.setLetterSpacing(QFont::AbsoluteSpacing, 3);
  p.setFont(sub);
  p.setPen(QColor(214, 232, 255));
  p.drawText(QRectF(113, 62, 520, 24), Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8("科学训练 · 高效阅读 · 终身受益"));
  p.setPen(QPen(kOrange, 3));
  p.drawLine(QPointF(0, 106.5), QPointF(w, 106.5));
  // Tool bar band (the tool bar's pictures use its upper 86 pixels).
  const QRectF bar(36, 113, w - 72, 92);
  DrawShadow(p, bar, 12, 4, QColor(30, 80, 150, 50), {0, 2});
  QLinearGradient bg(0, bar.top(), 0, bar.bottom());
  bg.setColorAt(0, Qt::white);
  bg.setColorAt(1, QColor(236, 244, 254));
  p.fillPath(Rounded(bar, 12), bg);
  p.strokePath(Rounded(bar, 12), QPen(QColor(198, 218, 242), 1));
  // Ribbon behind the current-lesson label (white text at 40, 206).
  {
    QPainterPath ribbon;
    // The ribbon's right end is a notch: the edge steps in from x 352 to 340 at mid-height (y 219)
    // and back out.
    ribbon.moveTo(24, 205);
    ribbon.lineTo(352, 205);
    ribbon.lineTo(340, 219);
    ribbon.lineTo(352, 233);
    ribbon.lineTo(24, 233);
    ribbon.closeSubpath();
    QLinearGradient rg(24, 0, 352, 0);
    rg.setColorAt(0, QColor(22, 84, 170));
    rg.setColorAt(1, QColor(52, 136, 226));
    // The shadow is 320 wide, ending at x 344, inside the notch.
    DrawShadow(p, QRectF(24, 205, 320, 28), 2, 2, QColor(10, 40, 90, 60), {0, 1.5});
    p.fillPath(ribbon, rg);
  }
  // Content card.
  const QRectF card(20, 234, w - 40, 420);
  DrawShadow(p, card, 10, 5, QColor(30, 80, 150, 60), {0, 3});
  p.fillPath(Rounded(card, 10), Qt::white);
  p.strokePath(Rounded(card, 10), QPen(QColor(190, 212, 240), 1));
  // Footer.
  p.setPen(kGrey);
  p.setFont(Cjk(12));
  p.drawText(QRectF(0, h - 32, w, 26), Qt::AlignCenter, QString::fromUtf8("专注 · 坚持 · 每天进步一点点"));
  p.setPen(QPen(QColor(150, 180, 220), 1));
  p.setBrush(Qt::NoBrush);
  // The half-pixel inset puts the 1-pixel border on the outermost pixels.
  p.drawRect(QRectF(0.5, 0.5, w - 1, h - 1));
  // Painting is ended before the image is saved.
  p.end();
  Save(img, "pic/main_frame.png");

  // Close and minimise buttons of the title band (on the dark band).
  Save(CornerButton(23, 25, true, false, true), "pic/main_close.png");
  // The second flag selects the hot picture, as the file names show.
  Save(CornerButton(23, 25, true, true, true), "pic/main_close.hot.png");
  Save(CornerButton(23, 25, false, false, true), "pic/main_minimise.png");
  Save(CornerButton(23, 25, false, true, true), "pic/main_minimise.hot.png");

  // Main tool bar: ten buttons 83 x 95, picture above caption.
  struct Tool {
    const char* picture;
    const char* emoji;
    const char* caption;
  };
  const Tool tools[] = {
      {"main_tool_training_system", "📚", "训练体系"},  {"main_tool_growth_record", "📈", "成长记录"},   {"main_tool_eye_quotient", "👁️", "眼商训练"},
      {"main_tool_attention", "🎯", "注意力训练"}, {"main_tool_schulte", "🔢", "舒尔特表"},   {"main_tool_mandala", "🏵️", "曼陀罗卡"},
      {"main_tool_view_span", "🔭", "视幅扩展"},  {"main_tool_silent_reading", "🤫", "无声阅读"},  {"main_tool_reading", "📖", "阅读训练"},
      {"main_tool_student_centre", "🎓", "学员中心"},
  };
  // Each tool gives two files, the plain name and the name with .hot, so ten tools write twenty
  // files.
  for (const Tool& t : tools) {
    for (bool hot : {false, true})
      Save(ToolFace(83, 95, QString::fromUtf8(t.emoji), QString::fromUtf8(t.caption), hot),
           QString("pic/%1%2.png").arg(t.picture, hot ? ".hot" : ""));
  }

  // Lesson entry page: four buttons 105 x 93, normal and hot (a disabled button is drawn faded).
  const Stage stages[] = {
      {"main_stage_eye_quotient", "👁️", "眼商训练", QColor(66, 146, 240), QColor(22, 94, 196)},
      {"main_stage_method_practice", "🚀", "方法实战", QColor(60, 190, 140), QColor(18, 138, 96)},
      {"main_stage_self_use", "💡", "自主运用", QColor(255, 170, 80), QColor(232, 118, 28)},
      {"main_stage_lesson_results", "🏆", "本节成绩", QColor(156, 120, 236), QColor(104, 70, 196)},
  };
  // Look 0 is the normal face and look 1 the hot one.
  for (const Stage& s : stages) {
    Save(StageFace(s, 105, 93, 0), QString("pic/%1.png").arg(s.picture));
    Save(StageFace(s, 105, 93, 1), QString("pic/%1.hot.png").arg(s.picture));
  }
  // The enter button of the course panel (the enter button lies over it, 97 x 33).
  Save(ActionButton(97, 33, QString::fromUtf8("进入学习"), false, 15), "pic/main_enter_button.png");
  Save(ActionButton(97, 33, QString::fromUtf8("进入学习"), true, 15), "pic/main_enter_button.hot.png");

  // Lesson list marks (24 x 24): 4 an open lesson, 5 a locked one.
  SaveImageList("lesson_locks", {{4, Padlock(24, true)}, {5, Padlock(24, false)}});
  // Hover markers of the training-item labels (79 x 31, transparent).
  Save(HoverMarker(79, 31), "pic/main_course_item_marker.png");
  // The same marker picture is saved under two names.
  Save(HoverMarker(79, 31), "pic/main_menu_item_marker.png");
}

}  // namespace gen
