// A group of radio buttons in columns (QRadioButton in a QButtonGroup). Setting ItemIndex from code
// fires no event; the learner's choice of another item fires OnClick.
#pragma once

#include <QStringList>
#include <vector>

#include "platform/controls.h"

class QRadioButton;
class QButtonGroup;

namespace morva {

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
