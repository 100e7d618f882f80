// A whole lesson passed on the shipped course: the eye-quotient stage already at its pass mark, then
// method practice (line, vertical and area reading, one after the other through 下个训练) and
// independent use; the lesson is passed, the next one opens, the rows are stored and each mode's
// result went out once.
#include <QFile>
#include <gtest/gtest.h>

#include "course/progress_store.h"
#include "course/results.h"
#include "shell/course_view.h"
#include "shell/launchers.h"
#include "tests/reading/reading_fixture.h"

namespace morva::test {
namespace {

using LessonPassTest = ReadingTest;

TEST_F(LessonPassTest, ThreeStagesPassTheLessonAndOpenTheNext) {
  if (!InstallSeedDatabase()) GTEST_SKIP() << "the build made no seed database";
  CloseAppDb();
  // The store is replaced by a fresh copy of the shipped data; QFile::copy does not overwrite, so
  // the old file goes first.
  QFile::remove(DataPath("area.ck"));
  ASSERT_TRUE(QFile::copy(ProgramPath("data.mdb"), DataPath("area.ck")));
  // The owner must be able to write the copy, as the lesson's rows are saved into it.
  QFile::setPermissions(DataPath("area.ck"), QFile::ReadOwner | QFile::WriteOwner);

  ChooseLesson(0);
  LoadLessonProgress(0);
  // The eye-quotient stage, as its eighteen kinds would have left it.
  for (int slot = 0; slot < 18; ++slot) ExerciseResults[size_t(slot)].score = 5;
  RecomputeLessonTotals(LessonStates[0], ExerciseResults);
  SaveLessonProgress(0);
  EnableEyeTrainingButton(false);
  EnableMethodPracticeButton(true);
  EnableSelfUseButton(false);
  UpdateLessonLockIcons();
  ASSERT_EQ(Find<TCategoryButtons>(TheMainWindow, "lessonList")->Categories[0].Items[1].ImageIndex, kLockedLessonImage);

  ShowWindow();
  // Every tenth answer (n % 10 == 9) is wrong, so each mode scores 90.
  Answering([](int n) { return n % 10 == 9 ? Answer::Wrong : Answer::Right; });  // 90 points a mode
  ReadingFreely();
  StartMethodPractice();
  ASSERT_EQ(CardOf(TheReadingWindow).cardTitle->Caption(), "线式阅读");
  // Each click on 下个训练 moves to the next method mode; after 面式阅读 the window closes.
  Click(Find<TButton>(TheReadingWindow, "nextTrainingButton"));
  ASSERT_EQ(CardOf(TheReadingWindow).cardTitle->Caption(), "直式阅读");
  EXPECT_TRUE(Find<TToolButton>(TheMainWindow, "methodPracticeButton")->Enabled()) << "method practice stays open until its three modes passed";
  Click(Find<TButton>(TheReadingWindow, "nextTrainingButton"));
  ASSERT_EQ(CardOf(TheReadingWindow).cardTitle->Caption(), "面式阅读");
  EXPECT_FALSE(TheReadingWindow->Visible());
  EXPECT_FALSE(Find<TToolButton>(TheMainWindow, "methodPracticeButton")->Enabled());
  EXPECT_TRUE(Find<TToolButton>(TheMainWindow, "selfUseButton")->Enabled()) << "independent use opens";
  // The method score is the sum of its three modes, 3 × 90.
  EXPECT_FLOAT_EQ(LessonStates[0].methodScore, 270);

  ShowWindow();
  StartSelfUse();
  EXPECT_EQ(CardOf(TheReadingWindow).cardTitle->Caption(), "自主阅读");
  EXPECT_EQ(CardOf(TheReadingWindow).scoreValue->Caption(), "90分");
  EXPECT_EQ(LessonStates[0].passed, 1);
  EXPECT_TRUE(Find<TToolButton>(TheMainWindow, "eyeQuotientStageButton")->Enabled());
  EXPECT_TRUE(Find<TToolButton>(TheMainWindow, "methodPracticeButton")->Enabled());
  EXPECT_TRUE(Find<TToolButton>(TheMainWindow, "selfUseButton")->Enabled());
  EXPECT_EQ(Find<TCategoryButtons>(TheMainWindow, "lessonList")->Categories[0].Items[1].ImageIndex, kOpenLessonImage) << "the next lesson opens";
  // The run uses 1 + 3 × 4 + 2 = 15 articles.
  EXPECT_EQ(UsedArticleIds.size(), 1 + 3 * 4 + 2);

  // The stored lesson row holds the same numbers: 90, the method sum of 270, 90 for independent
  // use, and passed.
  const auto state = AppDb().Query("select score, sz_score, zz_score, passed from lession_state where dj=1 and lession_idx=0");
  ASSERT_EQ(state.size(), 1u);
  EXPECT_DOUBLE_EQ(state[0].value(0).toDouble(), 90);
  EXPECT_DOUBLE_EQ(state[0].value(1).toDouble(), 270);
  EXPECT_DOUBLE_EQ(state[0].value(2).toDouble(), 90);
  EXPECT_EQ(state[0].value(3).toInt(), 1);
  const auto items = AppDb().Query("select score, isok, iserr from score where dj=1 and lession_idx=0 order by id");
  ASSERT_EQ(items.size(), size_t(kItemCount));
  // Slots 19 to 22 are the four modes run here, each at 90; slot 22 records 18 right answers, the
  // other three 36.
  for (int slot = 19; slot <= 22; ++slot) {
    EXPECT_DOUBLE_EQ(items[size_t(slot)].value(0).toDouble(), 90) << slot;
    EXPECT_EQ(items[size_t(slot)].value(1).toInt(), slot == 22 ? 18 : 36) << slot;
  }

  QStringList titles;
  // One result request goes out for each mode, in the order they ran; the last carries the
  // independent-use score as "90.00".
  for (const auto& r : ResultRequests()) titles << r.Query("title");
  EXPECT_EQ(titles, (QStringList{"线式阅读", "直式阅读", "面式阅读", "自主阅读"}));
  EXPECT_EQ(ResultRequests().back().Query("zz"), "90.00");
}

}  // namespace
}  // namespace morva::test
