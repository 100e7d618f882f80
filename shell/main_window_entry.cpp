// The lesson entry page's stage buttons start the eye-quotient stage, method practice and independent
// use (the buttons themselves are made in main_window_pages.cpp).
#include "shell/launchers.h"
#include "shell/main_window.h"

namespace morva {

void MainWindow::EnterEyeQuotientStage() { StartEyeQuotientStage(); }
void MainWindow::EnterMethodPractice() { StartMethodPractice(); }
void MainWindow::EnterSelfUse() { StartSelfUse(); }

}  // namespace morva
