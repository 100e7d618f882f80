// The learner in the course list: locked and open lessons, the stored progress that a click loads and the
// stages it opens, the drill parameters it sets, and the entry button that lets the learner in.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "exercises/exercise_window.h"
#include "support/exercise_window_access.h"
#include "platform/database.h"
#include "reading/reading_window.h"
#include "shell/course_view.h"
#include "shell/globals.h"
#include "shell/lessons.h"
#include "shell/start_window.h"
#include "shell/main_window.h"
#include "course/progress_store.h"
#include "shell/winmain.h"
#include "tests/shell/main_window_roles.h"
#include "tests/support/harness.h"

namespace morva::test {
namespace {

const QString kUnlockNotice =
    "亲爱的学员：本课时中的眼商训练、方法实战中的三个科目以及自主运用的实战测试，每一项的训练成绩须达到80分及以上，"
    "系统才会自动解锁下一课时的训练内容。";
const QString kPreviousNotPassed = "您前面的测试未达标,请努力训练,早日晋级!";
const QString kChooseLesson = "请先在左边列表选择学习课程!";
const QString kEntryRefused = "您前面的测试未达标,请先在左边列表选择学习课程!";

struct Stages {
  bool eye, method, selfUse;
  bool operator==(const Stages&) const = default;
};
void PrintTo(const Stages& s, std::ostream* os) { *os << s.eye << s.method << s.selfUse; }
Stages StageButtonsOf(MainWindow* form) {
  return {Find<TToolButton>(form, "eyeQuotientStageButton")->Enabled(), Find<TToolButton>(form, "methodPracticeButton")->Enabled(), Find<TToolButton>(form, "selfUseButton")->Enabled()};
}

class LessonSelectionTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    MakeFreshDatabase();
  }
  // Stored progress of one lesson: its state row and 25 item rows whose scores are given by slot.
  void StoreLesson(int lesson, float eyeScore, int passed, std::map<int, float> items = {}) {
    auto db = Database::Open(DataPath("area.ck"));
    db->Exec("insert into lession_state (dj, lession_idx, score, passed) values (1, ?1, ?2, ?3)",
             {lesson, double(eyeScore), passed});
    for (int slot = 0; slot < kItemCount; ++slot) {
      db->Exec("insert into score (dj, lession_idx, lession, score) values (1, ?1, ?2, ?3)",
               {lesson, QString("课程%1").arg(slot + 1), double(items.count(slot) ? items[slot] : 0.0f)});
    }
  }
  // The main, exercise and reading windows, without the start window in front of them.
  void CreateWindows() {
    DbFilePath = DataPath("area.ck");
    TheMainWindow = new MainWindow();
    TheExerciseWindow = new ExerciseWindow();
    TheReadingWindow = new ReadingWindow();
    LoadLessonStates();
    UpdateLessonLockIcons();
    TheMainWindow->Show();
  }
  void TearDown() override {
    delete TheReadingWindow;
    delete TheExerciseWindow;
    delete TheMainWindow;
    ProgramTest::TearDown();
  }
  QStringList Messages() const {
    QStringList texts;
    for (const auto& r : dialogs.asked) texts << r.text;
    return texts;
  }
};

