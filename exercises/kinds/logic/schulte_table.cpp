/*
 * Sizes, lays out, shuffles and sets the expected answer of a Schulte table. A lesson index gives
 * a cell count; the count selects the rows, columns and seconds, and the size places each cell
 * over the panel. The answer is judged as text: the clicked numbers joined together must equal
 * 1..n joined.
 */
#include "exercises/kinds/logic/schulte_table.h"

#include <array>
#include <utility>

#include "platform/random.h"

namespace morva {

std::optional<SchulteSize> SchulteSizeFor(int cellCount) {
  struct Row {
    int cells;
    SchulteSize size;
  };
  // From 30 cells on the time grows faster than the count.
  static constexpr std::array<Row, 10> kSizes = {{
      {12, {3, 4, 12}},
      {16, {4, 4, 16}},
      {25, {5, 5, 25}},
      {30, {5, 6, 36}},
      {36, {6, 6, 49}},
      {40, {5, 8, 54}},
      {49, {7, 7, 64}},
      {56, {7, 8, 72}},
      {64, {8, 8, 84}},
      {72, {9, 8, 96}},
  }};
  for (const auto& row : kSizes) {
    // Only an exact cell count matches a row; 20 cells, for example, gives nothing.
    if (row.cells == cellCount) return row.size;
  }
  return std::nullopt;
}

QRect SchulteCellRect(int index, const SchulteSize& size, const QRect& panel, int reservedHeight) {
  // A zero or negative row or column count returns an empty rectangle and avoids dividing by zero.
  if (size.rows <= 0 || size.columns <= 0) return {};
  const int w = panel.width() / size.columns;
  // For example, a 300x340 panel with 40 reserved pixels and a 5x5 size gives 60x60 cells; index 7
  // is row 1, column 2, at left+120, top+60.
  const int h = (panel.height() - reservedHeight) / size.rows;
  const int row = index / size.columns;
  const int column = index % size.columns;
  return QRect(panel.left() + column * w, panel.top() + row * h, w, h);
}

QString SchulteExpectedSequence(int cellCount) {
  QString text;
  for (int i = 1; i <= cellCount; ++i) text += QString::number(i);
  return text;
}

QString JoinClicked(const std::vector<int>& clicked) {
  QString text;
  for (int n : clicked) text += QString::number(n);
  return text;
}

std::vector<int> ShuffledSchulteNumbers(int cellCount) {
  std::vector<int> numbers;
  if (cellCount <= 0) return numbers;
  for (int i = 1; i <= cellCount; ++i) numbers.push_back(i);
  // Each swap uses two independent draws, so a swap with a == b leaves the order unchanged.
  for (int i = 0; i < cellCount + 10; ++i) {
    const int a = Random(cellCount);
    const int b = Random(cellCount);
    std::swap(numbers[size_t(a)], numbers[size_t(b)]);
  }
  return numbers;
}

int SchulteCellCountForLesson(int lessonIndex) {
  // Lessons 0-1 give 12 cells, 2-4 give 16, 5-9 give 25, 10-14 give 30 and 15-19 give 36.
  if (lessonIndex < 0 || lessonIndex > 19) return 0;
  if (lessonIndex <= 1) return 12;
  if (lessonIndex <= 4) return 16;
  if (lessonIndex <= 9) return 25;
  if (lessonIndex <= 14) return 30;
  return 36;
}

}  // namespace morva
