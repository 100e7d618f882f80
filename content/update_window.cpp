#include "content/update_window.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>

#include "content/courseware.h"
#include "content/self_update.h"
#include "content/update_check.h"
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
constexpr int kDownloadTimeoutMs = 30 * 60'000;

TPanel* MakePage(TPanel* holder, const char* name, const char* title, TImage*& logo, const char* logoName,
                 TLabel*& titleLabel, const char* titleName, TSpeedButton*& close, const char* closeName) {
  auto* page = new TPanel(holder, QLatin1String(name));
  page->SetAlign(TAlign::alClient);
  logo = new TImage(page, QLatin1String(logoName));
  logo->SetBounds(25, 23, 137, 42);
  logo->SetPicture(WindowPicture(QStringLiteral("TForm9.") + QLatin1String(logoName), QSize(137, 42)));
  titleLabel = new TLabel(page, QLatin1String(titleName));
  titleLabel->SetFont(PixelFont("微软雅黑", 20, clBlack, true));
  titleLabel->SetCaption(QString::fromUtf8(title));
  titleLabel->SetBounds(175, 39, titleLabel->Width(), titleLabel->Height());
  close = new TSpeedButton(page, QLatin1String(closeName));
  close->Flat = true;
  close->SetBounds(392, 10, 20, 24);
  close->Glyph = WindowPicture(QStringLiteral("TForm9.") + QLatin1String(closeName), QSize(20, 24));
  close->HotGlyph = LoadPicture(QStringLiteral(":/pic/TForm9.%1.hot.png").arg(QLatin1String(closeName)));
  return page;
}

TButton* MakePageButton(TPanel* page, const char* name, const char* caption, const TImageList& images) {
  auto* b = new TButton(page, QLatin1String(name));
  b->Flat = true;
  if (images.Count() > 0) b->Glyph = images.Images[0];
  b->SetFont(PixelFont("微软雅黑", 16, clWhite, true));
  b->SetCaption(QString::fromUtf8(caption));
  return b;
}
}  // namespace

