/*
 * Runs the online-update window with two pages on one centred panel: downloading courseware for a
 * chosen edition, and updating the program itself. Both pages share one HttpClient that waits in
 * the event loop, so buttons work while a transfer runs. Cancel, the close buttons, Escape and
 * closing the window all cancel that client. While a transfer runs, transferBar_ points at the
 * active page's bar; progress callbacks move only that bar and are ignored once it is reset. A
 * successful program update starts the swap script and ends the application, so the script's wait
 * for this process can finish.
 */
#include "content/update_window.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>

#include "content/courseware.h"
#include "content/self_update.h"
#include "course/course_state.h"
#include "platform/database.h"
#include "platform/image_codec.h"
#include "platform/paths.h"
#include "services/settings.h"
#include "services/web.h"
#include "services/window_pictures.h"

namespace morva {

namespace {
const char* const kDownloadFailed = "网络连接不稳定，下载失败，请在网络正常后重试!";
// Thirty minutes, passed as the second timeout to SetTimeouts.
constexpr int kDownloadTimeoutMs = 30 * 60'000;

// The page's panel, logo, title and close button, named after the page's role ("courseware" -> "coursewarePage",
// "coursewareLogo", ...); the logo and the button show the pictures update_<role>_logo and update_<role>_close.
void MakePage(UpdateWindow::Page& page, TPanel* holder, const char* role, const char* title) {
  // Example: role "software" makes "softwarePage", "softwareLogo", "softwareTitle" and the
  // pictures update_software_logo and update_software_close.
  const QString name = QLatin1String(role);
  const QString picture = QStringLiteral("update_") + name;
  page.panel = new TPanel(holder, name + QStringLiteral("Page"));
  page.panel->SetAlign(TAlign::alClient);
  page.logo = new TImage(page.panel, name + QStringLiteral("Logo"));
  page.logo->SetBounds(25, 23, 137, 42);
  page.logo->SetPicture(WindowPicture(picture + QStringLiteral("_logo"), QSize(137, 42)));
  page.title = new TLabel(page.panel, name + QStringLiteral("Title"));
  page.title->SetFont(PixelFont("微软雅黑", 20, clBlack, true));
  page.title->SetCaption(QString::fromUtf8(title));
  page.title->SetBounds(175, 39, page.title->Width(), page.title->Height());
  page.closeButton = new TSpeedButton(page.panel, name + QStringLiteral("CloseButton"));
  page.closeButton->Flat = true;
  page.closeButton->SetBounds(392, 10, 20, 24);
  page.closeButton->Glyph = WindowPicture(picture + QStringLiteral("_close"), QSize(20, 24));
  page.closeButton->HotGlyph = LoadPicture(QStringLiteral(":/pic/%1_close.hot.png").arg(picture));
}

// The page's transfer bar, made after the page's other controls.
void MakePageProgress(UpdateWindow::Page& page, const char* name, int top) {
  // Created last so it sits above the page's other controls at the bottom of the page.
  page.progress = new TProgressBar(page.panel, QLatin1String(name));
  page.progress->SetBounds(19, top, 388, 17);
}

TButton* MakePageButton(TPanel* page, const char* name, const char* caption, const TImageList& images) {
  auto* b = new TButton(page, QLatin1String(name));
  b->Flat = true;
  // An empty image list leaves the button without a glyph instead of indexing an empty list.
  if (images.Count() > 0) b->Glyph = images.Images[0];
  b->SetFont(PixelFont("微软雅黑", 16, clWhite, true));
  b->SetCaption(QString::fromUtf8(caption));
  return b;
}
}  // namespace

UpdateWindow::UpdateWindow(QWidget* owner) : TForm(owner, QStringLiteral("updateWindow")) {
  SetCaption(QStringLiteral("在线更新"));
  SetBorderStyle(TBorderStyle::bsNone);
  FillWorkArea = true;
  Position = TPosition::poScreenCenter;
  SetAlphaBlend(true);
  SetClientSize(426, 408);
  SetFont(PixelFont("微软雅黑", 12, clWhite));
  buttonImages_.LoadFolder(QStringLiteral("update_action_button"));
  // The file name and the pid are handed to PrepareSoftwareUpdate, so the swap script replaces
  // this executable and waits for this process to end.
  executableName_ = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
  processToWaitFor_ = QCoreApplication::applicationPid();

  backdrop_ = new TImage(this, "backdrop");
  backdrop_->Stretch = true;
  backdrop_->SetPicture(WindowPicture("update_background", QSize(426, 408)));
  backdrop_->SetAlign(TAlign::alClient);
  centrePanel_ = new TPanel(this, "centrePanel");
  centrePanel_->SetBounds(0, 0, 426, 408);
  panelPicture_ = new TImage(centrePanel_, "panelPicture");
  panelPicture_->Stretch = true;
  panelPicture_->SetPicture(WindowPicture("update_panel", QSize(426, 408)));
  panelPicture_->SetAlign(TAlign::alClient);

  MakePage(coursewarePage_, centrePanel_, "courseware", "课件下载");
  editionPrompt_ = new TLabel(coursewarePage_.panel, "editionPrompt");
  editionPrompt_->SetFont(PixelFont("微软雅黑", 14, RGB(110, 110, 110)));
  editionPrompt_->SetCaption(QStringLiteral("请选择适合自己训练的课件版本"));
  editionPrompt_->SetBounds(106, 115, editionPrompt_->Width(), editionPrompt_->Height());
  editionPanel_ = new TPanel(coursewarePage_.panel, "editionPanel");
  editionPanel_->SetBounds(56, 141, 335, 80);
  const struct {
    const char* name;
    const char* caption;
    int left;
  } editions[] = {{"primaryEditionChoice", "小学生版", 18}, {"secondaryEditionChoice", "中学生版", 119}, {"adultEditionChoice", "成人版", 224}};
  // Indexes `editions` by the position in editionChoices_, so the table needs at least as many
  // entries as there are choices.
  for (size_t edition = 0; edition < editionChoices_.size(); ++edition) {
    auto* rb = editionChoices_[edition] = new TRadioButton(editionPanel_, QLatin1String(editions[edition].name));
    // The page's picture is light: the choices are written in the window's dark blue.
    rb->SetFont(PixelFont("微软雅黑", 16, RGB(28, 72, 130), true));
    rb->SetCaption(QString::fromUtf8(editions[edition].caption));
    rb->SetBounds(editions[edition].left, 32, 100, 24);
  }
  // The third choice (the adult edition in the table) starts checked; ShowEdition later checks the
  // first instead.
  editionChoices_[2]->SetChecked(true);
  downloadButton_ = MakePageButton(coursewarePage_.panel, "downloadButton", "立即下载", buttonImages_);
  downloadButton_->SetBounds(130, 256, 171, 35);
  installingLabel_ = new TLabel(coursewarePage_.panel, "installingLabel");
  installingLabel_->SetFont(PixelFont("宋体", 14, RGB(28, 72, 130)));
  installingLabel_->SetCaption(QStringLiteral("正在安装课件，请稍等。。"));
  installingLabel_->SetBounds(131, 269, installingLabel_->Width(), installingLabel_->Height());
  installingLabel_->SetVisible(false);
  MakePageProgress(coursewarePage_, "coursewareProgress", 359);

  MakePage(softwarePage_, centrePanel_, "software", "系统更新");
  softwarePage_.title->SetFont(PixelFont("微软雅黑", 16, clBlack, true));
  softwarePage_.title->SetBounds(183, 43, softwarePage_.title->Width(), softwarePage_.title->Height());
  softwareStatus_ = new TLabel(softwarePage_.panel, "softwareStatus");
  softwareStatus_->SetFont(PixelFont("微软雅黑", 16, RGB(110, 110, 110)));
  softwareStatus_->SetCaption(QStringLiteral("正在开始更新系统。。。。"));
  softwareStatus_->SetBounds(130, 214, softwareStatus_->Width(), softwareStatus_->Height());  // below the cloud of the page's picture
  updateSoftwareButton_ = MakePageButton(softwarePage_.panel, "updateSoftwareButton", "更新软件", buttonImages_);
  updateSoftwareButton_->SetBounds(127, 269, 172, 35);
  MakePageProgress(softwarePage_, "softwareProgress", 355);
  // The window opens on the courseware page; ShowSoftwarePage swaps the two.
  softwarePage_.panel->SetVisible(false);
  cancelButton_ = new TButton(centrePanel_, "cancelButton");
  cancelButton_->SetFont(PixelFont("微软雅黑", 14, RGB(28, 72, 130), true));
  cancelButton_->SetCaption(QStringLiteral("取消"));
  cancelButton_->SetBounds(347, 380, 60, 24);
  // Shown only while a download runs, by DownloadCourseware and DownloadSoftwareUpdate.
  cancelButton_->SetVisible(false);

  http_.SetWaitInEventLoop(true);  // the window answers the learner while a download runs
  http_.SetAccept(QStringLiteral("text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8"));
  fadeInTimer_.Name = "updateWindow.fadeInTimer";
  fadeInTimer_.OnTimer = [this] { FinishFadeIn(); };
  // Both pages' close buttons cancel any running transfer before closing.
  for (Page* page : {&coursewarePage_, &softwarePage_}) page->closeButton->OnClick = [this] { CancelAndClose(); };
  downloadButton_->OnClick = [this] { DownloadCourseware(); };
  updateSoftwareButton_->OnClick = [this] { DownloadSoftwareUpdate(); };
  cancelButton_->OnClick = [this] { CancelTransfer(); };
  // Closing by any route cancels the transfer, so no download goes on after the window is gone.
  OnClose = [this](TCloseAction&) { http_.Cancel(); };
  OnResize = [this] { FormResize(); };
  // Starts the fade-in: the window is invisible at first and opaque after the timer's first tick.
  FormCreate();
}

void UpdateWindow::FormCreate() {
  // Alpha 0 now, then FinishFadeIn sets 255 after 500 ms. It is one jump, not a gradual fade.
  SetAlphaBlendValue(0);
  fadeInTimer_.SetInterval(500);
  fadeInTimer_.SetEnabled(true);
}

void UpdateWindow::FinishFadeIn() {
  fadeInTimer_.SetEnabled(false);
  SetAlphaBlendValue(255);
}

void UpdateWindow::FormResize() {
  // Centres the fixed 426 x 408 panel, e.g. a width of 1366 puts its left edge at (1366 - 426) / 2
  // = 470.
  centrePanel_->SetBounds((Width() - centrePanel_->Width()) / 2, (Height() - centrePanel_->Height()) / 2, centrePanel_->Width(),
                    centrePanel_->Height());
  centrePanel_->SetVisible(true);
}

void UpdateWindow::CancelAndClose() {
  http_.Cancel();
  Close();
}

void UpdateWindow::CancelTransfer() { http_.Cancel(); }

void UpdateWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    event->accept();
    CancelAndClose();
    return;
  }
  TForm::keyPressEvent(event);
}

