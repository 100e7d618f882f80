// The stage buttons of the lesson entry page: a passed lesson asks before it starts afresh, and the
// reading stages open the reading window.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "exercises/exercise_window.h"
#include "platform/database.h"
#include "reading/reading_window.h"
#include "shell/globals.h"
#include "shell/start_window.h"
#include "shell/main_window.h"
#include "shell/winmain.h"
#include "tests/shell/main_window_roles.h"
#include "tests/support/harness.h"

namespace morva::test {
namespace {

const QString kRestart = "您已通过本项训练，如果再次进入将开始新的训练！\n\n您需要开始新的测试，重新开始训练吗？";

class StageButtonsTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    MakeFreshDatabase();
    auto db = Database::Open(DataPath("area.ck"));
    db->Exec("insert into lession_state (dj, lession_idx, score, sz_score, zz_score, passed) values (1, 0, 90, 270, 90, 1)");
    for (int slot = 0; slot < kItemCount; ++slot) {
      db->Exec("insert into score (dj, lession_idx, lession, score) values (1, 0, ?1, 5)", {QString("课程%1").arg(slot + 1)});
    }
  }
  // Runs the program to the lesson entry page of lesson 1, then the given steps, then closes it.
  void AtEntryPage(std::function<void()> steps) {
    When([] { return TheStartWindow && TheStartWindow->isVisible(); }, "enter", [] { Click(Find<TButton>(TheStartWindow, "enterButton")); });
    When([] { return TheMainWindow && TheMainWindow->isVisible(); }, "lesson 1", [steps] {
      ClickLesson(0);
      Click(Find<TSpeedButton>(TheMainWindow, "enterButton"));
      steps();
      if (TheExerciseWindow) TheExerciseWindow->Close();
      TheMainWindow->Close();
    });
    QTemporaryDir lock;
    RunProgram({lock.path()});
  }
};

TEST_F(StageButtonsTest, APassedLessonAsksBeforeItStartsAfreshAndNoLeavesItAlone) {
  bool windowAfterNo = true, windowAfterYes = false;
  float scoreAfterNo = 0, scoreAfterYes = -1;
  AtEntryPage([&] {
    dialogs.Answer(mrNo);
    Click(Find<TToolButton>(TheMainWindow, "eyeQuotientStageButton"));
    windowAfterNo = TheExerciseWindow && TheExerciseWindow->Visible();
    scoreAfterNo = ExerciseResults[0].score;
    dialogs.Answer(mrYes);
    if (TheExerciseWindow) TheExerciseWindow->Hide();
    Click(Find<TToolButton>(TheMainWindow, "eyeQuotientStageButton"));
    windowAfterYes = TheExerciseWindow->Visible();
    scoreAfterYes = ExerciseResults[0].score;
  });
  EXPECT_TRUE(dialogs.Asked(kRestart));
  EXPECT_FALSE(windowAfterNo);
  EXPECT_FLOAT_EQ(scoreAfterNo, 5);
  EXPECT_TRUE(windowAfterYes);
  EXPECT_FLOAT_EQ(scoreAfterYes, 0) << "a new start of the stage begins from cleared results";
}

TEST_F(StageButtonsTest, TheReadingStagesOpenTheReadingWindowWithFreshFlags) {
  int modeStarted = 0;
  bool leftStopped = false;
  AtEntryPage([&] {
    // A reading window left closed from an earlier practice, its stop flag still set.
    windows::Reading()->Close();
    leftStopped = TheReadingWindow->StopRequested();
    Click(Find<TToolButton>(TheMainWindow, "methodPracticeButton"));
    modeStarted = TheReadingWindow->Mode();
  });
  EXPECT_EQ(modeStarted, 1);
  EXPECT_TRUE(leftStopped);
  // The practice ran (a stop flag left set would have ended it before the pick): this database has
  // no lesson article, which it says.
  EXPECT_TRUE(dialogs.Asked("可以练习文章已使用完毕，请退出本练习重新开始，或者下载更多的练习文章!"));
}

}  // namespace
}  // namespace morva::test
