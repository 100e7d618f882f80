// The exercise window: its layout, life cycle and the helpers every kind shares.
#include "exercises/exercise_window.h"

#include "course/kind_table.h"
#include "exercises/kinds/schulte.h"
#include "views/image_pictures.h"
#include "views/answer_mark.h"
#include "exercises/intro_page.h"
#include "platform/random.h"
#include "course/course_state.h"
#include "course/stage_rules.h"
#include "views/answer_mark.h"
#include "services/window_pictures.h"
#include "views/training_window.h"

namespace morva {

namespace {
TPanel* ExercisePanel(QWidget* parent, const char* name) {
  auto* panel = new TPanel(parent, QString::fromLatin1(name));
  panel->SetVisible(false);
  return panel;
}
}  // namespace

ExerciseWindow::ExerciseWindow(QWidget* owner) : TForm(owner, QStringLiteral("exerciseWindow")) {
  SetUpTrainingWindow(*this, QStringLiteral("眼商训练"), 1024, 700);
  SetFont(WindowFont("Tahoma", 9, clWindowText));

  const char* pictureFolders[] = {"pictures_kitchen_tools", "pictures_fruit", "pictures_birds"};
  for (size_t i = 0; i < pictureSets.size(); ++i) pictureSets[i].LoadFolder(pictureFolders[i]);
  digitPictures.LoadFolder("exercise_digits");
  stripMarks.LoadFolder("exercise_progress_marks");

  BuildBottomBar();
  BuildQuestionBar();
  BuildExercisePanels();
  BuildScoreCard();

  pathStepTimer.Name = "exerciseWindow.pathStepTimer";
  pathStepTimer.SetInterval(500);
  answerTimer.Name = "exerciseWindow.answerTimer";
  answerTimer.SetInterval(1000);
  answerTimer.OnTimer = [this] { TickAnswerCountdown(); };
  memoriseTimer.Name = "exerciseWindow.memoriseTimer";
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
  bottomBar = new TPanel(this, "bottomBar");
  bottomBar->SetBounds(0, Height() - 41, Width(), 41);
  bottomBar->SetColor(RGB(0x2E, 0x5C, 0x96));
  bottomBar->SetBevels(TBevel::bvRaised, TBevel::bvNone);  // the leave button fits inside: 98 x 39
  bottomBar->SetAlign(TAlign::alBottom);

  kindStrip = new TButtonGroup(bottomBar, "kindStrip");
  kindStrip->SetBounds(15, 8, 574, 29);
  kindStrip->ButtonWidth = 29;
  kindStrip->ButtonHeight = 26;
  kindStrip->Images = &stripMarks;
  kindStrip->SetFont(WindowFont("Tahoma", 8, RGB(0x20, 0x30, 0x48), true));
  kindStrip->SetShowHint(true);
  kindStrip->setCursor(Qt::PointingHandCursor);
  for (int kind = 1; kind <= kKindCount; ++kind) kindStrip->AddItem(QString::number(kind), KindInfo(kind).stripName);

  leaveButton = new TSpeedButton(bottomBar, "leaveButton");
  leaveButton->Flat = true;
  leaveButton->SetBounds(bottomBar->Width() - 98, 1, 98, 39);
  leaveButton->Glyph = WindowPicture("exercise_leave_button", QSize(98, 39));
  leaveButton->SetAlign(TAlign::alRight);
  leaveButton->OnClick = [this] { LeaveExercise(); };

  nextMandalaCardButton = new TSpeedButton(bottomBar, "nextMandalaCardButton");
  nextMandalaCardButton->Flat = true;
  nextMandalaCardButton->SetBounds(bottomBar->Width() - 196, 1, 98, 39);
  nextMandalaCardButton->Glyph = WindowPicture("exercise_next_card_button", QSize(98, 39));
  nextMandalaCardButton->SetAlign(TAlign::alRight);
  nextMandalaCardButton->OnClick = [this] { ShowNextMandalaCard(); };
  nextMandalaCardButton->SetVisible(false);
}

void ExerciseWindow::BuildQuestionBar() {
  questionBar = new TPanel(this, "questionBar");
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
  movingPicture = new TImage(this, "movingPicture");
  movingPicture->Stretch = true;
  movingPicture->SetBounds(0, 0, 105, 105);
  movingPicture->SetVisible(false);

  targetPanel = ExercisePanel(this, "targetPanel");
  countQuestionPanel = ExercisePanel(this, "countQuestionPanel");
  twoTargetsPanel = ExercisePanel(this, "twoTargetsPanel");
  flashCardPanel = ExercisePanel(this, "flashCardPanel");
  schultePanel = ExercisePanel(this, "schultePanel");
  schultePanel->SetColor(clBlack);
  oddOneOutPanel = ExercisePanel(this, "oddOneOutPanel");
  mandalaPanel = ExercisePanel(this, "mandalaPanel");
  mandalaPalette = new TPanel(mandalaPanel, "mandalaPalette");
  mandalaPalette->SetBounds(0, 0, 200, 200);
  backInPlacePanel = ExercisePanel(this, "backInPlacePanel");
  groupFlashPanel = ExercisePanel(this, "groupFlashPanel");
  colourOrderPanel = ExercisePanel(this, "colourOrderPanel");
  picturePairsPanel = ExercisePanel(this, "picturePairsPanel");
}

void ExerciseWindow::FormCreate() {
  for (size_t i = 0; i < SchulteCells.size(); ++i) {
    auto* cell = new TLabel(schultePanel, QStringLiteral("SchulteCell%1").arg(i));
    cell->AutoSize = false;
    cell->SetVisible(false);
    SchulteCells[i] = cell;
  }
}

void ExerciseWindow::FormShow() { shown_ = true; }

void ExerciseWindow::FormResize() { SetAlphaBlend(false); }

void ExerciseWindow::FormClose(TCloseAction&) {
  pathStepTimer.SetEnabled(false);
  answerTimer.SetEnabled(false);
  memoriseTimer.SetEnabled(false);
  stopRequested_ = true;
  shown_ = false;
  if (runner_) runner_->Stop();
  if (answerMark_ && answerMark_->Host() == this) answerMark_->HideMark();
}

void ExerciseWindow::WaitMs(unsigned ms) { Scheduler::Instance().Wait(ms, &stopRequested_); }

void ExerciseWindow::WaitSeconds(unsigned seconds, bool startMemoriseCountdown) {
  if (startMemoriseCountdown) memoriseTimer.SetEnabled(true);
  WaitMs(seconds * 1000u);
}

void ExerciseWindow::ShowCountdownDigits(int n) {
  countdown.Show(digitPictures, n);
}

void ExerciseWindow::ShowAnswerMark(int x, int y, int mark) {
  if (answerMark_) answerMark_->ShowMark(this, x, y, mark);
}

void ExerciseWindow::UseAnswerMark(AnswerMark* mark) { answerMark_ = mark; }

void ExerciseWindow::UseIntroPage(IntroPage* page) { introPage_ = page; }

int ExerciseWindow::AnswerMarkSize() const { return answerMark_ ? answerMark_->Width() : 128; }

void ExerciseWindow::ApplyLessonDrillParameters() {
  const DrillParameters p = LessonDrillParameters(CurrentLesson);
  state_.flashMs = p.flashMs;
  state_.answerSeconds = p.answerSeconds;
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
  --state_.memoriseSeconds;
  ShowCountdownDigits(state_.memoriseSeconds);
  if (state_.memoriseSeconds < 1) memoriseTimer.SetEnabled(false);
}

void ExerciseWindow::SchulteCellClicked(TLabel* cell) {
  if (auto* schulte = dynamic_cast<SchulteKind*>(runner_.get())) schulte->CellClicked(cell);
}

void ExerciseWindow::HighlightSchulteCell(TLabel* cell) { cell->SetColor(RGB(0x15, 0x15, 0x15)); }

void ExerciseWindow::UnhighlightSchulteCell(TLabel* cell) { cell->SetColor(clBlack); }

void ExerciseWindow::SetKindMark(int kind, int imageIndex) { kindStrip->SetImageIndex(kind - 1, imageIndex); }


}  // namespace morva
