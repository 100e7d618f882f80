// The word-group flash: for a minute, groups of 3 to 15 characters picked at random from the group's
// word list, each shown for the chosen interval counted from when it is on the screen, with a beep
// before the next when the sound is on; then the projection frame for a second, and the window closes.
#include <QPainter>

#include "exercises/drill_window.h"
#include "exercises/drills/drill_schedule.h"
#include "exercises/drills/word_lists.h"
#include "platform/dialogs.h"
#include "platform/random.h"
#include "services/sounds.h"

namespace morva {

void TForm8::ShowWordGroups(int group, int interval, bool sound) {
  const WordList list = LoadWordList(group);
  if (!list.Usable()) {
    MessageBox(list.error, QStringLiteral("温馨提示"), MB_OK | MB_ICONINFORMATION);
    return;
  }
  interval = WordGroupIntervalMs(interval);
  const int run = BeginDrill();

  Image1->SetVisible(true);
  Image2->SetVisible(false);
  Image3->SetVisible(false);
  FStopRequested = false;
  Button1->SetVisible(false);
  SpeedButton1->SetVisible(false);
  Bevel1->SetVisible(false);
  Label1->SetVisible(false);

  Show();
  PlaceBars();
  Panel19->SetVisible(true);
  Button2->SetVisible(true);
  Panel13->SetVisible(true);
  Panel1->SetCaption(QString());
  Panel1->SetBounds(0, (Height() - Panel1->Height()) / 2, Width(), Panel1->Height());
  Panel1->SetVisible(true);
  Image1->SetVisible(false);

  FShownGroups.clear();
  StartClock(kWordGroupSeconds);
  Randomize();

  // Drawing a group whose characters were never drawn before renders their glyphs first, which can
  // take longer than a frame. The next group is rendered off the screen while the current one shows,
  // so that drawing it on the screen takes no noticeable time.
  QImage scratch(Panel1->size(), QImage::Format_ARGB32_Premultiplied);
  auto prepare = [&](const QString& text) {
    QPainter painter(&scratch);
    painter.setFont(Panel1->font());
    painter.drawText(scratch.rect(), Qt::AlignCenter, text);
  };
  const QString* next = &PickWordGroup(list.items);
  prepare(*next);

  while (Timer1.Enabled() && Running(run)) {
    const QString& item = *next;
    Panel1->SetCaption(item);
    // Drawn now, so the interval counts from what the learner sees.
    Panel1->repaint();
    const uint32_t drawnAt = GetTickCount();
    FShownGroups.push_back({item, drawnAt});
    next = &PickWordGroup(list.items);
    prepare(*next);
    const int left = interval - int(GetTickCount() - drawnAt);
    if (left > 0) {
      WaitMs(left);
    } else {
      Scheduler::Instance().ProcessMessages();  // the clock and the back button still get their turn
    }
    if (sound && Running(run)) PlayBeepSound();
  }
  if (Superseded(run)) return;
  if (Running(run)) {
    ShowProjectionFrame();
    WaitMs(1000);
  }
  if (Visible()) Close();
}

}  // namespace morva