TForm9::TForm9(QWidget* owner) : TForm(owner, QStringLiteral("Form9")) {
  SetCaption(QStringLiteral("在线更新"));
  SetBorderStyle(TBorderStyle::bsNone);
  FillWorkArea = true;
  Position = TPosition::poScreenCenter;
  SetAlphaBlend(true);
  SetClientSize(426, 408);
  SetFont(PixelFont("微软雅黑", 12, clWhite));
  ImageList1.LoadFolder(QStringLiteral("TForm9.ImageList1"));
  ExecutableName = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
  ProcessToWaitFor = QCoreApplication::applicationPid();

  Image6 = new TImage(this, "Image6");
  Image6->Stretch = true;
  Image6->SetPicture(WindowPicture("TForm9.Image6", QSize(426, 408)));
  Image6->SetAlign(TAlign::alClient);
  Panel2 = new TPanel(this, "Panel2");
  Panel2->SetBounds(0, 0, 426, 408);
  Image4 = new TImage(Panel2, "Image4");
  Image4->Stretch = true;
  Image4->SetPicture(WindowPicture("TForm9.Image4", QSize(426, 408)));
  Image4->SetAlign(TAlign::alClient);

  pl2 = MakePage(Panel2, "pl2", "课件下载", img2, "img2", Label6, "Label6", SpeedButton4, "SpeedButton4");
  Label5 = new TLabel(pl2, "Label5");
  Label5->SetFont(PixelFont("微软雅黑", 14, RGB(110, 110, 110)));
  Label5->SetCaption(QStringLiteral("请选择适合自己训练的课件版本"));
  Label5->SetBounds(106, 115, Label5->Width(), Label5->Height());
  Panel1 = new TPanel(pl2, "Panel1");
  Panel1->SetBounds(56, 141, 335, 80);
  rb1 = new TRadioButton(Panel1, "rb1");
  rb2 = new TRadioButton(Panel1, "rb2");
  rb3 = new TRadioButton(Panel1, "rb3");
  const std::pair<TRadioButton*, std::pair<int, const char*>> radios[] = {
      {rb1, {18, "小学生版"}}, {rb2, {119, "中学生版"}}, {rb3, {224, "成人版"}}};
  for (const auto& [rb, place] : radios) {
    // The page's picture is light: the choices are written in the window's dark blue.
    rb->SetFont(PixelFont("微软雅黑", 16, RGB(28, 72, 130), true));
    rb->SetCaption(QString::fromUtf8(place.second));
    rb->SetBounds(place.first, 32, 100, 24);
  }
  rb3->SetChecked(true);
  btn4 = MakePageButton(pl2, "btn4", "立即下载", ImageList1);
  btn4->SetBounds(130, 256, 171, 35);
  Label1 = new TLabel(pl2, "Label1");
  Label1->SetFont(PixelFont("宋体", 14, RGB(28, 72, 130)));
  Label1->SetCaption(QStringLiteral("正在安装课件，请稍等。。"));
  Label1->SetBounds(131, 269, Label1->Width(), Label1->Height());
  Label1->SetVisible(false);
  pb1 = new TProgressBar(pl2, "pb1");
  pb1->SetBounds(19, 359, 388, 17);

  pl4 = MakePage(Panel2, "pl4", "系统更新", Image2, "Image2", Label4, "Label4", SpeedButton2, "SpeedButton2");
  Label4->SetFont(PixelFont("微软雅黑", 16, clBlack, true));
  Label4->SetBounds(183, 43, Label4->Width(), Label4->Height());
  lbl7 = new TLabel(pl4, "lbl7");
  lbl7->SetFont(PixelFont("微软雅黑", 16, RGB(110, 110, 110)));
  lbl7->SetCaption(QStringLiteral("正在开始更新系统。。。。"));
  lbl7->SetBounds(130, 214, lbl7->Width(), lbl7->Height());  // below the cloud of the page's picture
  btn6 = MakePageButton(pl4, "btn6", "更新软件", ImageList1);
  btn6->SetBounds(127, 269, 172, 35);
  pb2 = new TProgressBar(pl4, "pb2");
  pb2->SetBounds(19, 355, 388, 17);
  pl4->SetVisible(false);
  cancelButton = new TButton(Panel2, "cancelButton");
  cancelButton->SetFont(PixelFont("微软雅黑", 14, RGB(28, 72, 130), true));
  cancelButton->SetCaption(QStringLiteral("取消"));
  cancelButton->SetBounds(347, 380, 60, 24);
  cancelButton->SetVisible(false);

  IdHTTP1.SetWaitInEventLoop(true);  // the window answers the learner while a download runs
  IdHTTP1.SetAccept(QStringLiteral("text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8"));
  Timer1.Name = "Form9.Timer1";
  Timer1.OnTimer = [this] { Timer1Timer(); };
  SpeedButton4->OnClick = [this] { btn1Click(); };
  SpeedButton2->OnClick = [this] { btn1Click(); };
  btn4->OnClick = [this] { btn4Click(); };
  btn6->OnClick = [this] { btn6Click(); };
  cancelButton->OnClick = [this] { CancelTransfer(); };
  OnClose = [this](TCloseAction&) { IdHTTP1.Cancel(); };
  OnResize = [this] { FormResize(); };
  FormCreate();
}

void TForm9::FormCreate() {
  SetAlphaBlendValue(0);
  Timer1.SetInterval(500);
  Timer1.SetEnabled(true);
}

void TForm9::Timer1Timer() {
  Timer1.SetEnabled(false);
  SetAlphaBlendValue(255);
}

void TForm9::FormResize() {
  Panel2->SetBounds((Width() - Panel2->Width()) / 2, (Height() - Panel2->Height()) / 2, Panel2->Width(),
                    Panel2->Height());
  Panel2->SetVisible(true);
}

void TForm9::btn1Click() {
  IdHTTP1.Cancel();
  Close();
}

void TForm9::CancelTransfer() { IdHTTP1.Cancel(); }

void TForm9::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    event->accept();
    btn1Click();
    return;
  }
  TForm::keyPressEvent(event);
}

