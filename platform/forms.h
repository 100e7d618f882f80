// Windows (forms) and the application object: creation with OnCreate, Show/Hide/Close, ShowModal with
// its nested loop, fade-in through AlphaBlend, activation, and the application's Terminate and Run.
#pragma once

#include <QString>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "platform/controls.h"
#include "platform/dialogs.h"

namespace morva {

class TTimer;

// How long a window stays hidden before it gives back its window buffer and its pictures' pixels.
constexpr int kHiddenWindowReleaseMs = 20000;

// The desktop's work area: the primary screen's available geometry, or the one a test put in its place.
QRect WorkArea();
// Puts another work area in place of the screen's (tests); an empty rectangle gives the screen's back.
void SetWorkArea(const QRect& area);

enum class TCloseAction { caNone, caHide, caFree, caMinimize };
enum class TBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog };
enum class TPosition { poDesigned, poDesktopCenter, poScreenCenter, poMainFormCenter };

class TForm : public TControl {
  Q_OBJECT
 public:
  explicit TForm(QWidget* owner = nullptr, const QString& name = {});
  ~TForm() override;

  void SetCaption(const QString& text) override;
  void SetClientSize(int w, int h) { SetBounds(Left(), Top(), w, h); }
  void SetBorderStyle(TBorderStyle style);
  bool AlphaBlend() const { return alphaBlend_; }
  void SetAlphaBlend(bool on);
  int AlphaBlendValue() const { return alphaValue_; }
  void SetAlphaBlendValue(int value);
  TPosition Position = TPosition::poDesigned;
  // Fills the work area of the desktop.
  bool FillWorkArea = false;

  void Show();
  void Hide() { setVisible(false); }
  // Asks OnCloseQuery/OnClose; hides (or ends a modal run) unless the handler says caNone.
  void Close();
  int ShowModal();
  void SetModalResult(int result) { modalResult_ = result; }

  // Runs OnCreate; the application calls it once the form is constructed and its global is set.
  void DoCreate();

  TNotifyEvent OnCreate;
  TNotifyEvent OnShow;
  TNotifyEvent OnHide;
  TNotifyEvent OnActivate;
  TNotifyEvent OnResize;
  std::function<void(TCloseAction&)> OnClose;
  std::function<void(bool&)> OnCloseQuery;

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void Activate();
  // The window system made this form the active one.
  void BecameActive();

 private:
  void PlaceOnScreen();
  bool alphaBlend_ = false;
  int alphaValue_ = 255;
  bool modal_ = false;
  int modalResult_ = 0;
  bool closing_ = false;
  QSize lastResize_;
  // A window hidden for a while gives back its window buffer and the pixels of its pictures; both are
  // made again when it shows.
  void ReleaseWhileHidden();
  std::unique_ptr<TTimer> releaseTimer_;
};

class TApplication {
 public:
  QString Title;
  bool ShowMainForm = true;
  TForm* MainForm = nullptr;
  TForm* ActiveForm = nullptr;

  // Constructs a form, stores it in its global (before OnCreate runs, as the window code expects),
  // makes the first one the main form and runs its OnCreate.
  template <class T, class... Args>
  T* CreateForm(T*& reference, Args&&... args) {
    T* form = new T(std::forward<Args>(args)...);
    reference = form;
    form->DoCreate();
    if (!MainForm) MainForm = form;
    return form;
  }
  // Ends every running loop (modal runs, waits) and makes Run return at once, even before it started.
  void Terminate();
  bool Terminated() const;
  // Shows the main form (when ShowMainForm) and runs the loop until the program terminates.
  void Run();
  // The application's exception display.
  void ShowException(const std::exception& e);
  // Forgets forms and the terminate flag (tests start several program runs in one process).
  void Reset();
};

extern TApplication* Application;

}  // namespace morva
