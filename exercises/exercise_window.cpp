// The exercise window: its layout, life cycle and the helpers every kind shares.
#include "exercises/exercise_window.h"

#include "course/kind_table.h"
#include "exercises/kinds/schulte.h"
#include "exercises/image_pictures.h"
#include "exercises/answer_mark.h"
#include "exercises/intro_page.h"
#include "platform/random.h"
#include "course/course_state.h"
#include "course/stage_rules.h"
#include "exercises/answer_mark.h"
#include "services/window_pictures.h"

namespace morva {

namespace {
TPanel* ExercisePanel(QWidget* parent, const char* name) {
  auto* panel = new TPanel(parent, QString::fromLatin1(name));
  panel->SetVisible(false);
  return panel;
}
}  // namespace

TForm3::TForm3(QWidget* owner) : TForm(owner, QStringLiteral("Form3")) {
  SetCaption(QStringLiteral("眼商训练"));
  SetBorderStyle(TBorderStyle::bsNone);
  FillWorkArea = true;
  SetClientSize(1024, 700);
  SetColor(clBtnFace);
  SetFont(WindowFont("Tahoma", 9, clWindowText));

  ImageList1.LoadFolder("TForm3.ImageList1");
  ImageList2.LoadFolder("TForm3.ImageList2");
  ImageList3.LoadFolder("TForm3.ImageList3");
  other_ico.LoadFolder("TForm3.other_ico");
  ImageList7.LoadFolder("TForm3.ImageList7");

  BuildBottomBar();
  BuildQuestionBar();
  BuildExercisePanels();
  BuildScoreCard();

  Timer1.Name = "Form3.Timer1";
  Timer1.SetInterval(500);
  Timer2.Name = "Form3.Timer2";
  Timer2.SetInterval(1000);
  Timer2.OnTimer = [this] { Timer2Timer(); };
  Timer3.Name = "Form3.Timer3";
  Timer3.SetInterval(1000);
  Timer3.OnTimer = [this] { Timer3Timer(); };
  Timer4.Name = "Form3.Timer4";
  Timer4.SetInterval(1000);

  // The cells exist as soon as the window does, however it was made.
  FormCreate();
  OnShow = [this] { FormShow(); };
  OnClose = [this](TCloseAction& action) { FormClose(action); };
  OnResize = [this] { FormResize(); };
}

TForm3::~TForm3() {
  // The mark may lie over this window as a child: take it back before the children go.
  if (answerMark_ && answerMark_->Host() == this) answerMark_->HideMark();
}

void TForm3::BuildBottomBar() {
  Panel1 = new TPanel(this, "Panel1");
  Panel1->SetBounds(0, Height() - 41, Width(), 41);
  Panel1->SetColor(RGB(0x2E, 0x5C, 0x96));
  Panel1->SetBevels(TBevel::bvRaised, TBevel::bvNone);  // the leave button fits inside: 98 x 39
  Panel1->SetAlign(TAlign::alBottom);

  ButtonGroup1 = new TButtonGroup(Panel1, "ButtonGroup1");
  ButtonGroup1->SetBounds(15, 8, 574, 29);
  ButtonGroup1->ButtonWidth = 29;
  ButtonGroup1->ButtonHeight = 26;
  ButtonGroup1->Images = &ImageList7;
  ButtonGroup1->SetFont(WindowFont("Tahoma", 8, RGB(0x20, 0x30, 0x48), true));
  ButtonGroup1->SetShowHint(true);
  ButtonGroup1->setCursor(Qt::PointingHandCursor);
  for (int kind = 1; kind <= kKindCount; ++kind) ButtonGroup1->AddItem(QString::number(kind), KindInfo(kind).stripName);

  // The speed controls stay hidden; lesson selection reads them.
  Label27 = new TLabel(Panel1, "Label27");
  Label27->SetCaption(QStringLiteral("当前速率："));
  Label27->SetVisible(false);
  CheckBox1 = new TCheckBox(Panel1, "CheckBox1");
  CheckBox1->SetCaption(QStringLiteral("手动调速："));
  CheckBox1->SetVisible(false);
  Edit1 = new TEdit(Panel1, "Edit1");
  Edit1->SetText(QStringLiteral("300"));
  Edit1->SetVisible(false);
  Label28 = new TLabel(Panel1, "Label28");
  Label28->SetCaption(QStringLiteral("答题倒计时："));
  Label28->SetVisible(false);
  Edit2 = new TEdit(Panel1, "Edit2");
  Edit2->SetText(QStringLiteral("10"));
  Edit2->SetVisible(false);

  SpeedButton1 = new TSpeedButton(Panel1, "SpeedButton1");
  SpeedButton1->Flat = true;
  SpeedButton1->SetBounds(Panel1->Width() - 98, 1, 98, 39);
  SpeedButton1->Glyph = WindowPicture("TForm3.SpeedButton1", QSize(98, 39));
  SpeedButton1->SetAlign(TAlign::alRight);
  SpeedButton1->OnClick = [this] { Button1Click(); };

  btn1 = new TSpeedButton(Panel1, "btn1");
  btn1->Flat = true;
  btn1->SetBounds(Panel1->Width() - 196, 1, 98, 39);
  btn1->Glyph = WindowPicture("TForm3.btn1", QSize(98, 39));
  btn1->SetAlign(TAlign::alRight);
  btn1->OnClick = [this] { btn1Click(); };
  btn1->SetVisible(false);
}

void TForm3::BuildQuestionBar() {
  Panel7 = new TPanel(this, "Panel7");
  Panel7->SetBounds(0, 0, Width(), 41);
  Panel7->SetColor(RGB(0xEE, 0xF4, 0xFB));
  Panel7->SetFont(WindowFont("微软雅黑", 20, clBlue));
  Panel7->SetAlign(TAlign::alTop);
  Panel7->SetVisible(false);

  Panel8 = BuildCountdownBox(Panel7, Image4, Image3);
  Panel8->SetBounds(Panel7->Width() - 89, 0, 89, 41);
  Panel8->SetAlign(TAlign::alRight);
}

void TForm3::BuildExercisePanels() {
  Image1 = new TImage(this, "Image1");
  Image1->Stretch = true;
  Image1->SetBounds(0, 0, 105, 105);
  Image1->SetVisible(false);

  Panel2 = ExercisePanel(this, "Panel2");
  Panel3 = ExercisePanel(this, "Panel3");
  Panel4 = ExercisePanel(this, "Panel4");
  Panel5 = ExercisePanel(this, "Panel5");
  Panel6 = ExercisePanel(this, "Panel6");
  Panel6->SetColor(clBlack);
  Panel9 = ExercisePanel(this, "Panel9");
  Panel10 = ExercisePanel(this, "Panel10");
  Panel11 = new TPanel(Panel10, "Panel11");
  Panel11->SetBounds(0, 0, 200, 200);
  Panel12 = ExercisePanel(this, "Panel12");
  Panel15 = ExercisePanel(this, "Panel15");
  Panel20 = ExercisePanel(this, "Panel20");
  Panel26 = ExercisePanel(this, "Panel26");
}

void TForm3::FormCreate() {
  for (size_t i = 0; i < SchulteCells.size(); ++i) {
    auto* cell = new TLabel(Panel6, QStringLiteral("SchulteCell%1").arg(i));
    cell->AutoSize = false;
    cell->SetVisible(false);
    SchulteCells[i] = cell;
  }
}

void TForm3::FormShow() { FShown = true; }

void TForm3::FormResize() { SetAlphaBlend(false); }

void TForm3::FormClose(TCloseAction&) {
  Timer1.SetEnabled(false);
  Timer2.SetEnabled(false);
  Timer3.SetEnabled(false);
  Timer4.SetEnabled(false);
  FStopRequested = true;
  FShown = false;
  if (FRunner) FRunner->Stop();
  if (answerMark_ && answerMark_->Host() == this) answerMark_->HideMark();
}

void TForm3::WaitMs(unsigned ms) { Scheduler::Instance().Wait(ms, &FStopRequested); }

void TForm3::WaitSeconds(unsigned seconds, bool startTimer3) {
  if (startTimer3) Timer3.SetEnabled(true);
  WaitMs(seconds * 1000u);
}

void TForm3::ShowCountdownDigits(int n) {
  ShowTwoDigits(other_ico, n, *Image4, *Image3);
}

void TForm3::ShowAnswerMark(int x, int y, int mark) {
  if (!answerMark_) return;
  if (mark == 1 || mark == 2) {
    DrawImageListPicture(answerMark_->ImageList1, mark - 1, *answerMark_->Image1);
    answerMark_->ShowOver(this, x, y);
  } else {
    answerMark_->Image1->SetPicture(QImage());
    answerMark_->HideMark();
  }
}

void TForm3::UseAnswerMark(TForm4* mark) { answerMark_ = mark; }

void TForm3::UseIntroPage(TForm7* page) { introPage_ = page; }

int TForm3::AnswerMarkSize() const { return answerMark_ ? answerMark_->Width() : 128; }

void TForm3::ApplyLessonDrillParameters() {
  const DrillParameters p = ManualSpeed() ? ManualDrillParameters(ManualFlashMs(), ManualAnswerSeconds())
                                          : LessonDrillParameters(CurrentLesson);
  FFlashMs = p.flashMs;
  FAnswerSeconds = p.answerSeconds;
}

TImageList* TForm3::PickPictureSet() {
  Randomize();
  switch (Random(3)) {
    case 0: return &ImageList1;
    case 1: return &ImageList2;
    default: return &ImageList3;
  }
}

void TForm3::HideExercisePanels() {
  for (TPanel* panel : {Panel4, Panel5, Panel6, Panel9, Panel10, Panel12, Panel15, Panel20, Panel26}) {
    panel->SetVisible(false);
  }
}

void TForm3::Timer3Timer() {
  --FMemoriseSeconds;
  ShowCountdownDigits(FMemoriseSeconds);
  if (FMemoriseSeconds < 1) Timer3.SetEnabled(false);
}

void TForm3::Label6Click(TLabel* cell) {
  if (auto* schulte = dynamic_cast<SchulteKind*>(FRunner.get())) schulte->CellClicked(cell);
}

void TForm3::Label6MouseEnter(TLabel* cell) { cell->SetColor(RGB(0x15, 0x15, 0x15)); }

void TForm3::Label6MouseLeave(TLabel* cell) { cell->SetColor(clBlack); }

void TForm3::SetKindMark(int kind, int imageIndex) { ButtonGroup1->SetImageIndex(kind - 1, imageIndex); }

bool TForm3::ManualSpeed() const { return CheckBox1->Checked(); }

namespace {
std::optional<int> WholeNumber(const QString& text) {
  bool ok = false;
  const int value = text.trimmed().toInt(&ok);
  if (!ok) return std::nullopt;
  return value;
}
}  // namespace

std::optional<int> TForm3::ManualFlashMs() const { return WholeNumber(Edit1->Text()); }
std::optional<int> TForm3::ManualAnswerSeconds() const { return WholeNumber(Edit2->Text()); }

}  // namespace morva
