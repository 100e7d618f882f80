/*
 * Implements TControl, the painted QWidget base of the program's controls, with its plain
 * subclasses (panel, image, label, speed button, check box, edit, image list) and TFont
 * conversion. TControl keeps its own caption, hint, colour and TFont, paints through the virtual
 * Paint, and turns a left press and release inside it into OnClick through ClickFromMouse. Aligned
 * children are placed by Realign, which runs when a control's size really changes (tracked in
 * lastSize_) and when an aligned child is moved, shown, hidden or realigned.
 */
#include "platform/controls.h"

#include <QFile>
#include <QRegularExpressionValidator>
#include <cmath>

#include <QLineEdit>
#include <QSignalBlocker>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include "platform/dispatch.h"
#include "platform/fonts.h"
#include "platform/image_codec.h"

namespace morva {

QFont TFont::ToQFont() const {
  // Pixels and Weight override what MakeFont gives only when positive.
  QFont f = MakeFont(Name, Size, Bold);
  if (Pixels > 0) f.setPixelSize(Pixels);
  if (Weight > 0) f.setWeight(QFont::Weight(Weight));
  f.setItalic(Italic);
  f.setUnderline(Underline);
  f.setStrikeOut(StrikeOut);
  return f;
}

TFont TFont::FromQFont(const QFont& font, TColor color) {
  TFont f;
  f.Name = font.family();
  // Pixels come from the point size at 96 dots per inch, and Size back from them: 9 points give 12
  // pixels and Size 9, 12 points give 16 pixels and Size 12.
  f.Pixels = font.pixelSize() > 0 ? font.pixelSize() : std::max(1, int(std::lround(font.pointSizeF() * 96.0 / 72.0)));
  f.Size = std::max(1, int(std::lround(f.Pixels * 72.0 / 96.0)));
  f.Color = color;
  f.Bold = font.bold();
  // Normal and bold weights become 0, so ToQFont leaves the weight to the Bold flag.
  f.Weight = font.weight() == QFont::Normal || font.weight() == QFont::Bold ? 0 : int(font.weight());
  f.Italic = font.italic();
  f.Underline = font.underline();
  f.StrikeOut = font.strikeOut();
  return f;
}

TFont WindowFont(const QString& name, int points, TColor color, bool bold) {
  TFont f;
  f.Name = name;
  f.Size = points;
  f.Color = color;
  f.Bold = bold;
  return f;
}

TFont PixelFont(const QString& name, int pixels, TColor color, bool bold) {
  // ToQFont uses Pixels whenever it is positive, so the 9 points take effect only for a pixel
  // count of 0 or less.
  TFont f = WindowFont(name, 9, color, bold);
  f.Pixels = pixels;
  return f;
}

QPoint PlaceInside(const QRect& bounds, const QRect& area) {
  // The top-left is clamped so the rectangle fits the area, with the area's left and top winning
  // when it is too large: area width 100, left 80, width 40 gives x 60; width 120 gives x 0.
  const int x = std::max(area.left(), std::min(bounds.left(), area.right() + 1 - bounds.width()));
  const int y = std::max(area.top(), std::min(bounds.top(), area.bottom() + 1 - bounds.height()));
  return {x, y};
}

// Registers the accessible interface of the controls (control_access.cpp).
void InstallControlAccessibility();

TControl::TControl(QWidget* parent, const QString& name) : QWidget(parent) {
  // Called by every constructor; the installation itself runs once (a function-local static).
  InstallControlAccessibility();
  setObjectName(name);
  setFont(font_.ToQFont());
  // Tracking lets mouseMoveEvent and hot-state painting work without a button held.
  setMouseTracking(true);
  lastSize_ = size();
}

void TControl::SetBounds(int left, int top, int w, int h) {
  // Negative sizes become 0.
  const QRect wanted(left, top, std::max(0, w), std::max(0, h));
  if (!parentWidget()) {
    // A window is moved and resized separately, since setGeometry on a top-level widget places the
    // area inside its frame.
    move(wanted.topLeft());
    resize(wanted.size());
  } else {
    setGeometry(wanted);
  }
  // Children are realigned only when the size really changed, so a plain move costs no layout.
  if (size() != lastSize_) {
    lastSize_ = size();
    Realign();
  }
  // An aligned control asks its parent to lay it out again, which may replace the bounds just set.
  if (align_ != TAlign::alNone) {
    if (auto* p = Parent()) p->Realign();
  }
}

void TControl::CenterInParent() {
  const QWidget* parent = parentWidget();
  if (!parent) return;
  // Example: a 100x50 control in a 300x200 parent goes to (100, 75); a control larger than its
  // parent goes to its top or left edge.
  const QRect centred((parent->width() - Width()) / 2, (parent->height() - Height()) / 2, Width(), Height());
  const QPoint at = PlaceInside(centred, parent->rect());
  SetBounds(at.x(), at.y(), Width(), Height());
}

// With a parent, this reports whether the control itself is set to show, even while an ancestor is
// hidden.
bool TControl::Visible() const { return parentWidget() ? !isHidden() : isVisible(); }

void TControl::setVisible(bool on) {
  const bool was = Visible();
  QWidget::setVisible(on);
  // Realign skips hidden children, so showing or hiding an aligned control gives its space back or
  // takes it.
  if (was != Visible() && align_ != TAlign::alNone) {
    if (auto* p = Parent()) p->Realign();
  }
}

void TControl::SetEnabled(bool on) {
  setEnabled(on);
  update();
}

void TControl::SetCaption(const QString& text) {
  caption_ = text;
  // The accessible name prefers the caption, so it changes with it.
  UpdateAccessibleName();
  update();
}

void TControl::SetHint(const QString& hint) {
  hint_ = hint;
  // The tooltip stays empty until ShowHint is on, while the hint still feeds the accessible
  // description.
  setToolTip(showHint_ ? hint_ : QString());
  UpdateAccessibleName();
}

void TControl::SetShowHint(bool on) {
  showHint_ = on;
  setToolTip(showHint_ ? hint_ : QString());
}

void TControl::SetColor(TColor color) {
  color_ = color;
  update();
}

void TControl::SetFont(const TFont& font) {
  font_ = font;
  setFont(font_.ToQFont());
  FontChanged();
}

void TControl::SetFontColor(TColor color) {
  // A colour alone leaves the QFont as it is; FontChanged lets subclasses apply it.
  font_.Color = color;
  FontChanged();
}

void TControl::SetAlign(TAlign align) {
  align_ = align;
  // The parent is realigned even for alNone; such a child is left out and keeps its last geometry.
  if (auto* p = Parent()) p->Realign();
}

void TControl::Realign() {
  QRect client = ClientArea();
  std::vector<TControl*> kids;
  for (QObject* o : children()) {
    auto* c = dynamic_cast<TControl*>(o);
    if (c && !c->isWindow() && c->align_ != TAlign::alNone && !c->isHidden()) kids.push_back(c);
  }
  auto place = [](TControl* c, const QRect& r) {
    c->setGeometry(r);
    if (c->size() != c->lastSize_) {
      c->lastSize_ = c->size();
      c->Realign();
    }
  };
  // Passes run top, bottom, left, right, client, each taking its controls' room from the client
  // rectangle. Example: client 400x300, alTop of height 40 gets (0, 0, 400, 40) and moves the top
  // to 40; alBottom of height 30 gets y 270; alClient gets y 40 to 269.
  for (TAlign pass : {TAlign::alTop, TAlign::alBottom, TAlign::alLeft, TAlign::alRight, TAlign::alClient}) {
    std::vector<TControl*> group;
    for (auto* c : kids) {
      if (c->align_ == pass) group.push_back(c);
    }
    // Stable sorting by the current edge keeps controls stacked in their present order, the lowest
    // alBottom or rightmost alRight going to the outer edge; ties keep child order.
    std::stable_sort(group.begin(), group.end(), [pass](TControl* a, TControl* b) {
      switch (pass) {
        case TAlign::alTop: return a->y() < b->y();
        case TAlign::alBottom: return a->y() + a->height() > b->y() + b->height();
        case TAlign::alLeft: return a->x() < b->x();
        case TAlign::alRight: return a->x() + a->width() > b->x() + b->width();
        default: return false;
      }
    });
    for (auto* c : group) {
      switch (pass) {
        case TAlign::alTop:
          place(c, QRect(client.left(), client.top(), client.width(), c->height()));
          client.setTop(client.top() + c->height());
          break;
        case TAlign::alBottom:
          place(c, QRect(client.left(), client.bottom() + 1 - c->height(), client.width(), c->height()));
          client.setBottom(client.bottom() - c->height());
          break;
        case TAlign::alLeft:
          place(c, QRect(client.left(), client.top(), c->width(), client.height()));
          client.setLeft(client.left() + c->width());
          break;
        case TAlign::alRight:
          place(c, QRect(client.right() + 1 - c->width(), client.top(), c->width(), client.height()));
          client.setRight(client.right() - c->width());
          break;
        default:
          // Every alClient control gets the same remaining rectangle.
          place(c, client);
      }
    }
  }
}

void TControl::Click() {
  // Runs the handler directly, unlike ClickFromMouse, which goes through GuardedCall.
  if (OnClick) OnClick();
}

void TControl::ClickFromMouse() {
  if (OnClick) GuardedCall(OnClick);
}

void TControl::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  Paint(painter);
  // The focus frame is drawn after Paint so it stays on top, and only on controls that take
  // keyboard clicks.
  if (keyboardClicks_ && ShowsFocus()) PaintFocusFrame(painter, rect());
}

