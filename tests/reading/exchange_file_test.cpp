// The .epp exchange file: GBK with CR LF, records of category, title, count and lines; files from
// elsewhere in UTF-8 or UTF-16 with a mark; and files that are broken.
#include <gtest/gtest.h>

#include <random>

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
                                      {"甲", "乙", QString(kMaxArticleCharacters, u'满') + QStringLiteral("\r\n")}};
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

// The first record the file could not carry back is named with where its first fault is.
TEST(ExchangeFile, ARecordTheFileCouldNotCarryBackIsRefusedNamingWhere) {
  struct Case {
    ExchangeRecord record;
    ArticlePart part;
    ArticleFault fault;
  } cases[] = {
      {{"类😀", "表情", "中文"}, ArticlePart::Category, ArticleFault::Unwritable},
      {{" \t", "表情", "中文"}, ArticlePart::Category, ArticleFault::Empty},
      {{"甲", "表情😀", "中文"}, ArticlePart::Title, ArticleFault::Unwritable},
      {{"甲", "", QStringLiteral("笑😀")}, ArticlePart::Title, ArticleFault::Empty},
      {{"甲", "标\r题", "中文"}, ArticlePart::Title, ArticleFault::Unwritable},
      {{"甲", QString(kMaxNameCharacters + 1, u'题'), "中文"}, ArticlePart::Title, ArticleFault::TooLong},
      {{"甲", "表情", QStringLiteral("笑😀")}, ArticlePart::Text, ArticleFault::Unwritable},
      {{"甲", "换页", QStringLiteral("一\f二")}, ArticlePart::Text, ArticleFault::Unwritable},
      {{"甲", "长", QString(kMaxArticleCharacters + 1, u'长')}, ArticlePart::Text, ArticleFault::TooLong},
      {{"甲", QStringLiteral("删\x7f"), "中文"}, ArticlePart::Title, ArticleFault::Unwritable},
      {{"甲", "控制", QStringLiteral("x\u009by")}, ArticlePart::Text, ArticleFault::Unwritable},
  };
  for (const auto& c : cases) {
    const ExchangeWrite out = EncodeExchangeFile({{"甲", "好", "中文"}, c.record, {"乙", "笑😀", ""}});
    EXPECT_FALSE(out.ok) << c.record.title.toStdString();
    EXPECT_EQ(out.refused, 1);
    EXPECT_EQ(out.fault.part, c.part) << c.record.title.toStdString();
    EXPECT_EQ(out.fault.fault, c.fault) << c.record.title.toStdString();
    EXPECT_TRUE(out.bytes.isEmpty());
  }
}

// Articles "a", "b" of one line of x that make a file of exactly `bytes` bytes (more than one
// article's worth).
std::vector<ExchangeRecord> OfSize(qint64 bytes) {
  const auto record = [](qint64 size) {  // a CR LF b CR LF 1 CR LF x... CR LF
    return ExchangeRecord{"a", "b", QString(size - 11, u'x')};
  };
  const qint64 largest = kMaxArticleCharacters + 11;
  std::vector<ExchangeRecord> records(size_t(bytes / largest - 1), record(largest));
  const qint64 rest = largest + bytes % largest;  // in two
  records.push_back(record(rest / 2));
  records.push_back(record(rest - rest / 2));
  return records;
}

