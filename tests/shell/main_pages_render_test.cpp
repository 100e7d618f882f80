// Pictures of every page of the main window, and of both chart pages with stored progress, in
// build/screenshots/ (look at them after a change of a page).
#include <gtest/gtest.h>

#include "exercises/drill_window.h"
#include "exercises/exercise_window.h"
#include "exercises/intro_page.h"
#include "platform/chart.h"
#include "platform/database.h"
#include "reading/reading_window.h"
#include "course/progress_store.h"
#include "shell/course_view.h"
#include "shell/globals.h"
#include "shell/main_window.h"
#include "tests/support/harness.h"

namespace morva::test {
namespace {

class MainPagesRenderTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    MakeFreshDatabase();
    auto db = Database::Open(DataPath("area.ck"));
    for (int lesson = 0; lesson < 6; ++lesson) {
      db->Exec("insert into lession_state (dj, lession_idx, score, sz_score, zz_score, passed) values (1, ?1, ?2, ?3, ?4, ?5)",
               {lesson, 70.0 + lesson * 5.5, 180.0 + lesson * 20, 60.0 + lesson * 6, lesson < 4 ? 1 : 0});
      for (int slot = 0; slot < kItemCount; ++slot) {
        db->Exec("insert into score (dj, lession_idx, lession, score) values (1, ?1, ?2, ?3)",
                 {lesson, QString("课程%1").arg(slot + 1), slot == 18 ? 0.0 : double(60 + (slot * 7 + lesson * 3) % 41)});
      }
    }
    DbFilePath = DataPath("area.ck");
    Form1 = new TForm1();
    Form3 = new TForm3();
    Form5 = new TForm5();
    Form1->SetBounds(0, 0, 1075, 769);
    Form1->Show();
    Form1->FormResize();
    Form1->ShowWordGroupSettings();
    LoadLessonStates();
    UpdateLessonLockIcons();
  }
  void TearDown() override {
    delete Form5;
    delete Form3;
    delete Form1;
    ProgramTest::TearDown();
  }
};

TEST_F(MainPagesRenderTest, EveryPage) {
  Form1->CategoryButtons1->ClickItem(0, 2);
  HoverInto(Form1->CourseItemLabels[6]);
  RenderToPng(Form1, "main_course_panel.png");
  struct Page {
    TToolButton* button;
    const char* file;
  };
  const Page pages[] = {
      {Form1->ToolButton16, "main_eye_menu.png"},  {Form1->ToolButton5, "main_attention.png"},
      {Form1->ToolButton4, "main_schulte.png"},    {Form1->ToolButton18, "main_mandala.png"},
      {Form1->ToolButton8, "main_view_span.png"},  {Form1->ToolButton17, "main_word_groups.png"},
      {Form1->ToolButton3, "main_library.png"},    {Form1->ToolButton14, "main_student_centre.png"},
  };
  for (const Page& p : pages) {
    Click(p.button);
    if (p.button == Form1->ToolButton16) HoverInto(Form1->MenuItemLabels[7]);
    EXPECT_TRUE(Form1->PageControl1->Visible()) << p.file;
    RenderToPng(Form1, p.file);
  }
  Click(Form1->ToolButton5);
  Click(Form1->ToolButton42);
  RenderToPng(Form1, "main_black_white_cards.png");
  Click(Form1->Button6);
  Click(Form1->ToolButton40);
  RenderToPng(Form1, "main_meditation.png");
  Click(Form1->ToolButton1);
  Click(Form1->SpeedButton11);
  RenderToPng(Form1, "main_lesson_entry.png");
}

TEST_F(MainPagesRenderTest, ChartPagesWithStoredProgress) {
  Form1->CategoryButtons1->ClickItem(0, 2);
  Click(Form1->ToolButton2);
  RenderToPng(Form1, "main_growth_chart.png");
  Form1->CheckBox3->SetChecked(true);
  RenderToPng(Form1, "main_growth_chart_values.png");
  Click(Form1->SpeedButton10);
  RenderToPng(Form1, "main_lesson_chart.png");
  Click(Form1->ToolButton1);  // back to the course panel, where 进入学习 is
  Click(Form1->SpeedButton11);
  Click(Form1->ToolButton19);
  RenderToPng(Form1, "main_item_chart.png");
  Click(Form1->Button9);
  Click(Form1->Button9);
  RenderToPng(Form1, "main_item_chart_last_page.png");
}

}  // namespace
}  // namespace morva::test
