// Pictures of the student centre page of the main window: the three page buttons, the links
// picture laid out under the link buttons, the contact picture and the payment picture.
// All details (organisation, telephone, address, codes) are placeholders of this project. The site's
// address is not drawn here: the program writes the one its links open into the two pictures.
#include <QPainterPath>
#include <QRandomGenerator>

#include "paint_kit.h"
#include "pictures.h"

namespace gen {

using namespace colours;

namespace {

// Sheet draws every student centre picture at this size.
const int kSheetW = 758, kSheetH = 405;  // the sub-page area right of the 106-pixel tool bar
const char* kOrg = "澄朗快速阅读学习中心（示例）";
const char* kPhone = "000-0000-0000";

// A page button of the student centre's tool bar: 106 x 100, icon above a white caption.
QImage CentreFace(const QString& emoji, const QString& caption, bool hot) {
  QImage img = NewImage(106, 100);
  QPainter p(&img);
  Prepare(p);
  // The 100 x 94 card sits 3 px in from each edge of the 106 x 100 picture, leaving a little room
  // for its shadow.
  const QRectF r(3, 3, 100, 94);
  QLinearGradient g(0, r.top(), 0, r.bottom());
  g.setColorAt(0, hot ? QColor(64, 150, 240) : QColor(36, 112, 206));
  g.setColorAt(1, hot ? QColor(140, 196, 250) : QColor(112, 164, 226));
  // The shadow goes first so the card is painted over it.
  DrawShadow(p, r, 10, 3, QColor(10, 40, 90, 70), {0, 2});
  p.fillPath(Rounded(r, 10), g);
  // Hot faces add a white inner border 1 px inside the edge, with a radius one smaller so it
  // follows the corner.
  if (hot) p.strokePath(Rounded(r.adjusted(1, 1, -1, -1), 9), QPen(QColor(255, 255, 255, 210), 2));
  // A 40-px icon is centred across the card 12 px below its top; the caption band begins 58 px
  // down.
  DrawEmoji(p, QRectF(r.center().x() - 20, r.top() + 12, 40, 40), emoji);
  DrawCentred(p, QRectF(r.left(), r.top() + 58, r.width(), 30), caption, Cjk(16, QFont::Bold), Qt::white,
              QColor(0, 0, 0, 80));
  return img;
}

// A made-up square code (finder squares and seeded modules); it encodes nothing.
void DrawPlaceholderCode(QPainter& p, const QRectF& r, unsigned seed) {
  // A grid of 25 x 25 modules whose size comes from the width alone, so r is taken as square: a
  // 118-px box gives modules of 4.72 px.
  const int n = 25;
  const qreal m = r.width() / n;
  // A white margin one module wide surrounds the grid.
  p.fillRect(r.adjusted(-m, -m, m, m), Qt::white);
  QRandomGenerator rng(seed);
  auto finder = [&](int fx, int fy) {
    // True in the 8 x 8 block at the top-left corner; calling it with x or y mirrored tests the
    // other two corners.
    return fx < 8 && fy < 8 ? true : false;
  };
  p.setPen(Qt::NoPen);
  p.setBrush(kNavy);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      // Modules in the three corner blocks stay empty for the finder squares; every other module
      // is dark with a 46% chance, from the seeded generator, so each seed gives a fixed pattern.
      const bool in_finder = finder(x, y) || finder(n - 1 - x, y) || finder(x, n - 1 - y);
      // Each module is 0.3 px larger than the grid step, so neighbours overlap slightly and
      // antialiasing leaves no light seams between them.
      if (!in_finder && rng.bounded(100) < 46) p.drawRect(QRectF(r.left() + x * m, r.top() + y * m, m + 0.3, m + 0.3));
    }
  // Each finder is a 7 x 7 dark square, a 5 x 5 white one and a 3 x 3 dark centre, placed at
  // modules (0, 0), (18, 0) and (0, 18).
  for (const QPointF o : {QPointF(0, 0), QPointF(n - 7, 0), QPointF(0, n - 7)}) {
    const QRectF outer(r.left() + o.x() * m, r.top() + o.y() * m, 7 * m, 7 * m);
    p.setBrush(kNavy);
    p.drawRect(outer);
    p.setBrush(Qt::white);
    p.drawRect(outer.adjusted(m, m, -m, -m));
    p.setBrush(kNavy);
    p.drawRect(outer.adjusted(2 * m, 2 * m, -2 * m, -2 * m));
  }
}

// A blank sheet with a pale vertical gradient; a plain gradient fill needs no render hints.
QImage Sheet() {
  QImage img = NewImage(kSheetW, kSheetH, Qt::white);
  QPainter p(&img);
  QLinearGradient g(0, 0, 0, kSheetH);
  g.setColorAt(0, QColor(250, 252, 255));
  g.setColorAt(1, QColor(232, 241, 253));
  p.fillRect(img.rect(), g);
  return img;
}

// The title sits at x 40, with a 68-px orange underline 38 px below the top of its box.
void Heading(QPainter& p, const QString& text, qreal y) {
  p.setPen(kNavy);
  p.setFont(Cjk(22, QFont::Bold));
  p.drawText(QRectF(40, y, 400, 34), Qt::AlignLeft | Qt::AlignVCenter, text);
  p.setPen(QPen(kOrange, 3, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(42, y + 38), QPointF(110, y + 38));
}

}  // namespace

void MakeStudentCentre() {
  struct Face {
    const char* control;
    const char* emoji;
    const char* caption;
  };
  const Face faces[] = {{"student_centre_links", "🏫", "了解澄朗"}, {"student_centre_contact", "☎️", "联系方式"}, {"student_centre_order", "🛒", "购买软件"}};
  // Six files are written, each control name once plain and once with .hot, for example
  // student_centre_links.png and student_centre_links.hot.png.
  for (const Face& f : faces)
    for (bool hot : {false, true})
      Save(CentreFace(QString::fromUtf8(f.emoji), QString::fromUtf8(f.caption), hot),
           QString("pic/%1%2.png").arg(f.control, hot ? ".hot" : ""));

  // Links picture: each entry fills the rectangle of the flat button that lies over it.
  {
    QImage img = Sheet();
    QPainter p(&img);
    Prepare(p);
    struct Entry {
      QRectF r;
      const char* emoji;
      const char* label;
    };
    // These rectangles must match the flat buttons laid over the picture: the left column is at x
    // 113 and the right at x 449.
    const Entry entries[] = {
        {{113, 37, 144, 36}, "🏠", "机构首页"},   {{113, 83, 144, 43}, "👩‍🏫", "师资介绍"},
        {{113, 134, 144, 41}, "⚡", "速读课程"}, {{113, 187, 145, 38}, "🧠", "记忆课程"},
        {{113, 233, 144, 43}, "💬", "学员反馈"},   {{449, 37, 143, 36}, "🏢", "机构简介"},
        {{449, 83, 143, 43}, "🗺️", "思维导图"}, {{449, 134, 143, 41}, "✍️", "写作提升"},
        {{449, 187, 143, 38}, "💻", "本软件介绍"},  {{449, 233, 143, 43}, "📝", "在线报名"},
        {{449, 283, 143, 43}, "📞", "联系我们"},
    };
    DrawEmblem(p, QRectF(22, 40, 68, 68), kBlue, Qt::white);
    DrawCentred(p, QRectF(0, 114, 112, 22), QString::fromUtf8("了解我们"), Cjk(14, QFont::Bold), kNavy);
    DrawCentred(p, QRectF(0, 136, 112, 20), QString::fromUtf8("课程与服务"), Cjk(11), kGrey);
    // Column headings.
    p.setPen(kGrey);
    p.setFont(Cjk(13, QFont::Medium));
    p.drawText(QRectF(113, 10, 150, 22), Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8("课程与师资"));
    p.drawText(QRectF(449, 10, 150, 22), Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8("关于我们"));
    for (const Entry& e : entries) {
      // The half-pixel inset keeps the 1-px outline sharp inside the button rectangle.
      const QRectF r = e.r.adjusted(0.5, 0.5, -0.5, -0.5);
      DrawShadow(p, r, 8, 2, QColor(20, 60, 120, 45), {0, 1.5});
      QLinearGradient g(0, r.top(), 0, r.bottom());
      g.setColorAt(0, Qt::white);
      g.setColorAt(1, QColor(232, 242, 254));
      p.fillPath(Rounded(r, 8), g);
      p.strokePath(Rounded(r, 8), QPen(QColor(186, 208, 236), 1));
      // The icon is the entry height less 12, capped at 26: a 36-px entry gets 24 and a 43-px one
      // gets 26.
      const qreal icon = std::min(r.height() - 12, 26.0);
      DrawEmoji(p, QRectF(r.left() + 10, r.center().y() - icon / 2, icon, icon), QString::fromUtf8(e.emoji));
      p.setPen(kNavy);
      p.setFont(Cjk(14, QFont::Medium));
      // The label box ends 17 px before the right edge, which leaves room for the chevron drawn 9
      // px in.
      p.drawText(QRectF(r.left() + 15 + icon, r.top(), r.width() - 32 - icon, r.height()), Qt::AlignLeft | Qt::AlignVCenter,
                 QString::fromUtf8(e.label));
      p.setPen(QPen(kSky, 1.6, Qt::SolidLine, Qt::RoundCap));
      const QPointF a(r.right() - 9, r.center().y());
      p.drawLine(a + QPointF(-4, -4), a);
      p.drawLine(a + QPointF(-4, 4), a);
    }
    // Bottom line over the more-link button (227, 345; 254 x 22): the program writes "了解更多请访问：" and the address,
    // underlined, centred on the button.
    p.end();
    Save(img, "pic/student_centre_links_sheet.png");
  }

  // Contact picture.
  {
    QImage img = Sheet();
    QPainter p(&img);
    Prepare(p);
    Heading(p, QString::fromUtf8("联系方式"), 28);
    const std::pair<const char*, QString> rows[] = {
        {"机构名称", QString::fromUtf8(kOrg)},
        {"客服电话", QString::fromLatin1(kPhone)},
        {"服务时间", QString::fromUtf8("周一至周五 9:00–17:30")},
        {"电子邮箱", QString::fromLatin1("service@example.com")},
        {"网　　址", QString()},  // the program writes the address at 134, 256; 330 x 30
        {"通信地址", QString::fromUtf8("示例省示例市学习路 1 号")},
    };
    // Rows fall every 40 px from y 96, so the fifth row lands at y 256; the count of 6 must match
    // the rows array.
    for (int i = 0; i < 6; ++i) {
      const qreal y = 96 + i * 40;
      p.setPen(kGrey);
      p.setFont(Cjk(15));
      // A full-width colon follows each label.
      p.drawText(QRectF(44, y, 90, 30), Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(rows[i].first) + "：");
      p.setPen(kInk);
      p.setFont(Cjk(16, QFont::Medium));
      p.drawText(QRectF(134, y, 330, 30), Qt::AlignLeft | Qt::AlignVCenter, rows[i].second);
    }
    for (int k = 0; k < 2; ++k) {
      // Two 118-px code boxes at x 486 and 622 each sit on a white card 8 px larger on every side
      // with its own shadow; seeds 101 and 102 give two different patterns.
      const QRectF box(486 + k * 136, 110, 118, 118);
      DrawShadow(p, box.adjusted(-8, -8, 8, 8), 8, 3, QColor(20, 60, 120, 50));
      p.fillPath(Rounded(box.adjusted(-8, -8, 8, 8), 8), Qt::white);
      DrawPlaceholderCode(p, box, 101 + k);
      DrawCentred(p, QRectF(box.left() - 10, box.bottom() + 12, box.width() + 20, 22),
                  QString::fromUtf8(k == 0 ? "官方账号（示例）" : "在线客服（示例）"), Cjk(13), kInk);
    }
    p.setPen(kGrey);
    p.setFont(Cjk(12));
    p.drawText(QRectF(40, kSheetH - 40, kSheetW - 80, 24), Qt::AlignLeft | Qt::AlignVCenter,
               QString::fromUtf8("以上为示例信息，正式发行时由发行单位填写。"));
    p.end();
    Save(img, "pic/student_centre_contact_sheet.png");
  }

  // Payment picture.
  {
    QImage img = Sheet();
    QPainter p(&img);
    Prepare(p);
    Heading(p, QString::fromUtf8("扫码付款"), 28);
    p.setPen(kInk);
    p.setFont(Cjk(16));
    p.drawText(QRectF(44, 92, 400, 30), Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8("林墨川快速阅读训练系统 · 单套"));
    p.setPen(QColor(220, 60, 40));
    p.setFont(Cjk(34, QFont::Bold));
    p.drawText(QRectF(44, 124, 300, 52), Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8("￥498"));
    p.setPen(kGrey);
    p.setFont(Cjk(14));
    const char* steps[] = {"1. 订单信息已提交，请扫描右侧付款码（示例）", "2. 付款时请备注您填写的姓名与电话",
                           "3. 客服核对后将在一个工作日内安排发货", "客服电话：000-0000-0000"};
    // Four lines every 32 px from y 192.
    for (int i = 0; i < 4; ++i)
      p.drawText(QRectF(44, 192 + i * 32, 420, 28), Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(steps[i]));
    // Same layout as the contact codes, but with a 150-px box, a 10-px card and seed 203.
    const QRectF box(540, 100, 150, 150);
    DrawShadow(p, box.adjusted(-10, -10, 10, 10), 10, 3, QColor(20, 60, 120, 50));
    p.fillPath(Rounded(box.adjusted(-10, -10, 10, 10), 10), Qt::white);
    DrawPlaceholderCode(p, box, 203);
    DrawCentred(p, QRectF(box.left() - 20, box.bottom() + 16, box.width() + 40, 22), QString::fromUtf8("付款码（示例）"),
                Cjk(13, QFont::Medium), kInk);
    p.end();
    Save(img, "pic/student_centre_payment_sheet.png");
  }
}

}  // namespace gen
