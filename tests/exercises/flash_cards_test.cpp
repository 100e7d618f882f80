// Kinds 7-10 and 15 on the virtual clock: the empty card, the flash, the four choices; right, wrong,
// time-out and clicks during the mark; what is stored and sent.
#include <QApplication>
#include <QEvent>
#include <QSet>
#include <gtest/gtest.h>

#include "course/kind_table.h"
#include "tests/exercises/kind_fixture.h"

namespace morva::test {
namespace {

class FlashCardScenarioTest : public KindScenarioTest {
 protected:
  // Watches the card: when it shows empty, when something is flashed on it and what. The next question
  // comes up inside the judging of the one before, so the watch runs on by itself.
  void WatchCard() {
    Every([this] { return Card() && Card()->Visible() && Card()->Caption().isEmpty() && !emptyShown_; }, "empty card",
          [this] {
            emptyShown_ = true;
            emptyAt = Now();
            flashed.clear();
            barDuringFlash = Find<TPanel>(TheExerciseWindow, "questionBar")->Visible();
          });
    Every([this] { return Card() && Card()->Visible() && !Card()->Caption().isEmpty() && emptyShown_; }, "flash",
          [this] {
            emptyShown_ = false;
            flashAt = Now();
            flashed = Card()->Caption();
          });
  }
  QString flashed;
  uint64_t emptyAt = 0, flashAt = 0;
  bool barDuringFlash = false;

 private:
  bool emptyShown_ = false;
};

TEST_F(FlashCardScenarioTest, ALessonsDigitCardsJudgeRightWrongTimeOutAndDoubleClicksOnce) {
  WatchCard();
  StartStageAt(0, 7);

  // Question 1: the group flashed for half a second after half a second of empty card; exactly one
  // choice holds it, and it is right; the tick stands over the clicked bar.
  ASSERT_TRUE(QuestionUp(0, ChoicesUp));
  EXPECT_EQ(flashAt - emptyAt, 500u);
  EXPECT_EQ(Now() - flashAt, 500u) << "the choices come as the group goes";
  EXPECT_TRUE(barDuringFlash) << "the seconds show from the start";
  EXPECT_FALSE(Card()->Visible());
  EXPECT_EQ(flashed.size(), 7);
  int holding = 0;
  for (int i = 0; i < 4; ++i) holding += CardChoice(i)->Caption() == flashed ? 1 : 0;
  EXPECT_EQ(holding, 1);
  std::optional<QPoint> tick;
  When([] { return TheAnswerMark->isVisible(); }, "tick", [&] { tick = QPoint(TheAnswerMark->Left(), TheAnswerMark->Top()); });
  TLabel* right = CardChoiceShowing(flashed);
  Click(right);
  EXPECT_EQ(Sounds("right"), 1);
  ASSERT_TRUE(tick);
  EXPECT_EQ(*tick, QPoint(right->Left() + (right->Width() - 128) / 2 + 20, right->Top() + Find<TPanel>(TheExerciseWindow, "questionBar")->Height()));

  // Question 2: a decoy.
  ASSERT_TRUE(QuestionUp(1, ChoicesUp));
  Click(CardChoiceShowing(flashed, false));
  EXPECT_EQ(Sounds("err"), 1);

  // Question 3: no answer; the cross below the middle of the card area after the lesson's six seconds.
  ASSERT_TRUE(QuestionUp(2, ChoicesUp));
  const uint64_t asked = Now();
  std::optional<QPoint> cross;
  When([] { return TheAnswerMark->isVisible(); }, "cross", [&] {
    cross = QPoint(TheAnswerMark->Left(), TheAnswerMark->Top());
    EXPECT_EQ(Now() - asked, 6000u);
    EXPECT_EQ(TheExerciseWindow->SecondsLeft(), 0);
    Click(CardChoiceShowing(flashed));  // too late
  });
  ASSERT_TRUE(QuestionUp(3, ChoicesUp));
  ASSERT_TRUE(cross);
  const TPanel* p = Find<TPanel>(TheExerciseWindow, "flashCardPanel");
  EXPECT_EQ(*cross, QPoint(p->Left() + (p->Width() - 128) / 2 + 20, p->Top() + 2 * Card()->Height() + 100 + 20));
  EXPECT_EQ(Sounds("err"), 2);
  EXPECT_EQ(Sounds("right"), 1);

  // Questions 4-7 right; during the first tick the learner clicks the other bars and the same one again.
  When([] { return TheAnswerMark->isVisible(); }, "clicks during the tick", [&] {
    for (int i = 0; i < 4; ++i) Click(CardChoice(i));
  });
  for (int q = 3; q < 7; ++q) {
    ASSERT_TRUE(QuestionUp(q, ChoicesUp));
    Click(CardChoiceShowing(flashed));
  }

  ASSERT_TRUE(ScoreCardUp());
  EXPECT_EQ(CardOf(TheExerciseWindow).cardTitle->Caption(), "数字闪卡");
  EXPECT_EQ(CardOf(TheExerciseWindow).scoreValue->Caption(), "5分");
  EXPECT_EQ(CardOf(TheExerciseWindow).rightCountValue->Caption(), "5次 (每题1分)");
  EXPECT_EQ(CardOf(TheExerciseWindow).wrongCountValue->Caption(), "2次");
  EXPECT_EQ(Sounds("right"), 5);
  EXPECT_EQ(Sounds("err"), 2);
  EXPECT_EQ(Count("select count(*) from score where lession_idx=0 and lession='课程7' and score=5 and passed=0 "
                  "and isok=5 and iserr=2"),
            1);
  const auto sent = ResultRequests();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].Query("title"), "数字闪卡");
  EXPECT_FALSE(TheExerciseWindow->TimersArmed());
}

