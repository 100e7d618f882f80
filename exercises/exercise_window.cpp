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
#include "services/window_pictures.h"
#include "views/training_window.h"

namespace morva {

namespace {
// Makes a hidden panel; the kinds show their panel when they use it.
TPanel* ExercisePanel(QWidget* parent, const char* name) {
  auto* panel = new TPanel(parent, QString::fromLatin1(name));
  panel->SetVisible(false);
  return panel;
}
}  // namespace

// The picture lists are loaded before the bars and panels that use them. The timers' OnTimer
// handlers are bound here, once for the window's lifetime.
ExerciseWindow::ExerciseWindow(QWidget* owner) : TForm(owner, QStringLiteral("exerciseWindow")) {
  SetUpTrainingWindow(*this, QStringLiteral("眼商训练"), 1024, 700);
  SetFont(WindowFont("Tahoma", 9, clWindowText));

  const char* pictureFolders[] = {"pictures_kitchen_tools", "pictures_fruit", "pictures_birds"};
  // The three folders line up with the three entries of pictureSets_.
  for (size_t i = 0; i < pictureSets_.size(); ++i) pictureSets_[i].LoadFolder(pictureFolders[i]);
  digitPictures_.LoadFolder("exercise_digits");
  stripMarks_.LoadFolder("exercise_progress_marks");

  BuildBottomBar();
  BuildQuestionBar();
  BuildExercisePanels();
  BuildScoreCard();

  controls_.pathStepTimer.Name = "exerciseWindow.pathStepTimer";
  controls_.pathStepTimer.SetInterval(500);
  controls_.answerTimer.Name = "exerciseWindow.answerTimer";
  controls_.answerTimer.SetInterval(1000);
  controls_.answerTimer.OnTimer = [this] { TickAnswerCountdown(); };
  memoriseTimer_.Name = "exerciseWindow.memoriseTimer";
  memoriseTimer_.SetInterval(1000);
  memoriseTimer_.OnTimer = [this] { TickMemoriseCountdown(); };

  // The cells exist as soon as the window does, however it was made.
  FormCreate();
  OnShow = [this] { FormShow(); };
  OnClose = [this](TCloseAction& action) { FormClose(action); };
  OnResize = [this] { FormResize(); };
}

// The mark is handed back before the child widgets are destroyed.
ExerciseWindow::~ExerciseWindow() {
  // The mark may lie over this window as a child: take it back before the children go.
  if (answerMark_) answerMark_->HideOver(this);
}

void ExerciseWindow::BuildBottomBar() {
  controls_.bottomBar = new TPanel(this, "bottomBar");
  // A 41-pixel strip at the bottom that stays there on resize because of alBottom.
  controls_.bottomBar->SetBounds(0, Height() - 41, Width(), 41);
  controls_.bottomBar->SetColor(RGB(0x2E, 0x5C, 0x96));
  controls_.bottomBar->SetBevels(TBevel::bvRaised, TBevel::bvNone);  // the leave button fits inside: 98 x 39
  controls_.bottomBar->SetAlign(TAlign::alBottom);

  kindStrip_ = new TButtonGroup(controls_.bottomBar, "kindStrip");
  kindStrip_->SetBounds(15, 8, 574, 29);
  kindStrip_->ButtonWidth = 29;
  kindStrip_->ButtonHeight = 26;
  kindStrip_->Images = &stripMarks_;
  kindStrip_->SetFont(WindowFont("Tahoma", 8, RGB(0x20, 0x30, 0x48), true));
  kindStrip_->SetShowHint(true);
  kindStrip_->setCursor(Qt::PointingHandCursor);
  // Each button's caption is the kind number and its hint is the strip name from the kind table.
  for (int kind = 1; kind <= kKindCount; ++kind) kindStrip_->AddItem(QString::number(kind), KindInfo(kind).stripName);

  leaveButton_ = new TSpeedButton(controls_.bottomBar, "leaveButton");
  leaveButton_->Flat = true;
  // Flush with the right edge; the next-card button sits 98 pixels further left, at Width - 196.
  leaveButton_->SetBounds(controls_.bottomBar->Width() - 98, 1, 98, 39);
  leaveButton_->Glyph = WindowPicture("exercise_leave_button", QSize(98, 39));
  leaveButton_->SetAlign(TAlign::alRight);
  leaveButton_->OnClick = [this] { LeaveExercise(); };

  controls_.nextMandalaCardButton = new TSpeedButton(controls_.bottomBar, "nextMandalaCardButton");
  controls_.nextMandalaCardButton->Flat = true;
  controls_.nextMandalaCardButton->SetBounds(controls_.bottomBar->Width() - 196, 1, 98, 39);
  controls_.nextMandalaCardButton->Glyph = WindowPicture("exercise_next_card_button", QSize(98, 39));
  controls_.nextMandalaCardButton->SetAlign(TAlign::alRight);
  controls_.nextMandalaCardButton->OnClick = [this] { ShowNextMandalaCard(); };
  // Hidden from the start; ShowNextMandalaCard and RunExercise are the only code here that touches
  // it, and RunExercise hides it again.
  controls_.nextMandalaCardButton->SetVisible(false);
}

void ExerciseWindow::BuildQuestionBar() {
  controls_.questionBar = new TPanel(this, "questionBar");
  controls_.questionBar->SetBounds(0, 0, Width(), 41);
  controls_.questionBar->SetColor(RGB(0xEE, 0xF4, 0xFB));
  controls_.questionBar->SetFont(WindowFont("微软雅黑", 20, clBlue));
  controls_.questionBar->SetAlign(TAlign::alTop);
  controls_.questionBar->SetVisible(false);

  countdown_ = BuildCountdownBox(controls_.questionBar);
  // The countdown box takes the right 89 pixels of the question bar.
  countdown_.box->SetBounds(controls_.questionBar->Width() - 89, 0, 89, 41);
  countdown_.box->SetAlign(TAlign::alRight);
}

void ExerciseWindow::BuildExercisePanels() {
  controls_.movingPicture = new TImage(this, "movingPicture");
  controls_.movingPicture->Stretch = true;
  controls_.movingPicture->SetBounds(0, 0, 105, 105);
  controls_.movingPicture->SetVisible(false);

  controls_.targetPanel = ExercisePanel(this, "targetPanel");
  controls_.countQuestionPanel = ExercisePanel(this, "countQuestionPanel");
  controls_.twoTargetsPanel = ExercisePanel(this, "twoTargetsPanel");
  controls_.flashCardPanel = ExercisePanel(this, "flashCardPanel");
  controls_.schultePanel = ExercisePanel(this, "schultePanel");
  controls_.schultePanel->SetColor(clBlack);
  controls_.oddOneOutPanel = ExercisePanel(this, "oddOneOutPanel");
  controls_.mandalaPanel = ExercisePanel(this, "mandalaPanel");
  // A child of mandalaPanel, so it shows and hides with that panel.
  controls_.mandalaPalette = new TPanel(controls_.mandalaPanel, "mandalaPalette");
  controls_.mandalaPalette->SetBounds(0, 0, 200, 200);
  controls_.backInPlacePanel = ExercisePanel(this, "backInPlacePanel");
  controls_.groupFlashPanel = ExercisePanel(this, "groupFlashPanel");
  controls_.colourOrderPanel = ExercisePanel(this, "colourOrderPanel");
  controls_.picturePairsPanel = ExercisePanel(this, "picturePairsPanel");
}

void ExerciseWindow::FormCreate() {
  // All 72 cells are made hidden, named SchulteCell0 to SchulteCell71; the Schulte kind shows as
  // many as its table needs.
  for (size_t i = 0; i < controls_.schulteCells.size(); ++i) {
    auto* cell = new TLabel(controls_.schultePanel, QStringLiteral("SchulteCell%1").arg(i));
    cell->AutoSize = false;
    cell->SetVisible(false);
    controls_.schulteCells[i] = cell;
  }
}

// shown_ is read by TickAnswerCountdown and NextQuestionOrFinish to tell whether the window is
// still open; FormClose clears it.
void ExerciseWindow::FormShow() { shown_ = true; }

// Any resize ends the fade that StartExercise set up.
void ExerciseWindow::FormResize() { SetAlphaBlend(false); }

// Closing ends the exercise in place: timers stop, waits end on the stop flag, the runner stops,
// and the mark is taken back.
void ExerciseWindow::FormClose(TCloseAction&) {
  StopTimers();
  stopRequested_ = true;
  shown_ = false;
  if (runner_) runner_->Stop();
  if (answerMark_) answerMark_->HideOver(this);
}

void ExerciseWindow::StopTimers() {
  controls_.pathStepTimer.SetEnabled(false);
  controls_.answerTimer.SetEnabled(false);
  memoriseTimer_.SetEnabled(false);
}

bool ExerciseWindow::TimersArmed() const {
  // Asks the scheduler, not the timers' own flags, whether a tick is still pending.
  for (const TTimer* timer : {&controls_.pathStepTimer, &controls_.answerTimer, &memoriseTimer_}) {
    if (Scheduler::Instance().IsArmed(timer)) return true;
  }
  return false;
}

// The wait watches stopRequested_, so leaving or closing the window cuts it short.
void ExerciseWindow::WaitMs(unsigned ms) { Scheduler::Instance().Wait(ms, &stopRequested_); }

void ExerciseWindow::WaitSeconds(unsigned seconds, bool startMemoriseCountdown) {
  // The memorise countdown runs alongside the wait and stops itself when it falls below 1.
  if (startMemoriseCountdown) memoriseTimer_.SetEnabled(true);
  WaitMs(seconds * 1000u);
}

void ExerciseWindow::ShowCountdownDigits(int n) {
  countdown_.Show(digitPictures_, n);
}

void ExerciseWindow::ShowAnswerMark(int x, int y, int mark) {
  if (answerMark_) answerMark_->ShowMark(this, x, y, mark);
}

void ExerciseWindow::UseAnswerMark(AnswerMark* mark) { answerMark_ = mark; }

void ExerciseWindow::UseIntroPage(IntroPage* page) { introPage_ = page; }

// 128 keeps layout sums working when no mark window was supplied.
int ExerciseWindow::AnswerMarkSize() const { return answerMark_ ? answerMark_->Width() : 128; }

void ExerciseWindow::ApplyLessonDrillParameters() {
  const DrillParameters p = LessonDrillParameters(CurrentLesson);
  state_.flashMs = p.flashMs;
  state_.answerSeconds = p.answerSeconds;
}

TImageList* ExerciseWindow::PickPictureSet() {
  Randomize();
  // Draws a new picture set each time a question is set up.
  return &pictureSets_[size_t(Random(int(pictureSets_.size())))];
}

std::array<TPanel*, 9> ExerciseWindow::QuestionPanels() const {
  const ExerciseControls& c = controls_;
  return {c.twoTargetsPanel,  c.flashCardPanel,  c.schultePanel,     c.oddOneOutPanel,   c.mandalaPanel,
          c.backInPlacePanel, c.groupFlashPanel, c.colourOrderPanel, c.picturePairsPanel};
}

void ExerciseWindow::HideExercisePanels() {
  for (TPanel* panel : QuestionPanels()) panel->SetVisible(false);
}

void ExerciseWindow::TickMemoriseCountdown() {
  --state_.memoriseSeconds;
  ShowCountdownDigits(state_.memoriseSeconds);
  // Starting from 3, the ticks show 2, 1 and 0, and the timer is switched off on the tick that
  // shows 0.
  if (state_.memoriseSeconds < 1) memoriseTimer_.SetEnabled(false);
}

void ExerciseWindow::SchulteCellClicked(TLabel* cell) {
  // Clicks are ignored unless the running kind is the Schulte kind.
  if (auto* schulte = dynamic_cast<SchulteKind*>(runner_.get())) schulte->CellClicked(cell);
}

// A very dark grey on the black table, so the cell stands out only slightly.
void ExerciseWindow::HighlightSchulteCell(TLabel* cell) { cell->SetColor(RGB(0x15, 0x15, 0x15)); }

void ExerciseWindow::UnhighlightSchulteCell(TLabel* cell) { cell->SetColor(clBlack); }

// Strip buttons are numbered from 0, so kind 1 is button 0.
void ExerciseWindow::SetKindMark(int kind, int imageIndex) { kindStrip_->SetImageIndex(kind - 1, imageIndex); }


}  // namespace morva
