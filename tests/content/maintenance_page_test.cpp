// The maintenance page on a fixture database: import with its log, the lesson and question lists,
// a correction written back or refused and undone, delete and clear with their questions, and the
// main window's key that shows the page.
#include <QFile>
#include <QProgressBar>
#include <QKeySequence>
#include <QRegularExpression>
#include <QShortcut>
#include <QStringEncoder>
#include <QTableView>
#include <gtest/gtest.h>
#include <map>
#include <set>

#include "content/lesson_import.h"
#include "content/maintenance_page.h"
#include "course/course_state.h"
#include "platform/database.h"
#include "platform/progress_bar.h"
#include "platform/scheduler.h"
#include "platform/text_codec.h"
#include "shell/main_window.h"
#include "tests/support/harness.h"

namespace morva::test {
namespace {

QString Article(int n, const QString& title, int questions = 2) {
  QString text = QString::number(n) + QStringLiteral("、") + title + QStringLiteral("\r\n300字\r\n") + title +
                 QStringLiteral("的正文。\r\n");
  // The first arg fills both %1 places with k and the second fills %2 with the title, so k=2 and
  // "夏" give "2：夏的问题2？".
  for (int k = 1; k <= questions; ++k) text += QStringLiteral("%1：%2的问题%1？\r\n甲 <乙> 丙 丁\r\n").arg(k).arg(title);
  return text;
}

// Each test builds the page alone, outside the main window, on a fresh database. The counts in the
// tests, such as 300 lessons after importing 300 articles, therefore see only what that test
// imported.
class MaintenancePageTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    UseFreshDatabase();
    pages = new TPageControl(nullptr, "pages");
    pages->SetBounds(0, 0, 864, 405);
    sheet = new TTabSheet(pages, "maintenancePage");
    page = new MaintenancePage(sheet);
    // The page is made active and shown because the bar test samples only while the page is
    // visible, and ClickRow needs rows on screen to aim at.
    pages->SetActivePage(sheet);
    pages->show();
  }
  void TearDown() override {
    // Only the page control is deleted here; the sheet and page were created under it. The
    // database is closed after the widgets are gone and before the base fixture tears down.
    delete pages;
    CloseAppDb();
    ProgramTest::TearDown();
  }
  // Text fixtures go to disk GBK-encoded; the byte-level cases call WriteBytes directly to control
  // every byte.
  QString WriteFile(const QString& name, const QString& text) { return WriteBytes(name, ToGbk(text)); }
  QString WriteBytes(const QString& name, const QByteArray& bytes) {
    QFile f(DataPath(name));
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return DataPath(name);
  }
  // Queues the path as the answer to the next file dialog, presses import, and keeps the title of
  // the latest file request so a test can check which dialog was opened.
  void ImportFile(const QString& path) {
    dialogs.files.push_back(path);
    Click(Find<TButton>(page, "importButton"));
    dialogTitle = dialogs.fileRequests.back().title;
  }
  // A click on a row of the grid, as the learner picks a lesson.
  static void ClickRow(TDBGrid* grid, int row) {
    // The grid wraps a QTableView. The click lands in the viewport at the centre of the row's
    // first cell, as a mouse click would.
    auto* view = grid->findChild<QTableView*>();
    ASSERT_NE(view, nullptr);
    ClickAt(view->viewport(), view->visualRect(view->model()->index(row, 0)).center());
  }
  QStringList Column(TDBGrid* grid, const QString& field) {
    QStringList out;
    for (int i = 0; i < grid->RecordCount(); ++i) out << grid->Cell(i, field).toString();
    return out;
  }
  // The learner's pick of "删除" in the menu of a right click on the lesson list (on its first row).
  void DeleteLessonFromMenu() {
    auto* view = Find<TDBGrid>(page, "lessonGrid")->findChild<QTableView*>();
    ASSERT_NE(view, nullptr);
    // On an empty or inactive list, the row's rect is invalid, so the menu opens at the viewport
    // centre instead. This lets a test ask for a delete before any lesson is listed.
    const QRect row = view->visualRect(view->model()->index(0, 0));
    ChooseFromMenuAt(view->viewport(), row.isValid() ? row.center() : view->viewport()->rect().center(), "删除");
  }
  // Returns the query's single value as an int. Queries that match text with an apostrophe double
  // it, as in '改过的问题''一'.
  int Count(const QString& sql) { return AppDb().Scalar(sql).toInt(); }
  TPageControl* pages = nullptr;
  TTabSheet* sheet = nullptr;
  MaintenancePage* page = nullptr;
  QString dialogTitle;
};

