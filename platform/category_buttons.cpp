/*
 * Draws a vertical list of buttons grouped in categories and flattened into one running index:
 * category 0's items come first, then category 1's. Each row is ButtonHeight tall and shifted up
 * by the scroll offset scroll_. ItemAt and IndexOf convert between the running index and a
 * category/item pair, and ItemRect, HitTest, Paint and the keys all go through them. A slim scroll
 * bar on the right is kept in step with scroll_ by SyncScrollBar, which runs on resize, on show
 * and on every paint. Selection, keyboard focus and the hovered row are three separate pairs, and
 * mouse and key clicks both end in ClickItem.
 */
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QWheelEvent>
#include <algorithm>

#include "platform/containers.h"
#include "platform/dispatch.h"

namespace morva {

namespace {
// Width of the scroll bar; ItemRect narrows the rows by this plus kBarGap while the bar is needed.
constexpr int kBarWidth = 8;
constexpr int kBarGap = 2;     // between the items and the bar
constexpr int kEndMargin = 6;  // below the last item when the list is scrolled to its end
const char* const kSlimBar =
    "QScrollBar:vertical { background: transparent; width: 8px; margin: 0; }"
    "QScrollBar::groove:vertical { background: rgba(0, 0, 0, 18); border-radius: 4px; }"
    "QScrollBar::handle:vertical { background: rgba(60, 80, 110, 120); border-radius: 4px; min-height: 28px; }"
    "QScrollBar::handle:vertical:hover, QScrollBar::handle:vertical:pressed { background: rgba(60, 80, 110, 190); }"
    "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; border: none; background: none; }"
    "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }";
}  // namespace

TCategoryButtons::TCategoryButtons(QWidget* parent, const QString& name)
    : TControl(parent, name), bar_(new QScrollBar(Qt::Vertical, this)) {
  setFocusPolicy(Qt::StrongFocus);
  bar_->setObjectName(QStringLiteral("scrollBar"));
  bar_->setFocusPolicy(Qt::NoFocus);  // the list takes the keys
  bar_->setStyleSheet(QString::fromLatin1(kSlimBar));
  bar_->setCursor(Qt::ArrowCursor);
  bar_->hide();
  bar_->installEventFilter(this);  // the wheel over the bar moves the list as over the items
  // Runs when the user drags or pages the bar. SyncScrollBar sets the value under a signal
  // blocker, so its own changes don't arrive here. Using bar_ as the context ties the connection
  // to the bar's lifetime.
  QObject::connect(bar_, &QScrollBar::valueChanged, bar_, [this](int value) {
    if (value == scroll_) return;
    scroll_ = value;
    update();
  });
}

// Sets the selection without checking the pair against Categories and without running
// OnSelectedItemChange; an out-of-range pair just leaves no row drawn as selected.
void TCategoryButtons::SelectItem(int category, int item) {
  selectedCategory_ = category;
  selectedItem_ = item;
  update();
}

int TCategoryButtons::ContentHeight() const { return ItemCount() * ButtonHeight; }

int TCategoryButtons::ItemCount() const {
  int n = 0;
  for (const auto& c : Categories) n += int(c.Items.size());
  return n;
}

// Walks the categories, subtracting each one's size. With categories of 3 and 2 items, index 4
// passes category 0 (4 - 3 = 1) and lands on category 1, item 1. A negative index, or one past the
// total, gives false and leaves category and item untouched.
bool TCategoryButtons::ItemAt(int index, int& category, int& item) const {
  if (index < 0) return false;
  for (int c = 0; c < int(Categories.size()); ++c) {
    const int n = int(Categories[size_t(c)].Items.size());
    if (index < n) {
      category = c;
      item = index;
      return true;
    }
    index -= n;
  }
  return false;
}

// Inverse of ItemAt: with the same sizes, (1, 1) gives 1 + 3 = 4. Returns -1 for any pair outside
// Categories, which callers use to check the selected, focused and hot pairs.
int TCategoryButtons::IndexOf(int category, int item) const {
  if (category < 0 || category >= int(Categories.size())) return -1;
  if (item < 0 || item >= int(Categories[size_t(category)].Items.size())) return -1;
  int index = item;
  for (int c = 0; c < category; ++c) index += int(Categories[size_t(c)].Items.size());
  return index;
}

// The largest scroll offset is the overflow plus kEndMargin of blank space below the last row.
// With 10 rows of 24 pixels (240) in a 200-pixel view, the limit is 240 - 200 + 6 = 46. Without a
// bar it is 0, so the list can't scroll.
int TCategoryButtons::ScrollOffsetLimit() const { return NeedsScrollBar() ? ContentHeight() - ViewPixels() + kEndMargin : 0; }

void TCategoryButtons::ScrollTo(int offset) {
  scroll_ = std::clamp(offset, 0, ScrollOffsetLimit());
  SyncScrollBar();
  update();
}

// Clamps scroll_ first, because the items or the size may have shrunk. It then places the bar at
// the right edge inside ItemRightMargin and copies range, steps and value into it.
void TCategoryButtons::SyncScrollBar() {
  const bool needed = NeedsScrollBar();
  scroll_ = std::clamp(scroll_, 0, ScrollOffsetLimit());
  const QRect place(width() - ItemRightMargin - kBarWidth, 0, kBarWidth, ViewPixels());
  if (bar_->geometry() != place) bar_->setGeometry(place);
  {
    // Blocks valueChanged so these settings don't feed back into scroll_ while range and value
    // change one after another.
    const QSignalBlocker quiet(bar_);
    bar_->setRange(0, ScrollOffsetLimit());
    bar_->setPageStep(std::max(1, ViewPixels()));
    bar_->setSingleStep(std::max(1, ButtonHeight));
    bar_->setValue(scroll_);
  }
  // Changes visibility only when it is wrong, so the bar isn't shown or hidden again on every
  // paint.
  if (bar_->isHidden() == needed) bar_->setVisible(needed);
}

void TCategoryButtons::wheelEvent(QWheelEvent* e) {
  // One notch of 120 angle units moves one row, and turning the wheel forward (positive y) lowers
  // the offset. A delta of 240 with 24-pixel rows moves the list up by 48 pixels before ScrollTo
  // clamps it.
  ScrollTo(scroll_ - e->angleDelta().y() / 120 * ButtonHeight);
  e->accept();
}

bool TCategoryButtons::eventFilter(QObject* watched, QEvent* e) {
  if (watched == bar_ && e->type() == QEvent::Wheel) {
    // Handled here and swallowed so the bar doesn't also scroll itself.
    wheelEvent(static_cast<QWheelEvent*>(e));
    return true;
  }
  return TControl::eventFilter(watched, e);
}

void TCategoryButtons::resizeEvent(QResizeEvent* e) {
  TControl::resizeEvent(e);
  SyncScrollBar();
}

void TCategoryButtons::showEvent(QShowEvent* e) {
  SyncScrollBar();
  TControl::showEvent(e);
}

QRect TCategoryButtons::ItemRect(int category, int item) const {
  const int index = IndexOf(category, item);
  if (index < 0) return {};
  // Rows span the width between ItemIndent and ItemRightMargin, less the bar and its gap while the
  // bar is needed. The top is the row's running index times ButtonHeight minus the scroll offset,
  // so it can be negative or below the view.
  const int w = width() - ItemIndent - ItemRightMargin - (NeedsScrollBar() ? kBarWidth + kBarGap : 0);
  return QRect(ItemIndent, index * ButtonHeight - scroll_, w, ButtonHeight);
}

bool TCategoryButtons::HitTest(QPoint p, int& category, int& item) const {
  // Points below the view height never hit. On a miss both outputs end as -1, which mouseMoveEvent
  // relies on to clear the hovered row.
  if (p.y() >= ViewPixels()) return false;
  for (int index = 0; ItemAt(index, category, item); ++index) {
    if (ItemRect(category, item).contains(p)) return true;
  }
  category = item = -1;
  return false;
}

void TCategoryButtons::ClickItem(int category, int item) {
  // OnSelectedItemChange runs only when the pair differs, and before OnButtonClicked.
  // OnButtonClicked runs on every click, even on the row already selected. Keyboard focus follows
  // only a pair that names an existing item.
  const bool changed = category != SelectedCategory() || item != SelectedItem();
  SelectItem(category, item);
  if (changed && OnSelectedItemChange) GuardedCall(OnSelectedItemChange);
  if (IndexOf(category, item) >= 0) {
    focusedCategory_ = category;
    focusedItem_ = item;
    UpdateAccessibleName();
  }
  if (OnButtonClicked) GuardedCall([&] { OnButtonClicked(category, item); });
}

void TCategoryButtons::FocusItem(int index) {
  int c = -1, i = -1;
  if (!ItemAt(index, c, i)) return;
  focusedCategory_ = c;
  focusedItem_ = i;
  ScrollIntoView(c, i);
  UpdateAccessibleName();
  update();
}

// QRect::bottom is top + height - 1, hence the +1. A 24-pixel row at top 190 in a 200-pixel view
// has bottom 213, so the list scrolls by 213 + 1 - 200 = 14 and the row ends at 199.
void TCategoryButtons::ScrollIntoView(int category, int item) {
  const QRect r = ItemRect(category, item);
  if (r.top() < 0) {
    ScrollTo(scroll_ + r.top());
  } else if (r.bottom() >= ViewPixels()) {
    ScrollTo(scroll_ + r.bottom() + 1 - ViewPixels());
  }
}

void TCategoryButtons::focusInEvent(QFocusEvent* e) {
  // With no valid focused row, focus goes to the selected row, or else to the first one; with no
  // items at all, nothing is focused.
  if (IndexOf(focusedCategory_, focusedItem_) < 0) {
    const int selected = IndexOf(selectedCategory_, selectedItem_);
    int c = -1, i = -1;
    if (ItemAt(selected >= 0 ? selected : 0, c, i)) {
      focusedCategory_ = c;
      focusedItem_ = i;
      UpdateAccessibleName();
    }
  }
  TControl::focusInEvent(e);
}

void TCategoryButtons::keyPressEvent(QKeyEvent* e) {
  const int count = ItemCount();
  const int current = IndexOf(focusedCategory_, focusedItem_);
  // A page is one row less than the rows that fit, and at least 1: a 200-pixel view of 24-pixel
  // rows pages by 8 - 1 = 7.
  const int page = std::max(1, ViewPixels() / std::max(1, ButtonHeight) - 1);
  int next = current;
  switch (e->key()) {
    case Qt::Key_Up: next = current - 1; break;
    case Qt::Key_Down: next = current + 1; break;
    case Qt::Key_Home: next = 0; break;
    case Qt::Key_End: next = count - 1; break;
    case Qt::Key_PageUp: next = current - page; break;
    case Qt::Key_PageDown: next = current + page; break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      // Return, Enter and Space click only with a focused row and with no modifier other than the
      // keypad's; otherwise the key goes to the base class.
      if (!KeysAct() || current < 0 || (e->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        TControl::keyPressEvent(e);
        return;
      }
      e->accept();
      // Auto-repeated keys are still accepted but don't click again.
      if (!e->isAutoRepeat()) ClickItem(focusedCategory_, focusedItem_);
      return;
    default: TControl::keyPressEvent(e); return;
  }
  e->accept();
  // Navigation keys are accepted even on an empty list, so they don't reach the parent.
  if (count == 0) return;
  NoteKeyboardUse();
  // With no focused row, current is -1, so Down gives 0 and Up gives -2; the clamp to 0..count-1
  // maps both onto a real row.
  FocusItem(std::clamp(next, 0, count - 1));
}

QString TCategoryButtons::AccessibleText() const {
  if (IndexOf(focusedCategory_, focusedItem_) < 0) return TControl::AccessibleText();
  return Categories[size_t(focusedCategory_)].Items[size_t(focusedItem_)].Caption.trimmed();
}

void TCategoryButtons::mouseReleaseEvent(QMouseEvent* e) {
  TControl::mouseReleaseEvent(e);
  int c = -1, i = -1;
  // Only a left-button release over a row clicks, and the release point decides the row, not where
  // the press began.
  if (e->button() == Qt::LeftButton && HitTest(e->position().toPoint(), c, i)) ClickItem(c, i);
}

void TCategoryButtons::mouseMoveEvent(QMouseEvent* e) {
  TControl::mouseMoveEvent(e);
  int c = -1, i = -1;
  HitTest(e->position().toPoint(), c, i);
  // Repaints only when the hovered row changes.
  if (c != hotCategory_ || i != hotItem_) {
    hotCategory_ = c;
    hotItem_ = i;
    update();
  }
}

void TCategoryButtons::leaveEvent(QEvent* e) {
  TControl::leaveEvent(e);
  hotCategory_ = hotItem_ = -1;
  update();
}

void TCategoryButtons::Paint(QPainter& painter) {
  SyncScrollBar();  // the items may have changed since the last look
  TControl::Paint(painter);
  painter.setFont(font());
  // Clips to the view height so rows scrolled partly out are cut at its edge.
  painter.setClipRect(QRect(0, 0, width(), ViewPixels()));
  int c = -1, i = -1;
  for (int index = 0; ItemAt(index, c, i); ++index) {
    const QRect r = ItemRect(c, i);
    // Rows wholly outside the view are skipped.
    if (r.bottom() < 0 || r.top() >= ViewPixels()) continue;
    const auto& item = Categories[size_t(c)].Items[size_t(i)];
    const bool selected = c == selectedCategory_ && i == selectedItem_;
    const bool hot = c == hotCategory_ && i == hotItem_;
    // Selected wins over hovered. The fill is drawn only when the colour converts to a valid
    // QColor; otherwise only the caption is drawn.
    const TColor fill = selected ? SelectedButtonColor : (hot ? HotButtonColor : ButtonColor);
    const QColor base = ToQColor(fill);
    if (base.isValid()) {
      QLinearGradient g(r.topLeft(), r.bottomLeft());
      g.setColorAt(0, base.lighter(112));
      g.setColorAt(1, base.darker(106));
      painter.setPen(QPen(base.darker(118), 1));
      painter.setBrush(g);
      // Inset by 1.5 so the 1-pixel outline falls on whole pixels inside the row.
      painter.drawRoundedRect(QRectF(r).adjusted(1.5, 1.5, -1.5, -1.5), 3, 3);
    }
    int textLeft = r.left() + 6;
    if (Images && item.ImageIndex >= 0) {
      const int iy = r.top() + (r.height() - Images->Height) / 2;
      Images->Draw(painter, r.left() + 4, iy, item.ImageIndex);
      // With a picture, the caption starts 8 pixels plus the picture's width from the row's left
      // edge; without one it starts 6 pixels in.
      textLeft = r.left() + 8 + Images->Width;
    }
    painter.setPen(ToQColor(Font().Color));
    painter.drawText(QRect(textLeft, r.top(), r.right() - textLeft, r.height()), Qt::AlignVCenter | Qt::AlignLeft,
                     item.Caption);
    if (ShowsFocus() && c == focusedCategory_ && i == focusedItem_) PaintFocusFrame(painter, r);
  }
}

}  // namespace morva
