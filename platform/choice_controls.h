// Choices: a drop-down list of fixed items (QComboBox) and radio buttons (QRadioButton). Radio buttons
// with the same parent control form one group: checking one clears the others.
#pragma once

#include <QStringList>

#include "platform/controls.h"

class QComboBox;
class QRadioButton;

namespace morva {

class TComboBox : public TControl {
 public:
  explicit TComboBox(QWidget* parent = nullptr, const QString& name = {});
  void SetItems(const QStringList& items);
  QStringList Items() const;
  int ItemIndex() const;
  // Choosing from code runs OnChange as a call when the index changes.
  void SetItemIndex(int index);
  QString Text() const;
  TNotifyEvent OnChange;
  QComboBox* Box() const { return box_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void FontChanged() override;

 private:
  QComboBox* box_;
};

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
