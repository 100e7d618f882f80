// The after-image drills: the gaze on a black figure (fixed point, black-and-white cards) and the
// three-colour cards. Each shows its picture in the middle of the white window with the countdown,
// then the empty projection frame, which stays until the learner presses back.
#include <algorithm>

#include "exercises/drill_window.h"
#include "exercises/drills/drill_schedule.h"
#include "views/image_pictures.h"

namespace morva {

void DrillWindow::ShowPictureCountingDown(const TImageList& pictures, int picture, int seconds) {
  secondsLeft_ = seconds;
  countdownBox_->SetVisible(true);
  projectionFrame_->SetVisible(false);
  projectionHint_->SetVisible(false);
  pictureView_->SetAlign(TAlign::alClient);
  DrawImageListPicture(pictures, picture, *pictureView_);
  wordGroupPanel_->SetVisible(false);
  pictureView_->SetVisible(true);

  Show();
  PlaceBars();
  buttonBar_->SetVisible(true);
  countdownBox_->SetVisible(true);
  StartClock(seconds);
}

void DrillWindow::EndOnProjectionFrame() {
  ShowProjectionFrame();
  pictureView_->SetVisible(false);
  countdownBox_->SetVisible(false);
  // The program ended during the gaze: nothing is left open behind it.
  if (Scheduler::Instance().Terminated() && Visible()) Close();
}

void DrillWindow::ShowAfterImage(int picture, int seconds) {
  pictureView_->SetVisible(true);
  figureSurface_->SetVisible(false);
  textSurface_->SetVisible(false);
  if (Visible()) return;
  const int run = BeginDrill();
  stopRequested_ = false;

  previousButton_->SetVisible(false);
  nextButton_->SetVisible(false);
  ShowPictureCountingDown(gazeFigures_, picture, seconds);
  WaitWhile(run, [this] { return drillClock_.Enabled(); });
  if (Superseded(run)) return;

  EndOnProjectionFrame();
}

void DrillWindow::ShowColourCard(int seconds) {
  // A card button pressed during a countdown: the running loop goes on with the new card and its
  // new countdown.
  const bool nested = colourCardRunning_;
  const int run = nested ? drillRun_ : BeginDrill();
  // Cards 0-9; the list's last picture is not one of them.
  const int card = std::clamp(colourCard_, 0, 9);
  colourCard_ = card;
  pictureView_->SetVisible(true);
  figureSurface_->SetVisible(false);
  textSurface_->SetVisible(false);
  previousButton_->SetVisible(card != 0);
  nextButton_->SetVisible(card != 9);
  ShowPictureCountingDown(colourCards_, card, seconds);
  if (nested) return;
  colourCardRunning_ = true;
  WaitWhile(run, [this] { return drillClock_.Enabled(); });
  if (Superseded(run)) return;
  colourCardRunning_ = false;

  EndOnProjectionFrame();
}

}  // namespace morva
