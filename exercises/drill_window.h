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
  // After-image gaze on figure `picture` of gazeFigures_ (0 dot, 1 circle, 2 rectangle, 3 triangle,
  // 4 diamond) for `seconds`; ends on the projection frame until the learner presses back.
  void ShowAfterImage(int picture, int seconds);
  // Colour card ColourCard() (0-9) for `seconds`; the launcher clears the stop flag and sets card 0
  // first.
  void ShowColourCard(int seconds);
  // Expanding figure: 0 circle, 1 square, 2 diamond. The launcher clears the stop flag first.
  void ShowExpandingFigure(int mode);
  // Moving text: 0 up-and-down then left-and-right; any other value corners then highlight.
  // The launcher clears the stop flag first.
  void ShowSpanExpansion(int mode);

  // The stop flag that back, close and Escape set; a launcher clears it before it starts a drill.
  bool StopRequested() const { return stopRequested_; }
  void ClearStop() { stopRequested_ = false; }
  // The colour card in hand, 0-9, that the card buttons step through.
  int ColourCard() const { return colourCard_; }
  void SetColourCard(int card) { colourCard_ = card; }
  // The expanding figure's shape and the cycles it has run.
  int FigureMode() const { return figureMode_; }
  int RoundCount() const { return roundCount_; }
  // A drill clock is still armed.
  bool ClocksArmed() const;
  // Digits 0-9 and the blank digit 10 of the countdown box.
  const TImageList& DigitPictures() const { return digitPictures_; }

  // Waits ms milliseconds on the scheduler; returns early when the stop flag is set or the program ends.
  void WaitMs(int ms);
  // What the back button and Escape do: stops the drill and closes the window.
  void LeaveDrill();

  // The word groups of the last flash, in the order shown, with the tick each was drawn at.
  struct ShownGroup {
    QString text;
    uint32_t drawnAt = 0;
  };
  const std::vector<ShownGroup>& ShownGroups() const { return shownGroups_; }

  // The font the moving text is drawn in now.
  const QFont& CanvasFont() const { return canvasFont_; }

 protected:
  // Escape leaves the drill as the back button does (the window has no border to close it by).
  void keyPressEvent(QKeyEvent* event) override;

 private:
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
  // The expanding figures, size s in pixels, on figureSurface_ with the centre mark.
  void DrawCircleFigure(int s);
  void DrawSquareFigure(int s);
  void DrawDiamondFigure(int s);

  // Handlers.
  void TickDrillClock();
  void TickFigureClock();
  void FormClose(TCloseAction& action);
  void ShowNextColourCard();
  void ShowPreviousColourCard();
  void ToggleButtonBar();

  void BuildControls();
  void PlaceBars();
  void ShowProjectionFrame();
  // The after-image drills: `picture` of `pictures` fills the window while `seconds` count down; then
  // the empty projection frame stays until the learner leaves.
  void ShowPictureCountingDown(const TImageList& pictures, int picture, int seconds);
  void EndOnProjectionFrame();
  void StartClock(int seconds);
  // Starts a drill: stops whatever ran before in this window and returns the drill's number.
  int BeginDrill();
  // The drill `run` goes on: not stopped, not replaced by a newer drill, the program not ending.
  bool Running(int run) const;
  bool Superseded(int run) const { return run != drillRun_; }
  // Processes messages while `busy` holds and the drill `run` goes on.
  void WaitWhile(int run, const std::function<bool()>& busy);
  // Moving text: blackens the surface and draws the phase's centre mark on a phase's first drawing.
  void PrepareTextSurface(int mark);
  void DrawFigure(int size);
  // The canvas font at `points`, smaller where a character would not fit `cell` (empty: no limit).
  void SetCanvasFont(int points, QSize cell = {});

  TImage* pictureView_;  // the gaze figure or the colour card, centred
  TPanel* projectionFrame_;
  TLabel* projectionHint_;
  TCanvasImage* figureSurface_;
  TCanvasImage* textSurface_;
  TPanel* countdownBox_;
  TPanel* countdownFrame_;
  std::array<TImage*, 3> countdownDigits_{};  // hundreds, tens, units
  TPanel* wordGroupPanel_;
  TPanel* buttonBar_;
  TSpeedButton* previousButton_;
  TSpeedButton* nextButton_;
  TSpeedButton* backButton_;

  TTimer drillClock_;
  TTimer figureClock_;
  TImageList digitPictures_;  // digits 0-9, blank digit 10
  TImageList gazeFigures_;
  TImageList colourCards_;

  bool stopRequested_ = false;
  int secondsLeft_ = 0;   // of the drill clock
  int colourCard_ = 0;
  int figureTick_ = 0;    // within a cycle of the expanding figure
  int figureMode_ = 0;
  int figureSize_ = 20;
  int roundCount_ = 0;
  // The moving text's surface is black with its centre mark for the running phase.
  bool textSurfacePrepared_ = false;
  QFont canvasFont_;
  int drillRun_ = 0;
  bool colourCardRunning_ = false;
  std::vector<ShownGroup> shownGroups_;
};

}  // namespace morva
