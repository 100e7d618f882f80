// Importing .epp files into the library through the page's 导入文章 button: a refused file leaves the
// library exactly as it was, every text encoding gives the same articles, and a long import shows its
// progress while it runs.
#include <QFile>
#include <QStringEncoder>
#include <gtest/gtest.h>

#include "course/course_state.h"
#include "platform/database.h"
#include "platform/forms.h"
#include "platform/scheduler.h"
#include "platform/text_codec.h"
#include "reading/exchange_file.h"
#include "reading/library_page.h"
#include "reading/library_store.h"
#include "shell/globals.h"
#include "tests/support/harness.h"

namespace morva::test {
namespace {

class LibraryImportTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    MakeFreshDatabase();
    DbFilePath = DataPath("area.ck");
    host = new TForm(nullptr, "Host");
    host->SetClientSize(864, 405);
    page = new LibraryPage(host);
    AddArticle(AppDb(), "散文", "春", "春天来了，\r\n万物复苏。\r\n");
    AddArticle(AppDb(), "1000字以下文章", "秋", "秋高气爽。\r\n");
    page->LoadLibraryTree();
    host->Show();
  }
  void TearDown() override {
    delete host;
    CloseAppDb();
    ProgramTest::TearDown();
  }
  // Imports the bytes as a file chosen in the dialog, by a click on 导入文章.
  void Import(const QByteArray& bytes) {
    const QString file = DataPath("in.epp");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    f.close();
    dialogs.files.push_back(file);
    Click(page->importButton);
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
  QString LastMessage() const { return dialogs.asked.empty() ? QString() : dialogs.asked.back().text; }

  TForm* host;
  LibraryPage* page;
};

TEST_F(LibraryImportTest, ARefusedFileLeavesTheLibraryAsItWas) {
  // Each file starts with a good record of a new category, then the fault.
  const QByteArray good = ToGbk(QStringLiteral("新类\r\n新文\r\n1\r\n新的一行\r\n散文\r\n夏\r\n0\r\n"));
  struct Case {
    const char* name;
    QByteArray bytes;
    int line;
  } cases[] = {
      {"count not a number", good + ToGbk(QStringLiteral("丙\r\n丁\r\n两\r\n行\r\n")), 10},
      {"negative count", good + ToGbk(QStringLiteral("丙\r\n丁\r\n-1\r\n行\r\n")), 10},
      {"overflowing count", good + ToGbk(QStringLiteral("丙\r\n丁\r\n18446744073709551616\r\n行\r\n")), 10},
      {"count past the end", good + ToGbk(QStringLiteral("丙\r\n丁\r\n3\r\n行\r\n")), 10},
      {"record cut short", good + ToGbk(QStringLiteral("丙\r\n丁\r\n")), 8},
      {"invalid text after a byte-order mark",
       QByteArray("\xEF\xBB\xBF", 3) + QStringLiteral("新类\r\n新文\r\n0\r\n").toUtf8() + QByteArray("\xFF\xFE\r\n", 4), 4},
      {"binary bytes", good + QByteArray("\x89PNG\x1a\n\0\0\0\rIHDR", 14), 8},
      {"empty category", good + ToGbk(QStringLiteral("\r\n丁\r\n0\r\n")), 8},
      {"article too long", good + ToGbk(QStringLiteral("丙\r\n丁\r\n1\r\n")) + QByteArray(kMaxArticleCharacters, 'x'), 10},
  };
  const QString before = LibraryRows();
  for (const auto& c : cases) {
    Import(c.bytes);
    EXPECT_EQ(LibraryRows(), before) << c.name;
    EXPECT_TRUE(LastMessage().startsWith(QStringLiteral("导入文章失败!请检查导入文件格式！第%1行：").arg(c.line)))
        << c.name << ": " << LastMessage().toStdString();
    EXPECT_TRUE(LastMessage().endsWith("没有导入任何文章。")) << c.name;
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

TEST_F(LibraryImportTest, ALongImportShowsItsProgressAndKeepsTheWindowGoing) {
  std::vector<ExchangeRecord> records;
  for (int i = 0; i < 3000; ++i) records.push_back({QStringLiteral("类%1").arg(i % 7), QStringLiteral("文%1").arg(i), "一行。"});
  QList<int> seen;
  When([&] { return page->importProgress->isVisibleTo(host) && page->importProgress->Position() > 0; }, "progress",
       [&] { seen.append(page->importProgress->Position()); });
  bool loopRan = false;
  Scheduler::Instance().Post([&] { loopRan = page->importProgress->isVisibleTo(host); });
  Import(EncodeExchangeFile(records).bytes);
  EXPECT_EQ(LastMessage(), "导入文章成功!");
  ASSERT_FALSE(seen.isEmpty()) << "the progress was never shown";
  EXPECT_LT(seen.first(), 3000);
  EXPECT_TRUE(loopRan) << "the event loop ran while the import stored its articles";
  EXPECT_FALSE(page->importProgress->isVisibleTo(host));
  EXPECT_EQ(AppDb().Scalar("select count(*) from list_txt").toInt(), 3002);
}

}  // namespace
}  // namespace morva::test
