/*
 * Random draws for the picture and card kinds, all through Random. Most draws avoid repeats either
 * by recording each value as its digits in a QString that DistinctDraw checks, or by a table of
 * taken values. The pairing board keeps one open card between a first and a second click.
 * ClassifyPairClick decides what a click means, and ResolvePair then ends the try.
 */
#include "exercises/kinds/logic/picture_draws.h"

#include "platform/random.h"

namespace morva {

int DistinctDraw(int n, QString* drawn) {
  int taken = 0;
  // The drawn values are counted before any draw, so the redraw loop below runs only while a free
  // value exists and always ends.
  for (int v = 0; v < n; ++v) taken += drawn->contains(QString::number(v)) ? 1 : 0;
  if (taken >= n) return -1;
  int value = Random(n);
  while (drawn->contains(QString::number(value))) value = Random(n);
  drawn->append(QString::number(value));
  return value;
}

OddOneOutQuestion DrawOddOneOut() {
  OddOneOutQuestion q;
  // The odd list is drawn again until it differs from the common list, so the two lists are never
  // the same.
  q.commonList = Random(3);
  do {
    q.oddList = Random(3);
  } while (q.oddList == q.commonList);
  q.oddPlace = Random(20);
  // Every place, the odd one too, gets a picture index from 0..11; which list it comes from is
  // decided by the odd place.
  for (int i = 0; i < 20; ++i) q.pictures[size_t(i)] = Random(12);
  return q;
}

std::array<int, 9> DrawGroupPictures() {
  // `taken` marks the pictures already given, so the nine cells get nine different pictures out of
  // twelve and the redraw always finds a free one.
  std::array<bool, 12> taken{};
  std::array<int, 9> group{};
  for (int i = 0; i < 9; ++i) {
    int r = Random(12);
    while (taken[size_t(r)]) r = Random(12);
    taken[size_t(r)] = true;
    group[size_t(i)] = r;
  }
  return group;
}

std::array<Removal, 6> DrawRemovals() {
  QString cells;
  QString candidates;
  std::array<Removal, 6> removals{};
  // Cells and candidates are recorded in separate strings, so the six cells are distinct from each
  // other and so are the six candidates.
  for (Removal& r : removals) {
    r.cell = DistinctDraw(9, &cells);
    r.candidate = DistinctDraw(6, &candidates);
  }
  return removals;
}

GroupCheck CheckGroup(const std::array<int, 9>& shown, const std::array<int, 9>& group) {
  // Both flags start true; any -1 clears allFilled, and any cell that differs from the original
  // clears allMatched.
  GroupCheck check{true, true};
  for (size_t i = 0; i < 9; ++i) {
    if (shown[i] < 0) check.allFilled = false;
    if (shown[i] != group[i]) check.allMatched = false;
  }
  return check;
}

int DrawPictureGroupList(QString* used) {
  auto isUsed = [used](int k) { return used->contains(QString::number(k) + QLatin1Char(',')); };
  bool any = false;
  // When all six lists are in `used`, it is cleared, so the draw below always finds a free list
  // and a new run begins.
  for (int k = 0; k < 6; ++k) any = any || !isUsed(k);
  if (!any) used->clear();
  int k = Random(6);
  while (isUsed(k)) k = Random(6);
  used->append(QString::number(k) + QLatin1Char(','));
  return k;
}

std::array<std::array<int, 4>, 4> DrawRowPictures() {
  std::array<std::array<int, 4>, 4> rows{};
  for (auto& row : rows)
    for (int& picture : row) picture = Random(9) + 1;
  return rows;
}

std::array<int, 4> DrawRowPlaces() {
  QString drawn;
  std::array<int, 4> places{};
  for (int& p : places) p = DistinctDraw(4, &drawn);
  return places;
}

std::array<int, 5> DrawCardColours() {
  QString drawn;
  std::array<int, 5> colours{};
  for (int& c : colours) c = DistinctDraw(7, &drawn);
  return colours;
}

TColor ColourCardColour(int index) {
  static constexpr TColor kColours[] = {clRed, clYellow, clBlue, clBlack, clGreen, clFuchsia, clAqua};
  // An index outside 0..6 gives white instead of reading past the table.
  return index >= 0 && index < 7 ? kColours[index] : clWhite;
}

std::array<int, 5> DrawCardPlaces() {
  QString drawn;
  std::array<int, 5> places{};
  for (int& p : places) p = DistinctDraw(5, &drawn);
  return places;
}

bool AddCardClick(QString* order, int flashNumber) {
  const QString digit = QString::number(flashNumber);
  // A second click on the same card is refused and leaves the order as it was.
  if (order->contains(digit)) return false;
  order->append(digit);
  return true;
}

// The flash numbers must have been clicked in the order 1 to 5.
bool ColourOrderRight(const QString& order) { return order == QLatin1String("12345"); }

std::array<int, 12> DrawPairs() {
  QString pictures;
  QString places;
  std::array<int, 12> cards{};
  // Each pair writes one picture twice: at place i and at 6 + q. If p = 4 and q = 2 on i = 0, then
  // cards[0] and cards[8] both hold 4.
  for (int i = 0; i < 6; ++i) {
    const int p = DistinctDraw(9, &pictures);
    cards[size_t(i)] = p;
    const int q = DistinctDraw(6, &places);
    cards[size_t(6 + q)] = p;
  }
  return cards;
}

PairClick ClassifyPairClick(const PairingBoard& board, int card) {
  // Out-of-range indexes and cards already paired are ignored before the open card is looked at.
  if (card < 0 || card >= 12 || board.paired[size_t(card)]) return PairClick::Ignore;
  if (board.open < 0) return PairClick::OpenFirst;
  if (board.open == card) return PairClick::Ignore;
  return PairClick::OpenSecond;
}

bool ResolvePair(PairingBoard* board, int second) {
  const int first = board->open;
  // The open card is cleared before any check, so the try ends even when the second card is
  // invalid or does not match.
  board->open = -1;
  if (first < 0 || second < 0 || second >= 12 || first == second) return false;
  if (board->picture[size_t(first)] != board->picture[size_t(second)]) return false;
  board->paired[size_t(first)] = true;
  board->paired[size_t(second)] = true;
  // One digit is appended per pair found; AllPairsFound treats six digits as the board being
  // complete.
  board->found.append(QString::number(board->picture[size_t(first)]));
  return true;
}

}  // namespace morva
