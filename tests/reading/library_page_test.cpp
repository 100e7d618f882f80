// The library page on a fixture database: the tree, creating, renaming and deleting with their
// protections, the editor and its save, the check boxes, the exchange files and the way into the reader.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <gtest/gtest.h>

#include <algorithm>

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

// A message box that runs the event loop while it is up, as the program's own does: a key waiting in
// the queue reaches it there and would answer it. The script still answers and records each box.
class BoxTakingKeys : public QObject, public DialogService {
 public:
  explicit BoxTakingKeys(ScriptedDialogs& script) : script_(script) { SetDialogService(this); }
  ~BoxTakingKeys() override { SetDialogService(&script_); }
  int Show(const MessageRequest& request) override {
    QCoreApplication::instance()->installEventFilter(this);
    QCoreApplication::processEvents();
    QCoreApplication::instance()->removeEventFilter(this);
    return script_.Show(request);
  }
  QString ChooseFile(const FileRequest& request) override { return script_.ChooseFile(request); }
  int keys = 0;  // key presses that reached a box

 private:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() != QEvent::KeyPress) return false;
    ++keys;
    return true;
  }
  ScriptedDialogs& script_;
};

class LibraryPageTest : public LibraryFixture {
 protected:
  void SetUp() override {
    LibraryFixture::SetUp();
    host->Show();
    TheReaderWindow = new ReaderWindow();
    TheReaderWindow->DoCreate();
    page->UseReaderWindow([] { return TheReaderWindow; });
  }
  void TearDown() override {
    delete TheReaderWindow;
    LibraryFixture::TearDown();
  }
  void Fill() {
    AddArticleRow(AppDb(), "散文", "春", "春天来了，\r\n万物复苏。");
    AddArticleRow(AppDb(), "散文", "夏", "夏天到了。");
    AddArticleRow(AppDb(), "1000字以下文章", "秋", "秋高气爽。");
    page->LoadLibraryTree();
  }
  int Count(const QString& sql) { return AppDb().Scalar(sql).toInt(); }
  // One category of `articles` articles of one character each, written by the database itself.
  void FillMany(int articles) {
    AppDb().Exec("insert into list (txt_idx) values ('多')");
    AppDb().Exec(QStringLiteral(
        "with recursive n(i) as (select 1 union all select i + 1 from n where i < ?1) "
        "insert into list_txt (list, list_name, title, txt) select (select id from list), '多', 'a' || i, 'x' from n"),
        {articles});
    page->LoadLibraryTree();
  }
  // Clicks into the editor before the first character and types there.
  static void TypeAtStart(TMemo* editor, const QString& text) {
    ClickAt(editor, QPoint(4, 4));
    TypeText(editor, text);
  }
};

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

TEST_F(LibraryPageTest, TheTreeShowsCategoriesAndArticlesWithClearBoxes) {
  Fill();
  EXPECT_EQ(TTreeView::ChildCount(Root()), 2);
  EXPECT_EQ(TTreeView::Text(Node(0, 1)), "夏");
  EXPECT_EQ(Tree()->ImageIndex(Node(0)), 3);
  EXPECT_EQ(Tree()->ImageIndex(Node(0, 0)), 2);
  EXPECT_TRUE(Tree()->Expanded(Root()));
  EXPECT_FALSE(page->IsTreeNodeChecked(Node(0, 0)));
}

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
    dialogs.asked.clear();
    Pick(c.node());
    Click(Find<TToolButton>(page, c.button));
    ASSERT_EQ(dialogs.asked.size(), 1u) << c.what;
    EXPECT_EQ(dialogs.asked[0].text, c.message) << c.what;
    EXPECT_EQ(dialogs.asked[0].caption, "温馨提示");
  }
  EXPECT_EQ(Count("select count(*) from list"), 2);
  EXPECT_EQ(Count("select count(*) from list_txt"), 3);
  dialogs.asked.clear();
  Pick(Root());
  Click(Find<TToolButton>(page, "deleteButton"));
  EXPECT_TRUE(dialogs.asked.empty()) << "deleting the root does nothing and says nothing";
}