void TControl::Paint(QPainter& painter) {
  // clNone and clDefault give an invalid colour, so nothing is filled.
  const QColor c = ToQColor(color_);
  if (c.isValid()) painter.fillRect(rect(), c);
}

void TControl::mousePressEvent(QMouseEvent* e) {
  // Only a left press arms a click; any other button clears it.
  pressed_ = e->button() == Qt::LeftButton;
  update();
  if (OnMouseDown) {
    const auto pos = e->position().toPoint();
    GuardedCall([&] { OnMouseDown(e->button(), pos.x(), pos.y()); });
  }
}

void TControl::mouseReleaseEvent(QMouseEvent* e) {
  // A click needs a left press and a left release inside the control; OnMouseUp runs before
  // OnClick.
  const bool click = pressed_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
  pressed_ = false;
  update();
  if (OnMouseUp) {
    const auto pos = e->position().toPoint();
    GuardedCall([&] { OnMouseUp(e->button(), pos.x(), pos.y()); });
  }
  if (click) ClickFromMouse();
}

void TControl::mouseDoubleClickEvent(QMouseEvent* e) {
  // A quick second click: a control whose double-click means nothing takes it as a press, so that the
  // release after it makes a click of its own.
  if (e->button() == Qt::LeftButton && OnDblClick) {
    // Clearing the press keeps the release after a double-click from also clicking.
    pressed_ = false;
    GuardedCall(OnDblClick);
    return;
  }
  // The second click then arms a click of its own, as a press does.
  mousePressEvent(e);
}

