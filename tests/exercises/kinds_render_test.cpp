// Pictures of one question of every kind built here, written under the build folder's screenshots/:
// the target, the moving picture mid-path, the count question, the two-target board, a flash card with
// the control character on it, the choices, and the phrase with its position question.
#include <gtest/gtest.h>

#include "exercises/answer_mark.h"
#include "exercises/exercise_window.h"
#include "exercises/intro_page.h"
#include "exercises/kinds/flash_cards.h"
#include "platform/random.h"
#include "shell/globals.h"
#include "tests/exercises/kind_answers.h"
#include "tests/support/harness.h"

namespace morva::test {
namespace {

class KindsRenderTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    Form3 = new TForm3();
    Form4 = new TForm4();
    Form7 = new TForm7();
    ConnectWindows();
    Form3->FShowIntro = false;
    Form3->FPracticeMode = true;
    Form3->Show();
  }
  void TearDown() override {
    delete Form7;
    delete Form4;
    delete Form3;
    ProgramTest::TearDown();
  }
  // Pixels of the area that differ from its most common colour.
  static int InkIn(const QImage& image, const QRect& area) {
    const QRgb background = image.pixel(area.topLeft() + QPoint(2, 2));
    int ink = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
      for (int x = area.left(); x <= area.right(); ++x) ink += image.pixel(x, y) != background ? 1 : 0;
    }
    return ink;
  }
};

TEST_F(KindsRenderTest, MovingPictureTargetMidPathAndCountQuestion) {
  for (int kind = 1; kind <= 5; ++kind) {
    Form3->Show();  // 离开 closed it
    QImage target, mid, question;
    QRect picture;
    When([] { return Form3->Panel2->Visible(); }, "target",
         [&] { target = RenderToPng(Form3, QString("kind%1_target.png").arg(kind)); });
    When([] { return Form3->FStepCount == 20; }, "mid-path",
         [&] {
           mid = RenderToPng(Form3, QString("kind%1_moving.png").arg(kind));
           picture = Form3->Image1->geometry();
         });
    Form3->StartExercise(kind);
    ASSERT_TRUE(RunUntil([] { return CountQuestionUp(); })) << kind;
    question = RenderToPng(Form3, QString("kind%1_count_question.png").arg(kind));
    ASSERT_FALSE(target.isNull()) << kind;
    ASSERT_FALSE(mid.isNull()) << kind;
    EXPECT_GT(InkIn(target, Form3->Panel2->geometry()), 1000) << "the target shows on its panel";
    EXPECT_GT(InkIn(mid, picture), 1000) << "the picture on its path";
    EXPECT_GT(InkIn(question, Form3->Panel3->geometry()), 1000) << kind;
    Click(Form3->SpeedButton1);
  }
}

TEST_F(KindsRenderTest, TwoTargetBoard) {
  Form3->StartExercise(6);
  ASSERT_TRUE(BoardUp());
  Click(RingButtonLike(BoardButton(19)));
  const QImage board = RenderToPng(Form3, "kind6_board.png");
  EXPECT_GT(InkIn(board, BoardButton(19)->geometry().translated(Form3->Panel4->pos())), 500);
  Click(Form3->SpeedButton1);
}

TEST_F(KindsRenderTest, FlashCardWithTheControlCharacterAndItsChoices) {
  // The symbol pool's last character (DEL) four times in the group.
  SetRandomScript({0, 0, 32, 32, 32, 32, 1, 2, 3});
  QImage card;
  When([] { return Card() && Card()->Visible() && !Card()->Caption().isEmpty(); }, "card",
       [&] { card = RenderToPng(Form3, "kind8_card.png"); });
  Form3->StartExercise(8);
  ASSERT_FALSE(card.isNull());
  const QRect cardArea = Card()->geometry().translated(Form3->Panel5->pos()).intersected(card.rect());
  EXPECT_GT(InkIn(card, cardArea), 800) << "the card shows its characters, DEL included";
  ASSERT_TRUE(ChoicesUp());
  HoverInto(CardChoice(1));
  RenderToPng(Form3, "kind8_choices.png");
  Click(Form3->SpeedButton1);

  for (int kind : {7, 9, 10}) {
    Form3->Show();  // 离开 closed it
    Form3->StartExercise(kind);
    ASSERT_TRUE(ChoicesUp()) << kind;
    const QImage choices = RenderToPng(Form3, QString("kind%1_choices.png").arg(kind));
    for (int i = 0; i < 4; ++i) {
      const QRect bar = CardChoice(i)->geometry().translated(Form3->Panel5->pos()).intersected(choices.rect());
      EXPECT_GT(InkIn(choices, bar), 300) << kind << " choice " << i;
    }
    Click(Form3->SpeedButton1);
  }
}

TEST_F(KindsRenderTest, SentencePickPhraseAndQuestion) {
  QImage phrase;
  When([] { return Card() && Card()->Visible() && !Card()->Caption().isEmpty(); }, "phrase",
       [&] { phrase = RenderToPng(Form3, "kind15_phrase.png"); });
  Form3->StartExercise(15);
  ASSERT_FALSE(phrase.isNull());
  ASSERT_TRUE(ChoicesUp());
  RenderToPng(Form3, "kind15_choices.png");
  EXPECT_TRUE(Form3->Panel7->Caption().startsWith("词语中第"));
  Click(Form3->SpeedButton1);
}

}  // namespace
}  // namespace morva::test
