// The controls the program paints itself are still controls for the keyboard and for assistive tools:
// Tab reaches the buttons, the check box, the button strip and the list; Return or Space clicks; each
// tells its name (its caption, else its hint) and what it is.
#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>

#include "platform/button_group.h"
#include "platform/containers.h"
#include "platform/forms.h"
#include "tests/support/harness.h"

namespace morva::test {
namespace {

// A key as the learner presses it: to the window, which gives it to the control with the focus.
void Key(Qt::Key key, bool autoRepeat = false) {
  QWidget* target = QApplication::focusWidget();
  ASSERT_NE(target, nullptr) << "nothing has the focus";
  PressKey(target, key, Qt::NoModifier, autoRepeat);
}

QString AccessibleName(QWidget* w) { return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name); }
QAccessible::Role AccessibleRole(QWidget* w) { return QAccessible::queryAccessibleInterface(w)->role(); }

class KeyboardTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    form.SetBounds(0, 0, 500, 400);
    enter = new TSpeedButton(&form, "enter");
    enter->SetBounds(10, 10, 80, 30);
    enter->SetCaption("进入");
    close = new TSpeedButton(&form, "close");  // a picture button: its hint names it
    close->SetBounds(100, 10, 23, 25);
    close->Flat = true;
    close->SetHint("关闭");
    close->SetShowHint(true);
    auto* label = new TLabel(&form, "label");
    label->SetCaption("说明");
    label->SetBounds(10, 50, 80, 20);
    auto* disabled = new TSpeedButton(&form, "disabled");
    disabled->SetBounds(10, 80, 80, 30);
    disabled->SetEnabled(false);
    auto* hidden = new TSpeedButton(&form, "hidden");
    hidden->SetBounds(10, 120, 80, 30);
    hidden->setVisible(false);
    tool = new TToolButton(&form, "tool");
    tool->SetBounds(150, 10, 105, 93);
    tool->SetCaption("   眼商训练   ");
    check = new TCheckBox(&form, "check");
    check->SetBounds(10, 160, 120, 20);
    check->SetCaption("手动调速：");
    group = new TButtonGroup(&form, "group");
    group->SetBounds(10, 200, 90, 30);
    group->ButtonWidth = 30;
    group->ButtonHeight = 30;
    group->AddItem("1", "舒尔特方格");
    group->AddItem("2", "数字闪视");
    group->AddItem("3");
    list = new TCategoryButtons(&form, "list");
    list->SetBounds(300, 10, 150, 90);
    list->ButtonHeight = 30;
    list->Categories = {{"", {{"   第1课"}, {"   第2课"}, {"   第3课"}, {"   第4课"}, {"   第5课"}}}};
    for (TControl* c : std::initializer_list<TControl*>{enter, close, disabled, hidden, tool, check}) {
      c->OnClick = [this, c] { clicked.push_back(c->Name()); };
    }
    group->OnButtonClicked = [this](int i) { clicked.push_back(QStringLiteral("group %1").arg(i)); };
    list->OnButtonClicked = [this](int, int i) { clicked.push_back(QStringLiteral("list %1").arg(i)); };
    form.Show();
    ASSERT_TRUE(RunUntil([this] { return QApplication::activeWindow() == &form; }, 100)) << "the window is not active";
  }
  void TearDown() override {
    form.Hide();
    ProgramTest::TearDown();
  }
  // Tabs (once at least) until the control has the focus; false when a whole round does not reach it.
  bool TabTo(QWidget* w) {
    for (int i = 0; i < 20; ++i) {
      PressKey(&form, Qt::Key_Tab);
      if (QApplication::focusWidget() == w) return true;
    }
    return false;
  }

  TForm form;
  TSpeedButton* enter;
  TSpeedButton* close;
  TToolButton* tool;
  TCheckBox* check;
  TButtonGroup* group;
  TCategoryButtons* list;
  QStringList clicked;
};

