/*
 * Builds the single-byte pools of the flash kinds and draws from them through the program's
 * generator: a seven-character group, decoys that differ from it, and four choices with one of
 * them right. It also splits the phrase list into trimmed lines and draws four distinct characters
 * of a phrase with the first position of one of them.
 */
#include "exercises/kinds/logic/flash_pools.h"

#include <QSet>
#include <algorithm>

#include "platform/named_resources.h"
#include "platform/random.h"
#include "platform/text_codec.h"

namespace morva {

namespace {
// Draws pick a character by its position in the pool, so the byte order here decides which
// character a scripted generator value gives.
QByteArray SymbolPool() {
  QByteArray pool;
  pool += char(0x21);
  pool += char(0x22);
  pool += char(0x24);  // "$" before "#"
  pool += char(0x23);
  for (int c = 0x25; c <= 0x2F; ++c) pool += char(c);
  for (int c = 0x3A; c <= 0x40; ++c) pool += char(c);
  for (int c = 0x5B; c <= 0x60; ++c) pool += char(c);
  for (int c = 0x7B; c <= 0x7F; ++c) pool += char(c);
  return pool;
}
const QByteArray kLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

QChar PoolChar(const QByteArray& pool, int i) { return QChar(uchar(pool[i])); }
}  // namespace

QByteArray FlashPool(int kind) {
  switch (kind) {
    case 7: return "0123456789";
    case 8: return SymbolPool();
    case 9: return kLetters;
    case 10: return SymbolPool() + kLetters;
    default: return {};
  }
}

QString DrawFlashGroup(const QByteArray& pool) {
  QString group;
  if (pool.isEmpty()) return group;
  Randomize();
  for (int i = 0; i < kFlashGroupLength; ++i) group += PoolChar(pool, Random(int(pool.size())));
  return group;
}

QString DrawDecoy(const QString& group, const QByteArray& pool) {
  QString decoy = group;
  // With fewer than two pool characters a replacement cannot be relied on to differ, so a '?' is
  // appended instead.
  if (pool.size() < 2 || group.isEmpty()) return decoy + QChar('?');  // nothing to vary with
  // Changes pile up across passes; a pass that puts back the same characters simply runs again.
  while (decoy == group) {
    const int m = Random(2) + 1;
    for (int i = 0; i < m; ++i) {
      const int place = Random(int(group.size()));  // the place first, then its new character
      decoy[place] = PoolChar(pool, Random(int(pool.size())));
    }
  }
  return decoy;
}

FlashChoices DrawFlashChoices(const QString& group, const QByteArray& pool) {
  FlashChoices choices;
  Randomize();
  choices.right = Random(4);
  for (int i = 0; i < 4; ++i) choices.captions[size_t(i)] = i == choices.right ? group : DrawDecoy(group, pool);
  return choices;
}

QString CardText(const QString& group) {
  QString text = group;
  text.replace(QChar(0x7F), QChar(0x2302));
  return text;
}

QStringList SplitPhrases(const QByteArray& gbk) {
  QStringList lines = DecodeText(gbk).split(QChar('\n'));
  for (QString& line : lines) line = line.trimmed();
  // Drops lines that were blank or only white space before trimming.
  lines.removeAll(QString());
  return lines;
}

QStringList LoadPhraseList() { return SplitPhrases(LoadResource(QStringLiteral("TXT"), QStringLiteral("PhraseList"))); }

int DistinctCharacters(const QString& text) {
  QSet<QChar> seen;
  for (QChar c : text) seen.insert(c);
  return int(seen.size());
}

std::optional<SentencePick> DrawSentencePick(const QString& phrase) {
  // Without four distinct characters the draw loop below could never finish.
  if (DistinctCharacters(phrase) < 4) return std::nullopt;
  SentencePick pick;
  const int length = int(phrase.size());
  for (int i = 0; i < 4; ++i) {
    QString c;
    // Characters are drawn by position, so one that repeats in the phrase is more likely to be
    // drawn.
    do c = phrase.at(Random(length));
    while (std::find(pick.offered.begin(), pick.offered.begin() + i, c) != pick.offered.begin() + i);
    pick.offered[size_t(i)] = c;
  }
  pick.asked = pick.offered[size_t(Random(4))];
  // indexOf finds the first occurrence, so in "ABCA" an asked "A" gives position 1.
  pick.position = int(phrase.indexOf(pick.asked)) + 1;
  return pick;
}

QString SentenceQuestion(int position) { return QStringLiteral("词语中第%1个字是什么，请选择！").arg(position); }

}  // namespace morva