TEST_F(LibraryPageTest, AnEmptiedRecommendedCategoryStillCannotBeDeleted) {
  Fill();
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
  Click(Find<TToolButton>(page, "renameButton"));
  ASSERT_TRUE(Tree()->Editing());
  Tree()->FinishEdit("1000字以下文章");
  EXPECT_EQ(LastMessage(), "已存在同名项目,请检查后进行修改!");
  EXPECT_EQ(TTreeView::Text(Node(0)), "散文");

  Click(Find<TToolButton>(page, "renameButton"));
  Tree()->FinishEdit("美'文 100%");
  EXPECT_EQ(TTreeView::Text(Node(0)), "美'文 100%");
  EXPECT_EQ(Count("select count(*) from list_txt where list_name = '美''文 100%'"), 2);
  EXPECT_TRUE(Tree()->ReadOnly);

  // Names the article exchange could not carry back are refused, and the old one stays.
  for (const QString& refused : {QString(), QStringLiteral("  "), QString(201, QChar(u'长'))}) {
    Click(Find<TToolButton>(page, "renameButton"));
    Tree()->FinishEdit(refused);
    EXPECT_TRUE(LastMessage().startsWith("名称不能")) << refused.size();
    EXPECT_EQ(TTreeView::Text(Node(0)), "美'文 100%");
  }
  EXPECT_EQ(Count("select count(*) from list_txt where list_name = '美''文 100%'"), 2);
}

TEST_F(LibraryPageTest, ARenameOfACategoryDeletedMeanwhileReportsFailure) {
  Fill();
  AppDb().Exec("delete from list where txt_idx = '散文'");
  Pick(Node(0));
  Click(Find<TToolButton>(page, "renameButton"));
  Tree()->FinishEdit("美文");
  EXPECT_TRUE(LastMessage().startsWith("修改名称失败"));
  EXPECT_EQ(TTreeView::Text(Node(0)), "散文");
  EXPECT_EQ(Count("select count(*) from list where txt_idx = '美文'"), 0);
}

TEST_F(LibraryPageTest, ThePopupMenuCreatesRenamesAndDeletes) {
  Fill();
  // The right click also picks the row it lands on.
  const auto chooseOn = [&](TTreeNode* node, const QString& entry) {
    return ChooseFromMenuAt(Tree(), Tree()->NodeRect(node).center(), entry);
  };
  EXPECT_EQ(chooseOn(Node(0), "新建项目"), (QStringList{"新建项目", "修改名称", "删除项目"}));
  EXPECT_EQ(Count("select count(*) from list_txt where title = '新文章'"), 1);
  chooseOn(Node(0), "修改名称");
  EXPECT_TRUE(Tree()->Editing());
  chooseOn(Node(0, 2), "删除项目");
  EXPECT_EQ(Count("select count(*) from list_txt where title = '新文章'"), 0);
}

TEST_F(LibraryPageTest, DeletingAsksFirst) {
  Fill();
  Pick(Node(0, 1));
  dialogs.Answer(mrNo);
  Click(Find<TToolButton>(page, "deleteButton"));
  EXPECT_EQ(LastMessage(), "删除后就不能恢复,你确定需要删除吗?");
  EXPECT_EQ(Count("select count(*) from list_txt"), 3);
  Click(Find<TToolButton>(page, "deleteButton"));  // yes
  EXPECT_EQ(Count("select count(*) from list_txt where title = '夏'"), 0);
  EXPECT_EQ(TTreeView::ChildCount(Node(0)), 1);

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
  const QString refused = QString("学习记录文件“%1”不能写入，文章库的这次更改没有保存。").arg(DbFilePath);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    dialogs.asked.clear();
    c.act();
    ASSERT_FALSE(dialogs.asked.empty());
    EXPECT_EQ(dialogs.asked.back().text, refused);
    EXPECT_EQ(dialogs.asked.back().caption, "温馨提示");
    EXPECT_EQ(storedText(), before);
    EXPECT_EQ(treeText(), before);
  }
  EXPECT_EQ(Find<TMemo>(page, "articleEditor")->Text(), "啊春天来了，\r\n万物复苏。") << "the editor keeps what was typed";
}

