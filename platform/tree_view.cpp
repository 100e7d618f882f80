/*
 * Wraps one QTreeWidget that always fills this control, keeping each node's picture index and its
 * last reported check state in item data roles. Changes made from code set quiet_, so the
 * itemChanged handler ignores them; only the learner's own changes, and ToggleCheck, reach
 * OnCheckChange. A rename runs in a persistent editor on editing_: when that item's text changes,
 * the handler puts the old text back and hands the new text to OnEdited, which keeps it only by
 * calling SetText. The popup menu is rebuilt from popup_ on each right click, and PickPopupItem
 * runs the same handlers by name.
 */
#include "platform/tree_view.h"

#include <QHeaderView>
#include <QMenu>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "platform/dispatch.h"

namespace morva {

namespace {
// The index is stored as given, even out of range, so ImageIndex returns it while no icon is
// shown.
constexpr int kImageRole = Qt::UserRole + 1;
// The check state last reported; itemChanged compares against it, so a change of text or icon does
// not pass for a tick.
constexpr int kCheckRole = Qt::UserRole + 2;
}  // namespace

TTreeView::TTreeView(QWidget* parent, const QString& name) : TControl(parent, name), tree_(new QTreeWidget(this)) {
  tree_->setGeometry(rect());
  tree_->setHeaderHidden(true);
  tree_->setColumnCount(1);
  tree_->setRootIsDecorated(true);
  tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tree_->setUniformRowHeights(true);
  tree_->setIconSize(QSize(21, 21));
  tree_->setAccessibleName(name);
  tree_->setFont(font());
  setFocusProxy(tree_);
  // A click anywhere ends a pending rename by closing its editor before OnClick runs.
  QObject::connect(tree_, &QTreeWidget::itemClicked, tree_, [this](QTreeWidgetItem*, int) {
    if (editing_) {
      CloseEditor(editing_);
      editing_ = nullptr;
    }
    if (OnClick) GuardedCall(OnClick);
  });
  tree_->setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(tree_, &QTreeWidget::customContextMenuRequested, tree_, [this](const QPoint& at) {
    // With no popup items, a right click does nothing, and the selection stays.
    if (popup_.empty()) return;
    // The node under the pointer is selected first, so handlers find it through Selected(); a
    // click on empty space keeps the old selection.
    if (QTreeWidgetItem* item = tree_->itemAt(at)) Select(item);
    QMenu menu;
    for (const auto& p : popup_) {
      QAction* action = menu.addAction(p.caption);
      // The object name carries the item's name back to PickPopupItem; of two items with one name,
      // the first one's handler runs.
      action->setObjectName(p.name);
    }
    if (QAction* chosen = menu.exec(tree_->viewport()->mapToGlobal(at))) PickPopupItem(chosen->objectName());
  });
  QObject::connect(tree_, &QTreeWidget::itemChanged, tree_, [this](QTreeWidgetItem* item, int) {
    if (quiet_) return;
    // A rename ends when the edited item's text differs from the old one; an unchanged text falls
    // through to the check comparison, which stays silent unless the box changed.
    if (item == editing_ && item->text(0) != editOld_) {
      const QString text = item->text(0);
      {
        // Signals are blocked so that restoring the old text does not re-enter this handler.
        // Renaming "A" to "B" shows "A" again and calls OnEdited(item, "B").
        const QSignalBlocker hush(tree_);
        item->setText(0, editOld_);
      }
      CloseEditor(item);
      editing_ = nullptr;
      if (OnEdited) GuardedCall([&] { OnEdited(item, text); });
      return;
    }
    // With a stored false and a box now ticked, the role becomes true and OnCheckChange runs once;
    // the same check state seen again runs nothing.
    const bool now = item->checkState(0) == Qt::Checked;
    if (checkBoxes_ && now != item->data(0, kCheckRole).toBool()) {
      item->setData(0, kCheckRole, now);
      if (OnCheckChange) GuardedCall([&] { OnCheckChange(item); });
    }
  });
}

TTreeNode* TTreeView::AddChild(TTreeNode* parent, const QString& text, int imageIndex) {
  auto* item = new QTreeWidgetItem(QStringList{text});
  // Adding the item and setting its icon and box raise itemChanged; quiet_ keeps those from
  // looking like learner changes.
  quiet_ = true;
  if (parent) {
    parent->addChild(item);
  } else {
    tree_->addTopLevelItem(item);
  }
  SetImageIndex(item, imageIndex);
  ApplyCheckBox(item);
  quiet_ = false;
  return item;
}

std::vector<TTreeNode*> TTreeView::AddChildren(TTreeNode* parent, const QStringList& texts, int imageIndex) {
  QList<QTreeWidgetItem*> items;
  std::vector<TTreeNode*> nodes;
  items.reserve(texts.size());
  // The icon is made once for all the items; an index with no picture gives none.
  const QIcon icon = imageIndex >= 0 && size_t(imageIndex) < Images.size() ? QIcon(QPixmap::fromImage(Images[size_t(imageIndex)])) : QIcon();
  // Every item is a copy of one made up once (picture, box), with its own text: a list of many
  // thousands is made quickly, and added in one step.
  QTreeWidgetItem prototype;
  prototype.setData(0, kImageRole, imageIndex);
  if (!icon.isNull()) prototype.setIcon(0, icon);
  ApplyCheckBox(&prototype);
  for (const auto& t : texts) {
    auto* item = new QTreeWidgetItem(prototype);
    item->setText(0, t);
    items.append(item);
    nodes.push_back(item);
  }
  // One insertion call for the whole list, with quiet_ set for the same reason as in AddChild.
  quiet_ = true;
  if (parent) {
    parent->addChildren(items);
  } else {
    tree_->addTopLevelItems(items);
  }
  quiet_ = false;
  return nodes;
}

void TTreeView::Delete(TTreeNode* node) {
  if (!node) return;
  // editing_ is dropped so no later close or click touches the freed item.
  if (node == editing_) editing_ = nullptr;
  delete node;
}

void TTreeView::Clear() {
  editing_ = nullptr;
  tree_->clear();
}

int TTreeView::TopCount() const { return tree_->topLevelItemCount(); }
TTreeNode* TTreeView::Top(int i) const { return tree_->topLevelItem(i); }
QString TTreeView::Text(const TTreeNode* node) { return node ? node->text(0) : QString(); }

void TTreeView::SetText(TTreeNode* node, const QString& text) {
  if (!node) return;
  quiet_ = true;
  node->setText(0, text);
  quiet_ = false;
}

int TTreeView::Level(const TTreeNode* node) {
  int level = 0;
  // Counts the ancestors: a top-level node and null are 0, a grandchild is 2.
  for (auto* p = node ? node->parent() : nullptr; p; p = p->parent()) ++level;
  return level;
}

TTreeNode* TTreeView::ParentOf(const TTreeNode* node) { return node ? node->parent() : nullptr; }
int TTreeView::ChildCount(const TTreeNode* node) { return node ? node->childCount() : 0; }
TTreeNode* TTreeView::Child(const TTreeNode* node, int i) { return node ? node->child(i) : nullptr; }

void TTreeView::SetImageIndex(TTreeNode* node, int imageIndex) {
  if (!node) return;
  node->setData(0, kImageRole, imageIndex);
  if (imageIndex >= 0 && size_t(imageIndex) < Images.size()) {
    node->setIcon(0, QIcon(QPixmap::fromImage(Images[size_t(imageIndex)])));
  } else {
    node->setIcon(0, QIcon());
  }
}

int TTreeView::ImageIndex(const TTreeNode* node) const { return node ? node->data(0, kImageRole).toInt() : -1; }

int TTreeView::NodeCount() const {
  int n = 0;
  // The iterator visits nodes at every depth, collapsed ones included.
  for (QTreeWidgetItemIterator it(tree_); *it; ++it) ++n;
  return n;
}

TTreeNode* TTreeView::Selected() const {
  const auto items = tree_->selectedItems();
  // The first selected item; Select leaves at most one.
  return items.isEmpty() ? nullptr : items.front();
}

void TTreeView::Select(TTreeNode* node) {
  const QSignalBlocker hush(tree_);
  tree_->clearSelection();
  if (node) {
    tree_->setCurrentItem(node);
    node->setSelected(true);
  }
}

void TTreeView::Expand(TTreeNode* node) {
  if (node) node->setExpanded(true);
}

bool TTreeView::Expanded(const TTreeNode* node) const { return node && node->isExpanded(); }

QRect TTreeView::NodeRect(const TTreeNode* node) const {
  QRect r = tree_->visualItemRect(node);
  // visualItemRect is in viewport coordinates; this moves it into the control's own.
  r.translate(tree_->viewport()->mapTo(this, QPoint(0, 0)));
  return r;
}

void TTreeView::SetCheckBoxes(bool on) {
  checkBoxes_ = on;
  quiet_ = true;
  // Turning boxes on gives every existing node an empty box; a tick set earlier is lost.
  for (QTreeWidgetItemIterator it(tree_); *it; ++it) ApplyCheckBox(*it);
  quiet_ = false;
}

void TTreeView::ApplyCheckBox(TTreeNode* node) {
  if (checkBoxes_) {
    node->setFlags(node->flags() | Qt::ItemIsUserCheckable);
    // A new box starts unchecked with the stored state false, the two agreeing, so no
    // OnCheckChange follows.
    node->setCheckState(0, Qt::Unchecked);
    node->setData(0, kCheckRole, false);
  } else {
    node->setFlags(node->flags() & ~Qt::ItemIsUserCheckable);
    // Clearing the check-state data removes the drawn box, not only the flag.
    node->setData(0, Qt::CheckStateRole, QVariant());
  }
}

bool TTreeView::Checked(const TTreeNode* node) const { return checkBoxes_ && node && node->checkState(0) == Qt::Checked; }

void TTreeView::SetChecked(TTreeNode* node, bool on) {
  if (!node || !checkBoxes_) return;
  quiet_ = true;
  node->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
  node->setData(0, kCheckRole, on);
  quiet_ = false;
}

void TTreeView::ToggleCheck(TTreeNode* node) {
  if (!node || !checkBoxes_) return;
  // Not quiet: itemChanged sees the state differ from the stored one and runs OnCheckChange.
  node->setCheckState(0, Checked(node) ? Qt::Unchecked : Qt::Checked);  // runs OnCheckChange
}

void TTreeView::BeginEdit(TTreeNode* node) {
  if (!node || ReadOnly) return;
  // A second BeginEdit closes the first editor without running OnEdited for it.
  if (editing_) CloseEditor(editing_);
  editing_ = node;
  editOld_ = node->text(0);
  node->setFlags(node->flags() | Qt::ItemIsEditable);
  tree_->openPersistentEditor(node, 0);
  // The learner types the new name at once: the editor, which opens with the old name selected, takes
  // the first key. Without the focus, that key would only move the focus into the editor.
  if (QWidget* editor = tree_->itemWidget(node, 0)) editor->setFocus(Qt::OtherFocusReason);
}

// The keys the editor took go back to the tree; else they would pass on to the next control in turn.
void TTreeView::CloseEditor(TTreeNode* node) {
  // The window's own focus: the window need not be the active one.
  QWidget* editor = tree_->itemWidget(node, 0);
  // Focus moves only when the editor holds the window's focus widget; otherwise it is left where
  // it is.
  if (editor && editor == window()->focusWidget()) tree_->setFocus(Qt::OtherFocusReason);
  tree_->closePersistentEditor(node);
}

void TTreeView::FinishEdit(const QString& text) {
  if (!editing_) return;
  TTreeNode* node = editing_;
  CloseEditor(node);
  // With a changed text the handler restores the old text, calls OnEdited and clears editing_;
  // with the old text unchanged it does neither, so the next line clears editing_.
  node->setText(0, text);  // runs the edit's end
  if (editing_ == node) editing_ = nullptr;
}

void TTreeView::AddPopupItem(const QString& name, const QString& caption, TNotifyEvent handler) {
  popup_.push_back({name, caption, std::move(handler)});
}

bool TTreeView::PickPopupItem(const QString& name) {
  for (const auto& p : popup_) {
    if (p.name == name) {
      // A known name returns true even when its handler is empty; an unknown name returns false.
      if (p.handler) GuardedCall(p.handler);
      return true;
    }
  }
  return false;
}

void TTreeView::resizeEvent(QResizeEvent* e) {
  TControl::resizeEvent(e);
  // Keeps the tree covering the whole control after each resize.
  tree_->setGeometry(rect());
}

// The tree follows the control's font, as set at construction.
void TTreeView::FontChanged() { tree_->setFont(font()); }

}  // namespace morva
