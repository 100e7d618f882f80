#include "shell/winmain.h"

#include <QApplication>
#include <stdexcept>

#include "content/update_window.h"
#include "exercises/exercise_window.h"
#include "exercises/intro_page.h"
#include "exercises/answer_mark.h"
#include "exercises/drill_window.h"
#include "platform/dialogs.h"
#include "platform/fonts.h"
#include "platform/forms.h"
#include "platform/scheduler.h"
#include "platform/single_instance.h"
#include "platform/startup_probe.h"
#include "reading/reading_window.h"
#include "reading/reader_window.h"
#include "shell/globals.h"
#include "shell/result_upload.h"
#include "shell/services.h"
#include "shell/start_window.h"
#include "shell/main_window.h"

namespace morva {

namespace {
const char* const kTitle = "林墨川快速阅读培训系统";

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
  ResetGlobals();
}
}  // namespace

int RunProgram(const ProgramOptions& options) {
  Application->Reset();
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
      WaitForUploads(1000);  // a result on its way gets a second to arrive, no more
    }
  } windowsGo;
  try {
    Application->CreateForm(Form1);
    Application->CreateForm(Form3);
    Application->CreateForm(Form4);
    Application->CreateForm(Form5);
    Application->CreateForm(Form6);
    Application->CreateForm(Form7);
    Application->CreateForm(Form8);
    Application->CreateForm(Form9);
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
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  if (StartupProbeRequested()) InstallStartupProbe();
  return RunProgram();
}

}  // namespace morva
