#include "platform/choice_controls.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QComboBox>
#include <QRadioButton>
#include <QSignalBlocker>

#include "platform/dispatch.h"

namespace morva {

TComboBox::TComboBox(QWidget* parent, const QString& name) : TControl(parent, name), combo_(new QComboBox(this)) {
  combo_->setEditable(false);
  combo_->setGeometry(rect());
  combo_->setFont(font());
  combo_->setAccessibleName(name);
  setFocusProxy(combo_);
  QObject::connect(combo_, &QComboBox::activated, combo_, [this](int) {
    if (OnChange) GuardedCall(OnChange);
  });
}

void TComboBox::SetItems(const QStringList& items) {
  const QSignalBlocker quiet(combo_);
  combo_->clear();
  combo_->addItems(items);
  combo_->setCurrentIndex(-1);
}

QStringList TComboBox::Items() const {
  QStringList items;
  for (int i = 0; i < combo_->count(); ++i) items << combo_->itemText(i);
  return items;
}

int TComboBox::ItemIndex() const { return combo_->currentIndex(); }

void TComboBox::SetItemIndex(int index) {
  const QSignalBlocker quiet(combo_);
  combo_->setCurrentIndex(index >= 0 && index < combo_->count() ? index : -1);
}

QString TComboBox::Text() const { return combo_->currentIndex() >= 0 ? combo_->currentText() : QString(); }

void TComboBox::Pick(int index) {
  if (index < 0 || index >= combo_->count()) return;
  {
    const QSignalBlocker quiet(combo_);
    combo_->setCurrentIndex(index);
  }
  if (OnChange) OnChange();
}

void TComboBox::resizeEvent(QResizeEvent* e) {
  TControl::resizeEvent(e);
  combo_->setGeometry(rect());
}

void TComboBox::FontChanged() {
  combo_->setFont(font());
  combo_->view()->setFont(font());
}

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
