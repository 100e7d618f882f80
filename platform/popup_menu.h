// A pop-up menu (QMenu) shown by a right click on the control it belongs to.
#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "platform/controls.h"

class QMenu;

namespace morva {

class TMenuItem {
 public:
  QString Name;
  QString Caption;
  TNotifyEvent OnClick;
  // Runs OnClick as a call from code.
  void Click() {
    if (OnClick) OnClick();
  }
};

class TPopupMenu {
 public:
  // The menu opens on a right click inside `owner`.
  explicit TPopupMenu(QWidget* owner);
  ~TPopupMenu();
  TMenuItem* AddItem(const QString& name, const QString& caption);
  std::vector<TMenuItem*> Items;

 private:
  QWidget* owner_;
  std::vector<std::unique_ptr<TMenuItem>> owned_;
};

}  // namespace morva
