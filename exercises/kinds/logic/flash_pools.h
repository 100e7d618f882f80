// The characters of the flash-card kinds (7-10) and the phrases of the sentence pick (kind 15), without
// widgets: the pools, a flashed group and its decoys, the four choices, the phrase list and the
// position question. Everything random comes from the program's generator, so tests script it.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace morva {

constexpr int kFlashGroupLength = 7;

// The single-byte pool of kind 7..10; empty for any other kind.
QByteArray FlashPool(int kind);
// Seven characters of the pool, drawn independently (repeats allowed). Seeds the generator anew.
QString DrawFlashGroup(const QByteArray& pool);
// A copy of the group changed by passes of one or two random replacements until it differs.
QString DrawDecoy(const QString& group, const QByteArray& pool);

struct FlashChoices {
  int right = 0;  // 0..3
  std::array<QString, 4> captions;
};
// The group at a random place (seeding the generator anew first), a decoy at each other place.
FlashChoices DrawFlashChoices(const QString& group, const QByteArray& pool);

// How a card draws a group: the control character DEL (0x7F) shows as "⌂", the glyph it has on the
// classic PC character set, so that no card is ever blank where a character was flashed.
QString CardText(const QString& group);

// The phrase list: GBK text, one phrase a line.
QStringList SplitPhrases(const QByteArray& gbk);
// The phrase list of the resources; empty when it is missing.
QStringList LoadPhraseList();

struct SentencePick {
  std::array<QString, 4> offered;  // four different characters of the phrase
  int position = 0;                // 1-based first position of the asked character in the phrase
  QString asked;                   // the asked character
};
// Four different characters drawn from the phrase's positions, and one of them asked for by its first
// position. Nothing when the phrase has fewer than four different characters.
std::optional<SentencePick> DrawSentencePick(const QString& phrase);
// "词语中第N个字是什么，请选择！"
QString SentenceQuestion(int position);
int DistinctCharacters(const QString& text);

}  // namespace morva
