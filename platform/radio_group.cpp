/*
 * Places one WholeRadioButton per item inside a QGroupBox, row by row across Columns, and keeps
 * the chosen index in index_. An exclusive QButtonGroup gives the buttons their ids and reports
 * clicks. The layout is redone when the items, the size or the font change, and each time the item
 * font shrinks if a caption would overrun its cell.
 */
#include "platform/radio_group.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>
#include <QSignalBlocker>

#include "platform/dispatch.h"
#include "platform/radio_button.h"

namespace morva {

TRadioGroup::TRadioGroup(QWidget* parent, const QString& name)
    : TControl(parent, name), box_(new QGroupBox(this)), group_(new QButtonGroup(this)) {
  box_->setGeometry(rect());
  box_->setFont(font());
  group_->setExclusive(true);
  QObject::connect(group_, &QButtonGroup::idClicked, this, [this](int id) {
    // A click while the control is disabled is ignored as well; index_ is set before OnClick, so
    // the handler reads the new choice.
    if (!isEnabled() || id == index_) return;  // the item already chosen is no change
    index_ = id;
    if (OnClick) GuardedCall(OnClick);
  });
}

void TRadioGroup::SetCaption(const QString& text) {
  TControl::SetCaption(text);
  box_->setTitle(text);
}

void TRadioGroup::SetItems(const QStringList& items) {
  for (QRadioButton* b : buttons_) {
    group_->removeButton(b);
    delete b;
  }
  buttons_.clear();
  items_ = items;
  index_ = -1;
  for (int i = 0; i < items.size(); ++i) {
    auto* b = new WholeRadioButton(items[i], box_);
    b->setFont(font());
    b->setAccessibleName(items[i]);
    b->setCursor(Qt::PointingHandCursor);
    group_->addButton(b, i);
    buttons_.push_back(b);
    b->show();
  }
  LayOutItems();
}

void TRadioGroup::SetItemIndex(int index) {
  index_ = (index >= 0 && index < int(buttons_.size())) ? index : -1;
  // Exclusion is switched off while the buttons are set, because an exclusive group will not
  // uncheck its last checked button, and an index of -1 needs that; the blocker keeps the group's
  // signals quiet meanwhile.
  const QSignalBlocker quiet(group_);
  group_->setExclusive(false);
  for (size_t i = 0; i < buttons_.size(); ++i) buttons_[i]->setChecked(int(i) == index_);
  group_->setExclusive(true);
}

QRadioButton* TRadioGroup::ItemButton(int index) const {
  return (index >= 0 && index < int(buttons_.size())) ? buttons_[size_t(index)] : nullptr;
}

QPoint TRadioGroup::ItemPos(int index) const {
  if (QRadioButton* b = ItemButton(index)) return b->mapTo(this, QPoint(0, 0));
  // Outside the items: one row above the first.
  const int rowHeight = buttons_.empty() ? height() / 4 : buttons_[0]->height();
  return QPoint(10, (buttons_.empty() ? 20 : buttons_[0]->y()) - rowHeight);
}

void TRadioGroup::resizeEvent(QResizeEvent* event) {
  TControl::resizeEvent(event);
  box_->setGeometry(rect());
  LayOutItems();
}

void TRadioGroup::FontChanged() {
  box_->setFont(font());
  QPalette p = box_->palette();
  p.setColor(QPalette::WindowText, ToQColor(Font().Color));
  box_->setPalette(p);
  LayOutItems();
}

void TRadioGroup::LayOutItems() {
  if (buttons_.empty()) return;
  // The caption takes one font line above the rows. For example, 5 items in 2 columns make 3 rows
  // with a margin of 8, and a control 200 wide gives cells of (200 - 16) / 2 = 92 pixels.
  const int top = box_->title().isEmpty() ? 8 : QFontMetrics(box_->font()).height() + 8;
  const int columns = std::max(1, Columns);
  const int rows = (int(buttons_.size()) + columns - 1) / columns;
  const int margin = columns > 1 ? 8 : 16;
  const int cellWidth = std::max(1, (width() - 2 * margin) / columns);
  const int rowHeight = std::max(1, (height() - top - 8) / rows);
  FitItemFont(cellWidth);
  for (size_t i = 0; i < buttons_.size(); ++i) {
    const int column = int(i) % columns, row = int(i) / columns;
    buttons_[i]->setGeometry(margin + column * cellWidth, top + row * rowHeight, cellWidth, rowHeight);
  }
}

void TRadioGroup::FitItemFont(int cellWidth) {
  // The items take the group's font. The indicator beside each caption keeps its size when the group is
  // scaled down for a small screen, so a caption that then would run past its cell gets a smaller font,
  // down to three quarters of the group's.
  QFont itemFont = font();
  // Measuring puts the trial font on every button, so the buttons keep the last size tried.
  auto widest = [this, &itemFont] {
    int w = 0;
    for (QRadioButton* b : buttons_) {
      b->setFont(itemFont);
      w = std::max(w, b->sizeHint().width());
    }
    return w;
  };
  // Three quarters, rounded up: a 13-pixel font may shrink to (39 + 3) / 4 = 10. A font set in
  // points has a pixel size of -1, so the loop stops after one measurement.
  const int smallest = (itemFont.pixelSize() * 3 + 3) / 4;
  while (widest() > cellWidth && itemFont.pixelSize() > smallest) itemFont.setPixelSize(itemFont.pixelSize() - 1);
}

}  // namespace morva

