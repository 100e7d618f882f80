#include "platform/text_codec.h"

#include <QLocale>
#include <QStringEncoder>
#include <clocale>
#include <random>
#include <gtest/gtest.h>

namespace morva {
namespace {

QByteArray Bytes(std::initializer_list<unsigned char> bytes) {
  QByteArray out;
  for (unsigned char b : bytes) out += char(b);
  return out;
}

TEST(Gbk, EncodesKnownBytesAndRoundTrips) {
  EXPECT_EQ(ToGbk(QStringLiteral("中文")), Bytes({0xD6, 0xD0, 0xCE, 0xC4}));
  EXPECT_EQ(FromGbk(Bytes({0xD6, 0xD0, 0xCE, 0xC4})), QStringLiteral("中文"));

  const QString text = QStringLiteral("林墨川快速阅读：眼脑直映，训练ABC 123！“引号”《书名》");
  const QByteArray gbk = ToGbk(text);
  EXPECT_EQ(gbk.size(), 2 * 24 + 7) << "two bytes per Chinese character, one per ASCII";
  EXPECT_EQ(FromGbk(gbk), text);
}

TEST(Gbk, BadBytesDecodeToReplacementNotToNothing) {
  EXPECT_EQ(FromGbk(QByteArray("ab") + char(0xD6)), QStringLiteral("ab\uFFFD")) << "character cut off at the end";
  EXPECT_EQ(FromGbk(QByteArray("a") + char(0xD6) + "1"), QStringLiteral("a\uFFFD1")) << "lead byte without its pair";
  EXPECT_EQ(FromGbk(Bytes({0xD6, 0xD0, 0xD6})), QStringLiteral("中\uFFFD"));
}

TEST(DecodeText, FollowsByteOrderMarkElseTellsUtf8FromGbk) {
  const QString want = QStringLiteral("中文ab");
  struct Case {
    const char* name;
    QByteArray bytes;
  } cases[] = {
      {"utf-8 bom", Bytes({0xEF, 0xBB, 0xBF}) + want.toUtf8()},
      {"utf-8 without bom", want.toUtf8()},
      {"utf-16 le bom", Bytes({0xFF, 0xFE, 0x2D, 0x4E, 0x87, 0x65, 'a', 0, 'b', 0})},
      {"utf-16 be bom", Bytes({0xFE, 0xFF, 0x4E, 0x2D, 0x65, 0x87, 0, 'a', 0, 'b'})},
      {"gbk without bom", Bytes({0xD6, 0xD0, 0xCE, 0xC4, 'a', 'b'})},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeText(c.bytes), want) << c.name;
  EXPECT_EQ(DecodeText({}), QString());
  // Two characters whose UTF-8 is read as GBK make other characters.
  EXPECT_EQ(DecodeText(QStringLiteral("散文").toUtf8()), QStringLiteral("散文"));
  EXPECT_EQ(DecodeText(ToGbk(QStringLiteral("散文"))), QStringLiteral("散文"));
}

// Bytes that are valid UTF-8 and GBK both: the reading that holds Chinese wins, UTF-8 when both do. A
// byte-order mark is the file's first bytes only; an odd last byte of UTF-16 is a character cut off.
TEST(DecodeText, ChoosesTheReadingThatHoldsChineseAndKeepsWhatFollowsTheMark) {
  struct Case {
    const char* name;
    QByteArray bytes;
    QString text;
  } cases[] = {
      // Read as UTF-8 these are С˵ and У԰: no Chinese there.
      {"gbk: short Chinese names and an English text", ToGbk(QStringLiteral("小说\r\n校园\r\n1\r\nA text.\r\n")),
       QStringLiteral("小说\r\n校园\r\n1\r\nA text.\r\n")},
      {"gbk: full-width signs", ToGbk(QStringLiteral("路，")), QStringLiteral("路，")},
      {"utf-8: Chinese and accented letters", QStringLiteral("中文 café").toUtf8(), QStringLiteral("中文 café")},
      {"utf-8: quotation marks count as Chinese", QStringLiteral("“café”").toUtf8(), QStringLiteral("“café”")},
      {"utf-8: its GBK reading holds a sign that is not Chinese", QStringLiteral("price €5").toUtf8(), QStringLiteral("price €5")},
      // One character of each other range that counts as Chinese: read as GBK, it and the letter after
      // it are two Han characters (a。b would be a銆俠), so only the range keeps the text UTF-8.
      {"utf-8: an ideographic full stop counts as Chinese", QStringLiteral("a。b").toUtf8(), QStringLiteral("a。b")},
      {"utf-8: a full-width comma counts as Chinese", QStringLiteral("a，b").toUtf8(), QStringLiteral("a，b")},
      {"utf-8: a dash counts as Chinese", QStringLiteral("a—b").toUtf8(), QStringLiteral("a—b")},
      {"utf-8: a rare Han character counts as Chinese", QStringLiteral("a䶮b").toUtf8(), QStringLiteral("a䶮b")},
      {"ascii", QByteArray("plain\r\n"), QStringLiteral("plain\r\n")},
      // The other side of the rule: no Chinese in UTF-8, and é is the GBK code of 茅.
      {"utf-8: accented letters alone are taken for gbk", QStringLiteral("café").toUtf8(), QStringLiteral("caf茅")},
      {"utf-8, two marks", Bytes({0xEF, 0xBB, 0xBF, 0xEF, 0xBB, 0xBF, 'a'}), QStringLiteral("\uFEFFa")},
      {"utf-16 le, two marks", Bytes({0xFF, 0xFE, 0xFF, 0xFE, 'a', 0}), QStringLiteral("\uFEFFa")},
      {"utf-16 be, two marks", Bytes({0xFE, 0xFF, 0xFE, 0xFF, 0, 'a'}), QStringLiteral("\uFEFFa")},
      {"utf-16, an odd byte after a character", Bytes({0xFF, 0xFE, 'a', 0, 'b'}), QStringLiteral("a\uFFFD")},
      {"utf-16, an odd byte alone", Bytes({0xFF, 0xFE, 'b'}), QStringLiteral("\uFFFD")},
      // Half a surrogate pair spells no character, as ill-formed UTF-8 spells none.
      {"utf-16 le, a lone high half", Bytes({0xFF, 0xFE, 'a', 0, 0x00, 0xD8, 'b', 0}), QStringLiteral("a\uFFFDb")},
      {"utf-16 be, a lone low half", Bytes({0xFE, 0xFF, 0, 'a', 0xDC, 0x00, 0, 'b'}), QStringLiteral("a\uFFFDb")},
      {"utf-16 le, a high half last", Bytes({0xFF, 0xFE, 'a', 0, 0x3D, 0xD8}), QStringLiteral("a\uFFFD")},
      {"utf-16 be, a low half first", Bytes({0xFE, 0xFF, 0xDE, 0x00, 0, 'a'}), QStringLiteral("\uFFFDa")},
      {"utf-16 le, a high half before a pair", Bytes({0xFF, 0xFE, 0x3D, 0xD8, 0x3D, 0xD8, 0x00, 0xDE}), QStringLiteral("\uFFFD😀")},
      {"utf-16 le, the halves of a pair in the wrong order", Bytes({0xFF, 0xFE, 0x00, 0xDE, 0x3D, 0xD8}), QStringLiteral("\uFFFD\uFFFD")},
      {"utf-8, a surrogate half written out", Bytes({0xEF, 0xBB, 0xBF, 'a', 0xED, 0xA0, 0x80}), QStringLiteral("a\uFFFD\uFFFD\uFFFD")},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeText(c.bytes), c.text) << c.name;
}

// The look-through takes text whose characters beyond ASCII are all two-byte UTF-8 for Chinese in GBK
// without decoding it: each such pair of bytes is the GBK code of a Han character.
TEST(DecodeText, EveryTwoByteUtf8CodeIsAHanCharacterInGbk) {
  for (int first = 0xC2; first <= 0xDF; ++first) {
    for (int second = 0x80; second <= 0xBF; ++second) {
      const QByteArray code = QByteArray(1, char(first)) + char(second);
      const QString gbk = FromGbk(code);
      ASSERT_EQ(gbk.size(), 1) << first << " " << second;
      EXPECT_TRUE(gbk[0] >= u'\u4E00' && gbk[0] <= u'\u9FFF') << first << " " << second;
      EXPECT_EQ(DecodeText("a" + code), "a" + gbk) << first << " " << second;
    }
  }
}

// Files of several pieces: joined, the pieces are the text DecodeText gives; each piece but the last
// ends after a line break unless a line is longer than the longest piece.
TEST(TextPieces, JoinedTheyAreTheWholeTextCutAfterLineBreaks) {
  const auto utf16 = [](const QString& text, QStringConverter::Encoding encoding, const char* mark) {
    QStringEncoder encoder(encoding);
    return QByteArray(mark, 2) + QByteArray(encoder.encode(text));
  };
  QString lines;
  for (int i = 0; lines.size() < 200'000; ++i) lines += QStringLiteral("第%1行：春风吹过山岗。abc\r\n").arg(i).repeated(1 + i % 5);
  // A CR LF across the first cut, a line longer than a piece, lone CRs, a character outside the BMP.
  const QString straddling = QString(int(TextPieces::kPieceBytes - 1), u'x') + QStringLiteral("\r\n") + lines;
  const QString crLines = QString(lines).replace(u'\n', u'\r');
  const QString longLine = lines + QString(300'000, u'长') + QStringLiteral("\r") + crLines + QStringLiteral("😀");
  const QString overlong = QStringLiteral("甲\r\n") + QStringLiteral("长😀").repeated(400'000) + QStringLiteral("\r\n乙");
  struct Case {
    const char* name;
    QByteArray bytes;
    bool cutInsideALine;
  } cases[] = {
      {"gbk", ToGbk(lines), false},
      {"utf-8 without a mark, CR LF at the cut", straddling.toUtf8(), false},
      {"utf-8 with a mark", "\xEF\xBB\xBF" + longLine.toUtf8(), false},
      {"gbk, a long line and lone CRs", ToGbk(longLine.left(longLine.size() - 2)), false},
      {"utf-8 but for one byte at the end: gbk", straddling.toUtf8() + "\xFF", false},
      {"utf-16 le", utf16(longLine, QStringConverter::Utf16LE, "\xFF\xFE"), false},
      {"utf-16 be", utf16(straddling, QStringConverter::Utf16BE, "\xFE\xFF"), false},
      {"utf-8, a line longer than the longest piece", overlong.toUtf8(), true},
      {"utf-16, a line longer than the longest piece", utf16(overlong, QStringConverter::Utf16LE, "\xFF\xFE"), true},
  };
  for (const Case& c : cases) {
    TextPieces pieces(c.bytes);
    QStringList got;
    while (!pieces.AtEnd()) {
      const QString piece = pieces.Next();
      if (!piece.isEmpty()) got << piece;
    }
    EXPECT_EQ(got.join(QString()), DecodeText(c.bytes)) << c.name;
    EXPECT_GT(got.size(), 2) << c.name;
    EXPECT_EQ(pieces.Done(), pieces.Total()) << c.name;
    for (qsizetype i = 0; i + 1 < got.size() && !c.cutInsideALine; ++i) {
      EXPECT_TRUE(got[i].endsWith(u'\n') || (got[i].endsWith(u'\r') && !got[i + 1].startsWith(u'\n'))) << c.name << ", piece " << i;
    }
  }
}

QString Joined(const QByteArray& bytes, qsizetype pieceBytes) {
  TextPieces pieces(bytes, pieceBytes);
  QString text;
  while (!pieces.AtEnd()) text += pieces.Next();
  return text;
}

// The places where pieces once differed from the whole: a U+FEFF at the start of a piece, an odd last
// byte of UTF-16 alone in the last piece, and lines cut inside because they are longer than 16 pieces.
TEST(TextPieces, SmallPiecesJoinToTheWholeText) {
  const QString longLine = QStringLiteral("长😀").repeated(40) + QStringLiteral("\r\n") + QString(100, u'x');
  struct Case {
    const char* name;
    QByteArray bytes;
  } cases[] = {
      {"utf-8: U+FEFF at the start of a piece", Bytes({0xEF, 0xBB, 0xBF}) + QStringLiteral("甲\r\n\uFEFF乙\r\n").toUtf8()},
      {"utf-16: U+FEFF at the start of a piece", Bytes({0xFF, 0xFE, '1', 0, '\n', 0, 0xFF, 0xFE, '2', 0})},
      {"utf-16: an odd last byte alone", Bytes({0xFF, 0xFE, '1', 0, '\n', 0, '2'})},
      // A lone high half ends a piece, a lone low half begins the next one; a pair in a long line.
      {"utf-16: lone halves on either side of a cut", Bytes({0xFF, 0xFE, 0x00, 0xD8, '\n', 0, 0x00, 0xDC, 0x3D, 0xD8, 0x3D, 0xD8,
                                                             0x00, 0xDE, '\n', 0, 0x3D, 0xD8})},
      {"utf-8: long lines", longLine.toUtf8()},
      {"utf-8 with a mark: a long line of continuation bytes", Bytes({0xEF, 0xBB, 0xBF, 0xE4}) + QByteArray(200, '\x80')},
      {"gbk: long lines", ToGbk(QString(longLine).remove(QStringLiteral("😀"))) + '\xFF'},
      {"gbk: a long line of lead bytes", QByteArray(101, '\x81') + QByteArray(100, '\xFE') + "\r\n中"},
      // Valid UTF-8 whose GBK reading is all Chinese (銇傘亗…): its GBK pairs straddle the UTF-8 characters.
      {"utf-8 read as gbk: a long line", QStringLiteral("あ").repeated(100).toUtf8()},
  };
  for (const Case& c : cases) {
    for (qsizetype piece : {2, 3, 4, 6}) EXPECT_EQ(Joined(c.bytes, piece), DecodeText(c.bytes)) << c.name << ", pieces of " << piece;
  }
}

// Generated files of every encoding, of lines short and long, broken characters and stray marks, cut
// into pieces of several sizes: joined, the pieces are the whole text.
TEST(TextPieces, GeneratedFilesInPiecesOfAnySizeJoinToTheWholeText) {
  std::mt19937 random(7);
  const auto below = [&](int n) { return int(random() % unsigned(n)); };
  const QStringList parts = {QStringLiteral("\r\n"), QStringLiteral("\r"), QStringLiteral("\n"), QStringLiteral("ab c"),
                             QStringLiteral("中文"), QStringLiteral("，“”"), QStringLiteral("é"), QStringLiteral("\uFEFF"),
                             QStringLiteral("😀"), QStringLiteral("小说"), QString(QChar(0xD83D)), QString(QChar(0xDE00))};
  const QByteArray marks[] = {{}, Bytes({0xEF, 0xBB, 0xBF}), Bytes({0xFF, 0xFE}), Bytes({0xFE, 0xFF})};
  for (int round = 0; round < 1500; ++round) {
    QString text;
    for (int i = below(30); i > 0; --i) text += below(8) == 0 ? QString(below(80), u'长') : parts[below(int(parts.size()))];
    const QByteArray& mark = marks[below(4)];
    QByteArray bytes;
    if (mark.startsWith('\xFF') || mark.startsWith('\xFE')) {
      QStringEncoder encoder(mark.startsWith('\xFF') ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
      bytes = mark + QByteArray(encoder.encode(text));
    } else {
      bytes = mark + (below(2) == 0 ? text.toUtf8() : ToGbk(text));
    }
    for (int i = below(3); i > 0; --i) bytes.insert(below(int(bytes.size()) + 1), char(random()));  // a broken character
    if (below(4) == 0) bytes.chop(1);
    const QString whole = DecodeText(bytes);
    for (qsizetype piece : {2, 4, 10}) {
      ASSERT_EQ(Joined(bytes, piece), whole) << "round " << round << ", pieces of " << piece << ": " << bytes.toHex().toStdString();
    }
  }
}

TEST(PercentEncode, KeepsOnlyUnreservedCharacters) {
  struct Case {
    QString in;
    QByteArray out;
  } cases[] = {
      {QStringLiteral("azAZ09-._~"), "azAZ09-._~"},
      {QStringLiteral("a b"), "a%20b"},
      {QStringLiteral("a&b=c+d/e?f#g%"), "a%26b%3Dc%2Bd%2Fe%3Ff%23g%25"},
      {QStringLiteral("林"), "%E6%9E%97"},
      {QStringLiteral("13800138000"), "13800138000"},
      {QString(), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(PercentEncode(c.in), c.out) << c.in.toStdString();
}

TEST(BuildQuery, EncodesNamesAndValuesInOrder) {
  EXPECT_EQ(BuildQuery({{"usr", QStringLiteral("林 墨")}, {"score", "79.5"}, {"a&b", "="}}),
            QStringLiteral("usr=%E6%9E%97%20%E5%A2%A8&score=79.5&a%26b=%3D"));
  EXPECT_EQ(BuildQuery({}), QString());
}

TEST(FormatFloat, TrimsZerosAndNeverUsesExponent) {
  struct Case {
    double value;
    int decimals;
    const char* out;
  } cases[] = {
      {80, 6, "80"},           {79.5, 6, "79.5"},      {0, 6, "0"},
      {-0.0, 6, "0"},          {0.1 + 0.2, 6, "0.3"},  {-12.25, 6, "-12.25"},
      {2.0 / 3.0, 2, "0.67"},  {1e-7, 6, "0"},         {-1e-7, 6, "0"},
      {1e15, 6, "1000000000000000"}, {2200, 0, "2200"}, {99.999, 2, "100"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatFloat(c.value, c.decimals), QLatin1String(c.out)) << c.value;
}

TEST(FormatFloat, UsesPointUnderGermanLocale) {
  const std::string oldC = std::setlocale(LC_NUMERIC, nullptr);
  const QLocale oldQt;
  std::setlocale(LC_NUMERIC, "de_DE.UTF-8");  // may be missing here; the Qt default below is not
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  ASSERT_EQ(QLocale().decimalPoint(), QStringLiteral(","));

  EXPECT_EQ(FormatFloat(79.5), QStringLiteral("79.5"));
  EXPECT_EQ(FormatFloat(1234.125), QStringLiteral("1234.125"));

  QLocale::setDefault(oldQt);
  std::setlocale(LC_NUMERIC, oldC.c_str());
}

}  // namespace
}  // namespace morva
