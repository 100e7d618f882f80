/*
 * Wraps a Qt combo box and radio button in TControl so that each inner widget fills its control,
 * takes its focus and follows its font. Changes the user makes reach OnChange or OnClick through
 * GuardedCall, while changes made from code block the inner widget's signals and then call the
 * handler directly. Radio buttons are grouped by hand: a click or SetChecked(true) unchecks the
 * other TRadioButton children of the same parent.
 */
#include "platform/choice_controls.h"

#include <QComboBox>
#include <QRadioButton>
#include <QSignalBlocker>

#include "platform/dispatch.h"

namespace morva {

TComboBox::TComboBox(QWidget* parent, const QString& name) : TControl(parent, name), box_(new QComboBox(this)) {
  box_->setGeometry(rect());
  box_->setEditable(false);
  box_->setAccessibleName(name);
  setFocusProxy(box_);
  // SetItems and SetItemIndex block this signal, so it fires for the user's choice and for changes
  // made through Box().
  QObject::connect(box_, &QComboBox::currentIndexChanged, box_, [this] {
    if (OnChange) GuardedCall(OnChange);
  });
}

void TComboBox::SetItems(const QStringList& items) {
  // Refilling moves the current index, since clear empties it and adding to an empty list picks
  // the first item; blocking keeps both steps from running OnChange.
  const QSignalBlocker quiet(box_);
  box_->clear();
  box_->addItems(items);
}

QStringList TComboBox::Items() const {
  QStringList items;
  for (int i = 0; i < box_->count(); ++i) items.append(box_->itemText(i));
  return items;
}

int TComboBox::ItemIndex() const { return box_->currentIndex(); }
QString TComboBox::Text() const { return box_->currentText(); }

void TComboBox::SetItemIndex(int index) {
  // An unchanged index returns before any handler, so setting the same index twice runs OnChange
  // at most once.
  if (box_->currentIndex() == index) return;
  {
    const QSignalBlocker quiet(box_);
    box_->setCurrentIndex(index);
  }
  if (OnChange) OnChange();
}

void TComboBox::resizeEvent(QResizeEvent* e) {
  TControl::resizeEvent(e);
  box_->setGeometry(rect());
}

void TComboBox::FontChanged() { box_->setFont(font()); }

TRadioButton::TRadioButton(QWidget* parent, const QString& name)
    : TControl(parent, name), button_(new QRadioButton(this)) {
  button_->setAutoExclusive(false);  // the group is the parent control's radio buttons
  button_->setGeometry(rect());
  button_->setAccessibleName(name);
  setFocusProxy(button_);
  QObject::connect(button_, &QRadioButton::clicked, button_, [this] {
    // With auto-exclusion off, a click on a checked button would uncheck it; checking it again
    // keeps a click from clearing the choice.
    button_->setChecked(true);
    ClearSiblings();
    if (OnClick) GuardedCall(OnClick);
  });
}

void TRadioButton::SetCaption(const QString& text) {
  TControl::SetCaption(text);
  button_->setText(text);
}

bool TRadioButton::Checked() const { return button_->isChecked(); }

void TRadioButton::SetChecked(bool on) {
  button_->setChecked(on);
  // Unchecking leaves the siblings alone, so a group can end with none checked.
  if (on) ClearSiblings();
}

void TRadioButton::ClearSiblings() {
  if (!parentWidget()) return;
  // Only direct children of the same parent count, and their inner buttons are unchecked directly,
  // so no sibling's OnClick runs.
  for (auto* other : parentWidget()->findChildren<TRadioButton*>(Qt::FindDirectChildrenOnly)) {
    if (other != this) other->button_->setChecked(false);
  }
}

void TRadioButton::resizeEvent(QResizeEvent* e) {
  TControl::resizeEvent(e);
  button_->setGeometry(rect());
}

void TRadioButton::FontChanged() {
  button_->setFont(font());
  QPalette p = button_->palette();
  p.setColor(QPalette::WindowText, ToQColor(Font().Color));
  button_->setPalette(p);
}

}  // namespace morva
