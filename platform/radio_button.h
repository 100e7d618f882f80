// Radio buttons (QRadioButton). Radio buttons with the same parent control form one group: checking one
// clears the others (siblings of other types are left alone). Drop-down lists are TComboBox in list_controls.h.
#pragma once

#include <QRadioButton>
#include <QStringList>

#include "platform/controls.h"

namespace morva {

// A radio button whose whole area takes the click, not only its circle and caption: a click beside the
// caption chooses too, and never reaches the owning control's own mouse handling as a second click.
class WholeRadioButton : public QRadioButton {
  Q_OBJECT
 public:
  using QRadioButton::QRadioButton;

 protected:
  bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

class TRadioButton : public TControl {
  Q_OBJECT
 public:
  explicit TRadioButton(QWidget* parent = nullptr, const QString& name = {});
  void SetCaption(const QString& text) override;
  bool Checked() const;
  void SetChecked(bool on);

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
