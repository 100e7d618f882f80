/*
 * Runs five moving-picture kinds that differ only in the path number passed to MovingPath. Each
 * question first shows the target picture for 3 seconds. Then pathStepTimer moves a randomly
 * chosen picture along the path, one point per tick, recording each choice in shownSequence. When
 * the path ends, the count panel offers four numbers, and the chosen radio button is judged
 * against how often the target appeared. life_ and StopRequested are checked after each wait, so a
 * replaced runner or a stopped window does not start the path.
 */
#include "exercises/kinds/moving_path.h"

#include "course/course_state.h"
#include "exercises/exercise_window.h"
#include "views/image_pictures.h"
#include "exercises/kinds/logic/eye_paths.h"
#include "platform/radio_button.h"
#include "platform/random.h"
#include "services/sounds.h"
#include "services/window_pictures.h"

namespace morva {

namespace {
constexpr float kPointsPerQuestion = 1.5f;
constexpr int kPictureSize = 105;  // the moving picture and the target
// The left edges of the four count radio buttons, which share a row at y = 132.
constexpr int kRadioLefts[4] = {41, 112, 181, 249};
}  // namespace

// The number passed to the constructor is the path kind given to MovingPath.
std::unique_ptr<KindRunner> MakeHorizontalZigzagKind(ExerciseWindow& w) { return std::make_unique<MovingPathKind>(w, 1); }
std::unique_ptr<KindRunner> MakeVerticalZigzagKind(ExerciseWindow& w) { return std::make_unique<MovingPathKind>(w, 2); }
std::unique_ptr<KindRunner> MakeFigureEightKind(ExerciseWindow& w) { return std::make_unique<MovingPathKind>(w, 3); }
std::unique_ptr<KindRunner> MakeDiagonalKind(ExerciseWindow& w) { return std::make_unique<MovingPathKind>(w, 4); }
std::unique_ptr<KindRunner> MakeRandomPopupsKind(ExerciseWindow& w) { return std::make_unique<MovingPathKind>(w, 5); }

MovingPathKind::MovingPathKind(ExerciseWindow& window, int kind) : KindRunner(window), kind_(kind) {
  BuildPanels();
}

// Stopping the timer and clearing the handlers keeps the shared timer and radio buttons from
// calling into this runner after it is destroyed.
MovingPathKind::~MovingPathKind() {
  Stop();
  Controls().pathStepTimer.OnTimer = nullptr;
  for (TRadioButton* r : countChoices_) r->OnClick = nullptr;
}

void MovingPathKind::BuildPanels() {
  ExerciseControls& c = Controls();
  // Only the size is set here; the position is set each time the panel is shown.
  c.targetPanel->SetBounds(c.targetPanel->Left(), c.targetPanel->Top(), 275, 193);
  KindControl<TImage>(c.targetPanel, "targetBackground", [](TImage* bg) {
    bg->Stretch = true;
    bg->SetPicture(WindowPicture("exercise_moving_path_target", QSize(275, 193)));
    bg->SetAlign(TAlign::alClient);
  });
  // The two captions are centred over their panels, so that the whole text shows in the panel's width.
  KindControl<TLabel>(c.targetPanel, "targetCaption", [](TLabel* l) {
    l->AutoSize = false;
    l->Alignment = TAlignment::taCenter;
    l->SetFont(WindowFont("微软雅黑", 19, clWindowText));
    l->SetBounds(0, 22, 275, 34);
    l->SetCaption(QStringLiteral("请记忆图片出现的次数"));
  });
  targetImage_ = KindControl<TImage>(Controls().targetPanel, "targetImage", [](TImage* i) {
    i->Stretch = true;
    i->SetBounds(85, 58, kPictureSize, kPictureSize);
  });

  c.countQuestionPanel->SetBounds(c.countQuestionPanel->Left(), c.countQuestionPanel->Top(), 313, 193);
  KindControl<TImage>(c.countQuestionPanel, "countBackground", [](TImage* bg) {
    bg->Stretch = true;
    bg->SetPicture(WindowPicture("exercise_moving_path_count", QSize(313, 193)));
    bg->SetAlign(TAlign::alClient);
  });
  KindControl<TLabel>(c.countQuestionPanel, "countCaption", [](TLabel* l) {
    l->AutoSize = false;
    l->Alignment = TAlignment::taCenter;
    l->SetFont(WindowFont("微软雅黑", 16, clWindowText, true));
    l->SetBounds(0, 33, 313, 30);
    l->SetCaption(QStringLiteral("请选择图片出现的次数"));
  });
  for (int i = 0; i < 4; ++i) {
    countChoices_[size_t(i)] = KindControl<TRadioButton>(Controls().countQuestionPanel, QStringLiteral("countChoice%1").arg(i),
                                                        [i](TRadioButton* r) {
                                                          r->SetFont(WindowFont("华文中宋", 19, clWindowText));
                                                          r->SetBounds(kRadioLefts[i], 132, 65, 36);
                                                        });
  }
}

TPanel* MovingPathKind::MarkPanel() const { return Controls().countQuestionPanel; }

void MovingPathKind::Stop() {
  Controls().pathStepTimer.SetEnabled(false);
  Controls().targetPanel->SetVisible(false);
}

void MovingPathKind::SetupQuestion() {
  ExerciseWindow& w = window_;
  // Nine pictures are required because each step draws one of the picture indexes 0..8.
  if (!State().pictureSet || State().pictureSet->Count() < 9) {
    EndKindForMissingData(w, QStringLiteral("训练图片"));
    return;
  }
  // Bound by every question: the runner of the kind before may have unbound them when it went.
  Controls().pathStepTimer.OnTimer = [this] {
    if (!window_.StopRequested()) StepMovingPicture();
  };
  for (TRadioButton* r : countChoices_) {
    r->SetChecked(false);
    r->OnClick = [this, r] { ChooseCount(r); };
  }
  Controls().questionBar->SetVisible(false);
  // The watch expires when this runner's life ends, which can happen during the wait inside
  // ShowTargetPicture.
  const std::weak_ptr<void> alive = life_.Watch();
  ShowTargetPicture();
  // Replaced by a new start, or left during the target: no path runs in a window nobody sees.
  if (alive.expired() || w.StopRequested()) return;

  // The path is planned inside the client area above the bottom bar, leaving room for the
  // picture's size.
  pathPoints_ = MovingPath(kind_, MovingAreaOf(w.ClientWidth(), w.ClientHeight(), Controls().bottomBar->Height(), kPictureSize),
                          kPictureSize);
  if (pathPoints_.empty()) {
    // No place in a window this small: the question shows why and its time runs out.
    Controls().questionBar->SetCaption(QStringLiteral("窗口太小，无法显示图片"));
    w.SetSecondsLeft(State().answerSeconds);
    Controls().questionBar->SetVisible(true);
    Controls().answerTimer.SetEnabled(true);
    return;
  }
  // The pictures are made ready once per question, so that a step only moves and swaps them.
  for (int i = 0; i < 9; ++i) pictures_[size_t(i)] = TransparentPicture(*State().pictureSet, i);
  // stepsLeft and stepCount together end the run after one picture per path point.
  State().stepsLeft = int(pathPoints_.size());
  State().stepCount = 0;
  // Each tick shows the picture at the next point, so flashMs is the time per point.
  Controls().pathStepTimer.SetInterval(State().flashMs);
  Controls().pathStepTimer.SetEnabled(true);
}

void MovingPathKind::ShowTargetPicture() {
  ExerciseWindow& w = window_;
  TPanel* p = Controls().targetPanel;
  // The target panel is centred in the client area above the bottom bar.
  p->SetBounds((w.ClientWidth() - p->Width()) / 2, (w.ClientHeight() - Controls().bottomBar->Height() - p->Height()) / 2, p->Width(),
               p->Height());
  DrawImageListPicture(*State().pictureSet, State().targetPicture, *targetImage_);
  p->SetVisible(true);
  p->BringToFront();
  const std::weak_ptr<void> alive = life_.Watch();
  w.WaitSeconds(3, false);
  // If the runner is gone after the 3-second wait, the panel is not touched and SetupQuestion
  // returns on the same check.
  if (alive.expired()) return;
  p->SetVisible(false);
}

void MovingPathKind::StepMovingPicture() {
  Randomize();
  // The run ends when no steps are left or every path point has been used; the count question
  // follows at once.
  if (State().stepsLeft < 1 || State().stepCount >= int(pathPoints_.size())) {
    Controls().movingPicture->SetVisible(false);
    Controls().pathStepTimer.SetEnabled(false);
    AskAppearanceCount();
    return;
  }
  const int p = Random(9);
  // The draw is recorded only while shownSequence has room for it; the picture is still shown
  // either way.
  if (State().stepCount < int(State().shownSequence.size())) State().shownSequence[size_t(State().stepCount)] = p;
  const QPoint at = pathPoints_[size_t(State().stepCount)];
  Controls().movingPicture->SetBounds(at.x(), at.y(), kPictureSize, kPictureSize);
  Controls().movingPicture->SetPicture(pictures_[size_t(p)]);
  Controls().movingPicture->SetVisible(true);
  Controls().movingPicture->BringToFront();
  // The beep sounds with each step only in lessons before index 5.
  if (CurrentLesson < 5) PlayBeepSound();
  --State().stepsLeft;
  ++State().stepCount;
}

void MovingPathKind::AskAppearanceCount() {
  ExerciseWindow& w = window_;
  TPanel* p = Controls().countQuestionPanel;
  p->SetEnabled(true);
  p->SetBounds((w.ClientWidth() - p->Width()) / 2, (w.ClientHeight() - Controls().bottomBar->Height() - p->Height()) / 2, p->Width(),
               p->Height());
  p->SetVisible(true);
  p->BringToFront();
  // The right answer is the number of recorded steps that showed the target picture.
  State().targetCount = CountShown(std::vector<int>(State().shownSequence.begin(), State().shownSequence.end()), State().targetPicture);
  const std::array<int, 4> counts = CountChoices(State().targetCount);
  for (int i = 0; i < 4; ++i) {
    countChoices_[size_t(i)]->SetChecked(false);
    // Radio buttons are cleared and given new captions each time, so no choice from an earlier
    // question stays checked.
    countChoices_[size_t(i)]->SetCaption(QString::number(counts[size_t(i)]));
  }
  w.SetSecondsLeft(State().answerSeconds);
  Controls().questionBar->SetVisible(true);
  Controls().answerTimer.SetEnabled(true);
}

void MovingPathKind::ChooseCount(TRadioButton* sender) {
  ExerciseWindow& w = window_;
  // Time is up, or this question is already being judged: the click changes nothing.
  if (w.SecondsLeft() == 0 || State().answered || !Controls().countQuestionPanel->Visible()) return;
  Controls().answerTimer.SetEnabled(false);
  State().answered = true;
  // The panel is disabled before judging, so no second choice can be made.
  Controls().countQuestionPanel->SetEnabled(false);
  bool ok = false;
  int n = sender->Caption().toInt(&ok);
  // An unreadable caption becomes -1 before it is compared with the count.
  if (!ok) n = -1;
  const TPanel* p = Controls().countQuestionPanel;
  const int x = p->Left() + (p->Width() - 128) / 2;
  const int y = p->Top() + (p->Height() - 128) / 2;
  // The mark is placed 20 pixels right of and below the centred 128-pixel square on the count
  // panel.
  w.JudgeAndGoOn(n == State().targetCount, x + 20, y + 20, kPointsPerQuestion);
}

}  // namespace morva
