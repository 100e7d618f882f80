// The after-image drills: the gaze on a black figure (fixed point, black-and-white cards) and the
// three-colour cards. Each shows its picture in the middle of the white window with the countdown,
// then the empty projection frame, which stays until the learner presses back.
#include <algorithm>

#include "exercises/drill_window.h"
#include "exercises/drills/drill_schedule.h"
#include "views/image_pictures.h"

namespace morva {

void DrillWindow::ShowAfterImage(int picture, int seconds) {
  pictureView->SetVisible(true);
  figureSurface->SetVisible(false);
  textSurface->SetVisible(false);
  if (Visible()) return;
  const int run = BeginDrill();
  FStopRequested = false;

  previousButton->SetVisible(false);
  nextButton->SetVisible(false);
  drillClock.SetTag(seconds);
  countdownBox->SetVisible(true);
  projectionFrame->SetVisible(false);
  projectionHint->SetVisible(false);
  pictureView->SetAlign(TAlign::alClient);
  DrawImageListPicture(gazeFigures, picture, *pictureView);
  wordGroupPanel->SetVisible(false);
  pictureView->SetVisible(true);

  Show();
  PlaceBars();
  buttonBar->SetVisible(true);
  countdownBox->SetVisible(true);
  StartClock(seconds);
  WaitWhile(run, [this] { return drillClock.Enabled(); });
  if (Superseded(run)) return;

  ShowProjectionFrame();
  pictureView->SetVisible(false);
  countdownBox->SetVisible(false);
  // The program ended during the gaze: nothing is left open behind it.
  if (Scheduler::Instance().Terminated() && Visible()) Close();
}

void DrillWindow::ShowColourCard(int seconds) {
  // A card button pressed during a countdown: the running loop goes on with the new card and its
  // new countdown.
  const bool nested = FColourCardRunning;
  const int run = nested ? FDrillRun : BeginDrill();
  // Cards 0-9; the list's last picture is not one of them.
  const int card = std::clamp(int(nextButton->Tag()), 0, 9);
  nextButton->SetTag(card);
  pictureView->SetVisible(true);
  figureSurface->SetVisible(false);
  textSurface->SetVisible(false);
  previousButton->SetVisible(card != 0);
  nextButton->SetVisible(card != 9);
  drillClock.SetTag(seconds);
  countdownBox->SetVisible(true);
  projectionFrame->SetVisible(false);
  projectionHint->SetVisible(false);
  pictureView->SetAlign(TAlign::alClient);
  DrawImageListPicture(colourCards, card, *pictureView);
  wordGroupPanel->SetVisible(false);
  pictureView->SetVisible(true);

  Show();
  PlaceBars();
  buttonBar->SetVisible(true);
  countdownBox->SetVisible(true);
  StartClock(seconds);
  if (nested) return;
  FColourCardRunning = true;
  WaitWhile(run, [this] { return drillClock.Enabled(); });
  if (Superseded(run)) return;
  FColourCardRunning = false;

  ShowProjectionFrame();
  pictureView->SetVisible(false);
  countdownBox->SetVisible(false);
  if (Scheduler::Instance().Terminated() && Visible()) Close();
}

}  // namespace morva
