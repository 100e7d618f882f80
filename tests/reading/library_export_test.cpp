// The library's export through the page's 导出文章 button: what the file could not carry back or the
// import would refuse is not written, a large export shows its bar and keeps the window going, and the
// program's end stops it with the chosen file left as it was.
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

class LibraryExportTest : public LibraryFixture {
 protected:
  void SetUp() override {
    LibraryFixture::SetUp();
    host->Show();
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
};

// An article the file could not carry back is refused, naming it (an untitled one by its place) and
// where the fault is, and the chosen file, new or not, is left as it was. Such articles come from a
// UTF-8 file or from an older version of the library.
TEST_F(LibraryExportTest, AnArticleTheFileCouldNotCarryBackIsNotExported) {
  const QString file = DataPath("in.epp");
  WriteFile(file, QStringLiteral("散文\r\n春\r\n1\r\n春天来了。\r\n散文\r\n笑\r\n1\r\n😀\r\n散文\r\n笑😀\r\n1\r\n好\r\n类😀别\r\n普通标题\r\n1\r\n好\r\n").toUtf8());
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
  WriteFile(old, ToGbk("甲\r\n乙\r\n0\r\n"));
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
  EXPECT_EQ(ReadFile(old), ToGbk("甲\r\n乙\r\n0\r\n"));
}

// A library whose ticked articles would make a file the import refuses as too large is not exported:
// 170 articles of 200 000 characters would take 68 MB. Fewer of them are.
TEST_F(LibraryExportTest, AnExportOverTheImportsSizeLimitWritesNothing) {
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
TEST_F(LibraryExportTest, AnExportTheImportWouldReadOtherwiseWritesNothing) {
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
TEST_F(LibraryExportTest, AnExportOfMoreArticlesThanAFileTakesIsRefusedByTheirCount) {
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
TEST_F(LibraryExportTest, AnExportOfAsManyArticlesAsAFileTakesIsWrittenTurningAsItReads) {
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
  EXPECT_EQ(ReadExchangeFile(file).size(), size_t(kMaxExchangeRecords));
}

// A large export runs a few articles at a time with the bar moving: the articles counted, then the
// file read back, then written; the window goes on between the steps, and what the learner presses
// meanwhile is dropped, up to its last turn: no key pressed then answers the message that ends it.
TEST_F(LibraryExportTest, AnExportShowsItsBarAndDropsInput) {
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
  EXPECT_EQ(ReadExchangeFile(file).size(), size_t(900));
}

// The program ending while an export runs, whichever step it is at (the window closed), stops the export
// at its next turn, in that step: no article is read and no step begun after it, the chosen file is left
// as it was, nothing is left beside it, and nothing is shown.
TEST_F(LibraryExportTest, AnExportStoppedByTheProgramsEndLeavesTheFileAsItWas) {
  {
    Transaction tx(AppDb());
    const QString text = QString(kMaxArticleCharacters * 3 / 4, u'长');  // 300 000 bytes
    for (int i = 0; i < 30; ++i) AddArticleRow(AppDb(), "长文", QString::number(i), text);
    tx.Commit();
  }
  const QString file = DataPath("out.epp");
  WriteFile(file, "old");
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
    EXPECT_EQ(ReadFile(file), "old");
    EXPECT_EQ(QDir(DataPath(".")).entryList(QDir::Files), before);
    Scheduler::Instance().ResetTerminated();
    host->Show();
  }
}

}  // namespace
}  // namespace morva::test
