// The start window: a borderless picture window that fades in, offers the courseware update and leads
// on to the main window (enter) or ends the program (close).
#pragma once

#include "platform/forms.h"
#include "platform/scheduler.h"

#include "content/update_check.h"

namespace morva {

class StartWindow : public TForm {
  Q_OBJECT
 public:
  explicit StartWindow(QWidget* owner);

  // An update check of this window is waiting for the web service.
  bool Checking() const { return checksWaiting_ > 0; }

  // Set at the first activation in a run: the automatic update check runs once. A new run (and a test
  // that leaves the check out) sets it.
  static void SetFirstActivationDone(bool done) { firstActivationDone_ = done; }

 protected:
  // Return and Enter enter, as the enter button does.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void FormCreate();
  void FormResize();
  void FormActivate();
  void FinishFadeIn();
  void EnterProgram();
  void ExitProgram();
  // The link "更新课件": asks the web service in the background and says at once that it does; the
  // answer leads on when the learner is still at this window.
  void CheckForUpdatesFromLink();
  // What the web service's answer offers, by the local article count of the edition in use: 1 another
  // program version, 2 more lessons, 0 up to date, -1 no usable answer or an unreadable database.
  static int DecideForAnswer(const UpdateInfo& info);

  TImage* backdrop_;
  TPanel* centrePanel_;
  TImage* panelPicture_;
  TImage* enterPicture_;
  TButton* enterButton_;
  TLabel* updateLinkLabel_;
  TSpeedButton* updateLinkButton_;
  TSpeedButton* closeButton_;
  TTimer fadeInTimer_;

  // The learner is still at this window, with nothing else of it on the screen.
  bool LearnerStillHere() const;
  void OfferUpdate(const UpdateInfo& info);
  void ShowLinkAnswer(const UpdateInfo& info);
  static bool firstActivationDone_;
  int checksWaiting_ = 0;
  bool linkChecking_ = false;
};

}  // namespace morva
