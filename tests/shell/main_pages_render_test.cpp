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
    TheMainWindow = new MainWindow();
    TheExerciseWindow = new ExerciseWindow();
    TheReadingWindow = new ReadingWindow();
    TheMainWindow->SetBounds(0, 0, 1075, 769);
    TheMainWindow->Show();
    TheMainWindow->FormResize();
    TheMainWindow->ShowWordGroupSettings();
    LoadLessonStates();
    UpdateLessonLockIcons();
  }
  void TearDown() override {
    delete TheReadingWindow;
    delete TheExerciseWindow;
    delete TheMainWindow;
    ProgramTest::TearDown();
  }
};

TEST_F(MainPagesRenderTest, EveryPage) {
  TheMainWindow->lessonList->ClickItem(0, 2);
  HoverInto(TheMainWindow->courseItemLabels[6]);
  RenderToPng(TheMainWindow, "main_course_panel.png");
  struct Page {
    TToolButton* button;
    const char* file;
  };
  const Page pages[] = {
      {TheMainWindow->eyeQuotientButton, "main_eye_menu.png"},  {TheMainWindow->attentionButton, "main_attention.png"},
      {TheMainWindow->schulteButton, "main_schulte.png"},    {TheMainWindow->mandalaButton, "main_mandala.png"},
      {TheMainWindow->viewSpanButton, "main_view_span.png"},  {TheMainWindow->silentReadingButton, "main_word_groups.png"},
      {TheMainWindow->readingButton, "main_library.png"},    {TheMainWindow->studentCentreButton, "main_student_centre.png"},
  };
  for (const Page& p : pages) {
    Click(p.button);
    if (p.button == TheMainWindow->eyeQuotientButton) HoverInto(TheMainWindow->menuItemLabels[7]);
    EXPECT_TRUE(TheMainWindow->pages->Visible()) << p.file;
    RenderToPng(TheMainWindow, p.file);
  }
  Click(TheMainWindow->attentionButton);
  Click(TheMainWindow->blackWhiteCardButton);
  RenderToPng(TheMainWindow, "main_black_white_cards.png");
  Click(TheMainWindow->blackWhiteCardBackButton);
  Click(TheMainWindow->meditationButton);
  RenderToPng(TheMainWindow, "main_meditation.png");
  Click(TheMainWindow->trainingSystemButton);
  Click(TheMainWindow->enterButton);
  RenderToPng(TheMainWindow, "main_lesson_entry.png");
}

TEST_F(MainPagesRenderTest, ChartPagesWithStoredProgress) {
  TheMainWindow->lessonList->ClickItem(0, 2);
  Click(TheMainWindow->growthRecordButton);
  RenderToPng(TheMainWindow, "main_growth_chart.png");
  TheMainWindow->growthValuesBox->SetChecked(true);
  RenderToPng(TheMainWindow, "main_growth_chart_values.png");
  Click(TheMainWindow->lessonScoreChartButton);
  RenderToPng(TheMainWindow, "main_lesson_chart.png");
  Click(TheMainWindow->trainingSystemButton);  // back to the course panel, where 进入学习 is
  Click(TheMainWindow->enterButton);
  Click(TheMainWindow->lessonResultsButton);
  RenderToPng(TheMainWindow, "main_item_chart.png");
  Click(TheMainWindow->nextItemsButton);
  Click(TheMainWindow->nextItemsButton);
  RenderToPng(TheMainWindow, "main_item_chart_last_page.png");
}

}  // namespace
}  // namespace morva::test