QString DownloadFailureMessage(HttpFailure failure, const QString& what) {
  switch (failure) {
    case HttpFailure::None:
    case HttpFailure::Cancelled:
      return {};
    case HttpFailure::Cut:
      return QStringLiteral("下载中断，请检查网络后重试!");
    case HttpFailure::Stalled:
      return QStringLiteral("网络长时间没有响应，下载已停止，请检查网络后重试!");
    case HttpFailure::TooLarge:
      return QStringLiteral("下载的文件比服务器告知的大，已停止下载，请稍后重试!");
    case HttpFailure::Write:
      return QStringLiteral("下载的%1无法保存（磁盘空间不足或不能写入），原有%1没有改动！").arg(what);
    case HttpFailure::Connection:
    case HttpFailure::Status:
      break;
  }
  return QString::fromUtf8(kDownloadFailed);
}

void TForm9::GetUpdateInfo(int edition, QString& countText, QString& versionText) {
  countText.clear();
  versionText.clear();
  IdHTTP1.SetTimeouts(5000, kUpdateInfoTimeoutMs);
  IdHTTP1WorkBegin(0);
  const UpdateInfo info = FetchUpdateInfo(IdHTTP1, ServerBaseUrl(), edition);
  if (info.serviceError) {
    MessageBox("网络连接失败，请检查!", "提示", MB_OK | MB_ICONINFORMATION);
    return;
  }
  countText = info.countText;
  versionText = info.versionText;
}

void TForm9::ShowEdition() {
  rb1->SetChecked(true);
  rb2->SetChecked(false);
  rb3->SetChecked(false);
  for (TRadioButton* rb : {rb1, rb2, rb3}) rb->SetEnabled(true);
}

void TForm9::ShowCoursewarePage() {
  pl2->SetVisible(true);
  pl4->SetVisible(false);
}

void TForm9::ShowSoftwarePage() {
  pl4->SetVisible(true);
  pl2->SetVisible(false);
  if (!ProgramFolderWritable(ProgramDir(), ExecutableName)) {
    lbl7->SetCaption(QStringLiteral("程序文件夹不能由您写入，无法在这里更新"));
    lbl7->SetBounds((426 - lbl7->Width()) / 2, lbl7->Top(), lbl7->Width(), lbl7->Height());
    btn6->SetEnabled(false);
  }
}

int TForm9::SelectedEdition() const {
  int edition = -1;
  if (rb1->Checked()) edition = 0;
  if (rb2->Checked()) edition = 1;
  if (rb3->Checked()) edition = 2;
  return edition;
}

HttpClient::Progress TForm9::TransferProgress() {
  return [this, lastMax = qint64(-1)](qint64 done, qint64 total) mutable {
    if (total <= 0) return true;  // a size the server did not announce can't be shown as a share
    if (total != lastMax) {
      lastMax = total;
      IdHTTP1WorkBegin(total);
    }
    IdHTTP1Work(done);
    return true;
  };
}

void TForm9::IdHTTP1WorkBegin(qint64 countMax) {
  for (TProgressBar* pb : {pb1, pb2}) {
    pb->SetMin(0);
    pb->SetMax(countMax > 0 ? countMax : 100);  // an empty bar, not a busy one, while the size is unknown
    pb->SetPosition(0);
  }
}

void TForm9::IdHTTP1Work(qint64 count) {
  for (TProgressBar* pb : {pb1, pb2}) {
    if (pb->Tag() != 0) pb->SetPosition(count);
  }
}

