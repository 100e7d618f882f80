// A captioned group of radio buttons, one per item, in one or more columns (QGroupBox with QRadioButtons). A choice by the
// learner runs OnClick inside the dispatch guard; setting ItemIndex from code runs nothing.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "platform/controls.h"

class QGroupBox;
class QRadioButton;
class QButtonGroup;

namespace morva {

class TRadioGroup : public TControl {
  Q_OBJECT
 public:
  explicit TRadioGroup(QWidget* parent = nullptr, const QString& name = {});
  void SetCaption(const QString& text) override;
  // Replaces the items; none is chosen afterwards.
  void SetItems(const QStringList& items);
  const QStringList& Items() const { return items_; }
  int Count() const { return int(items_.size()); }
  // The items stand in this many columns, row by row.
  int Columns = 1;
  int ItemIndex() const { return index_; }
  void SetItemIndex(int index);
  // The button of an item, for a click as the learner does it; null outside the items.
  QRadioButton* ItemButton(int index) const;
  // The top-left of item `index` in this control's coordinates.
  QPoint ItemPos(int index) const;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void FontChanged() override;
  // A click beside the items chooses nothing.
  void ClickFromMouse() override {}

 private:
  void LayOutItems();
  void FitItemFont(int cellWidth);
  QGroupBox* box_;
  QButtonGroup* group_;
  std::vector<QRadioButton*> buttons_;
  QStringList items_;
  int index_ = -1;
};

}  // namespace morva
