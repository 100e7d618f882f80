// Lesson progress between memory and the tables: first save, rewrites, other lessons untouched,
// rows the program never writes (odd lesson numbers, too many or too few item rows), and a save that
// fails half-way.
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <memory>
#include <vector>

#include "platform/database.h"
#include "shell/course_view.h"
#include "shell/globals.h"
#include "shell/main_window.h"
#include "course/progress_store.h"
#include "tests/support/harness.h"

namespace morva::test {
namespace {

// Each test gets the program setup first and then an empty database, so every row count below
// starts from zero and no test sees another's rows.
class ProgressTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    UseFreshDatabase();
  }
  int Count(const QString& sql, const QVariantList& params = {}) { return AppDb().Scalar(sql, params).toInt(); }
  // Gives every item slot distinct values so a row landing in the wrong slot shows: with base 1,
  // slot 24 gets score 1 + 24/2 = 13, passed 0, rightCount 24 and wrongCount 25 - 24 = 1.
  void FillLesson(float base) {
    for (int k = 0; k < kItemCount; ++k) {
      ExerciseResults[size_t(k)].score = base + float(k) / 2;
      ExerciseResults[size_t(k)].passed = k % 2;
      ExerciseResults[size_t(k)].rightCount = k;
      ExerciseResults[size_t(k)].wrongCount = 25 - k;
    }
  }
};

TEST_F(ProgressTest, FirstSaveCreatesOneStateRowAnd25ItemRowsLaterSavesRewriteThem) {
  CurrentLesson = 2;
  FillLesson(1);
  LessonStates[2] = {81.5f, 240.0f, 90.0f, 1};
  // The second save must rewrite the rows the first one inserted, not add to them, so the counts
  // stay at 1 and 25.
  SaveLessonProgress(2);
  SaveLessonProgress(2);
  EXPECT_EQ(Count("select count(*) from lession_state"), 1);
  EXPECT_EQ(Count("select count(*) from score where dj=1 and lession_idx=2"), 25);
  const auto names = AppDb().Query("select lession from score order by id");
  EXPECT_EQ(names.front().value(0).toString(), "课程1");
  EXPECT_EQ(names.back().value(0).toString(), "课程25");

  // Clearing the globals first means the values checked below can only have come back from the
  // tables.
  ResetGlobals();
  DbFilePath = DataPath("area.ck");
  LoadLessonProgress(2);
  EXPECT_FLOAT_EQ(LessonStates[2].score, 81.5f);
  EXPECT_EQ(LessonStates[2].passed, 1);
  // 13 is base 1 plus 24/2, and wrongCount 1 is 25 - 24: the 25th row in id order fills slot 24.
  EXPECT_FLOAT_EQ(ExerciseResults[24].score, 13.0f);
  EXPECT_EQ(ExerciseResults[24].wrongCount, 1);
  EXPECT_EQ(ExerciseResults[0].name, "课程1");
}

TEST_F(ProgressTest, SavingOneLessonLeavesOtherLessonsAndCourseSetsAlone) {
  // This row belongs to course set 2, lesson 3, and neither save below may touch it.
  AppDb().Exec("insert into score (dj, lession_idx, lession, score, timer) values (2, 3, '课程1', 7, 42)");
  CurrentLesson = 4;
  FillLesson(2);
  SaveLessonProgress(4);
  CurrentLesson = 3;
  FillLesson(3);
  SaveLessonProgress(3);
  EXPECT_EQ(Count("select count(*) from score where dj=2 and score=7 and timer=42"), 1);
  // Score 2 is base 2 + 0/2 from lesson 4's own save, so saving lesson 3 with base 3 left lesson
  // 4's rows as they were.
  EXPECT_EQ(Count("select count(*) from score where lession_idx=4 and dj=1 and lession='课程1' and score=2"), 1);
}

TEST_F(ProgressTest, TimerValuesComeBackAsStoredAndUnknownLessonsAreSkipped) {
  // Lessons 25 and -1 have no slot; loading must drop them and fill only lesson 0.
  AppDb().Exec("insert into lession_state (dj, lession_idx, score, passed) values (1, 25, 99, 1)");
  AppDb().Exec("insert into lession_state (dj, lession_idx, score, passed) values (1, -1, 99, 1)");
  AppDb().Exec("insert into lession_state (dj, lession_idx, score, passed) values (1, 0, 55, 1)");
  LoadLessonStates();
  EXPECT_FLOAT_EQ(LessonStates[0].score, 55);
  for (int i = 1; i < kLessonCount; ++i) EXPECT_EQ(LessonStates[size_t(i)].passed, 0);

  CurrentLesson = 0;
  FillLesson(0);
  SaveLessonProgress(0);
  // Each timer gets its own value (id * 3 for lesson 0), so a load that mixed up rows or dropped
  // the timer column would not match.
  AppDb().Exec("update score set timer=lession_idx+id*3 where lession_idx=0");
  LoadLessonProgress(0);
  const auto timers = AppDb().Query("select timer from score where lession_idx=0 order by id");
  for (int k = 0; k < kItemCount; ++k) EXPECT_EQ(ExerciseResults[size_t(k)].timer, timers[size_t(k)].value(0).toInt());
}