void TControl::mouseMoveEvent(QMouseEvent* e) {
  if (OnMouseMove) {
    const auto pos = e->position().toPoint();
    GuardedCall([&] { OnMouseMove(pos.x(), pos.y()); });
  }
}

void TControl::enterEvent(QEnterEvent*) {
  // hot_ is read by the painting of subclasses such as speed and tool buttons.
  hot_ = true;
  update();
  if (OnMouseEnter) GuardedCall(OnMouseEnter);
}

void TControl::leaveEvent(QEvent*) {
  hot_ = false;
  update();
  if (OnMouseLeave) GuardedCall(OnMouseLeave);
}

void TControl::resizeEvent(QResizeEvent*) {
  // lastSize_ is shared with SetBounds and Realign, so one size change realigns the children once.
  if (size() != lastSize_) {
    lastSize_ = size();
    Realign();
  }
}

void TPanel::SetBevels(TBevel outer, TBevel inner) {
  bevelOuter_ = outer;
  bevelInner_ = inner;
  // The client area depends on the bevels, so aligned children are placed again.
  Realign();
  update();
}

QRect TPanel::ClientArea() const {
  // Each bevel other than bvNone takes one pixel on each side: two bevels on a 100x50 panel leave
  // (2, 2, 96, 46).
  const int inset = (bevelOuter_ != TBevel::bvNone) + (bevelInner_ != TBevel::bvNone);
  return rect().adjusted(inset, inset, -inset, -inset);
}

