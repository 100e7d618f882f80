// Two windows shown one after the other, as the exercise window and its intro page are: the second
// ends up active and the window system's late word about the first does not start a tug of war.
#include <gtest/gtest.h>

#include "platform/forms.h"
#include "platform/scheduler.h"
#include "tests/support/harness.h"

namespace morva::test {
namespace {

class FormActivationTest : public ProgramTest {};

TEST_F(FormActivationTest, ALateActivationOfTheFirstWindowDoesNotTakeTheFocusBack) {
  TForm first;
  TForm second;
  int activations = 0;
  // Hidden windows are never activated: a tug of war stops here instead of hanging the test.
  auto count = [&] {
    if (++activations > 20) {
      first.hide();
      second.hide();
    }
  };
  first.OnActivate = count;
  second.OnActivate = count;
  first.Show();
  second.Show();
  RunUntil([] { return false; }, 100);
  EXPECT_LT(activations, 10);
  EXPECT_EQ(Application->ActiveForm, &second);
  EXPECT_TRUE(second.isVisible());
}

// A window that starts its fade-in on every activation, as the start window does: being activated
// again while it fades must not put the fade off.
TEST_F(FormActivationTest, ASecondActivationDoesNotDelayAFadeStartedByTheFirst) {
  TForm fading;
  TForm other;
  TTimer fade;
  fade.SetInterval(1000);
  uint64_t opaqueAt = 0;
  fade.OnTimer = [&] {
    fade.SetEnabled(false);
    fading.SetAlphaBlendValue(255);
    opaqueAt = Now();
  };
  int activations = 0;
  fading.OnActivate = [&] {
    ++activations;
    fade.SetEnabled(true);
  };
  fading.SetAlphaBlend(true);
  fading.SetAlphaBlendValue(0);
  fading.Show();
  At(300, "another window comes up", [&] { other.Show(); });
  At(600, "the fading window is activated again", [&] { fading.Show(); });
  RunUntil([&] { return fading.AlphaBlendValue() == 255; });
  EXPECT_EQ(activations, 2);
  EXPECT_EQ(opaqueAt, 1000u);
  other.Hide();
  fading.Hide();
}

}  // namespace
}  // namespace morva::test