void TForm9::btn4Click() {
  if (MessageBox("下载课件后，现有的课程文章和问题将被新课件替换，确定下载吗？", "温馨提示",
                 MB_YESNO | MB_ICONINFORMATION) != mrYes) {
    return;
  }
  btn4->SetEnabled(false);
  pb1->SetTag(1);
  struct TagOff {
    TProgressBar* pb;
    ~TagOff() { pb->SetTag(0); }
  } tagOff{pb1};
  const QString tmp = DataDir() + QStringLiteral("tmp.dat");
  struct RemoveTmp {
    QString path;
    ~RemoveTmp() { QFile::remove(path); }
  } removeTmp{tmp};

  // Whatever ends the attempt before the installation, the page is ready for another.
  auto again = [this] {
    Label1->SetVisible(false);
    btn4->SetVisible(true);
    btn4->SetEnabled(true);
    pb1->SetPosition(0);
  };
  IdHTTP1.SetTimeouts(5000, kDownloadTimeoutMs);
  IdHTTP1WorkBegin(0);
  cancelButton->SetVisible(true);
  const HttpResult download = IdHTTP1.Download(ServerBaseUrl() + QStringLiteral("lumorena1.mdb"), tmp, TransferProgress());
  cancelButton->SetVisible(false);
  if (!download.ok) {
    again();
    const QString message = DownloadFailureMessage(download.failure, QStringLiteral("课件"));
    if (!message.isEmpty()) MessageBox(message, "提示", MB_OK | MB_ICONINFORMATION);
    return;
  }
  const int edition = SelectedEdition();
  btn4->SetVisible(false);
  Label1->SetVisible(true);
  const QString unusable = ValidateCourseware(tmp, edition);
  if (!unusable.isEmpty()) {
    again();  // nothing is being installed; the learner may try again
    MessageBox(QStringLiteral("下载的课件不能安装：%1。原有课件没有改动，请稍后重试!").arg(unusable), "提示",
               MB_OK | MB_ICONINFORMATION);
    return;
  }
  MessageBox("课件下载成功，确认后开始安装。。。。", "温馨提示", MB_OK | MB_ICONINFORMATION);
  pb1->SetMin(0);
  pb1->SetMax(5);
  pb1->SetPosition(0);
  try {
    InstallCourseware(AppDb(), tmp, edition, [this](int step) { pb1->SetPosition(step); });
  } catch (const std::exception& e) {
    Label1->SetVisible(false);
    qWarning("courseware: the installation of %s failed: %s", qPrintable(tmp), e.what());
    MessageBox("课件安装失败，原有课件没有改动，请稍后重试!", "提示", MB_OK | MB_ICONINFORMATION);
    return;
  }
  if (edition >= 0) {
    WriteRegString(QStringLiteral("CourseEdition"), QString::number(edition));
    CourseEdition = edition;
  }
  QFile::remove(tmp);
  MessageBox("课件安装完成，请登录使用！", "温馨提示", MB_OK | MB_ICONINFORMATION);
  btn1Click();
}

void TForm9::btn6Click() { DownloadSoftwareUpdate(); }

void TForm9::DownloadSoftwareUpdate() {
  btn6->SetEnabled(false);  // one update at a time
  pb2->SetTag(1);
  struct TagOff {
    TProgressBar* pb;
    ~TagOff() { pb->SetTag(0); }
  } tagOff{pb2};
  IdHTTP1.SetTimeouts(5000, kDownloadTimeoutMs);
  cancelButton->SetVisible(true);
  const SoftwareUpdateResult result =
      PrepareSoftwareUpdate(IdHTTP1, ServerBaseUrl(), ProgramDir(), ExecutableName, ProcessToWaitFor,
                            [this] { IdHTTP1WorkBegin(0); }, TransferProgress());
  cancelButton->SetVisible(false);
  if (result.failure != UpdateFailure::None) {
    pb2->SetPosition(0);
    const QString message = SoftwareUpdateMessage(result.failure);
    if (!message.isEmpty()) {
      MessageBox(message, result.failure == UpdateFailure::Network ? "提示" : "温馨提示", MB_OK | MB_ICONINFORMATION);
    }
    btn6->SetEnabled(result.failure != UpdateFailure::FolderNotWritable);
    return;
  }
  MessageBox("开始更新系统，完成后请登录使用！", "温馨提示", MB_OK | MB_ICONINFORMATION);
  if (!StartSwapScript(result.scriptPath)) {
    QFile::remove(result.scriptPath);
    QFile::remove(ProgramDir() + QStringLiteral("tmp.rar"));
    MessageBox("无法启动更新，原程序没有改动，请重新运行程序后再试！", "温馨提示", MB_OK | MB_ICONINFORMATION);
    return;
  }
  Application->Terminate();
}

}  // namespace morva