// An empty result means no message box at all: no failure, or the learner cancelled.
QString DownloadFailureMessage(HttpFailure failure, const QString& what, qint64 largest) {
  switch (failure) {
    case HttpFailure::None:
    case HttpFailure::Cancelled:
      return {};
    case HttpFailure::Cut:
      return QStringLiteral("下载中断，请检查网络后重试!");
    case HttpFailure::Stalled:
      return QStringLiteral("网络长时间没有响应，下载已停止，请检查网络后重试!");
    case HttpFailure::TooLarge:
      // `largest >> 20` gives whole megabytes, e.g. 134217728 bytes shows as 128.
      return QStringLiteral("下载的%1大于%2MB，不是有效的%1，已停止下载，原有%1没有改动！").arg(what).arg(largest >> 20);
    case HttpFailure::Write:
      return QStringLiteral("下载的%1无法保存（磁盘空间不足或不能写入），原有%1没有改动！").arg(what);
    case HttpFailure::Connection:
    case HttpFailure::Status:
      // A failed connection and a bad HTTP status both fall through to the general network message
      // below.
      break;
  }
  return QString::fromUtf8(kDownloadFailed);
}

void UpdateWindow::ShowEdition() {
  for (size_t edition = 0; edition < editionChoices_.size(); ++edition) {
    // Re-enables every choice and checks only the first.
    editionChoices_[edition]->SetChecked(edition == 0);
    editionChoices_[edition]->SetEnabled(true);
  }
}

