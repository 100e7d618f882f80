// The intro page shown before each exercise, with its countdown.
#pragma once

#include "views/image_pictures.h"
#include "platform/controls.h"
#include "platform/forms.h"
#include "platform/scheduler.h"

namespace morva {

class IntroPage : public TForm {
  Q_OBJECT
 public:
  explicit IntroPage(QWidget* owner = nullptr);

  // Draws 0-99 on the page's countdown box.
  void ShowCountdownDigits(int n);
  // Seconds left before the page closes itself, and whether its countdown is still armed.
  int SecondsLeft() const { return secondsLeft_; }
  bool CountingDown() const;
  // Digits 0-9, the unlit digit 10.
  const TImageList& DigitPictures() const { return digitPictures_; }

 private:
  friend bool ShowIntroPage(IntroPage* page, const QString& title, const QString& description, int seconds);

  void FormResize();
  void TickCountdown();

  TImage* backgroundImage_;
  TLabel* titleLabel_;
  TLabel* descriptionLabel_;
  CountdownBox countdown_;
  TImageList digitPictures_;
  TTimer countdownTimer_;
  int secondsLeft_ = 0;
};

// Shows `page` with a title, a description and a countdown of `seconds`, and returns false once the
// page has closed itself (at once without a page); returns true at once, changing nothing, when the page
// is already up.
bool ShowIntroPage(IntroPage* page, const QString& title, const QString& description, int seconds);

}  // namespace morva
