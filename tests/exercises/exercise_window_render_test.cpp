// Pictures of what the learner sees, written under the build folder's screenshots/: the intro page,
// the Schulte table with its countdown, the tick over it, and the score card.
#include <QFontMetrics>
#include <gtest/gtest.h>

#include "exercises/exercise_window.h"
#include "support/exercise_window_access.h"
#include "exercises/intro_page.h"
#include "views/answer_mark.h"
#include "shell/globals.h"
#include "tests/support/harness.h"
#include "tests/exercises/exercise_windows_fixture.h"

namespace morva::test {
namespace {

using ExerciseWindowRenderTest = ExerciseWindowsTest;

TEST_F(ExerciseWindowRenderTest, IntroSchulteTableTickAndScoreCard) {
  TheExerciseWindow->SetPracticeMode(true);
  TheExerciseWindow->SetSchulteCellCount(25);
  TheExerciseWindow->Show();
  QImage intro;
  At(2500, "intro", [&] { intro = RenderToPng(TheIntroPage, "intro_page.png"); });
  TheExerciseWindow->StartExercise(11);
  ASSERT_FALSE(intro.isNull());
  EXPECT_EQ(intro.size(), TheIntroPage->size());

  At(Now() + 3200, "table", [&] {
    for (int n = 1; n <= 3; ++n) Click(SchulteCellWith(n));
    HoverInto(SchulteCellWith(4));
    const QImage table = RenderToPng(TheExerciseWindow, "exercise_window_schulte.png");
    // The cells are black with yellow numbers, and the question bar shows the seconds left.
    const QRect cell = SchulteCellWith(9)->geometry().translated(Find<TPanel>(TheExerciseWindow, "schultePanel")->pos());
    EXPECT_EQ(table.pixelColor(cell.topLeft() + QPoint(2, 2)), QColor(Qt::black));
    EXPECT_EQ(TheExerciseWindow->SecondsLeft(), 22);
  });
  ASSERT_TRUE(RunUntil([&] { return TheExerciseWindow->State().stepCount == 3; }));

  QImage tick;
  When([] { return TheAnswerMark->isVisible(); }, "tick", [&] { tick = RenderToPng(TheExerciseWindow, "exercise_window_tick.png"); });
  for (int n = 4; n <= 25; ++n) Click(SchulteCellWith(n));
  ASSERT_FALSE(tick.isNull());

  StateOf(TheExerciseWindow).score = 2;  // as if the second table went wrong
  StateOf(TheExerciseWindow).rightCount = 1;
  StateOf(TheExerciseWindow).wrongCount = 1;
  StateOf(TheExerciseWindow).questionIndex = 1;
  FinishExercise(TheExerciseWindow, "2");
  ASSERT_TRUE(ScoreCardUp());
  const QImage card = RenderToPng(TheExerciseWindow, "exercise_window_score_card.png");
  const QRect box = CardOf(TheExerciseWindow).cardPanel->geometry();
  EXPECT_NEAR(box.center().x(), TheExerciseWindow->Width() / 2, 1);
  EXPECT_NE(card.pixelColor(box.center()), card.pixelColor(QPoint(5, 5))) << "the card stands out of its backdrop";
}

// Every line of the score card ends inside the card's dashed rules, with the longest counts and
// points a kind can give.
TEST_F(ExerciseWindowRenderTest, EveryLineOfTheScoreCardFitsInsideIt) {
  TheExerciseWindow->SetPracticeMode(true);
  SetCurrentKind(TheExerciseWindow, 1);  // 1.5 points a question: the longest points text
  StateOf(TheExerciseWindow).rightCount = 10;
  StateOf(TheExerciseWindow).wrongCount = 10;
  FinishExercise(TheExerciseWindow, "13.5");
  RenderToPng(TheExerciseWindow, "exercise_window_score_card_long.png");
  for (TLabel* line : {CardOf(TheExerciseWindow).scoreValue, CardOf(TheExerciseWindow).cardNote, CardOf(TheExerciseWindow).rightCountValue, CardOf(TheExerciseWindow).wrongCountValue}) {
    const int right = line->Left() + QFontMetrics(line->Font().ToQFont()).horizontalAdvance(line->Caption());
    EXPECT_LE(right, 440) << line->Caption().toStdString();
    EXPECT_GE(line->Font().Size, 12) << "still readable";
  }
}

// Each value of the score card stands on its caption's line, right of it, a little higher.
TEST_F(ExerciseWindowRenderTest, TheScoreCardsValuesStandBesideTheirCaptions) {
  TheExerciseWindow->SetPracticeMode(true);
  SetCurrentKind(TheExerciseWindow, 11);
  FinishExercise(TheExerciseWindow, "2");
  const struct {
    const char* caption;
    TLabel* value;
  } lines[] = {{"你的成绩:", CardOf(TheExerciseWindow).scoreValue},
               {"正确数:", CardOf(TheExerciseWindow).rightCountValue},
               {"错误数:", CardOf(TheExerciseWindow).wrongCountValue}};
  for (const auto& line : lines) {
    const TLabel* caption = nullptr;
    for (const TLabel* label : CardOf(TheExerciseWindow).cardPanel->findChildren<TLabel*>()) {
      if (label->Caption() == QString::fromUtf8(line.caption)) caption = label;
    }
    ASSERT_NE(caption, nullptr) << line.caption;
    EXPECT_TRUE(caption->Visible()) << line.caption;
    EXPECT_EQ(line.value->Top(), caption->Top() - 5) << line.caption;
    EXPECT_GT(line.value->Left(), caption->Left() + caption->Width()) << line.caption;
  }
}

}  // namespace
}  // namespace morva::test
