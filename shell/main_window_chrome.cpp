// The main window's chrome: the close button asks first, the minimise button, the background music of
// the first activation and the sounds of the lesson list.
#include "platform/dialogs.h"
#include "shell/launchers.h"
#include "shell/main_window.h"
#include "services/sounds.h"

namespace morva {

bool MainWindow::firstActivationDone_ = false;

void MainWindow::BindChromeHandlers() {
  closeButton_->OnClick = [this] { AskAndClose(); };
  minimiseButton_->OnClick = [this] { Minimise(); };
  OnActivate = [this] { FormActivate(); };
  lessonList_->OnMouseEnter = [this] { StopMusic(); };
  lessonList_->OnSelectedItemChange = [this] { PlaySelectionSound(); };
}

void MainWindow::AskAndClose() {
  if (MessageBox("您正在练习中，你确定需要退出吗？", "温馨提示", MB_YESNO | MB_ICONWARNING) == mrYes) Close();
}

void MainWindow::Minimise() { showMinimized(); }

void MainWindow::FormActivate() {
  if (firstActivationDone_) return;
  firstActivationDone_ = true;
  StartBackgroundMusic();
}

void MainWindow::StopMusic() { StopMediaPlayer(); }
void MainWindow::PlaySelectionSound() { PlayButtonSound(); }

}  // namespace morva
