// The intro page shown before each exercise, with its countdown.
#pragma once

#include "platform/controls.h"
#include "platform/forms.h"
#include "platform/scheduler.h"

namespace morva {

class TForm7 : public TForm {
  Q_OBJECT
 public:
  explicit TForm7(QWidget* owner = nullptr);

  void FormResize();
  void Timer1Timer();
  void ShowCountdownDigits(int n);

  TImage* Image1;  // background
  TLabel* lbl1;    // title
  TLabel* Label2;  // description
  TPanel* Panel8;  // countdown box
  TImage* Image4;  // tens
  TImage* Image3;  // units
  TImageList other_ico;
  TTimer Timer1;  // its Tag holds the seconds left
};

// Shows `page` with a title, a description and a countdown of `seconds`, and returns false once the
// page has closed itself (at once without a page); returns true at once, changing nothing, when the page
// is already up.
bool ShowIntroPage(TForm7* page, const QString& title, const QString& description, int seconds);

}  // namespace morva
