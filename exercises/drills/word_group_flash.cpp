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

void DrillWindow::ShowWordGroups(int group, int interval, bool sound) {
  const WordList list = LoadWordList(group);
  if (!list.Usable()) {
    MessageBox(list.error, QStringLiteral("温馨提示"), MB_OK | MB_ICONINFORMATION);
    return;
  }
  interval = WordGroupIntervalMs(interval);
  const int run = BeginDrill();

  pictureView_->SetVisible(true);
  figureSurface_->SetVisible(false);
  textSurface_->SetVisible(false);
  stopRequested_ = false;
  nextButton_->SetVisible(false);
  previousButton_->SetVisible(false);
  projectionFrame_->SetVisible(false);
  projectionHint_->SetVisible(false);

  Show();
  PlaceBars();
  buttonBar_->SetVisible(true);
  backButton_->SetVisible(true);
  countdownBox_->SetVisible(true);
  wordGroupPanel_->SetCaption(QString());
  wordGroupPanel_->SetBounds(0, (Height() - wordGroupPanel_->Height()) / 2, Width(), wordGroupPanel_->Height());
  wordGroupPanel_->SetVisible(true);
  pictureView_->SetVisible(false);

  shownGroups_.clear();
  StartClock(kWordGroupSeconds);
  Randomize();

  // Drawing a group whose characters were never drawn before renders their glyphs first, which can
  // take longer than a frame. The next group is rendered off the screen while the current one shows,
  // so that drawing it on the screen takes no noticeable time.
  QImage scratch(wordGroupPanel_->size(), QImage::Format_ARGB32_Premultiplied);
  auto prepare = [&](const QString& text) {
    QPainter painter(&scratch);
    painter.setFont(wordGroupPanel_->font());
    painter.drawText(scratch.rect(), Qt::AlignCenter, text);
  };
  const QString* next = &PickWordGroup(list.items);
  prepare(*next);

  while (drillClock_.Enabled() && Running(run)) {
    const QString& item = *next;
    wordGroupPanel_->SetCaption(item);
    // Drawn now, so the interval counts from what the learner sees.
    wordGroupPanel_->repaint();
    const uint32_t drawnAt = GetTickCount();
    shownGroups_.push_back({item, drawnAt});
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
