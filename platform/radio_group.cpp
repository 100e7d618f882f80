#include "platform/radio_group.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QSignalBlocker>

#include "platform/dispatch.h"

namespace morva {

TRadioGroup::TRadioGroup(QWidget* parent, const QString& name) : TControl(parent, name), group_(new QButtonGroup(this)) {
  group_->setExclusive(true);
  QObject::connect(group_, &QButtonGroup::idClicked, group_, [this](int id) {
    if (id == index_) return;
    index_ = id;
    if (OnClick) GuardedCall(OnClick);
  });
}

void TRadioGroup::SetItems(const QStringList& items) {
  for (QRadioButton* b : buttons_) delete b;
  buttons_.clear();
  index_ = -1;
  for (int i = 0; i < items.size(); ++i) {
    auto* b = new QRadioButton(items[i], this);
    b->setFont(font());
    b->setAccessibleName(items[i]);
    group_->addButton(b, i);
    b->show();
    buttons_.push_back(b);
  }
  LayOut();
}

void TRadioGroup::SetItemIndex(int index) {
  if (index < 0 || index >= Count()) {
    index_ = -1;
    group_->setExclusive(false);
    for (QRadioButton* b : buttons_) b->setChecked(false);
    group_->setExclusive(true);
    return;
  }
  index_ = index;
  const QSignalBlocker quiet(group_);
  buttons_[size_t(index)]->setChecked(true);
}

void TRadioGroup::LayOut() {
  if (buttons_.empty()) return;
  const int columns = std::max(1, Columns);
  const int rows = (Count() + columns - 1) / columns;
  const int margin = 8;
  const int cellW = std::max(1, (width() - 2 * margin) / columns);
  const int cellH = std::max(1, (height() - 2 * margin) / rows);
  for (int i = 0; i < Count(); ++i) {
    buttons_[size_t(i)]->setGeometry(margin + (i % columns) * cellW, margin + (i / columns) * cellH, cellW, cellH);
  }
}

void TRadioGroup::resizeEvent(QResizeEvent* e) {
  TControl::resizeEvent(e);
  LayOut();
}

void TRadioGroup::FontChanged() {
  for (QRadioButton* b : buttons_) {
    b->setFont(font());
    QPalette p = b->palette();
    p.setColor(QPalette::WindowText, ToQColor(Font().Color));
    b->setPalette(p);
  }
  update();
}

}  // namespace morva
