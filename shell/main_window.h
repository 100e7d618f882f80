// The main window: a borderless frame over the desktop with the course panel (the lesson list) and the
// pages of the program, switched without tabs.
#pragma once

#include "platform/containers.h"
#include "platform/forms.h"
#include "platform/scheduler.h"

namespace morva {

class LibraryPage;

class TForm1 : public TForm {
 public:
  TForm1();
  ~TForm1() override;

  // Creation, resize and the fade-in.
  void FormCreate();
  void FormResize();
  void CenterMainPanel();
  void ShowLessonPanel();
  void Timer1Timer();
  void FormClose(TCloseAction& action);

  // The course list and the lesson entry (main_window_course.cpp).
  void CategoryButtons1ButtonClicked(int category, int item);
  void SpeedButton3Click();
  // The stage buttons of the lesson entry page.
  void ToolButton6Click();
  void ToolButton7Click();
  void ToolButton9Click();

  bool FExitRequested = false;
  // The word-group settings read at creation (the word-group page shows them).
  int WordGroupIntervalIndex = 3;
  int WordGroupSizeIndex = 1;
  bool WordGroupSound = true;

  TImage* Image1;
  TPanel* Panel1;
  TImage* Image3;
  TPanel* Panel2;
  TSpeedButton* SpeedButton1;  // close
  TSpeedButton* SpeedButton2;  // minimise
  TLabel* lbl3;
  TPageControl* PageControl1;
  TTabSheet* bskntbsht1;  // lesson entry
  TTabSheet* bskntbsht3;  // article library
  TTabSheet* bskntbsht4;  // attention training
  TTabSheet* bskntbsht7;  // import
  TTabSheet* bskntbsht8;  // student centre
  TTabSheet* bskntbsht10; // mandala
  // The article library page (in bskntbsht3).
  LibraryPage* libraryPage = nullptr;
  TToolBar* ToolBar2;
  TToolButton* ToolButton6;
  TToolButton* ToolButton7;
  TToolButton* ToolButton9;
  TToolButton* ToolButton19;
  TPanel* Panel12;
  TLabel* lbl2;
  TPanel* Panel13;
  TCategoryButtons* CategoryButtons1;
  TPanel* Panel25;
  TLabel* Label35;
  TLabel* Label7;
  TLabel* Label10;
  TLabel* LabelFocusHeading;
  TLabel* LabelPurposeHeading;
  TImage* Image15;
  TSpeedButton* SpeedButton11;
  TImageList ImageList1;
  TTimer Timer1;

 private:
  void BindLessonHandlers();
  void BindStageHandlers();
  void ApplyOpenStages();
  void BuildFrame();
  void BuildCoursePanel();
  void BuildPages();
};

}  // namespace morva
