// State shared by the windows of the program: the windows themselves, the progress of the course, the
// database path and the web service's address.
#pragma once

#include <QString>
#include <array>
#include <memory>

namespace morva {

class Database;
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

// The progress of one lesson.
struct LessonState {
  float score = 0;     // eye-quotient score: the sum of items 1-18
  float sz_score = 0;  // method practice: reading modes 1 + 2 + 3
  float zz_score = 0;  // independent use: free reading
  int passed = 0;      // 1 when the lesson is passed
};

// The result of one training item of the lesson in hand.
struct ExerciseResult {
  float score = 0;
  int passed = 0;  // 1 when the item reached its full score
  QString name;    // as stored in column `lession`; filled only by loading
  int isok = 0;    // right answers
  int iserr = 0;   // wrong answers, time-outs included
  int timer = 0;   // carried through unchanged
};

constexpr int kLessonCount = 20;
constexpr int kItemCount = 25;
constexpr float PassMark = 80.0f;

extern std::array<LessonState, kLessonCount> LessonStates;
extern std::array<ExerciseResult, kItemCount> ExerciseResults;
// Index of the selected lesson, 0-19; -1 when none.
extern int CurrentLesson;
// The lesson item last clicked in the list; -1 before the first click.
extern int SelectedLessonItem;
// 1 after the eye-quotient menu page was opened from the tool bar, -1 after the course page was.
extern int EyeMenuEntered;
// The lesson whose results the progress pages show.
extern int ScoreChartLesson;
// The courseware edition whose articles the reading window uses (0 小学生版, 1 中学生版, 2 成人版).
extern int CourseEdition;

// The program's own version, compared with the web service's by the update check.
extern const char* const VersionText;
// The web service's base address, ending in "/" (from the settings, with the project's default).
QString ServerBaseUrl();
// Path of the media file last loaded into the main window's media player.
extern QString MediaFilePath;
// The local database file (area.ck in the data folder) and its open connection.
extern QString DbFilePath;
// The open database; opened and checked on first use. Raises DbError when the file is missing, is not
// a database or lacks the program's tables; the file is not changed then.
Database& AppDb();
// Closes the connection (the program's end, tests).
void CloseAppDb();

// Puts every global back to its start value (a new program run in the same process, tests).
void ResetGlobals();

}  // namespace morva