namespace {
void DrawBevel(QPainter& painter, QRect r, TBevel bevel) {
  const QColor light(255, 255, 255), shadow(160, 160, 160);
  // Raised draws light top-left and shadow bottom-right; any other bevel the reverse.
  const QColor topLeft = bevel == TBevel::bvRaised ? light : shadow;
  const QColor bottomRight = bevel == TBevel::bvRaised ? shadow : light;
  painter.setPen(topLeft);
  painter.drawLine(r.topLeft(), r.topRight());
  painter.drawLine(r.topLeft(), r.bottomLeft());
  painter.setPen(bottomRight);
  painter.drawLine(r.bottomLeft(), r.bottomRight());
  painter.drawLine(r.topRight(), r.bottomRight());
}
}  // namespace

void TPanel::Paint(QPainter& painter) {
  TControl::Paint(painter);
  QRect edge = rect();
  for (TBevel bevel : {bevelOuter_, bevelInner_}) {
    if (bevel == TBevel::bvNone) continue;
    // The outer bevel is drawn on the edge and the inner one pixel inside it.
    DrawBevel(painter, edge, bevel);
    edge.adjust(1, 1, -1, -1);
  }
  if (!Caption().isEmpty()) {
    painter.setPen(ToQColor(Font().Color));
    painter.setFont(font());
    const int flags = Qt::AlignVCenter | (Alignment == TAlignment::taCenter ? Qt::AlignHCenter
                                          : Alignment == TAlignment::taRightJustify ? Qt::AlignRight
                                                                                   : Qt::AlignLeft);
    painter.drawText(rect(), flags, Caption());
  }
}

void TImage::SetPicture(const TPicture& picture) {
  picture_ = picture;
  update();
}

QRect TImage::PictureRect() const {
  const QImage& picture = picture_.Image();
  // Unstretched, the picture keeps its size times the content scale at the top-left: a 200x100
  // picture at 0.5 takes 100x50. Stretch fills the control; Proportional keeps the aspect from the
  // top-left; Center then centres either.
  QRect target(QPoint(0, 0), (QSizeF(picture.size()) * pictureScale_).toSize());
  if (Stretch) {
    target = rect();
    if (Proportional) target = QRect(QPoint(0, 0), picture.size().scaled(size(), Qt::KeepAspectRatio));
  }
  if (Center) target.moveCenter(rect().center());
  return target;
}

void TImage::ScaleContent(double factor) {
  // The scale changes only unstretched pictures, since PictureRect ignores it when Stretch is on.
  pictureScale_ = factor;
  update();
}

void TImage::Paint(QPainter& painter) {
  TControl::Paint(painter);
  const QImage& picture = picture_.Image();
  if (picture.isNull()) return;
  if (pictureScale_ != 1.0 && !Stretch) painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(PictureRect(), picture);
}

TLabel::TLabel(QWidget* parent, const QString& name) : TControl(parent, name) {}

