// The library page in the main window's reading sheet: showing the sheet rebuilds the tree from the
// database, the page fits the sheet, and a rename in place takes the keys the learner gives the window.
#include <QClipboard>
#include <QGuiApplication>
#include <gtest/gtest.h>
#include <functional>

#include "course/course_state.h"
#include "platform/database.h"
#include "platform/scheduler.h"
#include "platform/tree_view.h"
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

// 新建项目 under 全部书籍, then 修改名字: the name is edited in place, the old one selected, and the
// learner's first key, typed or pasted, replaces it; Return stores the name and gives the keys back to
// the tree.
TEST_F(LibraryInMainWindowTest, ARenameTakesEveryKeyFromTheFirst) {
  ShowReadingSheet();
  LibraryPage* page = TheMainWindow->Library();
  TTreeView* tree = Find<TTreeView>(page, "libraryTree");
  const auto paste = [](const QString& text) {
    return [text] {
      QGuiApplication::clipboard()->setText(text);
      PressKey(TheMainWindow, Qt::Key_V, Qt::ControlModifier);
    };
  };
  const struct {
    const char* name;
    std::function<void()> keys;
    const char* stored;
  } cases[] = {
      {"typed", [] { TypeText(TheMainWindow, "zy"); }, "zy"},
      {"pasted", paste("散文"), "散文"},
      {"pasted, then typed", [&] { paste("诗")(); TypeText(TheMainWindow, "歌"); }, "诗歌"},
  };
  for (const auto& c : cases) {
    ClickAt(tree, tree->NodeRect(tree->Top(0)).center());
    Click(Find<TToolButton>(page, "newItemButton"));
    Click(Find<TToolButton>(page, "renameButton"));
    c.keys();
    PressKey(TheMainWindow, Qt::Key_Return);
    Scheduler::Instance().ProcessMessages();
    EXPECT_FALSE(tree->Editing()) << c.name;
    EXPECT_EQ(TTreeView::Text(tree->Selected()), c.stored) << c.name;
    EXPECT_EQ(AppDb().Scalar("select count(*) from list where txt_idx = ?1", {QString::fromUtf8(c.stored)}).toInt(), 1) << c.name;
    // The keys go back to the tree, not on to the editor's title box.
    TypeText(TheMainWindow, "q");
    EXPECT_EQ(Find<TEdit>(page, "titleEdit")->Text(), "") << c.name;
  }
  EXPECT_EQ(AppDb().Scalar("select count(*) from list").toInt(), 3) << "no 新类别 left over";
}

}  // namespace
}  // namespace morva::test
