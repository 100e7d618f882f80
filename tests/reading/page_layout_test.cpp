// The page reader's arithmetic: lines that fit, wrapping, columns, the groups a column lights and their
// holds, speeds and page starts.
#include <gtest/gtest.h>

#include "reading/page_layout.h"

namespace morva {
namespace {

// Full-width characters 10 pixels wide, everything else 5.
double Fixed(QChar c) { return c.unicode() >= 0x2E80 ? 10.0 : 5.0; }

// Each case is height, line height and expected lines. A partly shown last line counts only when
// more than 92 per cent of it shows: 372/25 is 14.88, giving 14, and 374/25 is 14.96, giving 15.
// 23/25 is exactly 0.92, giving 0. A zero line height, or a zero or negative height, gives 0.
TEST(PageLayout, LinesThatFitCountALastLineOfWhichMoreThan92PerCentShows) {
  struct Case {
    int height, lineHeight, lines;
  } cases[] = {{372, 25, 14}, {374, 25, 15}, {375, 25, 15}, {24, 25, 1}, {23, 25, 0}, {24, 0, 0}, {0, 25, 0}, {-5, 25, 0}, {50, 25, 2}};
  for (const auto& c : cases) EXPECT_EQ(LinesThatFit(c.height, c.lineHeight), c.lines) << c.height << "/" << c.lineHeight;
}

// With Fixed, a width of 30 holds three full-width characters or six others. A trailing CR LF adds
// no empty line, but two in a row give one, and a lone CR or LF also breaks. In the comma case 一二
// would fill 20 pixels and leave ， to begin a line, so 二 moves down with it.
TEST(PageLayout, WrapsAtTheWidthAndAtEveryKindOfLineBreak) {
  struct Case {
    const char* text;
    double width;
    QStringList lines;
  } cases[] = {
      {"一二三四五六七", 30, {"一二三", "四五六", "七"}},
      {"一二\r\n三四", 100, {"一二", "三四"}},
      {"一二\r三四\n五", 100, {"一二", "三四", "五"}},
      {"一二\r\n\r\n三", 100, {"一二", "", "三"}},
      {"一二\r\n", 100, {"一二"}},
      {"", 100, {}},
      {"一二三", 5, {"一", "二", "三"}},  // at least one character per line
      {"ab cd efgh", 30, {"ab cd ", "efgh"}},
      {"ab cd efgh", 20, {"ab ", "cd ", "efgh"}},  // a word stays whole when there is a blank before it
      {"abcdefgh", 20, {"abcd", "efgh"}},       // a word longer than a line is cut
      {"一二，三", 20, {"一", "二，", "三"}},    // a comma does not begin a line
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WrapToWidth(QString::fromUtf8(c.text), c.width, Fixed), c.lines) << c.text;
  }
}

TEST(PageLayout, LineStartsFindTheLineOfACharacter) {
  std::vector<int> starts;
  const QStringList lines = WrapToWidth(QStringLiteral("一二三四五\r\n六七"), 30, Fixed, &starts);
  ASSERT_EQ(lines.size(), 3);
  EXPECT_EQ(starts, (std::vector<int>{0, 3, 7}));
  EXPECT_EQ(LineOfOffset(starts, 0), 0);
  EXPECT_EQ(LineOfOffset(starts, 4), 1);
  EXPECT_EQ(LineOfOffset(starts, 8), 2);
}

// At 10 pixels a character, 200 and 205 both give 20, since part of a character is not counted;
// 5000 would hold 500, but the count stops at 200.
TEST(PageLayout, CharsPerLineCountsTheTestTextsFirstLine) {
  EXPECT_EQ(CharsPerLine(200, Fixed), 20);
  EXPECT_EQ(CharsPerLine(205, Fixed), 20);
  EXPECT_EQ(CharsPerLine(5000, Fixed), 200);
}

// Margins of 40 left and right and 30 top and bottom leave 820 by 540 of a 900 by 600 panel.
// Columns are 80 apart, so two are (820 − 80)/2 = 370 wide. Three are (820 − 160)/3 = 220 wide,
// and the third starts at 40 + 2 × 300 = 640.
TEST(PageLayout, ColumnsShareThePanelWithTheirMargins) {
  EXPECT_EQ(ColumnRect(0, 1, 900, 600), QRect(40, 30, 820, 540));
  EXPECT_EQ(ColumnRect(1, 2, 900, 600), QRect(490, 30, 370, 540));
  EXPECT_EQ(ColumnRect(2, 3, 900, 600), QRect(640, 30, 220, 540));
  EXPECT_EQ(ColumnRect(0, 3, 100, 40), QRect(40, 30, 0, 0)) << "a panel too small gives empty columns, never negative ones";
}

// The hold is 60000 / speed × characters: at 1200 a minute, 20 characters take 1000 ms, a half
// line takes half of that, and two lines double it.
TEST(PageLayout, HoldsFollowSpeedCharactersAndLines) {
  EXPECT_EQ(HoldMs(1200, 20, false, 1), 1000);
  EXPECT_EQ(HoldMs(1200, 20, false, 2), 2000);
  EXPECT_EQ(HoldMs(1200, 20, true, 1), 500);
  EXPECT_EQ(HoldMs(1400, 21, false, 1), 899);  // 42.857… × 21 = 899.99…, truncated
  EXPECT_EQ(HoldMs(0, 20, false, 1), 0);
}

// Flattens each group to first line, count and part, at 1200 a minute and 20 characters a line, so
// whole schedules compare as plain tuples.
std::vector<std::tuple<int, int, LinePart>> Groups(int lines, int mode) {
  std::vector<std::tuple<int, int, LinePart>> out;
  for (const auto& g : ColumnSchedule(lines, mode, 1200, 20)) out.emplace_back(g.first, g.count, g.part);
  return out;
}

TEST(PageLayout, AColumnIsLitInStepsThenTheRestAsASmallerGroup) {
  using L = LinePart;
  // "3行加亮" on 10 lines: 0-2, 3-5, 6-8, then 9 alone.
  EXPECT_EQ(Groups(10, 6), (std::vector<std::tuple<int, int, L>>{{0, 3, L::Whole}, {3, 3, L::Whole}, {6, 3, L::Whole}, {9, 1, L::Whole}}));
  // "5行加亮" on 12 lines: 0-4, 5-9, then 10-11.
  EXPECT_EQ(Groups(12, 8), (std::vector<std::tuple<int, int, L>>{{0, 5, L::Whole}, {5, 5, L::Whole}, {10, 2, L::Whole}}));
  // "2个半行加亮" on 7 lines: left halves then right halves of 0-1, 2-3, 4-5, then line 6.
  EXPECT_EQ(Groups(7, 1), (std::vector<std::tuple<int, int, L>>{{0, 2, L::FirstHalf}, {0, 2, L::SecondHalf}, {2, 2, L::FirstHalf},
                                                                {2, 2, L::SecondHalf}, {4, 2, L::FirstHalf}, {4, 2, L::SecondHalf},
                                                                {6, 1, L::FirstHalf}, {6, 1, L::SecondHalf}}));
  // Fewer lines than one step: only the smaller group.
  EXPECT_EQ(Groups(2, 7), (std::vector<std::tuple<int, int, L>>{{0, 2, L::Whole}}));
  EXPECT_TRUE(Groups(0, 4).empty());
}

TEST(PageLayout, EachGroupHoldsForItsOwnSize) {
  const auto groups = ColumnSchedule(10, 6, 1200, 20);
  ASSERT_EQ(groups.size(), 4u);
  EXPECT_EQ(groups[0].holdMs, 3000);
  EXPECT_EQ(groups[3].holdMs, 1000);
  const auto halves = ColumnSchedule(1, 0, 1200, 20);
  ASSERT_EQ(halves.size(), 2u);
  EXPECT_EQ(halves[0].holdMs, 500);
}

TEST(PageLayout, HalfLinesSplitAtTheMiddleAndALineOfOneIsWholeInBoth) {
  EXPECT_EQ(HalfSpan(10, true), std::make_pair(0, 5));
  EXPECT_EQ(HalfSpan(10, false), std::make_pair(5, 5));
  EXPECT_EQ(HalfSpan(7, true), std::make_pair(0, 3));
  // Spans are start and length: the first half takes the smaller share, 3 of 7, and the second
  // half takes the rest.
  EXPECT_EQ(HalfSpan(7, false), std::make_pair(3, 4));
  EXPECT_EQ(HalfSpan(1, true), std::make_pair(0, 1));
  EXPECT_EQ(HalfSpan(1, false), std::make_pair(0, 1));
}

TEST(PageLayout, SpeedListRunsFrom600To10000) {
  const QStringList items = SpeedItems();
  ASSERT_EQ(items.size(), 41);
  EXPECT_EQ(items[0], "600字/分钟");
  EXPECT_EQ(items[3], "1200字/分钟");
  EXPECT_EQ(items[37], "8000字/分钟");
  EXPECT_EQ(items[40], "10000字/分钟");
  EXPECT_EQ(SpeedOfItem(items[3]), 1200);
  EXPECT_EQ(SpeedOfItem(QString()), 0);
}

// Arguments are the page's first line, lines per page, total lines and whether to go forward;
// going back from 20 stops at 0 rather than going negative.
TEST(PageLayout, PagesTurnByAWholePageAndStopAtTheEnds) {
  EXPECT_EQ(NextPageStart(0, 30, 100, true), 30);
  EXPECT_EQ(NextPageStart(90, 30, 100, true), -1) << "no page after the last";
  EXPECT_EQ(NextPageStart(70, 30, 100, true), -1) << "a page that would start at the end is not there";
  EXPECT_EQ(NextPageStart(20, 30, 100, false), 0);
  EXPECT_EQ(NextPageStart(60, 30, 100, false), 30);
}

}  // namespace
}  // namespace morva
