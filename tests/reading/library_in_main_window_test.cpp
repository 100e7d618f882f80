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
    MakeFreshDatabase();
    DbFilePath = DataPath("area.ck");
    LoadSoundEffects();
    Form1 = new TForm1();
  }
  void TearDown() override {
    delete Form1;
    CloseAppDb();
    ProgramTest::TearDown();
  }
  void ShowReadingSheet() {
    Form1->SetAlphaBlendValue(255);
    Form1->Show();
    Form1->CenterMainPanel();
    Form1->Panel12->SetVisible(false);
    Form1->PageControl1->SetVisible(true);
    Form1->PageControl1->SetActivePage(Form1->bskntbsht3);
  }
};

TEST_F(LibraryInMainWindowTest, ShowingTheReadingSheetRebuildsTheTree) {
  ASSERT_NE(Form1->libraryPage, nullptr);
  AddArticle(AppDb(), "散文", "春", "春天来了。");
  ShowReadingSheet();
  TTreeView* tree = Form1->libraryPage->TreeView1;
  ASSERT_EQ(tree->TopCount(), 1);
  ASSERT_EQ(TTreeView::ChildCount(tree->Top(0)), 1);
  EXPECT_EQ(TTreeView::Text(TTreeView::Child(tree->Top(0), 0)), "散文");
  EXPECT_EQ(Form1->libraryPage->geometry(), Form1->bskntbsht3->rect());

  AddArticle(AppDb(), "诗歌", "静夜思", "床前明月光");
  Form1->PageControl1->SetActivePage(Form1->bskntbsht1);
  Form1->PageControl1->SetActivePage(Form1->bskntbsht3);
  EXPECT_EQ(TTreeView::ChildCount(tree->Top(0)), 2) << "each opening shows what the database holds now";
  tree->Expand(TTreeView::Child(tree->Top(0), 0));
  TTreeNode* article = TTreeView::Child(TTreeView::Child(tree->Top(0), 0), 0);
  tree->Select(article);  // scrolls it into view
  ClickAt(tree, tree->NodeRect(article).center());
  RenderToPng(Form1, "main_window_library.png");
}

}  // namespace
}  // namespace morva::test
