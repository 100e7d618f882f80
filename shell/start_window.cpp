#include "shell/start_window.h"

#include <QKeyEvent>

#include "content/update_window.h"
#include "platform/image_codec.h"
#include "platform/startup_probe.h"
#include "shell/globals.h"
#include "services/web.h"
#include "shell/main_window.h"
#include "services/window_pictures.h"

namespace morva {

bool TForm2::FirstActivationDone = false;

TForm2::TForm2(QWidget* owner) : TForm(owner, QStringLiteral("Form2")) {
  SetBorderStyle(TBorderStyle::bsNone);
  FillWorkArea = true;
  Position = TPosition::poDesktopCenter;
  SetAlphaBlend(true);
  SetClientSize(693, 457);
  SetCaption(QStringLiteral("林墨川快速阅读培训系统"));

  Image1 = new TImage(this, "Image1");
  Image1->Stretch = true;
  Image1->SetPicture(WindowPicture("TForm2.Image1", QSize(693, 457)));
  Image1->SetAlign(TAlign::alClient);

  Panel1 = new TPanel(this, "Panel1");
  Panel1->SetBounds(0, 0, 649, 401);
  Panel1->SetVisible(false);
  Image3 = new TImage(Panel1, "Image3");
  Image3->Stretch = true;
  Image3->SetPicture(WindowPicture("TForm2.Image3", QSize(649, 401)));
  Image3->SetAlign(TAlign::alClient);
  Image5 = new TImage(Panel1, "Image5");
  Image5->SetBounds(397, 262, 58, 26);
  Image5->Stretch = true;
  Image5->SetPicture(WindowPicture("TForm2.Image5", QSize(58, 26)));
  btn1 = new TButton(Panel1, "btn1");
  btn1->Flat = true;
  btn1->SetBounds(395, 260, 61, 29);
  btn1->HotGlyph = LoadPicture(":/pic/TForm2.Image5.hot.png");
  Label4 = new TLabel(Panel1, "Label4");
  Label4->SetBounds(470, 306, 60, 19);
  Label4->SetCaption(QStringLiteral("更新课件"));
  SpeedButton4 = new TSpeedButton(Panel1, "SpeedButton4");
  SpeedButton4->Flat = true;
  SpeedButton4->SetBounds(468, 306, 54, 19);
  SpeedButton1 = new TSpeedButton(Panel1, "SpeedButton1");
  SpeedButton1->Flat = true;
  SpeedButton1->SetBounds(609, 32, 23, 25);
  SpeedButton1->Glyph = WindowPicture("TForm2.SpeedButton1", QSize(23, 25));
  SpeedButton1->HotGlyph = LoadPicture(":/pic/TForm2.SpeedButton1.hot.png");

  Timer1.Name = "Form2.Timer1";
  Timer1.SetInterval(1000);
  Timer1.OnTimer = [this] { Timer1Timer(); };
  btn1->OnClick = [this] { btn1Click(); };
  SpeedButton1->OnClick = [this] { SpeedButton1Click(); };
  SpeedButton4->OnClick = [this] { SpeedButton4Click(); };
  OnResize = [this] { FormResize(); };
  OnActivate = [this] { FormActivate(); };
  FormCreate();
}

void TForm2::FormCreate() {
  SetAlphaBlendValue(0);
  SetFontColor(clWindowText);
  Label4->SetFontColor(TColor(0x409AFF));
}

void TForm2::FormResize() {
  Panel1->SetBounds((Width() - Panel1->Width()) / 2, (Height() - Panel1->Height()) / 2, Panel1->Width(), Panel1->Height());
  Panel1->SetVisible(true);
}

void TForm2::FormActivate() {
  if (StartupProbeRequested()) return;  // a start-up measurement: no update check, no fade-in
  Timer1.SetEnabled(true);
  if (FirstActivationDone) return;
  FirstActivationDone = true;
  // The check runs in the background: 进入 works at once, whatever the web service does.
  ++checksWaiting_;
  FetchUpdateInfoInBackground(this, ServerBaseUrl(), CourseEdition, [this](const UpdateInfo& info) {
    --checksWaiting_;
    if (LearnerStillHere()) OfferUpdate(info);
  });
}

bool TForm2::LearnerStillHere() const {
  return isVisible() && !linkChecking_ && !Form9 && !Application->Terminated();
}

void TForm2::OfferUpdate(const UpdateInfo& info) {
  if (info.serviceError) {
    MessageBox("网络连接失败，请检查!", "提示", MB_OK | MB_ICONINFORMATION);
    return;
  }
  const int result = DecideForAnswer(info);
  if (result == 1 || result == 2) {
    if (MessageBox("已经给您准备了新版本的林墨川快速阅读训练软件，是否立刻更新？", "更新提示",
                   MB_YESNO | MB_ICONINFORMATION) == mrYes &&
        LearnerStillHere()) {
      SpeedButton4Click();
    }
  }
}

void TForm2::Timer1Timer() {
  Timer1.SetEnabled(false);
  SetAlphaBlendValue(255);
}

void TForm2::btn1Click() { Close(); }

void TForm2::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    event->accept();
    btn1Click();
    return;
  }
  TForm::keyPressEvent(event);
}

