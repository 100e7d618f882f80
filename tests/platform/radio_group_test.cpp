// A radio group lays its items out in columns and fires only for the learner's choice of another item;
// a category list reports a change of selection.
#include <QApplication>
#include <QRadioButton>
#include <gtest/gtest.h>

#include "platform/radio_group.h"
#include "platform/containers.h"
#include "platform/forms.h"
#include "tests/support/harness.h"

namespace morva::test {
namespace {

// Shares the program harness's setup and teardown; no state of its own.
class RadioGroupTest : public ProgramTest {};

// With three columns the five items are laid out row by row, so items 0 to 2 form the first row
// and items 3 and 4 the second, with item 3 under item 0. OnClick counts only the learner's click
// on an item other than the checked one.
TEST_F(RadioGroupTest, RadioGroupInColumnsFiresOnAClickOfAnotherItem) {
  TForm form;
  auto* group = new TRadioGroup(&form, "group");
  group->Columns = 3;
  group->SetBounds(0, 0, 316, 76);
  QStringList items;
  for (int i = 0; i < 5; ++i) items << QString("item %1").arg(i);
  group->SetItems(items);
  int clicks = 0;
  group->OnClick = [&] { ++clicks; };
  // Setting the index from code checks item 1 but fires no OnClick, so the count stays at 0.
  group->SetItemIndex(1);
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(group->ItemButton(1)->isChecked());
  EXPECT_EQ(group->ItemButton(3)->x(), group->ItemButton(0)->x()) << "item 3 begins the second row";
  EXPECT_GT(group->ItemButton(3)->y(), group->ItemButton(0)->y());
  form.Show();
  Click(group->ItemButton(4));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(group->ItemIndex(), 4);
  Click(group->ItemButton(4));
  EXPECT_EQ(clicks, 1) << "the same item again is no change";
  // An index of -1 clears the choice and unchecks the button that was checked.
  group->SetItemIndex(-1);
  EXPECT_EQ(group->ItemIndex(), -1);
  EXPECT_FALSE(group->ItemButton(4)->isChecked());
}

// The first click on item "b" selects it, so the change is reported before the click. The second
// click on the now selected item reports only the click, and a selection made from code reports
// nothing.
TEST_F(RadioGroupTest, CategoryListReportsAChangeOfSelectionBeforeTheClick) {
  TForm form;
  form.SetBounds(0, 0, 200, 250);
  auto* list = new TCategoryButtons(&form, "list");
  list->SetBounds(0, 0, 100, 200);
  TButtonCategory c;
  c.Items = {{"a"}, {"b"}};
  list->Categories = {c};
  QStringList order;
  list->OnSelectedItemChange = [&] { order << "change"; };
  list->OnButtonClicked = [&](int, int) { order << "click"; };
  form.Show();
  ClickAt(list, list->ItemRect(0, 1).center());
  ClickAt(list, list->ItemRect(0, 1).center());
  list->SelectItem(0, 0);  // from code: no change reported
  EXPECT_EQ(order, (QStringList{"change", "click", "click"}));
}

}  // namespace
}  // namespace morva::test
