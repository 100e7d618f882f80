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

ExerciseWindow::ExerciseWindow(QWidget* owner) : TForm(owner, QStringLiteral("Form3")) {
  SetCaption(QStringLiteral("眼商训练"));
  SetBorderStyle(TBorderStyle::bsNone);
  FillWorkArea = true;
  SetClientSize(1024, 700);
  SetColor(clBtnFace);
  SetFont(WindowFont("Tahoma", 9, clWindowText));

  const char* pictureFolders[] = {"pictures_kitchen_tools", "pictures_fruit", "pictures_birds"};
  for (size_t i = 0; i < pictureSets.size(); ++i) pictureSets[i].LoadFolder(pictureFolders[i]);
  digitPictures.LoadFolder("exercise_digits");
  stripMarks.LoadFolder("exercise_progress_marks");

  BuildBottomBar();
  BuildQuestionBar();
  BuildExercisePanels();
  BuildScoreCard();

  pathStepTimer.Name = "Form3.Timer1";
  pathStepTimer.SetInterval(500);
  answerTimer.Name = "Form3.Timer2";
  answerTimer.SetInterval(1000);
  answerTimer.OnTimer = [this] { TickAnswerCountdown(); };
  memoriseTimer.Name = "Form3.Timer3";
  memoriseTimer.SetInterval(1000);
  memoriseTimer.OnTimer = [this] { TickMemoriseCountdown(); };

  // The cells exist as soon as the window does, however it was made.
  FormCreate();
  OnShow = [this] { FormShow(); };
  OnClose = [this](TCloseAction& action) { FormClose(action); };
  OnResize = [this] { FormResize(); };
}

ExerciseWindow::~ExerciseWindow() {
  // The mark may lie over this window as a child: take it back before the children go.
  if (answerMark_ && answerMark_->Host() == this) answerMark_->HideMark();
}

void ExerciseWindow::BuildBottomBar() {
  bottomBar = new TPanel(this, "Panel1");
  bottomBar->SetBounds(0, Height() - 41, Width(), 41);
  bottomBar->SetColor(RGB(0x2E, 0x5C, 0x96));
  bottomBar->SetBevels(TBevel::bvRaised, TBevel::bvNone);  // the leave button fits inside: 98 x 39
  bottomBar->SetAlign(TAlign::alBottom);

  kindStrip = new TButtonGroup(bottomBar, "ButtonGroup1");
  kindStrip->SetBounds(15, 8, 574, 29);
  kindStrip->ButtonWidth = 29;
  kindStrip->ButtonHeight = 26;
  kindStrip->Images = &stripMarks;
  kindStrip->SetFont(WindowFont("Tahoma", 8, RGB(0x20, 0x30, 0x48), true));
  kindStrip->SetShowHint(true);
  kindStrip->setCursor(Qt::PointingHandCursor);
  for (int kind = 1; kind <= kKindCount; ++kind) kindStrip->AddItem(QString::number(kind), KindInfo(kind).stripName);

  // The speed controls stay hidden; lesson selection reads them.
  currentSpeedLabel = new TLabel(bottomBar, "Label27");
  currentSpeedLabel->SetCaption(QStringLiteral("当前速率："));
  currentSpeedLabel->SetVisible(false);
  manualSpeedBox = new TCheckBox(bottomBar, "CheckBox1");
  manualSpeedBox->SetCaption(QStringLiteral("手动调速："));
  manualSpeedBox->SetVisible(false);
  manualFlashMsEdit = new TEdit(bottomBar, "Edit1");
  manualFlashMsEdit->SetText(QStringLiteral("300"));
  manualFlashMsEdit->SetVisible(false);
  answerSecondsLabel = new TLabel(bottomBar, "Label28");
  answerSecondsLabel->SetCaption(QStringLiteral("答题倒计时："));
  answerSecondsLabel->SetVisible(false);
  manualAnswerSecondsEdit = new TEdit(bottomBar, "Edit2");
  manualAnswerSecondsEdit->SetText(QStringLiteral("10"));
  manualAnswerSecondsEdit->SetVisible(false);

  leaveButton = new TSpeedButton(bottomBar, "SpeedButton1");
  leaveButton->Flat = true;
  leaveButton->SetBounds(bottomBar->Width() - 98, 1, 98, 39);
  leaveButton->Glyph = WindowPicture("exercise_leave_button", QSize(98, 39));
  leaveButton->SetAlign(TAlign::alRight);
  leaveButton->OnClick = [this] { LeaveExercise(); };

  nextMandalaCardButton = new TSpeedButton(bottomBar, "btn1");
  nextMandalaCardButton->Flat = true;
  nextMandalaCardButton->SetBounds(bottomBar->Width() - 196, 1, 98, 39);
  nextMandalaCardButton->Glyph = WindowPicture("exercise_next_card_button", QSize(98, 39));
  nextMandalaCardButton->SetAlign(TAlign::alRight);
  nextMandalaCardButton->OnClick = [this] { ShowNextMandalaCard(); };
  nextMandalaCardButton->SetVisible(false);
}

void ExerciseWindow::BuildQuestionBar() {
  questionBar = new TPanel(this, "Panel7");
  questionBar->SetBounds(0, 0, Width(), 41);
  questionBar->SetColor(RGB(0xEE, 0xF4, 0xFB));
  questionBar->SetFont(WindowFont("微软雅黑", 20, clBlue));
  questionBar->SetAlign(TAlign::alTop);
  questionBar->SetVisible(false);

  countdown = BuildCountdownBox(questionBar);
  countdown.box->SetBounds(questionBar->Width() - 89, 0, 89, 41);
  countdown.box->SetAlign(TAlign::alRight);
}

