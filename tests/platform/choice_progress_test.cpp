// Progress bars, choices, the memo and the pop-up menu: what the content pages rely on.
#include <QComboBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <gtest/gtest.h>
#include <stdexcept>

#include "platform/list_controls.h"
#include "platform/radio_button.h"
#include "platform/controls.h"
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
  auto* bar = new TProgressBar(&form, "byteProgress");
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
  auto* panel = new TPanel(&form, "questionPanel");
  auto* other = new TPanel(&form, "otherPanel");
  auto* a = new TRadioButton(panel, "firstChoice");
  auto* b = new TRadioButton(panel, "secondChoice");
  auto* elsewhere = new TRadioButton(other, "otherChoice");
  elsewhere->SetChecked(true);
  a->SetChecked(true);
  b->SetChecked(true);
  EXPECT_FALSE(a->Checked());
  EXPECT_TRUE(b->Checked());
  EXPECT_TRUE(elsewhere->Checked());
  b->SetChecked(false);
  EXPECT_FALSE(a->Checked() || b->Checked()) << "none chosen is possible from code";
}

// A question panel as the exercises make it: a picture and a label beside the choices. A click on a
// choice, on its circle, its caption or beside it, checks it, clears the others and runs its handler once.
TEST_F(ContentControls, AClickOnAChoiceBesideAPictureAndALabelChecksItOnce) {
  TForm form;
  form.SetBounds(0, 0, 400, 300);
  auto* panel = new TPanel(&form, "questionPanel");
  panel->SetBounds(0, 0, 400, 300);
  auto* picture = new TImage(panel, "questionPicture");
  picture->SetBounds(0, 0, 200, 150);
  picture->SetPicture(QImage(200, 150, QImage::Format_RGB32));
  auto* label = new TLabel(panel, "questionLabel");
  label->SetBounds(0, 160, 200, 20);
  label->SetCaption("有几个？");
  std::vector<TRadioButton*> choices;
  std::vector<int> clicks(4, 0);
  for (int i = 0; i < 4; ++i) {
    auto* choice = new TRadioButton(panel, QStringLiteral("RadioButton%1").arg(i + 1));
    choice->SetBounds(220, 20 + 40 * i, 160, 24);
    choice->SetCaption(QString::number(i + 3));
    choice->OnClick = [&clicks, i] { ++clicks[size_t(i)]; };
    choices.push_back(choice);
  }
  form.Show();
  const struct {
    int choice;
    QPoint at;  // in the choice's coordinates
  } cases[] = {{2, {8, 12}}, {0, {30, 12}}, {3, {150, 12}}, {1, {150, 2}}};
  for (const auto& c : cases) {
    std::fill(clicks.begin(), clicks.end(), 0);
    ClickAt(choices[size_t(c.choice)], c.at);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(choices[size_t(i)]->Checked(), i == c.choice) << c.choice << " " << i;
      EXPECT_EQ(clicks[size_t(i)], i == c.choice ? 1 : 0) << c.choice << " " << i;
    }
  }
  // The picture and the label are no choices: a click on them leaves the choice as it was.
  Click(picture);
  Click(label);
  EXPECT_TRUE(choices[1]->Checked());
}

TEST_F(ContentControls, TheMemoKeepsEntriesWithTheirLineFeeds) {
  TForm form;
  auto* memo = new TMemo(&form, "importLog");
  memo->AddLines({"标题：春", "<春>  导入文章成功!\n  "});
  memo->AddLines({"====="});
  EXPECT_EQ(memo->Text(), "标题：春\r\n<春>  导入文章成功!\r\n  \r\n=====");
  memo->Clear();
  EXPECT_EQ(memo->Text(), "");
}

TEST_F(ContentControls, ARightClickShowsTheMenuWhoseEntryRunsItsHandlerInsideTheGuard) {
  TForm form;
  form.SetBounds(0, 0, 200, 100);
  form.Show();
  TPopupMenu menu(&form);
  int runs = 0;
  menu.AddItem("deleteEntry", "删除")->OnClick = [&] { ++runs; };
  menu.AddItem("failingEntry", "出错")->OnClick = [] { throw std::runtime_error("坏了"); };
  EXPECT_EQ(ChooseFromMenuAt(&form, QPoint(30, 20), "删除"), (QStringList{"删除", "出错"}));
  EXPECT_EQ(runs, 1);
  ChooseFromMenuAt(&form, QPoint(30, 20), "出错");
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(dialogs.Asked("坏了"));
}

}  // namespace
}  // namespace morva::test
