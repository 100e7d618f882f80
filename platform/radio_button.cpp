/*
 * Wraps a WholeRadioButton that fills the control; the buttons are made exclusive by hand across
 * the parent's direct TRadioButton children, not by Qt's automatic grouping, for clicks and for
 * SetChecked alike.
 */
#include "platform/radio_button.h"

#include <QRadioButton>

#include "platform/dispatch.h"

namespace morva {

TRadioButton::TRadioButton(QWidget* parent, const QString& name)
    : TControl(parent, name), button_(new WholeRadioButton(this)) {
  button_->setAutoExclusive(false);  // the group is the parent control's radio buttons
  button_->setGeometry(rect());
  button_->setAccessibleName(name);
  setFocusProxy(button_);
  QObject::connect(button_, &QRadioButton::clicked, button_, [this] {
    // With automatic exclusion off, a click on a button that is already checked would uncheck it,
    // so the button is checked again; its siblings are then cleared before OnClick runs, and the
    // handler sees a single checked button.
    button_->setChecked(true);
    ClearSiblings();
    if (OnClick) GuardedCall(OnClick);
  });
}

void TRadioButton::SetCaption(const QString& text) {
  TControl::SetCaption(text);
  button_->setText(text);
}

void TRadioButton::ClickFromMouse() { button_->click(); }

bool TRadioButton::Checked() const { return button_->isChecked(); }

void TRadioButton::SetChecked(bool on) {
  button_->setChecked(on);
  if (on) ClearSiblings();
}

void TRadioButton::ClearSiblings() {
  if (!parentWidget()) return;
  for (auto* other : parentWidget()->findChildren<TRadioButton*>(Qt::FindDirectChildrenOnly)) {
    // The sibling's inner button is set directly, which emits no clicked signal, so no sibling's
    // OnClick runs.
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

