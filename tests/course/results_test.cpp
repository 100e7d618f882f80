// What a finished kind does to the lesson's progress, without a window: its slot, the totals, the stage
// tiers at the pass mark, the lesson's pass and the full-score mark; and the kind table against the
// full scores.
#include <gtest/gtest.h>

#include "course/results.h"
#include "course/kind_table.h"

namespace morva {
namespace {

using Results = std::array<ExerciseResult, kItemCount>;

TEST(ExerciseResultTest, ScoreTextIsTheShortestDecimal) {
  EXPECT_EQ(ScoreText(4.5f), "4.5");
  EXPECT_EQ(ScoreText(6.0f), "6");
  EXPECT_EQ(ScoreText(0.0f), "0");
  EXPECT_EQ(ScoreText(1.5f + 1.5f + 1.5f), "4.5");
}

TEST(ExerciseResultTest, StageTiersAtThePassMark) {
  struct Row {
    float otherKinds;  // the 17 other kinds together
    float modes;       // each of reading modes 1-3
    float freeReading;
    bool switched;
    StageButtons buttons;
    int passed;
  };
  // The Schulte kind adds its 4 points to what the other kinds hold.
  const Row rows[] = {
      {75.5f, 100, 100, false, {}, 0},                  // 79.5: nothing changes
      {76.0f, 0, 0, true, {false, true, false}, 0},     // exactly 80 opens method practice
      {76.0f, 79.5f, 0, true, {false, true, false}, 0},
      {76.0f, 80, 0, true, {false, false, true}, 0},    // each mode exactly 80 opens independent use
      {76.0f, 80, 79.5f, true, {false, false, true}, 0},
      {76.0f, 80, 80, true, {true, true, true}, 1},     // free reading at 80 passes the lesson
  };
  for (const Row& r : rows) {
    Results results{};
    results[0].score = r.otherKinds;
    results[19].score = results[20].score = results[21].score = r.modes;
    results[22].score = r.freeReading;
    LessonState lesson;
    const KindResult outcome = RecordItemResult(lesson, results, 10, 4.0f, 2, 0, 4);
    EXPECT_FLOAT_EQ(lesson.score, r.otherKinds + 4) << r.otherKinds;
    EXPECT_FLOAT_EQ(lesson.methodScore, 3 * r.modes);
    EXPECT_FLOAT_EQ(lesson.selfUseScore, r.freeReading);
    ASSERT_EQ(outcome.buttons.has_value(), r.switched) << r.otherKinds << " " << r.modes << " " << r.freeReading;
    if (r.switched) {
      EXPECT_EQ(*outcome.buttons, r.buttons) << r.modes << " " << r.freeReading;
    }
    EXPECT_EQ(lesson.passed, r.passed);
  }
}

TEST(ExerciseResultTest, TheSlotTheFullScoreMarkAndAPassThatStays) {
  Results results{};
  results[10] = {4, 1, "课程11", 2, 0, 33};
  LessonState lesson{90, 250, 90, 1};
  const KindResult outcome = RecordItemResult(lesson, results, 10, 2.0f, 1, 1, 4);
  EXPECT_FALSE(outcome.fullScore);
  EXPECT_EQ(results[10].passed, 0) << "a missed full score clears the slot's mark";
  EXPECT_FLOAT_EQ(results[10].score, 2);
  EXPECT_EQ(results[10].rightCount, 1);
  EXPECT_EQ(results[10].wrongCount, 1);
  EXPECT_EQ(results[10].name, "课程11") << "name and timer are not the result's";
  EXPECT_EQ(results[10].timer, 33);
  EXPECT_FLOAT_EQ(lesson.score, 2) << "the total is recomputed from the slots, not added to";
  EXPECT_EQ(lesson.passed, 1) << "a result never takes a pass away";

  EXPECT_TRUE(RecordItemResult(lesson, results, 0, 6.0f, 4, 0, 6).fullScore);
  EXPECT_EQ(results[0].passed, 1);

  Results untouched{};
  LessonState none;
  EXPECT_FALSE(RecordItemResult(none, untouched, -1, 4.0f, 2, 0, 0).buttons);
  EXPECT_FALSE(RecordItemResult(none, untouched, kItemCount, 4.0f, 2, 0, 0).buttons);
  for (const auto& slot : untouched) EXPECT_FLOAT_EQ(slot.score, 0);
}

TEST(ExerciseResultTest, EveryKindReachesItsFullScoreWithAllQuestionsRight) {
  for (int kind = 1; kind <= kKindCount; ++kind) {
    QString points;
    const int full = GetExerciseQuota(points, kind);
    EXPECT_DOUBLE_EQ(KindInfo(kind).questions * points.toDouble(), full) << kind;
    EXPECT_FALSE(KindInfo(kind).title.isEmpty());
    EXPECT_TRUE(KindInfo(kind).description.startsWith("    ")) << kind;
  }
  EXPECT_EQ(KindInfo(13).description.count(' '), 13) << "ten leading blanks and three inside";
  EXPECT_EQ(KindInfo(0).questions, 0);
  EXPECT_EQ(KindInfo(19).questions, 0);
}

}  // namespace
}  // namespace morva