TEST_F(LibraryPageTest, TheEditorShowsTheArticleAndCountsItsCharacters) {
  Fill();
  Pick(Node(0, 0));
  EXPECT_EQ(Find<TEdit>(page, "titleEdit")->Text(), "春");
  EXPECT_EQ(Find<TLabel>(page, "categoryLabel")->Caption(), "散文");
  EXPECT_EQ(Find<TMemo>(page, "articleEditor")->Text(), "春天来了，\r\n万物复苏。");
  EXPECT_EQ(Find<TLabel>(page, "charCountLabel")->Caption(), "12") << "a line break counts two";
  TypeAtStart(Find<TMemo>(page, "articleEditor"), "啊");
  EXPECT_EQ(Find<TLabel>(page, "charCountLabel")->Caption(), "13");
  Pick(Node(0));
  EXPECT_EQ(Find<TMemo>(page, "articleEditor")->Text(), "");
  EXPECT_EQ(Find<TLabel>(page, "categoryLabel")->Caption(), "");
}

TEST_F(LibraryPageTest, SavingStoresTitleAndTextAndRefusesWhatWouldBeLost) {
  Fill();
  Pick(Node(0, 0));
  Find<TEdit>(page, "titleEdit")->SetText("春之歌");
  Find<TMemo>(page, "articleEditor")->SetText("新的春天");
  Click(Find<TSpeedButton>(page, "saveButton"));
  EXPECT_EQ(LastMessage(), "文章保存成功！");
  EXPECT_EQ(TTreeView::Text(Node(0, 0)), "春之歌");
  EXPECT_EQ(LoadArticle(AppDb(), "散文", "春之歌"), "新的春天");
  Click(Find<TSpeedButton>(page, "saveButton"));
  EXPECT_EQ(LastMessage(), "文章保存成功！") << "the hint follows the new title, so a second save finds the row";

  Find<TEdit>(page, "titleEdit")->SetText("夏");
  Click(Find<TSpeedButton>(page, "saveButton"));
  EXPECT_TRUE(LastMessage().contains("已有标题相同的文章"));
  EXPECT_EQ(LoadArticle(AppDb(), "散文", "夏"), "夏天到了。");

  Find<TEdit>(page, "titleEdit")->SetText("春之歌");
  DeleteArticle(AppDb(), "散文", "春之歌");
  Click(Find<TSpeedButton>(page, "saveButton"));
  EXPECT_TRUE(LastMessage().startsWith("保存失败")) << "a save that matches no row is no success";

  Find<TMemo>(page, "articleEditor")->SetText("");
  Click(Find<TSpeedButton>(page, "saveButton"));
  EXPECT_EQ(LastMessage(), "文章内存不能为空，请检查后保存！");
  Find<TMemo>(page, "articleEditor")->SetText("x");
  Find<TEdit>(page, "titleEdit")->SetText("");
  Click(Find<TSpeedButton>(page, "saveButton"));
  EXPECT_EQ(LastMessage(), "标题不能为空，请检查后保存！");

  // What the article exchange could not carry back is not saved either.
  Find<TEdit>(page, "titleEdit")->SetText(QString(201, QChar(u'长')));
  Click(Find<TSpeedButton>(page, "saveButton"));
  EXPECT_EQ(LastMessage(), "标题不能超过200字，请修改后保存！");
  Find<TEdit>(page, "titleEdit")->SetText("夏");
  Find<TMemo>(page, "articleEditor")->SetText(QString(200'001, QChar(u'字')));
  Click(Find<TSpeedButton>(page, "saveButton"));
  EXPECT_EQ(LastMessage(), "文章不能超过20万字，请删减后保存！");
  EXPECT_EQ(LoadArticle(AppDb(), "散文", "夏"), "夏天到了。");
}

TEST_F(LibraryPageTest, ANewArticleOpensInTheEditorEmpty) {
  Fill();
  Pick(Node(0));
  Click(Find<TToolButton>(page, "newArticleButton"));
  EXPECT_EQ(TTreeView::Text(Tree()->Selected()), "新文章");
  EXPECT_EQ(Find<TEdit>(page, "titleEdit")->Text(), "新文章");
  EXPECT_EQ(Find<TMemo>(page, "articleEditor")->Text(), "");
  Click(Find<TSpeedButton>(page, "pageReadButton"));
  EXPECT_EQ(LastMessage(), "请先选择需要阅读的文章！");
  EXPECT_FALSE(TheReaderWindow->isVisible());
}

TEST_F(LibraryPageTest, TickingACategoryTicksItsArticlesAndTheRootAll) {
  Fill();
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
  dialogs.files.push_back(file);
  Click(Find<TToolButton>(page, "exportButton"));
  EXPECT_EQ(LastMessage(), "导出文章失败!请检查导出文件数量,保存路径！");
  EXPECT_FALSE(QFile::exists(file));

  TickArticle(0, 0);
  TickArticle(1, 0);
  dialogs.files.push_back(file);
  Click(Find<TToolButton>(page, "exportButton"));
  EXPECT_EQ(LastMessage(), "导出文章成功!");
  ASSERT_EQ(dialogs.fileRequests.size(), 2u);
  EXPECT_EQ(dialogs.fileRequests[1].filter, "EPP格式|*.epp");
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), ToGbk("散文\r\n春\r\n2\r\n春天来了，\r\n万物复苏。\r\n1000字以下文章\r\n秋\r\n1\r\n秋高气爽。\r\n"));

  DeleteArticle(AppDb(), "散文", "春");
  AppDb().Exec("delete from list where txt_idx = '1000字以下文章'");
  AppDb().Exec("delete from list_txt where list_name = '1000字以下文章'");
  dialogs.files.push_back(file);
  Click(Find<TToolButton>(page, "importButton"));
  EXPECT_EQ(LastMessage(), "导入文章成功!");
  EXPECT_EQ(LoadArticle(AppDb(), "散文", "春"), "春天来了，\r\n万物复苏。\r\n");
  EXPECT_EQ(Count("select count(*) from list where txt_idx = '1000字以下文章'"), 1);
  dialogs.files.push_back(file);
  Click(Find<TToolButton>(page, "importButton"));
  EXPECT_EQ(LastMessage(), "导入文章成功!");
  EXPECT_EQ(Count("select count(*) from list_txt"), 3) << "a second import adds nothing";
}