// A file the import would take otherwise is not written: one whose first bytes, the first category's,
// form a byte-order mark; one the import's reader reads otherwise as a whole; or one over the import's
// limits of articles or bytes, the limits given or the import's own. A mark-like category elsewhere in
// the file is written as any other.
TEST(ExchangeFile, AFileTheImportWouldTakeOtherwiseIsNotWritten) {
  const ExchangeRecord plain{"甲", "乙", "丙"};  // 15 bytes: 甲 CR LF 乙 CR LF 1 CR LF 丙 CR LF
  const QString utf8Mark = QStringLiteral("锘緻abc");  // EF BB BF 40 ...
  const QString utf16Mark = QString(QChar(0xF8F5)) + QChar(0xE815) + QStringLiteral("类");  // FF FE 50 ...
  ASSERT_TRUE(ToGbk(utf8Mark).startsWith("\xEF\xBB\xBF"));
  ASSERT_TRUE(ToGbk(utf16Mark).startsWith("\xFF\xFE"));
  using Fault = ExchangeWrite::FileFault;
  struct Case {
    const char* what;
    std::vector<ExchangeRecord> records;
    ExchangeLimits limits;
    Fault fault;
    int changed = -1;  // the first article that would come back changed
  } cases[] = {
      {"at both limits", {plain, plain, plain}, {45, 3}, Fault::None},
      {"one article over", {plain, plain, plain}, {45, 2}, Fault::TooManyRecords},
      {"one byte over", {plain, plain, plain}, {44, 3}, Fault::TooManyBytes},
      {"over in characters alone", {plain, plain, plain}, {30, 3}, Fault::TooManyBytes},
      {"a UTF-8 mark first", {{utf8Mark, "t", "x"}, plain}, {}, Fault::StartsAsMark},
      {"a UTF-8 mark first, then a broken character", {{QStringLiteral("锘俊"), "t", "x"}}, {}, Fault::StartsAsMark},
      {"a UTF-16 mark first", {{utf16Mark, "t", "x"}}, {}, Fault::StartsAsMark},
      {"mark-like categories after the first", {plain, {utf8Mark, "t", "x"}, {utf16Mark, "t", "x"}}, {}, Fault::None},
      // GBK bytes that are all valid UTF-8, with Chinese in that reading: D2 BB 0D 0A E4 B8 AD 67 ... would
      // come back as "һ", "中g"; and beside it an article that alone comes back as it was.
      {"a file that reads as UTF-8", {{"一", "涓璯", "x"}}, {}, Fault::ReadsBackChanged, 0},
      {"an article it changes", {{"一", "一一", "一"}, {"一", "涓璯", "x"}}, {}, Fault::ReadsBackChanged, 0},
      {"that article alone", {{"一", "一一", "一"}}, {}, Fault::None},
      {"after an article that is not UTF-8", {{"散文", "春", "春天"}, {"一", "涓璯", "x"}}, {}, Fault::None},
      {"the import's own count", std::vector<ExchangeRecord>(kMaxExchangeRecords, plain), {}, Fault::None},
      {"one article over the import's count", std::vector<ExchangeRecord>(kMaxExchangeRecords + 1, plain), {}, Fault::TooManyRecords},
      {"the import's own size", OfSize(kMaxExchangeFileBytes), {}, Fault::None},
      {"one byte over the import's size", OfSize(kMaxExchangeFileBytes + 1), {}, Fault::TooManyBytes},
  };
  for (const Case& c : cases) {
    const ExchangeWrite out = EncodeExchangeFile(c.records, c.limits);
    EXPECT_EQ(out.ok, c.fault == Fault::None) << c.what;
    EXPECT_EQ(out.fileFault, c.fault) << c.what;
    if (c.fault == Fault::ReadsBackChanged) EXPECT_EQ(out.refused, c.changed) << c.what;
    if (!out.ok) {
      EXPECT_TRUE(out.bytes.isEmpty()) << c.what;
      continue;
    }
    const ExchangeRead in = DecodeExchangeFile(out.bytes);
    ASSERT_EQ(in.records.size(), c.records.size()) << c.what << ": " << in.error.toStdString();
    for (size_t i = 0; i < c.records.size(); ++i) {
      EXPECT_EQ(in.records[i].category, c.records[i].category) << c.what << " " << i;
      EXPECT_EQ(in.records[i].title, c.records[i].title) << c.what << " " << i;
    }
  }
}

// A text's length as the file keeps it: each line break one character, the last none.
TEST(ExchangeFile, ATextCountsEachLineBreakOnceAndTheLastNotAtAll) {
  struct Case {
    const char* text;
    qsizetype length;
  } cases[] = {{"", 0}, {"一二", 2}, {"一\r\n二", 3}, {"一\r二\n三", 5}, {"一\r\n", 1}, {"\r\n", 0}, {"一\r\n\r\n", 2}, {"\n\r", 1}};
  for (const auto& c : cases) EXPECT_EQ(TextLength(QString::fromUtf8(c.text)), c.length) << c.text;
}

// What an article gives back from the file: its lines, each with CR LF.
QString Carried(const QString& text) {
  QString back;
  for (const QString& line : TextLines(text)) back += line + QStringLiteral("\r\n");
  return back;
}

