// Leaving the exercise window while a mark shows, and a web service that is slow to take a result.
#include "tests/exercises/exercise_window_fixture.h"

#include "shell/result_upload.h"

namespace morva::test {
namespace {

// The result goes out in the background: a service that holds its answer holds nothing up, and the
// card's buttons act while the result still waits for its answer.
TEST_F(ExerciseWindowTest, ASlowServiceDoesNotHoldTheScoreCard) {
  web.Hold("/lession_info.asp", "ok");
  StartLessonStage(0);
  ClickNumbers(InOrder(12));
  ClickNumbers(InOrder(12));
  ASSERT_TRUE(ScoreCardUp());
  Click(Find<TSpeedButton>(TheExerciseWindow, "nextTrainingButton"));
  EXPECT_FALSE(ScoreCardUp()) << "the card went on";
  EXPECT_FALSE(WaitForUploads(0)) << "while the service still holds its answer";
  web.Release();
  EXPECT_EQ(Count("select count(*) from score where lession='课程11' and score=4"), 1);
  EXPECT_EQ(web.Requests().size(), 1u) << "sent once, in the background";
}

// Leaving while the tick of the last table shows keeps what was earned: the judgement ends, the result
// is stored, saved and sent once; only nothing more is set up in the hidden window.
TEST_F(ExerciseWindowTest, LeavingDuringTheLastTicksMarkKeepsTheEarnedResultAndStopsEveryTimer) {
  StartLessonStage(0);
  ClickNumbers(InOrder(12));
  uint64_t left = 0;
  When([] { return TheAnswerMark->isVisible(); }, "leave", [&] {
    Click(Find<TSpeedButton>(TheExerciseWindow, "leaveButton"));
    left = Now();
  });
  ClickNumbers(InOrder(12));
  EXPECT_EQ(Now(), left) << "the mark's wait ends at once";

  EXPECT_FALSE(TheExerciseWindow->Visible());
  EXPECT_FALSE(TheAnswerMark->isVisible());
  EXPECT_FALSE(TheExerciseWindow->TimersArmed());
  RunUntil([] { return false; }, 60'000);
  EXPECT_FALSE(TheExerciseWindow->TimersArmed());
  EXPECT_EQ(Sounds("right"), 2) << "both tables were judged";
  EXPECT_EQ(TheExerciseWindow->State().rightCount, 2) << "the judgement cut short by leaving still counts";
  EXPECT_FLOAT_EQ(ExerciseResults[10].score, 4);
  EXPECT_EQ(Count("select count(*) from score where lession_idx=0 and lession='课程11' and score=4 and passed=1"), 1);
  EXPECT_EQ(Count("select count(*) from lession_state where lession_idx=0 and score=4"), 1);
  EXPECT_EQ(web.Requests().size(), 1u);
}

// Leaving during the tick of a table that is not the last sets up no further table in the hidden window
// and records nothing.
TEST_F(ExerciseWindowTest, LeavingDuringAnEarlierMarkSetsUpNothingMore) {
  StartLessonStage(0);
  When([] { return TheAnswerMark->isVisible(); }, "leave", [&] { Click(Find<TSpeedButton>(TheExerciseWindow, "leaveButton")); });
  ClickNumbers(InOrder(12));
  RunUntil([] { return false; }, 60'000);
  EXPECT_FALSE(TheExerciseWindow->TimersArmed());
  EXPECT_EQ(TheExerciseWindow->State().shownSequence[12], 12) << "no second table was laid out: the first one's clicks are still there";
  EXPECT_EQ(TheExerciseWindow->State().questionIndex, 1);
  EXPECT_EQ(Count("select count(*) from score"), 0);
  EXPECT_TRUE(web.Requests().empty());
}

}  // namespace
}  // namespace morva::test
