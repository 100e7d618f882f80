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

DrillWindow::DrillWindow(QWidget* owner) : TForm(owner, QStringLiteral("Form8")) {
  SetCaption(QStringLiteral("Form8"));
  SetBorderStyle(TBorderStyle::bsNone);
  FillWorkArea = true;
  SetClientSize(1024, 700);
  SetColor(clWhite);

  digitPictures.LoadFolder("drill_digits");
  gazeFigures.LoadFolder("gaze_figures");
  colourCards.LoadFolder("colour_cards");
  BuildControls();

  drillClock.Name = "Form8.Timer1";
  drillClock.SetInterval(1000);
  drillClock.OnTimer = [this] { TickDrillClock(); };
  figureClock.Name = "Form8.tmr1";
  figureClock.SetInterval(1000);
  figureClock.OnTimer = [this] { TickFigureClock(); };
  OnClose = [this](TCloseAction& action) { FormClose(action); };
  setFocusPolicy(Qt::StrongFocus);
}

DrillWindow::~DrillWindow() {
  drillClock.SetEnabled(false);
  figureClock.SetEnabled(false);
}

void DrillWindow::BuildControls() {
  // The surfaces lie at the bottom; the bars, the word panel and the frame over them.
  pictureView = new TImage(this, "Image1");
  pictureView->Center = true;
  pictureView->SetAlign(TAlign::alClient);
  figureSurface = new TCanvasImage(this, "Image2");
  figureSurface->SetAlign(TAlign::alClient);
  figureSurface->SetVisible(false);
  textSurface = new TCanvasImage(this, "Image3");
  textSurface->SetAlign(TAlign::alClient);
  textSurface->SetVisible(false);
  textSurface->OnDblClick = [this] { ToggleButtonBar(); };

  projectionFrame = new TFrameBevel(this, "Bevel1");
  projectionFrame->SetVisible(false);
  projectionHint = new TLabel(this, "Label1");
  projectionHint->SetFont(PixelFont(QStringLiteral("Tahoma"), 24, clNavy));
  projectionHint->SetCaption(QStringLiteral("请在下面方框里投射出刚才看过图形的残像或者原色"));
  projectionHint->SetVisible(false);

  wordGroupPanel = new TPanel(this, "Panel1");
  wordGroupPanel->SetBounds(0, 0, 743, 169);
  wordGroupPanel->SetColor(clWhite);
  wordGroupPanel->SetFont(PixelFont(QStringLiteral("微软雅黑"), 64, clBlack));
  wordGroupPanel->SetVisible(false);

  countdownBox = new TPanel(this, "Panel13");
  countdownBox->SetBounds(0, 20, 76, 42);
  countdownBox->SetColor(RGB(0x1C, 0x28, 0x36));
  countdownFrame = new TFrameBevel(countdownBox, "Bevel2");
  countdownFrame->SetBounds(0, 0, 76, 42);
  const struct {
    const char* name;
    int left;
  } digits[] = {{"Image7", 5}, {"Image6", 26}, {"img1", 48}};
  for (size_t i = 0; i < countdownDigits.size(); ++i) {
    countdownDigits[i] = DigitImage(countdownBox, digits[i].name, digits[i].left);
  }
  countdownBox->SetVisible(false);

  buttonBar = new TPanel(this, "Panel19");
  buttonBar->SetBounds(0, 0, 359, 66);
  previousButton = BarButton(buttonBar, "SpeedButton1", 20, QStringLiteral("上一个"));
  previousButton->OnClick = [this] { ShowPreviousColourCard(); };
  nextButton = BarButton(buttonBar, "Button1", 130, QStringLiteral("下一个"));
  nextButton->OnClick = [this] { ShowNextColourCard(); };
  backButton = BarButton(buttonBar, "Button2", 240, QStringLiteral("返回"));
  backButton->OnClick = [this] { LeaveDrill(); };
  buttonBar->SetVisible(false);
}

// ---- Shared steps of the drills ----

void DrillWindow::PlaceBars() {
  buttonBar->SetBounds(Width() - buttonBar->Width() - 20, Height() - buttonBar->Height() - 30, buttonBar->Width(),
                     buttonBar->Height());
  countdownBox->SetBounds(Width() - countdownBox->Width() - 20, 20, countdownBox->Width(), countdownBox->Height());
  buttonBar->raise();
  countdownBox->raise();
}

void DrillWindow::ShowProjectionFrame() {
  projectionHint->SetBounds((Width() - projectionHint->Width()) / 2, 60, projectionHint->Width(), projectionHint->Height());
  projectionHint->SetVisible(true);
  projectionFrame->SetBounds(140, 100, Width() - 280, Height() - 200);
  projectionFrame->SetVisible(true);
}

void DrillWindow::StartClock(int seconds) {
  drillClock.SetTag(seconds);
  ShowCountdown(seconds);
  // A new countdown starts a whole second from now, also when the clock was already running.
  drillClock.SetEnabled(false);
  drillClock.SetEnabled(true);
}

int DrillWindow::BeginDrill() {
  // A drill still running in this window ends here; its routine returns without touching the window.
  drillClock.SetEnabled(false);
  figureClock.SetEnabled(false);
  FColourCardRunning = false;
  return ++FDrillRun;
}

bool DrillWindow::Running(int run) const {
  return !FStopRequested && !Superseded(run) && !Scheduler::Instance().Terminated();
}

void DrillWindow::WaitWhile(int run, const std::function<bool()>& busy) {
  Scheduler::Instance().RunUntil([&] { return !busy() || Superseded(run); });
}

void DrillWindow::WaitMs(int ms) {
  if (ms <= 0) return;
  Scheduler::Instance().Wait(uint32_t(ms), &FStopRequested);
}

void DrillWindow::ShowCountdown(int value) {
  const auto pictures = CountdownPictures(value);
  for (size_t i = 0; i < countdownDigits.size(); ++i) {
    DrawImageListPicture(digitPictures, pictures[i], *countdownDigits[i]);
  }
}

// ---- Handlers ----

void DrillWindow::TickDrillClock() {
  drillClock.SetTag(drillClock.Tag() - 1);
  ShowCountdown(int(drillClock.Tag()));
  if (drillClock.Tag() <= 0) drillClock.SetEnabled(false);
}

void DrillWindow::FormClose(TCloseAction&) {
  // Every close ends the running drill, the figure cycles included.
  FStopRequested = true;
  drillClock.SetEnabled(false);
  figureClock.SetEnabled(false);
}

void DrillWindow::LeaveDrill() {
  FStopRequested = true;
  figureClock.SetEnabled(false);
  drillClock.SetEnabled(false);
  pictureView->SetVisible(false);
  figureSurface->SetVisible(false);
  wordGroupPanel->SetVisible(false);
  Close();
}

void DrillWindow::ShowNextColourCard() {
  if (nextButton->Tag() < 9) {
    nextButton->SetTag(nextButton->Tag() + 1);
    ShowColourCard(kColourCardSeconds);
  }
}

void DrillWindow::ShowPreviousColourCard() {
  if (nextButton->Tag() > 0) {
    nextButton->SetTag(nextButton->Tag() - 1);
    ShowColourCard(kColourCardSeconds);
  }
}

void DrillWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && Visible()) {
    LeaveDrill();
    return;
  }
  TForm::keyPressEvent(event);
}

void DrillWindow::ToggleButtonBar() { buttonBar->SetVisible(!buttonBar->Visible()); }

}  // namespace morva

#include "drill_window.moc"
