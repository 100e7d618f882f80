// Full scores and points per item, and the result titles.
#include <cmath>
#include <gtest/gtest.h>

#include "course/kind_table.h"

namespace morva::test {
namespace {

TEST(ScoringTest, QuotaOfEveryItemNumber) {
  struct Row {
    int item;
    int full;
    const char* points;  // nullptr: the text is left as it was
  };
  const Row rows[] = {
      {0, 0, nullptr},  {1, 6, "1.5"},   {6, 6, "1.5"},   {7, 7, "1"},      {10, 7, "1"},     {11, 4, "2"},
      {12, 5, "1"},     {13, 4, "2"},    {14, 4, "2"},    {15, 7, "1"},     {16, 6, "1"},     {17, 2, "1"},
      {18, 4, "1"},     {19, 100, "1"},  {20, 100, "2.5"}, {22, 100, "2.5"}, {23, 100, "5"},  {24, 0, nullptr},
      {-2, 0, nullptr}, {-1, 0, nullptr},
  };
  for (const Row& r : rows) {
    QString points = "unchanged";
    EXPECT_EQ(GetExerciseQuota(points, r.item), r.full) << r.item;
    EXPECT_EQ(points, r.points ? QString(r.points) : QString("unchanged")) << r.item;
  }

  int sum = 0;
  for (int kind = 1; kind <= 18; ++kind) {
    QString points;
    sum += GetExerciseQuota(points, kind);
    // A kind's full score is reached with every question right: a whole number of questions.
    EXPECT_EQ(std::fmod(GetExerciseQuota(points, kind) / points.toDouble(), 1.0), 0.0) << kind;
  }
  EXPECT_EQ(sum, 100) << "the eye-quotient total of a lesson tops out at 100";
}

TEST(ScoringTest, ResultTitlesOfTheKinds) {
  const std::pair<int, const char*> rows[] = {{0, ""},        {1, "横之测试"},  {3, "8字形测试"}, {10, "综合闪卡"},
                                              {11, "舒尔特表"}, {18, "图片配对"}, {19, ""},        {-1, ""}};
  for (const auto& [kind, title] : rows) EXPECT_EQ(ResultTitle(kind), QString(title)) << kind;
}

}  // namespace
}  // namespace morva::test
