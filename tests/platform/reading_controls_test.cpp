// The choosing, text and tree controls: which changes fire their events, lines and colours of a rich
// edit, CR LF in a memo, check boxes, the in-place edit and the popup menu of a tree.
#include <QComboBox>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "platform/forms.h"
#include "platform/list_controls.h"
#include "platform/text_edit.h"
#include "platform/tree_view.h"
#include "tests/support/harness.h"

namespace morva::test {
namespace {

// Each test builds its controls with this form as their parent.
class ReadingControlsTest : public ProgramTest {
 protected:
  TForm form;
};

// Filling the list leaves nothing chosen (index -1), and neither setting the items nor setting the
// index from code fires OnChange. Each choice the learner makes through the shown box fires it
// exactly once.
TEST_F(ReadingControlsTest, AComboBoxSetFromCodeFiresNothingAndAChoiceFiresOnce) {
  auto* box = new TComboBox(&form, "box");
  int changes = 0;
  box->OnChange = [&] { ++changes; };
  box->SetItems({"甲", "乙"});
  EXPECT_EQ(box->ItemIndex(), -1);
  box->SetItemIndex(1);
  EXPECT_EQ(box->Text(), "乙");
  // With two items, index 5 is outside the list.
  box->SetItemIndex(5);
  EXPECT_EQ(box->ItemIndex(), -1) << "an index outside the list clears the choice";
  EXPECT_EQ(changes, 0);
  box->SetBounds(10, 10, 120, 24);
  form.SetBounds(0, 0, 200, 200);
  form.Show();
  ChooseItem(box, 0);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(box->Text(), "甲");
  ChooseItem(box, 1);
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(box->Text(), "乙");
}

// Selecting a colour that is not in the list adds it as one more item. Selecting the same colour
// again finds that item rather than adding another, so the count stays at the original plus one.
TEST_F(ReadingControlsTest, AColorBoxKeepsColoursItDoesNotList) {
  auto* box = new TColorBox(&form, "colors");
  box->SetSelected(clNavy);
  EXPECT_EQ(box->Selected(), clNavy);
  const int count = box->ItemCount();
  box->SetSelected(RGB(1, 2, 3));
  EXPECT_EQ(box->Selected(), RGB(1, 2, 3));
  EXPECT_EQ(box->ItemCount(), count + 1);
  box->SetSelected(RGB(1, 2, 3));
  EXPECT_EQ(box->ItemCount(), count + 1);
}

// With the range 2 to 50, the first 20 fires and the repeated 20 does not. 99 is clamped to 50 and
// fires (2), and -1 is clamped to 2 and fires (3).
TEST_F(ReadingControlsTest, ATrackBarClampsAndFiresOnlyOnAChange) {
  auto* bar = new TTrackBar(&form, "bar");
  bar->SetRange(2, 50);
  int changes = 0;
  bar->OnChange = [&] { ++changes; };
  bar->SetPosition(20);
  bar->SetPosition(20);
  EXPECT_EQ(changes, 1);
  bar->SetPosition(99);
  EXPECT_EQ(bar->Position(), 50);
  bar->SetPosition(-1);
  EXPECT_EQ(bar->Position(), 2);
  EXPECT_EQ(changes, 3);
}

// The text is read back with every line break as CR LF, whether it was set as CR LF, a lone CR or
// a lone LF.
TEST_F(ReadingControlsTest, AMemoGivesItsTextWithCrLf) {
  auto* memo = new TMemo(&form, "memo");
  memo->SetBounds(0, 0, 200, 100);
  int changes = 0;
  memo->OnChange = [&] { ++changes; };
  memo->SetText("一\r\n二\r三\n");
  EXPECT_EQ(memo->Text(), "一\r\n二\r\n三\r\n");
  form.Show();
  ClickAt(memo, QPoint(4, 4));
  TypeText(memo, "四");
  EXPECT_EQ(changes, 2);
}

TEST_F(ReadingControlsTest, ARichEditKeepsItsLinesAndColoursRanges) {
  auto* edit = new TRichEdit(&form, "rich");
  edit->SetBounds(0, 0, 300, 200);
  edit->SetFontColor(clSilver);
  edit->SetLines({"一二三四", "", "五"});
  EXPECT_EQ(edit->LineCount(), 3);
  EXPECT_EQ(edit->LineText(2), "五");
  edit->ColorRange(0, 1, 2, clRed);
  EXPECT_EQ(edit->CharColor(0, 0), clSilver);
  EXPECT_EQ(edit->CharColor(0, 1), clRed);
  EXPECT_EQ(edit->CharColor(0, 2), clRed);
  EXPECT_EQ(edit->CharColor(0, 3), clSilver);
  edit->ColorRange(7, 0, 1, clRed);  // a line that is not there is left alone
  edit->ColorAll(clBlue);
  EXPECT_EQ(edit->CharColor(2, 0), clBlue);
  EXPECT_GT(edit->LineHeight(), 0);
}

// A child of a root node is at level 1. Only ToggleCheck, the learner's tick, reports through
// OnCheckChange; SetChecked from code changes the box silently.
TEST_F(ReadingControlsTest, TreeBoxesTickedByTheLearnerReportAndThoseSetFromCodeDoNot) {
  auto* tree = new TTreeView(&form, "tree");
  TTreeNode* root = tree->AddChild(nullptr, "根");
  TTreeNode* leaf = tree->AddChild(root, "叶");
  EXPECT_EQ(TTreeView::Level(leaf), 1);
  EXPECT_FALSE(tree->Checked(leaf)) << "no boxes until they are switched on";
  tree->SetCheckBoxes(true);
  std::vector<TTreeNode*> reported;
  tree->OnCheckChange = [&](TTreeNode* n) { reported.push_back(n); };
  tree->SetChecked(leaf, true);
  EXPECT_TRUE(tree->Checked(leaf));
  EXPECT_TRUE(reported.empty());
  tree->ToggleCheck(root);
  EXPECT_EQ(reported, std::vector<TTreeNode*>{root});
  EXPECT_TRUE(tree->Checked(root));
  TTreeNode* later = tree->AddChild(root, "新");
  EXPECT_FALSE(tree->Checked(later)) << "a node added later has a clear box";
}

// The tree starts read-only, so BeginEdit does nothing until ReadOnly is cleared. FinishEdit
// offers the new text to OnEdited and ends the edit, and the node's text changes only if the
// handler sets it.
TEST_F(ReadingControlsTest, AnInPlaceEditAsksTheHandlerWhetherToKeepTheText) {
  auto* tree = new TTreeView(&form, "tree");
  TTreeNode* node = tree->AddChild(nullptr, "旧");
  QString offered;
  tree->OnEdited = [&](TTreeNode* n, const QString& text) { offered = text; };
  tree->BeginEdit(node);
  EXPECT_FALSE(tree->Editing()) << "a read-only tree is not edited";
  tree->ReadOnly = false;
  tree->BeginEdit(node);
  ASSERT_TRUE(tree->Editing());
  tree->FinishEdit("新");
  EXPECT_EQ(offered, "新");
  EXPECT_EQ(TTreeView::Text(node), "旧") << "the handler did not keep it";
  EXPECT_FALSE(tree->Editing());
  tree->OnEdited = [&](TTreeNode* n, const QString& text) { tree->SetText(n, text); };
  tree->BeginEdit(node);
  tree->FinishEdit("新");
  EXPECT_EQ(TTreeView::Text(node), "新");
}

// PickPopupItem is true for any added name, even when its handler throws, and false for an unknown
// name. The thrown message is shown through the dialog service instead of escaping.
TEST_F(ReadingControlsTest, APopupItemRunsItsHandlerInsideTheGuard) {
  auto* tree = new TTreeView(&form, "tree");
  int runs = 0;
  tree->AddPopupItem("newEntry", "新建", [&] { ++runs; });
  tree->AddPopupItem("failingEntry", "出错", [] { throw std::runtime_error("坏了"); });
  EXPECT_TRUE(tree->PickPopupItem("newEntry"));
  EXPECT_FALSE(tree->PickPopupItem("missingEntry"));
  EXPECT_TRUE(tree->PickPopupItem("failingEntry"));
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(dialogs.Asked("坏了"));
}

}  // namespace
}  // namespace morva::test
