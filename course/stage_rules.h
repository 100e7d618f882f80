// The rules of lesson selection with no windows attached: which stages of a lesson its stored progress
// opens, and the drill parameters that follow from the lesson number.
#pragma once

#include <optional>

#include "course/course_state.h"

namespace morva {

// The three stage buttons of the lesson entry page: eye-quotient training, method practice, independent use.
struct StageButtons {
  bool eyeTraining = true;
  bool methodPractice = true;
  bool selfUse = true;
  bool operator==(const StageButtons&) const = default;
};

// A score counts once it reaches the pass mark; 80 itself counts.
inline bool ReachesPassMark(float score) { return score >= PassMark; }

// The stages a lesson's progress opens: all three once it is passed; otherwise one at a time, eye-quotient
// training until its score reaches the pass mark, then method practice until each of the three reading
// modes (items 19, 20, 21) reaches it, then independent use.
StageButtons OpenStages(const LessonState& lesson, float lineReading, float verticalReading, float areaReading);

// The exercise window's flash (and path-step) time and answer countdown for a lesson index; -1 (no
// lesson) and anything outside 0-19 give the window's defaults of 250 ms and 10 seconds.
struct DrillParameters {
  int flashMs = 250;
  int answerSeconds = 10;
  bool operator==(const DrillParameters&) const = default;
};
DrillParameters LessonDrillParameters(int lesson);

// The reading speed in characters per minute for a lesson index: 600 + 100 per lesson for 0-19, 1200
// beyond; nothing for a negative index (the speed stays as it is).
std::optional<float> LessonReadingSpeed(int lesson);

}  // namespace morva
