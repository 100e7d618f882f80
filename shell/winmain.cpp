#include "shell/winmain.h"

#include <QApplication>
#include <future>
#include <stdexcept>

#include "platform/dialogs.h"
#include "platform/fonts.h"
#include "platform/forms.h"
#include "platform/memory.h"
#include "platform/paths.h"
#include "platform/scheduler.h"
#include "platform/single_instance.h"
#include "platform/startup_probe.h"
#include "course/database_file.h"
#include "shell/globals.h"
#include "shell/result_upload.h"
#include "services/settings.h"
#include "shell/start_window.h"
#include "shell/main_window.h"
#include "shell/windows.h"

namespace morva {

namespace {
const char* const kTitle = "林墨川快速阅读培训系统";

// The learner's data, ready before the start window shows: the courseware edition the last installation
// chose, which the start window's update check sends, and the database in the data folder (made from the
// shipped data.mdb on the first start, copied because the program folder may be read-only, or carried over
// from the program folder). The database file is prepared on another thread while the start window is
// built; nothing reads it before the window shows.
std::future<DatabaseOrigin> StartPreparingLearnerData() {
  DbFilePath = DatabasePath();
  CourseEdition = ReadIntSetting(QStringLiteral("CourseEdition"), 0, 0, 2);
  return std::async(std::launch::async, PrepareDatabaseFile, ProgramDir(), DataDir());
}

// Returns how the database came once it is ready, before the window shows.
DatabaseOrigin ShowStartWindow(std::future<DatabaseOrigin> database) {
  TheStartWindow = new StartWindow(nullptr);
  const DatabaseOrigin origin = database.get();
  TheStartWindow->ShowModal();
  return origin;
}
}  // namespace

int RunProgram(const ProgramOptions& options) {
  Application->Reset();
  ReturnLargeBlocksWhenFreed();
  Application->Title = QString::fromUtf8(kTitle);
  InstallFontSubstitutions();
  QApplication::setFont(MakeFont(QStringLiteral("微软雅黑"), 10));  // message boxes and dialogs too
  InstallDialogTranslations();
  ReportSettingsProblems();

  switch (AcquireSingleInstance(QStringLiteral("MyAPP"), options.lockDir)) {
    case InstanceLock::Failed:
      MessageBox("启动程序失败，请重新运行程序！", "温馨提示", MB_OK | MB_SYSTEMMODAL);
      return 0;
    case InstanceLock::AlreadyRunning:
      MessageBox("已经有一个培训系统在运行中，不能再重复运行！", Application->Title, MB_OK | MB_SYSTEMMODAL);
      return 0;
    case InstanceLock::Acquired:
      break;
  }

  // The windows go when the run ends, also when an error passes (a test that would hang).
  struct WindowsGo {
    ~WindowsGo() {
      DestroyWindows();
      ResetGlobals();
      WaitForUploads(1000);  // a result on its way gets a second to arrive, no more
    }
  } windowsGo;
  try {
    std::future<DatabaseOrigin> database = StartPreparingLearnerData();
    // The start window comes first; the main window is made once the learner enters, and the other
    // windows when first needed (shell/windows.h).
    const DatabaseOrigin origin = ShowStartWindow(std::move(database));
    if (Application->Terminated()) return 0;
    Application->CreateForm(TheMainWindow, origin);
    Application->Run();
  } catch (const StalledError&) {
    throw;  // a test that would wait for ever must fail with its trace, not show a box
  } catch (const std::exception& e) {
    Application->ShowException(e);
  } catch (...) {
    Application->ShowException(std::runtime_error(""));  // an error of no known kind: no text to show
  }
  return 0;
}

int WinMain(int argc, char** argv) {
  FontListWarmUp fonts;  // the font list loads while the application starts
  QApplication app(argc, argv);
  fonts.ApplicationReady();
  const struct FontsRead {
    FontListWarmUp& fonts;
    ~FontsRead() { fonts.Wait(); }  // before the application goes
  } fontsRead{fonts};
  QApplication::setQuitOnLastWindowClosed(false);
  if (StartupProbeRequested()) InstallStartupProbe();
  return RunProgram();
}

}  // namespace morva
