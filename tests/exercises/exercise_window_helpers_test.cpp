// The helpers every exercise kind shares: the two-digit countdown boxes, pictures drawn from an image
// list, the tick-and-cross mark, and the exercise window's waits.
#include <gtest/gtest.h>

#include "views/image_pictures.h"
#include "exercises/exercise_window.h"
#include "exercises/intro_page.h"
#include "views/answer_mark.h"
#include "platform/scheduler.h"
#include "shell/globals.h"
#include "tests/support/harness.h"
#include "tests/exercises/exercise_windows_fixture.h"
#include "support/exercise_window_access.h"

namespace morva::test {
namespace {

class ExerciseHelpersTest : public ExerciseWindowsTest {
 protected:
  // Draws entry `index` of the list into a scratch image and returns the picture, so a box's
  // picture can be compared with what the list gives for that index.
  static QImage Drawn(const TImageList& list, int index) {
    TImage image;
    DrawImageListPicture(list, index, image);
    return image.Picture();
  }
};

TEST_F(ExerciseHelpersTest, CountdownBoxesShowAnUnlitTensDigitBelowTen) {
  // Digit-list entry 10 is the unlit tens digit. Worked rows: 7 gives unlit and 7, 10 gives 1 and
  // 0, 0 gives unlit and 0, and 96 gives 9 and 6.
  constexpr int kUnlit = 10;
  const struct {
    int n, tens, units;
  } rows[] = {{7, kUnlit, 7}, {10, 1, 0}, {0, kUnlit, 0}, {96, 9, 6}};
  // Each row is checked on both the exercise window and the intro page, each against its own digit
  // list.
  for (const auto& r : rows) {
    TheExerciseWindow->ShowCountdownDigits(r.n);
    EXPECT_EQ(Find<TImage>(TheExerciseWindow, "countdownTens")->Picture(), Drawn(TheExerciseWindow->DigitPictures(), r.tens)) << r.n;
    EXPECT_EQ(Find<TImage>(TheExerciseWindow, "countdownUnits")->Picture(), Drawn(TheExerciseWindow->DigitPictures(), r.units)) << r.n;
    TheIntroPage->ShowCountdownDigits(r.n);
    EXPECT_EQ(Find<TImage>(TheIntroPage, "countdownTens")->Picture(), Drawn(TheIntroPage->DigitPictures(), r.tens)) << r.n;
    EXPECT_EQ(Find<TImage>(TheIntroPage, "countdownUnits")->Picture(), Drawn(TheIntroPage->DigitPictures(), r.units)) << r.n;
  }
  // Without this check, an unlit picture equal to the zero would let the rows above pass while
  // numbers below ten showed a leading 0.
  EXPECT_NE(Drawn(TheExerciseWindow->DigitPictures(), kUnlit), Drawn(TheExerciseWindow->DigitPictures(), 0)) << "an unlit digit is not a zero";
}

// Both countdown boxes: a lowered inner bevel on the desktop's background colour and two 37 x 37 digits;
// the exercise window's leave button is 98 x 39.
TEST_F(ExerciseHelpersTest, CountdownBoxesAndTheLeaveButtonHaveTheirSizes) {
  Find<TPanel>(TheExerciseWindow, "questionBar")->SetVisible(true);
  for (TForm* window : std::initializer_list<TForm*>{TheExerciseWindow, TheIntroPage}) {
    // Both windows' countdown boxes must be 89 x 41, with a lowered inner bevel and the desktop
    // background colour.
    auto* box = Find<TPanel>(window, "countdownBox");
    EXPECT_EQ(box->size(), QSize(89, 41));
    EXPECT_EQ(box->BevelInner(), TBevel::bvLowered);
    EXPECT_EQ(box->Color(), clBackground);
    for (const char* name : {"countdownTens", "countdownUnits"}) {
      EXPECT_EQ(Find<TImage>(box, name)->size(), QSize(37, 37)) << name;
    }
  }
  EXPECT_EQ(Find<TSpeedButton>(TheExerciseWindow, "leaveButton")->size(), QSize(98, 39));
}

TEST_F(ExerciseHelpersTest, APictureTheListDoesNotHoldEmptiesTheImage) {
  TImage image;
  // Indexes 13, -1 and 99 are all outside the digit list.
  for (int index : {13, -1, 99}) {
    // Index 3 is drawn first so the image is known to hold a picture; the later empty result then
    // comes from the bad index and not from an earlier empty state.
    DrawImageListPicture(TheExerciseWindow->DigitPictures(), 3, image);
    ASSERT_FALSE(image.Picture().isNull());
    DrawImageListPicture(TheExerciseWindow->DigitPictures(), index, image);
    EXPECT_TRUE(image.Picture().isNull()) << index;
  }
}

TEST_F(ExerciseHelpersTest, TheMarkShowsTickOrCrossAtItsCornerAndZeroEmptiesAndHidesIt) {
  TheExerciseWindow->Show();
  for (int mark : {1, 2}) {
    // Mark 1 is the tick and mark 2 the cross, drawn from mark-picture index mark - 1. The given
    // point becomes the mark's top-left corner.
    ExerciseWindowTestAccess::ShowAnswerMark(*TheExerciseWindow, 300, 200, mark);
    EXPECT_TRUE(TheAnswerMark->isVisible()) << mark;
    EXPECT_EQ(QPoint(TheAnswerMark->Left(), TheAnswerMark->Top()), QPoint(300, 200)) << mark;
    EXPECT_EQ(TheAnswerMark->Picture(), Drawn(TheAnswerMark->MarkPictures(), mark - 1)) << mark;
  }
  // Mark 0 both hides the mark and leaves its picture empty.
  ExerciseWindowTestAccess::ShowAnswerMark(*TheExerciseWindow, 300, 200, 0);
  EXPECT_FALSE(TheAnswerMark->isVisible());
  EXPECT_TRUE(TheAnswerMark->Picture().isNull());
}

TEST_F(ExerciseHelpersTest, WaitsLastTheirTimeAcrossTheTickCounterWrapAndEndOnTheStopFlag) {
  TheExerciseWindow->Show();
  Scheduler& clock = Scheduler::Instance();
  // Virtual time starts 300 ms short of 2^32, so a 1000 ms wait crosses the 32-bit tick wrap.
  // Afterwards the counter reads (2^32 - 300 + 1000) mod 2^32 = 700.
  clock.UseVirtualTime(0x1'0000'0000ull - 300);
  const uint64_t t0 = clock.NowMs();
  TheExerciseWindow->WaitMs(0);
  EXPECT_EQ(clock.NowMs(), t0) << "a wait of 0 returns at once";
  TheExerciseWindow->WaitSeconds(1, false);
  EXPECT_EQ(clock.NowMs() - t0, 1000u);
  EXPECT_EQ(GetTickCount(), 700u) << "the 32-bit tick count wrapped during the wait";

  // The leave button is clicked at t0 + 1250. That ends the 5000 ms wait early, so the elapsed
  // 1250 ms shows the stop flag cutting a wait short.
  clock.AddAction("stop", t0 + 1250, {}, [] { Click(Find<TSpeedButton>(TheExerciseWindow, "leaveButton")); });
  TheExerciseWindow->WaitMs(5000);
  EXPECT_EQ(clock.NowMs() - t0, 1250u);
}

}  // namespace
}  // namespace morva::test
