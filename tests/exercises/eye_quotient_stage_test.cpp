// The eye-quotient stage of a lesson from its button to its end, every kind answered right: the kinds
// follow one another through 下个训练, each is stored and sent once, the stage buttons switch at 80
// points and the window closes after the last kind.
#include <set>

#include "course/kind_table.h"
#include "shell/launchers.h"
#include "tests/exercises/kind_fixture.h"
#include "tests/exercises/kind_solvers.h"

namespace morva::test {
namespace {

using EyeQuotientStageTest = KindTest;

TEST_F(EyeQuotientStageTest, EveryKindRightFromTheStageButtonToTheClosedWindow) {
  // Lesson 0 is chosen and its progress loaded before the stage starts, so the rows checked below
  // under lesson 0 and lession_idx=0 come from this run.
  CurrentLesson = 0;
  LoadLessonProgress(0);
  StartEyeQuotientStage();

  std::vector<int> cards;
  // The 400-step cap turns a kind that never moves on into a failure instead of an endless loop;
  // the loop ends once the window hides.
  for (int step = 0; step < 400 && TheExerciseWindow->Visible(); ++step) {
    const int kind = TheExerciseWindow->CurrentKind();
    // While a score card is up, nothing is answered: the kind is noted and 下个训练 moves to the next
    // one.
    if (ScoreCardUp()) {
      cards.push_back(kind);
      Click(Find<TSpeedButton>(TheExerciseWindow, "nextTrainingButton"));
      continue;
    }
    const int question = TheExerciseWindow->State().questionIndex;
    ASSERT_TRUE(AnswerRight(kind)) << "kind " << kind;
    // A judged answer moves the question index, raises the card or closes the window; if none of
    // these happens, the answer was ignored.
    ASSERT_TRUE(TheExerciseWindow->State().questionIndex != question || ScoreCardUp() || !TheExerciseWindow->Visible())
        << "kind " << kind << " question " << question << " was not judged";
  }
  EXPECT_FALSE(TheExerciseWindow->Visible()) << "the window closes two seconds after the last kind's card";

  std::vector<int> ran;
  for (int kind = 1; kind < kKindCount; ++kind) ran.push_back(kind);  // the last kind's card closes by itself
  EXPECT_EQ(cards, ran);

  for (int kind = 1; kind <= kKindCount; ++kind) {
    QString points;
    // section(' ', 0, 1) keeps the first two fields of the stored row, the score and the passed
    // flag; a quota of 7 expects "7 1".
    EXPECT_EQ(StoredRow(0, kind).section(' ', 0, 1), QString("%1 1").arg(GetExerciseQuota(points, kind)))
        << "kind " << kind << " full and passed";
  }
  EXPECT_EQ(AppDb().Scalar("select score from lession_state where dj=1 and lession_idx=0").toDouble(), 100.0);
  // Once the stage is done its button is off; only method practice opens.
  EXPECT_FALSE(Find<TToolButton>(TheMainWindow, "eyeQuotientStageButton")->Enabled());
  EXPECT_TRUE(Find<TToolButton>(TheMainWindow, "methodPracticeButton")->Enabled()) << "80 points or more open method practice";
  EXPECT_FALSE(Find<TToolButton>(TheMainWindow, "selfUseButton")->Enabled());

  const auto sent = ResultRequests();
  // Titles are counted in a multiset so that a kind sent twice shows as a count of 2 rather than
  // hiding among the others.
  std::multiset<QString> titles;
  for (const auto& r : sent) titles.insert(r.Query("title"));
  for (int kind = 1; kind <= kKindCount; ++kind) {
    EXPECT_EQ(titles.count(ResultTitle(kind)), 1u) << "kind " << kind << " sent once";
  }
  EXPECT_EQ(sent.size(), size_t(kKindCount)) << "one request per kind";
  ASSERT_FALSE(sent.empty());
  // The last request belongs to the last kind and carries the stage total of 100.
  EXPECT_EQ(sent.back().Query("title"), "图片配对");
  EXPECT_EQ(sent.back().Query("ys"), "100.00");
}

// Each kind on its own, every question answered right and answered again while its tick shows: the
// second answer changes nothing, the card offers the kind again, and nothing is stored or sent.
TEST_F(EyeQuotientStageTest, PracticeRunsAnsweredTwiceDuringTheTickCountOnceAndRecordNothing) {
  // With the intro off, each practice run opens straight on its first question.
  TheExerciseWindow->SetShowIntro(false);
  for (const int kind : {12, 13, 14, 16, 17, 18}) {
    SCOPED_TRACE(kind);
    StartPracticeKind(kind);
    const int questions = KindInfo(kind).questions;
    int marks = 0;
    for (int q = 0; q < questions; ++q) {
      // The hook is registered anew for each question, so marks grows by one each time the mark
      // shows; the second answer inside it must leave every counter and the score as they were.
      When([] { return TheAnswerMark->isVisible(); }, "again during the tick", [&] {
        ++marks;
        const int right = TheExerciseWindow->State().rightCount, wrong = TheExerciseWindow->State().wrongCount, index = TheExerciseWindow->State().questionIndex;
        const float score = TheExerciseWindow->State().score;
        AnswerRight(kind);
        EXPECT_EQ(TheExerciseWindow->State().rightCount, right);
        EXPECT_EQ(TheExerciseWindow->State().wrongCount, wrong);
        EXPECT_EQ(TheExerciseWindow->State().questionIndex, index);
        EXPECT_EQ(TheExerciseWindow->State().score, score);
      });
      ASSERT_TRUE(AnswerRight(kind));
    }
    EXPECT_EQ(marks, questions);
    EXPECT_EQ(TheExerciseWindow->State().rightCount, questions);
    EXPECT_EQ(TheExerciseWindow->State().wrongCount, 0);
    QString points;
    EXPECT_EQ(CardOf(TheExerciseWindow).scoreValue->Caption(), QString("%1分").arg(GetExerciseQuota(points, kind)));
    // Kind 18 ends without a card, so only the earlier kinds are left through the leave button.
    if (kind < 18) {
      EXPECT_TRUE(ScoreCardUp());
      EXPECT_TRUE(Find<TSpeedButton>(TheExerciseWindow, "retakeButton")->Visible());
      EXPECT_FALSE(Find<TSpeedButton>(TheExerciseWindow, "nextTrainingButton")->Visible());
      Click(Find<TSpeedButton>(TheExerciseWindow, "leaveButton"));
    } else {
      EXPECT_FALSE(TheExerciseWindow->Visible()) << "after kind 18 the window closes in practice too";
    }
    // Image 0 on the kind strip means no full-score mark was set.
    EXPECT_EQ(Find<TButtonGroup>(TheExerciseWindow, "kindStrip")->ImageIndex(kind - 1), 0) << "no full-score mark in practice";
  }
  // Practice leaves both tables empty, sends nothing and raises no dialog.
  EXPECT_EQ(Count("select count(*) from score"), 0);
  EXPECT_EQ(Count("select count(*) from lession_state"), 0);
  EXPECT_TRUE(ResultRequests().empty());
  EXPECT_TRUE(dialogs.asked.empty());
}

}  // namespace
}  // namespace morva::test
