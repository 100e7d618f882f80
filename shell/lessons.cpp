#include "shell/lessons.h"

#include "exercises/exercise_window.h"
#include "reading/reading_window.h"
#include "shell/globals.h"
#include "course/stage_rules.h"

namespace morva {

void ClearExerciseMarks() {
  if (Form3) {
    for (int kind = 1; kind <= 18; ++kind) Form3->SetKindMark(kind, -1);
  }
  if (Form5) {
    for (int item = 0; item < int(Form5->ButtonGroup1->Items.size()); ++item) Form5->ButtonGroup1->SetImageIndex(item, -1);
  }
}

void SetLessonDrillParameters() {
  if (Form3) Form3->ApplyLessonDrillParameters();
  if (Form5) {
    if (const auto speed = LessonReadingSpeed(CurrentLesson)) Form5->FSpeed = *speed;
  }
}

}  // namespace morva
