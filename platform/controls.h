// Controls in the vocabulary the window code is written in: Left/Top/Width/Height, Visible, Enabled,
// Caption, Hint, Color, Font, Align and OnClick-style events. Geometry is synchronous: after a
// change of Align, Visible or size the children's bounds are already right.
#pragma once

#include <QAccessible>
#include <QImage>
#include <QString>
#include <QWidget>

class QLineEdit;
#include <functional>
#include <vector>

#include "platform/colors.h"
#include "platform/picture.h"

namespace morva {

enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
enum class TAlignment { taLeftJustify, taRightJustify, taCenter };
enum class TTextLayout { tlTop, tlCenter, tlBottom };

// Where a rectangle goes so that its top-left lies inside area: moved in whole when it fits, else to
// the area's left or top edge (what does not fit hangs out right and below, never above or left).
QPoint PlaceInside(const QRect& bounds, const QRect& area);

// An event slot: assigning again replaces the handler.
using TNotifyEvent = std::function<void()>;
using TMouseEvent = std::function<void(Qt::MouseButton button, int x, int y)>;
using TMouseMoveEvent = std::function<void(int x, int y)>;

class TControl;

class TFont {
 public:
  QString Name = QStringLiteral("微软雅黑");
  int Size = 9;    // points at 96 dpi
  int Pixels = 0;  // when set, the height in pixels instead of Size
  TColor Color = clWindowText;
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  bool StrikeOut = false;
  int Weight = 0;  // a weight between the two (light, medium ...); 0 when Bold tells it
  QFont ToQFont() const;
  // The font a font dialog gave (family, size, weight, slant, lines), in the given colour; a size in
  // points counts at 96 dpi, as everywhere in the program.
  static TFont FromQFont(const QFont& font, TColor color);
};

// A font as the window code gives it: a face name, a size in points (96 dpi) or in pixels, a colour.
TFont WindowFont(const QString& name, int points, TColor color, bool bold = false);
TFont PixelFont(const QString& name, int pixels, TColor color, bool bold = false);

class TControl : public QWidget {
  Q_OBJECT
 public:
  explicit TControl(QWidget* parent = nullptr, const QString& name = {});

  QString Name() const { return objectName(); }
  int Left() const { return x(); }
  int Top() const { return y(); }
  int Width() const { return width(); }
  int Height() const { return height(); }
  void SetLeft(int v) { SetBounds(v, Top(), Width(), Height()); }
  void SetTop(int v) { SetBounds(Left(), v, Width(), Height()); }
  void SetWidth(int v) { SetBounds(Left(), Top(), v, Height()); }
  void SetHeight(int v) { SetBounds(Left(), Top(), Width(), v); }
  virtual void SetBounds(int left, int top, int width, int height);
  int ClientWidth() const { return width(); }
  int ClientHeight() const { return height(); }

  bool Visible() const;
  void SetVisible(bool on) { setVisible(on); }
  void setVisible(bool on) override;  // every show and hide realigns the parent
  bool Enabled() const { return isEnabledTo(nullptr) || (!parentWidget() && isEnabled()); }
  void SetEnabled(bool on);
  QString Caption() const { return caption_; }
  virtual void SetCaption(const QString& text);
  QString Hint() const { return hint_; }
  void SetHint(const QString& hint);
  bool ShowHint() const { return showHint_; }
  void SetShowHint(bool on);
  TColor Color() const { return color_; }
  void SetColor(TColor color);
  const TFont& Font() const { return font_; }
  void SetFont(const TFont& font);
  void SetFontColor(TColor color);
  void SetAlign(TAlign align);
  // Places the aligned children inside the client area, in the classic order top, bottom, left, right, client.
  void Realign();
  // Centres the control in its parent; in a parent smaller than the control its top-left part shows.
  void CenterInParent();
  void BringToFront() { raise(); }
  TControl* Parent() const { return dynamic_cast<TControl*>(parentWidget()); }

  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TNotifyEvent OnMouseEnter;
  TNotifyEvent OnMouseLeave;
  TMouseEvent OnMouseDown;
  TMouseEvent OnMouseUp;
  TMouseMoveEvent OnMouseMove;

  // Lets the made pixels of the control's compiled-in pictures go (its window has long been hidden).
  virtual void ForgetPictures() {}
  // Runs OnClick as a call from code (exceptions pass to the caller).
  virtual void Click();
  // A click as the learner makes it, with the mouse, the keyboard or an assistive tool (inside the guard).
  void ClickAsLearner() { ClickFromMouse(); }
  // Whether Tab reaches the control and Return or Space clicks it.
  bool TakesKeyboardClicks() const { return keyboardClicks_; }
  // What assistive tools are told the control is.
  virtual QAccessible::Role AccessibleRole() const { return QAccessible::Client; }
  // Draws what has a size of its own, apart from the bounds and Font (a picture at its own size, the
  // fonts of a chart, column widths), at `factor` times its design size: the scaling of a panel for a
  // small screen calls it (platform/scaling.h).
  virtual void ScaleContent(double /*factor*/) {}

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  // Paints the control's own face; the default fills Color when one was set.
  virtual void Paint(QPainter& painter);
  // The part of the control that aligned children fill; a bevelled panel keeps its bevels free.
  virtual QRect ClientArea() const { return rect(); }
  virtual void FontChanged() { update(); }
  virtual void ClickFromMouse();
  bool hot_ = false;
  bool pressed_ = false;