TEST_F(LibraryPageTest, ABrokenImportNamesTheLineAndStoresNothing) {
  page->LoadLibraryTree();
  const QString file = DataPath("bad.epp");
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(ToGbk("甲\r\n乙\r\n1\r\n行\r\n丙\r\n丁\r\n-2\r\n"));
  f.close();
  dialogs.files.push_back(file);
  Click(Find<TToolButton>(page, "importButton"));
  EXPECT_EQ(LastMessage(), "导入文章失败!请检查导入文件格式！第7行：行数为负数。没有导入任何文章。");
  bool found = true;
  LoadArticle(AppDb(), "甲", "乙", nullptr, &found);
  EXPECT_FALSE(found);
  EXPECT_EQ(Count("select count(*) from list"), 0) << "no category made either";
  dialogs.files.push_back("");
  Click(Find<TToolButton>(page, "importButton"));
  EXPECT_EQ(dialogs.fileRequests.back().title, "导入文章");
}

TEST_F(LibraryPageTest, FilesThatCannotBeWrittenOrReadAreReported) {
  Fill();
  TickArticle(0, 0);
  dialogs.files.push_back(DataPath("no/such/folder/out.epp"));
  Click(Find<TToolButton>(page, "exportButton"));
  EXPECT_TRUE(LastMessage().startsWith("导出文章失败!无法写入文件")) << LastMessage().toStdString();
  dialogs.files.push_back(DataPath("missing.epp"));
  Click(Find<TToolButton>(page, "importButton"));
  EXPECT_TRUE(LastMessage().startsWith("导入文章失败!无法读取文件")) << LastMessage().toStdString();
  EXPECT_EQ(Count("select count(*) from list_txt"), 3);
}