void UpdateWindow::ShowCoursewarePage() {
  coursewarePage_.panel->SetVisible(true);
  softwarePage_.panel->SetVisible(false);
}

void UpdateWindow::ShowSoftwarePage() {
  softwarePage_.panel->SetVisible(true);
  coursewarePage_.panel->SetVisible(false);
  // The program cannot be replaced by this user, so the page says so and the button stays
  // disabled; the status text is recentred in the 426-pixel panel.
  if (!ProgramFolderWritable(ProgramDir(), executableName_)) {
    softwareStatus_->SetCaption(QStringLiteral("程序文件夹不能由您写入，无法在这里更新"));
    softwareStatus_->SetBounds((426 - softwareStatus_->Width()) / 2, softwareStatus_->Top(), softwareStatus_->Width(), softwareStatus_->Height());
    updateSoftwareButton_->SetEnabled(false);
  }
}

int UpdateWindow::SelectedEdition() const {
  for (size_t edition = 0; edition < editionChoices_.size(); ++edition) {
    if (editionChoices_[edition]->Checked()) return int(edition);
  }
  // -1 when no choice is checked.
  return -1;
}

HttpClient::Progress UpdateWindow::TransferProgress() {
  // Each returned callback keeps its own lastMax. When the announced total changes, e.g. from one
  // file of a software update to the next, the bars restart at 0 with the new maximum.
  return [this, lastMax = qint64(-1)](qint64 done, qint64 total) mutable {
    if (total <= 0) return true;  // a size the server did not announce can't be shown as a share
    if (total != lastMax) {
      lastMax = total;
      BeginTransferProgress(total);
    }
    ShowTransferProgress(done);
    // Always true, so the progress callback itself never stops a download; cancelling goes through
    // http_.Cancel().
    return true;
  };
}

