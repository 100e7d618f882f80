// The exercise engine: starting a kind, setting up its questions, the answer countdown and its
// time-out, the judgement of an answer, and the buttons that repeat, go on or leave.
#include <QPoint>

#include "course/kind_table.h"
#include "course/results.h"
#include "exercises/exercise_window.h"
#include "exercises/kinds/kind_runner.h"
#include "exercises/kinds/schulte_table.h"
#include "exercises/intro_page.h"
#include "platform/dialogs.h"
#include "platform/random.h"
#include "services/sounds.h"

namespace morva {

namespace {
// Clears the re-entry guard however the start ends, an exception included.
struct BusyGuard {
  bool& flag;
  ~BusyGuard() { flag = false; }
};
}  // namespace

void ExerciseWindow::StartExercise(int kind) {
  if (kind < 1 || kind > kKindCount) return;
  SetKindMark(kind, 0);
  cardBackdrop->SetVisible(false);
  if (FBusy) return;
  FBusy = true;
  BusyGuard guard{FBusy};
  FKind = kind;
  CurrentExerciseKind = kind;
  if (FRunner) FRunner->Stop();
  FRunner = FindKind(kind)(*this);
  ++FRunId;
  FFinished = false;
  const ExerciseKind& info = KindInfo(kind);

  SetAlphaBlend(true);
  SetAlphaBlendValue(0);
  HideExercisePanels();
  FStopRequested = true;
  if (FShowIntro) {
    if (ShowIntroPage(introPage_, info.title, info.description, 5)) return;
    if (Application->Terminated()) return;
  }
  SetAlphaBlend(false);
  ApplyLessonDrillParameters();
  RunExercise();
  FScore = 0;
  FQuestionIndex = 0;
  FRightCount = 0;
  FWrongCount = 0;
}

void ExerciseWindow::CloseForNow() {
  cardBackdrop->SetVisible(false);
  pathStepTimer.SetEnabled(false);
  answerTimer.SetEnabled(false);
  memoriseTimer.SetEnabled(false);
  FStopRequested = true;
  Close();
}

void ExerciseWindow::RunExercise() {
  HideExercisePanels();
  retakeButton->SetVisible(true);
  nextTrainingButton->SetVisible(true);
  nextMandalaCardButton->SetVisible(false);
  FStopRequested = false;
  FPictureSet = PickPictureSet();
  pathStepTimer.SetInterval(500);
  pathStepTimer.SetEnabled(false);
  answerTimer.SetEnabled(false);
  memoriseTimer.SetEnabled(false);
  countQuestionPanel->SetVisible(false);
  movingPicture->SetVisible(false);
  FShownSequence.fill(-1);
  Randomize();
  FTargetPicture = Random(9);
  FTargetCount = 0;
  secondsLeft_ = 12;
  ShowCountdownDigits(12);
  questionBar->SetVisible(false);
  questionBar->SetCaption(QString());
  FAnswered = false;
  if (FRunner) FRunner->SetupQuestion();
}

void ExerciseWindow::TickAnswerCountdown() {
  if (!questionBar->Visible()) questionBar->SetVisible(true);
  --secondsLeft_;
  ShowCountdownDigits(secondsLeft_);
  if (!FShown) {
    answerTimer.SetEnabled(false);
    return;
  }
  if (secondsLeft_ != 0) return;
  countQuestionPanel->SetEnabled(false);
  for (TPanel* panel : QuestionPanels()) panel->SetEnabled(false);
  answerTimer.SetEnabled(false);
  if (FAnswered) return;
  // Time is up: the question counts as wrong.
  FAnswered = true;
  if (FRunner) FRunner->OnTimeout();
  const QPoint at = FRunner ? FRunner->TimeoutMarkPosition() : QPoint(0, 0);
  JudgeAndGoOn(false, at.x() + 20, at.y() + 20, 0);
}

bool ExerciseWindow::JudgeAnswer(bool right, int markX, int markY, float points) {
  const int run = FRunId;
  if (right) {
    PlayRightSound();
  } else {
    PlayErrorSound();
  }
  ShowAnswerMark(markX, markY, right ? 1 : 2);
  WaitSeconds(1, false);
  ShowAnswerMark(markX, markY, 0);
  // Started anew while the mark showed, or the program ends: this question is over without a result.
  // Left or closed meanwhile, the answer still counts.
  if (run != FRunId || Application->Terminated()) return false;
  if (right) {
    ++FRightCount;
    FScore += points;
  } else {
    ++FWrongCount;
  }
  return true;
}

void ExerciseWindow::JudgeAndGoOn(bool right, int markX, int markY, float points) {
  if (!JudgeAnswer(right, markX, markY, points)) return;
  if (FRunner) {
    const int run = FRunId;
    FRunner->AfterJudgement();
    if (run != FRunId || Application->Terminated()) return;
  }
  NextQuestionOrFinish();
}

void ExerciseWindow::NextQuestionOrFinish() {
  ++FQuestionIndex;
  if (FQuestionIndex < KindInfo(FKind).questions) {
    if (FShown) RunExercise();  // a window that was left sets up nothing more
  } else {
    FinishExercise(ScoreText(FScore));
  }
}

void ExerciseWindow::LeaveExercise() { CloseForNow(); }

void ExerciseWindow::RetakeExercise() {
  FUsedMandalas.clear();
  FUsedPictureGroups.clear();
  StartExercise(FKind);
}

void ExerciseWindow::StartNextTraining() {
  FUsedMandalas.clear();
  FUsedPictureGroups.clear();
  if (FKind >= 18) return;
  if (FKind == 10) {
    const int cells = SchulteCellCountForLesson(CurrentLesson);
    if (cells == 0) return;
    FCellCount = cells;
    StartExercise(11);
    return;
  }
  StartExercise(FKind + 1);
}

void ExerciseWindow::ShowNextMandalaCard() {
  FShowIntro = false;
  answerTimer.SetEnabled(false);
  FBusy = false;
  FStopRequested = true;
  FUsedMandalas.clear();
  FPracticeMode = true;
  StartExercise(13);
}

}  // namespace morva
