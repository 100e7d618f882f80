// The Schulte table without a window: its ten sizes, the grid over the panel, the click order that
// counts as right, the shuffle, and the size a lesson gives it.
#include <algorithm>
#include <gtest/gtest.h>

#include "exercises/kinds/logic/schulte_table.h"
#include "platform/random.h"

namespace morva {
namespace {

TEST(SchulteTableTest, TheTenSizesAndNothingElse) {
  struct Row {
    int cells, rows, columns, seconds;
  };
  const Row rows[] = {{12, 3, 4, 12}, {16, 4, 4, 16}, {25, 5, 5, 25}, {30, 5, 6, 36}, {36, 6, 6, 49},
                      {40, 5, 8, 54}, {49, 7, 7, 64}, {56, 7, 8, 72}, {64, 8, 8, 84}, {72, 9, 8, 96}};
  for (const Row& r : rows) {
    const auto size = SchulteSizeFor(r.cells);
    ASSERT_TRUE(size) << r.cells;
    EXPECT_EQ(size->rows, r.rows) << r.cells;
    EXPECT_EQ(size->columns, r.columns) << r.cells;
    EXPECT_EQ(size->seconds, r.seconds) << r.cells;
    EXPECT_GE(size->rows * size->columns, r.cells) << "every number has a cell";
  }
  for (int other : {0, -12, 11, 13, 20, 73, 81}) EXPECT_FALSE(SchulteSizeFor(other)) << other;
}

TEST(SchulteTableTest, GridFillsThePanelAboveTheReservedBarRowByRow) {
  // 12 cells over a 1000 x 641 panel whose lower 41 px the question bar will take.
  const SchulteSize twelve = *SchulteSizeFor(12);
  const QRect panel(0, 0, 1000, 641);
  EXPECT_EQ(SchulteCellRect(0, twelve, panel, 41), QRect(0, 0, 250, 200));
  EXPECT_EQ(SchulteCellRect(3, twelve, panel, 41), QRect(750, 0, 250, 200));
  EXPECT_EQ(SchulteCellRect(4, twelve, panel, 41), QRect(0, 200, 250, 200));
  EXPECT_EQ(SchulteCellRect(11, twelve, panel, 41), QRect(750, 400, 250, 200));

  // 72 cells: 9 rows of 8, sizes truncated, the panel's own offset added.
  const SchulteSize seventyTwo = *SchulteSizeFor(72);
  const QRect offset(5, 7, 1003, 700);
  EXPECT_EQ(SchulteCellRect(0, seventyTwo, offset, 41), QRect(5, 7, 125, 73));
  EXPECT_EQ(SchulteCellRect(8, seventyTwo, offset, 41), QRect(5, 80, 125, 73));
  const QRect last = SchulteCellRect(71, seventyTwo, offset, 41);
  EXPECT_EQ(last, QRect(5 + 7 * 125, 7 + 8 * 73, 125, 73));
  EXPECT_LE(last.bottom(), offset.top() + offset.height() - 41) << "the last row stays above the bar";
}

TEST(SchulteTableTest, TheJoinedTextDecidesWhatIsRight) {
  EXPECT_EQ(SchulteExpectedSequence(12), "123456789101112");
  const QString expected = SchulteExpectedSequence(12);
  EXPECT_EQ(JoinClicked({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}), expected);
  // Another order whose digits join the same way counts as right, as the table has always judged.
  EXPECT_EQ(JoinClicked({12, 3, 4, 5, 6, 7, 8, 9, 10, 1, 1, 12}), expected);
  EXPECT_NE(JoinClicked({2, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}), expected);
  EXPECT_NE(JoinClicked({1, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}), expected);
}

TEST(SchulteTableTest, ShuffleKeepsEveryNumberOnce) {
  SetRandomSeed(7);
  for (int n : {12, 25, 72}) {
    std::vector<int> numbers = ShuffledSchulteNumbers(n);
    ASSERT_EQ(int(numbers.size()), n);
    std::sort(numbers.begin(), numbers.end());
    for (int i = 0; i < n; ++i) EXPECT_EQ(numbers[size_t(i)], i + 1);
  }

  // N + 10 swaps of two independent draws: here the first swaps the corners and the other 21 draw the
  // same place twice; the draw after them is the script's last value.
  std::vector<int> script = {0, 11};
  script.insert(script.end(), 2 * 21, 5);
  script.push_back(7);
  SetRandomScript(script);
  const std::vector<int> corners = ShuffledSchulteNumbers(12);
  EXPECT_EQ(corners, (std::vector<int>{12, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 1}));
  EXPECT_EQ(Random(100), 7) << "exactly 2 x (12 + 10) draws";
}

TEST(SchulteTableTest, SizeOfTheLessonSequenceByLessonBand) {
  const std::pair<int, int> rows[] = {{-1, 0}, {0, 12}, {1, 12}, {2, 16}, {4, 16}, {5, 25}, {7, 25},
                                      {9, 25}, {10, 30}, {14, 30}, {15, 36}, {19, 36}, {20, 0}};
  for (const auto& [lesson, cells] : rows) EXPECT_EQ(SchulteCellCountForLesson(lesson), cells) << lesson;
}

}  // namespace
}  // namespace morva