  // Makes the control a button for the keyboard: Tab reaches it, Return or Space clicks it.
  void AcceptKeyboardClicks();
  // The learner brought the focus here (Tab, a click, the keys): keys act. Focus that the window hands
  // out when it shows does not count, so a stray Return presses nothing.
  bool KeysAct() const { return hasFocus() && learnerFocus_; }
  // The focus frame shows once the keyboard is in use here (Tab, or a key that moved something).
  bool ShowsFocus() const { return KeysAct() && focusFrame_; }
  void NoteKeyboardUse() { learnerFocus_ = focusFrame_ = true; }
  void PaintFocusFrame(QPainter& painter, const QRect& r) const;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  // The name assistive tools read: the caption, else the hint (lists name the item the keys are on).
  virtual QString AccessibleText() const;
  void UpdateAccessibleName();

 private:
  QString caption_;
  QString hint_;
  bool showHint_ = false;
  TColor color_ = clNone;
  TFont font_;
  TAlign align_ = TAlign::alNone;
  QSize lastSize_;
  bool keyboardClicks_ = false;
  bool learnerFocus_ = false;
  bool focusFrame_ = false;
  bool spaceDown_ = false;
};

enum class TBevel { bvNone, bvLowered, bvRaised };

class TPanel : public TControl {
  Q_OBJECT
 public:
  using TControl::TControl;
  TAlignment Alignment = TAlignment::taCenter;
  // One-pixel bevels, the outer one drawn first; each takes a pixel of the client area on every side.
  void SetBevels(TBevel outer, TBevel inner);
  TBevel BevelInner() const { return bevelInner_; }
  QRect ClientArea() const override;
 protected:
  void Paint(QPainter& painter) override;
 private:
  TBevel bevelOuter_ = TBevel::bvNone;
  TBevel bevelInner_ = TBevel::bvNone;
};

class TImage : public TControl {
  Q_OBJECT
 public:
  using TControl::TControl;
  // The picture is made (decoded) when first drawn or asked for.
  const QImage& Picture() const { return picture_.Image(); }
  void SetPicture(const TPicture& picture);
  void ForgetPictures() override { picture_.Forget(); }
  bool Stretch = false;
  bool Center = false;
  bool Proportional = false;
  // Where the picture is drawn, in the control's coordinates.
  QRect PictureRect() const;
  // A picture drawn at its own size shrinks with its panel, so what it shows stays under the controls
  // laid over it.
  void ScaleContent(double factor) override;
 protected:
  void Paint(QPainter& painter) override;
 private:
  TPicture picture_;
  double pictureScale_ = 1.0;
};

class TLabel : public TControl {
  Q_OBJECT
 public:
  explicit TLabel(QWidget* parent = nullptr, const QString& name = {});
  void SetCaption(const QString& text) override;
  QAccessible::Role AccessibleRole() const override { return QAccessible::StaticText; }
  bool AutoSize = true;
  bool WordWrap = false;
  TAlignment Alignment = TAlignment::taLeftJustify;
  TTextLayout Layout = TTextLayout::tlTop;
  void AdjustSize();
 protected:
  void Paint(QPainter& painter) override;
  void FontChanged() override;
};

// A flat or raised button painted by the program, optionally with a picture (normal and hot).
class TSpeedButton : public TControl {
  Q_OBJECT
 public:
  explicit TSpeedButton(QWidget* parent = nullptr, const QString& name = {});
  QAccessible::Role AccessibleRole() const override { return QAccessible::Button; }
  bool Flat = false;
  bool Down = false;
  TPicture Glyph;
  TPicture HotGlyph;  // made only once the pointer is over the button
  void ForgetPictures() override {
    Glyph.Forget();
    HotGlyph.Forget();
  }
 protected:
  void Paint(QPainter& painter) override;
};

class TButton : public TSpeedButton {
  Q_OBJECT
 public:
  using TSpeedButton::TSpeedButton;
};

// A check box; setting Checked from code fires OnClick when the value changes, as a click does.
class TCheckBox : public TControl {
  Q_OBJECT
 public:
  explicit TCheckBox(QWidget* parent = nullptr, const QString& name = {});
  QAccessible::Role AccessibleRole() const override { return QAccessible::CheckBox; }
  bool Checked() const { return checked_; }
  void SetChecked(bool on);
 protected:
  void Paint(QPainter& painter) override;
  void ClickFromMouse() override;
 private:
  bool checked_ = false;
};

// A one-line text box; the window code reads and writes its Text.
class TEdit : public TControl {
  Q_OBJECT
 public:
  explicit TEdit(QWidget* parent = nullptr, const QString& name = {});
  QString Text() const;
  void SetText(const QString& text);
  // Typing limits: at most n characters; digits only.
  void SetMaxLength(int n);
  void SetDigitsOnly(bool on);
  // Runs on every change of the text, typed or set from code.
  TNotifyEvent OnChange;
 protected:
  void resizeEvent(QResizeEvent* event) override;
  void FontChanged() override;
 private:
  QLineEdit* edit_;
};

class TImageList {
 public:
  int Width = 16;
  int Height = 16;
  std::vector<TPicture> Images;
  int Count() const { return int(Images.size()); }
  // Takes ":/imagelists/<folder>/<i>.png" for i = 0, 1, ... until one is missing. The first is decoded
  // at once (it gives the list its size), the others when first drawn.
  void LoadFolder(const QString& folder);
  void Draw(QPainter& painter, int x, int y, int index) const;
};

}  // namespace morva