// An article the file could not carry back is refused, naming it (an untitled one by its place) and
// where the fault is, and the chosen file, new or not, is left as it was. Such articles come from a
// UTF-8 file or from an older version of the library.
TEST_F(LibraryPageTest, AnArticleTheFileCouldNotCarryBackIsNotExported) {
  const QString file = DataPath("in.epp");
  QFile utf8(file);
  ASSERT_TRUE(utf8.open(QIODevice::WriteOnly));
  utf8.write(QStringLiteral("散文\r\n春\r\n1\r\n春天来了。\r\n散文\r\n笑\r\n1\r\n😀\r\n散文\r\n笑😀\r\n1\r\n好\r\n类😀别\r\n普通标题\r\n1\r\n好\r\n").toUtf8());
  utf8.close();
  dialogs.files.push_back(file);
  Click(Find<TToolButton>(page, "importButton"));
  ASSERT_EQ(LastMessage(), "导入文章成功!");
  AddArticleRow(AppDb(), "散文", "", QStringLiteral("无题"));
  AddArticleRow(AppDb(), "散文", "换页", QStringLiteral("第一页\f第二页"));
  AddArticleRow(AppDb(), "散文", "长文", QString(kMaxArticleCharacters + 1, u'长'));
  AddArticleRow(AppDb(), "散文", QString(kMaxNameCharacters + 1, u'题'), QStringLiteral("好"));
  AddArticleRow(AppDb(), "  ", "空类", QStringLiteral("好"));
  page->LoadLibraryTree();
  const QString old = DataPath("old.epp");
  QFile f(old);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(ToGbk("甲\r\n乙\r\n0\r\n"));
  f.close();
  const auto refused = [](const QString& why) { return QStringLiteral("导出文章失败!%1，请修改后再导出。").arg(why); };
  struct Case {
    int category, article;
    QString file;
    QString message;
  } cases[] = {
      {0, 1, DataPath("x.epp"), refused("文章《笑》含有导出文件无法保存的字符")},
      {0, 2, DataPath("x.epp"), refused("文章《笑😀》的标题含有导出文件无法保存的字符")},
      {1, 0, DataPath("x.epp"), refused("文章《普通标题》所属的类别“类😀别”含有导出文件无法保存的字符")},
      {0, 3, DataPath("x.epp"), refused("类别“散文”中的第4篇文章没有标题")},
      {0, 3, old, refused("类别“散文”中的第4篇文章没有标题")},
      {0, 4, DataPath("x.epp"), refused("文章《换页》含有导出文件无法保存的字符")},
      {0, 5, DataPath("x.epp"), refused("文章《长文》超过20万字")},
      {0, 6, DataPath("x.epp"), refused(QStringLiteral("文章《%1》的标题超过200字").arg(QString(kMaxNameCharacters + 1, u'题')))},
      {2, 0, DataPath("x.epp"), refused("文章《空类》所属的类别没有名称")},
  };
  for (const auto& c : cases) {
    ClickCheckBox(Root());  // all ticked, then none
    ClickCheckBox(Root());
    TickArticle(0, 0);
    TickArticle(c.category, c.article);
    dialogs.files.push_back(c.file);
    Click(Find<TToolButton>(page, "exportButton"));
    EXPECT_EQ(LastMessage(), c.message);
  }
  EXPECT_FALSE(QFile::exists(DataPath("x.epp")));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), ToGbk("甲\r\n乙\r\n0\r\n"));
}

