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
#include "tests/support/web_double.h"

namespace morva::test {
namespace {

bool IsPictureOrCardKind(int kind) { return (kind >= 12 && kind <= 14) || (kind >= 16 && kind <= 18); }

class LessonRoadTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    if (!InstallSeedDatabase()) GTEST_SKIP() << "the build made no seed database";
    InstallShippedPictures();
    WriteRegString("ServerBaseUrl", web.BaseUrl());
    web.Reply("/lession_info.asp", "ok");
    web.Reply("/updateinfo.asp", "error");
  }
  void TearDown() override {
    SetWorkArea({});
    ProgramTest::TearDown();
  }

  // The start window's 进入, then lesson `lesson` (0-based) in the list and 进入学习.
  void EnterLesson(int lesson, std::function<void()> then) {
    When([] { return Form2 && Form2->isVisible(); }, "enter", [] { Click(Form2->btn1); });
    When([] { return Form1 && Form1->isVisible() && Form1->AlphaBlendValue() == 255; }, "lesson",
         [lesson, then] {
           PickLesson(lesson);
           then();
         });
  }
  static void PickLesson(int lesson) {
    TCategoryButtons* list = Form1->CategoryButtons1;
    ClickAt(list, list->ItemRect(0, lesson).center());
    Click(Form1->SpeedButton11);  // 进入学习
    ASSERT_EQ(Form1->PageControl1->ActivePage(), Form1->bskntbsht1);
  }
  static void ClickTable() {
    for (int n = 1; n <= Form3->FCellCount; ++n) {
      for (int i = 0; i < Form3->FCellCount; ++i) {
        TLabel* cell = Form3->SchulteCells[size_t(i)];
        if (cell->Caption() == QString::number(n)) {
          Click(cell);
          break;
        }
      }
    }
  }
  static bool TableUp() {
    return Form3 && Form3->Visible() && Form3->Panel6->Visible() && Form3->Panel6->Enabled() && Form3->FStepCount == 0 &&
           !Form3->FAnswered;
  }
  // The count and card questions: right, except the planned wrong ones; the planned time-out is left alone.
  void AnswerCountsAndCards() {
    When(
        [this] {
          if (!Form3 || !Form3->Visible() || !QuestionAsked()) return false;
          return std::pair(Form3->CurrentKind(), Form3->FQuestionIndex) != timeOut;
        },
        "answer", [this] {
          const int kind = Form3->CurrentKind();
          if (wrong.count({kind, Form3->FQuestionIndex}) == 0) {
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
    When([] { return Form5 && Form5->Visible() && Form5->FQuestion == TForm5::QuestionState::Asked; }, "reading answer", [this] {
      const int right = Form5->FRightOption;
      const bool wrongOne = ++readingAnswers % 10 == 0;
      Click(Form5->RadioGroup1->ItemButton(wrongOne ? (right + 1) % 4 : right));
      AnswerReadingQuestions();
    });
  }

  WebDouble web;
  std::set<std::pair<int, int>> wrong;  // (kind, question) answered wrong
  std::pair<int, int> timeOut{-1, -1};  // (kind, question) left to run out its time
  int readingAnswers = 0;
};

TEST_F(LessonRoadTest, TheFirstLessonFromTheListToTheSecondLessonOpen) {
  QTemporaryDir lockDir;
  wrong = {{1, 1}, {4, 0}, {8, 2}};
  timeOut = {3, 1};
  std::vector<int> cards;
  std::map<int, QString> scoreLines;
  bool stageStarted = false, practiceStarted = false, selfUseStarted = false, secondLessonOpened = false;

  EnterLesson(0, [&] {
    stageStarted = true;
    Click(Form1->ToolButton6);  // 眼商训练
  });
  AnswerCountsAndCards();
  std::function<void()> tables = [&] {
    When([] { return TableUp(); }, "table", [&] {
      ClickTable();
      tables();
    });
  };
  tables();
  std::function<void()> card = [&] {
    When([] { return Form3 && Form3->Visible() && Form3->Panel27->Visible(); }, "score card", [&] {
      if (cards.empty() || cards.back() != Form3->CurrentKind()) cards.push_back(Form3->CurrentKind());
      scoreLines[Form3->CurrentKind()] = Form3->Label21->Caption();
      if (Form3->CurrentKind() < 18) Click(Form3->Button84);  // 下个训练
      // The picture, mandala and card kinds ask their question by the time the start returns.
      for (const int kind = Form3->CurrentKind(); Form3->Visible() && Form3->CurrentKind() == kind &&
                                                  !Form3->Panel27->Visible() && IsPictureOrCardKind(kind);) {
        const int question = Form3->FQuestionIndex;
        AnswerRight(kind);
        if (Form3->Panel27->Visible()) {  // its card; the last kind's closes the window before this returns
          cards.push_back(kind);
          scoreLines[kind] = Form3->Label21->Caption();
        }
        if (Form3->FQuestionIndex == question && !Form3->Panel27->Visible()) break;  // not judged: leave it to time
      }
      if (Form3->Visible()) card();
    });
  };
  card();

  // The stage over, method practice: line, vertical and area reading one after the other.
  When([&] { return stageStarted && !Form3->Visible() && Form1->ToolButton7->Enabled(); }, "method practice", [&] {
    EXPECT_GE(LessonStates[0].score, 80.0f) << "the stage is passed";
    EXPECT_LT(LessonStates[0].score, 100.0f) << "the wrong answers and the time-out cost points";
    EXPECT_FALSE(Form1->ToolButton6->Enabled());
    EXPECT_FALSE(Form1->ToolButton9->Enabled());
    practiceStarted = true;
    Click(Form1->ToolButton7);
  });
  AnswerReadingQuestions();
  std::function<void()> nextMode = [&] {
    When([] { return Form5 && Form5->Visible() && Form5->Panel27->Visible() && Form5->Button84->Visible(); }, "下个训练", [&] {
      Click(Form5->Button84);
      nextMode();
    });
  };
  nextMode();
  // Free reading: a page on, then 阅读完毕, for each article.
  std::function<void()> read = [&] {
    When([] { return Form5 && Form5->Visible() && Form5->Panel9->Visible() && Form5->Button5->Visible() && !Form5->FReadingDone; },
         "read", [&] {
           Click(Form5->Button4);
           Click(Form5->Button5);
           read();
         });
  };
  read();
  When([&] { return practiceStarted && !Form5->Visible() && Form1->ToolButton9->Enabled() && !selfUseStarted; },
       "independent use", [&] {
         selfUseStarted = true;
         Click(Form1->ToolButton9);
       });
  When([&] { return selfUseStarted && !Form5->Visible(); }, "second lesson", [&] {
    EXPECT_EQ(LessonStates[0].passed, 1);
    ASSERT_EQ(Form1->CategoryButtons1->Categories[0].Items[1].ImageIndex, kOpenLessonImage) << "the next lesson opens";
    Click(Form1->ToolButton1);  // 训练体系: back to the course panel
    PickLesson(1);
    EXPECT_EQ(CurrentLesson, 1);
    EXPECT_TRUE(Form1->ToolButton6->Enabled()) << "its eye-quotient stage is there to start";
    secondLessonOpened = true;
    Form1->Close();
  });
  At(4 * 3'600'000, "four hours are far more than the lesson takes", [] {
    ADD_FAILURE() << "the road did not end; kind " << Form3->CurrentKind() << ", reading mode " << Form5->FMode;
    Form1->Close();
  });
  RunProgram({lockDir.path()});
  ASSERT_TRUE(secondLessonOpened);

  std::vector<int> every;
  for (int kind = 1; kind <= kKindCount; ++kind) every.push_back(kind);
  EXPECT_EQ(cards, every) << "each kind, in order, each once";

  auto db = Database::Open(DataPath("area.ck"));
  const auto rows = db->Query("select score, passed from score where dj=1 and lession_idx=0 order by id");
  ASSERT_EQ(rows.size(), size_t(kItemCount));
  std::set<int> missed;
  for (const auto& [kind, question] : wrong) missed.insert(kind);
  missed.insert(timeOut.first);
  double eye = 0;
  for (int kind = 1; kind <= kKindCount; ++kind) {
    QString points;
    const int full = GetExerciseQuota(points, kind);
    const double score = rows[size_t(kind - 1)].value(0).toDouble();
    eye += score;
    EXPECT_EQ(scoreLines[kind], QString::number(score) + "分") << "kind " << kind << ": the card shows what is stored";
    if (missed.count(kind)) {
      EXPECT_LT(score, full) << "kind " << kind;
    } else {
      EXPECT_EQ(score, full) << "kind " << kind;
    }
  }
  for (int slot = 19; slot <= 22; ++slot) EXPECT_EQ(rows[size_t(slot)].value(0).toDouble(), 90) << "slot " << slot;
  const auto state = db->Query("select score, sz_score, zz_score, passed from lession_state where dj=1 and lession_idx=0");
  ASSERT_EQ(state.size(), 1u);
  EXPECT_DOUBLE_EQ(state[0].value(0).toDouble(), eye);
  EXPECT_DOUBLE_EQ(state[0].value(1).toDouble(), 270);
  EXPECT_DOUBLE_EQ(state[0].value(2).toDouble(), 90);
  EXPECT_EQ(state[0].value(3).toInt(), 1);

  std::vector<QString> titles, expected;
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
  const QRect screen(0, 0, 1024, 600);
  SetWorkArea(screen);
  QTemporaryDir lockDir;
  auto onScreen = [screen](QWidget* w) {
    const QRect r(w->mapToGlobal(QPoint(0, 0)), w->size());
    EXPECT_TRUE(screen.contains(r)) << qPrintable(w->objectName()) << " at " << r.x() << "," << r.y() << " "
                                    << r.width() << "x" << r.height();
    Click(w);
  };
  std::vector<int> cards;
  When([] { return Form2 && Form2->isVisible(); }, "enter", [&] { onScreen(Form2->btn1); });
  When([] { return Form1 && Form1->isVisible() && Form1->AlphaBlendValue() == 255; }, "lesson 1", [&] {
    TCategoryButtons* list = Form1->CategoryButtons1;
    const QRect item = list->ItemRect(0, 0);
    EXPECT_TRUE(screen.contains(QRect(list->mapToGlobal(item.topLeft()), item.size())));
    ClickAt(list, item.center());
    onScreen(Form1->SpeedButton11);  // 进入学习
    onScreen(Form1->ToolButton6);    // 眼商训练
  });
  AnswerCountsAndCards();
  std::function<void()> card = [&] {
    When([] { return Form3 && Form3->Visible() && Form3->Panel27->Visible(); }, "card", [&] {
      cards.push_back(Form3->CurrentKind());
      if (cards.size() < 2) {
        onScreen(Form3->Button84);  // 下个训练
        card();
      } else {
        onScreen(Form3->SpeedButton1);  // leave
        Form1->Close();
      }
    });
  };
  card();
  At(3'600'000, "an hour is far more than this takes", [] {
    ADD_FAILURE() << "the short road did not end";
    Form1->Close();
  });
  RunProgram({lockDir.path()});
  EXPECT_EQ(cards, (std::vector<int>{1, 2}));
  auto db = Database::Open(DataPath("area.ck"));
  const auto rows = db->Query("select score from score where dj=1 and lession_idx=0 order by id limit 2");
  ASSERT_EQ(rows.size(), 2u);
  for (int kind = 1; kind <= 2; ++kind) {
    QString points;
    EXPECT_EQ(rows[size_t(kind - 1)].value(0).toDouble(), GetExerciseQuota(points, kind)) << "kind " << kind;
  }
}

}  // namespace
}  // namespace morva::test
