// The random parts of the picture and card kinds, without widgets: which pictures a question shows,
// where, and how an answer compares. Every draw goes through the program's one generator (Random).
#pragma once

#include <QString>
#include <array>

#include "platform/colors.h"

namespace morva {

// A draw of 0..n-1 that is not yet in `drawn` (single-digit values written one after another); the
// value is appended. -1 when every value is already drawn.
int DistinctDraw(int n, QString* drawn);

// 与众不同: 20 places; all but one show pictures of the common list, the odd place one of another list.
struct OddOneOutQuestion {
  int commonList = 0;  // 0..2
  int oddList = 0;     // 0..2, never the common list
  int oddPlace = 0;    // 0..19
  std::array<int, 20> pictures{};  // picture index 0..11 of each place
};
OddOneOutQuestion DrawOddOneOut();

// 物归原位: nine distinct pictures of one list for the group's cells (cell order 0..8).
std::array<int, 9> DrawGroupPictures();
// Six cells emptied, each picture handed to one of the six candidates.
struct Removal {
  int cell = 0;       // 0..8, all six different
  int candidate = 0;  // 0..5, all six different
};
std::array<Removal, 6> DrawRemovals();
// The group as shown against the group as it was; -1 is an empty cell.
struct GroupCheck {
  bool allFilled = false;
  bool allMatched = false;
};
GroupCheck CheckGroup(const std::array<int, 9>& shown, const std::array<int, 9>& group);

// 图组闪视: a list of the six not yet in `used` ("k," items), appended there. When all six were used
// the run starts over with them.
int DrawPictureGroupList(QString* used);
// Pictures 1..9 of each of the four rows (repeats allowed).
std::array<std::array<int, 4>, 4> DrawRowPictures();
// The place 0..3 of each row after the flash, all different.
std::array<int, 4> DrawRowPlaces();

// 色卡有序: five different colours of the seven, for the cards in order.
std::array<int, 5> DrawCardColours();
TColor ColourCardColour(int index);
// The place 0..4 in the row of each card, all different.
std::array<int, 5> DrawCardPlaces();
// Appends the digit of the card's flash number (1..5) to the click order unless it is there already;
// false then.
bool AddCardClick(QString* order, int flashNumber);
// The order is right when the cards were clicked as they flashed.
bool ColourOrderRight(const QString& order);

// 图片配对: twelve cards, six pairs of distinct pictures 0..8; the first card of each pair among the
// first six places, its partner among the last six.
std::array<int, 12> DrawPairs();

// The tries of one pairing question.
struct PairingBoard {
  std::array<int, 12> picture{};
  std::array<bool, 12> paired{};
  int open = -1;  // the card uncovered first in this try
  QString found;  // picture digit of each pair found
};
enum class PairClick { Ignore, OpenFirst, OpenSecond };
// What a click on `card` does: nothing on a paired card or the open card itself.
PairClick ClassifyPairClick(const PairingBoard& board, int card);
// Ends a try of two cards: a pair is kept (true), otherwise both turn back. The try is over either way.
bool ResolvePair(PairingBoard* board, int second);
inline bool AllPairsFound(const PairingBoard& board) { return board.found.size() >= 6; }

}  // namespace morva