void TLabel::SetCaption(const QString& text) {
  TControl::SetCaption(text);
  if (AutoSize) AdjustSize();
}

void TLabel::FontChanged() {
  if (AutoSize) AdjustSize();
  update();
}

void TLabel::AdjustSize() {
  const QFontMetrics fm(font());
  if (WordWrap) {
    // Word wrap keeps the width and takes the height of the wrapped text; the 100000-pixel box
    // leaves the height free.
    const QRect r = fm.boundingRect(QRect(0, 0, std::max(1, Width()), 100000), Qt::TextWordWrap, Caption());
    SetBounds(Left(), Top(), Width(), r.height());
  } else {
    const QRect r = fm.boundingRect(QRect(0, 0, 100000, 100000), 0, Caption());
    // Without wrap the width fits the text plus one pixel, and the height is at least one line.
    SetBounds(Left(), Top(), r.width() + 1, std::max(fm.height(), r.height()));
  }
}

void TLabel::Paint(QPainter& painter) {
  TControl::Paint(painter);
  painter.setFont(font());
  painter.setPen(isEnabled() ? ToQColor(Font().Color) : QColor(128, 128, 128));
  int flags = Alignment == TAlignment::taCenter ? Qt::AlignHCenter
              : Alignment == TAlignment::taRightJustify ? Qt::AlignRight
                                                         : Qt::AlignLeft;
  if (WordWrap) flags |= Qt::TextWordWrap;
  flags |= Layout == TTextLayout::tlCenter ? Qt::AlignVCenter : Layout == TTextLayout::tlBottom ? Qt::AlignBottom : Qt::AlignTop;
  painter.drawText(rect(), flags, Caption());
}

TSpeedButton::TSpeedButton(QWidget* parent, const QString& name) : TControl(parent, name) { AcceptKeyboardClicks(); }

void TSpeedButton::Paint(QPainter& painter) {
  TControl::Paint(painter);
  const QImage& glyph = (hot_ && !HotGlyph.isNull()) ? HotGlyph.Image() : Glyph.Image();
  const bool sunk = Down || pressed_;
  // A face is drawn unless the button is flat, or for a flat button that is hot without a glyph,
  // or when it is sunk; with no Color, flat buttons get a translucent white and others a light
  // blue-grey.
  if (!Flat || (hot_ && glyph.isNull()) || sunk) {
    QColor face = ToQColor(Color());
    if (!face.isValid()) face = Flat ? QColor(255, 255, 255, 60) : QColor(236, 241, 248);
    if (sunk) face = face.darker(112);
    painter.setPen(QPen(Flat ? QColor(255, 255, 255, 120) : QColor(120, 140, 170), 1));
    painter.setBrush(face);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
  }
  if (!glyph.isNull()) {
    // A glyph larger than the button (a button scaled down to fit a small screen) shrinks with it.
    QSize size = glyph.size();
    // The glyph only shrinks, never grows: a 48x48 glyph in a 32x24 button is drawn 24x24.
    if (size.width() > width() || size.height() > height()) size.scale(this->size(), Qt::KeepAspectRatio);
    QRect r(QPoint(0, 0), size);
    r.moveCenter(rect().center());
    if (sunk) r.translate(1, 1);
    painter.setOpacity(isEnabled() ? 1.0 : 0.45);
    painter.drawImage(r, glyph);
    painter.setOpacity(1.0);
  }
  if (!Caption().isEmpty()) {
    painter.setFont(font());
    painter.setPen(isEnabled() ? ToQColor(Font().Color) : QColor(140, 140, 140));
    painter.drawText(rect().translated(sunk ? 1 : 0, sunk ? 1 : 0), Qt::AlignCenter, Caption());
  }
}

TCheckBox::TCheckBox(QWidget* parent, const QString& name) : TControl(parent, name) { AcceptKeyboardClicks(); }

