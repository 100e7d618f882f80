// The road through the running program: the learner enters, clicks the first lesson, goes in, starts
// the eye-quotient stage and works through its kinds, card after card; the lesson's rows and one
// result request per kind are what the stage leaves behind.
#include <QTemporaryDir>
#include <functional>
#include <map>
#include <gtest/gtest.h>

#include "course/kind_table.h"
#include "exercises/exercise_window.h"
#include "tests/exercises/kind_answers.h"
#include "tests/exercises/kind_solvers.h"
#include "platform/database.h"
#include "shell/course_view.h"
#include "shell/globals.h"
#include "shell/lessons.h"
#include "shell/start_window.h"
#include "shell/main_window.h"
#include "course/progress_store.h"
#include "shell/services.h"
#include "shell/winmain.h"
#include "tests/support/harness.h"
#include "tests/support/web_double.h"

namespace morva::test {
namespace {

bool IsPictureOrCardKind(int kind) { return (kind >= 12 && kind <= 14) || (kind >= 16 && kind <= 18); }

class LessonRoadTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    MakeFreshDatabase();
    InstallShippedPictures();
    WriteRegString("ServerBaseUrl", web.BaseUrl());
    web.Reply("/lession_info.asp", "ok");
    web.Reply("/updateinfo.asp", "error");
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
  static bool TableUp(int index) {
    return Form3 && Form3->Panel6->Visible() && Form3->Panel6->Enabled() && Form3->FQuestionIndex == index &&
           Form3->FStepCount == 0 && !Form3->FAnswered;
  }
  WebDouble web;
};

// Every kind that can run comes up in its place of the sequence, is answered right by the learner (a
// kind this road does not know how to answer runs out its time), ends on its card and is stored; the
// card's 下个训练 goes on to the next, and the stage ends after the last.
TEST_F(LessonRoadTest, TheFirstLessonsStageRunsEveryKindInOrderAndStoresEachScore) {
  {
    // An earlier visit left some results; a new start of the stage begins the lesson's items afresh.
    auto db = Database::Open(DataPath("area.ck"));
    db->Exec("insert into lession_state (dj, lession_idx, score, passed) values (1, 0, 70, 0)");
    for (int slot = 0; slot < kItemCount; ++slot) {
      db->Exec("insert into score (dj, lession_idx, lession, score) values (1, 0, ?1, ?2)",
               {QString("课程%1").arg(slot + 1), slot < 10 ? 7.0 : 0.0});
    }
  }
  QTemporaryDir lockDir;
  std::vector<int> cards;
  std::map<int, QString> scoreLines;
  bool stageStarted = false;
  When([] { return Form2 && Form2->isVisible(); }, "enter", [] { Click(Form2->btn1); });
  When([] { return Form1 && Form1->isVisible() && Form1->AlphaBlendValue() == 255; }, "lesson 1", [&] {
    TCategoryButtons* list = Form1->CategoryButtons1;
    ClickAt(list, list->ItemRect(0, 0).center());
    Click(Form1->SpeedButton11);
    ASSERT_EQ(Form1->PageControl1->ActivePage(), Form1->bskntbsht1);
    EXPECT_FLOAT_EQ(ExerciseResults[0].score, 7.0f) << "the lesson's progress is loaded";
    stageStarted = true;
    Click(Form1->ToolButton6);  // the eye-quotient stage
  });
  std::function<void()> answer = [&] {
    When([] { return AnswerRightIfAsked(); }, "answer", [&] { answer(); });
  };
  answer();
  std::function<void()> tables = [&] {
    When([] { return TableUp(0) || TableUp(1); }, "table", [&] {
      ClickTable();
      tables();
    });
  };
  tables();
  std::function<void()> card = [&] {
    When([] { return Form3 && Form3->Panel27->Visible(); }, "score card", [&] {
      if (cards.empty() || cards.back() != Form3->CurrentKind()) cards.push_back(Form3->CurrentKind());
      scoreLines[Form3->CurrentKind()] = Form3->Label21->Caption();
      if (Form3->CurrentKind() < 18) Click(Form3->Button84);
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
  When([&] { return stageStarted && Form3 && !Form3->Visible(); }, "stage over", [] {
    // Every kind right: 100 points; the stage is passed and method practice opens.
    EXPECT_FLOAT_EQ(LessonStates[0].score, 100.0f);
    EXPECT_FALSE(Form1->ToolButton6->Enabled());
    EXPECT_TRUE(Form1->ToolButton7->Enabled());
    EXPECT_FALSE(Form1->ToolButton9->Enabled());
    EXPECT_EQ(Form1->CategoryButtons1->Categories[0].Items[1].ImageIndex, kLockedLessonImage);
    Form1->Close();
  });
  At(3'600'000, "an hour is far more than the stage takes", [] {
    ADD_FAILURE() << "the stage did not end; kind " << Form3->CurrentKind() << " question " << Form3->FQuestionIndex;
    Form1->Close();
  });
  RunProgram({lockDir.path()});

  std::vector<int> available;
  for (int kind = 1; kind <= kKindCount; ++kind) available.push_back(kind);
  EXPECT_EQ(cards, available) << "each kind, in order, each once";

  // The kinds this road answers reach their full score; every kind that ran is stored in its slot.
  const std::map<int, double> full = {{1, 6}, {2, 6}, {3, 6},  {4, 6},  {5, 6},  {6, 6},  {7, 7},  {8, 7},  {9, 7},
                                      {10, 7}, {11, 4}, {12, 5}, {13, 4}, {14, 4}, {15, 7}, {16, 6}, {17, 2}, {18, 4}};
  auto db = Database::Open(DataPath("area.ck"));
  const auto rows = db->Query("select score, passed from score where lession_idx=0 order by id");
  ASSERT_EQ(rows.size(), size_t(kItemCount));
  double total = 0;
  for (int slot = 0; slot < kItemCount; ++slot) {
    const int kind = slot + 1;
    const double score = rows[size_t(slot)].value(0).toDouble();
    total += slot < 18 ? score : 0;
    if (slot < kKindCount) {
      EXPECT_EQ(score, full.at(kind)) << "kind " << kind;
      EXPECT_EQ(rows[size_t(slot)].value(1).toInt(), 1) << "kind " << kind;
      EXPECT_EQ(scoreLines[kind], QString::number(full.at(kind)) + "分") << "kind " << kind;
    } else {
      EXPECT_EQ(score, 0.0) << "slot " << slot << " was started afresh and nothing ran in it";
    }
  }
  EXPECT_EQ(db->Scalar("select score from lession_state where dj=1 and lession_idx=0").toDouble(), total);

  std::vector<QString> titles;
  for (const auto& r : web.Requests()) {
    if (r.path == "/lession_info.asp") titles.push_back(r.Query("title"));
  }
  ASSERT_EQ(titles.size(), available.size()) << "one request per kind";
  for (size_t i = 0; i < available.size(); ++i) EXPECT_EQ(titles[i], ResultTitle(available[i])) << i;
}

}  // namespace
}  // namespace morva::test
