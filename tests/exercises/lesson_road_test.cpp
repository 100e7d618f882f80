// The learner's road through the running program, by clicks alone: enter, click the first lesson, go
// in, work through the eye-quotient stage (most answers right, a few wrong, one left to run out its
// time), method practice's three modes with their questions, free reading, and the second lesson
// opens. The lesson's rows and one result request per item are what the road leaves behind. A shorter
// road runs on a 1024 x 600 screen.
#include <QRadioButton>
#include <QTemporaryDir>
#include <functional>
#include <map>
#include <set>
#include <gtest/gtest.h>

#include "course/kind_table.h"
#include "course/progress_store.h"
#include "exercises/exercise_window.h"
#include "platform/database.h"
#include "platform/forms.h"
#include "reading/reading_window.h"
#include "shell/course_view.h"
#include "shell/globals.h"
#include "shell/lessons.h"
#include "shell/main_window.h"
#include "services/settings.h"
#include "services/web.h"
#include "shell/start_window.h"
#include "shell/winmain.h"
#include "tests/exercises/kind_answers.h"
#include "tests/exercises/kind_solvers.h"
#include "tests/support/harness.h"
#include "support/web_double.h"

namespace morva::test {
namespace {

// True for kinds 12 to 14 and 16 to 18. The score-card handler answers these kinds in place
// because their question is already up when the next training's start returns. Any other kind
// skips that loop and is left to the pending When handlers.
bool IsPictureOrCardKind(int kind) { return (kind >= 12 && kind <= 14) || (kind >= 16 && kind <= 18); }

// Drives the whole program by simulated clicks. Each step is a When handler that fires once its
// condition holds, and a handler that must repeat registers itself again from inside its own
// action.
class LessonRoadTest : public ProgramTest {
 protected:
  // The road needs the shipped lessons, so the test is skipped when no seed database exists. The
  // program's server is pointed at the web double, which replies ok to lession_info.asp and error
  // to updateinfo.asp.
  void SetUp() override {
    ProgramTest::SetUp();
    if (!InstallSeedDatabase()) GTEST_SKIP() << "the build made no seed database";
    InstallShippedPictures();
    WriteSetting("ServerBaseUrl", web.BaseUrl());
    web.Reply("/lession_info.asp", "ok");
    web.Reply("/updateinfo.asp", "error");
  }
  // Clears any work area a test set, so the 1024 x 600 screen does not carry into the next test.
  void TearDown() override {
    SetWorkArea({});
    ProgramTest::TearDown();
  }