void TCheckBox::SetChecked(bool on) {
  // Setting the same state does nothing; a change runs OnClick directly rather than through the
  // guard.
  if (checked_ == on) return;
  checked_ = on;
  update();
  if (OnClick) OnClick();
}

void TCheckBox::ClickFromMouse() {
  // The state flips before the handler runs, so OnClick reads the new state.
  checked_ = !checked_;
  update();
  TControl::ClickFromMouse();
}

void TCheckBox::Paint(QPainter& painter) {
  TControl::Paint(painter);
  // The box is at most 13 pixels, vertically centred, and the caption starts 4 pixels to its
  // right.
  const int box = std::min(13, height());
  const QRect r(0, (height() - box) / 2, box, box);
  painter.setPen(QColor(110, 110, 110));
  painter.setBrush(Qt::white);
  painter.drawRect(r.adjusted(0, 0, -1, -1));
  if (checked_) {
    painter.setPen(QPen(QColor(30, 30, 30), 2));
    painter.drawLine(r.left() + 3, r.center().y(), r.center().x() - 1, r.bottom() - 3);
    painter.drawLine(r.center().x() - 1, r.bottom() - 3, r.right() - 2, r.top() + 3);
  }
  painter.setFont(font());
  painter.setPen(isEnabled() ? ToQColor(Font().Color) : QColor(128, 128, 128));
  painter.drawText(rect().adjusted(box + 4, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, Caption());
}

TEdit::TEdit(QWidget* parent, const QString& name) : TControl(parent, name), edit_(new QLineEdit(this)) {
  edit_->setGeometry(rect());
  edit_->setFont(font());
  // Typing runs OnChange through the guard; SetText blocks this signal and calls the handler
  // itself.
  QObject::connect(edit_, &QLineEdit::textChanged, edit_, [this] {
    if (OnChange) GuardedCall(OnChange);
  });
}

QString TEdit::Text() const { return edit_->text(); }

void TEdit::SetText(const QString& text) {
  if (edit_->text() == text) return;
  // A change from code calls OnChange as a call, so that its errors reach the caller; typing goes
  // through the guard.
  {
    const QSignalBlocker quiet(edit_);
    edit_->setText(text);
  }
  if (OnChange) OnChange();
}

void TEdit::SetMaxLength(int n) { edit_->setMaxLength(n); }

void TEdit::SetDigitsOnly(bool on) {
  // The pattern accepts an empty text as well as any run of digits.
  static const QRegularExpression digits(QStringLiteral("[0-9]*"));
  edit_->setValidator(on ? new QRegularExpressionValidator(digits, edit_) : nullptr);
}

void TEdit::resizeEvent(QResizeEvent* e) {
  TControl::resizeEvent(e);
  edit_->setGeometry(rect());
}

void TEdit::FontChanged() {
  edit_->setFont(font());
  QPalette p = edit_->palette();
  p.setColor(QPalette::Text, ToQColor(Font().Color));
  edit_->setPalette(p);
}

void TImageList::LoadFolder(const QString& folder) {
  Images.clear();
  // Reads numbered PNGs from the resource folder from 0 up to the first missing one; the first
  // sets Width and Height, and if it cannot be loaded the list stays empty.
  for (int i = 0;; ++i) {
    const QString path = QStringLiteral(":/imagelists/%1/%2.png").arg(folder).arg(i);
    if (!QFile::exists(path)) break;
    TPicture picture = LoadPicture(path);
    if (i == 0) {
      if (picture.isNull()) break;
      Width = picture.width();
      Height = picture.height();
    }
    Images.push_back(picture);
  }
}

void TImageList::Draw(QPainter& painter, int x, int y, int index) const {
  // An index out of range draws nothing; each image is drawn scaled to Width by Height.
  if (index < 0 || index >= Count()) return;
  painter.drawImage(QRect(x, y, Width, Height), Images[size_t(index)]);
}

}  // namespace morva
