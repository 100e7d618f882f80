// Importing .epp files into the library through the page's 导入文章 button: a refused file leaves the
// library exactly as it was, every text encoding gives the same articles, and a long import shows its
// progress while it runs.
#include <QFile>
#include <QProgressBar>
#include <QStringEncoder>
#include <gtest/gtest.h>

#include <random>

#include "course/course_state.h"
#include "platform/database.h"
#include "platform/forms.h"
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

QByteArray Utf16(const QString& text, QStringConverter::Encoding encoding = QStringConverter::Utf16LE) {
  QStringEncoder encoder(encoding);
  return QByteArray(encoding == QStringConverter::Utf16LE ? "\xFF\xFE" : "\xFE\xFF", 2) + QByteArray(encoder.encode(text));
}

class LibraryImportTest : public LibraryFixture {
 protected:
  void SetUp() override {
    LibraryFixture::SetUp();
    AddArticleRow(AppDb(), "散文", "春", "春天来了，\r\n万物复苏。\r\n");
    AddArticleRow(AppDb(), "1000字以下文章", "秋", "秋高气爽。\r\n");
    page->LoadLibraryTree();
    host->Show();
  }
  // Imports the bytes as a file chosen in the dialog, by a click on 导入文章.
  void Import(const QByteArray& bytes) {
    const QString file = DataPath("in.epp");
    WriteFile(file, bytes);
    dialogs.files.push_back(file);
    Click(Find<TToolButton>(page, "importButton"));
  }
  // The program started again: the page made anew on the database as it was stored.
  void Restart() {
    delete host;
    CloseAppDb();
    host = new TForm(nullptr, "Host");
    host->SetClientSize(864, 405);
    page = new LibraryPage(host);
    host->Show();
  }
  // Exports the ticked articles by a click on 导出文章; the records of the file written, or none.
  std::vector<ExchangeRecord> Export() {
    const QString file = DataPath("out.epp");
    QFile::remove(file);
    dialogs.files.push_back(file);
    Click(Find<TToolButton>(page, "exportButton"));
    return ReadExchangeFile(file);
  }
  static QStringList Names(const std::vector<ExchangeRecord>& records) {
    QStringList names;
    for (const ExchangeRecord& r : records) names << r.category + "/" + r.title;
    return names;
  }
  // Every row of both library tables, every column quoted as SQLite stores it.
  QString LibraryRows() {
    QString rows;
    for (const char* sql : {"select quote(id) || ',' || quote(txt_idx) from list order by id",
                            "select quote(id) || ',' || quote(list) || ',' || quote(list_name) || ',' || quote(title) || ',' || "
                            "quote(txt) from list_txt order by id",
                            "select quote(name) || ',' || quote(seq) from sqlite_sequence order by name"}) {
      for (const auto& row : AppDb().Query(QString::fromLatin1(sql))) rows += row[0].toString() + '\n';
    }
    return rows;
  }
};

