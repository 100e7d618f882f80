// The main window's chrome: the close button asks first, the minimise button, the background music of
// the first activation and the sounds of the lesson list.
#include "platform/dialogs.h"
#include "shell/launchers.h"
#include "shell/main_window.h"
#include "services/sounds.h"

namespace morva {

bool TForm1::FirstActivateDone = false;

void TForm1::BindChromeHandlers() {
  SpeedButton1->OnClick = [this] { SpeedButton1Click(); };
  SpeedButton2->OnClick = [this] { SpeedButton2Click(); };
  OnActivate = [this] { FormActivate(); };
  CategoryButtons1->OnMouseEnter = [this] { CategoryButtons1MouseEnter(); };
  CategoryButtons1->OnSelectedItemChange = [this] { CategoryButtons1SelectedItemChange(); };
}

void TForm1::SpeedButton1Click() {
  if (MessageBox("您正在练习中，你确定需要退出吗？", "温馨提示", MB_YESNO | MB_ICONWARNING) == mrYes) Close();
}

void TForm1::SpeedButton2Click() { showMinimized(); }

void TForm1::FormActivate() {
  if (FirstActivateDone) return;
  FirstActivateDone = true;
  StartBackgroundMusic();
}

void TForm1::CategoryButtons1MouseEnter() { StopMediaPlayer(); }
void TForm1::CategoryButtons1SelectedItemChange() { PlayButtonSound(); }

}  // namespace morva
