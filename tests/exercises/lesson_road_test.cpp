// The road through the running program: the learner enters, clicks the first lesson, goes in, starts
// the eye-quotient stage and works through the Schulte table to its score card; the lesson's rows and
// the one result request are what the stage leaves behind.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "exercises/exercise_window.h"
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

class LessonRoadTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    MakeFreshDatabase();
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

TEST_F(LessonRoadTest, TheFirstLessonsSchulteKindFromTheListToTheStoredResult) {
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
  bool cardSeen = false;
  When([] { return Form2 && Form2->isVisible(); }, "enter", [] { Click(Form2->btn1); });
  When([] { return Form1 && Form1->isVisible() && Form1->AlphaBlendValue() == 255; }, "lesson 1", [] {
    TCategoryButtons* list = Form1->CategoryButtons1;
    ClickAt(list, list->ItemRect(0, 0).center());
    Click(Form1->SpeedButton11);
    ASSERT_EQ(Form1->PageControl1->ActivePage(), Form1->bskntbsht1);
    EXPECT_FLOAT_EQ(ExerciseResults[0].score, 7.0f) << "the lesson's progress is loaded";

    Click(Form1->ToolButton6);  // the eye-quotient stage
  });
  When([] { return TableUp(0); }, "first table", [] { ClickTable(); });
  When([] { return TableUp(1); }, "second table", [] { ClickTable(); });
  When([] { return Form3 && Form3->Panel27->Visible(); }, "score card", [&] {
    cardSeen = true;
    EXPECT_EQ(Form3->Label21->Caption(), "4分");
    EXPECT_TRUE(Form1->ToolButton6->Enabled());
    EXPECT_FALSE(Form1->ToolButton7->Enabled());
    EXPECT_FALSE(Form1->ToolButton9->Enabled());
    EXPECT_EQ(Form1->CategoryButtons1->Categories[0].Items[1].ImageIndex, kLockedLessonImage);
    Click(Form3->Button84);
    EXPECT_EQ(Form3->CurrentKind(), 12) << "the stage goes on with the next kind";
    Click(Form3->SpeedButton1);  // the learner leaves there
    EXPECT_FALSE(Form3->Visible());
    Form1->Close();
  });
  RunProgram({lockDir.path()});
  ASSERT_TRUE(cardSeen);

  auto db = Database::Open(DataPath("area.ck"));
  EXPECT_EQ(db->Scalar("select count(*) from lession_state").toInt(), 1);
  EXPECT_EQ(db->Scalar("select score from lession_state where dj=1 and lession_idx=0").toDouble(), 4.0);
  const auto rows = db->Query("select score, passed, isok, iserr from score where lession_idx=0 order by id");
  ASSERT_EQ(rows.size(), size_t(kItemCount));
  for (int slot = 0; slot < kItemCount; ++slot) {
    EXPECT_EQ(rows[size_t(slot)].value(0).toDouble(), slot == 10 ? 4.0 : 0.0) << slot;
  }
  EXPECT_EQ(rows[10].value(1).toInt(), 1);
  EXPECT_EQ(rows[10].value(2).toInt(), 2);
  EXPECT_EQ(rows[10].value(3).toInt(), 0);

  std::vector<WebDouble::Request> results;
  for (const auto& r : web.Requests()) {
    if (r.path == "/lession_info.asp") results.push_back(r);
  }
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].Query("lh"), "1");
  EXPECT_EQ(results[0].Query("ys"), "4.00");
  EXPECT_EQ(results[0].Query("title"), "舒尔特表");
}

}  // namespace
}  // namespace morva::test
