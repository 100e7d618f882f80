/*
 * Draws a grid of push buttons on one control, each with a caption, a hint and an optional image
 * index, and turns clicks and keys into OnButtonClicked calls with the button's index. Layout is
 * computed on demand from the control's width and the fixed button size, so painting, hit-testing
 * and tooltips all share ItemRect. The hovered button (hot_) and the keyboard-focused button
 * (focused_) are tracked separately. The mouse moves the first, while arrows and Home/End move the
 * second, and Enter or Space clicks the focused button.
 */
#include "platform/button_group.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>

#include "platform/dispatch.h"

namespace morva {

TButtonGroup::TButtonGroup(QWidget* parent, const QString& name) : TControl(parent, name) { setFocusPolicy(Qt::TabFocus); }

void TButtonGroup::AddItem(const QString& caption, const QString& hint) {
  // A new item starts with no image (-1).
  Items.push_back({caption, hint, -1});
  update();
}

int TButtonGroup::ImageIndex(int index) const { return index >= 0 && index < Count() ? Items[size_t(index)].ImageIndex : -1; }

void TButtonGroup::SetImageIndex(int index, int imageIndex) {
  if (index < 0 || index >= Count()) return;
  Items[size_t(index)].ImageIndex = imageIndex;
  update();
}

QRect TButtonGroup::ItemRect(int index) const {
  // Buttons flow left to right and wrap. Both max calls keep at least one button per row and avoid
  // a division by zero. Example: width 250 and ButtonWidth 80 give 3 per row, so index 4 sits at
  // (80, ButtonHeight).
  const int perRow = std::max(1, width() / std::max(1, ButtonWidth));
  return QRect((index % perRow) * ButtonWidth, (index / perRow) * ButtonHeight, ButtonWidth, ButtonHeight);
}

// A linear scan that gives -1 for a point in no button, such as the gap past the last column.
int TButtonGroup::HitTest(QPoint p) const {
  for (int i = 0; i < Count(); ++i) {
    if (ItemRect(i).contains(p)) return i;
  }
  return -1;
}

void TButtonGroup::ClickItem(int index) {
  // Out-of-range indexes and a missing handler are ignored.
  if (index < 0 || index >= Count() || !OnButtonClicked) return;
  GuardedCall([&] { OnButtonClicked(index); });
}

void TButtonGroup::focusInEvent(QFocusEvent* e) {
  // Focus lands on the first button when none valid is focused, for example after items were
  // removed, and on -1 when the group is empty.
  if (focused_ < 0 || focused_ >= Count()) {
    focused_ = Count() > 0 ? 0 : -1;
    UpdateAccessibleName();
  }
  TControl::focusInEvent(e);
}

void TButtonGroup::keyPressEvent(QKeyEvent* e) {
  int next = focused_;
  switch (e->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up: next = focused_ - 1; break;
    case Qt::Key_Right:
    case Qt::Key_Down: next = focused_ + 1; break;
    case Qt::Key_Home: next = 0; break;
    case Qt::Key_End: next = Count() - 1; break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      // Enter or Space clicks only when KeysAct() is true, a valid button is focused and no
      // modifier but the keypad flag is held; otherwise the base class gets the key.
      if (!KeysAct() || focused_ < 0 || focused_ >= Count() || (e->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        TControl::keyPressEvent(e);
        return;
      }
      e->accept();
      // Holding the key repeats the event but clicks only once.
      if (!e->isAutoRepeat()) ClickItem(focused_);
      return;
    default: TControl::keyPressEvent(e); return;
  }
  e->accept();
  // Arrow keys are still accepted on an empty group, which then has nothing to move.
  if (Count() == 0) return;
  NoteKeyboardUse();
  // Clamped, so Left on the first button or Right on the last stays put instead of wrapping
  // around.
  focused_ = std::clamp(next, 0, Count() - 1);
  UpdateAccessibleName();
  update();
}

QString TButtonGroup::AccessibleText() const {
  if (focused_ < 0 || focused_ >= Count()) return TControl::AccessibleText();
  const auto& item = Items[size_t(focused_)];
  const QString caption = item.Caption.trimmed(), hint = item.Hint.trimmed();
  // The text is the caption, plus the hint when it adds something. Example: caption "A" with hint
  // "Open A" gives "A Open A".
  if (hint.isEmpty() || hint == caption) return caption;
  return caption.isEmpty() ? hint : caption + QLatin1Char(' ') + hint;
}

void TButtonGroup::Paint(QPainter& painter) {
  TControl::Paint(painter);
  painter.setFont(font());
  for (int i = 0; i < Count(); ++i) {
    // Shrunk by one pixel so the borders of neighbouring buttons don't overlap. The half-pixel
    // inset below keeps the rounded outline on pixel centres.
    const QRect r = ItemRect(i).adjusted(0, 0, -1, -1);
    QLinearGradient face(r.topLeft(), r.bottomLeft());
    face.setColorAt(0, i == hot_ ? QColor(255, 246, 222) : QColor(252, 252, 252));
    face.setColorAt(1, i == hot_ ? QColor(250, 214, 150) : QColor(220, 226, 234));
    painter.setPen(QColor(150, 160, 175));
    painter.setBrush(face);
    painter.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    const int image = Items[size_t(i)].ImageIndex;
    // Example: with 16-pixel images, a button 48 px or wider takes this branch.
    if (Images && image >= 0 && image < Images->Count() && r.width() >= 3 * Images->Width) {
      // A wide button (the reading window's modes) shows its mark beside the caption.
      Images->Draw(painter, r.left() + 6, r.top() + (r.height() - Images->Height) / 2 + 1, image);
      painter.setPen(ToQColor(Font().Color));
    } else if (Images && image >= 0 && image < Images->Count()) {
      Images->Draw(painter, r.left() + (r.width() - Images->Width) / 2 + 1, r.top() + (r.height() - Images->Height) / 2 + 1,
                   image);
      // A narrow button draws its image centred behind the caption and the caption in white over
      // it.
      painter.setPen(Qt::white);
    } else {
      painter.setPen(ToQColor(Font().Color));
    }
    painter.drawText(r, Qt::AlignCenter, Items[size_t(i)].Caption);
    // The focus frame uses the full, unshrunk rectangle.
    if (i == focused_ && ShowsFocus()) PaintFocusFrame(painter, ItemRect(i));
  }
}

bool TButtonGroup::event(QEvent* e) {
  if (e->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(e);
    const int i = HitTest(help->pos());
    if (ShowHint() && i >= 0 && !Items[size_t(i)].Hint.isEmpty()) {
      QToolTip::showText(help->globalPos(), Items[size_t(i)].Hint, this);
    } else {
      QToolTip::hideText();
    }
    // Tooltip events are always consumed here, so the base class never shows a tooltip of its own
    // for this control.
    return true;
  }
  return TControl::event(e);
}

void TButtonGroup::mouseReleaseEvent(QMouseEvent* e) {
  TControl::mouseReleaseEvent(e);
  const int i = HitTest(e->position().toPoint());
  // The click fires on release, for the left button over an item only. Where the press started is
  // not checked.
  if (e->button() == Qt::LeftButton && i >= 0) ClickItem(i);
}

void TButtonGroup::mouseMoveEvent(QMouseEvent* e) {
  TControl::mouseMoveEvent(e);
  const int i = HitTest(e->position().toPoint());
  // Repaints only when the hovered button changes.
  if (i != hot_) {
    hot_ = i;
    update();
  }
}

void TButtonGroup::leaveEvent(QEvent* e) {
  TControl::leaveEvent(e);
  // Leaving the control clears the hover highlight.
  hot_ = -1;
  update();
}

}  // namespace morva