TEST_F(FlashCardScenarioTest, EveryPoolToItsFullScoreInPracticeRecordingNothing) {
  WatchCard();
  for (int kind = 8; kind <= 10; ++kind) {
    StartPracticeWithoutIntro(kind);
    for (int q = 0; q < 7; ++q) {
      ASSERT_TRUE(QuestionUp(q, ChoicesUp)) << kind;
      for (QChar c : flashed) {
        EXPECT_TRUE(c != QChar(0x7F)) << "DEL shows as a glyph, never as an invisible character";
      }
      Click(CardChoiceShowing(flashed));
      }
    ASSERT_TRUE(ScoreCardUp()) << kind;
    EXPECT_EQ(CardOf(TheExerciseWindow).scoreValue->Caption(), "7分") << kind;
    EXPECT_EQ(CardOf(TheExerciseWindow).cardTitle->Caption(), ResultTitle(kind));
    EXPECT_TRUE(Find<TSpeedButton>(TheExerciseWindow, "retakeButton")->Visible());
    Click(Find<TSpeedButton>(TheExerciseWindow, "leaveButton"));
  }
  EXPECT_EQ(Sounds("right"), 21);
  EXPECT_EQ(Count("select count(*) from score"), 0);
  EXPECT_TRUE(ResultRequests().empty());
}

TEST_F(FlashCardScenarioTest, AChoiceLightsUpUnderTheMouse) {
  StartPracticeWithoutIntro(9);
  ASSERT_TRUE(QuestionUp(0, ChoicesUp));
  HoverInto(CardChoice(2));
  EXPECT_EQ(CardChoice(2)->Color(), clYellow);
  MoveTo(Find<TPanel>(TheExerciseWindow, "questionBar"), Find<TPanel>(TheExerciseWindow, "questionBar")->rect().center());  // off the choices, onto the question bar
  EXPECT_EQ(CardChoice(2)->Color(), clWindow);
}

TEST_F(FlashCardScenarioTest, ALessonsSentencePickAsksForAPositionOfTheFlashedPhrase) {
  WatchCard();
  StartStageAt(0, 15);

  // Question 1: a second of empty card without the question bar, the phrase for a second, then the
  // question with the position; the character at that position is right.
  ASSERT_TRUE(QuestionUp(0, ChoicesUp));
  EXPECT_EQ(flashAt - emptyAt, 1000u);
  EXPECT_EQ(Now() - flashAt, 1000u);
  EXPECT_FALSE(barDuringFlash) << "the question bar stays hidden during the flash";
  ASSERT_EQ(flashed.size(), 9);
  const QString question = Find<TPanel>(TheExerciseWindow, "questionBar")->Caption();
  ASSERT_TRUE(question.startsWith("词语中第") && question.endsWith("个字是什么，请选择！")) << question.toStdString();
  const int n = question.mid(4, 1).toInt();
  ASSERT_TRUE(n >= 1 && n <= 9);
  const QString asked = flashed.mid(n - 1, 1);
  EXPECT_EQ(flashed.indexOf(asked) + 1, n) << "the first place of the asked character";
  QSet<QString> offered;
  for (int i = 0; i < 4; ++i) offered.insert(CardChoice(i)->Caption());
  EXPECT_EQ(offered.size(), 4);
  EXPECT_TRUE(offered.contains(asked));
  Click(CardChoiceShowing(asked));
  EXPECT_EQ(Sounds("right"), 1);

  // Question 2: another character of the phrase.
  ASSERT_TRUE(QuestionUp(1, ChoicesUp));
  const int n2 = Find<TPanel>(TheExerciseWindow, "questionBar")->Caption().mid(4, 1).toInt();
  Click(CardChoiceShowing(flashed.mid(n2 - 1, 1), false));
  EXPECT_EQ(Sounds("err"), 1);

  for (int q = 2; q < 7; ++q) {
    ASSERT_TRUE(QuestionUp(q, ChoicesUp));
    Click(CardChoiceShowing(RightCardText()));
  }
  ASSERT_TRUE(ScoreCardUp());
  EXPECT_EQ(CardOf(TheExerciseWindow).scoreValue->Caption(), "6分");
  EXPECT_EQ(Count("select count(*) from score where lession='课程15' and score=6 and isok=6 and iserr=1"), 1);
  const auto sent = ResultRequests();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].Query("title"), "句群挑一");
}

// Without a phrase it can ask from (no list, or only phrases of fewer than four different characters)
// the kind says what is missing and ends: nothing judged, nothing recorded.
TEST_F(FlashCardScenarioTest, AMissingPhraseListEndsTheKindWithAMessage) {
  const struct {
    const char* name;
    QStringList phrases;
  } cases[] = {{"no list", {}}, {"no phrase of four different characters", {"一二三一二三一二三", "天天向上"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    dialogs.asked.clear();
    TheExerciseWindow->SetPracticeMode(false);
    TheExerciseWindow->Show();
    SetCurrentKind(TheExerciseWindow, 15);
    SentencePickKind kind(*TheExerciseWindow, c.phrases);
    kind.SetupQuestion();
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].text, "缺少词语列表，“句群挑一训练”无法进行。");
    EXPECT_FALSE(TheExerciseWindow->Visible());
    EXPECT_FALSE(Find<TPanel>(TheExerciseWindow, "flashCardPanel")->Visible());
    EXPECT_FALSE(TheExerciseWindow->TimersArmed());
  }
  EXPECT_EQ(Count("select count(*) from score"), 0);
  EXPECT_TRUE(ResultRequests().empty());
}

}  // namespace
}  // namespace morva::test
