// The exercise window: the eye-quotient exercises of a lesson and the stand-alone drills of their kinds.
// A lesson runs its kinds one after another, each ending on the score card whose results are stored
// and sent; a single kind started from a menu or a drill page records nothing (practice mode).
#pragma once

#include <QPointer>
#include <QString>
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "exercises/kinds/kind_runner.h"
#include "exercises/result_card.h"
#include "platform/containers.h"
#include "platform/controls.h"
#include "platform/forms.h"
#include "platform/scheduler.h"

namespace morva {

class TForm4;
class TForm7;

class TForm3 : public TForm, public ResultCard {
  Q_OBJECT
 public:
  explicit TForm3(QWidget* owner = nullptr);
  ~TForm3() override;

  // The windows this one shows over itself, both the shell's: the answer mark and the intro page.
  // Without them no mark shows and no intro page precedes an exercise.
  void UseAnswerMark(TForm4* mark);
  void UseIntroPage(TForm7* page);
  // Side of the answer mark (128 without one).
  int AnswerMarkSize() const;
  // Flash time and answer time from the lesson in hand, or from the manual speed controls when ticked.
  void ApplyLessonDrillParameters();

  // Life cycle.
  void FormCreate();
  void FormShow();
  void FormClose(TCloseAction& action);
  void FormResize();

  // Waits that keep the windows working; they end early on the stop flag and when the program ends.
  void WaitMs(unsigned ms);
  void WaitSeconds(unsigned seconds, bool startTimer3);
  // Draws 0-99 on the question bar's countdown box.
  void ShowCountdownDigits(int n);
  // Mark 1 tick, 2 cross, with its top-left corner at (x, y) of this window; 0 hides it.
  void ShowAnswerMark(int x, int y, int mark);
  TImageList* PickPictureSet();
  void HideExercisePanels();
  void Timer3Timer();

  // The engine.
  void StartExercise(int kind);
  void RunExercise();
  void Timer2Timer();
  void Button1Click();   // leave
  void Button83Click();  // 再练一次
  void Button84Click();  // 下个训练
  void btn1Click();      // next mandala card
  void FinishExercise(const QString& scoreText);

  // The Schulte table's cells (kind 11).
  void Label6Click(TLabel* cell);
  void Label6MouseEnter(TLabel* cell);
  void Label6MouseLeave(TLabel* cell);

  // Mark of a kind button of the strip (kind 1..18): -1 none, 0 started, 1 full score.
  void SetKindMark(int kind, int imageIndex);
  // The hidden manual speed controls: "手动调速：" ticked, and the numbers in its two edit boxes
  // (nothing when the text is not a whole number).
  bool ManualSpeed() const;
  std::optional<int> ManualFlashMs() const;
  std::optional<int> ManualAnswerSeconds() const;
  // The kind in hand (1..18; 0 before the first start).
  int CurrentKind() const { return FKind; }
  // The runner of the kind in hand; null before the first start.
  KindRunner* Runner() const { return FRunner.get(); }

  // For the kinds: judges the running question (sound, mark for a second, counts) and goes on with the
  // next question or the score card. A question judged while the window was left still counts and
  // the last one still ends on the recorded result; no further question is set up then. A judgement
  // interrupted by a new start or the end of the program goes no further.
  void JudgeAndGoOn(bool right, int markX, int markY, float points);

  // Controls.
  TPanel* Panel1;  // bottom bar
  TButtonGroup* ButtonGroup1;
  TLabel* Label27;
  TCheckBox* CheckBox1;
  TEdit* Edit1;
  TLabel* Label28;
  TEdit* Edit2;
  TSpeedButton* SpeedButton1;  // leave
  TSpeedButton* btn1;          // next mandala card
  TPanel* Panel7;              // question bar; its Tag holds the seconds left
  TPanel* Panel8;              // countdown box
  TImage* Image4;              // tens
  TImage* Image3;              // units
  TImage* Image1;              // moving picture of the path kinds
  TPanel* Panel2;
  TPanel* Panel3;
  TPanel* Panel4;
  TPanel* Panel5;
  TPanel* Panel6;  // the Schulte table
  TPanel* Panel9;
  TPanel* Panel10;
  TPanel* Panel11;  // colour palette inside Panel10
  TPanel* Panel12;
  TPanel* Panel15;
  TPanel* Panel20;
  TPanel* Panel26;
  // Score card: the card's controls come from ResultCard.
  TSpeedButton* Button83;
  TSpeedButton* Button84;
  TSpeedButton* Button86;
  std::array<TLabel*, 72> SchulteCells{};

  TImageList ImageList1;  // picture sets: kitchen tools, fruit, birds
  TImageList ImageList2;
  TImageList ImageList3;
  TImageList other_ico;   // digits 0-9, unlit digit 10, tick 11, cross 12
  TImageList ImageList7;  // strip marks: 0 started, 1 full score
  TTimer Timer1;          // path steps
  TTimer Timer2;          // answer countdown
  TTimer Timer3;          // memorise countdown
  TTimer Timer4;          // never started

  // State of the running exercise.
  int FKind = 0;
  bool FBusy = false;
  bool FStopRequested = false;
  bool FShown = true;
  bool FShowIntro = true;
  bool FPracticeMode = false;
  int FFlashMs = 500;
  int FAnswerSeconds = 10;
  bool FAnswered = false;
  int FQuestionIndex = 0;
  float FScore = 0;
  int FRightCount = 0;
  int FWrongCount = 0;
  TImageList* FPictureSet = nullptr;
  int FTargetPicture = 0;
  int FTargetCount = 0;
  std::array<int, 73> FShownSequence{};
  int FStepsLeft = 0;
  int FStepCount = 0;
  int FMemoriseSeconds = 0;
  int FCellCount = 12;
  QString FUsedMandalas;
  QString FUsedPictureGroups;
  // Result titles already sent to the web service since the stage was started, each followed by ",".
  std::string FUploadedKeys;

 private:
  void BuildBottomBar();
  void BuildQuestionBar();
  void BuildExercisePanels();
  void BuildScoreCard();
  void LayOutScoreCard();
  // Judges the running question: sound, mark for a second, counts. False when the exercise was
  // restarted during the mark or the program ends, so that the caller goes no further.
  bool JudgeAnswer(bool right, int markX, int markY, float points);
  // After a judged question: the next one, or the score card after the last.
  void NextQuestionOrFinish();
  void RecordResult();
  // Leaves the window: the card goes, every timer stops, every wait ends.
  void CloseForNow();

  // Counts starts, so that a judgement interrupted by a new start or a close does not go on.
  int FRunId = 0;
  bool FFinished = false;
  std::unique_ptr<KindRunner> FRunner;
  QPointer<TForm4> answerMark_;
  QPointer<TForm7> introPage_;
};

}  // namespace morva