// The whole road through the running program: start window, main window, a locked lesson, the first
// lesson with its stored progress, and in.
TEST_F(LessonSelectionTest, ALockedLessonIsRefusedTheFirstLessonLoadsItsProgressAndOpensTheEntryPage) {
  StoreLesson(0, 85.0f, 0, {{0, 6}, {19, 90}, {20, 90}, {21, 70}});
  QTemporaryDir lockDir;
  bool walked = false;
  When([] { return TheStartWindow && TheStartWindow->isVisible(); }, "enter", [] { Click(Find<TButton>(TheStartWindow, "enterButton")); });
  When([] { return TheMainWindow && TheMainWindow->isVisible() && TheMainWindow->AlphaBlendValue() == 255; }, "pick lessons", [&] {
    MainWindow* f = TheMainWindow;
    Click(Find<TSpeedButton>(f, "enterButton"));
    ASSERT_EQ(Messages(), QStringList{kChooseLesson});
    EXPECT_EQ(dialogs.asked[0].Icon(), MB_ICONINFORMATION);
    EXPECT_TRUE(Find<TPanel>(f, "coursePanel")->Visible());

    dialogs.asked.clear();
    ClickLesson(2);
    ASSERT_EQ(Messages(), QStringList{kPreviousNotPassed});
    EXPECT_EQ(dialogs.asked[0].caption, "温馨提示");
    EXPECT_EQ(dialogs.asked[0].Icon(), MB_ICONWARNING);
    EXPECT_EQ(Find<TCategoryButtons>(f, "lessonList")->SelectedItem(), -1) << "a locked lesson stays unselected";
    EXPECT_EQ(Find<TLabel>(f, "currentLessonLabel")->Caption(), "正式课程：        第1课");
    EXPECT_EQ(CurrentLesson, 2);
    EXPECT_EQ(StageButtonsOf(f), (Stages{true, false, false}));
    Click(Find<TSpeedButton>(f, "enterButton"));
    EXPECT_EQ(Messages().last(), kEntryRefused);
    EXPECT_TRUE(Find<TPanel>(f, "coursePanel")->Visible());
    EXPECT_FALSE(Find<TPageControl>(f, "pages")->Visible());

    dialogs.asked.clear();
    ClickLesson(0);
    ASSERT_EQ(Messages(), QStringList{kUnlockNotice}) << "the first lesson is not passed yet";
    EXPECT_EQ(Find<TCategoryButtons>(f, "lessonList")->SelectedItem(), 0);
    EXPECT_EQ(Find<TLabel>(f, "currentLessonLabel")->Caption(), "正式课程：   第1课");
    EXPECT_EQ(CurrentLesson, 0);
    EXPECT_FLOAT_EQ(LessonStates[0].score, 85.0f);
    EXPECT_FLOAT_EQ(ExerciseResults[0].score, 6.0f);
    EXPECT_FLOAT_EQ(ExerciseResults[21].score, 70.0f);
    EXPECT_EQ(StageButtonsOf(f), (Stages{false, true, false})) << "mode 3 at 70 keeps method practice the open stage";
    // Windows made after the choice take the lesson's pace.
    EXPECT_EQ(windows::Exercise()->State().flashMs, 300);
    EXPECT_EQ(TheExerciseWindow->State().answerSeconds, 6);
    EXPECT_FLOAT_EQ(windows::Reading()->Speed(), 600.0f);

    dialogs.asked.clear();
    Click(Find<TSpeedButton>(f, "enterButton"));
    EXPECT_TRUE(dialogs.asked.empty());
    EXPECT_FALSE(Find<TPanel>(f, "coursePanel")->Visible());
    EXPECT_TRUE(Find<TPageControl>(f, "pages")->Visible());
    EXPECT_EQ(Find<TPageControl>(f, "pages")->ActivePage(), Find<TTabSheet>(f, "lessonEntryPage"));
    walked = true;
    f->Close();
  });
  RunProgram({lockDir.path()});
  EXPECT_TRUE(walked);
}