TEST_F(ProgressTest, TheTimerColumnSurvivesASaveAfterALoadAndALessonResetZeroesIt) {
  CurrentLesson = 4;
  FillLesson(1);
  SaveLessonProgress(4);
  AppDb().Exec("update score set timer=100+id where lession_idx=4");
  const QString timers = "select group_concat(timer) from (select timer from score where lession_idx=4 order by id)";
  const QString stored = AppDb().Scalar(timers).toString();
  // The stored timers must not already be 0, or the reset check below could not tell a kept value
  // from a cleared one.
  ASSERT_FALSE(stored.contains(",0,"));

  // Loaded, then saved again (as recording a result does): the values come back as they were.
  LoadLessonProgress(4);
  // A changed score makes the save write every row again, yet the timers must come back unchanged.
  ExerciseResults[3].score = 9;
  SaveLessonProgress(4);
  EXPECT_EQ(AppDb().Scalar(timers).toString(), stored);

  // A lesson started afresh: every timer goes back to 0, in memory and after the save.
  ResetLessonProgress();
  for (const ExerciseResult& r : ExerciseResults) EXPECT_EQ(r.timer, 0);
  SaveLessonProgress(4);
  EXPECT_EQ(Count("select count(*) from score where lession_idx=4 and timer<>0"), 0);
  // A reset zeroes values but keeps all kItemCount rows.
  EXPECT_EQ(Count("select count(*) from score where lession_idx=4"), kItemCount);
}

TEST_F(ProgressTest, OddItemRowCountsNeitherOverflowNorLeakAnotherLesson) {
  // Lesson 5 has 30 rows (5 too many), lesson 6 only 3.
  for (int k = 0; k < 30; ++k) {
    // Lesson 5 gets scores 0 to 29 in id order, so slot 24 must read 24 and rows 26 to 30 are left
    // out.
    AppDb().Exec("insert into score (dj, lession_idx, lession, score) values (1, 5, ?1, ?2)", {QString("课程%1").arg(k + 1), k});
  }
  for (int k = 0; k < 3; ++k) {
    AppDb().Exec("insert into score (dj, lession_idx, lession, score, isok) values (1, 6, ?1, 1, 1)", {QString("课程%1").arg(k + 1)});
  }
  CurrentLesson = 5;
  LoadLessonProgress(5);
  EXPECT_FLOAT_EQ(ExerciseResults[24].score, 24);

  CurrentLesson = 6;
  // Slot 3 held 3 from lesson 5; loading lesson 6 with only 3 rows must clear every slot from 3 on
  // to 0.
  LoadLessonProgress(6);
  EXPECT_FLOAT_EQ(ExerciseResults[2].score, 1);
  EXPECT_FLOAT_EQ(ExerciseResults[3].score, 0) << "a value of lesson 5 stayed behind";
  EXPECT_FLOAT_EQ(ExerciseResults[24].score, 0);

  // Lesson 6 grows from 3 to 25 rows, and lesson 5 keeps its 30.
  SaveLessonProgress(6);  // the missing rows are appended
  EXPECT_EQ(Count("select count(*) from score where lession_idx=6"), 25);
  SaveLessonProgress(5);  // rows beyond the 25th stay as they are
  EXPECT_EQ(Count("select count(*) from score where lession_idx=5"), 30);
}

TEST_F(ProgressTest, AStateRowWithoutItemRowsLoadsAsALessonWithoutProgress) {
  // A state row with no item rows loads as a lesson never started: its pass and score are cleared,
  // item scores go to 0, but item names stay as they were.
  AppDb().Exec("insert into lession_state (dj, lession_idx, score, sz_score, passed) values (1, 7, 90, 250, 1)");
  CurrentLesson = 7;
  ExerciseResults[3].score = 5;
  ExerciseResults[3].name = "kept";
  LoadLessonProgress(7);
  EXPECT_EQ(LessonStates[7].passed, 0);
  EXPECT_FLOAT_EQ(LessonStates[7].score, 0);
  EXPECT_FLOAT_EQ(ExerciseResults[3].score, 0);
  EXPECT_EQ(ExerciseResults[3].name, "kept");
}

