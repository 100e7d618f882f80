// Progress bars, choices, the memo and the pop-up menu: what the content pages rely on.
#include <QComboBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <gtest/gtest.h>

#include "platform/list_controls.h"
#include "platform/radio_button.h"
#include "platform/forms.h"
#include "platform/text_edit.h"
#include "platform/popup_menu.h"
#include "platform/progress_bar.h"
#include "tests/support/harness.h"

namespace morva::test {
namespace {

class ContentControls : public ProgramTest {};

TEST_F(ContentControls, AProgressBarFollowsByteCountsBeyondTheRangeOfAnInt) {
  TForm form;
  auto* bar = new TProgressBar(&form, "pb1");
  const struct {
    qint64 max, position;
    int percent;
  } cases[] = {{5, 3, 60}, {1000, 1000, 100}, {6'000'000'000LL, 3'000'000'000LL, 50}, {100, 250, 100}, {100, -5, 0}};
  for (const auto& c : cases) {
    bar->SetMin(0);
    bar->SetMax(c.max);
    bar->SetPosition(c.position);
    const QProgressBar* q = bar->Bar();
    EXPECT_EQ(int(100.0 * q->value() / q->maximum() + 0.5), c.percent) << c.max << " " << c.position;
  }
}

TEST_F(ContentControls, RadioButtonsOfOnePanelAreOneGroup) {
  TForm form;
  auto* panel = new TPanel(&form, "Panel1");
  auto* other = new TPanel(&form, "Panel2");
  auto* a = new TRadioButton(panel, "rb1");
  auto* b = new TRadioButton(panel, "rb2");
  auto* elsewhere = new TRadioButton(other, "rb9");
  elsewhere->SetChecked(true);
  a->SetChecked(true);
  b->SetChecked(true);
  EXPECT_FALSE(a->Checked());
  EXPECT_TRUE(b->Checked());
  EXPECT_TRUE(elsewhere->Checked());
  int clicks = 0;
  a->OnClick = [&] { ++clicks; };
  a->SetBounds(0, 0, 100, 24);
  a->Button()->click();
  EXPECT_TRUE(a->Checked());
  EXPECT_FALSE(b->Checked());
  EXPECT_EQ(clicks, 1);
  b->SetChecked(false);
  a->SetChecked(false);
  EXPECT_FALSE(a->Checked() || b->Checked()) << "none chosen is possible from code";
}

TEST_F(ContentControls, TheMemoKeepsEntriesWithTheirLineFeeds) {
  TForm form;
  auto* memo = new TMemo(&form, "Memo2");
  memo->AddLines({"标题：春", "<春>  导入文章成功!\n  "});
  memo->AddLine("=====");
  EXPECT_EQ(memo->Text(), "标题：春\r\n<春>  导入文章成功!\r\n  \r\n=====");
  memo->Clear();
  EXPECT_EQ(memo->Text(), "");
}

TEST_F(ContentControls, AMenuItemRunsItsHandler) {
  TForm form;
  TPopupMenu menu(&form);
  int runs = 0;
  TMenuItem* item = menu.AddItem("N7", "删除");
  item->OnClick = [&] { ++runs; };
  item->Click();
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(menu.Items.size(), 1u);
  EXPECT_EQ(form.contextMenuPolicy(), Qt::CustomContextMenu);
}

}  // namespace
}  // namespace morva::test