  // The start window's 进入, then lesson `lesson` (0-based) in the list and 进入学习.
  void EnterLesson(int lesson, std::function<void()> then) {
    // Two chained waits. The enter button is clicked once the start window shows. The lesson is
    // picked only when the main window is fully opaque (alpha 255), so the clicks never land on a
    // half-drawn window.
    When([] { return TheStartWindow && TheStartWindow->isVisible(); }, "enter", [] { Click(Find<TButton>(TheStartWindow, "enterButton")); });
    When([] { return TheMainWindow && TheMainWindow->isVisible() && TheMainWindow->AlphaBlendValue() == 255; }, "lesson",
         [lesson, then] {
           // `then` runs straight after the lesson is entered, inside the same handler, so the
           // caller's next click follows without another wait.
           PickLesson(lesson);
           then();
         });
  }
  // Clicks the centre of the lesson's item in category 0 of the list. An ASSERT in a void helper
  // only returns from the helper, so the caller still runs after a failed page check.
  static void PickLesson(int lesson) {
    TCategoryButtons* list = Find<TCategoryButtons>(TheMainWindow, "lessonList");
    ClickAt(list, list->ItemRect(0, lesson).center());
    Click(Find<TSpeedButton>(TheMainWindow, "enterButton"));  // 进入学习
    ASSERT_EQ(Find<TPageControl>(TheMainWindow, "pages")->ActivePage(), Find<TTabSheet>(TheMainWindow, "lessonEntryPage"));
  }
  // A table is solved by its numbers in rising order, so cells are looked up by number from 1 to
  // cellCount. A number with no cell found is skipped.
  static void ClickTable() {
    for (int n = 1; n <= TheExerciseWindow->State().cellCount; ++n) {
      if (TLabel* cell = SchulteCellWith(n)) Click(cell);
    }
  }
  // Ready means the panel is both visible and enabled, with no step taken and no answer given.
  // Without this check the tables handler could click a table it has already finished.
  static bool TableUp() {
    return TheExerciseWindow && TheExerciseWindow->Visible() && Find<TPanel>(TheExerciseWindow, "schultePanel")->Visible() && Find<TPanel>(TheExerciseWindow, "schultePanel")->Enabled() && TheExerciseWindow->State().stepCount == 0 &&
           !TheExerciseWindow->State().answered;
  }
  // The count and card questions: right, except the planned wrong ones; the planned time-out is left alone.
  void AnswerCountsAndCards() {
    // Answers one question each time it fires, then registers itself again, so it keeps answering
    // until the program ends. Only the exact (kind, question) pair in timeOut is skipped; the same
    // kind's other questions are still answered.
    When(
        [this] {
          if (!TheExerciseWindow || !TheExerciseWindow->Visible() || !QuestionAsked()) return false;
          return std::pair(TheExerciseWindow->CurrentKind(), TheExerciseWindow->State().questionIndex) != timeOut;
        },
        "answer", [this] {
          const int kind = TheExerciseWindow->CurrentKind();
          // A pair in `wrong` takes a deliberate wrong answer. Kinds up to 5 get a wrong count
          // choice, based on the recorded target count. Higher kinds click a card choice built
          // from the right card text with false.
          if (wrong.count({kind, TheExerciseWindow->State().questionIndex}) == 0) {
            AnswerRightIfAsked();
          } else if (kind <= 5) {
            Click(WrongCountChoice(RecordedTargetCount()));
          } else {
            Click(CardChoiceShowing(RightCardText(), false));
          }
          AnswerCountsAndCards();
        });
  }
  // Each question of the reading window: right, except the tenth of every article.
  void AnswerReadingQuestions() {
    // readingAnswers counts across all articles and modes, so every tenth answer in the whole run
    // is wrong. That wrong answer takes the next of the four options: with the right option at 3,
    // it picks (3 + 1) % 4 = 0.
    When([] { return TheReadingWindow && TheReadingWindow->Visible() && TheReadingWindow->Question() == ReadingWindow::QuestionState::Asked; }, "reading answer", [this] {
      const int right = TheReadingWindow->RightOption();
      const bool wrongOne = ++readingAnswers % 10 == 0;
      Click(Find<TRadioGroup>(TheReadingWindow, "answerOptions")->ItemButton(wrongOne ? (right + 1) % 4 : right));
      AnswerReadingQuestions();
    });
  }