TEST_F(ProgressTest, NoLessonChosenTouchesNothing) {
  ExerciseResults[1].score = 3;
  // Lesson -1 means no lesson is chosen: load and save leave both memory and the tables alone.
  LoadLessonProgress(-1);
  SaveLessonProgress(-1);
  EXPECT_FLOAT_EQ(ExerciseResults[1].score, 3);
  EXPECT_EQ(Count("select count(*) from score"), 0);
  EXPECT_EQ(Count("select count(*) from lession_state"), 0);

  CurrentLesson = -1;
  LessonStates[0].score = 12;
  // With no lesson chosen, a reset still clears the item slots but leaves every lesson's state.
  ResetLessonProgress();
  EXPECT_FLOAT_EQ(ExerciseResults[1].score, 0);
  EXPECT_FLOAT_EQ(LessonStates[0].score, 12);
}

TEST_F(ProgressTest, OnlyALessonWithoutItemRowsClosesTheLaterStages) {
  // Loading a lesson sets the stage buttons, so a main window must be registered for the test; the
  // pointer is cleared before the window is destroyed at the end of the scope.
  auto window = std::make_unique<MainWindow>();
  TheMainWindow = window.get();
  const auto stages = [] {
    // Reads the buttons in the order eye-quotient stage, method practice, self use.
    return std::vector<bool>{Find<TToolButton>(TheMainWindow, "eyeQuotientStageButton")->Enabled(), Find<TToolButton>(TheMainWindow, "methodPracticeButton")->Enabled(), Find<TToolButton>(TheMainWindow, "selfUseButton")->Enabled()};
  };
  CurrentLesson = 2;
  FillLesson(1);
  SaveLessonProgress(2);
  LoadLessonProgress(2);  // stored rows: loading leaves the buttons to the caller's rules
  EXPECT_EQ(stages(), (std::vector<bool>{true, true, true}));

  CurrentLesson = 3;
  LoadLessonProgress(3);  // never saved: cleared, and the two later stages closed
  EXPECT_EQ(stages(), (std::vector<bool>{true, false, false}));

  // Both later stages are opened again first, so the reset that follows is what closes them.
  EnableMethodPracticeButton(true);
  EnableSelfUseButton(true);
  CurrentLesson = -1;
  ResetLessonProgress();
  EXPECT_EQ(stages(), (std::vector<bool>{true, false, false}));
  TheMainWindow = nullptr;
}

TEST_F(ProgressTest, ASaveThatFailsHalfWayLeavesThePreviousRowsWhole) {
  CurrentLesson = 1;
  FillLesson(1);
  LessonStates[1] = {50, 0, 0, 0};
  SaveLessonProgress(1);
  // The trigger fires only on update, and the first save has already been written, so the second
  // save aborts when it reaches the tenth item's row.
  AppDb().Exec(
      "create trigger full_disk before update on score when new.lession='课程10' "
      "begin select raise(abort, 'disk full'); end");
  FillLesson(9);
  LessonStates[1] = {99, 0, 0, 1};
  EXPECT_THROW(SaveLessonProgress(1), DbError);
  EXPECT_EQ(Count("select count(*) from lession_state where score=50 and passed=0"), 1);
  // Score 1 for the first item and 5 for the ninth (1 + 8/2) are the first save's values: the rows
  // written before the abort were undone too, not only the ones after it.
  EXPECT_EQ(AppDb().Scalar("select score from score where lession='课程1'").toDouble(), 1.0);
  EXPECT_EQ(AppDb().Scalar("select score from score where lession='课程9'").toDouble(), 5.0);
  EXPECT_EQ(Count("select count(*) from score where lession_idx=1"), 25);
}

// A database file that can only be read opens and shows the stored progress; a save leaves it alone
// instead of failing. Permissions don't bind root, so the check runs in a child as another account.
TEST_F(ProgressTest, AReadOnlyDatabaseShowsTheProgressAndSavesNothing) {
  QTemporaryDir place;
  // The directory is opened up so the child, running as another account, can reach the file.
  ASSERT_TRUE(QFile::setPermissions(place.path(), QFile::Permissions(0x7755)));
  const QString path = place.filePath("area.ck");
  MakeFreshDatabase(path);
  {
    auto db = Database::Open(path);
    db->Exec("insert into lession_state (dj, lession_idx, score, passed) values (1, 3, 91, 1)");
  }
  ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
  // A byte copy of the file, to show at the end that nothing was written.
  const QByteArray before = [&] {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }();
  // The parent's connection is closed before the fork, so the child opens its own from DbFilePath.
  CloseAppDb();
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Under root the child switches to another account, because root would be allowed to write the
    // file; failing to switch ends with 9.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(9);
    try {
      DbFilePath = path;
      LoadLessonStates();
      if (LessonStates[3].passed != 1) _exit(1);
      if (!AppDbReadOnly()) _exit(2);
      LessonStates[3].score = 12;
      SaveLessonProgress(3);
    } catch (...) {
      _exit(3);
    }
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: progress not shown, 2: not seen as read-only, 3: a save failed";
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // Same bytes as before: the save in the child wrote nothing.
  EXPECT_EQ(f.readAll(), before);
}

}  // namespace
}  // namespace morva::test