TEST_F(MaintenancePageTest, ImportListsAndQuestionsOfTheClickedLesson) {
  // Index 4 of the lesson number box stands for lesson 5: the stored lession_no is the index plus
  // one.
  ChooseItem(Find<TComboBox>(page, "lessonNumberBox"), 4);
  ImportFile(WriteFile("course.txt", Article(1, "春") + Article(2, "夏", 3)));
  EXPECT_EQ(dialogTitle, "导入文章");
  EXPECT_TRUE(dialogs.asked.empty());
  // Each stored article adds "<title>  导入文章成功!" to the log, and a row of equals signs separates
  // entries.
  EXPECT_TRUE(Find<TMemo>(page, "importLog")->Text().contains("<夏>  导入文章成功!"));
  EXPECT_TRUE(Find<TMemo>(page, "importLog")->Text().contains("====================================="));

  // An import stores rows but leaves the lesson grid inactive until refresh is pressed.
  EXPECT_FALSE(Find<TDBGrid>(page, "lessonGrid")->Active()) << "the import reloads no list";
  Click(Find<TButton>(page, "refreshButton"));
  EXPECT_EQ(Column(Find<TDBGrid>(page, "lessonGrid"), "title"), (QStringList{"春", "夏"}));
  // Both articles take the lesson number chosen in the box, not their own numbers 1 and 2 from the
  // file.
  EXPECT_EQ(Column(Find<TDBGrid>(page, "lessonGrid"), "lession_no"), (QStringList{"5", "5"}));
  ClickRow(Find<TDBGrid>(page, "lessonGrid"), 1);
  // Clicking row 1 (夏) loads only its three questions. Answers are stored as the four options
  // joined by commas, with the angle brackets removed.
  EXPECT_EQ(Column(Find<TDBGrid>(page, "questionGrid"), "question"), (QStringList{"夏的问题1？", "夏的问题2？", "夏的问题3？"}));
  EXPECT_EQ(Column(Find<TDBGrid>(page, "questionGrid"), "answer"), (QStringList{"甲,乙,丙,丁", "甲,乙,丙,丁", "甲,乙,丙,丁"}));

  // The other set is listed with the box cleared.
  Click(Find<TCheckBox>(page, "formalSetBox"));  // cleared
  // The set box starts ticked, so everything above went to the ticked set (types=1). With the box
  // cleared, refresh lists the other set, which is empty here.
  Click(Find<TButton>(page, "refreshButton"));
  EXPECT_EQ(Find<TDBGrid>(page, "lessonGrid")->RecordCount(), 0);
}

TEST_F(MaintenancePageTest, AnEmptyFileKeepsTheLogAndAFailureEndsWithItsMessage) {
  // A first good import gives a log to compare the refusals against.
  ImportFile(WriteFile("one.txt", Article(1, "秋")));
  const QString log = Find<TMemo>(page, "importLog")->Text();
  ImportFile(WriteFile("empty.txt", ""));
  EXPECT_TRUE(dialogs.Asked("导入文章失败!文件长度不能为0！"));
  EXPECT_EQ(Find<TMemo>(page, "importLog")->Text(), log);
  // The second article has a blank line where "300字" belongs, so extraction fails for 雪 and the
  // message names it. Unlike the byte-level refusals, the good article 冬 before it is still
  // stored.
  ImportFile(WriteFile("bad.txt", Article(1, "冬") + "2、雪\r\n\r\n正文。\r\n1：问？\r\n甲 <乙> 丙 丁\r\n"));
  EXPECT_TRUE(dialogs.Asked("<雪>提取文章内容失败，请检查导入文章！"));
  EXPECT_EQ(Count("select count(*) from lession where title='冬'"), 1);

  // An empty path stands for a cancelled file dialog; the press must then show no message at all.
  dialogs.files.push_back(QString());
  dialogs.asked.clear();
  Click(Find<TButton>(page, "importButton"));
  EXPECT_TRUE(dialogs.asked.empty()) << "a cancelled dialog does nothing";
}

