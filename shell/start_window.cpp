/*
 * Builds a borderless start window that starts fully transparent, centres its panel on each resize
 * and turns opaque at the fade timer's first tick after an activation. The first activation in a
 * run also starts a background update check, and a link starts another one; both are counted in
 * checksWaiting_. An answer only leads anywhere while LearnerStillHere() holds. A usable link
 * answer hides this window behind the modal update window, and a scope guard brings the window
 * back. Enter, Return and the enter button close the window, and the close button terminates the
 * application.
 */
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

namespace {
// The start window's large pictures are decoded on another thread while the window is built and its
// fonts load; the first paint takes them.
TPicture Prefetched(TPicture picture) {
  picture.Prefetch();
  return picture;
}
}  // namespace

// Static, so the automatic check runs once per run even if a new StartWindow is made;
// SetFirstActivationDone resets it.
bool StartWindow::firstActivationDone_ = false;

StartWindow::StartWindow(QWidget* owner) : TForm(owner, QStringLiteral("startWindow")) {
  SetBorderStyle(TBorderStyle::bsNone);
  FillWorkArea = true;
  Position = TPosition::poDesktopCenter;
  SetAlphaBlend(true);
  SetClientSize(693, 457);
  SetCaption(QStringLiteral("林墨川快速阅读培训系统"));

  backdrop_ = new TImage(this, "backdrop");
  backdrop_->Stretch = true;
  backdrop_->SetPicture(Prefetched(WindowPicture("start_background", QSize(693, 457))));
  backdrop_->SetAlign(TAlign::alClient);

  centrePanel_ = new TPanel(this, "centrePanel");
  centrePanel_->SetBounds(0, 0, 649, 401);
  // Hidden until FormResize has centred it, so it never shows at the top-left first.
  centrePanel_->SetVisible(false);
  panelPicture_ = new TImage(centrePanel_, "panelPicture");
  panelPicture_->Stretch = true;
  panelPicture_->SetPicture(Prefetched(WindowPicture("start_panel", QSize(649, 401))));
  panelPicture_->SetAlign(TAlign::alClient);
  enterPicture_ = new TImage(centrePanel_, "enterPicture");
  enterPicture_->SetBounds(397, 262, 58, 26);
  enterPicture_->Stretch = true;
  enterPicture_->SetPicture(WindowPicture("start_enter_button", QSize(58, 26)));
  enterButton_ = new TButton(centrePanel_, "enterButton");
  enterButton_->Flat = true;
  enterButton_->SetBounds(395, 260, 61, 29);
  enterButton_->HotGlyph = LoadPicture(":/pic/start_enter_button.hot.png");
  updateLinkLabel_ = new TLabel(centrePanel_, "updateLinkLabel");
  updateLinkLabel_->SetBounds(470, 306, 60, 19);
  updateLinkLabel_->SetCaption(QStringLiteral("更新课件"));
  updateLinkButton_ = new TSpeedButton(centrePanel_, "updateLinkButton");
  updateLinkButton_->Flat = true;
  updateLinkButton_->SetBounds(468, 306, 54, 19);
  closeButton_ = new TSpeedButton(centrePanel_, "closeButton");
  closeButton_->Flat = true;
  closeButton_->SetBounds(609, 32, 23, 25);
  closeButton_->Glyph = WindowPicture("start_close", QSize(23, 25));
  closeButton_->HotGlyph = LoadPicture(":/pic/start_close.hot.png");

  fadeInTimer_.Name = "startWindow.fadeInTimer";
  // FinishFadeIn switches the window straight from alpha 0 to 255 at the first tick and stops the
  // timer, so the window appears after one second.
  fadeInTimer_.SetInterval(1000);
  fadeInTimer_.OnTimer = [this] { FinishFadeIn(); };
  enterButton_->OnClick = [this] { EnterProgram(); };
  closeButton_->OnClick = [this] { ExitProgram(); };
  updateLinkButton_->OnClick = [this] { CheckForUpdatesFromLink(); };
  OnResize = [this] { FormResize(); };
  OnActivate = [this] { FormActivate(); };
  // Runs last, so alpha 0 is set before the window is first shown.
  FormCreate();
}

void StartWindow::FormCreate() {
  SetAlphaBlendValue(0);
  SetFontColor(clWindowText);
  updateLinkLabel_->SetFontColor(TColor(0x409AFF));
}

void StartWindow::FormResize() {
  // At the designed 693x457 client size, the 649x401 panel gets left 22 and top 28.
  centrePanel_->SetBounds((Width() - centrePanel_->Width()) / 2, (Height() - centrePanel_->Height()) / 2, centrePanel_->Width(), centrePanel_->Height());
  centrePanel_->SetVisible(true);
}

void StartWindow::FormActivate() {
  if (StartupProbeRequested()) return;  // a start-up measurement: no update check, no fade-in
  // Enabled on every activation; after the first fade-in, a tick only sets 255 again.
  fadeInTimer_.SetEnabled(true);
  if (firstActivationDone_) return;
  firstActivationDone_ = true;
  // The check runs in the background: 进入 works at once, whatever the web service does.
  ++checksWaiting_;
  FetchUpdateInfoInBackground(this, ServerBaseUrl(), CourseEdition, [this](const UpdateInfo& info) {
    --checksWaiting_;
    if (LearnerStillHere()) OfferUpdate(info);
  });
}

