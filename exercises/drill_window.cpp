// The drill window: its layout, the countdown clock, the waits and the learner's buttons. The drills
// themselves live in exercises/drills/, one file per family.
#include "exercises/drill_window.h"

#include <QKeyEvent>
#include <QPainter>

#include "exercises/drills/drill_schedule.h"
#include "exercises/image_pictures.h"
#include "services/window_pictures.h"

namespace morva {

namespace {
// A lowered frame around an empty area: the learner projects the after-image into it.
class TFrameBevel : public TPanel {
  Q_OBJECT
 public:
  using TPanel::TPanel;

 protected:
  void Paint(QPainter& painter) override {
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -1.5, -1.5);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0xA0, 0xA0, 0xA0), 1));
    painter.drawRect(r);
    painter.setPen(QPen(Qt::white, 1));
    painter.drawRect(r.translated(1, 1));
  }
};

TSpeedButton* BarButton(TPanel* bar, const char* name, int left, const QString& caption) {
  auto* button = new TSpeedButton(bar, QString::fromLatin1(name));
  button->Flat = true;
  button->SetBounds(left, 10, 105, 47);
  button->Glyph = WindowPicture(QStringLiteral("TForm8.") + QString::fromLatin1(name), QSize(105, 47));
  button->setAccessibleName(caption);
  button->setToolTip(caption);
  button->setCursor(Qt::PointingHandCursor);
  return button;
}

TImage* DigitImage(TPanel* box, const char* name, int left) {
  auto* digit = new TImage(box, QString::fromLatin1(name));
  digit->Stretch = true;
  digit->SetBounds(left, 3, 22, 36);
  return digit;
}
}  // namespace

TForm8::TForm8(QWidget* owner) : TForm(owner, QStringLiteral("Form8")) {
  SetCaption(QStringLiteral("Form8"));
  SetBorderStyle(TBorderStyle::bsNone);
  FillWorkArea = true;
  SetClientSize(1024, 700);
  SetColor(clWhite);

  other_ico.LoadFolder("TForm8.other_ico");
  ImageList5.LoadFolder("TForm8.ImageList5");
  ImageList1.LoadFolder("TForm8.ImageList1");
  BuildControls();

  Timer1.Name = "Form8.Timer1";
  Timer1.SetInterval(1000);
  Timer1.OnTimer = [this] { Timer1Timer(); };
  tmr1.Name = "Form8.tmr1";
  tmr1.SetInterval(1000);
  tmr1.OnTimer = [this] { tmr1Timer(); };
  OnClose = [this](TCloseAction& action) { FormClose(action); };
  setFocusPolicy(Qt::StrongFocus);
}

TForm8::~TForm8() {
  Timer1.SetEnabled(false);
  tmr1.SetEnabled(false);
}

void TForm8::BuildControls() {
  // The surfaces lie at the bottom; the bars, the word panel and the frame over them.
  Image1 = new TImage(this, "Image1");
  Image1->Center = true;
  Image1->SetAlign(TAlign::alClient);
  Image2 = new TCanvasImage(this, "Image2");
  Image2->SetAlign(TAlign::alClient);
  Image2->SetVisible(false);
  Image3 = new TCanvasImage(this, "Image3");
  Image3->SetAlign(TAlign::alClient);
  Image3->SetVisible(false);
  Image3->OnDblClick = [this] { Image3DblClick(); };

  Bevel1 = new TFrameBevel(this, "Bevel1");
  Bevel1->SetVisible(false);
  Label1 = new TLabel(this, "Label1");
  Label1->SetFont(PixelFont(QStringLiteral("Tahoma"), 24, clNavy));
  Label1->SetCaption(QStringLiteral("请在下面方框里投射出刚才看过图形的残像或者原色"));
  Label1->SetVisible(false);

  Panel1 = new TPanel(this, "Panel1");
  Panel1->SetBounds(0, 0, 743, 169);
  Panel1->SetColor(clWhite);
  Panel1->SetFont(PixelFont(QStringLiteral("微软雅黑"), 64, clBlack));
  Panel1->SetVisible(false);

  Panel13 = new TPanel(this, "Panel13");
  Panel13->SetBounds(0, 20, 76, 42);
  Panel13->SetColor(RGB(0x1C, 0x28, 0x36));
  Bevel2 = new TFrameBevel(Panel13, "Bevel2");
  Bevel2->SetBounds(0, 0, 76, 42);
  Image7 = DigitImage(Panel13, "Image7", 5);
  Image6 = DigitImage(Panel13, "Image6", 26);
  img1 = DigitImage(Panel13, "img1", 48);
  Panel13->SetVisible(false);

  Panel19 = new TPanel(this, "Panel19");
  Panel19->SetBounds(0, 0, 359, 66);
  SpeedButton1 = BarButton(Panel19, "SpeedButton1", 20, QStringLiteral("上一个"));
  SpeedButton1->OnClick = [this] { SpeedButton1Click(); };
  Button1 = BarButton(Panel19, "Button1", 130, QStringLiteral("下一个"));
  Button1->OnClick = [this] { Button1Click(); };
  Button2 = BarButton(Panel19, "Button2", 240, QStringLiteral("返回"));
  Button2->OnClick = [this] { Button2Click(); };
  Panel19->SetVisible(false);
}

