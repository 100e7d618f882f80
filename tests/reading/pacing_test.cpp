// The paced modes' arithmetic: routine by mode and lesson, time budget and step time, the units each
// step lights, and the due times that keep the pace over a whole article.
#include <gtest/gtest.h>

#include "reading/pacing.h"

namespace morva::test {
namespace {

// Mode 1 changes routine at lessons 2 and 10, and mode 2 at lesson 10. Modes 3 and 4 ignore the
// lesson, and modes outside 1 to 4 get no routine. A lesson of -1 falls in the lowest band.
TEST(PacingTest, RoutineByModeAndLessonBand) {
  struct Case {
    int mode, lesson;
    Routine routine;
  } cases[] = {
      {1, -1, Routine::LineByHalves},    {1, 1, Routine::LineByHalves},      {1, 2, Routine::LineOneInMiddle},  {1, 9, Routine::LineOneInMiddle},
      {1, 10, Routine::LineTwoInMiddle},    {1, 19, Routine::LineTwoInMiddle},     {2, -1, Routine::VerticalOneLine}, {2, 9, Routine::VerticalOneLine},
      {2, 10, Routine::VerticalTwoLines}, {3, 0, Routine::Area},       {3, 19, Routine::Area},  {4, 5, Routine::Free},
      {0, 5, Routine::None},      {5, 5, Routine::None},
  };
  for (const auto& c : cases) EXPECT_EQ(RoutineFor(c.mode, c.lesson), c.routine) << c.mode << "/" << c.lesson;
}

TEST(PacingTest, StepTimes) {
  struct Case {
    Routine routine;
    int chars;
    double speed;
    int lines;
    int stepMs;
  } cases[] = {
      {Routine::LineByHalves, 1200, 600, 100, 560},     {Routine::LineOneInMiddle, 1200, 600, 100, 1160},
      {Routine::LineTwoInMiddle, 1200, 600, 100, 2360},    {Routine::VerticalOneLine, 600, 1200, 50, 520},
      {Routine::VerticalTwoLines, 600, 1200, 50, 1095}, {Routine::Area, 600, 1200, 50, 1680},
      {Routine::VerticalOneLine, 100, 1200, 100, 0},  // 50 ms a line, less than the 80 taken off
      {Routine::LineOneInMiddle, 1200, 600, 0, 0},         // no lines: no steps
      {Routine::LineOneInMiddle, 10, 0, 1, 599960},        // speed 0 counts as one character a minute
      {Routine::LineOneInMiddle, 1000, 600, 7, 14245},     // 14285.7 ms a line is cut to 14285, not rounded up
      {Routine::VerticalTwoLines, 1000, 600, 7, 28466}, // two lines a step: 28571.4 cut to 28571, less 105
  };
  // The budget is chars divided by speed, in minutes: 1200 at 600 a minute is 120,000 ms, or 1,200
  // ms for each of 100 lines. Step times sit below the reading time of their lines. For example,
  // 1,160 is 1,200 less 40 for one line in the middle, and 520 is 600 less 80 for one vertical
  // line.
  for (const auto& c : cases) {
    EXPECT_EQ(StepTimeMs(SettingsOf(c.routine), TimeBudgetMs(c.chars, c.speed), c.lines), c.stepMs)
        << int(c.routine) << " " << c.chars << "/" << c.speed << "/" << c.lines;
  }
}

// A count given as digits, with blanks around it allowed, is taken as is. Words, an empty string
// or 0 fall back to counting the text, where a lone carriage return also adds two: 一\r二 gives 4.
TEST(PacingTest, CharactersFromWordsOrTheText) {
  EXPECT_EQ(ArticleChars("600", "abc"), 600);
  EXPECT_EQ(ArticleChars(" 42 ", "abc"), 42);
  EXPECT_EQ(ArticleChars("六百", "一二\r\n三"), 5) << "a line break counts two";
  EXPECT_EQ(ArticleChars("", "一\r二"), 4);
  EXPECT_EQ(ArticleChars("0", "一二"), 2);
}

// The rows each step lights, as "first-last"; -1 for a step that lights nothing.
std::vector<std::string> LitRows(const PacedArticle& a) {
  std::vector<std::string> out;
  for (const auto& s : a.steps) {
    out.push_back(s.row < 0 ? "-" : std::to_string(s.row) + "-" + std::to_string(s.endRow));
  }
  return out;
}

// Numbered lines, so each page row can be told apart.
QStringList Lines(int n) {
  QStringList l;
  for (int i = 0; i < n; ++i) l.append(QStringLiteral("第%1行文字").arg(i));
  return l;
}

TEST(PacedStepsTest, UnitsAreCutFromTheTopOfEachPage) {
  using V = std::vector<std::string>;
  EXPECT_EQ(LitRows(PacedSteps(Routine::VerticalOneLine, Lines(3), 10)), (V{"0-0", "1-1", "2-2"}));
  EXPECT_EQ(LitRows(PacedSteps(Routine::VerticalTwoLines, Lines(10), 10)), (V{"0-1", "2-3", "4-5", "6-7", "8-9"}));
  EXPECT_EQ(LitRows(PacedSteps(Routine::Area, Lines(10), 10)), (V{"0-2", "3-5", "6-8", "9-9"}));
  EXPECT_EQ(LitRows(PacedSteps(Routine::VerticalTwoLines, Lines(7), 7)), (V{"0-1", "2-3", "4-5", "6-6"}));
  EXPECT_EQ(LitRows(PacedSteps(Routine::Area, Lines(9), 7)), (V{"0-2", "3-5", "6-6", "0-1"}));
  const PacedArticle twoPages = PacedSteps(Routine::Area, Lines(9), 7);
  ASSERT_EQ(twoPages.pages.size(), 2u);
  EXPECT_EQ(twoPages.pages[1].size(), 2);
  EXPECT_TRUE(twoPages.steps[3].turnsPage);
  EXPECT_TRUE(PacedSteps(Routine::Area, {}, 7).steps.empty()) << "an empty article has no steps";
}

TEST(PacedStepsTest, LineReadingALightsEachLineInTwoHalves) {
  // A line of five lies wholly in the first half, so its second step lights nothing. The empty
  // line gives two empty steps, and the line of 13 splits at column 6.
  const PacedArticle a = PacedSteps(Routine::LineByHalves, {"一二三四五", "", "一二三四五六七八九十一二三"}, 10);
  ASSERT_EQ(a.steps.size(), 6u) << "every line two steps, an empty half and an empty line too";
  EXPECT_EQ(a.steps[0].endColumn, 5);
  EXPECT_EQ(a.steps[1].row, -1) << "a line of 5: the second half is empty";
  EXPECT_EQ(a.steps[2].row, -1);
  EXPECT_EQ(a.steps[3].row, -1);
  EXPECT_EQ(a.steps[4].endColumn, 6);
  EXPECT_EQ(a.steps[5].column, 6);
  EXPECT_EQ(a.steps[5].endColumn, 13);
}

TEST(PacedStepsTest, LineReadingBAndCShowTheUnitInTheMiddleRows) {
  // With five rows, line reading B puts each line on its own page at row 2, with blank rows above,
  // one page per step.
  const PacedArticle b = PacedSteps(Routine::LineOneInMiddle, Lines(3), 5);
  ASSERT_EQ(b.steps.size(), 3u);
  EXPECT_EQ(b.pages[1][2], "第1行文字");
  EXPECT_EQ(b.pages[1][0], " ");
  EXPECT_EQ(b.steps[1].row, 2);

  const PacedArticle c = PacedSteps(Routine::LineTwoInMiddle, Lines(3), 5);
  ASSERT_EQ(c.steps.size(), 2u) << "an odd last line is shown alone";
  EXPECT_EQ(c.pages[1][2], "第2行文字");
  EXPECT_EQ(c.pages[1][3], "");
  EXPECT_EQ(c.pages[1][4], "第1行文字") << "the previous pair's second line stays, unlit, below";
  EXPECT_EQ(c.steps[0].endRow, 3);
}

TEST(PaceClockTest, DueTimesComeFromTheStartAndPausesMoveThemOn) {
  PaceClock clock(10'000, 250);
  // A step's due time is the start plus (step+1) step times plus paused time. Step 0 is 10,000 +
  // 250 = 10,250, and step 99 is 10,000 + 100×250 = 35,000.
  EXPECT_EQ(clock.DueOf(0), 10'250u);
  EXPECT_EQ(clock.DueOf(99), 35'000u) << "step 100 is due 100 steps after the start, however late the others ran";
  clock.Paused(11'000, 14'000);
  // The 3,000 ms pause moves step 4 from 11,250 to 14,250.
  EXPECT_EQ(clock.DueOf(4), 14'250u);
  clock.Paused(20'000, 19'000);
  EXPECT_EQ(clock.DueOf(4), 14'250u) << "a pause that ends before it began adds nothing";
  EXPECT_EQ(PaceClock(0, -5).DueOf(3), 0u) << "a step time below 0 is 0";
}

}  // namespace
}  // namespace morva::test
