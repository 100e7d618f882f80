// Pictures of what the learner sees, written under the build folder's screenshots/: the intro page,
// the Schulte table with its countdown, the tick over it, and the score card.
#include <QFontMetrics>
#include <gtest/gtest.h>

#include "exercises/exercise_window.h"
#include "exercises/intro_page.h"
#include "exercises/answer_mark.h"
#include "shell/globals.h"
#include "tests/support/harness.h"

namespace morva::test {
namespace {

class ExerciseWindowRenderTest : public ProgramTest {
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
  TLabel* CellWith(int number) const {
    for (TLabel* cell : Form3->SchulteCells) {
      if (cell->Visible() && cell->Caption() == QString::number(number)) return cell;
    }
    return nullptr;
  }
};

TEST_F(ExerciseWindowRenderTest, IntroSchulteTableTickAndScoreCard) {
  Form3->FPracticeMode = true;
  Form3->FCellCount = 25;
  Form3->Show();
  QImage intro;
  At(2500, "intro", [&] { intro = RenderToPng(Form7, "intro_page.png"); });
  Form3->StartExercise(11);
  ASSERT_FALSE(intro.isNull());
  EXPECT_EQ(intro.size(), Form7->size());

  At(Now() + 3200, "table", [&] {
    for (int n = 1; n <= 3; ++n) Click(CellWith(n));
    HoverInto(CellWith(4));
    const QImage table = RenderToPng(Form3, "exercise_window_schulte.png");
    // The cells are black with yellow numbers, and the question bar shows the seconds left.
    const QRect cell = CellWith(9)->geometry().translated(Form3->Panel6->pos());
    EXPECT_EQ(table.pixelColor(cell.topLeft() + QPoint(2, 2)), QColor(Qt::black));
    EXPECT_EQ(Form3->Panel7->Tag(), 22);
  });
  ASSERT_TRUE(RunUntil([&] { return Form3->FStepCount == 3; }));

  QImage tick;
  When([] { return Form4->isVisible(); }, "tick", [&] { tick = RenderToPng(Form3, "exercise_window_tick.png"); });
  for (int n = 4; n <= 25; ++n) Click(CellWith(n));
  ASSERT_FALSE(tick.isNull());

  Form3->FScore = 2;  // as if the second table went wrong
  Form3->FRightCount = 1;
  Form3->FWrongCount = 1;
  Form3->FQuestionIndex = 1;
  Form3->FinishExercise("2");
  ASSERT_TRUE(Form3->Panel27->Visible());
  const QImage card = RenderToPng(Form3, "exercise_window_score_card.png");
  const QRect box = Form3->Panel28->geometry();
  EXPECT_NEAR(box.center().x(), Form3->Width() / 2, 1);
  EXPECT_NE(card.pixelColor(box.center()), card.pixelColor(QPoint(5, 5))) << "the card stands out of its backdrop";
}

// Every line of the score card ends inside the card's dashed rules, with the longest counts and
// points a kind can give.
TEST_F(ExerciseWindowRenderTest, EveryLineOfTheScoreCardFitsInsideIt) {
  Form3->FPracticeMode = true;
  Form3->FKind = 1;  // 1.5 points a question: the longest points text
  CurrentExerciseKind = 1;
  Form3->FRightCount = 10;
  Form3->FWrongCount = 10;
  Form3->FinishExercise("13.5");
  RenderToPng(Form3, "exercise_window_score_card_long.png");
  for (TLabel* line : {Form3->Label21, Form3->Label22, Form3->Label24, Form3->Label26}) {
    const int right = line->Left() + QFontMetrics(line->Font().ToQFont()).horizontalAdvance(line->Caption());
    EXPECT_LE(right, 440) << line->Caption().toStdString();
    EXPECT_GE(line->Font().Size, 12) << "still readable";
  }
}

}  // namespace
}  // namespace morva::test