// A library whose ticked articles would make a file the import refuses as too large is not exported:
// 170 articles of 200 000 characters would take 68 MB. Fewer of them are.
TEST_F(LibraryPageTest, AnExportOverTheImportsSizeLimitWritesNothing) {
  const QString longest = (QString(99, u'满') + QStringLiteral("\r\n")).repeated(1999) + QString(100, u'满');
  {
    Transaction tx(AppDb());
    for (int i = 0; i < 170; ++i) AddArticleRow(AppDb(), i < 150 ? "长文" : "更多长文", QString::number(i), longest);
    tx.Commit();
  }
  page->LoadLibraryTree();
  const QString file = DataPath("out.epp");
  ClickCheckBox(Root());
  dialogs.files.push_back(file);
  Click(Find<TToolButton>(page, "exportButton"));
  EXPECT_EQ(LastMessage(), "导出文章失败!导出的文件将超过64MB，请分批导出。");
  EXPECT_FALSE(QFile::exists(file));

  ClickCheckBox(TTreeView::Text(Node(0)) == "更多长文" ? Node(0) : Node(1));  // its 20 articles left out
  dialogs.files.push_back(file);
  Click(Find<TToolButton>(page, "exportButton"));
  EXPECT_EQ(LastMessage(), "导出文章成功!");
  EXPECT_LE(QFile(file).size(), kMaxExchangeFileBytes);
}

// An export is read back as the import reads it before it is kept. GBK bytes that are all valid UTF-8,
// with Chinese in that reading, would be imported as other text, and would change every article beside
// them: the export names the first article that would come back changed and writes nothing. Without
// that article the rest is written and comes back as it was.
TEST_F(LibraryPageTest, AnExportTheImportWouldReadOtherwiseWritesNothing) {
  AddArticleRow(AppDb(), "一", "一一", "一");
  AddArticleRow(AppDb(), "一", "涓璯", "x");
  page->LoadLibraryTree();
  const QString file = DataPath("out.epp");
  const auto refused = [](const QString& title) {
    return QStringLiteral("导出文章失败!类别“一”中的文章《%1》导出后再导入会与原文不同，请修改后再导出。").arg(title);
  };
  TickArticle(0, 1);
  dialogs.files.push_back(file);
  Click(Find<TToolButton>(page, "exportButton"));
  EXPECT_EQ(LastMessage(), refused("涓璯"));
  EXPECT_FALSE(QFile::exists(file));

  TickArticle(0, 0);
  dialogs.files.push_back(file);
  Click(Find<TToolButton>(page, "exportButton"));
  EXPECT_EQ(LastMessage(), refused("一一"));
  EXPECT_FALSE(QFile::exists(file));

  ClickCheckBox(Node(0, 1));
  dialogs.files.push_back(file);
  Click(Find<TToolButton>(page, "exportButton"));
  ASSERT_EQ(LastMessage(), "导出文章成功!");
  DeleteArticle(AppDb(), "一", "一一");
  dialogs.files.push_back(file);
  Click(Find<TToolButton>(page, "importButton"));
  EXPECT_EQ(LastMessage(), "导入文章成功!");
  EXPECT_EQ(LoadArticle(AppDb(), "一", "一一"), "一\r\n");
  EXPECT_EQ(Count("select count(*) from list"), 1);
}

// More ticked articles than a file may hold are refused by their count, before any is read: the bar
// never shows.
TEST_F(LibraryPageTest, AnExportOfMoreArticlesThanAFileTakesIsRefusedByTheirCount) {
  FillMany(kMaxExchangeRecords + 1);
  ClickCheckBox(Root());
  bool barShown = false;
  std::function<void()> watch = [&] {
    barShown = barShown || Find<TProgressBar>(page, "exchangeProgress")->isVisibleTo(host);
    if (dialogs.asked.empty()) Scheduler::Instance().Post(watch);
  };
  Scheduler::Instance().Post(watch);
  const QString file = DataPath("out.epp");
  dialogs.files.push_back(file);
  Click(Find<TToolButton>(page, "exportButton"));
  EXPECT_EQ(LastMessage(), "导出文章失败!导出的文章超过10万篇，请分批导出。");
  EXPECT_FALSE(barShown);
  EXPECT_FALSE(QFile::exists(file));
}

