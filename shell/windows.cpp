/*
 * Keeps one global pointer per window and makes windows on demand. Each maker default-constructs
 * the window, runs DoCreate and then ConnectWindows, which hands the existing windows the answer
 * mark, the intro page and a reader-window factory, and may itself make those. DestroyWindows
 * deletes in a fixed order and then nulls every pointer.
 */
#include "shell/windows.h"

#include "content/update_window.h"
#include "course/course_state.h"
#include "course/stage_rules.h"
#include "views/answer_mark.h"
#include "exercises/drill_window.h"
#include "exercises/exercise_window.h"
#include "exercises/intro_page.h"
#include "reading/library_page.h"
#include "reading/reader_window.h"
#include "reading/reading_window.h"
#include "shell/main_window.h"
#include "shell/start_window.h"

namespace morva {

MainWindow* TheMainWindow = nullptr;
StartWindow* TheStartWindow = nullptr;
ExerciseWindow* TheExerciseWindow = nullptr;
AnswerMark* TheAnswerMark = nullptr;
ReadingWindow* TheReadingWindow = nullptr;
ReaderWindow* TheReaderWindow = nullptr;
IntroPage* TheIntroPage = nullptr;
DrillWindow* TheDrillWindow = nullptr;
UpdateWindow* TheUpdateWindow = nullptr;

namespace {
template <typename Window>
Window* MadeOnce(Window*& window) {
  if (!window) {
    // The pointer is stored before DoCreate and ConnectWindows. A maker reached again through
    // ConnectWindows, such as Mark() while the exercise window is being made, then returns this
    // window instead of making a second one, and the recursion ends.
    window = new Window();
    window->DoCreate();
    ConnectWindows();
  }
  return window;
}
}  // namespace

namespace windows {
ExerciseWindow* Exercise() {
  // The drill parameters are applied on the first making only, not on later calls.
  if (!TheExerciseWindow) MadeOnce(TheExerciseWindow)->ApplyLessonDrillParameters();
  return TheExerciseWindow;
}
AnswerMark* Mark() { return MadeOnce(TheAnswerMark); }
ReadingWindow* Reading() {
  if (!TheReadingWindow) {
    MadeOnce(TheReadingWindow);
    // The speed is set only if LessonReadingSpeed has a value for CurrentLesson.
    if (const auto speed = LessonReadingSpeed(CurrentLesson)) TheReadingWindow->SetSpeed(*speed);
  }
  return TheReadingWindow;
}
ReaderWindow* Reader() { return MadeOnce(TheReaderWindow); }
IntroPage* Intro() { return MadeOnce(TheIntroPage); }
DrillWindow* Drill() { return MadeOnce(TheDrillWindow); }
}  // namespace windows

void ConnectWindows() {
  if (TheExerciseWindow) {
    TheExerciseWindow->UseAnswerMark(windows::Mark());
    TheExerciseWindow->UseIntroPage(windows::Intro());
  }
  if (TheReadingWindow) TheReadingWindow->UseAnswerMark(windows::Mark());
  // A factory is passed, so the reader window is made only when the library asks for it.
  if (TheMainWindow && TheMainWindow->Library()) TheMainWindow->Library()->UseReaderWindow([] { return windows::Reader(); });
}

void DestroyWindows() {
  // Deleting a null pointer does nothing, so windows never made are skipped.
  delete TheUpdateWindow;
  delete TheDrillWindow;
  delete TheIntroPage;
  delete TheReaderWindow;
  delete TheReadingWindow;
  delete TheAnswerMark;
  delete TheExerciseWindow;
  delete TheStartWindow;  // the start window belongs with the main window; it goes just before it
  delete TheMainWindow;
  // Cleared afterwards, so a later maker call makes a new window.
  ForgetWindows();
}

void ForgetWindows() {
  TheMainWindow = nullptr;
  TheStartWindow = nullptr;
  TheExerciseWindow = nullptr;
  TheAnswerMark = nullptr;
  TheReadingWindow = nullptr;
  TheReaderWindow = nullptr;
  TheIntroPage = nullptr;
  TheDrillWindow = nullptr;
  TheUpdateWindow = nullptr;
}

}  // namespace morva
