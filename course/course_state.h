// The learner's course in memory: the progress of every lesson, the item results of the lesson in
// hand, which lesson and courseware edition are in hand, and the open progress database.
#pragma once

#include <QString>
#include <array>

namespace morva {

class Database;

// The progress of one lesson.
struct LessonState {
  float score = 0;     // eye-quotient score: the sum of items 1-18
  float methodScore = 0;   // method practice: reading modes 1 + 2 + 3 (column sz_score)
  float selfUseScore = 0;  // independent use: free reading (column zz_score)
  int passed = 0;      // 1 when the lesson is passed
};

// The result of one training item of the lesson in hand.
struct ExerciseResult {
  float score = 0;
  int passed = 0;  // 1 when the item reached its full score
  QString name;    // as stored in column `lession`; filled only by loading
  int rightCount = 0;  // right answers (column isok)
  int wrongCount = 0;  // wrong answers, time-outs included (column iserr)
  int timer = 0;   // carried through unchanged
};

constexpr int kLessonCount = 20;
// The quiz after every lesson article asks this many questions.
constexpr int kQuestionsPerArticle = 10;
constexpr int kItemCount = 25;
constexpr float PassMark = 80.0f;

extern std::array<LessonState, kLessonCount> LessonStates;
extern std::array<ExerciseResult, kItemCount> ExerciseResults;
// Index of the selected lesson, 0-19; -1 when none.
extern int CurrentLesson;
// The courseware edition whose articles the reading window uses (0 小学生版, 1 中学生版, 2 成人版).
extern int CourseEdition;

inline bool ValidLesson(int idx) { return idx >= 0 && idx < kLessonCount; }

// The local database file (area.ck in the data folder).
extern QString DbFilePath;
// The open database; opened and checked on first use. Raises DbError when the file is missing, is not
// a database or lacks the program's tables; the file is not changed then.
Database& AppDb();
// True when the open database can only be read: progress shows but results can't be saved.
bool AppDbReadOnly();
// Closes the connection (the program's end, tests).
void CloseAppDb();

// Puts the course back to its start values (a new program run in the same process, tests).
void ResetCourseState();

}  // namespace morva
