#include "shell/globals.h"

#include "services/sounds.h"
#include "shell/main_window.h"
#include "shell/start_window.h"

namespace morva {

int SelectedLessonItem = -1;
int EyeMenuEntered = -1;
int ScoreChartLesson = 0;

void ResetGlobals() {
  Form1 = nullptr;
  Form2 = nullptr;
  Form3 = nullptr;
  Form4 = nullptr;
  Form5 = nullptr;
  Form6 = nullptr;
  Form7 = nullptr;
  Form8 = nullptr;
  Form9 = nullptr;
  SelectedLessonItem = -1;
  EyeMenuEntered = -1;
  ScoreChartLesson = 0;
  MediaFilePath.clear();
  ResetCourseState();
  TForm2::FirstActivationDone = false;
  TForm1::FirstActivateDone = false;  // main window chrome
}

}  // namespace morva
