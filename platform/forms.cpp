/*
 * Gives Qt widgets the behaviour of forms and of an application object: visibility, placement on
 * the work area, activation tracking, the close path and modal runs. Application->ActiveForm and
 * MainForm are shared state that each form updates when it activates, hides or is destroyed.
 * Handlers that the event loop triggers run through GuardedCall, whose display is set at start-up
 * to the application's message box. ShowModal and Run both spin Scheduler::RunUntil, so Terminate
 * ends either of them.
 */
#include "platform/forms.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <stdexcept>

#include "platform/dispatch.h"
#include "platform/scheduler.h"

namespace morva {

namespace {
TApplication g_application;
// An exception that leaves a handler is shown in the application's message box.
[[maybe_unused]] const bool g_showsExceptions =
    (SetExceptionDisplay([](const std::exception& e) { Application->ShowException(e); }), true);
}  // namespace
TApplication* Application = &g_application;

TForm::TForm(QWidget* owner, const QString& name) : TControl(nullptr, name) {
  Q_UNUSED(owner);
  // A closed window is only hidden, so the TForm object stays alive and can be shown again.
  setAttribute(Qt::WA_DeleteOnClose, false);
  SetColor(clBtnFace);
  hide();
}

TForm::~TForm() {
  // The timer goes first, so its handler, which works on this form, cannot fire later. The globals
  // are then cleared, so neither keeps a pointer to a destroyed form.
  releaseTimer_.reset();
  if (Application->ActiveForm == this) Application->ActiveForm = nullptr;
  if (Application->MainForm == this) Application->MainForm = nullptr;
}

void TForm::SetCaption(const QString& text) {
  TControl::SetCaption(text);
  setWindowTitle(text);
}

void TForm::SetBorderStyle(TBorderStyle style) {
  // Changing a window flag hides a visible widget in Qt, so a form that was shown is shown again.
  const bool shown = isVisible();
  setWindowFlag(Qt::FramelessWindowHint, style == TBorderStyle::bsNone);
  if (shown) show();
}

void TForm::SetAlphaBlend(bool on) {
  alphaBlend_ = on;
  // The 0 to 255 value maps to opacity; 128 gives about 0.5.
  setWindowOpacity(alphaBlend_ ? alphaValue_ / 255.0 : 1.0);
}

void TForm::SetAlphaBlendValue(int value) {
  alphaValue_ = std::clamp(value, 0, 255);
  if (alphaBlend_) setWindowOpacity(alphaValue_ / 255.0);
}

void TForm::DoCreate() {
  if (OnCreate) OnCreate();
}

namespace {
QRect g_workArea;
}

QRect WorkArea() {
  // An area set by a test wins for as long as it is non-empty.
  if (!g_workArea.isEmpty()) return g_workArea;
  QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect();
}

void SetWorkArea(const QRect& area) { g_workArea = area; }

void TForm::PlaceOnScreen() {
  const QRect area = WorkArea();
  if (area.isEmpty()) return;
  if (FillWorkArea) {
    SetBounds(area.left(), area.top(), area.width(), area.height());
    return;
  }
  QRect wanted(pos(), size());
  if (Position == TPosition::poDesktopCenter || Position == TPosition::poScreenCenter ||
      Position == TPosition::poMainFormCenter) {
    // All three centre positions centre on the work area. For example, an 800x600 form in a
    // 1920x1040 area at 0,0 goes to 560,220.
    wanted.moveTopLeft({area.left() + (area.width() - Width()) / 2, area.top() + (area.height() - Height()) / 2});
  }
  // The top-left stays on the screen, so that the title and the window's own buttons are in reach.
  const QPoint at = PlaceInside(wanted, area);
  SetBounds(at.x(), at.y(), Width(), Height());
}

void TForm::Show() {
  // Placement happens only when the form becomes visible, so Show on a visible form leaves it
  // where it is.
  if (!isVisible()) {
    PlaceOnScreen();
    show();
  }
  raise();
  Activate();
}

void TForm::Activate() {
  // A form that is already active does not ask the window system again.
  if (Application->ActiveForm == this) return;
  activateWindow();
  BecameActive();
}

void TForm::BecameActive() {
  if (Application->ActiveForm == this) return;
  Application->ActiveForm = this;
  if (OnActivate) GuardedCall(OnActivate);
}

void TForm::showEvent(QShowEvent*) {
  // Showing cancels any release still pending from the last hide.
  if (releaseTimer_) releaseTimer_->SetEnabled(false);
  if (OnShow) GuardedCall(OnShow);
}

void TForm::hideEvent(QHideEvent*) {
  if (Application->ActiveForm == this) Application->ActiveForm = nullptr;
  if (!releaseTimer_) {
    releaseTimer_ = std::make_unique<TTimer>();
    releaseTimer_->Name = objectName() + QStringLiteral(".release");
    releaseTimer_->SetInterval(kHiddenWindowReleaseMs);
    releaseTimer_->OnTimer = [this] { ReleaseWhileHidden(); };
  }
  releaseTimer_->SetEnabled(false);  // counts from this hide
  releaseTimer_->SetEnabled(true);
  if (OnHide) GuardedCall(OnHide);
}

void TForm::ReleaseWhileHidden() {
  // The timer acts once per hide; it is re-armed only by the next hideEvent.
  releaseTimer_->SetEnabled(false);
  if (isVisible()) return;
  for (TControl* control : findChildren<TControl*>()) control->ForgetPictures();
  if (testAttribute(Qt::WA_WState_Created)) destroy();  // the window buffer goes with the native window
}

void TForm::resizeEvent(QResizeEvent* e) {
  TControl::resizeEvent(e);
  // OnResize runs only when the size really changed, not on every resize event.
  if (size() != lastResize_) {
    lastResize_ = size();
    if (OnResize) GuardedCall(OnResize);
  }
}

void TForm::changeEvent(QEvent* e) {
  // Only note the activation: asking for it again would answer a late activation of this window
  // with a request of its own, and two shown windows would take the focus from each other forever.
  if (e->type() == QEvent::ActivationChange && isActiveWindow() && isVisible()) BecameActive();
  QWidget::changeEvent(e);
}

void TForm::closeEvent(QCloseEvent* e) {
  // The window manager's close button goes through the same road as Close(), from the event loop.
  e->ignore();
  if (!closing_) GuardedCall([this] { Close(); });
}

void TForm::Close() {
  if (closing_) return;
  closing_ = true;
  // Reset clears closing_ on every return, so a refused or finished close does not block later
  // ones. While the flag is set, a nested Close from a handler or from the close button does
  // nothing.
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{closing_};
  bool canClose = true;
  if (OnCloseQuery) OnCloseQuery(canClose);
  if (!canClose) return;
  TCloseAction action = TCloseAction::caHide;
  if (OnClose) OnClose(action);
  if (action == TCloseAction::caNone) return;
  if (modal_) {
    // A close with no result set gives mrCancel, which ends the RunUntil in ShowModal.
    if (modalResult_ == mrNone) modalResult_ = mrCancel;
    return;  // the modal loop hides the form
  }
  // The main form's close ends the application for any action except caNone.
  if (Application->MainForm == this) {
    hide();
    Application->Terminate();
    return;
  }
  if (action == TCloseAction::caMinimize) {
    showMinimized();
  } else {
    hide();
  }
}

int TForm::ShowModal() {
  modalResult_ = mrNone;
  modal_ = true;
  setWindowModality(Qt::ApplicationModal);
  // The form active before the modal run is activated again afterwards, if it is still shown.
  TForm* previous = Application->ActiveForm;
  Show();
  Scheduler::Instance().RunUntil([this] { return modalResult_ != mrNone || !isVisible(); });
  modal_ = false;
  hide();
  setWindowModality(Qt::NonModal);
  if (previous && previous != this && previous->isVisible()) previous->Activate();
  return modalResult_;
}

void TApplication::Terminate() { Scheduler::Instance().Terminate(); }

bool TApplication::Terminated() const { return Scheduler::Instance().Terminated(); }

void TApplication::Run() {
  // A Terminate before Run returns at once, without showing the main form.
  if (Terminated()) return;
  if (ShowMainForm && MainForm) MainForm->Show();
  Scheduler::Instance().RunUntil([] { return false; });
}

void TApplication::ShowException(const std::exception& e) {
  QString text = QString::fromUtf8(e.what());
  // GuardedCall passes an exception of unknown kind as a runtime_error with empty text, so a fixed
  // message stands in for it.
  if (text.isEmpty()) text = QStringLiteral("程序发生错误。");
  morva::MessageBox(text, Title, MB_OK | MB_ICONERROR);
}

void TApplication::Reset() {
  MainForm = nullptr;
  ActiveForm = nullptr;
  ShowMainForm = true;
  Scheduler::Instance().ResetTerminated();
}

}  // namespace morva
