// The exercise engine: starting a kind, setting up its questions, the answer countdown and its
// time-out, the judgement of an answer, and the buttons that repeat, go on or leave.
#include <QPoint>

#include "course/kind_table.h"
#include "course/results.h"
#include "exercises/exercise_window.h"
#include "exercises/kinds/kind_runner.h"
#include "exercises/kinds/logic/schulte_table.h"
#include "exercises/intro_page.h"
#include "platform/dialogs.h"
#include "platform/random.h"
#include "services/sounds.h"

namespace morva {

namespace {
// Clears the re-entry guard however the start ends, an exception included.
struct BusyGuard {
  // A reference to the window's busy_ flag, reset when the guard leaves scope.
  bool& flag;
  ~BusyGuard() { flag = false; }
};
}  // namespace

void ExerciseWindow::StartExercise(int kind) {
  // An out-of-range kind returns before anything changes.
  if (kind < 1 || kind > kKindCount) return;
  SetKindMark(kind, 0);
  card_.cardBackdrop->SetVisible(false);
  // The strip mark and the card backdrop are reset before the re-entry check, so even a refused
  // start clears them.
  if (busy_) return;
  busy_ = true;
  BusyGuard guard{busy_};
  kind_ = kind;
  if (runner_) runner_->Stop();
  // The old runner is stopped before the new kind's factory replaces it.
  runner_ = FindKind(kind)(*this);
  // Bumping runId_ makes a judgement still waiting from the previous run return false.
  ++runId_;
  finished_ = false;
  const ExerciseKind& info = KindInfo(kind);

  SetAlphaBlend(true);
  SetAlphaBlendValue(0);
  HideExercisePanels();
  // Set while the intro page shows so that pending waits end; RunExercise clears it again.
  stopRequested_ = true;
  if (showIntro_) {
    // When the intro page returns true, the start ends here and no question is set up.
    if (ShowIntroPage(introPage_, info.title, info.description, 5)) return;
    if (Application->Terminated()) return;
  }
  SetAlphaBlend(false);
  ApplyLessonDrillParameters();
  RunExercise();
  // The totals are zeroed only after RunExercise has set up the first question.
  state_.score = 0;
  state_.questionIndex = 0;
  state_.rightCount = 0;
  state_.wrongCount = 0;
}

void ExerciseWindow::CloseForNow() {
  card_.cardBackdrop->SetVisible(false);
  StopTimers();
  stopRequested_ = true;
  Close();
}

// Sets up one question: it clears the per-question state, hides the panels and leaves the rest to
// the runner's SetupQuestion.
void ExerciseWindow::RunExercise() {
  HideExercisePanels();
  retakeButton_->SetVisible(true);
  nextTrainingButton_->SetVisible(true);
  controls_.nextMandalaCardButton->SetVisible(false);
  stopRequested_ = false;
  state_.pictureSet = PickPictureSet();
  controls_.pathStepTimer.SetInterval(500);
  StopTimers();
  controls_.countQuestionPanel->SetVisible(false);
  controls_.movingPicture->SetVisible(false);
  state_.shownSequence.fill(-1);
  Randomize();
  state_.targetPicture = Random(9);
  state_.targetCount = 0;
  // 12 is a default that the kind may replace when it starts its own countdown.
  SetSecondsLeft(12);
  controls_.questionBar->SetVisible(false);
  controls_.questionBar->SetCaption(QString());
  state_.answered = false;
  if (runner_) runner_->SetupQuestion();
}

void ExerciseWindow::TickAnswerCountdown() {
  if (!controls_.questionBar->Visible()) controls_.questionBar->SetVisible(true);
  --secondsLeft_;
  ShowCountdownDigits(secondsLeft_);
  // A window that was left stops its countdown without judging the question.
  if (!shown_) {
    controls_.answerTimer.SetEnabled(false);
    return;
  }
  // The question is judged only on the tick that reaches exactly zero.
  if (secondsLeft_ != 0) return;
  controls_.countQuestionPanel->SetEnabled(false);
  for (TPanel* panel : QuestionPanels()) panel->SetEnabled(false);
  controls_.answerTimer.SetEnabled(false);
  if (state_.answered) return;
  // Time is up: the question counts as wrong.
  state_.answered = true;
  if (runner_) runner_->OnTimeout();
  // Without a runner the mark goes to (20, 20); otherwise it is the runner's point shifted by 20
  // on both axes.
  const QPoint at = runner_ ? runner_->TimeoutMarkPosition() : QPoint(0, 0);
  JudgeAndGoOn(false, at.x() + 20, at.y() + 20, 0);
}

bool ExerciseWindow::JudgeAnswer(bool right, int markX, int markY, float points) {
  // Captured before the one-second wait, during which the event loop may start a new run.
  const int run = runId_;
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
  if (run != runId_ || Application->Terminated()) return false;
  if (right) {
    ++state_.rightCount;
    state_.score += points;
  } else {
    ++state_.wrongCount;
  }
  return true;
}

void ExerciseWindow::JudgeAndGoOn(bool right, int markX, int markY, float points) {
  if (!JudgeAnswer(right, markX, markY, points)) return;
  if (runner_) {
    const int run = runId_;
    runner_->AfterJudgement();
    // AfterJudgement may wait as well, so the run is checked again before going on.
    if (run != runId_ || Application->Terminated()) return;
  }
  NextQuestionOrFinish();
}

void ExerciseWindow::NextQuestionOrFinish() {
  ++state_.questionIndex;
  // Kind 11 has 2 questions: indices 0 and 1 are set up, and reaching 2 ends on the score card.
  if (state_.questionIndex < KindInfo(kind_).questions) {
    if (shown_) RunExercise();  // a window that was left sets up nothing more
  } else {
    FinishExercise(ScoreText(state_.score));
  }
}

void ExerciseWindow::LeaveExercise() { CloseForNow(); }

void ExerciseWindow::RetakeExercise() {
  state_.usedMandalas.clear();
  state_.usedPictureGroups.clear();
  StartExercise(kind_);
}

void ExerciseWindow::StartNextTraining() {
  state_.usedMandalas.clear();
  state_.usedPictureGroups.clear();
  // Kind 18 is the last one, so it has no next training.
  if (kind_ >= 18) return;
  if (kind_ == 10) {
    // Going on from kind 10 to the Schulte table takes its cell count from the lesson; a count of
    // 0 stops here.
    const int cells = SchulteCellCountForLesson(CurrentLesson);
    if (cells == 0) return;
    state_.cellCount = cells;
    StartExercise(11);
    return;
  }
  StartExercise(kind_ + 1);
}

// busy_ is cleared by hand so that StartExercise goes ahead even while an earlier start is still
// marked as busy.
void ExerciseWindow::ShowNextMandalaCard() {
  showIntro_ = false;
  controls_.answerTimer.SetEnabled(false);
  busy_ = false;
  stopRequested_ = true;
  state_.usedMandalas.clear();
  practiceMode_ = true;
  StartExercise(13);
}

}  // namespace morva
