// Reading .epp files: the program's own exports come back as they were written, and a file read piece
// by piece, as the import reads it, gives what it gives read in one piece: the same records, or the same
// fault on the same line.
#include <gtest/gtest.h>

#include <QStringEncoder>
#include <random>

#include "platform/text_codec.h"
#include "reading/exchange_file.h"

namespace morva {
namespace {

// The records, or the fault and its line, as one text to compare.
std::string Read(const QByteArray& bytes, qsizetype pieceBytes) {
  std::vector<ExchangeRecord> records;
  ExchangeReader reader(bytes, pieceBytes);
  while (reader.Step(&records)) {
  }
  if (reader.Failed()) return QStringLiteral("line %1: %2").arg(reader.ErrorLine()).arg(reader.Error()).toStdString();
  QString out;
  for (const ExchangeRecord& r : records) out += r.category + '|' + r.title + '|' + r.text + ";";
  return out.toStdString();
}
std::string ReadWhole(const QByteArray& bytes) { return Read(bytes, bytes.size() + 2); }

QByteArray Utf16Le(const QString& text) {
  QStringEncoder encoder(QStringConverter::Utf16LE);
  return QByteArray("\xFF\xFE", 2) + QByteArray(encoder.encode(text));
}

// Short Chinese names whose GBK codes are also UTF-8 letters (小说 reads С˵ in UTF-8), with an English
// text: the file is valid UTF-8 and still comes back as it was written. So does every name of one
// character of that kind.
TEST(ExchangeReading, ExportsOfChineseNamesWhoseGbkIsValidUtf8ComeBack) {
  const ExchangeWrite story = EncodeExchangeFile({{"小说", "校园", "Once upon a time.\r\nThe end.\r\n"}});
  ASSERT_TRUE(QByteArrayView(story.bytes).isValidUtf8());
  EXPECT_EQ(ReadWhole(story.bytes), "小说|校园|Once upon a time.\r\nThe end.\r\n;");

  int tried = 0;
  for (int first = 0xC2; first <= 0xDF; ++first) {
    for (int second = 0x80; second <= 0xBF; ++second) {
      const QByteArray code = QByteArray(1, char(first)) + char(second);
      const QString name = FromGbk(code);
      if (ToGbk(name) != code) continue;  // no character there
      const ExchangeRecord record{name, name + name, QStringLiteral("An English text, 100% ASCII.\r\n")};
      const ExchangeWrite out = EncodeExchangeFile({record});
      ASSERT_TRUE(out.ok);
      ASSERT_TRUE(QByteArrayView(out.bytes).isValidUtf8());
      ASSERT_EQ(ReadWhole(out.bytes), (record.category + '|' + record.title + '|' + record.text + ";").toStdString()) << first << " " << second;
      ++tried;
    }
  }
  EXPECT_GT(tried, 1000) << "the characters were found";
}

// Where the two readings once parted, with pieces small enough to show it.
TEST(ExchangeReading, PiecesReadAsTheWholeWhereTheyOnceParted) {
  const QByteArray first = ToGbk(QStringLiteral("甲\r\n乙\r\n0\r\n"));
  struct Case {
    const char* name;
    QByteArray bytes;
    qsizetype pieceBytes;
    std::string whole;
  } cases[] = {
      // The mark of a file joined on at a line's start is not part of the line; inside one it is a character.
      {"U+FEFF at the start of a line and a piece", "\xEF\xBB\xBF" + QStringLiteral("甲\r\n乙\r\n1\r\n\uFEFF行\r\n").toUtf8(), 4,
       "甲|乙|行\r\n;"},
      {"U+FEFF inside a line", "\xEF\xBB\xBF" + QStringLiteral("甲\r\n乙\r\n1\r\n行\uFEFF\r\n").toUtf8(), 4, "甲|乙|行\uFEFF\r\n;"},
      {"U+FEFF alone on a line of a name", Utf16Le(QStringLiteral("\uFEFF\uFEFF\r\n乙\r\n0\r\n")), 4, "line 1: 类别为空"},
      {"a long run of blanks before an over-long category", first + QByteArray(150, ' ') + ToGbk(QString(100, u'名')) + "\r\nt\r\n0\r\n", 4,
       "line 4: 类别名称超过200字"},
      {"an odd last byte of UTF-16 alone in the last piece", Utf16Le(QStringLiteral("甲\r\n乙\r\n0\r\n")) + 'x', 4, "line 4: 不是文本"},
      // Half a surrogate pair of UTF-16 is no character, also where a piece ends or begins.
      {"a lone high half of UTF-16 last in a piece", Utf16Le(QStringLiteral("甲\r\n乙") + QChar(0xD800) + QStringLiteral("\r\n0\r\n")), 4,
       "line 2: 不是文本"},
      {"a lone low half of UTF-16 first in a piece", Utf16Le(QStringLiteral("甲\r\n乙\r\n1\r\n") + QChar(0xDC00) + QStringLiteral("行\r\n")), 4,
       "line 4: 不是文本"},
      {"the halves of UTF-16 on either side of a line break",
       Utf16Le(QStringLiteral("甲\r\n乙\r\n2\r\nx") + QChar(0xD800) + QStringLiteral("\r\n") + QChar(0xDC00) + QStringLiteral("y\r\n")), 4,
       "line 4: 不是文本"},
      {"a category over the limit that is not text", QByteArray(300, 'x') + "\x01\r\nt\r\n0\r\n", 4, "line 1: 不是文本"},
      {"a blank title over the limit", "c\r\n" + QByteArray(300, ' ') + "\r\n0\r\n", 16, "line 2: 标题超过200字"},
      {"a blank title over the limit that is not text", "c\r\n" + QByteArray(300, ' ') + "\v\r\n0\r\n", 4, "line 2: 不是文本"},
      {"a text line over the article's limit that is not text", "c\r\nt\r\n1\r\n" + QByteArray(kMaxArticleCharacters, 'x') + "\x01", 1024,
       "line 4: 不是文本"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadWhole(c.bytes), c.whole) << c.name;
    EXPECT_EQ(Read(c.bytes, c.pieceBytes), c.whole) << c.name;
  }
}

// Generated files: records whole and broken, names and lines around the limits, runs of blanks,
// control characters, stray marks and broken characters, in every encoding; read in pieces of several
// sizes, each gives what the whole file gives.
TEST(ExchangeReading, GeneratedFilesReadTheSameInPiecesOfAnySize) {
  std::mt19937 random(20261214);
  const auto below = [&](int n) { return int(random() % unsigned(n)); };
  const auto run = [&](QChar c) { return QString(below(3) == 0 ? 150 + below(120) : below(4), c); };
  const QStringList words = {QStringLiteral("散文"), QStringLiteral("小说"), QStringLiteral("a b"), QStringLiteral("，“”"),
                             QStringLiteral("\uFEFF"), QStringLiteral("\t"), QStringLiteral("\x01"), QStringLiteral("é"), QStringLiteral("😀")};
  const auto line = [&] {
    QString s;
    for (int i = below(4); i > 0; --i) s += below(3) == 0 ? run(below(2) == 0 ? u' ' : u'名') : words[below(int(words.size()))];
    return s;
  };
  const QStringList counts = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral(" 3 "),
                              QStringLiteral("x"), QStringLiteral("-1"), QString()};
  const QStringList breaks = {QStringLiteral("\r\n"), QStringLiteral("\n"), QStringLiteral("\r")};
  for (int round = 0; round < 3000; ++round) {
    QString text;
    for (int r = below(5); r > 0; --r) {
      text += line() + breaks[below(3)] + line() + breaks[below(3)];
      const QString count = counts[below(int(counts.size()))];
      text += count + breaks[below(3)];
      for (int i = count.trimmed().toInt() + below(2) - below(2); i > 0; --i) text += line() + breaks[below(3)];
    }
    if (below(3) == 0) text += run(u' ') + breaks[below(3)];
    QByteArray bytes;
    switch (below(4)) {
      case 0: bytes = ToGbk(text); break;
      case 1: bytes = text.toUtf8(); break;
      case 2: bytes = "\xEF\xBB\xBF" + text.toUtf8(); break;
      default: bytes = Utf16Le(text); break;
    }
    if (below(4) == 0) bytes.insert(below(int(bytes.size()) + 1), char(random()));
    const std::string whole = ReadWhole(bytes);
    for (qsizetype piece : {2, 5, 16}) {
      ASSERT_EQ(Read(bytes, piece), whole) << "round " << round << ", pieces of " << piece << ": " << bytes.toHex().toStdString();
    }
  }
}

}  // namespace
}  // namespace morva
