// The stage buttons of the lesson entry page: eye-quotient training runs the exercise kinds in order
// with results recorded; method practice and independent use open the reading window.
#include "exercises/randpic_form.h"
#include "platform/dialogs.h"
#include "reading/reader_form.h"
#include "shell/globals.h"
#include "shell/lessons.h"
#include "shell/main_form.h"
#include "shell/progress.h"
#include "shell/services.h"

namespace morva {

void TForm1::BindStageHandlers() {
  ToolButton6->OnClick = [this] { ToolButton6Click(); };
  ToolButton7->OnClick = [this] { ToolButton7Click(); };
  ToolButton9->OnClick = [this] { ToolButton9Click(); };
}

void TForm1::ToolButton6Click() {
  StopMediaPlayer();
  if (CurrentLesson >= 0 && CurrentLesson < kLessonCount && LessonStates[size_t(CurrentLesson)].passed != 0) {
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

void TForm1::ToolButton7Click() { OpenReadingWindow(1, false); }
void TForm1::ToolButton9Click() { OpenReadingWindow(4, true); }

}  // namespace morva
