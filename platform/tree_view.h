// A tree of text nodes with pictures and optional check boxes (TTreeView over QTreeWidget). Nodes are
// handles (TTreeNode*) owned by the tree; Level 0 is a top-level node. The learner may rename a node in
// place while the tree is not read-only; OnEdited decides whether the new text is kept.
#pragma once

#include <functional>
#include <vector>

#include "platform/controls.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace morva {

using TTreeNode = QTreeWidgetItem;

class TTreeView : public TControl {
  Q_OBJECT
 public:
  explicit TTreeView(QWidget* parent = nullptr, const QString& name = {});

  TTreeNode* AddChild(TTreeNode* parent, const QString& text, int imageIndex = -1);
  // Many children at once (a rebuild): one layout pass for all of them.
  std::vector<TTreeNode*> AddChildren(TTreeNode* parent, const QStringList& texts, int imageIndex = -1);
  void Delete(TTreeNode* node);
  void Clear();
  int TopCount() const;
  TTreeNode* Top(int i) const;
  static QString Text(const TTreeNode* node);
  void SetText(TTreeNode* node, const QString& text);
  static int Level(const TTreeNode* node);
  static TTreeNode* ParentOf(const TTreeNode* node);
  static int ChildCount(const TTreeNode* node);
  static TTreeNode* Child(const TTreeNode* node, int i);
  void SetImageIndex(TTreeNode* node, int imageIndex);
  int ImageIndex(const TTreeNode* node) const;
  int NodeCount() const;

  TTreeNode* Selected() const;
  void Select(TTreeNode* node);
  void Expand(TTreeNode* node);
  bool Expanded(const TTreeNode* node) const;
  QRect NodeRect(const TTreeNode* node) const;

  void SetCheckBoxes(bool on);
  bool Checked(const TTreeNode* node) const;
  // Sets the box from code (no OnCheckChange).
  void SetChecked(TTreeNode* node, bool on);
  // A click on a node's box as the learner does it.
  void ToggleCheck(TTreeNode* node);

  bool ReadOnly = true;
  // Starts the in-place edit of the node's text (when the tree is not read-only).
  void BeginEdit(TTreeNode* node);
  bool Editing() const { return editing_ != nullptr; }
  // Ends the in-place edit as if the learner typed text and pressed Enter.
  void FinishEdit(const QString& text);

  std::vector<TPicture> Images;

  // The tree's popup menu (right button): items run their handler after the node under the pointer
  // was selected.
  void AddPopupItem(const QString& name, const QString& caption, TNotifyEvent handler);
  // Runs an item as the learner picks it from the menu (tests).
  bool PickPopupItem(const QString& name);

  // A click on a node or on empty space (after the selection changed).
  TNotifyEvent OnClick;
  // The learner ticked or cleared a box.
  std::function<void(TTreeNode* node)> OnCheckChange;
  // An in-place edit ended with text; the handler keeps the text by SetText, else the old text stays.
  std::function<void(TTreeNode* node, const QString& text)> OnEdited;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void FontChanged() override;

 private:
  void ApplyCheckBox(TTreeNode* node);
  void CloseEditor(TTreeNode* node);
  struct PopupItem {
    QString name;
    QString caption;
    TNotifyEvent handler;
  };
  std::vector<PopupItem> popup_;
  QTreeWidget* tree_;
  bool checkBoxes_ = false;
  bool quiet_ = false;
  TTreeNode* editing_ = nullptr;
  QString editOld_;
};

}  // namespace morva
