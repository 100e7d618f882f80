// Kinds 1-6 on the virtual clock: the target for three seconds, the picture stepping along its path at
// the lesson's interval, the count question answered right, wrong, not at all and twice; the two-target
// board in either order, a target twice, a time-out after one click; what is stored and sent.
#include <gtest/gtest.h>

#include "course/kind_table.h"
#include "exercises/kinds/logic/eye_paths.h"
#include "tests/exercises/kind_fixture.h"

namespace morva::test {
namespace {

class MovingPathScenarioTest : public KindScenarioTest {
 protected:
  struct Step {
    uint64_t at;
    QPoint position;
    bool target;
  };
  // Watches the learner's screen: when the target panel comes and goes, and each picture that shows.
  void WatchPictures() {
    Every([this] { return Find<TPanel>(TheExerciseWindow, "targetPanel")->Visible() != targetShown_; }, "target panel", [this] {
      targetShown_ = Find<TPanel>(TheExerciseWindow, "targetPanel")->Visible();
      if (targetShown_) {
        steps.clear();
        targetUp = Now();
        targetPicture = Find<TImage>(TheExerciseWindow, "targetImage")->Picture();
      } else {
        targetGone = Now();
      }
    });
    Every([this] { return Find<TImage>(TheExerciseWindow, "movingPicture")->Visible() && TheExerciseWindow->State().stepCount != seen_; }, "step", [this] {
      seen_ = TheExerciseWindow->State().stepCount;
      steps.push_back({Now(), Find<TImage>(TheExerciseWindow, "movingPicture")->pos(), Find<TImage>(TheExerciseWindow, "movingPicture")->Picture() == targetPicture});
    });
  }
  int TargetsSeen() const {
    int n = 0;
    for (const Step& s : steps) n += s.target ? 1 : 0;
    return n;
  }

  std::vector<Step> steps;
  uint64_t targetUp = 0, targetGone = 0;
  QImage targetPicture;

