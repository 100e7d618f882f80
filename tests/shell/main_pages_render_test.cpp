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
#include "tests/shell/main_window_roles.h"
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
    TheMainWindow->DoCreate();  // as the program makes it: the stored settings shown on their page
    TheExerciseWindow = new ExerciseWindow();
    TheReadingWindow = new ReadingWindow();
    TheMainWindow->SetBounds(0, 0, 1075, 769);
    TheMainWindow->Show();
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
  ClickLesson(2);
  HoverInto(CourseItem(7));
  RenderToPng(TheMainWindow, "main_course_panel.png");
  struct Page {
    TToolButton* button;
    const char* file;
  };
  const Page pages[] = {
      {Find<TToolButton>(TheMainWindow, "eyeQuotientButton"), "main_eye_menu.png"},  {Find<TToolButton>(TheMainWindow, "attentionButton"), "main_attention.png"},
      {Find<TToolButton>(TheMainWindow, "schulteButton"), "main_schulte.png"},    {Find<TToolButton>(TheMainWindow, "mandalaButton"), "main_mandala.png"},
      {Find<TToolButton>(TheMainWindow, "viewSpanButton"), "main_view_span.png"},  {Find<TToolButton>(TheMainWindow, "silentReadingButton"), "main_word_groups.png"},
      {Find<TToolButton>(TheMainWindow, "readingButton"), "main_library.png"},    {Find<TToolButton>(TheMainWindow, "studentCentreButton"), "main_student_centre.png"},
  };
  for (const Page& p : pages) {
    Click(p.button);
    if (p.button == Find<TToolButton>(TheMainWindow, "eyeQuotientButton")) HoverInto(MenuItem(8));
    EXPECT_TRUE(Find<TPageControl>(TheMainWindow, "pages")->Visible()) << p.file;
    RenderToPng(TheMainWindow, p.file);
  }
  Click(Find<TToolButton>(TheMainWindow, "attentionButton"));
  Click(Find<TToolButton>(TheMainWindow, "blackWhiteCardButton"));
  RenderToPng(TheMainWindow, "main_black_white_cards.png");
  Click(Find<TSpeedButton>(TheMainWindow, "blackWhiteCardBackButton"));
  Click(Find<TToolButton>(TheMainWindow, "meditationButton"));
  RenderToPng(TheMainWindow, "main_meditation.png");
  Click(Find<TToolButton>(TheMainWindow, "trainingSystemButton"));
  Click(Find<TSpeedButton>(TheMainWindow, "enterButton"));
  RenderToPng(TheMainWindow, "main_lesson_entry.png");
}

TEST_F(MainPagesRenderTest, ChartPagesWithStoredProgress) {
  ClickLesson(2);
  Click(Find<TToolButton>(TheMainWindow, "growthRecordButton"));
  RenderToPng(TheMainWindow, "main_growth_chart.png");
  Find<TCheckBox>(TheMainWindow, "growthValuesBox")->SetChecked(true);
  RenderToPng(TheMainWindow, "main_growth_chart_values.png");
  Click(Find<TSpeedButton>(TheMainWindow, "lessonScoreChartButton"));
  RenderToPng(TheMainWindow, "main_lesson_chart.png");
  Click(Find<TToolButton>(TheMainWindow, "trainingSystemButton"));  // back to the course panel, where 进入学习 is
  Click(Find<TSpeedButton>(TheMainWindow, "enterButton"));
  Click(Find<TToolButton>(TheMainWindow, "lessonResultsButton"));
  RenderToPng(TheMainWindow, "main_item_chart.png");
  Click(Find<TSpeedButton>(TheMainWindow, "nextItemsButton"));
  Click(Find<TSpeedButton>(TheMainWindow, "nextItemsButton"));
  RenderToPng(TheMainWindow, "main_item_chart_last_page.png");
}

}  // namespace
}  // namespace morva::test
