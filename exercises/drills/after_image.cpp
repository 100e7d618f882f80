// The after-image drills: the gaze on a black figure (fixed point, black-and-white cards) and the
// three-colour cards. Each shows its picture in the middle of the white window with the countdown,
// then the empty projection frame, which stays until the learner presses back.
#include <algorithm>

#include "exercises/drill_window.h"
#include "exercises/drills/drill_schedule.h"
#include "exercises/image_pictures.h"

namespace morva {

void TForm8::ShowAfterImage(int picture, int seconds) {
  Image1->SetVisible(true);
  Image2->SetVisible(false);
  Image3->SetVisible(false);
  if (Visible()) return;
  const int run = BeginDrill();
  FStopRequested = false;

  SpeedButton1->SetVisible(false);
  Button1->SetVisible(false);
  Timer1.SetTag(seconds);
  Panel13->SetVisible(true);
  Bevel1->SetVisible(false);
  Label1->SetVisible(false);
  Image1->SetAlign(TAlign::alClient);
  DrawImageListPicture(ImageList5, picture, *Image1);
  Panel1->SetVisible(false);
  Image1->SetVisible(true);

  Show();
  PlaceBars();
  Panel19->SetVisible(true);
  Panel13->SetVisible(true);
  StartClock(seconds);
  WaitWhile(run, [this] { return Timer1.Enabled(); });
  if (Superseded(run)) return;

  ShowProjectionFrame();
  Image1->SetVisible(false);
  Panel13->SetVisible(false);
  // The program ended during the gaze: nothing is left open behind it.
  if (Scheduler::Instance().Terminated() && Visible()) Close();
}

void TForm8::ShowColourCard(int seconds) {
  // A card button pressed during a countdown: the running loop goes on with the new card and its
  // new countdown.
  const bool nested = FColourCardRunning;
  const int run = nested ? FDrillRun : BeginDrill();
  // Cards 0-9; the list's last picture is not one of them.
  const int card = std::clamp(int(Button1->Tag()), 0, 9);
  Button1->SetTag(card);
  Image1->SetVisible(true);
  Image2->SetVisible(false);
  Image3->SetVisible(false);
  SpeedButton1->SetVisible(card != 0);
  Button1->SetVisible(card != 9);
  Timer1.SetTag(seconds);
  Panel13->SetVisible(true);
  Bevel1->SetVisible(false);
  Label1->SetVisible(false);
  Image1->SetAlign(TAlign::alClient);
  DrawImageListPicture(ImageList1, card, *Image1);
  Panel1->SetVisible(false);
  Image1->SetVisible(true);

  Show();
  PlaceBars();
  Panel19->SetVisible(true);
  Panel13->SetVisible(true);
  StartClock(seconds);
  if (nested) return;
  FColourCardRunning = true;
  WaitWhile(run, [this] { return Timer1.Enabled(); });
  if (Superseded(run)) return;
  FColourCardRunning = false;

  ShowProjectionFrame();
  Image1->SetVisible(false);
  Panel13->SetVisible(false);
  if (Scheduler::Instance().Terminated() && Visible()) Close();
}

}  // namespace morva