// A file with bytes that spell no character (half a surrogate pair of UTF-16, a byte of no character
// in UTF-8) is refused with the first such line named: the log stays as it was and nothing is stored,
// not even the good article before that line.
TEST_F(MaintenancePageTest, AFileWithBytesThatSpellNoCharacterIsRefusedWhole) {
  // Puts the two-byte byte-order mark before the encoded text, taking exactly two bytes from the
  // literal. FF FE marks UTF-16LE and FE FF marks UTF-16BE, matching the encodings passed in.
  const auto utf16 = [](const QString& text, QStringConverter::Encoding encoding, const char* mark) {
    QStringEncoder encoder(encoding);
    return QByteArray(mark, 2) + QByteArray(encoder.encode(text));
  };
  const QString first = Article(1, "春");  // lines 1 to 7
  ImportFile(WriteFile("one.txt", Article(1, "秋")));
  const QString log = Find<TMemo>(page, "importLog")->Text();
  const struct {
    const char* name;
    QByteArray bytes;
    int line;
  } cases[] = {
      {"a lone high half in a title", utf16(first + "2、夏" + QChar(0xD800) + "\r\n300字\r\n", QStringConverter::Utf16LE, "\xFF\xFE"), 8},
      {"a lone low half in an answer line", utf16(first.chopped(2) + QChar(0xDC00) + "\r\n", QStringConverter::Utf16BE, "\xFE\xFF"), 7},
      {"a byte of no character in UTF-8", "\xEF\xBB\xBF" + first.toUtf8() + "\xC0\r\n", 8},
  };
  for (const auto& c : cases) {
    // Cleared for each case so the size check counts only this file's message.
    dialogs.asked.clear();
    ImportFile(WriteBytes("notext.txt", c.bytes));
    EXPECT_EQ(dialogs.asked.size(), 1u) << c.name;
    // Falls back to an empty request when nothing was shown, so the text checks fail with the case
    // name rather than reading an empty list.
    const MessageRequest shown = dialogs.asked.empty() ? MessageRequest{} : dialogs.asked.back();
    EXPECT_EQ(shown.text, QStringLiteral("导入文章失败!第%1行不是文本，没有导入任何文章。").arg(c.line)) << c.name;
    EXPECT_EQ(shown.caption, "温馨提示") << c.name;
    EXPECT_EQ(shown.Icon(), MB_ICONINFORMATION) << c.name;
    EXPECT_EQ(Find<TMemo>(page, "importLog")->Text(), log) << c.name;
    // Only 秋 from the first import may exist; not even 春, which comes before the bad line, is
    // stored.
    EXPECT_EQ(Count("select count(*) from lession where title <> '秋'"), 0) << c.name;
    // The bar, shown during an import, must be hidden again after a refusal.
    EXPECT_FALSE(Find<TProgressBar>(page, "importProgress")->Visible()) << c.name;
  }
}