 private:
  bool targetShown_ = false;
  int seen_ = -1;
};

TEST_F(MovingPathScenarioTest, ALessonsZigzagJudgesRightWrongTimeOutAndADoubleClickOnce) {
  WatchPictures();
  StartStageAt(0, 1);
  const MovingArea area = MovingAreaOf(TheExerciseWindow->ClientWidth(), TheExerciseWindow->ClientHeight(), Find<TPanel>(TheExerciseWindow, "bottomBar")->Height(), 105);
  const std::vector<QPoint> path = MovingPath(1, area, 105);

  // Question 1: every step at its time and place; the count of what was seen is right.
  ASSERT_TRUE(QuestionUp(0, CountQuestionUp));
  EXPECT_EQ(targetGone - targetUp, 3000u) << "the target shows for three seconds";
  ASSERT_EQ(steps.size(), 40u);
  for (size_t k = 0; k < steps.size(); ++k) {
    EXPECT_EQ(steps[k].at, targetGone + 300 * (k + 1)) << "step " << k << " at the first lessons' 300 ms";
    EXPECT_EQ(steps[k].position, path[k]) << "step " << k;
  }
  EXPECT_EQ(Now(), steps.back().at + 300) << "the last picture stays one more interval";
  EXPECT_FALSE(Find<TImage>(TheExerciseWindow, "movingPicture")->Visible());
  EXPECT_EQ(TheExerciseWindow->State().targetCount, TargetsSeen());
  EXPECT_EQ(Sounds("mybeep"), 40) << "the first lessons beep at every step";
  EXPECT_EQ(TheExerciseWindow->SecondsLeft(), 6);
  Click(CountChoiceShowing(TargetsSeen()));
  EXPECT_EQ(Sounds("right"), 1);

  // Question 2: a wrong count.
  ASSERT_TRUE(QuestionUp(1, CountQuestionUp));
  Click(WrongCountChoice(TargetsSeen()));
  EXPECT_EQ(Sounds("err"), 1);

  // Question 3: no answer; the cross shows over the count question after six seconds.
  ASSERT_TRUE(QuestionUp(2, CountQuestionUp));
  const uint64_t asked = Now();
  std::optional<QPoint> cross;
  When([] { return TheAnswerMark->isVisible(); }, "cross", [&] {
    cross = QPoint(TheAnswerMark->Left(), TheAnswerMark->Top());
    EXPECT_EQ(Now() - asked, 6000u);
    EXPECT_FALSE(Find<TPanel>(TheExerciseWindow, "countQuestionPanel")->Enabled());
    Click(CountChoiceShowing(TheExerciseWindow->State().targetCount));  // too late: changes nothing
  });
  ASSERT_TRUE(QuestionUp(3, CountQuestionUp));
  ASSERT_TRUE(cross);
  const TPanel* p = Find<TPanel>(TheExerciseWindow, "countQuestionPanel");
  EXPECT_EQ(*cross, QPoint(p->Left() + (p->Width() - 128) / 2 + 20, p->Top() + (p->Height() - 128) / 2 + 20));
  EXPECT_EQ(Sounds("err"), 2);
  EXPECT_EQ(Sounds("right"), 1);

  // Question 4: right, and clicks during the tick change nothing.
  When([] { return TheAnswerMark->isVisible(); }, "clicks during the tick", [&] {
    Click(WrongCountChoice(TheExerciseWindow->State().targetCount));
    Click(CountChoiceShowing(TheExerciseWindow->State().targetCount));
  });
  Click(CountChoiceShowing(TargetsSeen()));

  ASSERT_TRUE(ScoreCardUp());
  EXPECT_EQ(CardOf(TheExerciseWindow).cardTitle->Caption(), "横之测试");
  EXPECT_EQ(CardOf(TheExerciseWindow).scoreValue->Caption(), "3分");
  EXPECT_EQ(CardOf(TheExerciseWindow).rightCountValue->Caption(), "2次 (每题1.5分)");
  EXPECT_EQ(CardOf(TheExerciseWindow).wrongCountValue->Caption(), "2次");
  EXPECT_EQ(Sounds("right"), 2);
  EXPECT_EQ(Sounds("err"), 2);
  EXPECT_EQ(Sounds("mybeep"), 160);
  EXPECT_EQ(Count("select count(*) from score where lession_idx=0 and lession='课程1' and score=3 and passed=0 "
                  "and isok=2 and iserr=2"),
            1);
  const auto sent = ResultRequests();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].Query("title"), "横之测试");
  EXPECT_EQ(sent[0].Query("ys"), "3.00");
  EXPECT_FALSE(TheExerciseWindow->TimersArmed());
}

// Every path kind of a later lesson: silent steps at its interval, each path as its kind draws it, and
// four right counts give the full score; practice records nothing.
TEST_F(MovingPathScenarioTest, EachPathKindRunsSilentlyAtTheLessonsIntervalToItsFullScore) {
  WatchPictures();
  CurrentLesson = 7;  // 280 ms, no beeps
  for (int kind = 1; kind <= 5; ++kind) {
    StartPracticeWithoutIntro(kind);
    for (int q = 0; q < 4; ++q) {
      ASSERT_TRUE(QuestionUp(q, CountQuestionUp)) << kind;
      ASSERT_EQ(steps.size(), kind == 4 ? 36u : 40u) << kind;
      for (size_t k = 1; k < steps.size(); ++k) ASSERT_EQ(steps[k].at - steps[k - 1].at, 280u) << kind;
      if (kind <= 4) {
        const MovingArea area =
            MovingAreaOf(TheExerciseWindow->ClientWidth(), TheExerciseWindow->ClientHeight(), Find<TPanel>(TheExerciseWindow, "bottomBar")->Height(), 105);
        EXPECT_EQ(steps[7].position, MovingPath(kind, area, 105)[7]) << kind;
      } else {
        for (const Step& s : steps) EXPECT_TRUE(s.position.x() > 200 && s.position.y() > 150) << kind;
      }
      Click(CountChoiceShowing(TargetsSeen()));
    }
    ASSERT_TRUE(ScoreCardUp()) << kind;
    EXPECT_EQ(CardOf(TheExerciseWindow).scoreValue->Caption(), "6分") << kind;
    EXPECT_EQ(CardOf(TheExerciseWindow).cardTitle->Caption(), ResultTitle(kind));
    Click(Find<TSpeedButton>(TheExerciseWindow, "leaveButton"));
  }
  EXPECT_EQ(Sounds("mybeep"), 0);
  EXPECT_EQ(Sounds("right"), 20);
  EXPECT_EQ(Count("select count(*) from score"), 0);
  EXPECT_TRUE(ResultRequests().empty());
}