  // Serves the program's web requests and records them, so the test can check the result requests
  // at the end.
  WebDouble web;
  std::set<std::pair<int, int>> wrong;  // (kind, question) answered wrong
  // {-1, -1} matches no question, so by default every question is answered.
  std::pair<int, int> timeOut{-1, -1};  // (kind, question) left to run out its time
  // Counts reading answers, to pick which ones are given wrong.
  int readingAnswers = 0;
};

// Every handler is registered before RunProgram runs the event loop. The loop ends when a handler
// closes the main window. The checks after it read what the run left in the database and the web
// double.
TEST_F(LessonRoadTest, TheFirstLessonFromTheListToTheSecondLessonOpen) {
  QTemporaryDir lockDir;
  // Kinds 1, 4 and 8 each get one wrong answer, and kind 3's question 1 runs out its time. The
  // database check later expects exactly these four kinds below their full score.
  wrong = {{1, 1}, {4, 0}, {8, 2}};
  timeOut = {3, 1};
  std::vector<int> cards;
  std::map<int, QString> scoreLines;
  // These flags gate the later handlers so each one waits for its earlier stage.
  // secondLessonOpened also proves that the last step ran.
  bool stageStarted = false, practiceStarted = false, selfUseStarted = false, secondLessonOpened = false;

  EnterLesson(0, [&] {
    stageStarted = true;
    Click(Find<TToolButton>(TheMainWindow, "eyeQuotientStageButton"));  // 眼商训练
  });
  AnswerCountsAndCards();
  // A lambda cannot name itself, so the handler is held in a std::function that it calls again.
  // Each ready table is clicked through, then a fresh wait is set for the next one.
  std::function<void()> tables = [&] {
    When([] { return TableUp(); }, "table", [&] {
      ClickTable();
      tables();
    });
  };
  tables();
  std::function<void()> card = [&] {
    When([] { return TheExerciseWindow && TheExerciseWindow->Visible() && ScoreCardUp(); }, "score card", [&] {
      // A kind is skipped when it equals the last one recorded. This covers a card still up when
      // the handler fires again, and a card the inner loop has already recorded.
      if (cards.empty() || cards.back() != TheExerciseWindow->CurrentKind()) cards.push_back(TheExerciseWindow->CurrentKind());
      scoreLines[TheExerciseWindow->CurrentKind()] = CardOf(TheExerciseWindow).scoreValue->Caption();
      // Only kinds below 18 are moved on from here; a kind 18 card gets no click.
      if (TheExerciseWindow->CurrentKind() < 18) Click(Find<TSpeedButton>(TheExerciseWindow, "nextTrainingButton"));  // 下个训练
      // The picture, mandala and card kinds ask their question by the time the start returns.
      for (const int kind = TheExerciseWindow->CurrentKind(); TheExerciseWindow->Visible() && TheExerciseWindow->CurrentKind() == kind &&
                                                  !ScoreCardUp() && IsPictureOrCardKind(kind);) {
        // If questionIndex has not moved and no card came up, the answer was not judged, and the
        // loop stops.
        const int question = TheExerciseWindow->State().questionIndex;
        AnswerRight(kind);
        if (ScoreCardUp()) {  // its card; the last kind's closes the window before this returns
          cards.push_back(kind);
          scoreLines[kind] = CardOf(TheExerciseWindow).scoreValue->Caption();
        }
        if (TheExerciseWindow->State().questionIndex == question && !ScoreCardUp()) break;  // not judged: leave it to time
      }
      // The handler is re-registered only while the window stays open. Once the window closes, the
      // stage is over and the method-practice handler takes over.
      if (TheExerciseWindow->Visible()) card();
    });
  };
  card();

  // The stage over, method practice: line, vertical and area reading one after the other.
  When([&] { return stageStarted && !TheExerciseWindow->Visible() && Find<TToolButton>(TheMainWindow, "methodPracticeButton")->Enabled(); }, "method practice", [&] {
    EXPECT_GE(LessonStates[0].score, 80.0f) << "the stage is passed";
    EXPECT_LT(LessonStates[0].score, 100.0f) << "the wrong answers and the time-out cost points";
    // After the stage, its own button is disabled, and independent use stays disabled until method
    // practice is done.
    EXPECT_FALSE(Find<TToolButton>(TheMainWindow, "eyeQuotientStageButton")->Enabled());
    EXPECT_FALSE(Find<TToolButton>(TheMainWindow, "selfUseButton")->Enabled());
    practiceStarted = true;
    Click(Find<TToolButton>(TheMainWindow, "methodPracticeButton"));
  });
  // Registered once, before the modes start, so it answers the questions of all three modes.
  AnswerReadingQuestions();
  std::function<void()> nextMode = [&] {
    // Each time a mode's card shows a visible next-training button, the button is clicked and the
    // wait is set again.
    When([] { return TheReadingWindow && TheReadingWindow->Visible() && Find<TPanel>(TheReadingWindow, "cardBackdrop")->Visible() && Find<TButton>(TheReadingWindow, "nextTrainingButton")->Visible(); }, "下个训练", [&] {
      Click(Find<TButton>(TheReadingWindow, "nextTrainingButton"));
      nextMode();
    });
  };
  nextMode();
  // Free reading: a page on, then 阅读完毕, for each article.
  std::function<void()> read = [&] {
    // The !ReadingDone check keeps the handler from clicking the done button twice on the same
    // article before the next article is up.
    When([] { return TheReadingWindow && TheReadingWindow->Visible() && Find<TPanel>(TheReadingWindow, "articlePanel")->Visible() && Find<TButton>(TheReadingWindow, "readingDoneButton")->Visible() && !TheReadingWindow->ReadingDone(); },
         "read", [&] {
           Click(Find<TButton>(TheReadingWindow, "nextPageButton"));
           Click(Find<TButton>(TheReadingWindow, "readingDoneButton"));
           read();
         });
  };
  read();
  When([&] { return practiceStarted && !TheReadingWindow->Visible() && Find<TToolButton>(TheMainWindow, "selfUseButton")->Enabled() && !selfUseStarted; },
       "independent use", [&] {
         selfUseStarted = true;
         Click(Find<TToolButton>(TheMainWindow, "selfUseButton"));
       });
  // The last step checks that lesson 0 is passed and that lesson 1's list item shows the open
  // image. It then enters lesson 1 through the course panel and closes the main window, which ends
  // RunProgram.
  When([&] { return selfUseStarted && !TheReadingWindow->Visible(); }, "second lesson", [&] {
    EXPECT_EQ(LessonStates[0].passed, 1);
    ASSERT_EQ(Find<TCategoryButtons>(TheMainWindow, "lessonList")->Categories[0].Items[1].ImageIndex, kOpenLessonImage) << "the next lesson opens";
    Click(Find<TToolButton>(TheMainWindow, "trainingSystemButton"));  // 训练体系: back to the course panel
    PickLesson(1);
    EXPECT_EQ(CurrentLesson, 1);
    EXPECT_TRUE(Find<TToolButton>(TheMainWindow, "eyeQuotientStageButton")->Enabled()) << "its eye-quotient stage is there to start";
    secondLessonOpened = true;
    TheMainWindow->Close();
  });
  // A backstop at 4 × 3 600 000 = 14 400 000 ms. If the road stalls, the failure names the current
  // kind and reading mode, and the window is closed so that RunProgram returns.
  At(4 * 3'600'000, "four hours are far more than the lesson takes", [] {
    ADD_FAILURE() << "the road did not end; kind " << TheExerciseWindow->CurrentKind() << ", reading mode " << TheReadingWindow->Mode();
    TheMainWindow->Close();
  });
  RunProgram({lockDir.path()});
  // Without the finished road, the database and request checks below would mean nothing.
  ASSERT_TRUE(secondLessonOpened);

  std::vector<int> every;
  for (int kind = 1; kind <= kKindCount; ++kind) every.push_back(kind);
  EXPECT_EQ(cards, every) << "each kind, in order, each once";

  auto db = Database::Open(DataPath("area.ck"));
  // Rows are ordered by id, the order the items were done. Row kind - 1 therefore belongs to kind
  // k.
  const auto rows = db->Query("select score, passed from score where dj=1 and lession_idx=0 order by id");
  ASSERT_EQ(rows.size(), size_t(kItemCount));
  std::set<int> missed;
  for (const auto& [kind, question] : wrong) missed.insert(kind);
  // The missed kinds are {1, 4, 8} from the wrong answers plus 3 from the time-out. These must
  // score below their quota, and every other kind must score exactly its quota.
  missed.insert(timeOut.first);
  double eye = 0;
  for (int kind = 1; kind <= kKindCount; ++kind) {
    QString points;
    // Only the returned full score is used; `points` is filled but not read.
    const int full = GetExerciseQuota(points, kind);
    const double score = rows[size_t(kind - 1)].value(0).toDouble();
    eye += score;
    // A card reads the stored score followed by 分. For example, 3 is shown as "3分".
    EXPECT_EQ(scoreLines[kind], QString::number(score) + "分") << "kind " << kind << ": the card shows what is stored";
    if (missed.count(kind)) {
      EXPECT_LT(score, full) << "kind " << kind;
    } else {
      EXPECT_EQ(score, full) << "kind " << kind;
    }
  }
  // Rows 19 to 22 are each expected to hold 90.
  for (int slot = 19; slot <= 22; ++slot) EXPECT_EQ(rows[size_t(slot)].value(0).toDouble(), 90) << "slot " << slot;
  const auto state = db->Query("select score, sz_score, zz_score, passed from lession_state where dj=1 and lession_idx=0");
  ASSERT_EQ(state.size(), 1u);
  // The state row's score must equal `eye`, the sum of the kind scores read row by row above.
  EXPECT_DOUBLE_EQ(state[0].value(0).toDouble(), eye);
  EXPECT_DOUBLE_EQ(state[0].value(1).toDouble(), 270);
  EXPECT_DOUBLE_EQ(state[0].value(2).toDouble(), 90);
  EXPECT_EQ(state[0].value(3).toInt(), 1);

  std::vector<QString> titles, expected;
  // Keeps only lession_info.asp titles, in the order they arrived. The expected list is each
  // kind's result title followed by the four reading titles.
  for (const auto& r : web.Requests()) {
    if (r.path == "/lession_info.asp") titles.push_back(r.Query("title"));
  }
  for (int kind : every) expected.push_back(ResultTitle(kind));
  for (const char* mode : {"线式阅读", "直式阅读", "面式阅读", "自主阅读"}) expected.push_back(QString::fromUtf8(mode));
  EXPECT_EQ(titles, expected) << "one request per item, in the order they were done";
}

// On a 1024 x 600 screen: every control the road clicks is whole on the screen, from the start window
// and the lesson list to the first two kinds and their cards.
TEST_F(LessonRoadTest, AShorterRoadOnA1024x600Screen) {
  // Windows lay themselves out inside this area; TearDown clears it again.
  const QRect screen(0, 0, 1024, 600);
  SetWorkArea(screen);
  QTemporaryDir lockDir;
  // Maps the widget's top-left to global coordinates and checks that its whole rectangle is on the
  // screen. Clicking the same widget means every checked control is also one the road uses.
  auto onScreen = [screen](QWidget* w) {
    const QRect r(w->mapToGlobal(QPoint(0, 0)), w->size());
    EXPECT_TRUE(screen.contains(r)) << qPrintable(w->objectName()) << " at " << r.x() << "," << r.y() << " "
                                    << r.width() << "x" << r.height();
    Click(w);
  };
  std::vector<int> cards;
  When([] { return TheStartWindow && TheStartWindow->isVisible(); }, "enter", [&] { onScreen(Find<TButton>(TheStartWindow, "enterButton")); });
  When([] { return TheMainWindow && TheMainWindow->isVisible() && TheMainWindow->AlphaBlendValue() == 255; }, "lesson 1", [&] {
    TCategoryButtons* list = Find<TCategoryButtons>(TheMainWindow, "lessonList");
    const QRect item = list->ItemRect(0, 0);
    // A list item is not a widget, so its rectangle is mapped through the list instead.
    EXPECT_TRUE(screen.contains(QRect(list->mapToGlobal(item.topLeft()), item.size())));
    ClickAt(list, item.center());
    onScreen(Find<TSpeedButton>(TheMainWindow, "enterButton"));  // 进入学习
    onScreen(Find<TToolButton>(TheMainWindow, "eyeQuotientStageButton"));    // 眼商训练
  });
  // `wrong` is empty and timeOut is {-1, -1}, so every question here is answered right. That is
  // why the first two rows must reach their full quota.
  AnswerCountsAndCards();
  std::function<void()> card = [&] {
    When([] { return TheExerciseWindow && TheExerciseWindow->Visible() && ScoreCardUp(); }, "card", [&] {
      cards.push_back(TheExerciseWindow->CurrentKind());
      // The first card moves on to kind 2. The second card leaves, and the main window is closed
      // to end the run.
      if (cards.size() < 2) {
        onScreen(Find<TSpeedButton>(TheExerciseWindow, "nextTrainingButton"));  // 下个训练
        card();
      } else {
        onScreen(Find<TSpeedButton>(TheExerciseWindow, "leaveButton"));  // leave
        TheMainWindow->Close();
      }
    });
  };
  card();
  // A backstop at 3 600 000 ms that fails the test and closes the window.
  At(3'600'000, "an hour is far more than this takes", [] {
    ADD_FAILURE() << "the short road did not end";
    TheMainWindow->Close();
  });
  RunProgram({lockDir.path()});
  EXPECT_EQ(cards, (std::vector<int>{1, 2}));
  auto db = Database::Open(DataPath("area.ck"));
  // Ordered by id, so row 0 is kind 1 and row 1 is kind 2.
  const auto rows = db->Query("select score from score where dj=1 and lession_idx=0 order by id limit 2");
  ASSERT_EQ(rows.size(), 2u);
  for (int kind = 1; kind <= 2; ++kind) {
    QString points;
    EXPECT_EQ(rows[size_t(kind - 1)].value(0).toDouble(), GetExerciseQuota(points, kind)) << "kind " << kind;
  }
}

}  // namespace
}  // namespace morva::test
