// The drill window: one borderless surface over the screen in which the stand-alone drills of the main
// window's pages run: the word-group flash, the after-image gaze (fixed point and black-and-white
// cards), the three-colour cards, the expanding figures and the moving text. It records nothing.
//
// Every drill is one routine that shows the window and waits on the scheduler until its clock runs out
// or the learner leaves; back, close and the end of the program stop it within one tick.
#pragma once

#include <QFont>
#include <QImage>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

#include "exercises/drills/drill_canvas.h"
#include "platform/controls.h"
#include "platform/forms.h"
#include "platform/scheduler.h"

namespace morva {

class DrillWindow : public TForm {
  Q_OBJECT
 public:
  explicit DrillWindow(QWidget* owner = nullptr);
  ~DrillWindow() override;

  // The drills. Each returns when its drill has ended or left the window waiting for the learner.
  // Word groups: group 0-12 (3 to 15 characters a group), interval 50-900 ms, a beep per group.
  void ShowWordGroups(int group, int interval, bool sound);
  // After-image gaze on figure `picture` of gazeFigures (0 dot, 1 circle, 2 rectangle, 3 triangle,
  // 4 diamond) for `seconds`; ends on the projection frame until the learner presses back.
  void ShowAfterImage(int picture, int seconds);
  // Colour card nextButton->Tag() (0-9) for `seconds`; the launcher clears FStopRequested and sets the
  // Tag to 0 first.
  void ShowColourCard(int seconds);
  // Expanding figure: 0 circle, 1 square, 2 diamond. The launcher clears FStopRequested first.
  void ShowExpandingFigure(int mode);
  // Moving text: 0 up-and-down then left-and-right; any other value corners then highlight.
  // The launcher clears FStopRequested first.
  void ShowSpanExpansion(int mode);

  // Waits ms milliseconds on the scheduler; returns early when the stop flag is set or the program ends.
  void WaitMs(int ms);
  // Shows 0-999 on the three-digit countdown box (leading zeros blank).
  void ShowCountdown(int value);

  // The moving text's phases and drawing (step time in ms).
  void RunUpDownPhase(int stepMs);
  void RunLeftRightPhase(int stepMs);
  void RunCornerPhase(int stepMs);
  void RunHighlightPhase(int stepMs);
  void DrawVerticalText(int y, const QString& text, bool erase);
  void DrawHorizontalText(int x, const QString& text, bool erase);
  void DrawCornerText(int x, int y, const QString& text, bool erase);
  void DrawHighlightPair(const QString& text, int step, bool erase);
  // The expanding figures, size s in pixels, on figureSurface with the centre mark.
  void DrawCircleFigure(int s);
  void DrawSquareFigure(int s);
  void DrawDiamondFigure(int s);

  // Handlers.
  void TickDrillClock();
  void TickFigureClock();
  void FormClose(TCloseAction& action);
  void LeaveDrill();
  void ShowNextColourCard();
  void ShowPreviousColourCard();
  void ToggleButtonBar();

  // Controls.
  TImage* pictureView;  // the gaze figure or the colour card, centred
  TPanel* projectionFrame;
  TLabel* projectionHint;
  TCanvasImage* figureSurface;
  TCanvasImage* textSurface;
  TPanel* countdownBox;
  TPanel* countdownFrame;
  std::array<TImage*, 3> countdownDigits{};  // hundreds, tens, units
  TPanel* wordGroupPanel;
  TPanel* buttonBar;
  TSpeedButton* previousButton;
  TSpeedButton* nextButton;  // its Tag is the colour card 0-9
  TSpeedButton* backButton;

  TTimer drillClock;         // Tag = seconds left
  TTimer figureClock;        // Tag = tick within a cycle
  TImageList digitPictures;  // digits 0-9, blank digit 10
  TImageList gazeFigures;
  TImageList colourCards;

  // State.
  bool FStopRequested = false;
  int FFigureMode = 0;
  int FFigureSize = 20;
  int FRoundCount = 0;

  // The word groups of the last flash, in the order shown, with the tick each was drawn at.
  struct ShownGroup {
    QString text;
    uint32_t drawnAt = 0;
  };
  const std::vector<ShownGroup>& ShownGroups() const { return FShownGroups; }

 // The font the moving text is drawn in now.
  const QFont& CanvasFont() const { return FCanvasFont; }

 protected:
  // Escape leaves the drill as the back button does (the window has no border to close it by).
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void BuildControls();
  void PlaceBars();
  void ShowProjectionFrame();
  void StartClock(int seconds);
  // Starts a drill: stops whatever ran before in this window and returns the drill's number.
  int BeginDrill();
  // The drill `run` goes on: not stopped, not replaced by a newer drill, the program not ending.
  bool Running(int run) const;
  bool Superseded(int run) const { return run != FDrillRun; }
  // Processes messages while `busy` holds and the drill `run` goes on.
  void WaitWhile(int run, const std::function<bool()>& busy);
  // Moving text: blackens the surface and draws the phase's centre mark on a phase's first drawing.
  void PrepareTextSurface(int mark);
  void DrawFigure(int size);
  // The canvas font at `points`, smaller where a character would not fit `cell` (empty: no limit).
  void SetCanvasFont(int points, QSize cell = {});

  QFont FCanvasFont;
  int FDrillRun = 0;
  bool FColourCardRunning = false;
  std::vector<ShownGroup> FShownGroups;
};

}  // namespace morva