void ExerciseWindow::BuildExercisePanels() {
  movingPicture = new TImage(this, "Image1");
  movingPicture->Stretch = true;
  movingPicture->SetBounds(0, 0, 105, 105);
  movingPicture->SetVisible(false);

  targetPanel = ExercisePanel(this, "Panel2");
  countQuestionPanel = ExercisePanel(this, "Panel3");
  twoTargetsPanel = ExercisePanel(this, "Panel4");
  flashCardPanel = ExercisePanel(this, "Panel5");
  schultePanel = ExercisePanel(this, "Panel6");
  schultePanel->SetColor(clBlack);
  oddOneOutPanel = ExercisePanel(this, "Panel9");
  mandalaPanel = ExercisePanel(this, "Panel10");
  mandalaPalette = new TPanel(mandalaPanel, "Panel11");
  mandalaPalette->SetBounds(0, 0, 200, 200);
  backInPlacePanel = ExercisePanel(this, "Panel12");
  groupFlashPanel = ExercisePanel(this, "Panel15");
  colourOrderPanel = ExercisePanel(this, "Panel20");
  picturePairsPanel = ExercisePanel(this, "Panel26");
}

void ExerciseWindow::FormCreate() {
  for (size_t i = 0; i < SchulteCells.size(); ++i) {
    auto* cell = new TLabel(schultePanel, QStringLiteral("SchulteCell%1").arg(i));
    cell->AutoSize = false;
    cell->SetVisible(false);
    SchulteCells[i] = cell;
  }
}

void ExerciseWindow::FormShow() { FShown = true; }

void ExerciseWindow::FormResize() { SetAlphaBlend(false); }

void ExerciseWindow::FormClose(TCloseAction&) {
  pathStepTimer.SetEnabled(false);
  answerTimer.SetEnabled(false);
  memoriseTimer.SetEnabled(false);
  FStopRequested = true;
  FShown = false;
  if (FRunner) FRunner->Stop();
  if (answerMark_ && answerMark_->Host() == this) answerMark_->HideMark();
}

void ExerciseWindow::WaitMs(unsigned ms) { Scheduler::Instance().Wait(ms, &FStopRequested); }

void ExerciseWindow::WaitSeconds(unsigned seconds, bool startMemoriseCountdown) {
  if (startMemoriseCountdown) memoriseTimer.SetEnabled(true);
  WaitMs(seconds * 1000u);
}

void ExerciseWindow::ShowCountdownDigits(int n) {
  countdown.Show(digitPictures, n);
}

void ExerciseWindow::ShowAnswerMark(int x, int y, int mark) {
  if (!answerMark_) return;
  if (mark == 1 || mark == 2) {
    DrawImageListPicture(answerMark_->markPictures, mark - 1, *answerMark_->markImage);
    answerMark_->ShowOver(this, x, y);
  } else {
    answerMark_->markImage->SetPicture(QImage());
    answerMark_->HideMark();
  }
}

void ExerciseWindow::UseAnswerMark(AnswerMark* mark) { answerMark_ = mark; }

void ExerciseWindow::UseIntroPage(IntroPage* page) { introPage_ = page; }

int ExerciseWindow::AnswerMarkSize() const { return answerMark_ ? answerMark_->Width() : 128; }

void ExerciseWindow::ApplyLessonDrillParameters() {
  const DrillParameters p = ManualSpeed() ? ManualDrillParameters(ManualFlashMs(), ManualAnswerSeconds())
                                          : LessonDrillParameters(CurrentLesson);
  FFlashMs = p.flashMs;
  FAnswerSeconds = p.answerSeconds;
}

TImageList* ExerciseWindow::PickPictureSet() {
  Randomize();
  return &pictureSets[size_t(Random(int(pictureSets.size())))];
}

std::array<TPanel*, 9> ExerciseWindow::QuestionPanels() const {
  return {twoTargetsPanel,  flashCardPanel,  schultePanel,     oddOneOutPanel,   mandalaPanel,
          backInPlacePanel, groupFlashPanel, colourOrderPanel, picturePairsPanel};
}

void ExerciseWindow::HideExercisePanels() {
  for (TPanel* panel : QuestionPanels()) panel->SetVisible(false);
}

void ExerciseWindow::TickMemoriseCountdown() {
  --FMemoriseSeconds;
  ShowCountdownDigits(FMemoriseSeconds);
  if (FMemoriseSeconds < 1) memoriseTimer.SetEnabled(false);
}

void ExerciseWindow::SchulteCellClicked(TLabel* cell) {
  if (auto* schulte = dynamic_cast<SchulteKind*>(FRunner.get())) schulte->CellClicked(cell);
}

void ExerciseWindow::HighlightSchulteCell(TLabel* cell) { cell->SetColor(RGB(0x15, 0x15, 0x15)); }

void ExerciseWindow::UnhighlightSchulteCell(TLabel* cell) { cell->SetColor(clBlack); }

void ExerciseWindow::SetKindMark(int kind, int imageIndex) { kindStrip->SetImageIndex(kind - 1, imageIndex); }

bool ExerciseWindow::ManualSpeed() const { return manualSpeedBox->Checked(); }

namespace {
std::optional<int> WholeNumber(const QString& text) {
  bool ok = false;
  const int value = text.trimmed().toInt(&ok);
  if (!ok) return std::nullopt;
  return value;
}
}  // namespace

std::optional<int> ExerciseWindow::ManualFlashMs() const { return WholeNumber(manualFlashMsEdit->Text()); }
std::optional<int> ExerciseWindow::ManualAnswerSeconds() const { return WholeNumber(manualAnswerSecondsEdit->Text()); }

}  // namespace morva
