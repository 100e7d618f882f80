// Choice controls: a drop-down list (QComboBox) and a group of radio buttons in columns. Setting
// ItemIndex from code fires no event; a choice of the learner fires OnChange (combo box) or OnClick
// (radio group).
#pragma once

#include <QStringList>
#include <vector>

#include "platform/controls.h"

class QComboBox;
class QRadioButton;
class QButtonGroup;

namespace morva {

class TComboBox : public TControl {
 public:
  explicit TComboBox(QWidget* parent = nullptr, const QString& name = {});
  void SetItems(const QStringList& items);
  QStringList Items() const;
  int ItemIndex() const;
  void SetItemIndex(int index);
  // The text of the selected item (empty with none).
  QString Text() const;
  // Runs when the learner picks another item.
  TNotifyEvent OnChange;
  // The learner's pick of item `index` (keyboard or list), for tests as for the mouse.
  void Pick(int index);
  QComboBox* Widget() const { return combo_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void FontChanged() override;

 private:
  QComboBox* combo_;
};

class TRadioGroup : public TControl {
 public:
  explicit TRadioGroup(QWidget* parent = nullptr, const QString& name = {});
  // Lays out one radio button per item, in Columns columns, row by row.
  void SetItems(const QStringList& items);
  int Count() const { return int(buttons_.size()); }
  int Columns = 1;
  int ItemIndex() const { return index_; }
  void SetItemIndex(int index);
  QRadioButton* Button(int i) const { return buttons_.at(size_t(i)); }
  // Runs when the learner picks another item.
  TNotifyEvent OnClick;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void FontChanged() override;

 private:
  void LayOut();
  std::vector<QRadioButton*> buttons_;
  QButtonGroup* group_;
  int index_ = -1;
};

}  // namespace morva
