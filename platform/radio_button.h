// Radio buttons (QRadioButton). Radio buttons with the same parent control form one group: checking one
// clears the others. Drop-down lists are TComboBox in list_controls.h.
#pragma once

#include <QStringList>

#include "platform/controls.h"

class QRadioButton;

namespace morva {

class TRadioButton : public TControl {
 public:
  explicit TRadioButton(QWidget* parent = nullptr, const QString& name = {});
  void SetCaption(const QString& text) override;
  bool Checked() const;
  void SetChecked(bool on);
  QRadioButton* Button() const { return button_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void FontChanged() override;

 private:
  void ClearSiblings();
  QRadioButton* button_;
};

}  // namespace morva