// Kind 5 in a window too small to place a picture: each question says so and runs out its time; the
// kind ends on its card and never loops.
TEST_F(MovingPathScenarioTest, RandomPopupsInATooSmallWindowEndByTheirTimeOuts) {
  TheExerciseWindow->FillWorkArea = false;
  TheExerciseWindow->SetClientSize(520, 460);
  bool stepped = false;  // a path step shows the picture, or after the last one the count question
  When([] { return Find<TImage>(TheExerciseWindow, "movingPicture")->Visible() ||
                   Find<TPanel>(TheExerciseWindow, "countQuestionPanel")->Visible(); },
       "a path step", [&] { stepped = true; });
  StartPracticeWithoutIntro(5);
  ASSERT_EQ(TheExerciseWindow->Width(), 520);
  EXPECT_EQ(Find<TPanel>(TheExerciseWindow, "questionBar")->Caption(), "窗口太小，无法显示图片");
  ASSERT_TRUE(RunUntil([] { return ScoreCardUp(); }));
  EXPECT_FALSE(stepped) << "no path runs";
  EXPECT_EQ(CardOf(TheExerciseWindow).scoreValue->Caption(), "0分");
  EXPECT_EQ(CardOf(TheExerciseWindow).wrongCountValue->Caption(), "4次");
  EXPECT_EQ(Sounds("err"), 4);
}

