/*
 * Applies lesson-dependent state to the exercise and reading windows, each only if that window
 * exists. Both calls are therefore harmless before those windows are made.
 */
#include "shell/lessons.h"

#include "exercises/exercise_window.h"
#include "reading/reading_window.h"
#include "shell/globals.h"
#include "course/stage_rules.h"

namespace morva {

void ClearExerciseMarks() {
  if (TheExerciseWindow) {
    for (int kind = 1; kind <= 18; ++kind) TheExerciseWindow->SetKindMark(kind, -1);
  }
  if (TheReadingWindow) {
    TheReadingWindow->ClearModeMarks();
  }
}

void SetLessonDrillParameters() {
  if (TheExerciseWindow) TheExerciseWindow->ApplyLessonDrillParameters();
  if (TheReadingWindow) {
    // When the lesson has no reading speed, the reading window keeps its current speed.
    if (const auto speed = LessonReadingSpeed(CurrentLesson)) TheReadingWindow->SetSpeed(*speed);
  }
}

}  // namespace morva
