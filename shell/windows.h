// The program's windows. The shell owns them and makes each when it is first needed, with what it needs
// of the others; a null pointer is a window not made yet.
#pragma once

namespace morva {

class MainWindow;
class StartWindow;
class ExerciseWindow;
class AnswerMark;
class ReadingWindow;
class ReaderWindow;
class IntroPage;
class DrillWindow;
class UpdateWindow;

extern MainWindow* TheMainWindow;
extern StartWindow* TheStartWindow;
extern ExerciseWindow* TheExerciseWindow;
extern AnswerMark* TheAnswerMark;
extern ReadingWindow* TheReadingWindow;
extern ReaderWindow* TheReaderWindow;
extern IntroPage* TheIntroPage;
extern DrillWindow* TheDrillWindow;
extern UpdateWindow* TheUpdateWindow;

namespace windows {
// Each returns its window, made on the first call.
ExerciseWindow* Exercise();
AnswerMark* Mark();
ReadingWindow* Reading();
ReaderWindow* Reader();
IntroPage* Intro();
DrillWindow* Drill();
}  // namespace windows

// Gives the windows made so far what they take of each other (the answer mark, the intro page, the
// reader window); the makers above do it themselves, tests that make windows call it.
void ConnectWindows();
// Destroys every window made, the main window last, and forgets them.
void DestroyWindows();
// Forgets every window without deleting it (a new program run in the same process; the windows are gone).
void ForgetWindows();

}  // namespace morva
