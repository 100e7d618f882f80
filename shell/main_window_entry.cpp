// The lesson entry page: its stage buttons start the eye-quotient stage, method practice and
// independent use.
#include "shell/launchers.h"
#include "shell/main_window.h"

namespace morva {

void MainWindow::BindStageHandlers() {
  eyeQuotientStageButton->OnClick = [this] { EnterEyeQuotientStage(); };
  methodPracticeButton->OnClick = [this] { EnterMethodPractice(); };
  selfUseButton->OnClick = [this] { EnterSelfUse(); };
}

void MainWindow::EnterEyeQuotientStage() { StartEyeQuotientStage(); }
void MainWindow::EnterMethodPractice() { StartMethodPractice(); }
void MainWindow::EnterSelfUse() { StartSelfUse(); }

}  // namespace morva
