// A strip of equal buttons that flows left to right and wraps at the control's width; each button
// shows its caption and, when set, its own picture of the image list (the windows use it as a mark).
// Tab reaches the strip, the arrows move among its buttons, Return or Space clicks one.
#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "platform/controls.h"

namespace morva {

struct TGrpButtonItem {
  QString Caption;
  QString Hint;
  int ImageIndex = -1;  // -1: no picture
};

class TButtonGroup : public TControl {
  Q_OBJECT
 public:
  explicit TButtonGroup(QWidget* parent = nullptr, const QString& name = {});
  QAccessible::Role AccessibleRole() const override { return QAccessible::Grouping; }
  std::vector<TGrpButtonItem> Items;
  TImageList* Images = nullptr;
  int ButtonWidth = 24;
  int ButtonHeight = 24;

  void AddItem(const QString& caption, const QString& hint = {});
  int Count() const { return int(Items.size()); }
  const TGrpButtonItem& Item(int index) const { return Items.at(size_t(index)); }
  // Out-of-range items are ignored (and read as -1).
  int ImageIndex(int index) const;
  void SetImageIndex(int index, int imageIndex);
  QRect ItemRect(int index) const;
  // A click on an item as the learner does it (OnButtonClicked inside the guard).
  void ClickItem(int index);
  std::function<void(int index)> OnButtonClicked;

 protected:
  void Paint(QPainter& painter) override;
  bool event(QEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  // The button the keyboard is on: its caption and its hint.
  QString AccessibleText() const override;

 private:
  int HitTest(QPoint p) const;
  int hot_ = -1;
  int focused_ = -1;
};

}  // namespace morva