// A file over the cap of 1MB (1 048 576 bytes, as the message says) is refused before it is read, with
// its message, the log as it was and nothing stored; a device that never ends is read no further than
// the cap. The sizes are written out: the cap and its message must change together.
TEST_F(MaintenancePageTest, AFileOverTheCapIsRefusedAndOneAtTheCapImported) {
  const QByteArray article = ToGbk(Article(1, "春"));
  // Writes the GBK article followed by spaces up to exactly size bytes; size must be at least the
  // article's length.
  auto padded = [&](const char* name, qint64 size) {
    QFile f(DataPath(name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(article + QByteArray(size - article.size(), ' '));  // blanks after the last answer line
    return DataPath(name);
  };
  const QString endless = DataPath("endless.txt");
  // A symbolic link to /dev/zero is a file that never reaches its end, so the size cap has to stop
  // the reading itself.
  ASSERT_TRUE(QFile::link("/dev/zero", endless));
  ImportFile(WriteFile("small.txt", Article(1, "秋")));
  const QString log = Find<TMemo>(page, "importLog")->Text();
  const struct {
    const char* name;
    QString path;
  } refused[] = {
      {"one byte over the cap", padded("over.txt", 1'048'577)},
      {"a device without end", endless},
  };
  for (const auto& c : refused) {
    dialogs.asked.clear();
    ImportFile(c.path);
    ASSERT_EQ(dialogs.asked.size(), 1u) << c.name;
    EXPECT_EQ(dialogs.asked[0].text, "导入文章失败!文件不能大于1MB！") << c.name;
    EXPECT_EQ(Find<TMemo>(page, "importLog")->Text(), log) << c.name;
    // Neither refusal stores anything; 春 appears only in the padded files.
    EXPECT_EQ(Count("select count(*) from lession where title='春'"), 0) << c.name;
  }
  dialogs.asked.clear();
  // Exactly 1'048'576 bytes is accepted. The trailing spaces do not stop parsing, and both of the
  // article's questions are stored.
  ImportFile(padded("full.txt", 1'048'576));
  EXPECT_TRUE(dialogs.asked.empty());
  EXPECT_EQ(Count("select count(*) from lession where title='春'"), 1);
  EXPECT_EQ(Count("select count(*) from answer a join lession l on a.lession=l.id where l.title='春'"), 2);
}

// A file of many articles: while the page is shown, the bar is seen reading the file and then storing
// its articles, each in several steps; it is gone when the import has ended.
TEST_F(MaintenancePageTest, AnImportOfManyArticlesMovesItsBarWhileThePageGoesOn) {
  QString text;
  // 300 two-question articles, titled 第1篇 to 第300篇, give the bar enough work to be caught at
  // several positions.
  for (int n = 1; n <= 300; ++n) text += Article(n, QStringLiteral("第%1篇").arg(n));
  const auto* bar = Find<TProgressBar>(page, "importProgress");
  std::map<QString, std::set<int>> seen;  // positions at turns of the event loop, by the bar's text
  // The condition samples the bar on each check and returns false, so its action never runs. The
  // watcher lasts until ClearActions removes it after the import.
  When([&] {
    // Positions are grouped by the bar's format string. This separates the reading phase (a
    // percentage) from the storing phase (articles done out of the total).
    if (bar->Visible() && page->isVisible()) seen[bar->Bar()->format()].insert(bar->Position());
    return false;
  }, "watch the bar", [] {});
  ImportFile(WriteFile("many.txt", text));
  Scheduler::Instance().ClearActions();
  // At least three distinct positions in each phase show the bar moving in steps rather than
  // jumping straight to the end.
  EXPECT_GE(seen["正在读取文件 %p%"].size(), 3u);
  EXPECT_GE(seen["正在导入 %v/%m 篇"].size(), 3u);
  // Position 300 in the storing phase means the bar reached the last article.
  EXPECT_EQ(seen["正在导入 %v/%m 篇"].count(300), 1u) << "every article stored";
  EXPECT_FALSE(bar->Visible());
  EXPECT_TRUE(dialogs.asked.empty());
  EXPECT_EQ(Count("select count(*) from lession"), 300);
  // 600 answers is 300 articles × 2 questions each.
  EXPECT_EQ(Count("select count(*) from answer"), 600);
  const QString log = Find<TMemo>(page, "importLog")->Text();
  EXPECT_EQ(log.count("导入文章成功!"), 300) << "the whole log";
  // The log opens with the first article's "标题：" line, since the page's log was empty before this
  // import.
  EXPECT_TRUE(log.startsWith("标题：第1篇"));
  EXPECT_TRUE(log.contains("<第300篇>  导入文章成功!"));
}

TEST_F(MaintenancePageTest, ADatabaseErrorKeepsTheLogAndAddsTheError) {
  // The trigger aborts every insert into answer with the text 'disk I/O error'. This plays a
  // database failure part-way through storing the first article.
  AppDb().Exec("CREATE TRIGGER refuse BEFORE INSERT ON answer BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END");
  dialogs.files.push_back(WriteFile("course.txt", Article(1, "冬")));
  Click(Find<TButton>(page, "importButton"));
  // Splitting on runs of CR and LF, with empty parts skipped, gives the log's lines whatever line
  // ends the memo uses.
  const QStringList log = Find<TMemo>(page, "importLog")->Text().split(QRegularExpression("[\r\n]+"), Qt::SkipEmptyParts);
  ASSERT_GE(log.size(), 2);
  EXPECT_EQ(log.first(), "标题：冬");
  EXPECT_TRUE(log.last().startsWith("导入中断，数据库出错：")) << log.last().toStdString();
  EXPECT_TRUE(log.last().contains("disk I/O error"));
  ASSERT_FALSE(dialogs.asked.empty());
  // The message box shows the same text as the log's last line.
  EXPECT_EQ(dialogs.asked.back().text, log.last());
}

TEST_F(MaintenancePageTest, ACorrectionIsWrittenWhenTheRowIsLeftAndARefusedOneIsUndone) {
  ImportFile(WriteFile("course.txt", Article(1, "春", 3)));
  Click(Find<TButton>(page, "refreshButton"));
  ClickRow(Find<TDBGrid>(page, "lessonGrid"), 0);
  ASSERT_EQ(Find<TDBGrid>(page, "questionGrid")->RecordCount(), 3);
  Find<TDBGrid>(page, "questionGrid")->SetRecNo(0);
  // The apostrophe checks that the value is stored exactly as typed.
  ASSERT_TRUE(Find<TDBGrid>(page, "questionGrid")->SetCell(0, "question", "改过的问题'一"));
  // An edit stays in the grid until the current row changes; moving to row 1 writes it back.
  EXPECT_EQ(Count("select count(*) from answer where question='改过的问题''一'"), 0) << "not before the row is left";
  Find<TDBGrid>(page, "questionGrid")->SetRecNo(1);
  EXPECT_EQ(Count("select count(*) from answer where question='改过的问题''一'"), 1);

  // The trigger refuses an empty right answer, so the next write-back fails the way a rejected
  // correction would.
  AppDb().Exec("create trigger no_empty before update on answer when new.isok = '' "
               "begin select raise(abort, '正确答案不能为空'); end");
  ASSERT_TRUE(Find<TDBGrid>(page, "questionGrid")->SetCell(1, "isok", ""));
  // Leaving row 1 starts the write-back that the trigger refuses.
  Find<TDBGrid>(page, "questionGrid")->SetRecNo(2);
  ASSERT_EQ(dialogs.asked.size(), 1u);
  EXPECT_TRUE(dialogs.asked[0].text.startsWith("修改没有保存，已恢复原来的内容："));
  EXPECT_TRUE(dialogs.asked[0].text.contains("正确答案不能为空"));
  // After the refusal, the grid shows 乙 again, and all three stored rows still have 乙 as the right
  // answer.
  EXPECT_EQ(Find<TDBGrid>(page, "questionGrid")->Cell(1, "isok").toString(), "乙") << "the grid shows the stored value again";
  EXPECT_EQ(Count("select count(*) from answer where isok='乙'"), 3);
}

TEST_F(MaintenancePageTest, DeleteOneLessonWithItsQuestions) {
  DeleteLessonFromMenu();
  // Before refresh the list has no current lesson, so the delete asks the learner to refresh and
  // pick one first.
  EXPECT_TRUE(dialogs.Asked("还没有选中课程，请先点“刷新”列出课程，再选择要删除的课程！"));
  ImportFile(WriteFile("course.txt", Article(1, "春") + Article(2, "夏")));
  Click(Find<TButton>(page, "refreshButton"));
  Find<TDBGrid>(page, "lessonGrid")->SetRecNo(0);
  // Answer sets the reply to the next question; mrNo must leave both lessons in place.
  dialogs.Answer(mrNo);
  DeleteLessonFromMenu();
  EXPECT_EQ(Count("select count(*) from lession"), 2);
  dialogs.Answer(mrYes);
  DeleteLessonFromMenu();
  EXPECT_TRUE(dialogs.Asked("此操作会删除所选记录,且不能恢复,确定删除吗?"));
  // With mrYes, the first row 春 is deleted along with its two questions. 夏's two answers remain,
  // and the list is reloaded without the deleted row.
  EXPECT_EQ(Column(Find<TDBGrid>(page, "lessonGrid"), "title"), QStringList{"夏"});
  EXPECT_EQ(Count("select count(*) from lession where title='春'"), 0);
  EXPECT_EQ(Count("select count(*) from answer"), 2);
}

TEST_F(MaintenancePageTest, ClearAsksFirstAndRemovesOnlyLessonNOfTheSet) {
  // This builds three lessons: 春 as lesson 3 in the ticked set, 春 as lesson 3 with the box
  // cleared, and 夏 as lesson 4 ticked. Then lesson 3 is chosen again with the box ticked.
  ChooseItem(Find<TComboBox>(page, "lessonNumberBox"), 2);
  ImportFile(WriteFile("a.txt", Article(1, "春")));
  Click(Find<TCheckBox>(page, "formalSetBox"));  // cleared
  ImportFile(WriteFile("b.txt", Article(1, "春")));
  Click(Find<TCheckBox>(page, "formalSetBox"));  // ticked again
  ChooseItem(Find<TComboBox>(page, "lessonNumberBox"), 3);
  ImportFile(WriteFile("c.txt", Article(1, "夏")));
  ChooseItem(Find<TComboBox>(page, "lessonNumberBox"), 2);

  dialogs.Answer(mrNo);
  Click(Find<TButton>(page, "clearButton"));
  // The question names the lesson as <课程3>, the box index plus one.
  EXPECT_TRUE(dialogs.Asked("此操作会清空<课程3>的所有记录,且不能恢复,确定清空数据吗?"));
  EXPECT_EQ(Count("select count(*) from lession"), 3);
  dialogs.Answer(mrYes);
  Click(Find<TButton>(page, "clearButton"));
  // Only the ticked set's lesson 3 goes, with its two questions. Six answers become four, and the
  // other set's lesson 3 and lesson 4 stay.
  EXPECT_EQ(Count("select count(*) from lession where lession_no=3 and types=1"), 0);
  EXPECT_EQ(Count("select count(*) from lession where lession_no=3 and types=0"), 1);
  EXPECT_EQ(Count("select count(*) from lession where lession_no=4"), 1);
  EXPECT_EQ(Count("select count(*) from answer"), 4);
}

TEST_F(MaintenancePageTest, RendersWithGridsAndLog) {
  ImportFile(WriteFile("course.txt", Article(1, "春天的早晨") + Article(2, "夏日的雷雨", 3) + Article(3, "秋天的果园")));
  Click(Find<TButton>(page, "refreshButton"));
  // Row 1 is clicked so the picture shows 夏日的雷雨's three questions.
  ClickRow(Find<TDBGrid>(page, "lessonGrid"), 1);
  pages->show();
  const QImage shot = RenderToPng(pages, "maintenance-page.png");
  // The image matches the 864×405 bounds set in SetUp.
  EXPECT_EQ(shot.size(), QSize(864, 405));
}

TEST(MaintenanceKey, CtrlShiftMShowsTheMaintenancePageOfTheMainWindow) {
  MainWindow window;
  QShortcut* key = nullptr;
  // The shortcut is found by its key sequence among every shortcut of the window.
  for (auto* s : window.findChildren<QShortcut*>()) {
    if (s->key() == QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_M)) key = s;
  }
  ASSERT_NE(key, nullptr);
  // Emitting activated stands in for pressing the keys.
  emit key->activated();
  // The key switches from the course panel to the page control with the maintenance sheet active.
  EXPECT_EQ(Find<TPageControl>(&window, "pages")->ActivePage(), Find<TTabSheet>(&window, "maintenancePage"));
  EXPECT_TRUE(Find<TPageControl>(&window, "pages")->Visible());
  EXPECT_FALSE(Find<TPanel>(&window, "coursePanel")->Visible());
  EXPECT_NE(Find<TTabSheet>(&window, "maintenancePage")->findChild<MaintenancePage*>(), nullptr);
}

}  // namespace
}  // namespace morva::test
