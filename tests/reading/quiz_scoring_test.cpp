// A stored question turned into its choices, and the points of a right answer by mode.
#include <gtest/gtest.h>

#include "reading/quiz_scoring.h"

namespace morva::test {
namespace {

// Options are split at commas; four or five make a usable question, three do not. right is the
// index of the option equal to the right text, compared exactly with blanks included, and -1 when
// none is equal; with three options it is still found (0) though the question is unusable. An
// unusable question carries a problem text, a usable one none.
TEST(QuizScoringTest, QuestionsThatCanBeAsked) {
  struct Case {
    const char* name;
    QString answer, isok;
    bool usable;
    int right;
  } cases[] = {
      {"four options", "甲,乙,丙,丁", "丙", true, 2},
      {"five pieces (a comma inside an option)", "甲,乙,丙,丁,戊", "戊", true, 4},
      {"three options", "甲,乙,丙", "甲", false, 0},
      {"no options", "", "甲", false, -1},
      {"right text not among them", "甲,乙,丙,丁", "戊", false, -1},
      {"right text differs in blanks", "甲,乙,丙,丁", "甲 ", false, -1},
      {"no right text", "甲,乙,丙,丁", "", false, -1},
  };
  for (const auto& c : cases) {
    const QuizQuestion q = ParseQuestion("问", c.answer, c.isok);
    EXPECT_EQ(q.usable, c.usable) << c.name;
    EXPECT_EQ(q.right, c.right) << c.name;
    EXPECT_EQ(q.problem.isEmpty(), c.usable) << c.name;
  }
}

TEST(QuizScoringTest, PointsModeNamesAndSlots) {
  EXPECT_FLOAT_EQ(PointsPerRightAnswer(1), 2.5f);
  EXPECT_FLOAT_EQ(PointsPerRightAnswer(3), 2.5f);
  EXPECT_FLOAT_EQ(PointsPerRightAnswer(4), 5.0f);
  EXPECT_FLOAT_EQ(40 * PointsPerRightAnswer(2), 100.0f) << "four articles of ten questions make the full score";
  EXPECT_FLOAT_EQ(20 * PointsPerRightAnswer(4), 100.0f) << "two articles of ten questions make the full score";
  EXPECT_EQ(ModeName(1), "线式阅读");
  EXPECT_EQ(ModeName(2), "直式阅读");
  EXPECT_EQ(ModeName(3), "面式阅读");
  EXPECT_EQ(ModeName(4), "自主阅读");
  EXPECT_EQ(ResultSlotOf(1), 19);
  EXPECT_EQ(ResultSlotOf(4), 22);
  EXPECT_EQ(ResultSlotOf(5), -1);
}

// The article's share is 25 points in modes 1 to 3 and 50 in mode 4, scaled by right over asked: 7
// of 10 gives 17.5, 2 of 4 in mode 4 gives 25, and nothing asked gives 0 with no division.
TEST(QuizScoringTest, AnArticleEarnsItsShareWhateverNumberOfQuestionsItAsks) {
  struct Case {
    int mode, right, asked;
    float points;
  } cases[] = {
      {1, 10, 10, 25}, {1, 7, 10, 17.5f}, {2, 5, 5, 25}, {2, 4, 5, 20}, {3, 3, 3, 25}, {3, 1, 3, 25.0f / 3},
      {4, 10, 10, 50}, {4, 5, 5, 50},     {4, 2, 4, 25}, {1, 0, 0, 0},  {4, 0, 7, 0},
  };
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(ArticlePoints(c.mode, c.right, c.asked), c.points) << c.mode << ": " << c.right << "/" << c.asked;
  }
  // All right is exactly the article's share, so four paced or two free articles make exactly 100.
  for (int asked = 1; asked <= 10; ++asked) {
    // Exact equality, not EXPECT_FLOAT_EQ: an all-right article must give its share with no
    // rounding left over, for every count from 1 to 10.
    EXPECT_EQ(4 * ArticlePoints(2, asked, asked), 100.0f) << asked;
    EXPECT_EQ(2 * ArticlePoints(4, asked, asked), 100.0f) << asked;
  }
}

}  // namespace
}  // namespace morva::test
