/*
 * Turns a group index into a resource name, decodes a list's bytes and splits them into trimmed,
 * non-empty lines. It keeps only the items whose length matches the group, checks that enough are
 * left, and picks one of them at random. LoadWordList looks up the "TXT" resource and hands its
 * bytes to CheckWordList, which returns the items together with error text for the learner.
 */
#include "exercises/drills/word_lists.h"

#include "platform/named_resources.h"
#include "platform/random.h"
#include "platform/text_codec.h"

namespace morva {

namespace {
// U+3000, the ideographic space, is not caught by isSpace here, so it is listed on its own.
bool IsBlankOrControl(QChar c) { return c.isSpace() || c.category() == QChar::Other_Control || c == QChar(0x3000); }

// Walks inward from both ends, so a line of only blanks gives an empty string. For example, "
// 你好\t" gives "你好".
QString Trimmed(const QString& text) {
  qsizetype first = 0;
  qsizetype last = text.size();
  while (first < last && IsBlankOrControl(text[first])) ++first;
  while (last > first && IsBlankOrControl(text[last - 1])) --last;
  return text.mid(first, last - first);
}
}  // namespace

QString WordListName(int group) {
  if (group < 0 || group >= kWordGroupCount) return {};
  // The name is the item length: group 0 gives "TXT3" and group 12 gives "TXT15".
  return QStringLiteral("TXT%1").arg(group + 3);
}

QStringList ParseWordList(const QByteArray& gbk) {
  QString text = DecodeText(gbk);
  // Every break becomes LF so that one split handles CR LF, LF and CR alike.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  QStringList items;
  for (const QString& line : text.split(QLatin1Char('\n'))) {
    QString item = Trimmed(line);
    if (!item.isEmpty()) items.append(item);
  }
  return items;
}

WordList CheckWordList(int group, const QByteArray& bytes, bool present) {
  WordList list;
  const QString name = WordListName(group);
  if (name.isEmpty()) {
    list.error = QStringLiteral("没有这一组字数的训练（第 %1 组），请选择3字到15字训练。").arg(group + 1);
    return list;
  }
  const QString what = QStringLiteral("%1字训练").arg(group + 3);
  if (!present) {
    list.error = QStringLiteral("找不到%1的词组表，无法开始训练。").arg(what);
    return list;
  }
  for (const QString& item : ParseWordList(bytes)) {
    // Length is counted in QString code units. Group 2 keeps only 5-unit items; items of any other
    // length are dropped without error.
    if (item.size() == group + 3) list.items.append(item);
  }
  // The error marks the list as unusable, but the items gathered so far are still returned.
  if (list.items.size() < kMinWordListItems) {
    list.error = QStringLiteral("%1的词组表内容不足，无法开始训练。").arg(what);
  }
  return list;
}

WordList LoadWordList(int group) {
  const QString name = WordListName(group);
  // The resource is looked up only for a valid name; an invalid group reaches CheckWordList as not
  // present and gets the group error.
  const bool present = !name.isEmpty() && FindResource(QStringLiteral("TXT"), name);
  return CheckWordList(group, present ? LoadResource(QStringLiteral("TXT"), name) : QByteArray(), present);
}

// The caller must pass a non-empty list; the index comes from Random over the list's size.
const QString& PickWordGroup(const QStringList& items) { return items[Random(int(items.size()))]; }

}  // namespace morva
