// The Schulte table: its sizes, the grid of its cells, the click order that counts as right and the
// shuffle of its numbers. No widgets here.
#pragma once

#include <QRect>
#include <QString>
#include <optional>
#include <vector>

namespace morva {

struct SchulteSize {
  int rows = 0;
  int columns = 0;
  int seconds = 0;  // time allowed for one table
};

// The ten table sizes: 12, 16, 25, 30, 36, 40, 49, 56, 64, 72 cells; nothing for any other count.
std::optional<SchulteSize> SchulteSizeFor(int cellCount);

// Cell `index` of a grid laid over `panel` (in the panel's parent's coordinates) whose lower
// `reservedHeight` pixels stay free: row-major, equal cells, integer division.
QRect SchulteCellRect(int index, const SchulteSize& size, const QRect& panel, int reservedHeight);

// "123456789101112" for 12: the numbers 1..n joined without separators.
QString SchulteExpectedSequence(int cellCount);
// The numbers clicked, joined the same way; right when it equals the expected sequence.
QString JoinClicked(const std::vector<int>& clicked);

// 1..n shuffled by n + 10 swaps of two independent draws of the program's generator.
std::vector<int> ShuffledSchulteNumbers(int cellCount);

// The table size of a lesson's eye-quotient sequence (lesson index 0-19); 0 outside.
int SchulteCellCountForLesson(int lessonIndex);

}  // namespace morva
