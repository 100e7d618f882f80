// The helpers every exercise kind shares: the two-digit countdown boxes, pictures drawn from an image
// list, the tick-and-cross mark, and the exercise window's waits.
#include <gtest/gtest.h>

#include "exercises/image_pictures.h"
#include "exercises/exercise_window.h"
#include "exercises/intro_page.h"
#include "exercises/answer_mark.h"
#include "platform/scheduler.h"
#include "shell/globals.h"
#include "tests/support/harness.h"

namespace morva::test {
namespace {

class ExerciseHelpersTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    Form3 = new TForm3();
    Form4 = new TForm4();
    Form7 = new TForm7();
    ConnectWindows();
  }
  void TearDown() override {
    delete Form7;
    delete Form4;
    delete Form3;
    ProgramTest::TearDown();
  }
  static QImage Drawn(const TImageList& list, int index) {
    TImage image;
    DrawImageListPicture(list, index, image);
    return image.Picture();
  }
};

TEST_F(ExerciseHelpersTest, CountdownBoxesShowAnUnlitTensDigitBelowTen) {
  constexpr int kUnlit = 10;
  const struct {
    int n, tens, units;
  } rows[] = {{7, kUnlit, 7}, {10, 1, 0}, {0, kUnlit, 0}, {96, 9, 6}};
  for (const auto& r : rows) {
    Form3->ShowCountdownDigits(r.n);
    EXPECT_EQ(Form3->Image4->Picture(), Drawn(Form3->other_ico, r.tens)) << r.n;
    EXPECT_EQ(Form3->Image3->Picture(), Drawn(Form3->other_ico, r.units)) << r.n;
    Form7->ShowCountdownDigits(r.n);
    EXPECT_EQ(Form7->Image4->Picture(), Drawn(Form7->other_ico, r.tens)) << r.n;
    EXPECT_EQ(Form7->Image3->Picture(), Drawn(Form7->other_ico, r.units)) << r.n;
  }
  EXPECT_NE(Drawn(Form3->other_ico, kUnlit), Drawn(Form3->other_ico, 0)) << "an unlit digit is not a zero";
}

// Both countdown boxes: a lowered inner bevel on the desktop's background colour and two 37 x 37 digits;
// the exercise window's leave button is 98 x 39.
TEST_F(ExerciseHelpersTest, CountdownBoxesAndTheLeaveButtonHaveTheirSizes) {
  Form3->Panel7->SetVisible(true);
  for (TForm* window : std::initializer_list<TForm*>{Form3, Form7}) {
    auto* box = window->findChild<TPanel*>("Panel8");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->size(), QSize(89, 41));
    EXPECT_EQ(box->BevelInner(), TBevel::bvLowered);
    EXPECT_EQ(box->Color(), clBackground);
    for (const char* name : {"Image4", "Image3"}) {
      auto* digit = box->findChild<TImage*>(name);
      ASSERT_NE(digit, nullptr);
      EXPECT_EQ(digit->size(), QSize(37, 37)) << name;
    }
  }
  EXPECT_EQ(Form3->SpeedButton1->size(), QSize(98, 39));
}

TEST_F(ExerciseHelpersTest, APictureTheListDoesNotHoldEmptiesTheImage) {
  TImage image;
  for (int index : {13, -1, 99}) {
    DrawImageListPicture(Form3->other_ico, 3, image);
    ASSERT_FALSE(image.Picture().isNull());
    DrawImageListPicture(Form3->other_ico, index, image);
    EXPECT_TRUE(image.Picture().isNull()) << index;
  }
}

TEST_F(ExerciseHelpersTest, TheMarkShowsTickOrCrossAtItsCornerAndZeroEmptiesAndHidesIt) {
  Form3->Show();
  for (int mark : {1, 2}) {
    Form3->ShowAnswerMark(300, 200, mark);
    EXPECT_TRUE(Form4->isVisible()) << mark;
    EXPECT_EQ(QPoint(Form4->Left(), Form4->Top()), QPoint(300, 200)) << mark;
    EXPECT_EQ(Form4->Image1->Picture(), Drawn(Form4->ImageList1, mark - 1)) << mark;
  }
  Form3->ShowAnswerMark(300, 200, 0);
  EXPECT_FALSE(Form4->isVisible());
  EXPECT_TRUE(Form4->Image1->Picture().isNull());
}

TEST_F(ExerciseHelpersTest, WaitsLastTheirTimeAcrossTheTickCounterWrapAndEndOnTheStopFlag) {
  Scheduler& clock = Scheduler::Instance();
  clock.UseVirtualTime(0x1'0000'0000ull - 300);
  const uint64_t t0 = clock.NowMs();
  Form3->WaitMs(0);
  EXPECT_EQ(clock.NowMs(), t0) << "a wait of 0 returns at once";
  Form3->WaitSeconds(1, false);
  EXPECT_EQ(clock.NowMs() - t0, 1000u);
  EXPECT_EQ(GetTickCount(), 700u) << "the 32-bit tick count wrapped during the wait";

  clock.AddAction("stop", t0 + 1250, {}, [] { Form3->FStopRequested = true; });
  Form3->WaitMs(5000);
  EXPECT_EQ(clock.NowMs() - t0, 1250u);
}

}  // namespace
}  // namespace morva::test
