// The word lists of the word-group drill (TXT3 ... TXT15) and the phrase list of the sentence-pick
// exercise, read from the resources as the program reads them: GBK bytes, split into items.
#include <QSet>
#include <QStringDecoder>
#include <gtest/gtest.h>

#include "platform/named_resources.h"

namespace morva {
namespace {

QString DecodeGbk(const QByteArray& bytes) {
  QStringDecoder gbk("GBK");
  const QString text = gbk.decode(bytes);
  EXPECT_FALSE(gbk.hasError());
  return text;
}

bool IsHan(QChar c) { return c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF; }

TEST(WordLists, EachListHasItsCountOfItemsOfItsLength) {
  const int counts[13] = {792, 792, 578, 574, 455, 377, 226, 219, 207, 175, 110, 119, 116};
  for (int length = 3; length <= 15; ++length) {
    const QString name = QStringLiteral("TXT%1").arg(length);
    SCOPED_TRACE(name.toStdString());
    const QByteArray bytes = LoadResource(QStringLiteral("TXT"), name);
    ASSERT_FALSE(bytes.isEmpty());
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF")) << "no byte-order mark";
    EXPECT_FALSE(bytes.endsWith('\n')) << "no line break after the last item";
    const QString text = DecodeGbk(bytes);
    // CR LF between items, never a lone CR or LF.
    EXPECT_EQ(text.count('\r'), text.count('\n'));
    EXPECT_EQ(text.count(QStringLiteral("\r\n")), text.count('\n'));
    const QStringList items = text.split(QStringLiteral("\r\n"));
    EXPECT_EQ(items.size(), counts[length - 3]);
    int padded = 0;
    QSet<QString> distinct;
    for (const QString& raw : items) {
      if (raw != raw.trimmed()) ++padded;
      const QString item = raw.trimmed();
      distinct.insert(item);
      ASSERT_EQ(item.size(), length) << raw.toStdString();
      for (QChar c : item) ASSERT_TRUE(IsHan(c)) << "not a Chinese character in " << raw.toStdString();
    }
    EXPECT_EQ(distinct.size(), items.size()) << "repeated items";
    // One item of TXT6 and one of TXT12 end in a blank that the drill trims away.
    EXPECT_EQ(padded, length == 6 || length == 12 ? 1 : 0);
  }
}

TEST(WordLists, PhraseListHas44NinePhrasesEachWithFourCharactersToOffer) {
  const QByteArray bytes = LoadResource(QStringLiteral("TXT"), QStringLiteral("PhraseList"));
  ASSERT_FALSE(bytes.isEmpty());
  EXPECT_FALSE(bytes.contains('\r'));
  EXPECT_FALSE(bytes.endsWith('\n'));
  const QStringList phrases = DecodeGbk(bytes).split('\n');
  ASSERT_EQ(phrases.size(), 44);
  EXPECT_EQ(QSet<QString>(phrases.begin(), phrases.end()).size(), 44);
  for (const QString& phrase : phrases) {
    SCOPED_TRACE(phrase.toStdString());
    ASSERT_EQ(phrase.size(), 9);
    for (QChar c : phrase) EXPECT_TRUE(IsHan(c));
    // Four different characters must always be on offer, and the asked position is the first
    // occurrence, so at least seven different characters keep every question answerable.
    EXPECT_GE(QSet<QChar>(phrase.begin(), phrase.end()).size(), 7);
  }
}

}  // namespace
}  // namespace morva
