// The result panel after the last article of a practice, and the recording of the mode's result in
// the lesson's progress (stored, stage buttons switched, saved, sent once, lock icons refreshed).
#include "course/kind_table.h"
#include "course/results.h"
#include "platform/database.h"
#include "views/result_card.h"
#include "reading/reading_window.h"
#include "services/window_pictures.h"

namespace morva {

namespace {
// Builds a 96x30 card button with the card's bold font and a hand cursor. Callers set OnClick and
// visibility themselves.
TButton* ResultButton(QWidget* parent, const char* name, int left, int top, const QString& caption) {
  auto* button = new TButton(parent, QString::fromLatin1(name));
  button->SetBounds(left, top, 96, 30);
  button->SetCaption(caption);
  button->SetFont(WindowFont("微软雅黑", 10, RGB(0x1E, 0x3A, 0x64), true));
  button->setCursor(Qt::PointingHandCursor);
  return button;
}
}  // namespace

void ReadingWindow::BuildResultPanel() {
  BuildResultCard(card_, this, 215, WindowFont("Tahoma", 18, clRed), WindowFont("微软雅黑", 12, clGray));
  retakeButton_ = ResultButton(card_.cardPanel, "retakeButton", 100, 280, QStringLiteral("重新测试"));
  retakeButton_->OnClick = [this] { RetakeTest(); };
  retakeButton_->SetVisible(false);
  nextTrainingButton_ = ResultButton(card_.cardPanel, "nextTrainingButton", 187, 280, QStringLiteral("下个训练"));
  nextTrainingButton_->OnClick = [this] { StartNextTraining(); };
}

// GetExerciseQuota fills points, the per-question points shown in the right-answers line, and
// returns the full mark passed to RecordLessonResult.
void ReadingWindow::ShowResult(const QString& scoreText) {
  QString points;
  const int full = GetExerciseQuota(points, mode_ + 19);
  // The card fills the window's width and the height above the bottom bar.
  ShowResultCard(card_, Width(), Height() - bottomBar_->Height());
  card_.cardTitle->SetCaption(ModeName(mode_));
  card_.scoreValue->SetCaption(scoreText + QStringLiteral("分"));
  card_.cardNote->SetCaption(QStringLiteral("本节训练成绩为80分达标，100分为满分"));
  card_.rightCountValue->SetCaption(QStringLiteral("%1次 (每题%2分)").arg(rightCount_).arg(points));
  card_.wrongCountValue->SetCaption(QStringLiteral("%1次").arg(wrongCount_));
  FitResultCardLines(card_, 18, 12);

  // The run is taken before recording, because the message box and the wait below can let another
  // practice start. The close further down only happens if this practice is still the running one.
  const int run = runId_;
  // No recording after RecordResults(false) or when the lesson is not valid. The card still shows
  // either way.
  if (!noRecord_ && ValidLesson(CurrentLesson)) {
    try {
      const KindResult result = RecordLessonResult(ResultSlotOf(mode_), score_, rightCount_, wrongCount_, full,
                                                   ModeName(mode_), uploadedKeys_, SentWhen::WhenAccepted);
      // Only the three method modes have a strip button (index mode_ - 1). StartMode gave it image
      // 0; a full score switches it to image 1.
      if (result.fullScore && mode_ <= 3) modeStrip_->SetImageIndex(mode_ - 1, 1);
    } catch (const DbError& e) {
      MessageBox(QStringLiteral("成绩保存失败，请重试！\n") + QString::fromUtf8(e.what()), QStringLiteral("温馨提示"),
                 MB_OK | MB_ICONWARNING);
    }
  }
  // Modes 3 and 4 close the window after six seconds. WaitMs returns early on a stop or a newer
  // start, and then Running(run) keeps the window open.
  if (mode_ == 3 || mode_ == 4) {
    WaitMs(6000);
    if (Running(run)) Close();
  }
}

}  // namespace morva