// As many ticked articles as a file may hold are written and come back whole. Tiny as they are, they
// are read a few hundred at a time: the window goes on (a job posted to the loop runs) every so many
// articles, not only every so many characters.
TEST_F(LibraryPageTest, AnExportOfAsManyArticlesAsAFileTakesIsWrittenTurningAsItReads) {
  FillMany(kMaxExchangeRecords);
  ClickCheckBox(Root());
  std::vector<int> counted;  // the bar's count at each turn while the articles are read
  std::function<void()> watch = [&] {
    const TProgressBar* bar = Find<TProgressBar>(page, "exchangeProgress");
    if (bar->isVisibleTo(host) && bar->Bar()->format() == "正在导出 %v/%m 篇") counted.push_back(bar->Bar()->value());
    if (dialogs.asked.empty()) Scheduler::Instance().Post(watch);
  };
  Scheduler::Instance().Post(watch);
  const QString file = DataPath("out.epp");
  dialogs.files.push_back(file);
  Click(Find<TToolButton>(page, "exportButton"));
  ASSERT_EQ(LastMessage().toStdString(), "导出文章成功!");

  int widest = 0, last = 0;
  for (const int at : counted) {
    widest = std::max(widest, at - last);
    last = at;
  }
  widest = std::max(widest, kMaxExchangeRecords - last);
  EXPECT_LE(widest, 1000) << "articles read without a turn of the window, of " << counted.size() << " turns";
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  ExchangeReader reader(f.readAll());
  while (reader.Step()) {
  }
  EXPECT_FALSE(reader.Failed()) << reader.Error().toStdString();
  EXPECT_EQ(reader.Records(), kMaxExchangeRecords);
}

// A large export runs a few articles at a time with the bar moving: the articles counted, then the
// file read back, then written; the window goes on between the steps, and what the learner presses
// meanwhile is dropped, up to its last turn: no key pressed then answers the message that ends it.
TEST_F(LibraryPageTest, AnExportShowsItsBarAndDropsInput) {
  {
    Transaction tx(AppDb());
    const QString text = (QString(38, u'读') + QStringLiteral("\r\n")).repeated(50);
    for (int i = 0; i < 900; ++i) AddArticleRow(AppDb(), QStringLiteral("类别%1").arg(i % 3), QString::number(i), text);
    tx.Commit();
  }
  page->LoadLibraryTree();
  ClickCheckBox(Root());
  Click(Find<TEdit>(page, "titleEdit"));
  struct Turn {
    QString format;
    int position, max;
  };
  std::vector<Turn> turns;
  BoxTakingKeys box(dialogs);
  std::function<void()> watch = [&] {
    TProgressBar* bar = Find<TProgressBar>(page, "exchangeProgress");
    if (bar->isVisibleTo(host)) {
      turns.push_back({bar->Bar()->format(), bar->Bar()->value(), bar->Bar()->maximum()});
      QueueKey(host, Qt::Key_Return);  // waits for the next turn, the last one's for the export's end
    }
    if (dialogs.asked.empty()) Scheduler::Instance().Post(watch);
  };
  Scheduler::Instance().Post(watch);
  bool pressed = false;
  When([&] { return !turns.empty(); }, "keys and a click during the export", [&] {
    TypeText(host, "xy");
    PressKey(host, Qt::Key_Return);
    Click(Find<TToolButton>(page, "newItemButton"));
    pressed = true;
  });
  const QString file = DataPath("out.epp");
  dialogs.files.push_back(file);
  Click(Find<TToolButton>(page, "exportButton"));
  ASSERT_TRUE(pressed);
  EXPECT_EQ(LastMessage(), "导出文章成功!");
  EXPECT_EQ(dialogs.asked.size(), 1u) << "the click made no message of its own";
  EXPECT_EQ(box.keys, 0) << "a key pressed at the export's last turn reached its message";
  EXPECT_FALSE(Find<TProgressBar>(page, "exchangeProgress")->isVisibleTo(host));
  Scheduler::Instance().ProcessMessages();
  EXPECT_EQ(Find<TEdit>(page, "titleEdit")->Text(), "");
  EXPECT_EQ(Count("select count(*) from list_txt"), 900);

  int counting = 0, checking = 0;
  QString last;
  for (const Turn& t : turns) {
    if (t.format == "正在导出 %v/%m 篇" && t.position > 0 && t.position < t.max) {
      ++counting;
      EXPECT_EQ(t.max, 900);
      EXPECT_NE(last, "正在检查导出的文件 %p%") << "the articles are all read before the file is read back";
    }
    if (t.format == "正在检查导出的文件 %p%" && t.position > 0 && t.position < t.max) ++checking;
    last = t.format;
  }
  EXPECT_GT(counting, 2);
  EXPECT_GT(checking, 4);
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  ExchangeReader reader(f.readAll());
  while (reader.Step()) {
  }
  EXPECT_FALSE(reader.Failed()) << reader.Error().toStdString();
  EXPECT_EQ(reader.Records(), 900);
}

