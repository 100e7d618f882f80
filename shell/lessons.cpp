#include "shell/lessons.h"

#include "exercises/randpic_form.h"
#include "reading/reader_form.h"
#include "shell/globals.h"
#include "shell/lesson_rules.h"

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
  if (Form3) {
    if (Form3->ManualSpeed()) {
      // A box that holds no usable number keeps the window's default.
      const int flash = Form3->ManualFlashMs();
      const int answer = Form3->ManualAnswerSeconds();
      Form3->FFlashMs = flash > 0 ? flash : DrillParameters{}.flashMs;
      Form3->FAnswerSeconds = answer > 0 ? answer : DrillParameters{}.answerSeconds;
    } else {
      const DrillParameters p = LessonDrillParameters(CurrentLesson);
      Form3->FFlashMs = p.flashMs;
      Form3->FAnswerSeconds = p.answerSeconds;
    }
  }
  if (Form5) {
    if (const auto speed = LessonReadingSpeed(CurrentLesson)) Form5->FSpeed = *speed;
  }
}

}  // namespace morva
