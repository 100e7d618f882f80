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

  void FormResize();
  void TickCountdown();

  TImage* backgroundImage;
  TLabel* titleLabel;
  TLabel* descriptionLabel;
  CountdownBox countdown;
  TImageList digitPictures;
  TTimer countdownTimer;  // its Tag holds the seconds left
};

// Shows `page` with a title, a description and a countdown of `seconds`, and returns false once the
// page has closed itself (at once without a page); returns true at once, changing nothing, when the page
// is already up.
bool ShowIntroPage(IntroPage* page, const QString& title, const QString& description, int seconds);

}  // namespace morva