void UpdateWindow::BeginTransferProgress(qint64 countMax) {
  // Both pages' bars are reset, whichever one transferBar_ points at.
  for (TProgressBar* pb : {coursewarePage_.progress, softwarePage_.progress}) {
    pb->SetMin(0);
    pb->SetMax(countMax > 0 ? countMax : 100);  // an empty bar, not a busy one, while the size is unknown
    pb->SetPosition(0);
  }
}

void UpdateWindow::ShowTransferProgress(qint64 count) {
  // Outside a transfer transferBar_ is null, so late progress calls change nothing.
  if (transferBar_) transferBar_->SetPosition(count);
}

void UpdateWindow::DownloadCourseware() {
  // Only an explicit Yes goes on; any other answer leaves everything as it is.
  if (MessageBox("下载课件后，现有的课程文章和问题将被新课件替换，确定下载吗？", "温馨提示",
                 MB_YESNO | MB_ICONINFORMATION) != mrYes) {
    return;
  }
  downloadButton_->SetEnabled(false);
  transferBar_ = coursewarePage_.progress;
  // On every return, including the exception path, transferBar_ goes back to null.
  struct EndOfTransfer {
    TProgressBar*& bar;
    ~EndOfTransfer() { bar = nullptr; }
  } endOfTransfer{transferBar_};
  const QString tmp = DataDir() + QStringLiteral("tmp.dat");
  // tmp.dat is removed on every way out of this function, whether it failed, was refused or was
  // installed.
  struct RemoveTmp {
    QString path;
    ~RemoveTmp() { QFile::remove(path); }
  } removeTmp{tmp};

  // Whatever ends the attempt before the installation, the page is ready for another.
  auto again = [this] {
    installingLabel_->SetVisible(false);
    downloadButton_->SetVisible(true);
    downloadButton_->SetEnabled(true);
    coursewarePage_.progress->SetPosition(0);
  };
  http_.SetTimeouts(5000, kDownloadTimeoutMs);
  http_.SetMaxDownloadBytes(kLargestCourseware);
  // Starts from an empty bar with max 100 until a size is announced.
  BeginTransferProgress(0);
  cancelButton_->SetVisible(true);
  const HttpResult download = http_.Download(ServerBaseUrl() + QStringLiteral("lumorena1.mdb"), tmp, TransferProgress());
  cancelButton_->SetVisible(false);
  // A failed or cancelled download restores the page first. The message depends on the failure,
  // and a cancel shows none.
  if (!download.ok) {
    again();
    const QString message = DownloadFailureMessage(download.failure, QStringLiteral("课件"), kLargestCourseware);
    if (!message.isEmpty()) MessageBox(message, "提示", MB_OK | MB_ICONINFORMATION);
    return;
  }
  // The edition is read only after the download, so a choice changed during the download still
  // counts.
  const int edition = SelectedEdition();
  downloadButton_->SetVisible(false);
  installingLabel_->SetVisible(true);
  // The check and the installation go in steps; between them the window is painted and its bar moves,
  // and what the learner presses is dropped.
  TProgressBar* bar = coursewarePage_.progress;
  auto goOn = [] { Scheduler::Instance().ProcessMessages(false); };
  goOn();
  // A non-empty result is the reason the file is refused; the bar's maximum follows the
  // validation's number of steps.
  const QString unusable = ValidateCourseware(tmp, edition, [&](int step, int steps) {
    bar->SetMax(steps);
    bar->SetPosition(step);
    goOn();
  });
  if (!unusable.isEmpty()) {
    again();  // nothing is being installed; the learner may try again
    MessageBox(QStringLiteral("下载的课件不能安装：%1。原有课件没有改动，请稍后重试!").arg(unusable), "提示",
               MB_OK | MB_ICONINFORMATION);
    return;
  }
  MessageBox("课件下载成功，确认后开始安装。。。。", "温馨提示", MB_OK | MB_ICONINFORMATION);
  // The installation reports its steps on a bar of 0 to 5.
  bar->SetMin(0);
  bar->SetMax(5);
  bar->SetPosition(0);
  goOn();
  try {
    // The step callback moves the bar; goOn is also handed over so the installation can keep the
    // window painted between its own stages.
    InstallCourseware(AppDb(), tmp, edition, [&](int step) {
      bar->SetPosition(step);
      goOn();
    }, goOn);
  } catch (const std::exception& e) {
    installingLabel_->SetVisible(false);
    qWarning("courseware: the installation of %s failed: %s", qPrintable(tmp), e.what());
    MessageBox("课件安装失败，原有课件没有改动，请稍后重试!", "提示", MB_OK | MB_ICONINFORMATION);
    return;
  }
  // The edition is recorded only when a choice was checked, both in the setting and in the running
  // CourseEdition.
  if (edition >= 0) {
    WriteSetting(QStringLiteral("CourseEdition"), QString::number(edition));
    CourseEdition = edition;
  }
  QFile::remove(tmp);
  MessageBox("课件安装完成，请登录使用！", "温馨提示", MB_OK | MB_ICONINFORMATION);
  // After a finished installation the window cancels nothing that is still running and closes.
  CancelAndClose();
}

