/*
 * Builds a new QMenu from Items on every context-menu request from the owner and runs it modally
 * at the clicked point; AddItem creates items that this object owns.
 */
#include "platform/popup_menu.h"

#include <QAbstractScrollArea>
#include <QMenu>
#include <memory>

#include "platform/dispatch.h"

namespace morva {

TPopupMenu::TPopupMenu(QWidget* owner) : owner_(owner) {
  owner_->setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(owner_, &QWidget::customContextMenuRequested, owner_, [this](const QPoint& at) {
    QMenu menu(owner_);
    for (TMenuItem* item : Items) {
      QAction* action = menu.addAction(item->Caption);
      // Each action runs its item's Click inside GuardedCall; the connection belongs to the menu
      // on the stack, so it goes away when the menu closes.
      QObject::connect(action, &QAction::triggered, &menu, [item] { GuardedCall([item] { item->Click(); }); });
    }
    // A scroll area (a grid, a list) reports the point in its viewport, below its header.
    auto* area = qobject_cast<QAbstractScrollArea*>(owner_);
    menu.exec((area ? area->viewport() : owner_)->mapToGlobal(at));
  });
}

TPopupMenu::~TPopupMenu() = default;

TMenuItem* TPopupMenu::AddItem(const QString& name, const QString& caption) {
  owned_.push_back(std::make_unique<TMenuItem>());
  TMenuItem* item = owned_.back().get();
  item->Name = name;
  item->Caption = caption;
  Items.push_back(item);
  return item;
}

}  // namespace morva
