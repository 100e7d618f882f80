// Pictures of one question of every kind built here, written under the build folder's screenshots/:
// the target, the moving picture mid-path, the count question, the two-target board, a flash card with
// the control character on it, the choices, and the phrase with its position question.
#include <gtest/gtest.h>

#include "views/answer_mark.h"
#include "exercises/exercise_window.h"
#include "exercises/intro_page.h"
#include "exercises/kinds/flash_cards.h"
#include "platform/random.h"
#include "shell/globals.h"
#include "tests/exercises/kind_answers.h"
#include "tests/support/harness.h"
#include "tests/exercises/exercise_windows_fixture.h"

namespace morva::test {
namespace {

// Each test starts with the exercise window shown in practice mode without intro pages, so
// StartExercise goes straight into the kind.
class KindsRenderTest : public ExerciseWindowsTest {
 protected:
  void SetUp() override {
    ExerciseWindowsTest::SetUp();
    TheExerciseWindow->SetShowIntro(false);
    TheExerciseWindow->SetPracticeMode(true);
    TheExerciseWindow->Show();
  }
  // Pixels of the area that differ from its most common colour.
  static int InkIn(const QImage& image, const QRect& area) {
    // The background is the pixel two in from the area's top-left corner. Every other pixel of
    // another colour counts as ink, so a 100 x 50 area counts 0 to 5000.
    const QRgb background = image.pixel(area.topLeft() + QPoint(2, 2));
    int ink = 0;
    // QRect's bottom() and right() are the last pixel inside the area, so both loops run
    // inclusive.
    for (int y = area.top(); y <= area.bottom(); ++y) {
      for (int x = area.left(); x <= area.right(); ++x) ink += image.pixel(x, y) != background ? 1 : 0;
    }
    return ink;
  }
};

TEST_F(KindsRenderTest, MovingPictureTargetMidPathAndCountQuestion) {
  for (int kind = 1; kind <= 5; ++kind) {
    TheExerciseWindow->Show();  // 离开 closed it
    QImage target, mid, question;
    QRect picture;
    // Both watchers are set before StartExercise so they fire while the kind runs on the virtual
    // clock. Each renders the window at that moment.
    When([] { return Find<TPanel>(TheExerciseWindow, "targetPanel")->Visible(); }, "target",
         [&] { target = RenderToPng(TheExerciseWindow, QString("kind%1_target.png").arg(kind)); });
    When([] { return TheExerciseWindow->State().stepCount == 20; }, "mid-path",
         [&] {
           mid = RenderToPng(TheExerciseWindow, QString("kind%1_moving.png").arg(kind));
           // The picture's geometry is taken in the same step as the render, so InkIn measures the
           // spot where it stood in that image.
           picture = Find<TImage>(TheExerciseWindow, "movingPicture")->geometry();
         });
    TheExerciseWindow->StartExercise(kind);
    // RunUntil drives the clock past the target and the moving picture until the count question
    // takes an answer.
    ASSERT_TRUE(RunUntil([] { return CountQuestionUp(); })) << kind;
    question = RenderToPng(TheExerciseWindow, QString("kind%1_count_question.png").arg(kind));
    ASSERT_FALSE(target.isNull()) << kind;
    ASSERT_FALSE(mid.isNull()) << kind;
    // More than 1000 ink pixels shows something was drawn; a blank panel would give 0.
    EXPECT_GT(InkIn(target, Find<TPanel>(TheExerciseWindow, "targetPanel")->geometry()), 1000) << "the target shows on its panel";
    EXPECT_GT(InkIn(mid, picture), 1000) << "the picture on its path";
    EXPECT_GT(InkIn(question, Find<TPanel>(TheExerciseWindow, "countQuestionPanel")->geometry()), 1000) << kind;
    Click(Find<TSpeedButton>(TheExerciseWindow, "leaveButton"));
  }
}

TEST_F(KindsRenderTest, TwoTargetBoard) {
  TheExerciseWindow->StartExercise(6);
  // No clock run is needed here: the board is asserted up straight after StartExercise.
  ASSERT_TRUE(BoardUp());
  // One ring button is picked before the render, so the board shows a pick made.
  Click(RingButtonLike(FirstTarget()));
  const QImage board = RenderToPng(TheExerciseWindow, "kind6_board.png");
  // The target's geometry is relative to the two-target panel; adding the panel's position puts it
  // in window coordinates, as the render uses.
  EXPECT_GT(InkIn(board, FirstTarget()->geometry().translated(Find<TPanel>(TheExerciseWindow, "twoTargetsPanel")->pos())), 500);
  Click(Find<TSpeedButton>(TheExerciseWindow, "leaveButton"));
}

TEST_F(KindsRenderTest, FlashCardWithTheControlCharacterAndItsChoices) {
  // The symbol pool's last character (DEL) four times in the group.
  SetRandomScript({0, 0, 32, 32, 32, 32, 1, 2, 3});
  QImage card;
  When([] { return Card() && Card()->Visible() && !Card()->Caption().isEmpty(); }, "card",
       [&] { card = RenderToPng(TheExerciseWindow, "kind8_card.png"); });
  TheExerciseWindow->StartExercise(8);
  ASSERT_FALSE(card.isNull());
  // The card area is cut to the image's rectangle so InkIn never reads outside it.
  const QRect cardArea = Card()->geometry().translated(Find<TPanel>(TheExerciseWindow, "flashCardPanel")->pos()).intersected(card.rect());
  EXPECT_GT(InkIn(card, cardArea), 800) << "the card shows its characters, DEL included";
  ASSERT_TRUE(ChoicesUp());
  // Hovering choice 1 puts a hovered bar into the choices render.
  HoverInto(CardChoice(1));
  RenderToPng(TheExerciseWindow, "kind8_choices.png");
  Click(Find<TSpeedButton>(TheExerciseWindow, "leaveButton"));

  for (int kind : {7, 9, 10}) {
    TheExerciseWindow->Show();  // 离开 closed it
    // Each of kinds 7, 9 and 10 is started without the scripted draws, so only the choice bars are
    // checked, each for more than 300 ink pixels.
    TheExerciseWindow->StartExercise(kind);
    ASSERT_TRUE(ChoicesUp()) << kind;
    const QImage choices = RenderToPng(TheExerciseWindow, QString("kind%1_choices.png").arg(kind));
    for (int i = 0; i < 4; ++i) {
      const QRect bar = CardChoice(i)->geometry().translated(Find<TPanel>(TheExerciseWindow, "flashCardPanel")->pos()).intersected(choices.rect());
      EXPECT_GT(InkIn(choices, bar), 300) << kind << " choice " << i;
    }
    Click(Find<TSpeedButton>(TheExerciseWindow, "leaveButton"));
  }
}

TEST_F(KindsRenderTest, SentencePickPhraseAndQuestion) {
  QImage phrase;
  When([] { return Card() && Card()->Visible() && !Card()->Caption().isEmpty(); }, "phrase",
       [&] { phrase = RenderToPng(TheExerciseWindow, "kind15_phrase.png"); });
  TheExerciseWindow->StartExercise(15);
  ASSERT_FALSE(phrase.isNull());
  ASSERT_TRUE(ChoicesUp());
  RenderToPng(TheExerciseWindow, "kind15_choices.png");
  // The prefix is four characters long, so the position digit RightCardText reads at index 4
  // follows it directly.
  EXPECT_TRUE(Find<TPanel>(TheExerciseWindow, "questionBar")->Caption().startsWith("词语中第"));
  Click(Find<TSpeedButton>(TheExerciseWindow, "leaveButton"));
}

}  // namespace
}  // namespace morva::test
