// Line breaking, paragraphs and pages of an article, with a fixed advance per character (a CJK
// character 2 units, an ASCII one 1), so each case says exactly where the lines must break.
#include <gtest/gtest.h>

#include "reading/text_layout.h"

namespace morva::test {
namespace {

double Units(const QString& s) {
  double w = 0;
  for (QChar c : s) w += c.isLowSurrogate() ? 0 : (c.unicode() < 0x80 ? 1 : 2);
  return w;
}

// One breaking case: the name reported on failure, the text as a single paragraph, the line width
// in Units, and the lines expected.
struct BreakCase {
  const char* name;
  QString text;
  double width;
  QStringList lines;
};

TEST(BreakLinesTest, BreaksBetweenCharactersAndKeepsPunctuationAndWordsTogether) {
  const BreakCase cases[] = {
      {"fits on one line", "春雨落在", 8, {"春雨落在"}},
      {"fills each line to its width", "一二三四五六七", 6, {"一二三", "四五六", "七"}},
      {"a comma never starts a line", "一二三，四五", 6, {"一二", "三，四", "五"}},
      {"a full stop goes with its word", "一二三。", 6, {"一二", "三。"}},
      {"two closing marks stay with the character", "一二三。”四", 8, {"一二", "三。”四"}},
      {"an opening quote never ends a line", "一二“三四", 6, {"一二", "“三四"}},
      {"a Latin word is not cut", "一二abc", 6, {"一二", "abc"}},
      {"a word longer than a line is cut", "abcdefgh", 3, {"abc", "def", "gh"}},
      {"narrower than a character: one a line", "一二", 1, {"一", "二"}},
      {"an emoji is never split", "一😀二", 4, {"一😀", "二"}},
      {"an emoji sequence stays whole", "👩‍👩‍👧一", 2, {"👩‍👩‍👧", "一"}},
      {"characters outside GBK", "𠀀𠀁", 2, {"𠀀", "𠀁"}},
      {"full-width blanks are characters", "　　一二", 4, {"　　", "一二"}},
  };
  for (const auto& c : cases) {
    // Each text goes in as a one-paragraph list, measured with Units.
    const QStringList lines = BreakLines({c.text}, c.width, Units);
    EXPECT_EQ(lines, c.lines) << c.name;
    for (const QString& l : lines) {
      // No line may be wider than the width, except a line of at most two code units (one
      // character, or one surrogate pair, on a line narrower than it) and the emoji sequence,
      // which is 10 units wide but must not be split.
      EXPECT_TRUE(Units(l) <= c.width || l.size() <= 2 || l == "👩‍👩‍👧") << c.name << ": " << l.toStdString();
    }
  }
}

TEST(BreakLinesTest, EmptyParagraphsAreEmptyLines) {
  // An empty paragraph becomes an empty line in its place, while an empty paragraph list gives no
  // lines at all.
  EXPECT_EQ(BreakLines({"一二", "", "三"}, 10, Units), (QStringList{"一二", "", "三"}));
  EXPECT_TRUE(BreakLines({}, 10, Units).isEmpty());
}

TEST(ArticleParagraphsTest, LineBreaksTabsAndTrailingBlanks) {
  struct Case {
    const char* name;
    QString text;
    QStringList paragraphs;
  } cases[] = {
      {"CR LF", "一\r\n二\r\n", {"一", "二"}},
      {"lone CR", "一\r二", {"一", "二"}},
      {"LF and blank line", "一\n\n二", {"一", "", "二"}},
      {"tab", "\t一", {"    一"}},
      {"trailing blanks and empty end", "一  \n\n \n", {"一"}},
      {"full-width indent kept", "　　一", {"　　一"}},
      {"empty", "", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(ArticleParagraphs(c.text), c.paragraphs) << c.name;
  // Line breaks of every style are dropped, not turned into blanks.
  EXPECT_EQ(JoinedArticleText("一\r\n二\r三"), "一二三");
}

// Lines per page count a last, partly shown line only when more than 92% of it shows: 495/100 is
// 4.95 and gives 5, while 491/100 is 4.91 and gives 4. A client shorter than a line, and a zero or
// negative line height, still give 1.
TEST(LinesPerPageTest, ALineShowingMoreThanNinetyTwoPercentCounts) {
  struct Case {
    double client, line;
    int lines;
  } cases[] = {
      {495, 100, 5}, {490, 100, 4}, {491, 100, 4}, {500, 100, 5}, {423, 93, 4},
      {50, 100, 1},  {0, 100, 1},   {400, 0, 1},   {400, -5, 1},
  };
  for (const auto& c : cases) EXPECT_EQ(LinesPerPage(c.client, c.line), c.lines) << c.client << "/" << c.line;
}

TEST(PagesTest, PagesOfLines) {
  const QStringList lines{"a", "b", "c", "d", "e"};
  EXPECT_EQ(PageOf(lines, 0, 2), (QStringList{"a", "b"}));
  EXPECT_EQ(PageOf(lines, 2, 2), (QStringList{"e"}));
  EXPECT_TRUE(PageOf(lines, 3, 2).isEmpty());
  EXPECT_TRUE(PageOf(lines, -1, 2).isEmpty());
  // Pages are counted from 0, and a page size of 0 is taken as 1, so PageCount(5, 0) is 5.
  EXPECT_EQ(PageOf(lines, 1, 0), (QStringList{"b"})) << "a page size of 0 means one line";
  EXPECT_EQ(PageCount(5, 2), 3);
  EXPECT_EQ(PageCount(0, 2), 0);
  EXPECT_EQ(PageCount(5, 0), 5);
}

TEST(FirstPartLengthTest, HalvesOfALine) {
  // A line of up to 6 characters is all first part; a longer one gets half, rounded down, but
  // never fewer than 6: 11 gives 6, 13 gives 6, 21 gives 10.
  const std::pair<int, int> cases[] = {{0, 0}, {5, 5}, {6, 6}, {11, 6}, {12, 6}, {13, 6}, {20, 10}, {21, 10}};
  for (auto [len, first] : cases) EXPECT_EQ(FirstPartLength(len), first) << len;
}

}  // namespace
}  // namespace morva::test
