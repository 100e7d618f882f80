// The drill window: its layout, the countdown clock, the waits and the learner's buttons. The drills
// themselves live in exercises/drills/, one file per family.
#include "exercises/drill_window.h"

#include <QKeyEvent>
#include <QPainter>

#include "exercises/drills/drill_schedule.h"
#include "views/image_pictures.h"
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
    // Half-pixel offsets put the 1-pixel lines on pixel centres. The white copy, shifted one pixel
    // under the grey one, draws the lowered edge, and the -1.5 keeps that copy inside the panel.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -1.5, -1.5);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0xA0, 0xA0, 0xA0), 1));
    painter.drawRect(r);
    painter.setPen(QPen(Qt::white, 1));
    painter.drawRect(r.translated(1, 1));
  }
};

// The button shows only its picture, so the caption goes to the tooltip and the accessible name;
// buttons at 20, 130 and 240 leave 5 pixels between them in the 359-wide bar.
TSpeedButton* BarButton(TPanel* bar, const char* name, const char* picture, int left, const QString& caption) {
  auto* button = new TSpeedButton(bar, QString::fromLatin1(name));
  button->Flat = true;
  button->SetBounds(left, 10, 105, 47);
  button->Glyph = WindowPicture(QString::fromLatin1(picture), QSize(105, 47));
  button->setAccessibleName(caption);
  button->setToolTip(caption);
  button->setCursor(Qt::PointingHandCursor);
  return button;
}

TImage* DigitImage(TPanel* box, const char* name, int left) {
  auto* digit = new TImage(box, QString::fromLatin1(name));
  digit->Stretch = true;
  // Three 22×36 digits at 5, 26 and 48 fit the 76×42 countdown box.
  digit->SetBounds(left, 3, 22, 36);
  return digit;
}
}  // namespace

DrillWindow::DrillWindow(QWidget* owner) : TForm(owner, QStringLiteral("drillWindow")) {
  SetCaption(QStringLiteral("Form8"));
  SetBorderStyle(TBorderStyle::bsNone);
  FillWorkArea = true;
  SetClientSize(1024, 700);
  SetColor(clWhite);

  digitPictures_.LoadFolder("drill_digits");
  gazeFigures_.LoadFolder("gaze_figures");
  colourCards_.LoadFolder("colour_cards");
  // The controls exist before the clocks are wired, because a drill-clock tick draws into the
  // countdown digits.
  BuildControls();

  drillClock_.Name = "drillWindow.drillClock";
  drillClock_.SetInterval(1000);
  drillClock_.OnTimer = [this] { TickDrillClock(); };
  figureClock_.Name = "drillWindow.figureClock";
  figureClock_.SetInterval(1000);
  figureClock_.OnTimer = [this] { TickFigureClock(); };
  OnClose = [this](TCloseAction& action) { FormClose(action); };
  setFocusPolicy(Qt::StrongFocus);
}

DrillWindow::~DrillWindow() {
  // With both clocks off, no tick calls back into the window while it is being destroyed.
  drillClock_.SetEnabled(false);
  figureClock_.SetEnabled(false);
}

void DrillWindow::BuildControls() {
  // The surfaces lie at the bottom; the bars, the word panel and the frame over them.
  pictureView_ = new TImage(this, "pictureView");
  pictureView_->Center = true;
  pictureView_->SetAlign(TAlign::alClient);
  figureSurface_ = new TCanvasImage(this, "figureSurface");
  figureSurface_->SetAlign(TAlign::alClient);
  figureSurface_->SetVisible(false);
  textSurface_ = new TCanvasImage(this, "textSurface");
  textSurface_->SetAlign(TAlign::alClient);
  textSurface_->SetVisible(false);
  // The bar starts hidden; a double-click on the moving text is how it appears.
  textSurface_->OnDblClick = [this] { ToggleButtonBar(); };

  projectionFrame_ = new TFrameBevel(this, "projectionFrame");
  projectionFrame_->SetVisible(false);
  projectionHint_ = new TLabel(this, "projectionHint");
  projectionHint_->SetFont(PixelFont(QStringLiteral("Tahoma"), 24, clNavy));
  projectionHint_->SetCaption(QStringLiteral("请在下面方框里投射出刚才看过图形的残像或者原色"));
  projectionHint_->SetVisible(false);

  wordGroupPanel_ = new TPanel(this, "wordGroupPanel");
  wordGroupPanel_->SetBounds(0, 0, 743, 169);
  wordGroupPanel_->SetColor(clWhite);
  wordGroupPanel_->SetFont(PixelFont(QStringLiteral("微软雅黑"), 64, clBlack));
  wordGroupPanel_->SetVisible(false);

  countdownBox_ = new TPanel(this, "countdownBox");
  countdownBox_->SetBounds(0, 20, 76, 42);
  countdownBox_->SetColor(RGB(0x1C, 0x28, 0x36));
  countdownFrame_ = new TFrameBevel(countdownBox_, "countdownFrame");
  countdownFrame_->SetBounds(0, 0, 76, 42);
  const struct {
    const char* name;
    int left;
  } digits[] = {{"hundredsDigit", 5}, {"tensDigit", 26}, {"unitsDigit", 48}};
  // Index i pairs a table row with countdownDigits_[i], in the order hundreds, tens, units.
  for (size_t i = 0; i < countdownDigits_.size(); ++i) {
    countdownDigits_[i] = DigitImage(countdownBox_, digits[i].name, digits[i].left);
  }
  countdownBox_->SetVisible(false);

  buttonBar_ = new TPanel(this, "buttonBar");
  buttonBar_->SetBounds(0, 0, 359, 66);
  previousButton_ = BarButton(buttonBar_, "previousButton", "drill_previous_button", 20, QStringLiteral("上一个"));
  previousButton_->OnClick = [this] { ShowPreviousColourCard(); };
  nextButton_ = BarButton(buttonBar_, "nextButton", "drill_next_button", 130, QStringLiteral("下一个"));
  nextButton_->OnClick = [this] { ShowNextColourCard(); };
  backButton_ = BarButton(buttonBar_, "backButton", "drill_back_button", 240, QStringLiteral("返回"));
  backButton_->OnClick = [this] { LeaveDrill(); };
  buttonBar_->SetVisible(false);
}

