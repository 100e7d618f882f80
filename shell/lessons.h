// Lesson selection: the done marks of the exercise and reading windows, and the drill parameters that
// follow from the lesson in hand.
#pragma once

namespace morva {

// Every kind button of the exercise window and every mode button of the reading window loses its mark.
void ClearExerciseMarks();
// Flash time and answer time of the exercise window and the reading speed, from CurrentLesson.
void SetLessonDrillParameters();

}  // namespace morva
