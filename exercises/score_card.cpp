// The score card at the end of an exercise, and in lesson mode the result: stored in the lesson's
// progress, the stage buttons switched, saved, sent once per kind, the lock icons refreshed.
#include <QFontMetrics>

#include "course/kind_table.h"
#include "course/results.h"
#include "exercises/exercise_window.h"
#include "shell/globals.h"
#include "shell/window_pictures.h"

namespace morva {

namespace {
TLabel* CardLabel(QWidget* parent, const char* name, int left, int top, const QString& caption, const TFont& font) {
  auto* label = new TLabel(parent, QString::fromLatin1(name));
  label->SetFont(font);
  label->SetBounds(left, top, 10, 10);
  label->SetCaption(caption);
  return label;
}

TSpeedButton* CardButton(QWidget* parent, const char* name, int left, int top, const QString& caption) {
  auto* button = new TSpeedButton(parent, QString::fromLatin1(name));
  button->SetBounds(left, top, 76, 27);
  button->SetCaption(caption);
  button->SetFont(WindowFont("微软雅黑", 9, RGB(0x1E, 0x3A, 0x64), true));
  button->setCursor(Qt::PointingHandCursor);
  return button;
}
}  // namespace

void TForm3::BuildScoreCard() {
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
  Label20->SetCaption(QStringLiteral("之字测试"));

  const TFont caption = WindowFont("宋体", 20, clWindowText);
  const TFont value = WindowFont("Tahoma", 21, clRed);
  Label19 = CardLabel(Panel28, "Label19", 70, 109, QStringLiteral("你的成绩:"), caption);
  Label21 = CardLabel(Panel28, "Label21", 284, 104, QStringLiteral("95"), value);
  Label23 = CardLabel(Panel28, "Label23", 70, 147, QStringLiteral("正确数:"), caption);
  Label24 = CardLabel(Panel28, "Label24", 284, 142, QStringLiteral("95"), value);
  Label25 = CardLabel(Panel28, "Label25", 70, 185, QStringLiteral("错误数:"), caption);
  Label26 = CardLabel(Panel28, "Label26", 284, 180, QStringLiteral("95"), value);
  Label22 = CardLabel(Panel28, "Label22", 70, 226, QString(), WindowFont("微软雅黑", 16, clSilver));

  Button83 = CardButton(Panel28, "Button83", 202, 278, QStringLiteral("再练一次"));
  Button83->OnClick = [this] { Button83Click(); };
  Button84 = CardButton(Panel28, "Button84", 203, 277, QStringLiteral("下个训练"));
  Button84->OnClick = [this] { Button84Click(); };
  Button86 = CardButton(Panel28, "Button86", 299, 277, QStringLiteral("暂停训练"));
  Button86->SetVisible(false);
}

namespace {
// The right edge of the card's dashed rules: every line of the card ends before it.
constexpr int kCardRuleRight = 440;

// Shrinks the label's font until its text ends before the rule's right edge.
void FitOnCard(TLabel* label, int fullSize) {
  TFont font = label->Font();
  font.Size = fullSize;
  while (font.Size > 10 && QFontMetrics(font.ToQFont()).horizontalAdvance(label->Caption()) > kCardRuleRight - label->Left()) {
    --font.Size;
  }
  label->SetFont(font);
}
}  // namespace

void TForm3::LayOutScoreCard() {
  Panel27->SetBounds(0, 0, Width(), Height() - Panel1->Height());
  Panel28->SetBounds((Panel27->Width() - Panel28->Width()) / 2, (Panel27->Height() - Panel28->Height()) / 2,
                     Panel28->Width(), Panel28->Height());
  Panel27->SetVisible(true);
  Panel27->BringToFront();
}

void TForm3::FinishExercise(const QString& scoreText) {
  if (FFinished) return;  // once per exercise, whatever called it
  FFinished = true;
  Button83->SetVisible(FPracticeMode);
  Button84->SetVisible(!FPracticeMode);
  Button86->SetVisible(false);

  QString points;
  const int quota = GetExerciseQuota(points, -1);
  LayOutScoreCard();
  const QString title = ResultTitle(FKind);
  Label20->SetCaption(title);
  Label21->SetCaption(scoreText + QStringLiteral("分"));
  Label22->SetCaption(QStringLiteral("达标: 分数达到%1分为满分,(每题%2分)").arg(quota).arg(points));
  Label24->SetCaption(QStringLiteral("%1次 (每题%2分)").arg(FRightCount).arg(points));
  Label26->SetCaption(QStringLiteral("%1次").arg(FWrongCount));
  for (TLabel* value : {Label21, Label24, Label26}) FitOnCard(value, 21);
  FitOnCard(Label22, 16);

  // A single exercise from a menu or a drill page records nothing; neither does a lesson that was
  // never chosen.
  if (!FPracticeMode && CurrentLesson >= 0 && CurrentLesson < kLessonCount) RecordResult();

  if (FKind >= 18) {
    WaitSeconds(2, false);
    Close();
  }
}

void TForm3::RecordResult() {
  QString points;
  const int quota = GetExerciseQuota(points, FKind);
  const KindResult result =
      RecordLessonResult(FKind - 1, FScore, FRightCount, FWrongCount, quota, ResultTitle(FKind), FUploadedKeys);
  if (result.fullScore) SetKindMark(FKind, 1);
}

}  // namespace morva
