// The library page on a fixture database: the tree, creating, renaming and deleting with their
// protections, the editor and its save, the check boxes, a file's way out and back, and the way into the reader.
#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <gtest/gtest.h>

#include "course/course_state.h"
#include "platform/database.h"
#include "platform/dialogs.h"
#include "platform/progress_bar.h"
#include "platform/scheduler.h"
#include "platform/text_codec.h"
#include "reading/exchange_file.h"
#include "reading/library_page.h"
#include "reading/library_store.h"
#include "reading/reader_window.h"
#include "shell/globals.h"
#include "tests/reading/library_fixture.h"
#include "tests/support/harness.h"

namespace morva::test {
namespace {

// Adds to the library fixture a live reader window for the page to hand articles to, a standard
// three-article library, and helpers for counting rows and typing at the editor's start.
class LibraryPageTest : public LibraryFixture {
 protected:
  // Each test starts with the host shown and a reader window created before the page is told how
  // to find it.
  void SetUp() override {
    LibraryFixture::SetUp();
    host->Show();
    TheReaderWindow = new ReaderWindow();
    TheReaderWindow->DoCreate();
    // The lambda captures nothing and reads the global at each call, so the page reaches whatever
    // window the global holds when it opens the reader.
    page->UseReaderWindow([] { return TheReaderWindow; });
  }
  void TearDown() override {
    // The window is deleted before the fixture's own teardown runs.
    delete TheReaderWindow;
    LibraryFixture::TearDown();
  }
  // Gives every test the same tree. The first category holds two articles in the order added. The
  // second category's name is of the protected kind, as the store tests' IsProtectedCategory cases
  // show. The first article's text carries a CRLF, which the character-count test relies on.
  void Fill() {
    AddArticleRow(AppDb(), "散文", "春", "春天来了，\r\n万物复苏。");
    AddArticleRow(AppDb(), "散文", "夏", "夏天到了。");
    AddArticleRow(AppDb(), "1000字以下文章", "秋", "秋高气爽。");
    // The rows are written straight to the database, so the tree must be read again before Node(0)
    // and Node(1) refer to them.
    page->LoadLibraryTree();
  }
  // Reads the query's first value as an int, to check what the page stored or left alone.
  int Count(const QString& sql) { return AppDb().Scalar(sql).toInt(); }
  // Clicks into the editor before the first character and types there.
  static void TypeAtStart(TMemo* editor, const QString& text) {
    ClickAt(editor, QPoint(4, 4));
    TypeText(editor, text);
  }
};

// With no rows, only the root shows. A new item picked on the root becomes a category under the
// default name, so a second one with that same name is refused and the list table keeps one row.
TEST_F(LibraryPageTest, AnEmptyLibraryShowsTheRootAndTakesANewCategory) {
  page->LoadLibraryTree();
  ASSERT_EQ(Tree()->TopCount(), 1);
  EXPECT_EQ(TTreeView::Text(Root()), "全部书籍");
  EXPECT_EQ(TTreeView::ChildCount(Root()), 0);
  Pick(Root());
  Click(Find<TToolButton>(page, "newItemButton"));
  EXPECT_EQ(TTreeView::Text(Node(0)), "新类别");
  EXPECT_EQ(Count("select count(*) from list where txt_idx = '新类别'"), 1);
  Pick(Root());
  Click(Find<TToolButton>(page, "newItemButton"));
  EXPECT_EQ(LastMessage(), "已存在同名项目,请修改名称后添加!");
  EXPECT_EQ(Count("select count(*) from list"), 1);
}

// Fill's two categories sit under an expanded root. Categories and articles get different image
// indices, and no box starts ticked.
TEST_F(LibraryPageTest, TheTreeShowsCategoriesAndArticlesWithClearBoxes) {
  Fill();
  EXPECT_EQ(TTreeView::ChildCount(Root()), 2);
  EXPECT_EQ(TTreeView::Text(Node(0, 1)), "夏");
  EXPECT_EQ(Tree()->ImageIndex(Node(0)), 3);
  EXPECT_EQ(Tree()->ImageIndex(Node(0, 0)), 2);
  EXPECT_TRUE(Tree()->Expanded(Root()));
  EXPECT_FALSE(page->IsTreeNodeChecked(Node(0, 0)));
}

// Each case picks a node, where null leaves nothing picked, then presses one button. It expects
// exactly one hint with the shared caption.
TEST_F(LibraryPageTest, ProtectedAndMisplacedActionsAreRefusedWithTheirMessages) {
  Fill();
  struct Case {
    const char* what;
    std::function<TTreeNode*()> node;
    const char* button;
    const char* message;
  } cases[] = {
      {"new with nothing selected", [] { return nullptr; }, "newItemButton", "添加新建类别时,请先选择它所属的类别!"},
      {"new under an article", [&] { return Node(0, 0); }, "newItemButton", "不能在该项下面建立新项目!"},
      {"new article with nothing selected", [] { return nullptr; }, "newArticleButton", "请先选择需要导入的类别,再进行导入!"},
      {"new article under the root", [&] { return Root(); }, "newArticleButton", "只能选择需要的类别,再进行导入!"},
      {"rename nothing", [] { return nullptr; }, "renameButton", "修改名称时,请先选中它!"},
      {"rename the root", [&] { return Root(); }, "renameButton", "不能修改<全部书籍>此项目!"},
      {"rename a recommended category", [&] { return Node(1); }, "renameButton", "<推荐文章>不能修改名称，请重新选择!"},
      {"rename an article", [&] { return Node(0, 0); }, "renameButton", "修改文章名称,请选中它,在右边的编辑框中修改并保存。"},
      {"delete nothing", [] { return nullptr; }, "deleteButton", "请先选择需要删除的项,请检查后重试!"},
      {"delete a recommended category with articles", [&] { return Node(1); }, "deleteButton",
       "此项下还有子项,请删除子项后再进行操作!"},
  };
  for (const auto& c : cases) {
    // Cleared for each case, so the single-dialog check sees only the hint this click raised.
    dialogs.asked.clear();
    // The node lambdas run only here, after Fill, so they return nodes of the loaded tree.
    Pick(c.node());
    Click(Find<TToolButton>(page, c.button));
    ASSERT_EQ(dialogs.asked.size(), 1u) << c.what;
    EXPECT_EQ(dialogs.asked[0].text, c.message) << c.what;
    EXPECT_EQ(dialogs.asked[0].caption, "温馨提示");
  }
  // All ten refusals together leave Fill's two categories and three articles.
  EXPECT_EQ(Count("select count(*) from list"), 2);
  EXPECT_EQ(Count("select count(*) from list_txt"), 3);
  dialogs.asked.clear();
  // The root is the one delete case that raises no dialog at all, so it stands outside the table.
  Pick(Root());
  Click(Find<TToolButton>(page, "deleteButton"));
  EXPECT_TRUE(dialogs.asked.empty()) << "deleting the root does nothing and says nothing";
}

TEST_F(LibraryPageTest, AnEmptiedRecommendedCategoryStillCannotBeDeleted) {
  Fill();
  // Removing the protected category's only article and reloading leaves it childless. The delete
  // then meets the protection hint instead of the has-children hint from the table test.
  DeleteArticle(AppDb(), "1000字以下文章", "秋");
  page->LoadLibraryTree();
  Pick(Node(1));
  Click(Find<TToolButton>(page, "deleteButton"));
  EXPECT_EQ(LastMessage(), "<推荐文章>不能删除，请重新选择!");
  EXPECT_EQ(Count("select count(*) from list"), 2);
}

TEST_F(LibraryPageTest, ACategoryIsRenamedInPlaceUnlessASiblingHasTheName) {
  Fill();
  Pick(Node(0));
  // The rename runs as an in-place edit, and FinishEdit ends that edit with the given text.
  Click(Find<TToolButton>(page, "renameButton"));
  ASSERT_TRUE(Tree()->Editing());
  // A sibling's name is refused, and the node goes back to its old text.
  Tree()->FinishEdit("1000字以下文章");
  EXPECT_EQ(LastMessage(), "已存在同名项目,请检查后进行修改!");
  EXPECT_EQ(TTreeView::Text(Node(0)), "散文");

  // Node(0) is still picked, so the second rename needs no new Pick.
  Click(Find<TToolButton>(page, "renameButton"));
  Tree()->FinishEdit("美'文 100%");
  EXPECT_EQ(TTreeView::Text(Node(0)), "美'文 100%");
  // The quote is doubled in the SQL literal. Both of the category's articles now carry the new
  // name, so the rename reaches list_txt too.
  EXPECT_EQ(Count("select count(*) from list_txt where list_name = '美''文 100%'"), 2);
  // The tree goes back to read-only once the edit ends.
  EXPECT_TRUE(Tree()->ReadOnly);

  // Names the article exchange could not carry back are refused, and the old one stays.
  for (const QString& refused : {QString(), QStringLiteral("  "), QString(201, QChar(u'长'))}) {
    // The names tried are empty, two blanks, and 201 characters. Each draws a hint with the same
    // opening, while the node keeps its last accepted name.
    Click(Find<TToolButton>(page, "renameButton"));
    Tree()->FinishEdit(refused);
    EXPECT_TRUE(LastMessage().startsWith("名称不能")) << refused.size();
    EXPECT_EQ(TTreeView::Text(Node(0)), "美'文 100%");
  }
  // The refusals wrote nothing: both articles still sit under the accepted name.
  EXPECT_EQ(Count("select count(*) from list_txt where list_name = '美''文 100%'"), 2);
}

TEST_F(LibraryPageTest, ARenameOfACategoryDeletedMeanwhileReportsFailure) {
  Fill();
  // The category row is deleted behind the page's back, while the tree still shows it.
  AppDb().Exec("delete from list where txt_idx = '散文'");
  Pick(Node(0));
  Click(Find<TToolButton>(page, "renameButton"));
  Tree()->FinishEdit("美文");
  // The rename matches no row, so it reports failure. The node keeps its text, and no row appears
  // under the new name.
  EXPECT_TRUE(LastMessage().startsWith("修改名称失败"));
  EXPECT_EQ(TTreeView::Text(Node(0)), "散文");
  EXPECT_EQ(Count("select count(*) from list where txt_idx = '美文'"), 0);
}

TEST_F(LibraryPageTest, ThePopupMenuCreatesRenamesAndDeletes) {
  Fill();
  // The right click also picks the row it lands on.
  const auto chooseOn = [&](TTreeNode* node, const QString& entry) {
    // ChooseFromMenuAt right-clicks the node's centre, picks the entry, and returns the entries
    // the menu offered.
    return ChooseFromMenuAt(Tree(), Tree()->NodeRect(node).center(), entry);
  };
  // On a category, the new-item entry adds an article with the default new title, not a category.
  EXPECT_EQ(chooseOn(Node(0), "新建项目"), (QStringList{"新建项目", "修改名称", "删除项目"}));
  EXPECT_EQ(Count("select count(*) from list_txt where title = '新文章'"), 1);
  chooseOn(Node(0), "修改名称");
  EXPECT_TRUE(Tree()->Editing());
  // The new article is the category's third child, after Fill's two.
  chooseOn(Node(0, 2), "删除项目");
  EXPECT_EQ(Count("select count(*) from list_txt where title = '新文章'"), 0);
}

TEST_F(LibraryPageTest, DeletingAsksFirst) {
  Fill();
  Pick(Node(0, 1));
  // The queued no answers only the next question, so the article stays. The following click gets
  // the default answer.
  dialogs.Answer(mrNo);
  Click(Find<TToolButton>(page, "deleteButton"));
  EXPECT_EQ(LastMessage(), "删除后就不能恢复,你确定需要删除吗?");
  EXPECT_EQ(Count("select count(*) from list_txt"), 3);
  Click(Find<TToolButton>(page, "deleteButton"));  // yes
  EXPECT_EQ(Count("select count(*) from list_txt where title = '夏'"), 0);
  EXPECT_EQ(TTreeView::ChildCount(Node(0)), 1);

  // A fresh, empty category is confirmed with different wording from an article's, and the yes
  // removes its row.
  Pick(Root());
  Click(Find<TToolButton>(page, "newItemButton"));
  Click(Find<TToolButton>(page, "deleteButton"));
  EXPECT_EQ(LastMessage(), "删除后就不能恢复,你确认删除吗?");
  EXPECT_EQ(Count("select count(*) from list where txt_idx = '新类别'"), 0);
}

// A database that takes no writes: each change says, in Chinese, that the progress file can't be
// written, and the tree goes on showing what the database holds.
TEST_F(LibraryPageTest, AChangeTheDatabaseRefusesIsReportedInChineseAndNotShownAsDone) {
  Fill();
  host->Show();
  // Both lambdas flatten to category lines with articles indented by two spaces. This lets the
  // tree and the stored library compare line for line against one list.
  const auto treeText = [&] {
    QStringList lines;
    for (int c = 0; c < TTreeView::ChildCount(Root()); ++c) {
      lines << TTreeView::Text(Node(c));
      for (int a = 0; a < TTreeView::ChildCount(Node(c)); ++a) lines << "  " + TTreeView::Text(Node(c, a));
    }
    return lines;
  };
  const auto storedText = [&] {
    QStringList lines;
    for (const auto& c : LoadLibrary(AppDb())) {
      lines << c.name;
      for (const auto& t : c.titles) lines << "  " + t;
    }
    return lines;
  };
  // Taken before the database turns read-only. Every case must leave both the rows and the tree
  // equal to it.
  const QStringList before = storedText();
  AppDb().Exec("PRAGMA query_only = 1");  // as a file that can only be read
  struct Case {
    const char* what;
    std::function<void()> act;
  } cases[] = {
      {"new category", [&] { Pick(Root()); Click(Find<TToolButton>(page, "newItemButton")); }},
      {"new article", [&] { Pick(Node(0)); Click(Find<TToolButton>(page, "newArticleButton")); }},
      {"rename", [&] {
         Pick(Node(0));
         Click(Find<TToolButton>(page, "renameButton"));
         Tree()->FinishEdit("美文");
       }},
      {"delete", [&] { Pick(Node(0, 1)); Click(Find<TToolButton>(page, "deleteButton")); }},
      {"save", [&] {
         Pick(Node(0, 0));
         TypeAtStart(Find<TMemo>(page, "articleEditor"), "啊");
         Click(Find<TSpeedButton>(page, "saveButton"));
       }},
  };
  // The message names the database file path the fixture uses.
  const QString refused = QString("学习记录文件“%1”不能写入，文章库的这次更改没有保存。").arg(DbFilePath);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    dialogs.asked.clear();
    c.act();
    // The refusal is checked as the last dialog because delete first asks for confirmation, which
    // is answered yes by default, before the write fails.
    ASSERT_FALSE(dialogs.asked.empty());
    EXPECT_EQ(dialogs.asked.back().text, refused);
    EXPECT_EQ(dialogs.asked.back().caption, "温馨提示");
    EXPECT_EQ(storedText(), before);
    EXPECT_EQ(treeText(), before);
  }
  // The save case runs last, so the editor still holds the one character typed before the first
  // article's text. The failed save does not reload it.
  EXPECT_EQ(Find<TMemo>(page, "articleEditor")->Text(), "啊春天来了，\r\n万物复苏。") << "the editor keeps what was typed";
}

TEST_F(LibraryPageTest, TheEditorShowsTheArticleAndCountsItsCharacters) {
  Fill();
  Pick(Node(0, 0));
  EXPECT_EQ(Find<TEdit>(page, "titleEdit")->Text(), "春");
  EXPECT_EQ(Find<TLabel>(page, "categoryLabel")->Caption(), "散文");
  EXPECT_EQ(Find<TMemo>(page, "articleEditor")->Text(), "春天来了，\r\n万物复苏。");
  // Five characters, a CRLF counted as two, and five more give 12. Typing one more character gives
  // 13.
  EXPECT_EQ(Find<TLabel>(page, "charCountLabel")->Caption(), "12") << "a line break counts two";
  TypeAtStart(Find<TMemo>(page, "articleEditor"), "啊");
  EXPECT_EQ(Find<TLabel>(page, "charCountLabel")->Caption(), "13");
  // Picking a category empties the editor and the category label.
  Pick(Node(0));
  EXPECT_EQ(Find<TMemo>(page, "articleEditor")->Text(), "");
  EXPECT_EQ(Find<TLabel>(page, "categoryLabel")->Caption(), "");
}

TEST_F(LibraryPageTest, SavingStoresTitleAndTextAndRefusesWhatWouldBeLost) {
  Fill();
  Pick(Node(0, 0));
  Find<TEdit>(page, "titleEdit")->SetText("春之歌");
  Find<TMemo>(page, "articleEditor")->SetText("新的春天");
  // Title and text are stored together in the old title's row, and the tree node takes the new
  // title.
  Click(Find<TSpeedButton>(page, "saveButton"));
  EXPECT_EQ(LastMessage(), "文章保存成功！");
  EXPECT_EQ(TTreeView::Text(Node(0, 0)), "春之歌");
  EXPECT_EQ(LoadArticle(AppDb(), "散文", "春之歌"), "新的春天");
  Click(Find<TSpeedButton>(page, "saveButton"));
  EXPECT_EQ(LastMessage(), "文章保存成功！") << "the hint follows the new title, so a second save finds the row";

  // A sibling's title is refused, and that sibling's text is left alone.
  Find<TEdit>(page, "titleEdit")->SetText("夏");
  Click(Find<TSpeedButton>(page, "saveButton"));
  EXPECT_TRUE(LastMessage().contains("已有标题相同的文章"));
  EXPECT_EQ(LoadArticle(AppDb(), "散文", "夏"), "夏天到了。");

  Find<TEdit>(page, "titleEdit")->SetText("春之歌");
  // The row is removed under the editor, so the save matches nothing and must report failure.
  DeleteArticle(AppDb(), "散文", "春之歌");
  Click(Find<TSpeedButton>(page, "saveButton"));
  EXPECT_TRUE(LastMessage().startsWith("保存失败")) << "a save that matches no row is no success";

  // Empty text and an empty title each get their own hint. The text check here runs with a valid
  // title.
  Find<TMemo>(page, "articleEditor")->SetText("");
  Click(Find<TSpeedButton>(page, "saveButton"));
  EXPECT_EQ(LastMessage(), "文章内存不能为空，请检查后保存！");
  Find<TMemo>(page, "articleEditor")->SetText("x");
  Find<TEdit>(page, "titleEdit")->SetText("");
  Click(Find<TSpeedButton>(page, "saveButton"));
  EXPECT_EQ(LastMessage(), "标题不能为空，请检查后保存！");

  // What the article exchange could not carry back is not saved either.
  Find<TEdit>(page, "titleEdit")->SetText(QString(201, QChar(u'长')));
  // 201 characters is one over the 200 the hint names.
  Click(Find<TSpeedButton>(page, "saveButton"));
  EXPECT_EQ(LastMessage(), "标题不能超过200字，请修改后保存！");
  // This title would also collide with the sibling, yet the length hint comes. So the
  // 200,000-character text limit is checked before the taken-title check. 200,001 is one over.
  Find<TEdit>(page, "titleEdit")->SetText("夏");
  Find<TMemo>(page, "articleEditor")->SetText(QString(200'001, QChar(u'字')));
  Click(Find<TSpeedButton>(page, "saveButton"));
  EXPECT_EQ(LastMessage(), "文章不能超过20万字，请删减后保存！");
  // None of the refused saves touched the sibling's text.
  EXPECT_EQ(LoadArticle(AppDb(), "散文", "夏"), "夏天到了。");
}

TEST_F(LibraryPageTest, ANewArticleOpensInTheEditorEmpty) {
  Fill();
  Pick(Node(0));
  Click(Find<TToolButton>(page, "newArticleButton"));
  // The new article is picked at once and loaded into the editor with the default title and no
  // text. Reading it with nothing in the editor is refused, and the reader stays hidden.
  EXPECT_EQ(TTreeView::Text(Tree()->Selected()), "新文章");
  EXPECT_EQ(Find<TEdit>(page, "titleEdit")->Text(), "新文章");
  EXPECT_EQ(Find<TMemo>(page, "articleEditor")->Text(), "");
  Click(Find<TSpeedButton>(page, "pageReadButton"));
  EXPECT_EQ(LastMessage(), "请先选择需要阅读的文章！");
  EXPECT_FALSE(TheReaderWindow->isVisible());
}

TEST_F(LibraryPageTest, TickingACategoryTicksItsArticlesAndTheRootAll) {
  Fill();
  // A category's box ticks only its own articles. The root's box ticks every level, and unticking
  // the root clears every level.
  ClickCheckBox(Node(0));
  EXPECT_TRUE(page->IsTreeNodeChecked(Node(0, 0)));
  EXPECT_TRUE(page->IsTreeNodeChecked(Node(0, 1)));
  EXPECT_FALSE(page->IsTreeNodeChecked(Node(1, 0)));
  ClickCheckBox(Root());
  EXPECT_TRUE(page->IsTreeNodeChecked(Node(1, 0)));
  ClickCheckBox(Root());
  for (TTreeNode* n : {Node(0), Node(0, 0), Node(0, 1), Node(1), Node(1, 0)}) EXPECT_FALSE(page->IsTreeNodeChecked(n));
}

TEST_F(LibraryPageTest, TickedArticlesGoToAFileAndComeBack) {
  Fill();
  const QString file = DataPath("out.epp");
  // Each queued path answers the next file dialog. This first export has nothing ticked, so it
  // fails and writes no file.
  dialogs.files.push_back(file);
  Click(Find<TToolButton>(page, "exportButton"));
  EXPECT_EQ(LastMessage(), "导出文章失败!请检查导出文件数量,保存路径！");
  EXPECT_FALSE(QFile::exists(file));

  TickArticle(0, 0);
  TickArticle(1, 0);
  dialogs.files.push_back(file);
  Click(Find<TToolButton>(page, "exportButton"));
  EXPECT_EQ(LastMessage(), "导出文章成功!");
  // The first export still asked for a path, which makes two requests.
  ASSERT_EQ(dialogs.fileRequests.size(), 2u);
  EXPECT_EQ(dialogs.fileRequests[1].filter, "EPP格式|*.epp");
  // For each ticked article in tree order, the file holds its category, title, line count and
  // lines, all CRLF-ended and in GBK. The first article has 2 lines, the second 1.
  EXPECT_EQ(ReadFile(file), ToGbk("散文\r\n春\r\n2\r\n春天来了，\r\n万物复苏。\r\n1000字以下文章\r\n秋\r\n1\r\n秋高气爽。\r\n"));

  // Removing one exported article and the whole second category sets up the import to bring both
  // back.
  DeleteArticle(AppDb(), "散文", "春");
  AppDb().Exec("delete from list where txt_idx = '1000字以下文章'");
  AppDb().Exec("delete from list_txt where list_name = '1000字以下文章'");
  dialogs.files.push_back(file);
  Click(Find<TToolButton>(page, "importButton"));
  EXPECT_EQ(LastMessage(), "导入文章成功!");
  // The imported text ends with the CRLF the file gave its last line.
  EXPECT_EQ(LoadArticle(AppDb(), "散文", "春"), "春天来了，\r\n万物复苏。\r\n");
  EXPECT_EQ(Count("select count(*) from list where txt_idx = '1000字以下文章'"), 1);
  dialogs.files.push_back(file);
  // Importing the same file again finds every article already present and adds none.
  Click(Find<TToolButton>(page, "importButton"));
  EXPECT_EQ(LastMessage(), "导入文章成功!");
  EXPECT_EQ(Count("select count(*) from list_txt"), 3) << "a second import adds nothing";
}

TEST_F(LibraryPageTest, ABrokenImportNamesTheLineAndStoresNothing) {
  page->LoadLibraryTree();
  const QString file = DataPath("bad.epp");
  WriteFile(file, ToGbk("甲\r\n乙\r\n1\r\n行\r\n丙\r\n丁\r\n-2\r\n"));
  dialogs.files.push_back(file);
  Click(Find<TToolButton>(page, "importButton"));
  EXPECT_EQ(LastMessage(), "导入文章失败!请检查导入文件格式！第7行：行数为负数。没有导入任何文章。");
  bool found = true;
  LoadArticle(AppDb(), "甲", "乙", nullptr, &found);
  EXPECT_FALSE(found);
  EXPECT_EQ(Count("select count(*) from list"), 0) << "no category made either";
  // An empty path answers the import dialog; only the request's title is checked.
  dialogs.files.push_back("");
  Click(Find<TToolButton>(page, "importButton"));
  EXPECT_EQ(dialogs.fileRequests.back().title, "导入文章");
}

TEST_F(LibraryPageTest, FilesThatCannotBeWrittenOrReadAreReported) {
  Fill();
  TickArticle(0, 0);
  // The folder does not exist, so the export cannot write. The later import path names no file.
  dialogs.files.push_back(DataPath("no/such/folder/out.epp"));
  Click(Find<TToolButton>(page, "exportButton"));
  EXPECT_TRUE(LastMessage().startsWith("导出文章失败!无法写入文件")) << LastMessage().toStdString();
  dialogs.files.push_back(DataPath("missing.epp"));
  Click(Find<TToolButton>(page, "importButton"));
  EXPECT_TRUE(LastMessage().startsWith("导入文章失败!无法读取文件")) << LastMessage().toStdString();
  EXPECT_EQ(Count("select count(*) from list_txt"), 3);
}

TEST_F(LibraryPageTest, TheReaderOpensWithTheEditorsText) {
  Fill();
  Pick(Node(0, 1));
  // The text is put in the editor without saving, and the reader receives that text rather than
  // the stored one.
  Find<TMemo>(page, "articleEditor")->SetText("未保存的文字");
  Click(Find<TSpeedButton>(page, "pageReadButton"));
  EXPECT_TRUE(TheReaderWindow->isVisible());
  EXPECT_TRUE(Find<TPanel>(TheReaderWindow, "pageViewPanel")->Visible());
  EXPECT_FALSE(Find<TPanel>(TheReaderWindow, "followViewPanel")->Visible());
  EXPECT_EQ(TheReaderWindow->ArticleText(), "未保存的文字");
  EXPECT_EQ(Find<TRichEdit>(TheReaderWindow, "column1")->LineText(0), "未保存的文字");
  // Closing the reader sets its stop request. Starting follow reading clears it and switches the
  // visible panel.
  TheReaderWindow->Close();
  EXPECT_TRUE(TheReaderWindow->StopRequested());
  Click(Find<TSpeedButton>(page, "followReadButton"));
  EXPECT_FALSE(TheReaderWindow->StopRequested());
  EXPECT_TRUE(Find<TPanel>(TheReaderWindow, "followViewPanel")->Visible());
  EXPECT_FALSE(Find<TPanel>(TheReaderWindow, "pageViewPanel")->Visible());
}

TEST_F(LibraryPageTest, Picture) {
  Fill();
  host->Show();
  Tree()->Expand(Node(0));
  Tree()->Expand(Node(1));
  page->SetTreeNodeChecked(Node(1, 0), true);
  Pick(Node(0, 0));
  // Only checks that a picture was rendered, with one article ticked and one picked.
  const QImage image = RenderToPng(host, "library_page.png");
  EXPECT_FALSE(image.isNull());
}

}  // namespace
}  // namespace morva::test
