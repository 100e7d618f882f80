// The choice controls: an item index set from code fires nothing, the learner's choice fires once;
// a radio group lays its items out in columns; a category list reports a change of selection.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QRadioButton>
#include <gtest/gtest.h>

#include "platform/choice_controls.h"
#include "platform/containers.h"
#include "platform/forms.h"
#include "tests/support/harness.h"

namespace morva::test {
namespace {

class ChoiceControlsTest : public ProgramTest {};

// SetItemIndex fires no OnChange, and an index past the list clears the selection (7 gives -1).
// Down from index 1 moves to "200ms" and fires once; Pick counts as the learner's choice and also
// fires.
TEST_F(ChoiceControlsTest, ComboBoxFiresOnlyForTheLearnersChoice) {
  TForm form;
  auto* combo = new TComboBox(&form, "combo");
  combo->SetBounds(0, 0, 120, 28);
  int changes = 0;
  combo->OnChange = [&] { ++changes; };
  combo->SetItems({"50ms", "100ms", "200ms"});
  EXPECT_EQ(combo->ItemIndex(), -1);
  EXPECT_TRUE(combo->Text().isEmpty());
  combo->SetItemIndex(2);
  combo->SetItemIndex(7);  // out of range: nothing selected
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(combo->ItemIndex(), -1);
  combo->SetItemIndex(1);
  form.Show();
  combo->Widget()->setFocus();
  QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
  QApplication::sendEvent(combo->Widget(), &down);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(combo->Text(), "200ms");
  combo->Pick(0);
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(combo->ItemIndex(), 0);
}

// Three columns lay out five items row by row: items 0 to 2 fill the first row and items 3 and 4
// the second. Setting the index from code and clicking the item already checked both leave OnClick
// silent.
TEST_F(ChoiceControlsTest, RadioGroupInColumnsFiresOnAClickOfAnotherItem) {
  TForm form;
  auto* group = new TRadioGroup(&form, "group");
  group->Columns = 3;
  group->SetBounds(0, 0, 316, 76);
  QStringList items;
  for (int i = 0; i < 5; ++i) items << QString("item %1").arg(i);
  group->SetItems(items);
  int clicks = 0;
  group->OnClick = [&] { ++clicks; };
  group->SetItemIndex(1);
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(group->Button(1)->isChecked());
  EXPECT_EQ(group->Button(3)->x(), group->Button(0)->x()) << "item 3 begins the second row";
  EXPECT_GT(group->Button(3)->y(), group->Button(0)->y());
  form.Show();
  Click(group->Button(4));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(group->ItemIndex(), 4);
  Click(group->Button(4));
  EXPECT_EQ(clicks, 1) << "the same item again is no change";
  // An index of -1 unchecks every button, so no item is chosen.
  group->SetItemIndex(-1);
  EXPECT_EQ(group->ItemIndex(), -1);
  EXPECT_FALSE(group->Button(4)->isChecked());
}

// The first ClickItem on item 1 reports the change before the click. Clicking item 1 again reports
// only the click, because the selection stays the same.
TEST_F(ChoiceControlsTest, CategoryListReportsAChangeOfSelectionBeforeTheClick) {
  TForm form;
  auto* list = new TCategoryButtons(&form, "list");
  list->SetBounds(0, 0, 100, 200);
  TButtonCategory c;
  c.Items = {{"a"}, {"b"}};
  list->Categories = {c};
  QStringList order;
  list->OnSelectedItemChange = [&] { order << "change"; };
  list->OnButtonClicked = [&](int, int) { order << "click"; };
  list->ClickItem(0, 1);
  list->ClickItem(0, 1);
  list->SelectItem(0, 0);  // from code: no change reported
  EXPECT_EQ(order, (QStringList{"change", "click", "click"}));
}

}  // namespace
}  // namespace morva::test
