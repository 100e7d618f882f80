#include "shell/globals.h"

#include "platform/paths.h"
#include "platform/settings_store.h"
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

int SelectedLessonItem = -1;
int EyeMenuEntered = -1;
int ScoreChartLesson = 0;
const char* const VersionText = "4.03";
QString MediaFilePath;

namespace {
const char* const kDefaultServer = "https://service.morva-reading.example/";
}  // namespace

QString ServerBaseUrl() {
  QString url = SettingsStore(SettingsPath()).Read(QStringLiteral("ServerBaseUrl"));
  if (url.isEmpty()) url = QString::fromLatin1(kDefaultServer);
  if (!url.endsWith('/')) url += '/';
  return url;
}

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
