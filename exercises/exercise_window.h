// The exercise window: the eye-quotient exercises of a lesson and the stand-alone drills of their kinds.
// A lesson runs its kinds one after another, each ending on the score card whose results are stored
// and sent; a single kind started from a menu or a drill page records nothing (practice mode).
#pragma once

#include <QPointer>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "views/image_pictures.h"
#include "exercises/exercise_controls.h"
#include "exercises/kinds/kind_runner.h"
#include "views/result_card.h"
#include "platform/containers.h"
#include "platform/controls.h"
#include "platform/forms.h"
#include "platform/scheduler.h"

namespace morva {

class AnswerMark;
class IntroPage;
namespace test {
struct ExerciseWindowTestAccess;
}

// The state of the running exercise that the window and its kinds share.
struct ExerciseState {
  int flashMs = 500;
  int answerSeconds = 10;
  bool answered = false;
  int questionIndex = 0;
  float score = 0;
  int rightCount = 0;
  int wrongCount = 0;
  TImageList* pictureSet = nullptr;
  int targetPicture = 0;
  int targetCount = 0;
  std::array<int, 73> shownSequence{};
  int stepsLeft = 0;
  int stepCount = 0;
  int memoriseSeconds = 0;
  int cellCount = 12;  // of the Schulte table
  intptr_t practiceMandalaCard = 0;  // the practice cycle's card counter
  // Cards already shown, each followed by ",", so that none comes twice.
  QString usedMandalas;
  QString usedPictureGroups;
};

class ExerciseWindow : public TForm {
  Q_OBJECT
 public:
  explicit ExerciseWindow(QWidget* owner = nullptr);
  ~ExerciseWindow() override;

  // The windows this one shows over itself, both the shell's: the answer mark and the intro page.
  // Without them no mark shows and no intro page precedes an exercise.
  void UseAnswerMark(AnswerMark* mark);
  void UseIntroPage(IntroPage* page);
  // Side of the answer mark (128 without one).
  int AnswerMarkSize() const;
  // Flash time and answer time from the lesson in hand.
  void ApplyLessonDrillParameters();

  // Waits that keep the windows working; they end early on the stop flag and when the program ends.
  void WaitMs(unsigned ms);
  void WaitSeconds(unsigned seconds, bool startMemoriseCountdown);
  // Draws 0-99 on the question bar's countdown box.
  void ShowCountdownDigits(int n);
  void HideExercisePanels();
  // Stops the path steps and the answer and memorise countdowns.
  void StopTimers();
  // One of those timers is still armed.
  bool TimersArmed() const;
  // The pictures of the countdown box's digits.
  const TImageList& DigitPictures() const { return digitPictures_; }

  // The engine.
  void StartExercise(int kind);
  void LeaveExercise();

  // The Schulte table's cells (kind 11).
  void SchulteCellClicked(TLabel* cell);
  void HighlightSchulteCell(TLabel* cell);
  void UnhighlightSchulteCell(TLabel* cell);

  // Mark of a kind button of the strip (kind 1..18): -1 none, 0 started, 1 full score.
  void SetKindMark(int kind, int imageIndex);
  // Seconds left of the answer countdown on the question bar; a kind sets them, and the box shows
  // them, when it starts the countdown.
  int SecondsLeft() const { return secondsLeft_; }
  void SetSecondsLeft(int seconds) {
    secondsLeft_ = seconds;
    ShowCountdownDigits(seconds);
  }
  // The kind in hand (1..18; 0 before the first start).
  int CurrentKind() const { return kind_; }
  // The runner of the kind in hand; null before the first start.
  KindRunner* Runner() const { return runner_.get(); }
  const ExerciseState& State() const { return state_; }
  // An exercise is being started or run.
  bool Busy() const { return busy_; }
  // The stop flag that leaving and closing set; waits and running kinds end on it.
  bool StopRequested() const { return stopRequested_; }

