#include "reading/reading_window.h"

#include "platform/dialogs.h"

namespace morva {

QList<int> UsedArticleIds = {-999};

void ResetUsedArticleIds() { UsedArticleIds = {-999}; }

TForm5::TForm5(QWidget* owner) : TForm(owner, QStringLiteral("Form5")) {
  SetCaption(QStringLiteral("阅读训练"));
  SetClientSize(1000, 700);

  // The two 18 x 18 marks of the mode buttons: started, done.
  ImageList7.LoadFolder(QStringLiteral("TForm5.ImageList7"));
  ButtonGroup1 = new TButtonGroup(this, "ButtonGroup1");
  ButtonGroup1->Images = &ImageList7;
  ButtonGroup1->ButtonWidth = 110;
  ButtonGroup1->ButtonHeight = 30;
  ButtonGroup1->SetBounds(10, 10, 3 * 110, 30);
  for (const char* name : {"线式阅读", "直视阅读", "面式阅读"}) {
    ButtonGroup1->Items.push_back({QString::fromUtf8(name), QString::fromUtf8(name), -1});
  }
  ButtonGroup1->OnButtonClicked = [this](int item) { StartMode(item + 1); };
  // However the window goes, its loops and waits end with it.
  OnClose = [this](TCloseAction&) { FStopRequested = true; };
}

void TForm5::StartMode(int mode) {
  FScore = 0;
  FRightCount = 0;
  FWrongCount = 0;
  FMode = mode;
  // The reading modes are not built yet: say so plainly, run nothing and record nothing, and take
  // away the window a launcher may have shown transparent.
  MessageBox(QStringLiteral("阅读训练暂未开放，敬请期待！"), QStringLiteral("温馨提示"), MB_OK | MB_ICONINFORMATION);
  Hide();
}

}  // namespace morva
