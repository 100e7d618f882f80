// State shared by the windows of the program: the windows themselves, what the pages show, and the
// web service's address. The course itself is in course/course_state.h.
#pragma once

#include <QString>

#include "course/course_state.h"

namespace morva {

class TForm1;
class TForm2;
class TForm3;
class TForm4;
class TForm5;
class TForm6;
class TForm7;
class TForm8;
class TForm9;

extern TForm1* Form1;
extern TForm2* Form2;
extern TForm3* Form3;
extern TForm4* Form4;
extern TForm5* Form5;
extern TForm6* Form6;
extern TForm7* Form7;
extern TForm8* Form8;
extern TForm9* Form9;

// The lesson item last clicked in the list; -1 before the first click.
extern int SelectedLessonItem;
// 1 after the eye-quotient menu page was opened from the tool bar, -1 after the course page was.
extern int EyeMenuEntered;
// The lesson whose results the progress pages show.
extern int ScoreChartLesson;

// The program's own version, compared with the web service's by the update check.
extern const char* const VersionText;
// The web service's base address, ending in "/" (from the settings, with the project's default).
QString ServerBaseUrl();
// Path of the media file last loaded into the main window's media player.
extern QString MediaFilePath;

// Puts every global back to its start value (a new program run in the same process, tests).
void ResetGlobals();

}  // namespace morva
