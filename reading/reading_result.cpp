// The result panel after the last article of a practice, and the recording of the mode's result in
// the lesson's progress (stored, stage buttons switched, saved, sent once, lock icons refreshed).
#include "course/kind_table.h"
#include "course/results.h"
#include "platform/database.h"
#include "exercises/result_card.h"
#include "reading/reading_window.h"
#include "services/window_pictures.h"

namespace morva {

namespace {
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
  BuildResultCard(*this, this, 215, WindowFont("Tahoma", 18, clRed), WindowFont("微软雅黑", 12, clGray));
  retakeButton = ResultButton(cardPanel, "retakeButton", 100, 280, QStringLiteral("重新测试"));
  retakeButton->OnClick = [this] { RetakeTest(); };
  retakeButton->SetVisible(false);
  nextTrainingButton = ResultButton(cardPanel, "nextTrainingButton", 187, 280, QStringLiteral("下个训练"));
  nextTrainingButton->OnClick = [this] { StartNextTraining(); };
}

void ReadingWindow::ShowResult(const QString& scoreText) {
  QString points;
  const int full = GetExerciseQuota(points, FMode + 19);
  ShowResultCard(*this, Width(), Height() - bottomBar->Height());
  cardTitle->SetCaption(ModeName(FMode));
  scoreValue->SetCaption(scoreText + QStringLiteral("分"));
  cardNote->SetCaption(QStringLiteral("本节训练成绩为80分达标，100分为满分"));
  rightCountValue->SetCaption(QStringLiteral("%1次 (每题%2分)").arg(FRightCount).arg(points));
  wrongCountValue->SetCaption(QStringLiteral("%1次").arg(FWrongCount));
  FitResultCardLines(*this, 18, 12);

  const int run = FRunId;
  if (!FNoRecord && ValidLesson(CurrentLesson)) {
    try {
      const KindResult result = RecordLessonResult(ResultSlotOf(FMode), FScore, FRightCount, FWrongCount, full,
                                                   ModeName(FMode), FUploadedKeys, SentWhen::WhenAccepted);
      if (result.fullScore && FMode <= 3) modeStrip->SetImageIndex(FMode - 1, 1);
    } catch (const DbError& e) {
      MessageBox(QStringLiteral("成绩保存失败，请重试！\n") + QString::fromUtf8(e.what()), QStringLiteral("温馨提示"),
                 MB_OK | MB_ICONWARNING);
    }
  }
  if (FMode == 3 || FMode == 4) {
    WaitMs(6000);
    if (Running(run)) Close();
  }
}

}  // namespace morva
