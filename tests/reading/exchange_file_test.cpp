// The .epp exchange file: GBK with CR LF, records of category, title, count and lines; files from
// elsewhere in UTF-8 or UTF-16 with a mark; and files that are broken.
#include <gtest/gtest.h>

#include "platform/text_codec.h"
#include "reading/exchange_file.h"

namespace morva {
namespace {

struct ExchangeRead {
  std::vector<ExchangeRecord> records;  // none when the file has a fault
  int errorLine = 0;                    // 0 when the whole file was read
  QString error;
};
// Reads the whole file piece by piece as the library's import does; a fault leaves no records.
ExchangeRead DecodeExchangeFile(const QByteArray& bytes) {
  ExchangeRead in;
  ExchangeReader reader(bytes);
  while (reader.Step(&in.records)) {
  }
  if (reader.Failed()) {
    in.records.clear();
    in.errorLine = reader.ErrorLine();
    in.error = reader.Error();
  }
  return in;
}

TEST(ExchangeFile, TextSplitsAtAnyBreakAndATrailingBreakAddsNoLine) {
  struct Case {
    const char* text;
    QStringList lines;
  } cases[] = {{"", {}}, {"一", {"一"}}, {"一\r\n二", {"一", "二"}}, {"一\r二\n三", {"一", "二", "三"}},
               {"一\r\n", {"一"}}, {"一\r\n\r\n二", {"一", "", "二"}}, {"\r\n", {""}}};
  for (const auto& c : cases) EXPECT_EQ(TextLines(QString::fromUtf8(c.text)), c.lines) << c.text;
}

TEST(ExchangeFile, RecordsAreWrittenInGbkWithCrLf) {
  const ExchangeWrite out = EncodeExchangeFile({{"散文", "春", "第一行\n第二行"}, {"散文", "空", ""}});
  ASSERT_TRUE(out.ok);
  EXPECT_EQ(out.bytes, ToGbk(QStringLiteral("散文\r\n春\r\n2\r\n第一行\r\n第二行\r\n散文\r\n空\r\n0\r\n")));
}

TEST(ExchangeFile, RoundTripGivesEveryLineBackWithCrLf) {
  struct Case {
    const char* text;
    const char* back;
  } cases[] = {{"一\r\n二", "一\r\n二\r\n"}, {"一\r二\n三", "一\r\n二\r\n三\r\n"}, {"一\r\n", "一\r\n"}, {"", ""},
               {"it's 100% —ok—", "it's 100% —ok—\r\n"}};
  for (const auto& c : cases) {
    const ExchangeWrite out = EncodeExchangeFile({{"类'别", "题%目", QString::fromUtf8(c.text)}});
    ASSERT_TRUE(out.ok) << c.text;
    const ExchangeRead in = DecodeExchangeFile(out.bytes);
    ASSERT_EQ(in.errorLine, 0) << c.text;
    ASSERT_EQ(in.records.size(), 1u);
    EXPECT_EQ(in.records[0].category, "类'别");
    EXPECT_EQ(in.records[0].title, "题%目");
    EXPECT_EQ(in.records[0].text, QString::fromUtf8(c.back));
  }
}

// A file of many pieces, with names of the longest length, a line longer than a piece and an article of
// the most characters there may be, reads back as the records it was written from, in GBK and UTF-16.
TEST(ExchangeFile, ALargeFileReadsBackAcrossItsPieces) {
  const QString name(kMaxNameCharacters, u'名');
  std::vector<ExchangeRecord> records{{name, name, QString(150'000, u'长') + QStringLiteral("\r\n尾\r\n")},
                                      {"甲", "乙", QString(kMaxArticleCharacters - 4, u'满') + QStringLiteral("\r\n")}};
  for (int i = 0; i < 3000; ++i) {
    records.push_back({QStringLiteral("类%1").arg(i % 7), QStringLiteral("文%1").arg(i), QStringLiteral("第一行。\r\n\r\n第三行。\r\n")});
  }
  const ExchangeWrite out = EncodeExchangeFile(records);
  ASSERT_TRUE(out.ok);
  QByteArray utf16("\xFF\xFE", 2);
  const QString text = FromGbk(out.bytes);
  utf16.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
  ASSERT_GT(out.bytes.size(), 4 * TextPieces::kPieceBytes);
  for (const QByteArray& bytes : {out.bytes, utf16}) {
    const ExchangeRead in = DecodeExchangeFile(bytes);
    EXPECT_EQ(in.errorLine, 0) << in.error.toStdString();
    ASSERT_EQ(in.records.size(), records.size());
    for (size_t i = 0; i < records.size(); ++i) {
      EXPECT_EQ(in.records[i].category, records[i].category) << i;
      EXPECT_EQ(in.records[i].title, records[i].title) << i;
      EXPECT_EQ(in.records[i].text, records[i].text) << i;
    }
  }
}

TEST(ExchangeFile, TextGbkCannotHoldIsRefusedNamingTheRecord) {
  // A record without a title is refused as well: it is named by its place, not by a title.
  for (const QString& title : {QStringLiteral("表情"), QString()}) {
    const ExchangeWrite out = EncodeExchangeFile({{"甲", "好", "中文"}, {"甲", title, QStringLiteral("笑😀")}});
    EXPECT_FALSE(out.ok) << title.toStdString();
    EXPECT_EQ(out.unencodable, 1);
    EXPECT_TRUE(out.bytes.isEmpty());
  }
}

TEST(ExchangeFile, Utf8AndUtf16FilesWithAMarkAreRead) {
  const QString text = QStringLiteral("类\n题\n1\n行😀\n");
  QByteArray utf8 = "\xEF\xBB\xBF" + text.toUtf8();
  QByteArray utf16("\xFF\xFE", 2);
  utf16.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
  for (const QByteArray& bytes : {utf8, utf16}) {
    const ExchangeRead in = DecodeExchangeFile(bytes);
    EXPECT_EQ(in.errorLine, 0);
    ASSERT_EQ(in.records.size(), 1u);
    EXPECT_EQ(in.records[0].text, QStringLiteral("行😀\r\n"));
  }
}

// A file with a fault gives no record at all, and names the first faulty line.
TEST(ExchangeFile, AFaultAnywhereRefusesTheWholeFileNamingTheLine) {
  const QByteArray good = ToGbk(QStringLiteral("甲\r\n乙\r\n1\r\n行\r\n"));
  struct Case {
    const char* name;
    QByteArray bytes;
    size_t records;
    int line;
  } cases[] = {
      {"empty", "", 0, 0},
      {"blank lines after the last record", good + "\r\n \r\n\r\n", 1, 0},
      {"not a number", good + ToGbk(QStringLiteral("丙\r\n丁\r\n两\r\n行\r\n")), 0, 7},
      {"negative", good + ToGbk(QStringLiteral("丙\r\n丁\r\n-3\r\n行\r\n")), 0, 7},
      {"overflowing", good + ToGbk(QStringLiteral("丙\r\n丁\r\n99999999999999999999\r\n行\r\n")), 0, 7},
      {"more lines than the file has", good + ToGbk(QStringLiteral("丙\r\n丁\r\n9223372036854775807\r\n行\r\n")), 0, 7},
      {"ends after the category", good + ToGbk(QStringLiteral("丙\r\n")), 0, 5},
      {"ends after the title", ToGbk(QStringLiteral("甲\r\n乙\r\n")), 0, 1},
      {"binary", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), 0, 2},
      {"not text after a good record", good + QByteArray("a\0b\r\n", 5), 0, 5},
      {"invalid text after a byte-order mark", QByteArray("\xEF\xBB\xBF", 3) + QStringLiteral("甲\r\n乙\r\n1\r\n行\r\n").toUtf8() + QByteArray("\xC3\x28\r\n", 4), 0, 5},
      {"empty category", good + ToGbk(QStringLiteral("\r\n丁\r\n0\r\n")), 0, 5},
      {"blank category", good + ToGbk(QStringLiteral("  \r\n丁\r\n0\r\n")), 0, 5},
      {"article too long", good + ToGbk(QStringLiteral("丙\r\n丁\r\n1\r\n")) + QByteArray(kMaxArticleCharacters, 'x'), 0, 7},
  };
  for (const auto& c : cases) {
    const ExchangeRead in = DecodeExchangeFile(c.bytes);
    EXPECT_EQ(in.records.size(), c.records) << c.name;
    EXPECT_EQ(in.errorLine, c.line) << c.name;
    if (c.line) {
      EXPECT_FALSE(in.error.isEmpty()) << c.name;
    }
  }
}

}  // namespace
}  // namespace morva
