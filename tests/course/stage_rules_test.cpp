// Which stages a lesson's progress opens, and the drill parameters of each lesson band.
#include <gtest/gtest.h>

#include "course/stage_rules.h"

namespace morva {
namespace {

// Stages open in order: an eye-quotient score of at least 80 moves on from eye training to method
// practice, all three reading modes at 80 or more then open self use, and a passed lesson opens
// everything. At 79.5 only eye training is open, even with every mode at 100.
TEST(LessonRulesTest, StagesOpenOneAfterTheOtherAtThePassMark) {
  struct Case {
    const char* name;
    LessonState lesson;
    float lineReading, verticalReading, areaReading;
    StageButtons want;
  };
  const Case cases[] = {
      {"nothing done", {0, 0, 0, 0}, 0, 0, 0, {true, false, false}},
      {"eye-quotient just short", {79.5f, 0, 0, 0}, 100, 100, 100, {true, false, false}},
      {"eye-quotient exactly at the mark", {80.0f, 0, 0, 0}, 0, 0, 0, {false, true, false}},
      {"one reading mode short", {85, 0, 0, 0}, 80, 80, 79.5f, {false, true, false}},
      {"third mode at 70", {90, 0, 0, 0}, 95, 85, 70, {false, true, false}},
      {"every mode exactly at the mark", {80, 240, 0, 0}, 80, 80, 80, {false, false, true}},
      {"passed opens everything", {10, 0, 0, 1}, 0, 0, 0, {true, true, true}},
  };
  for (const auto& c : cases) {
    const StageButtons got = OpenStages(c.lesson, c.lineReading, c.verticalReading, c.areaReading);
    EXPECT_EQ(got, c.want) << c.name << ": " << got.eyeTraining << got.methodPractice << got.selfUse;
  }
}

TEST(LessonRulesTest, DrillParametersFollowTheLessonBand) {
  struct Case {
    int lesson;
    DrillParameters drill;
    std::optional<float> speed;
  };
  // Out-of-range lessons get 250 ms and 10 s with no reading speed. In the lessons shown the speed
  // is 600 + 100 × lesson (lesson 7 gives 1300) up to lesson 19, and lesson 20 gets 1200.
  const Case cases[] = {
      {-1, {250, 10}, std::nullopt},
      {0, {300, 6}, 600.0f},
      {4, {300, 6}, 1000.0f},
      {5, {280, 6}, 1100.0f},
      {7, {280, 6}, 1300.0f},
      {10, {260, 6}, 1600.0f},
      {14, {260, 6}, 2000.0f},
      {15, {250, 6}, 2100.0f},
      {19, {250, 6}, 2500.0f},
      {20, {250, 10}, 1200.0f},
      {-7, {250, 10}, std::nullopt},
  };
  for (const auto& c : cases) {
    const DrillParameters got = LessonDrillParameters(c.lesson);
    EXPECT_EQ(got.flashMs, c.drill.flashMs) << c.lesson;
    EXPECT_EQ(got.answerSeconds, c.drill.answerSeconds) << c.lesson;
    // An empty optional is equal only to another empty one, so lessons outside the range must give
    // no speed at all.
    EXPECT_EQ(LessonReadingSpeed(c.lesson), c.speed) << c.lesson;
  }
}

}  // namespace
}  // namespace morva
