// Two windows shown one after the other, as the exercise window and its intro page are: the second
// ends up active and the window system's late word about the first does not start a tug of war.
#include <gtest/gtest.h>

#include "platform/forms.h"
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

}  // namespace
}  // namespace morva::test
