#include "shell/globals.h"

#include "platform/database.h"
#include "platform/paths.h"
#include "platform/settings_store.h"
#include "shell/database_schema.h"
#include "shell/login_form.h"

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

std::array<LessonState, kLessonCount> LessonStates{};
std::array<ExerciseResult, kItemCount> ExerciseResults{};
int CurrentLesson = -1;
int SelectedLessonItem = -1;
int EyeMenuEntered = -1;
int ScoreChartLesson = 0;
int CourseEdition = 0;
const char* const VersionText = "4.03";
QString MediaFilePath;
QString DbFilePath;

namespace {
std::unique_ptr<Database> g_db;
const char* const kDefaultServer = "https://service.morva-reading.example/";
}  // namespace

QString ServerBaseUrl() {
  QString url = SettingsStore(SettingsPath()).Read(QStringLiteral("ServerBaseUrl"));
  if (url.isEmpty()) url = QString::fromLatin1(kDefaultServer);
  if (!url.endsWith('/')) url += '/';
  return url;
}

Database& AppDb() {
  if (!g_db) {
    if (DbFilePath.isEmpty()) throw DbError(QStringLiteral("no database"));
    auto db = Database::Open(DbFilePath);
    if (!HasCourseSchema(*db)) throw DbError(QStringLiteral("the database lacks the program's tables: ") + DbFilePath);
    db->UseWriteAheadLog();
    g_db = std::move(db);
  }
  return *g_db;
}

void CloseAppDb() { g_db.reset(); }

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
  LessonStates = {};
  ExerciseResults = {};
  CurrentLesson = -1;
  SelectedLessonItem = -1;
  EyeMenuEntered = -1;
  ScoreChartLesson = 0;
  CourseEdition = 0;
  MediaFilePath.clear();
  DbFilePath.clear();
  CloseAppDb();
  TForm2::FirstActivationDone = false;
}

}  // namespace morva