// ---- Shared steps of the drills ----

void DrillWindow::PlaceBars() {
  // The bar is anchored to the bottom-right corner and the countdown to the top-right: in a
  // 1024×700 window the bar lands at (645, 604) and the countdown at (928, 20).
  buttonBar_->SetBounds(Width() - buttonBar_->Width() - 20, Height() - buttonBar_->Height() - 30, buttonBar_->Width(),
                     buttonBar_->Height());
  countdownBox_->SetBounds(Width() - countdownBox_->Width() - 20, 20, countdownBox_->Width(), countdownBox_->Height());
  buttonBar_->raise();
  countdownBox_->raise();
}

void DrillWindow::ShowProjectionFrame() {
  projectionHint_->SetBounds((Width() - projectionHint_->Width()) / 2, 60, projectionHint_->Width(), projectionHint_->Height());
  projectionHint_->SetVisible(true);
  // The frame is inset 140 pixels at the sides and 100 at top and bottom, so a 1024×700 window
  // gives a 744×500 frame at (140, 100).
  projectionFrame_->SetBounds(140, 100, Width() - 280, Height() - 200);
  projectionFrame_->SetVisible(true);
}

void DrillWindow::StartClock(int seconds) {
  // This is set before the clock starts, so StartClock(3) shows 3 and the ticks then show 2, 1, 0.
  secondsLeft_ = seconds;
  ShowCountdown(seconds);
  // A new countdown starts a whole second from now, also when the clock was already running.
  drillClock_.SetEnabled(false);
  drillClock_.SetEnabled(true);
}

int DrillWindow::BeginDrill() {
  // A drill still running in this window ends here; its routine returns without touching the window.
  drillClock_.SetEnabled(false);
  figureClock_.SetEnabled(false);
  colourCardRunning_ = false;
  // The routine passes the returned number to Running and WaitWhile; the stop flag is left for the
  // launcher to clear.
  return ++drillRun_;
}

bool DrillWindow::Running(int run) const {
  return !stopRequested_ && !Superseded(run) && !Scheduler::Instance().Terminated();
}

void DrillWindow::WaitWhile(int run, const std::function<bool()>& busy) {
  // Capturing by reference is valid because RunUntil returns before this call does; busy turning
  // false or a newer drill ends the wait.
  Scheduler::Instance().RunUntil([&] { return !busy() || Superseded(run); });
}

void DrillWindow::WaitMs(int ms) {
  if (ms <= 0) return;
  // Passing the flag's address lets back, close or Escape end the wait early.
  Scheduler::Instance().Wait(uint32_t(ms), &stopRequested_);
}

void DrillWindow::ShowCountdown(int value) {
  // pictures[i] is the digit picture for the box's i-th place, matching countdownDigits_.
  const auto pictures = CountdownPictures(value);
  for (size_t i = 0; i < countdownDigits_.size(); ++i) {
    DrawImageListPicture(digitPictures_, pictures[i], *countdownDigits_[i]);
  }
}

bool DrillWindow::ClocksArmed() const {
  return Scheduler::Instance().IsArmed(&drillClock_) || Scheduler::Instance().IsArmed(&figureClock_);
}

// ---- Handlers ----

void DrillWindow::TickDrillClock() {
  --secondsLeft_;
  ShowCountdown(secondsLeft_);
  // Stopping at zero keeps the box from counting below 0.
  if (secondsLeft_ <= 0) drillClock_.SetEnabled(false);
}

void DrillWindow::FormClose(TCloseAction&) {
  // Every close ends the running drill, the figure cycles included.
  stopRequested_ = true;
  drillClock_.SetEnabled(false);
  figureClock_.SetEnabled(false);
}

void DrillWindow::LeaveDrill() {
  stopRequested_ = true;
  figureClock_.SetEnabled(false);
  drillClock_.SetEnabled(false);
  pictureView_->SetVisible(false);
  figureSurface_->SetVisible(false);
  wordGroupPanel_->SetVisible(false);
  Close();
}

void DrillWindow::ShowNextColourCard() {
  // Cards run from 0 to 9, and each step restarts the full card time.
  if (colourCard_ < 9) {
    ++colourCard_;
    ShowColourCard(kColourCardSeconds);
  }
}

void DrillWindow::ShowPreviousColourCard() {
  if (colourCard_ > 0) {
    --colourCard_;
    ShowColourCard(kColourCardSeconds);
  }
}

void DrillWindow::keyPressEvent(QKeyEvent* event) {
  // Escape acts only while the window is shown; every other key goes to TForm.
  if (event->key() == Qt::Key_Escape && Visible()) {
    LeaveDrill();
    return;
  }
  TForm::keyPressEvent(event);
}

void DrillWindow::ToggleButtonBar() { buttonBar_->SetVisible(!buttonBar_->Visible()); }

}  // namespace morva

#include "drill_window.moc"