TEST_F(MovingPathScenarioTest, LeavingDuringTheTargetStartsNoPathInTheClosedWindow) {
  StartPracticeWithoutIntro(3);
  ASSERT_TRUE(QuestionUp(0, CountQuestionUp));
  uint64_t left = 0;
  When([] { return Find<TPanel>(TheExerciseWindow, "targetPanel")->Visible(); }, "leave during the next target", [&] {
    Click(Find<TSpeedButton>(TheExerciseWindow, "leaveButton"));
    left = Now();
  });
  Click(CountChoiceShowing(RecordedTargetCount()));
  ASSERT_NE(left, 0u);
  EXPECT_EQ(Now(), left) << "the target's wait ends at once";
  EXPECT_FALSE(TheExerciseWindow->Visible());
  RunUntil([] { return false; }, Now() + 30'000);
  EXPECT_FALSE(TheExerciseWindow->TimersArmed());
  EXPECT_FALSE(Find<TPanel>(TheExerciseWindow, "targetPanel")->Visible());
  EXPECT_FALSE(Find<TImage>(TheExerciseWindow, "movingPicture")->Visible());
  for (int shown : TheExerciseWindow->State().shownSequence) ASSERT_EQ(shown, -1) << "no picture was shown after leaving";
}

TEST_F(MovingPathScenarioTest, MissingPicturesEndTheKindWithAMessageAndRecordNothing) {
  ExerciseWindowTestAccess::ForgetPictureSets(*TheExerciseWindow);
  StartStageAt(0, 1);
  ASSERT_EQ(dialogs.asked.size(), 1u);
  EXPECT_EQ(dialogs.asked[0].text, "缺少训练图片，“横向“之”字形训练”无法进行。");
  EXPECT_FALSE(TheExerciseWindow->Visible());
  EXPECT_FALSE(TheExerciseWindow->TimersArmed());
  RunUntil([] { return false; }, Now() + 30'000);
  EXPECT_EQ(Count("select count(*) from score where score > 0"), 0);
  EXPECT_TRUE(ResultRequests().empty());
}

TEST_F(MovingPathScenarioTest, TwoTargetsInEitherOrderATargetTwiceAndATimeOutAfterOneClick) {
  StartStageAt(0, 6);
  auto boardButtons = [] {
    TSpeedButton* first = RingButtonLike(FirstTarget());
    return std::pair{first, RingButtonLike(SecondTarget(), first)};
  };
  // Question 1: the second target first.
  ASSERT_TRUE(QuestionUp(0, BoardUp));
  EXPECT_EQ(TheExerciseWindow->SecondsLeft(), 3) << "three seconds whatever the lesson";
  auto [a, b] = boardButtons();
  Click(b);
  Click(a);
  EXPECT_EQ(Sounds("right"), 1);

  // Question 2: one target twice.
  ASSERT_TRUE(QuestionUp(1, BoardUp));
  std::tie(a, b) = boardButtons();
  Click(a);
  Click(a);
  EXPECT_EQ(Sounds("err"), 1);

  // Question 3: one click, then the time runs out; the cross over the board's middle.
  ASSERT_TRUE(QuestionUp(2, BoardUp));
  const uint64_t up = Now();
  std::tie(a, b) = boardButtons();
  Click(a);
  std::optional<QPoint> cross;
  When([] { return TheAnswerMark->isVisible(); }, "cross", [&] {
    cross = QPoint(TheAnswerMark->Left(), TheAnswerMark->Top());
    EXPECT_EQ(Now() - up, 3000u);
    Click(b);  // too late
  });
  ASSERT_TRUE(QuestionUp(3, BoardUp));
  const TPanel* p = Find<TPanel>(TheExerciseWindow, "twoTargetsPanel");
  EXPECT_EQ(*cross, QPoint(p->Left() + (p->Width() - 128) / 2 + 20, p->Top() + (p->Height() - 128) / 2 + 20));
  EXPECT_EQ(Sounds("err"), 2);

  // Question 4: right, with a third click during the tick.
  std::tie(a, b) = boardButtons();
  When([] { return TheAnswerMark->isVisible(); }, "third click", [&] { Click(b); });
  Click(a);
  Click(b);

  ASSERT_TRUE(ScoreCardUp());
  EXPECT_EQ(CardOf(TheExerciseWindow).scoreValue->Caption(), "3分");
  EXPECT_EQ(CardOf(TheExerciseWindow).rightCountValue->Caption(), "2次 (每题1.5分)");
  EXPECT_EQ(Sounds("right"), 2);
  EXPECT_EQ(Sounds("err"), 2);
  EXPECT_EQ(Count("select count(*) from score where lession='课程6' and score=3 and isok=2 and iserr=2"), 1);
  const auto sent = ResultRequests();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].Query("title"), "一箭双雕");
}

// A quick second click on a ring picture reaches the window as a double-click: it is the second click
// all the same, and the question is judged at once instead of waiting for its time-out.
TEST_F(MovingPathScenarioTest, AQuickSecondClickOnARingPictureIsTheSecondClick) {
  StartStageAt(0, 6);
  ASSERT_TRUE(QuestionUp(0, BoardUp));
  const uint64_t up = Now();
  DoubleClick(RingButtonLike(FirstTarget()));
  EXPECT_EQ(Sounds("right") + Sounds("err"), 1) << "judged on the second click";
  EXPECT_LT(Now() - up, 3000u) << "not on the time-out";
}

}  // namespace
}  // namespace morva::test
