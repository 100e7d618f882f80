// The reading window as far as the course shell uses it. Its reading modes are not there yet, so a start
// must say so and leave no trace of a reading that never ran.
#include <gtest/gtest.h>

#include "reading/reading_window.h"
#include "shell/globals.h"
#include "tests/support/harness.h"

namespace morva::test {
namespace {

using ReaderFormTest = ProgramTest;

TEST_F(ReaderFormTest, AStartSaysTheReadingIsNotAvailableAndMarksNoMode) {
  TForm5 window;
  EXPECT_FLOAT_EQ(window.FSpeed, 2200.0f);

  CurrentLesson = 0;
  window.SetAlphaBlend(true);
  window.SetAlphaBlendValue(0);
  window.Show();  // as a launcher shows it, transparent
  window.ButtonGroup1->ClickItem(1);

  ASSERT_EQ(dialogs.asked.size(), 1u);
  EXPECT_EQ(dialogs.asked[0].text, "阅读训练暂未开放，敬请期待！");
  EXPECT_EQ(window.FMode, 2);
  EXPECT_FALSE(window.isVisible()) << "no invisible window is left over the desktop";
  for (int i = 0; i < 3; ++i) EXPECT_EQ(window.ButtonGroup1->ImageIndex(i), -1) << "no mode was started";
}

// Closing the window is what ends its loops and waits: the launchers clear the flag before each start.
TEST_F(ReaderFormTest, ClosingTheWindowSetsItsStopFlag) {
  TForm5 window;
  window.Show();
  ASSERT_FALSE(window.FStopRequested);
  window.Close();
  EXPECT_FALSE(window.isVisible());
  EXPECT_TRUE(window.FStopRequested);
}

}  // namespace
}  // namespace morva::test
