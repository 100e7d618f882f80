// The start window: a borderless picture window that fades in, offers the courseware update and leads
// on to the main window (enter) or ends the program (close).
#pragma once

#include "platform/forms.h"
#include "platform/scheduler.h"

namespace morva {

class TForm2 : public TForm {
  Q_OBJECT
 public:
  explicit TForm2(QWidget* owner);

  void FormCreate();
  void FormResize();
  void FormActivate();
  void Timer1Timer();
  void btn1Click();
  void SpeedButton1Click();
  void SpeedButton4Click();
  // 1: another program version, 2: more lessons on the web service, 0: up to date, -1: no answer or an error.
  int CheckForUpdates();

  TImage* Image1;
  TPanel* Panel1;
  TImage* Image3;
  TImage* Image5;
  TButton* btn1;
  TLabel* Label4;
  TSpeedButton* SpeedButton4;
  TSpeedButton* SpeedButton1;
  TTimer Timer1;

  // Set at the first activation in a run: the automatic update check runs once.
  static bool FirstActivationDone;

 protected:
  // Return and Enter enter, as the enter button does.
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace morva