bool StartWindow::LearnerStillHere() const {
  return isVisible() && !linkChecking_ && !TheUpdateWindow && !Application->Terminated();
}

void StartWindow::OfferUpdate(const UpdateInfo& info) {
  if (info.serviceError) {
    MessageBox("网络连接失败，请检查!", "提示", MB_OK | MB_ICONINFORMATION);
    return;
  }
  const int result = DecideForAnswer(info);
  // -1 and 0 stay silent here; only a newer program or more lessons is offered.
  if (result == 1 || result == 2) {
    if (MessageBox("已经给您准备了新版本的林墨川快速阅读训练软件，是否立刻更新？", "更新提示",
                   MB_YESNO | MB_ICONINFORMATION) == mrYes &&
        LearnerStillHere()) {
      CheckForUpdatesFromLink();
    }
  }
}

void StartWindow::FinishFadeIn() {
  fadeInTimer_.SetEnabled(false);
  SetAlphaBlendValue(255);
}

void StartWindow::EnterProgram() { Close(); }

void StartWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    event->accept();
    EnterProgram();
    return;
  }
  TForm::keyPressEvent(event);
}

void StartWindow::ExitProgram() {
  // RunProgram checks Terminated() once the start window's modal show ends and then makes no main
  // window.
  Application->Terminate();
}

int StartWindow::DecideForAnswer(const UpdateInfo& info) {
  int localCount = 0;
  try {
    localCount = GetLessonArticleCount(AppDb(), CourseEdition);
  } catch (const std::exception&) {
    // An unreadable database counts like an unusable answer, so the automatic offer says nothing.
    return -1;
  }
  return DecideUpdate(info, localCount, QString::fromLatin1(VersionText));
}

void StartWindow::CheckForUpdatesFromLink() {
  if (linkChecking_) return;  // one check at a time
  linkChecking_ = true;
  ++checksWaiting_;
  updateLinkLabel_->SetCaption(QStringLiteral("正在检查…"));
  FetchUpdateInfoInBackground(this, ServerBaseUrl(), CourseEdition, [this](const UpdateInfo& info) {
    --checksWaiting_;
    // Cleared before LearnerStillHere(), which is false while linkChecking_ is set and would
    // otherwise drop this check's own answer.
    linkChecking_ = false;
    updateLinkLabel_->SetCaption(QStringLiteral("更新课件"));
    if (LearnerStillHere()) ShowLinkAnswer(info);
  });
}

void StartWindow::ShowLinkAnswer(const UpdateInfo& info) {
  if (!info.answered) {
    MessageBox("更新服务没有回应，请检查网络后再试!", "提示", MB_OK | MB_ICONINFORMATION);
    return;
  }
  if (info.serviceError) {
    MessageBox("网络连接失败，请检查!", "提示", MB_OK | MB_ICONINFORMATION);
    return;
  }
  // The answer is judged while the start window still shows, so that what cannot go on is said over it.
  int localCount = 0;
  try {
    localCount = GetLessonArticleCount(AppDb(), CourseEdition);
  } catch (const std::exception&) {
    MessageBox("课程数据库打不开，暂时不能检查课件更新！", "温馨提示", MB_OK | MB_ICONINFORMATION);
    return;
  }
  const int decision = DecideUpdate(info, localCount, QString::fromLatin1(VersionText));
  if (decision < 0) {  // an answer the program cannot use (a count or version that is no number, no fields)
    MessageBox("更新服务没有回应，请检查网络后再试!", "提示", MB_OK | MB_ICONINFORMATION);
    return;
  }
  // Set before Hide(), so LearnerStillHere() drops any other answer that arrives while the update
  // window is up.
  TheUpdateWindow = new UpdateWindow(this);
  Hide();
  // The destructor runs on every way out of this function, including an exception from a box or
  // the modal show. It deletes the update window, clears the global, and shows this window at
  // alpha 0 with a 500 ms fade.
  struct Back {
    StartWindow* self;
    ~Back() {
      delete TheUpdateWindow;
      TheUpdateWindow = nullptr;
      self->SetAlphaBlendValue(0);
      self->Show();
      self->fadeInTimer_.SetInterval(500);
      self->fadeInTimer_.SetEnabled(true);
    }
  } back{this};
  TheUpdateWindow->ShowEdition();
  // The update window is made and later deleted even when the answer is "up to date" or the
  // learner declines the download.
  switch (decision) {
    case 1:
      MessageBox("有新版本了！", Application->Title, MB_OK);
      TheUpdateWindow->ShowSoftwarePage();
      TheUpdateWindow->ShowModal();
      break;
    case 2:
      if (MessageBox("课件已有新的版本，是否下载该课件？", "温馨提示", MB_YESNO | MB_ICONINFORMATION) == mrYes) {
        TheUpdateWindow->ShowCoursewarePage();
        TheUpdateWindow->ShowModal();
      }
      break;
    default:
      MessageBox("您的课件已是最新，暂时没有新的课件!", "温馨提示", MB_OK | MB_ICONINFORMATION);
      break;
  }
}

}  // namespace morva