TEST_F(LessonSelectionTest, EachClickSetsTheStagesOfItsOwnLessonAndClearsTheMarks) {
  StoreLesson(0, 100, 1);
  StoreLesson(1, 96, 1);
  StoreLesson(2, 85, 0);
  CreateWindows();
  for (int i = 0; i < 3; ++i) Find<TButtonGroup>(TheReadingWindow, "modeStrip")->SetImageIndex(i, i % 2);
  for (int kind = 1; kind <= 18; ++kind) TheExerciseWindow->SetKindMark(kind, kind % 2);
  UsedArticleIds = {-999, 12, 40};

  ClickLesson(1);
  EXPECT_TRUE(dialogs.asked.empty()) << "a passed lesson after a passed one needs no notice";
  EXPECT_EQ(StageButtonsOf(TheMainWindow), (Stages{true, true, true}));
  EXPECT_EQ(Find<TLabel>(TheMainWindow, "currentLessonLabel")->Caption(), "正式课程：   第2课");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Find<TButtonGroup>(TheReadingWindow, "modeStrip")->ImageIndex(i), -1);
  for (int i = 0; i < 18; ++i) EXPECT_EQ(Find<TButtonGroup>(TheExerciseWindow, "kindStrip")->ImageIndex(i), -1);
  EXPECT_EQ(UsedArticleIds, QList<int>{-999});
  EXPECT_EQ(SelectedLessonItem, 1);
  EXPECT_EQ(ScoreChartLesson, 1);

  ClickLesson(2);
  EXPECT_EQ(Messages(), QStringList{kUnlockNotice});
  EXPECT_EQ(StageButtonsOf(TheMainWindow), (Stages{false, true, false}));

  // A locked lesson with no progress right after it: eye-quotient training opens again.
  dialogs.asked.clear();
  ClickLesson(7);
  EXPECT_EQ(Messages(), QStringList{kPreviousNotPassed});
  EXPECT_EQ(StageButtonsOf(TheMainWindow), (Stages{true, false, false}));
  EXPECT_EQ(TheExerciseWindow->State().flashMs, 280);
  EXPECT_FLOAT_EQ(TheReadingWindow->Speed(), 1300.0f);
}

// A menu page may put lesson 0 in hand without a click; entering must not work on unloaded results,
// or the next save would overwrite the stored ones.
TEST_F(LessonSelectionTest, ALessonPutInHandByAMenuIsLoadedBeforeItIsEntered) {
  StoreLesson(0, 84, 0, {{3, 6}, {19, 80}, {20, 80}, {21, 80}});
  CreateWindows();
  CurrentLesson = 0;
  Click(Find<TSpeedButton>(TheMainWindow, "enterButton"));
  EXPECT_TRUE(dialogs.asked.empty());
  EXPECT_EQ(Find<TPageControl>(TheMainWindow, "pages")->ActivePage(), Find<TTabSheet>(TheMainWindow, "lessonEntryPage"));
  EXPECT_FLOAT_EQ(ExerciseResults[3].score, 6.0f);
  EXPECT_EQ(StageButtonsOf(TheMainWindow), (Stages{false, false, true}));

  SaveLessonProgress(0);
  EXPECT_DOUBLE_EQ(AppDb().Scalar("select score from score where lession='课程4' and lession_idx=0").toDouble(), 6.0);
}

// The drill parameters come from the lesson in hand. With no lesson in hand the reading speed is left
// alone.
TEST_F(LessonSelectionTest, DrillParametersFromTheLessonInHand) {
  struct Case {
    int lesson;
    int flashMs, answerSeconds;
    float speed;
  };
  const Case cases[] = {{-1, 250, 10, 2200.0f}, {7, 280, 6, 1300.0f}, {3, 300, 6, 900.0f}};
  CreateWindows();
  for (const Case& c : cases) {
    TheReadingWindow->SetSpeed(2200.0f);
    StateOf(TheExerciseWindow).flashMs = StateOf(TheExerciseWindow).answerSeconds = 999;
    CurrentLesson = c.lesson;
    SetLessonDrillParameters();
    EXPECT_EQ(TheExerciseWindow->State().flashMs, c.flashMs) << c.lesson;
    EXPECT_EQ(TheExerciseWindow->State().answerSeconds, c.answerSeconds) << c.lesson;
    EXPECT_FLOAT_EQ(TheReadingWindow->Speed(), c.speed) << c.lesson;
  }
}

}  // namespace
}  // namespace morva::test