  // What a launcher sets before a start. Practice mode records nothing; the intro page precedes each
  // kind unless switched off; the Schulte table has 9 to 81 cells.
  bool PracticeMode() const { return practiceMode_; }
  void SetPracticeMode(bool on) { practiceMode_ = on; }
  bool ShowsIntro() const { return showIntro_; }
  void SetShowIntro(bool on) { showIntro_ = on; }
  void SetSchulteCellCount(int cells) { state_.cellCount = cells; }
  // The card counter of the mandala practice cycle (its next button steps it).
  int PracticeMandalaCard() const { return int(state_.practiceMandalaCard); }
  void SetPracticeMandalaCard(int card) { state_.practiceMandalaCard = card; }
  // Lets the cards already shown come again.
  void ForgetUsedMandalas() { state_.usedMandalas.clear(); }
  void ForgetUsedPictureGroups() { state_.usedPictureGroups.clear(); }
  // A new stage sends each kind's result again.
  void ForgetUploads() { uploadedKeys_.clear(); }
  // Result titles already sent to the web service since the stage was started, each followed by ",".
  const std::string& UploadedKeys() const { return uploadedKeys_; }

  // For the kinds: judges the running question (sound, mark for a second, counts) and goes on with the
  // next question or the score card. A question judged while the window was left still counts and
  // the last one still ends on the recorded result; no further question is set up then. A judgement
  // interrupted by a new start or the end of the program goes no further.
  void JudgeAndGoOn(bool right, int markX, int markY, float points);

 private:
  friend class KindRunner;
  friend struct test::ExerciseWindowTestAccess;

  void FormCreate();
  void FormShow();
  void FormClose(TCloseAction& action);
  void FormResize();

  void BuildBottomBar();
  void BuildQuestionBar();
  void BuildExercisePanels();
  void BuildScoreCard();
  void LayOutScoreCard();
  // Mark 1 tick, 2 cross, with its top-left corner at (x, y) of this window; 0 hides it.
  void ShowAnswerMark(int x, int y, int mark);
  TImageList* PickPictureSet();
  // The question panels of the kinds after the path kinds (whose target and count panels the path
  // kinds show and hide themselves).
  std::array<TPanel*, 9> QuestionPanels() const;
  void TickMemoriseCountdown();

  // The engine's own steps and the card's buttons.
  void RunExercise();
  void TickAnswerCountdown();
  void RetakeExercise();
  void StartNextTraining();
  void ShowNextMandalaCard();
  void FinishExercise(const QString& scoreText);
  // Judges the running question: sound, mark for a second, counts. False when the exercise was
  // restarted during the mark or the program ends, so that the caller goes no further.
  bool JudgeAnswer(bool right, int markX, int markY, float points);
  // After a judged question: the next one, or the score card after the last.
  void NextQuestionOrFinish();
  // Stores and sends the result of the kind in hand, whose full score is `quota`.
  void RecordResult(int quota);
  // Leaves the window: the card goes, every timer stops, every wait ends.
  void CloseForNow();

  ExerciseControls controls_;
  TButtonGroup* kindStrip_;
  TSpeedButton* leaveButton_;
  CountdownBox countdown_;  // at the question bar's right end
  ResultCard card_;
  TSpeedButton* retakeButton_;
  TSpeedButton* nextTrainingButton_;
  std::array<TImageList, 3> pictureSets_;  // kitchen tools, fruit, birds
  TImageList digitPictures_;               // digits 0-9, unlit digit 10, tick 11, cross 12
  TImageList stripMarks_;                  // 0 started, 1 full score
  TTimer memoriseTimer_;

  int kind_ = 0;
  bool busy_ = false;
  bool stopRequested_ = false;
  bool shown_ = true;
  bool showIntro_ = true;
  bool practiceMode_ = false;
  ExerciseState state_;
  std::string uploadedKeys_;
  // Counts starts, so that a judgement interrupted by a new start or a close does not go on.
  int runId_ = 0;
  int secondsLeft_ = 0;
  bool finished_ = false;
  std::unique_ptr<KindRunner> runner_;
  QPointer<AnswerMark> answerMark_;
  QPointer<IntroPage> introPage_;
};

}  // namespace morva