TEST_F(KeyboardTest, TabGoesRoundTheControlsThatCanBeUsed) {
  ASSERT_TRUE(TabTo(enter));
  QStringList round;
  for (int i = 0; i < 6; ++i) {
    round << QApplication::focusWidget()->objectName();
    Key(Qt::Key_Tab);
  }
  EXPECT_EQ(round, (QStringList{"enter", "close", "tool", "check", "group", "list"}));
  EXPECT_EQ(QApplication::focusWidget(), enter) << "the round closes";
}

TEST_F(KeyboardTest, ReturnOrSpaceClicksWhatTheLearnerTabbedTo) {
  for (TControl* c : std::initializer_list<TControl*>{enter, close, tool, check}) {
    ASSERT_TRUE(TabTo(c)) << c->Name().toStdString();
    clicked.clear();
    Key(Qt::Key_Return);
    Key(Qt::Key_Space);
    Key(Qt::Key_Return, true);  // a key held down clicks once, not on every repeat
    EXPECT_EQ(clicked, (QStringList{c->Name(), c->Name()}));
  }
  EXPECT_FALSE(check->Checked()) << "two clicks: checked, then unchecked";
}

TEST_F(KeyboardTest, TheFocusTheWindowGaveOnItsOwnClicksNothing) {
  // Showing a window hands the focus to its first control; a Return meant for something else must
  // not press it unseen (the learner has not come to it).
  QWidget* first = QApplication::focusWidget();
  if (!first) GTEST_SKIP() << "this window system gives no focus on showing";
  Key(Qt::Key_Return);
  Key(Qt::Key_Space);
  EXPECT_TRUE(clicked.isEmpty()) << clicked.join(", ").toStdString();
}

TEST_F(KeyboardTest, ArrowsMoveInTheButtonStripAndTheListAndReturnClicks) {
  ASSERT_TRUE(TabTo(group));
  Key(Qt::Key_Right);
  Key(Qt::Key_Right);
  Key(Qt::Key_Right);  // stops at the last
  Key(Qt::Key_Left);
  Key(Qt::Key_Return);
  ASSERT_TRUE(TabTo(list));
  Key(Qt::Key_Down);
  Key(Qt::Key_Down);
  Key(Qt::Key_Down);
  Key(Qt::Key_Space);
  EXPECT_EQ(clicked, (QStringList{"group 1", "list 3"}));
  EXPECT_EQ(list->SelectedItem(), 3);
  // The fourth item lay below the part that shows: it was scrolled into view.
  EXPECT_TRUE(list->rect().contains(list->ItemRect(0, 3))) << list->ScrollOffset();
  Key(Qt::Key_Home);
  EXPECT_EQ(list->ScrollOffset(), 0);
  EXPECT_EQ(list->FocusedItem(), 0);
  EXPECT_EQ(list->SelectedItem(), 3) << "the arrows do not choose; Return and Space do";
}

TEST_F(KeyboardTest, EachControlTellsItsNameAndWhatItIs) {
  EXPECT_EQ(AccessibleName(enter), "进入");
  EXPECT_EQ(AccessibleRole(enter), QAccessible::Button);
  EXPECT_EQ(AccessibleName(close), "关闭");
  EXPECT_EQ(AccessibleName(tool), "眼商训练");
  EXPECT_EQ(AccessibleRole(tool), QAccessible::Button);
  EXPECT_EQ(AccessibleName(check), "手动调速：");
  EXPECT_EQ(AccessibleRole(check), QAccessible::CheckBox);
  EXPECT_EQ(AccessibleRole(list), QAccessible::List);
  // The strip and the list name the item the keyboard is on.
  ASSERT_TRUE(TabTo(group));
  EXPECT_EQ(AccessibleName(group), "1 舒尔特方格");
  Key(Qt::Key_Right);
  Key(Qt::Key_Right);
  EXPECT_EQ(AccessibleName(group), "3");
  ASSERT_TRUE(TabTo(list));
  Key(Qt::Key_Down);
  EXPECT_EQ(AccessibleName(list), "第2课");
  // The press a tool asks for is a click.
  clicked.clear();
  QAccessible::queryAccessibleInterface(enter)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(clicked, QStringList{"enter"});
}

}  // namespace
}  // namespace morva::test
