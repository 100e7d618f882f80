/*
 * Pure functions: one turns a lesson's stored scores into its open stage buttons, the others turn
 * a lesson index into drill timing and reading speed.
 */
#include "course/stage_rules.h"

#include <algorithm>

namespace morva {

StageButtons OpenStages(const LessonState& lesson, float lineReading, float verticalReading, float areaReading) {
  if (lesson.passed == 1) return {true, true, true};
  if (!ReachesPassMark(lesson.score)) return {true, false, false};
  if (ReachesPassMark(lineReading) && ReachesPassMark(verticalReading) && ReachesPassMark(areaReading)) return {false, false, true};
  return {false, true, false};
}

DrillParameters LessonDrillParameters(int lesson) {
  if (lesson < 0 || lesson >= kLessonCount) return {};
  if (lesson <= 4) return {300, 6};
  if (lesson <= 9) return {280, 6};
  if (lesson <= 14) return {260, 6};
  return {250, 6};
}

std::optional<float> LessonReadingSpeed(int lesson) {
  if (lesson < 0) return std::nullopt;
  if (lesson >= kLessonCount) return 1200.0f;
  // Lesson 3 gives 600 + 300 = 900 characters per minute; lesson 19 gives 2500.
  return float(600 + 100 * lesson);
}

}  // namespace morva
