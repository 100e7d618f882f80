#include "shell/launchers.h"

#include "course/progress_store.h"
#include "exercises/exercise_window.h"
#include "platform/dialogs.h"
#include "reading/reading_window.h"
#include "shell/globals.h"
#include "shell/lessons.h"
#include "shell/services.h"

namespace morva {

namespace {
void OpenReadingWindow(int mode, bool opaqueAtOnce) {
  StopMediaPlayer();
  Form5->FStopRequested = false;
  Form5->SetAlphaBlend(true);
  Form5->SetAlphaBlendValue(0);
  Form5->FNoRecord = false;
  Form5->Show();
  if (opaqueAtOnce) Form5->SetAlphaBlend(false);
  Form5->FUploadedKeys.clear();
  Form5->StartMode(mode);
}
}  // namespace

void StartEyeQuotientStage() {
  StopMediaPlayer();
  if (ValidLesson(CurrentLesson) && LessonStates[size_t(CurrentLesson)].passed != 0) {
    if (MessageBox("您已通过本项训练，如果再次进入将开始新的训练！\n\n您需要开始新的测试，重新开始训练吗？", "温馨提示",
                   MB_YESNO | MB_ICONINFORMATION) != mrYes) {
      return;
    }
  }
  Form3->FUsedMandalas.clear();
  Form3->FPracticeMode = false;
  Form3->Show();
  ClearExerciseMarks();
  ResetLessonProgress();
  Form3->FUploadedKeys.clear();
  Form3->StartExercise(1);
}

void StartMethodPractice() { OpenReadingWindow(1, false); }
void StartSelfUse() { OpenReadingWindow(4, true); }

}  // namespace morva
