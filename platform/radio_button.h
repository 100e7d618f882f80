// Radio buttons (QRadioButton). Radio buttons with the same parent control form one group: checking one
// clears the others (siblings of other types are left alone). Drop-down lists are TComboBox in list_controls.h.
#pragma once

#include <QStringList>

#include "platform/controls.h"

class QRadioButton;

namespace morva {

class TRadioButton : public TControl {
  Q_OBJECT
 public:
  explicit TRadioButton(QWidget* parent = nullptr, const QString& name = {});
  void SetCaption(const QString& text) override;
  bool Checked() const;
  void SetChecked(bool on);
  QRadioButton* Button() const { return button_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void FontChanged() override;
  // A click from the keyboard or an assistive tool goes through the inner button, as a mouse click does.
  void ClickFromMouse() override;

 private:
  void ClearSiblings();
  QRadioButton* button_;
};

}  // namespace morva
