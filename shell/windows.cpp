#include "shell/windows.h"

#include "content/update_window.h"
#include "course/course_state.h"
#include "course/stage_rules.h"
#include "exercises/answer_mark.h"
#include "exercises/drill_window.h"
#include "exercises/exercise_window.h"
#include "exercises/intro_page.h"
#include "reading/library_page.h"
#include "reading/reader_window.h"
#include "reading/reading_window.h"
#include "shell/main_window.h"
#include "shell/start_window.h"

namespace morva {

TForm1* Form1 = nullptr;
TForm2* Form2 = nullptr;
TForm3* Form3 = nullptr;
TForm4* Form4 = nullptr;
TForm5* Form5 = nullptr;
TForm6* Form6 = nullptr;
TForm7* Form7 = nullptr;
TForm8* Form8 = nullptr;
TForm9* Form9 = nullptr;

namespace {
template <typename Window>
Window* MadeOnce(Window*& window) {
  if (!window) {
    window = new Window();
    window->DoCreate();
    ConnectWindows();
  }
  return window;
}
}  // namespace

namespace windows {
TForm3* Exercise() {
  if (!Form3) MadeOnce(Form3)->ApplyLessonDrillParameters();
  return Form3;
}
TForm4* AnswerMark() { return MadeOnce(Form4); }
TForm5* Reading() {
  if (!Form5) {
    MadeOnce(Form5);
    if (const auto speed = LessonReadingSpeed(CurrentLesson)) Form5->FSpeed = *speed;
  }
  return Form5;
}
TForm6* Reader() { return MadeOnce(Form6); }
TForm7* IntroPage() { return MadeOnce(Form7); }
TForm8* Drill() { return MadeOnce(Form8); }
}  // namespace windows

void ConnectWindows() {
  if (Form3) {
    Form3->UseAnswerMark(windows::AnswerMark());
    Form3->UseIntroPage(windows::IntroPage());
  }
  if (Form5) Form5->UseAnswerMark(windows::AnswerMark());
  if (Form1 && Form1->libraryPage) Form1->libraryPage->UseReaderWindow([] { return windows::Reader(); });
}

void DestroyWindows() {
  delete Form9;
  delete Form8;
  delete Form7;
  delete Form6;
  delete Form5;
  delete Form4;
  delete Form3;
  delete Form2;  // the start window belongs with the main window; it goes just before it
  delete Form1;
  Form1 = nullptr;
  Form2 = nullptr;
  Form3 = nullptr;
  Form4 = nullptr;
  Form5 = nullptr;
  Form6 = nullptr;
  Form7 = nullptr;
  Form8 = nullptr;
  Form9 = nullptr;
}

}  // namespace morva
