// The word-group drill's lists: TXT3 … TXT15, GBK text with one item per line (CR LF between items),
// each item as many characters as the number in its name. Picking a group to show.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace morva {

constexpr int kWordGroupCount = 13;  // groups 0-12: 3 to 15 characters
// Fewer usable groups than this make no drill: the same few would come round again and again.
constexpr int kMinWordListItems = 20;

// "TXT3" for group 0 … "TXT15" for group 12; empty for any other group.
QString WordListName(int group);

// The items of a list: split at line breaks (CR LF, LF or CR), blanks and control characters trimmed at
// both ends, empty items dropped.
QStringList ParseWordList(const QByteArray& gbk);

// A list is usable when it holds at least kMinWordListItems items of the group's length; items of
// another length are left out.
struct WordList {
  QStringList items;
  QString error;  // what the learner is told when the list cannot be used; empty when it can
  bool Usable() const { return error.isEmpty(); }
};
// Reads the list of a group from the program's resources (kind "TXT").
WordList LoadWordList(int group);
// The same from given bytes (tests); `present` false stands for a missing resource.
WordList CheckWordList(int group, const QByteArray& bytes, bool present);

// A group picked uniformly at random from the list (the list is not empty).
const QString& PickWordGroup(const QStringList& items);

}  // namespace morva
