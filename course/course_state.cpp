#include "course/course_state.h"

#include <memory>

#include "course/database_schema.h"
#include "platform/database.h"

namespace morva {

std::array<LessonState, kLessonCount> LessonStates{};
std::array<ExerciseResult, kItemCount> ExerciseResults{};
int CurrentLesson = -1;
int CourseEdition = 0;
QString DbFilePath;

namespace {
std::unique_ptr<Database> g_db;
}  // namespace

Database& AppDb() {
  if (!g_db) {
    if (DbFilePath.isEmpty()) throw DbError(QStringLiteral("no database"));
    auto db = Database::Open(DbFilePath);
    if (!HasCourseSchema(*db)) throw DbError(QStringLiteral("the database lacks the program's tables: ") + DbFilePath);
    if (!db->ReadOnly()) {
      try {
        db->UseWriteAheadLog();
      } catch (const DbError&) {
        // A folder that takes no new files: the database stays in its own journal mode.
      }
      try {
        CreateLibraryIndexes(*db);
      } catch (const DbError&) {
        // A full disk: the library works without them, only slower.
      }
    }
    g_db = std::move(db);
  }
  return *g_db;
}

bool AppDbReadOnly() { return AppDb().ReadOnly(); }

void CloseAppDb() { g_db.reset(); }

void ResetCourseState() {
  LessonStates = {};
  ExerciseResults = {};
  CurrentLesson = -1;
  CourseEdition = 0;
  DbFilePath.clear();
  CloseAppDb();
}

}  // namespace morva