void TForm2::SpeedButton1Click() {
  Application->Terminate();
}

int TForm2::DecideForAnswer(const UpdateInfo& info) {
  int localCount = 0;
  try {
    localCount = GetLessonArticleCount(AppDb(), CourseEdition);
  } catch (const std::exception&) {
    return -1;
  }
  return DecideUpdate(info, localCount, QString::fromLatin1(VersionText));
}

int TForm2::CheckForUpdates() {
  Form9 = new TForm9(this);
  struct FreeWindow {
    ~FreeWindow() {
      delete Form9;
      Form9 = nullptr;
    }
  } freeWindow;
  UpdateInfo info;
  Form9->GetUpdateInfo(CourseEdition, info.countText, info.versionText);
  return DecideForAnswer(info);
}

void TForm2::SpeedButton4Click() {
  if (linkChecking_) return;  // one check at a time
  linkChecking_ = true;
  ++checksWaiting_;
  Label4->SetCaption(QStringLiteral("正在检查…"));
  FetchUpdateInfoInBackground(this, ServerBaseUrl(), CourseEdition, [this](const UpdateInfo& info) {
    --checksWaiting_;
    linkChecking_ = false;
    Label4->SetCaption(QStringLiteral("更新课件"));
    if (LearnerStillHere()) ShowLinkAnswer(info);
  });
}

void TForm2::ShowLinkAnswer(const UpdateInfo& info) {
  if (!info.answered) {
    MessageBox("更新服务没有回应，请检查网络后再试!", "提示", MB_OK | MB_ICONINFORMATION);
    return;
  }
  if (info.serviceError) {
    MessageBox("网络连接失败，请检查!", "提示", MB_OK | MB_ICONINFORMATION);
    return;
  }
  Form9 = new TForm9(this);
  Hide();
  struct Back {
    TForm2* self;
    ~Back() {
      delete Form9;
      Form9 = nullptr;
      self->SetAlphaBlendValue(0);
      self->Show();
      self->Timer1.SetInterval(500);
      self->Timer1.SetEnabled(true);
    }
  } back{this};
  Form9->ShowEdition();
  int localCount = 0;
  try {
    localCount = GetLessonArticleCount(AppDb(), CourseEdition);
  } catch (const std::exception&) {
    MessageBox("课程数据库打不开，暂时不能检查课件更新！", "温馨提示", MB_OK | MB_ICONINFORMATION);
    return;
  }
  switch (DecideUpdate(info, localCount, QString::fromLatin1(VersionText))) {
    case 1:
      MessageBox("有新版本了！", Application->Title, MB_OK);
      Form9->ShowSoftwarePage();
      Form9->ShowModal();
      break;
    case 2:
      if (MessageBox("课件已有新的版本，是否下载该课件？", "温馨提示", MB_YESNO | MB_ICONINFORMATION) == mrYes) {
        Form9->ShowCoursewarePage();
        Form9->ShowModal();
      }
      break;
    case 0:
      MessageBox("您的课件已是最新，暂时没有新的课件!", "温馨提示", MB_OK | MB_ICONINFORMATION);
      break;
    default:
      break;  // no usable answer: the request has said what there was to say
  }
}

}  // namespace morva