// The program ending while an export runs, whichever step it is at (the window closed), stops the export
// at its next turn, in that step: no article is read and no step begun after it, the chosen file is left
// as it was, nothing is left beside it, and nothing is shown.
TEST_F(LibraryPageTest, AnExportStoppedByTheProgramsEndLeavesTheFileAsItWas) {
  {
    Transaction tx(AppDb());
    const QString text = QString(kMaxArticleCharacters * 3 / 4, u'长');  // 300 000 bytes
    for (int i = 0; i < 30; ++i) AddArticleRow(AppDb(), "长文", QString::number(i), text);
    tx.Commit();
  }
  const QString file = DataPath("out.epp");
  {
    QFile old(file);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
  }
  const QStringList before = QDir(DataPath(".")).entryList(QDir::Files);
  Application->MainForm = host;
  const TProgressBar* bar = Find<TProgressBar>(page, "exchangeProgress");
  bool closed = false;
  int movedAfterClose = 0;  // the bar moves as the articles are read, the file read back or written
  QObject watching;  // the connection ends with the test
  QObject::connect(bar->Bar(), &QProgressBar::valueChanged, &watching, [&] { movedAfterClose += closed; });
  for (const char* step : {"正在导出", "正在检查", "正在写入"}) {
    SCOPED_TRACE(step);
    page->LoadLibraryTree();  // as the page shows again
    ClickCheckBox(Root());
    const size_t asked = dialogs.asked.size();
    closed = false;
    movedAfterClose = 0;
    When([&] {
      return bar->isVisibleTo(host) && bar->Bar()->format().startsWith(QString::fromUtf8(step)) && bar->Bar()->value() > 0;
    }, "the window closed", [&] {
      host->close();
      closed = true;
    });
    dialogs.files.push_back(file);
    Click(Find<TToolButton>(page, "exportButton"));
    ASSERT_TRUE(closed);
    EXPECT_TRUE(Application->Terminated());
    EXPECT_EQ(movedAfterClose, 0) << "the export went on after the window closed";
    EXPECT_TRUE(bar->Bar()->format().startsWith(QString::fromUtf8(step))) << "it began " << bar->Bar()->format().toStdString();
    EXPECT_EQ(dialogs.asked.size(), asked) << "no message";
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "old");
    EXPECT_EQ(QDir(DataPath(".")).entryList(QDir::Files), before);
    Scheduler::Instance().ResetTerminated();
    host->Show();
  }
}

TEST_F(LibraryPageTest, TheReaderOpensWithTheEditorsText) {
  Fill();
  Pick(Node(0, 1));
  Find<TMemo>(page, "articleEditor")->SetText("未保存的文字");
  Click(Find<TSpeedButton>(page, "pageReadButton"));
  EXPECT_TRUE(TheReaderWindow->isVisible());
  EXPECT_TRUE(Find<TPanel>(TheReaderWindow, "pageViewPanel")->Visible());
  EXPECT_FALSE(Find<TPanel>(TheReaderWindow, "followViewPanel")->Visible());
  EXPECT_EQ(TheReaderWindow->ArticleText(), "未保存的文字");
  EXPECT_EQ(Find<TRichEdit>(TheReaderWindow, "column1")->LineText(0), "未保存的文字");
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
  const QImage image = RenderToPng(host, "library_page.png");
  EXPECT_FALSE(image.isNull());
}

}  // namespace
}  // namespace morva::test
