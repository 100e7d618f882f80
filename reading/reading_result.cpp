// The result panel after the last article of a practice, and the recording of the mode's result in
// the lesson's progress (stored, stage buttons switched, saved, sent once, lock icons refreshed).
#include "course/kind_table.h"
#include "course/results.h"
#include "platform/database.h"
#include "reading/reading_window.h"
#include "shell/window_pictures.h"

namespace morva {

namespace {
TLabel* ResultLabel(QWidget* parent, const char* name, int left, int top, const QString& caption, const TFont& font) {
  auto* label = new TLabel(parent, QString::fromLatin1(name));
  label->SetFont(font);
  label->SetBounds(left, top, 10, 10);
  label->SetCaption(caption);
  return label;
}

TButton* ResultButton(QWidget* parent, const char* name, int left, int top, const QString& caption) {
  auto* button = new TButton(parent, QString::fromLatin1(name));
  button->SetBounds(left, top, 96, 30);
  button->SetCaption(caption);
  button->SetFont(WindowFont("微软雅黑", 10, RGB(0x1E, 0x3A, 0x64), true));
  button->setCursor(Qt::PointingHandCursor);
  return button;
}
}  // namespace

void TForm5::BuildResultPanel() {
  Panel27 = new TPanel(this, "Panel27");
  Panel27->SetVisible(false);
  Image8 = new TImage(Panel27, "Image8");
  Image8->Stretch = true;
  Image8->SetPicture(WindowPicture("TForm3.Image8", QSize(1280, 800)));
  Image8->SetAlign(TAlign::alClient);
  Panel28 = new TPanel(Panel27, "Panel28");
  Panel28->SetBounds(0, 0, 469, 349);
  Image9 = new TImage(Panel28, "Image9");
  Image9->Stretch = true;
  Image9->SetPicture(WindowPicture("TForm3.Image9", QSize(469, 349)));
  Image9->SetAlign(TAlign::alClient);

  Label20 = new TLabel(Panel28, "Label20");
  Label20->AutoSize = false;
  Label20->Alignment = TAlignment::taCenter;
  Label20->Layout = TTextLayout::tlCenter;
  Label20->SetFont(WindowFont("宋体", 21, clNavy, true));
  Label20->SetBounds(26, 25, 415, 40);
  const TFont caption = WindowFont("宋体", 20, clWindowText);
  const TFont value = WindowFont("Tahoma", 18, clRed);
  Label19 = ResultLabel(Panel28, "Label19", 70, 109, QStringLiteral("你的成绩:"), caption);
  Label21 = ResultLabel(Panel28, "Label21", 215, 104, QString(), value);
  Label23 = ResultLabel(Panel28, "Label23", 70, 147, QStringLiteral("正确数:"), caption);
  Label24 = ResultLabel(Panel28, "Label24", 215, 142, QString(), value);
  Label25 = ResultLabel(Panel28, "Label25", 70, 185, QStringLiteral("错误数:"), caption);
  Label26 = ResultLabel(Panel28, "Label26", 215, 180, QString(), value);
  Label22 = ResultLabel(Panel28, "Label22", 70, 230, QString(), WindowFont("微软雅黑", 12, clGray));
  Button83 = ResultButton(Panel28, "Button83", 100, 280, QStringLiteral("重新测试"));
  Button83->OnClick = [this] { Button83Click(); };
  Button83->SetVisible(false);
  Button84 = ResultButton(Panel28, "Button84", 187, 280, QStringLiteral("下个训练"));
  Button84->OnClick = [this] { Button84Click(); };
}

void TForm5::ShowResult(const QString& scoreText) {
  QString points;
  const int full = GetExerciseQuota(points, FMode + 19);
  Panel27->SetBounds(0, 0, Width(), Height() - Panel2->Height());
  Panel28->SetBounds((Panel27->Width() - Panel28->Width()) / 2, (Panel27->Height() - Panel28->Height()) / 2,
                     Panel28->Width(), Panel28->Height());
  Panel27->SetVisible(true);
  Panel27->BringToFront();
  Label20->SetCaption(ModeName(FMode));
  Label21->SetCaption(scoreText + QStringLiteral("分"));
  Label22->SetCaption(QStringLiteral("本节训练成绩为80分达标，100分为满分"));
  Label24->SetCaption(QStringLiteral("%1次 (每题%2分)").arg(FRightCount).arg(points));
  Label26->SetCaption(QStringLiteral("%1次").arg(FWrongCount));

  const int run = FRunId;
  if (!FNoRecord && ValidLesson(CurrentLesson)) {
    try {
      const KindResult result = RecordLessonResult(ResultSlotOf(FMode), FScore, FRightCount, FWrongCount, full,
                                                   ModeName(FMode), FUploadedKeys, SentWhen::WhenAccepted);
      if (result.fullScore && FMode <= 3) ButtonGroup1->SetImageIndex(FMode - 1, 1);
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
