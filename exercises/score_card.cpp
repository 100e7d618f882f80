// The score card at the end of an exercise, and in lesson mode the result: stored in the lesson's
// progress, the stage buttons switched, saved, sent once per kind, the lock icons refreshed.
#include "course/kind_table.h"
#include "course/results.h"
#include "exercises/exercise_window.h"
#include "views/result_card.h"
#include "course/course_state.h"
#include "services/window_pictures.h"

namespace morva {

namespace {
TSpeedButton* CardButton(QWidget* parent, const char* name, int left, int top, const QString& caption) {
  auto* button = new TSpeedButton(parent, QString::fromLatin1(name));
  button->SetBounds(left, top, 76, 27);
  button->SetCaption(caption);
  button->SetFont(WindowFont("微软雅黑", 9, RGB(0x1E, 0x3A, 0x64), true));
  button->setCursor(Qt::PointingHandCursor);
  return button;
}
}  // namespace

void ExerciseWindow::BuildScoreCard() {
  BuildResultCard(card_, this, 284, WindowFont("Tahoma", 21, clRed), WindowFont("微软雅黑", 16, clSilver));

  retakeButton_ = CardButton(card_.cardPanel, "retakeButton", 202, 278, QStringLiteral("再练一次"));
  retakeButton_->OnClick = [this] { RetakeExercise(); };
  nextTrainingButton_ = CardButton(card_.cardPanel, "nextTrainingButton", 203, 277, QStringLiteral("下个训练"));
  nextTrainingButton_->OnClick = [this] { StartNextTraining(); };
}

void ExerciseWindow::LayOutScoreCard() {
  ShowResultCard(card_, Width(), Height() - controls_.bottomBar->Height());
}

void ExerciseWindow::FinishExercise(const QString& scoreText) {
  if (finished_) return;  // once per exercise, whatever called it
  finished_ = true;
  retakeButton_->SetVisible(practiceMode_);
  nextTrainingButton_->SetVisible(!practiceMode_);

  QString points;
  const int quota = GetExerciseQuota(points, kind_);
  LayOutScoreCard();
  const QString title = ResultTitle(kind_);
  card_.cardTitle->SetCaption(title);
  card_.scoreValue->SetCaption(scoreText + QStringLiteral("分"));
  card_.cardNote->SetCaption(QStringLiteral("达标: 分数达到%1分为满分,(每题%2分)").arg(quota).arg(points));
  card_.rightCountValue->SetCaption(QStringLiteral("%1次 (每题%2分)").arg(state_.rightCount).arg(points));
  card_.wrongCountValue->SetCaption(QStringLiteral("%1次").arg(state_.wrongCount));
  FitResultCardLines(card_, 21, 16);

  // A single exercise from a menu or a drill page records nothing; neither does a lesson that was
  // never chosen.
  if (!practiceMode_ && CurrentLesson >= 0 && CurrentLesson < kLessonCount) RecordResult(quota);

  if (kind_ >= 18) {
    WaitSeconds(2, false);
    Close();
  }
}

void ExerciseWindow::RecordResult(int quota) {
  const KindResult result =
      RecordLessonResult(kind_ - 1, state_.score, state_.rightCount, state_.wrongCount, quota, ResultTitle(kind_), uploadedKeys_);
  if (result.fullScore) SetKindMark(kind_, 1);
}

}  // namespace morva