void UpdateWindow::DownloadSoftwareUpdate() {
  updateSoftwareButton_->SetEnabled(false);  // one update at a time
  transferBar_ = softwarePage_.progress;
  struct EndOfTransfer {
    TProgressBar*& bar;
    ~EndOfTransfer() { bar = nullptr; }
  } endOfTransfer{transferBar_};
  http_.SetTimeouts(5000, kDownloadTimeoutMs);
  cancelButton_->SetVisible(true);
  // transferBegins resets the bars when the transfer starts, and each file's announced size
  // restarts them through TransferProgress.
  const SoftwareUpdateResult result =
      PrepareSoftwareUpdate(http_, ServerBaseUrl(), ProgramDir(), executableName_, processToWaitFor_,
                            [this] { BeginTransferProgress(0); }, TransferProgress());
  cancelButton_->SetVisible(false);
  // On any failure PrepareSoftwareUpdate has already restored the files; the bar goes back to 0.
  if (result.failure != UpdateFailure::None) {
    softwarePage_.progress->SetPosition(0);
    const QString message = SoftwareUpdateMessage(result.failure);
    if (!message.isEmpty()) {
      MessageBox(message, result.failure == UpdateFailure::Network ? "提示" : "温馨提示", MB_OK | MB_ICONINFORMATION);
    }
    // The button stays disabled only when the folder is not writable, since retrying cannot help
    // then.
    updateSoftwareButton_->SetEnabled(result.failure != UpdateFailure::FolderNotWritable);
    return;
  }
  MessageBox("开始更新系统，完成后请登录使用！", "温馨提示", MB_OK | MB_ICONINFORMATION);
  // If the script cannot start, the script and the downloaded tmp.rar are deleted, so the program
  // is left as it was.
  if (!StartSwapScript(result.scriptPath)) {
    QFile::remove(result.scriptPath);
    QFile::remove(ProgramDir() + QStringLiteral("tmp.rar"));
    MessageBox("无法启动更新，原程序没有改动，请重新运行程序后再试！", "温馨提示", MB_OK | MB_ICONINFORMATION);
    return;
  }
  // The swap script waits for this process; ending the application lets it replace the executable.
  Application->Terminate();
}

}  // namespace morva
