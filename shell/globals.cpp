/*
 * Defines the shell's shared values. ResetGlobals forgets the windows, restores each value's
 * initializer, clears the media path and course state, and re-arms both windows' first activation.
 */
#include "shell/globals.h"

#include "services/sounds.h"
#include "shell/main_window.h"
#include "shell/start_window.h"

namespace morva {

int SelectedLessonItem = -1;
bool EyeMenuOpened = false;
int ScoreChartLesson = 0;

void ResetGlobals() {
  ForgetWindows();
  SelectedLessonItem = -1;
  EyeMenuOpened = false;
  ScoreChartLesson = 0;
  MediaFilePath.clear();
  ResetCourseState();
  StartWindow::SetFirstActivationDone(false);
  MainWindow::SetFirstActivationDone(false);  // main window chrome
}

}  // namespace morva