// ---- Shared steps of the drills ----

void TForm8::PlaceBars() {
  Panel19->SetBounds(Width() - Panel19->Width() - 20, Height() - Panel19->Height() - 30, Panel19->Width(),
                     Panel19->Height());
  Panel13->SetBounds(Width() - Panel13->Width() - 20, 20, Panel13->Width(), Panel13->Height());
  Panel19->raise();
  Panel13->raise();
}

void TForm8::ShowProjectionFrame() {
  Label1->SetBounds((Width() - Label1->Width()) / 2, 60, Label1->Width(), Label1->Height());
  Label1->SetVisible(true);
  Bevel1->SetBounds(140, 100, Width() - 280, Height() - 200);
  Bevel1->SetVisible(true);
}

void TForm8::StartClock(int seconds) {
  Timer1.SetTag(seconds);
  ShowCountdown(seconds);
  // A new countdown starts a whole second from now, also when the clock was already running.
  Timer1.SetEnabled(false);
  Timer1.SetEnabled(true);
}

int TForm8::BeginDrill() {
  // A drill still running in this window ends here; its routine returns without touching the window.
  Timer1.SetEnabled(false);
  tmr1.SetEnabled(false);
  FColourCardRunning = false;
  return ++FDrillRun;
}

bool TForm8::Running(int run) const {
  return !FStopRequested && !Superseded(run) && !Scheduler::Instance().Terminated();
}

void TForm8::WaitWhile(int run, const std::function<bool()>& busy) {
  Scheduler::Instance().RunUntil([&] { return !busy() || Superseded(run); });
}

void TForm8::WaitMs(int ms) {
  if (ms <= 0) return;
  Scheduler::Instance().Wait(uint32_t(ms), &FStopRequested);
}

void TForm8::ShowCountdown(int value) {
  const auto pictures = CountdownPictures(value);
  DrawImageListPicture(other_ico, pictures[0], *Image7);
  DrawImageListPicture(other_ico, pictures[1], *Image6);
  DrawImageListPicture(other_ico, pictures[2], *img1);
}

// ---- Handlers ----

void TForm8::Timer1Timer() {
  Timer1.SetTag(Timer1.Tag() - 1);
  ShowCountdown(int(Timer1.Tag()));
  if (Timer1.Tag() <= 0) Timer1.SetEnabled(false);
}

void TForm8::FormClose(TCloseAction&) {
  // Every close ends the running drill, the figure cycles included.
  FStopRequested = true;
  Timer1.SetEnabled(false);
  tmr1.SetEnabled(false);
}

void TForm8::Button2Click() {
  FStopRequested = true;
  tmr1.SetEnabled(false);
  Timer1.SetEnabled(false);
  Image1->SetVisible(false);
  Image2->SetVisible(false);
  Panel1->SetVisible(false);
  Close();
}

void TForm8::Button1Click() {
  if (Button1->Tag() < 9) {
    Button1->SetTag(Button1->Tag() + 1);
    ShowColourCard(kColourCardSeconds);
  }
}

void TForm8::SpeedButton1Click() {
  if (Button1->Tag() > 0) {
    Button1->SetTag(Button1->Tag() - 1);
    ShowColourCard(kColourCardSeconds);
  }
}

void TForm8::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && Visible()) {
    Button2Click();
    return;
  }
  TForm::keyPressEvent(event);
}

void TForm8::Image3DblClick() { Panel19->SetVisible(!Panel19->Visible()); }

}  // namespace morva

#include "drill_window.moc"
