// A radio button: a click checks it, unchecks the radio buttons beside it (same parent) and runs
// OnClick. Setting Checked from code runs no handler.
#pragma once

#include "platform/controls.h"

namespace morva {

class TRadioButton : public TControl {
 public:
  explicit TRadioButton(QWidget* parent = nullptr, const QString& name = {});
  bool Checked() const { return checked_; }
  void SetChecked(bool on);
  void SetCaption(const QString& text) override;

 protected:
  void Paint(QPainter& painter) override;
  void ClickFromMouse() override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  bool checked_ = false;
};

}  // namespace morva