// Broken and hostile files: each is refused, naming its first bad line and what is wrong there, and
// leaves the library exactly as it was.
TEST_F(LibraryImportTest, ARefusedFileLeavesTheLibraryAsItWas) {
  // Most files start with a good record of a new category, then the fault.
  const QByteArray good = ToGbk(QStringLiteral("新类\r\n新文\r\n1\r\n新的一行\r\n散文\r\n夏\r\n0\r\n"));
  const QString over(kMaxNameCharacters + 1, u'长');
  const QByteArray megabytes(2 * 1024 * 1024, 'x');  // a line longer than the file is read at a time
  // The import reads a file in pieces of 64 KiB, each ending after a line break: a UTF-16 file whose
  // first 32 768 characters end in one has a piece boundary right there, between lines 4 and 5.
  const QString firstPiece = QStringLiteral("新类\r\n新文\r\n1\r\n") + QString(32'768 - 13, u'x') + QStringLiteral("\r\n");
  ASSERT_EQ(TextPieces::kPieceBytes, 2 * firstPiece.size());
  const QString nextRecord = QStringLiteral("类\r\n题\r\n0\r\n");
  QByteArray noise;  // binary noise without a line break: its one line is longer than any name
  std::mt19937 random(5);
  while (noise.size() < 4096) {
    if (const char b = char(random()); b != '\r' && b != '\n') noise += b;
  }
  struct Case {
    const char* name;
    QByteArray bytes;
    int line;
    const char* reason;
  } cases[] = {
      {"count not a number", good + ToGbk(QStringLiteral("丙\r\n丁\r\n两\r\n行\r\n")), 10, "行数不是数字"},
      {"negative count", good + ToGbk(QStringLiteral("丙\r\n丁\r\n-1\r\n行\r\n")), 10, "行数为负数"},
      {"overflowing count", good + ToGbk(QStringLiteral("丙\r\n丁\r\n18446744073709551616\r\n行\r\n")), 10, "行数不是数字"},
      {"count past the end", good + ToGbk(QStringLiteral("丙\r\n丁\r\n3\r\n行\r\n")), 10, "行数超出文件末尾"},
      {"record cut short", good + ToGbk(QStringLiteral("丙\r\n丁\r\n")), 8, "记录不完整"},
      {"invalid text after a byte-order mark",
       QByteArray("\xEF\xBB\xBF", 3) + QStringLiteral("新类\r\n新文\r\n0\r\n").toUtf8() + QByteArray("\xFF\xFE\r\n", 4), 4, "不是文本"},
      {"binary bytes", good + QByteArray("\x89PNG\x1a\n\0\0\0\rIHDR", 14), 8, "不是文本"},
      {"a C1 control in a category", "\xEF\xBB\xBF" + QStringLiteral("a\u0085b\r\nt\u007f\r\n1\r\nx\u009by\r\n").toUtf8(), 1, "不是文本"},
      {"DEL in a title", good + "c\r\nt\x7f\r\n0\r\n", 9, "不是文本"},
      {"a C1 control in a text", "\xEF\xBB\xBF" + QStringLiteral("类\r\n题\r\n1\r\nx\u009by\r\n").toUtf8(), 4, "不是文本"},
      {"binary noise", noise, 1, "不是文本"},
      {"a lone high half of UTF-16 in a title", Utf16(QStringLiteral("新类\r\n新文\r\n0\r\n类\r\n题") + QChar(0xD800) + QStringLiteral("\r\n0\r\n")), 5,
       "不是文本"},
      {"a lone low half of UTF-16 in a text",
       Utf16(QStringLiteral("新类\r\n新文\r\n2\r\n行\r\n") + QChar(0xDC00) + QStringLiteral("行\r\n"), QStringConverter::Utf16BE), 5, "不是文本"},
      {"a lone high half of UTF-16 last in the first piece",
       Utf16(firstPiece.chopped(3) + QChar(0xD800) + QStringLiteral("\r\n") + nextRecord), 4, "不是文本"},
      {"a lone low half of UTF-16 first in the second piece", Utf16(firstPiece + QChar(0xDC00) + nextRecord), 5, "不是文本"},
      {"empty category", good + ToGbk(QStringLiteral("\r\n丁\r\n0\r\n")), 8, "类别为空"},
      {"blank lines only", QByteArray("\r\n").repeated(500'000), 1, "类别为空"},
      {"empty title", good + ToGbk(QStringLiteral("丙\r\n\r\n0\r\n")), 9, "标题为空"},
      {"many records without a title", QByteArray("a\n\n0\n").repeated(200'000), 2, "标题为空"},
      {"title over the limit", good + ToGbk(QStringLiteral("丙\r\n") + over + QStringLiteral("\r\n0\r\n")), 9, "标题超过200字"},
      {"title of megabytes", good + "c\r\n" + megabytes + "\r\n0\r\n", 9, "标题超过200字"},
      {"category over the limit", good + ToGbk(over + QStringLiteral("\r\n丁\r\n0\r\n")), 8, "类别名称超过200字"},
      {"category of megabytes", good + megabytes + "\r\nt\r\n0\r\n", 8, "类别名称超过200字"},
      {"article over the limit in one line", good + ToGbk(QStringLiteral("丙\r\n丁\r\n1\r\n")) + QByteArray(kMaxArticleCharacters + 1, 'x'), 10,
       "文章超过20万字"},
      {"article over the limit in many lines", good + "c\r\nt\r\n100000\r\n" + QByteArray("xx\r\n").repeated(100'000), 10, "文章超过20万字"},
      {"article of megabytes", good + "c\r\nt\r\n1\r\n" + megabytes, 10, "文章超过20万字"},
      {"more articles than a file may hold", QByteArray("a\nb\n0\n").repeated(kMaxExchangeRecords + 1), 3 * kMaxExchangeRecords + 1,
       "文章超过10万篇"},
  };
  const QString before = LibraryRows();
  for (const auto& c : cases) {
    Import(c.bytes);
    EXPECT_EQ(LibraryRows(), before) << c.name;
    EXPECT_EQ(LastMessage(), QStringLiteral("导入文章失败!请检查导入文件格式！第%1行：%2。没有导入任何文章。").arg(c.line).arg(c.reason))
        << c.name;
  }

  QByteArray huge = good;
  huge.resize(kMaxExchangeFileBytes + 1, '\n');
  Import(huge);
  EXPECT_EQ(LibraryRows(), before);
  EXPECT_EQ(LastMessage(), "导入文章失败!文件超过64MB，没有导入任何文章。");

  AppDb().Exec("CREATE TRIGGER refuse BEFORE INSERT ON list_txt WHEN new.title = '夏' BEGIN SELECT RAISE(ABORT, 'disk full'); END");
  Import(good);
  EXPECT_EQ(LibraryRows(), before) << "a database error after a stored record";
  EXPECT_EQ(LastMessage(), "导入文章失败!数据库出错，没有导入任何文章。");
}

// Names of the longest length and an article of the most characters (its text, each line break one)
// are taken whole, and blank lines may follow the last record.
TEST_F(LibraryImportTest, AFileAtTheLimitsIsTakenWhole) {
  const QString name(kMaxNameCharacters, u'名');
  const int lines = int(kMaxArticleCharacters / 100);  // of 99 characters and a break, the last of 100
  const QString longest = (QString(99, u'满') + QStringLiteral("\r\n")).repeated(lines - 1) + QString(100, u'满') + QStringLiteral("\r\n");
  ASSERT_EQ(TextLength(longest), kMaxArticleCharacters);
  Import(ToGbk(name + QStringLiteral("\r\n") + name + QStringLiteral("\r\n0\r\n") + name + QStringLiteral("\r\n满\r\n") +
               QString::number(lines) + QStringLiteral("\r\n") + longest + QStringLiteral("\r\n  \r\n")));
  EXPECT_EQ(LastMessage(), "导入文章成功!");
  bool found = false;
  LoadArticle(AppDb(), name, name, nullptr, &found);
  EXPECT_TRUE(found);
  EXPECT_EQ(LoadArticle(AppDb(), name, "满"), longest);
}

TEST_F(LibraryImportTest, EveryEncodingImportsTheSameText) {
  const QString text = QStringLiteral("散文\r\n冬\r\n2\r\n冬天，雪落无声。\r\n“好”——OK\r\n");
  auto utf16 = [&](QStringConverter::Encoding encoding, const char* mark) {
    QStringEncoder encoder(encoding);
    return QByteArray(mark, 2) + QByteArray(encoder.encode(text));
  };
  struct Case {
    const char* name;
    QByteArray bytes;
  } cases[] = {
      {"utf-8", text.toUtf8()},
      {"utf-8 with a byte-order mark", "\xEF\xBB\xBF" + text.toUtf8()},
      {"utf-16 le", utf16(QStringConverter::Utf16LE, "\xFF\xFE")},
      {"utf-16 be", utf16(QStringConverter::Utf16BE, "\xFE\xFF")},
      {"gbk", ToGbk(text)},
  };
  for (const auto& c : cases) {
    DeleteArticle(AppDb(), "散文", "冬");
    Import(c.bytes);
    EXPECT_EQ(LastMessage(), "导入文章成功!") << c.name;
    EXPECT_EQ(LoadArticle(AppDb(), "散文", "冬"), "冬天，雪落无声。\r\n“好”——OK\r\n") << c.name;
  }
  EXPECT_EQ(AppDb().Scalar("select count(*) from list where txt_idx = '散文'").toInt(), 1);
}

// A long import shows its bar from the start and gives the event loop its turns while the file is still
// being read and looked through, then while its articles are stored: a job posted to the loop sees each.
TEST_F(LibraryImportTest, ALongImportShowsItsProgressFromTheStartAndKeepsTheWindowGoing) {
  std::vector<ExchangeRecord> records;
  for (int i = 0; i < 3000; ++i) {
    records.push_back({QStringLiteral("类%1").arg(i % 7), QStringLiteral("文%1").arg(i), QStringLiteral("春天来了，万物复苏。").repeated(10)});
  }
  const QByteArray file = EncodeExchangeFile(records).bytes;
  ASSERT_GT(file.size(), 4 * TextPieces::kPieceBytes);
  struct Turn {
    QString format;
    int position, max;
    int stored;
  };
  std::vector<Turn> turns;
  std::function<void()> watch = [&] {
    QProgressBar* bar = Find<TProgressBar>(page, "exchangeProgress")->Bar();
    if (!Find<TProgressBar>(page, "exchangeProgress")->isVisibleTo(host)) {
      if (turns.empty()) Scheduler::Instance().Post(watch);  // not started yet
      return;
    }
    turns.push_back({bar->format(), bar->value(), bar->maximum(), AppDb().Scalar("select count(*) from list_txt").toInt()});
    Scheduler::Instance().Post(watch);
  };
  Scheduler::Instance().Post(watch);
  Import(file);
  EXPECT_EQ(LastMessage(), "导入文章成功!");
  EXPECT_FALSE(Find<TProgressBar>(page, "exchangeProgress")->isVisibleTo(host));
  EXPECT_EQ(AppDb().Scalar("select count(*) from list_txt").toInt(), 3002);

  ASSERT_FALSE(turns.empty()) << "the loop never ran while the bar showed";
  EXPECT_EQ(turns.front().format, "正在读取文件 %p%") << "the bar shows before the file is read";
  int whileReading = 0, whileStoring = 0;
  for (const Turn& t : turns) {
    if (t.format == "正在读取文件 %p%" && t.position > 0 && t.position < t.max) {
      ++whileReading;
      EXPECT_EQ(t.stored, 2) << "nothing is stored before the whole file is looked through";
    }
    if (t.format == "正在导入 %v/%m 篇" && t.position > 0 && t.position < t.max) ++whileStoring;
  }
  EXPECT_GT(whileReading, 4);
  EXPECT_GT(whileStoring, 2);
}

// Files saved with a byte-order mark and joined into one carry a mark where each began: in UTF-8 and
// UTF-16 alike it is not taken into the name or the text line it starts, so a category is not made twice
// by it. An article stored with a mark by an older version shows with it after a restart, and the export
// refuses it by name; every other ticked article is written, never fewer with success.
TEST_F(LibraryImportTest, AJoinedFilesMarksAreNotTakenIntoItsArticles) {
  const QString joined = QStringLiteral(
      "\uFEFF散文\r\n夏\r\n1\r\n夏日。\r\n"
      "新类\r\n\uFEFF冬\r\n1\r\n冬日。\r\n"
      "新类\r\n雪\r\n2\r\n\uFEFF雪花。\r\n\uFEFF\uFEFF飘。\r\n"
      "\uFEFF新类\r\n\uFEFF雨\r\n1\r\n\uFEFF雨水。\r\n");
  Import("\xEF\xBB\xBF" + joined.toUtf8());
  EXPECT_EQ(LastMessage(), "导入文章成功!");
  EXPECT_EQ(LoadArticle(AppDb(), "散文", "夏"), "夏日。\r\n");
  EXPECT_EQ(LoadArticle(AppDb(), "新类", "冬"), "冬日。\r\n");
  EXPECT_EQ(LoadArticle(AppDb(), "新类", "雪"), "雪花。\r\n飘。\r\n");
  EXPECT_EQ(LoadArticle(AppDb(), "新类", "雨"), "雨水。\r\n");
  const QString marked = "select (select count(*) from list where instr(txt_idx, char(65279))) + (select count(*) from list_txt "
                         "where instr(list_name || title || txt, char(65279)))";
  EXPECT_EQ(AppDb().Scalar(marked).toInt(), 0);
  EXPECT_EQ(AppDb().Scalar("select count(*) from list").toInt(), 3);
  const QString rows = LibraryRows();
  for (auto encoding : {QStringConverter::Utf16LE, QStringConverter::Utf16BE}) {
    Import(Utf16(joined, encoding));
    EXPECT_EQ(LastMessage(), "导入文章成功!");
    EXPECT_EQ(LibraryRows(), rows) << "UTF-16 reads the same names";
  }

  AddArticleRow(AppDb(), "散文", QStringLiteral("\uFEFF旧"), "旧文。");  // a literal of bytes would lose it
  Restart();
  ASSERT_EQ(TTreeView::ChildCount(Node(0)), 3);
  EXPECT_EQ(TTreeView::Text(Node(0, 2)), QStringLiteral("\uFEFF旧")) << "the tree shows the title as stored";
  ClickCheckBox(Root());
  EXPECT_TRUE(Export().empty());
  EXPECT_EQ(LastMessage(), QStringLiteral("导出文章失败!文章《\uFEFF旧》的标题含有导出文件无法保存的字符，请修改后再导出。"));
  TickArticle(0, 2);
  EXPECT_EQ(Names(Export()), QStringList({"散文/春", "散文/夏", "1000字以下文章/秋", "新类/冬", "新类/雪", "新类/雨"}));
  EXPECT_EQ(LastMessage(), "导出文章成功!");
}

// A ticked article whose row the export can't find is refused by name, and no file is written: the file
// holds every ticked article or none.
TEST_F(LibraryImportTest, AnExportWritesEveryTickedArticleOrNone) {
  ClickCheckBox(Root());
  AppDb().Exec("update list_txt set list_name = '别处' where title = '秋'");  // the row no longer found by its category
  EXPECT_TRUE(Export().empty());
  EXPECT_EQ(LastMessage(), "导出文章失败!无法读取类别“1000字以下文章”中的文章《秋》，没有导出任何文章。");
  AppDb().Exec("update list_txt set list_name = '1000字以下文章' where title = '秋'");
  EXPECT_EQ(Names(Export()), QStringList({"散文/春", "1000字以下文章/秋"}));
}

// After an import, whole or refused, the tree shows what the library holds, and the ticks and open
// categories the learner set stay where their articles are: an export right after writes those, and an
// article the import added to a ticked category is not ticked with it.
TEST_F(LibraryImportTest, TheTreeShowsWhatAnImportAddedAndKeepsTheTicks) {
  ClickCheckBox(Node(0));
  TickArticle(1, 0);
  ClickCheckBox(Node(1, 0));
  ASSERT_TRUE(Tree()->Expanded(Node(1)));
  Import(ToGbk(QStringLiteral("散文\r\n夏\r\n0\r\n新类\r\n冬\r\n1\r\n冬日。\r\n")));
  EXPECT_EQ(LastMessage(), "导入文章成功!");
  ASSERT_EQ(TTreeView::ChildCount(Root()), 3);
  ASSERT_EQ(TTreeView::ChildCount(Node(0)), 2);
  EXPECT_EQ(TTreeView::Text(Node(0, 1)), "夏");
  EXPECT_EQ(TTreeView::Text(Node(2, 0)), "冬");
  auto ticks = [&] {
    QString t;
    for (TTreeNode* n : {Root(), Node(0), Node(0, 0), Node(0, 1), Node(1), Node(1, 0), Node(2), Node(2, 0)}) {
      t += page->IsTreeNodeChecked(n) ? '1' : '0';
    }
    return t;
  };
  EXPECT_EQ(ticks(), "01100000");
  EXPECT_TRUE(Tree()->Expanded(Node(1)));
  EXPECT_FALSE(Tree()->Expanded(Node(2)));

  TickArticle(2, 0);
  Import(ToGbk(QStringLiteral("新类\r\n雨\r\n0\r\n类\r\n题\r\n-1\r\n")));
  EXPECT_EQ(LastMessage(), "导入文章失败!请检查导入文件格式！第6行：行数为负数。没有导入任何文章。");
  EXPECT_EQ(TTreeView::ChildCount(Node(2)), 1);
  EXPECT_EQ(ticks(), "01100001");
  EXPECT_EQ(Names(Export()), QStringList({"散文/春", "新类/冬"}));
}

// Keys and clicks that come while an import runs are dropped: they neither reach the page during the
// import nor wait to reach it, or the message that ends the import, after it.
TEST_F(LibraryImportTest, InputDuringAnImportIsDropped) {
  Click(Find<TEdit>(page, "titleEdit"));
  TypeText(host, "a");
  ASSERT_EQ(Find<TEdit>(page, "titleEdit")->Text(), "a");
  Tree()->Select(Tree()->Top(0));
  bool pressed = false;
  When([&] { return Find<TProgressBar>(page, "exchangeProgress")->isVisibleTo(host); }, "keys and a click during the import", [&] {
    TypeText(host, "xy");
    PressKey(host, Qt::Key_Return);
    Click(Find<TToolButton>(page, "newItemButton"));
    pressed = true;
  });
  Import(QByteArray("a\r\nb\r\n0\r\n").repeated(2000));
  ASSERT_TRUE(pressed);
  EXPECT_EQ(LastMessage(), "导入文章成功!");
  EXPECT_EQ(dialogs.asked.size(), 1u) << "the click made no message of its own";
  Scheduler::Instance().ProcessMessages();
  EXPECT_EQ(Find<TEdit>(page, "titleEdit")->Text(), "a");
  EXPECT_EQ(AppDb().Scalar("select count(*) from list where txt_idx = '新类别'").toInt(), 0);
}

}  // namespace
}  // namespace morva::test
