// The library page in the main window's reading sheet: showing the sheet rebuilds the tree from the
// database, and the page fits the sheet.
#include <gtest/gtest.h>

#include "course/course_state.h"
#include "reading/library_page.h"
#include "reading/library_store.h"
#include "shell/globals.h"
#include "shell/main_window.h"
#include "services/sounds.h"
#include "tests/support/harness.h"

namespace morva::test {
namespace {

class LibraryInMainWindowTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    UseFreshDatabase();
    LoadSoundEffects();
    TheMainWindow = new MainWindow();
  }
  void TearDown() override {
    delete TheMainWindow;
    CloseAppDb();
    ProgramTest::TearDown();
  }
  void ShowReadingSheet() {
    TheMainWindow->SetAlphaBlendValue(255);
    TheMainWindow->Show();
    Find<TPanel>(TheMainWindow, "coursePanel")->SetVisible(false);
    Find<TPageControl>(TheMainWindow, "pages")->SetVisible(true);
    Find<TPageControl>(TheMainWindow, "pages")->SetActivePage(Find<TTabSheet>(TheMainWindow, "readingPage"));
  }
};

TEST_F(LibraryInMainWindowTest, ShowingTheReadingSheetRebuildsTheTree) {
  ASSERT_NE(TheMainWindow->Library(), nullptr);
  AddArticleRow(AppDb(), "散文", "春", "春天来了。");
  ShowReadingSheet();
  TTreeView* tree = Find<TTreeView>(TheMainWindow->Library(), "libraryTree");
  ASSERT_EQ(tree->TopCount(), 1);
  ASSERT_EQ(TTreeView::ChildCount(tree->Top(0)), 1);
  EXPECT_EQ(TTreeView::Text(TTreeView::Child(tree->Top(0), 0)), "散文");
  EXPECT_EQ(TheMainWindow->Library()->geometry(), Find<TTabSheet>(TheMainWindow, "readingPage")->rect());

  AddArticleRow(AppDb(), "诗歌", "静夜思", "床前明月光");
  Find<TPageControl>(TheMainWindow, "pages")->SetActivePage(Find<TTabSheet>(TheMainWindow, "lessonEntryPage"));
  Find<TPageControl>(TheMainWindow, "pages")->SetActivePage(Find<TTabSheet>(TheMainWindow, "readingPage"));
  EXPECT_EQ(TTreeView::ChildCount(tree->Top(0)), 2) << "each opening shows what the database holds now";
  tree->Expand(TTreeView::Child(tree->Top(0), 0));
  TTreeNode* article = TTreeView::Child(TTreeView::Child(tree->Top(0), 0), 0);
  tree->Select(article);  // scrolls it into view
  ClickAt(tree, tree->NodeRect(article).center());
  RenderToPng(TheMainWindow, "main_window_library.png");
}

}  // namespace
}  // namespace morva::test