// Varied articles, some at and around the limits, some with a character the file can't carry.
std::vector<ExchangeRecord> VariedArticles(int count) {
  std::mt19937 random(20261214);
  const auto below = [&](int n) { return int(random() % unsigned(n)); };
  const QString plain = QStringLiteral("春天来了万物复苏的一是在不有人这中大为上个国我以要他时用们生到作地于出就分对成会可"
                                       "，。、；：？！“”‘’（）《》——…　abcXYZ019 .,'%&\t€éü·×");
  // Characters GBK may not hold or the import may not take as text, a lone half of a pair among them.
  const QStringList odd = {QStringLiteral("😀"), QStringLiteral("\f"), QStringLiteral("\v"), QStringLiteral("\x1b"), QStringLiteral("\x7f"),
                           QStringLiteral("\u00a0"), QStringLiteral("\u2028"), QStringLiteral("\ufeff"), QStringLiteral("\ufffd"),
                           QStringLiteral("\u0085"), QStringLiteral("ß"), QStringLiteral("𠀋"), QString(QChar(0xD83D))};
  const auto chars = [&](int n) {
    QString s;
    for (int i = 0; i < n; ++i) s += plain[below(int(plain.size()))];
    if (n > 0 && below(12) == 0) s.replace(below(n), 1, odd[below(int(odd.size()))]);  // one in twelve
    return s;
  };
  const auto name = [&] {
    const int n = below(10) == 0 ? int(kMaxNameCharacters) - 1 + below(3) : below(12);
    return chars(n);
  };
  const QString breaks[] = {QStringLiteral("\r\n"), QStringLiteral("\r\n"), QStringLiteral("\n"), QStringLiteral("\r")};
  const auto text = [&] {
    QString t;
    if (below(200) == 0) {
      // Many lines, at the limit, one below or one over.
      const qsizetype length = kMaxArticleCharacters - 1 + below(3);
      const int lines = 500 + below(3000);
      const qsizetype each = length / lines;  // characters of a line and its break
      for (int i = 0; i < lines; ++i) {
        if (i > 0) t += QStringLiteral("\r\n");
        t += QString(i == lines - 1 ? length - each * (lines - 1) : each - 1, u'满');
      }
    } else {
      const int lines = below(8);
      for (int i = 0; i < lines; ++i) t += (i > 0 ? breaks[below(4)] : QString()) + chars(below(3) == 0 ? 0 : below(40));
    }
    if (!t.isEmpty() && below(2) == 0) t += breaks[below(4)];
    return t;
  };
  std::vector<ExchangeRecord> records;
  for (int i = 0; i < count; ++i) {
    ExchangeRecord r{name(), name(), text()};
    if (below(40) == 0) r.category = QStringLiteral(" \t ");
    records.push_back(r);
  }
  return records;
}

// The one rule pinned both ways: an article the rule takes is written and read back as it was; one it
// refuses, written by hand as the file's layout has it, does not come back as it was. Each goes after
// an ordinary article, so the file is GBK that could not be taken for UTF-8.
TEST(ExchangeFile, GeneratedArticlesComeBackExactlyWhenTheRuleTakesThem) {
  const ExchangeRecord first{"散文", "春", "春天来了。\r\n"};
  const auto layout = [](const ExchangeRecord& r) {
    const QStringList lines = TextLines(r.text);
    QString s = r.category + QStringLiteral("\r\n") + r.title + QStringLiteral("\r\n") + QString::number(lines.size()) + QStringLiteral("\r\n");
    for (const QString& line : lines) s += line + QStringLiteral("\r\n");
    return s;
  };
  const std::vector<ExchangeRecord> records = VariedArticles(3000);
  std::vector<ExchangeRecord> taken;
  int refused = 0;
  for (size_t i = 0; i < records.size(); ++i) {
    const ExchangeRecord& r = records[i];
    const bool fits = CheckArticle(r).fault == ArticleFault::None;
    const QByteArray byHand = ToGbk(layout(first) + layout(r));
    const ExchangeWrite out = EncodeExchangeFile({first, r});
    ASSERT_EQ(out.ok, fits) << i;
    if (fits) EXPECT_EQ(out.bytes, byHand) << i;
    const ExchangeRead in = DecodeExchangeFile(byHand);
    const bool same = in.errorLine == 0 && in.records.size() == 2 && in.records[1].category == r.category &&
                      in.records[1].title == r.title && in.records[1].text == Carried(r.text);
    EXPECT_EQ(same, fits) << i << " " << in.error.toStdString();
    if (fits) taken.push_back(r);
    refused += !fits;
  }
  ASSERT_GT(refused, 100) << "the articles reach past the rule";
  ASSERT_GT(taken.size(), 1000u);

  // Together in one file of many pieces, the articles the rule takes come back in order.
  const ExchangeWrite out = EncodeExchangeFile(taken);
  ASSERT_TRUE(out.ok);
  const ExchangeRead in = DecodeExchangeFile(out.bytes);
  ASSERT_EQ(in.records.size(), taken.size()) << in.errorLine << " " << in.error.toStdString();
  for (size_t i = 0; i < taken.size(); ++i) {
    EXPECT_EQ(in.records[i].category, taken[i].category) << i;
    EXPECT_EQ(in.records[i].title, taken[i].title) << i;
    EXPECT_EQ(in.records[i].text, Carried(taken[i].text)) << i;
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
      {"article too long", good + ToGbk(QStringLiteral("丙\r\n丁\r\n1\r\n")) + QByteArray(kMaxArticleCharacters + 1, 'x'), 0, 7},
      {"DEL in a title", good + "c\r\nt\x7f\r\n0\r\n", 0, 6},
      {"a C1 control in a category", "\xEF\xBB\xBF" + QStringLiteral("a\u0085b\r\nt\r\n0\r\n").toUtf8(), 0, 1},
      {"the last C1 control in a text", "\xEF\xBB\xBF" + QStringLiteral("a\r\nt\r\n1\r\nx\u009Fy\r\n").toUtf8(), 0, 4},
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
