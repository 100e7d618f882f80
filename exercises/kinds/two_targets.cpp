/*
 * Runs the two-target kind: sixteen ring buttons and two target buttons on one panel, filled each
 * question from one of three picture lists. SetupQuestion draws a board, shows its pictures, binds
 * the ring clicks and starts a three-second countdown. RingPictureClicked records the first click,
 * judges on the second and ignores any later one. The destructor unbinds the ring clicks, whose
 * handlers hold this runner.
 */
#include "exercises/kinds/two_targets.h"

#include "exercises/exercise_window.h"

namespace morva {

namespace {
constexpr float kPointsPerQuestion = 1.5f;
constexpr int kSeconds = 3;
// Left and top of the ring buttons inside the board, in ring order: the border of a 5 x 5 grid.
constexpr QPoint kRing[16] = {{10, 13},  {10, 108},  {10, 203},  {10, 298},  {10, 393},  {105, 13},
                              {200, 13}, {295, 13},  {390, 13},  {390, 108}, {390, 203}, {390, 298},
                              {390, 393}, {105, 393}, {200, 393}, {295, 393}};

TSpeedButton* BoardButton(TPanel* board, const QString& name, QPoint at) {
  // Every board button is 89 x 89 and white, placed at its given left and top.
  return KindControl<TSpeedButton>(board, name, [at](TSpeedButton* b) {
    b->SetBounds(at.x(), at.y(), 89, 89);
    b->SetColor(RGB(0xFF, 0xFF, 0xFF));
  });
}
}  // namespace

std::unique_ptr<KindRunner> MakeTwoTargetsKind(ExerciseWindow& w) { return std::make_unique<TwoTargetsKind>(w); }

TwoTargetsKind::TwoTargetsKind(ExerciseWindow& window) : KindRunner(window) {
  TPanel* p = Controls().twoTargetsPanel;
  p->SetBounds(p->Left(), p->Top(), 487, 488);
  for (int i = 0; i < 16; ++i) {
    TSpeedButton* b = BoardButton(p, QStringLiteral("ringButton%1").arg(i), kRing[i]);
    b->setCursor(Qt::PointingHandCursor);
    ring_[size_t(i)] = b;
  }
  // The two targets sit side by side in the middle row, between the left and right columns.
  firstTarget_ = BoardButton(p, QStringLiteral("firstTarget"), {149, 203});
  secondTarget_ = BoardButton(p, QStringLiteral("secondTarget"), {256, 203});
  lists_[0].LoadFolder("icons_plants");
  lists_[1].LoadFolder("icons_birds");
  lists_[2].LoadFolder("icons_clothes");
}

TwoTargetsKind::~TwoTargetsKind() {
  // The handlers capture this runner, so they must not outlive it.
  for (TSpeedButton* b : ring_) b->OnClick = nullptr;
}

TPanel* TwoTargetsKind::MarkPanel() const { return Controls().twoTargetsPanel; }

void TwoTargetsKind::SetupQuestion() {
  ExerciseWindow& w = window_;
  for (const TImageList& list : lists_) {
    // Each of the three lists needs at least twelve pictures, else the kind ends for missing data.
    if (list.Count() < 12) {
      EndKindForMissingData(w, QStringLiteral("训练图片"));
      return;
    }
  }
  TPanel* p = Controls().twoTargetsPanel;
  // Centred in the client area above the bottom bar.
  p->SetBounds((w.ClientWidth() - p->Width()) / 2, (w.ClientHeight() - Controls().bottomBar->Height() - p->Height()) / 2, p->Width(),
               p->Height());
  p->SetEnabled(true);
  p->SetVisible(true);

  board_ = DrawTwoTargetBoard();
  const TImageList& list = lists_[size_t(board_.pictureList)];
  firstTarget_->Glyph = list.Images[size_t(board_.first)];
  secondTarget_->Glyph = list.Images[size_t(board_.second)];
  for (size_t i = 0; i < ring_.size(); ++i) {
    // Bound by every question: the runner before may have unbound them when it went.
    ring_[i]->OnClick = [this, i] { RingPictureClicked(int(i)); };
    ring_[i]->Glyph = list.Images[size_t(board_.ring[i])];
    // Clears the pressed look left by the previous question's clicks.
    ring_[i]->Down = false;
    ring_[i]->update();
  }
  firstTarget_->update();
  secondTarget_->update();

  State().stepCount = 0;
  firstClicked_ = 0;
  secondClicked_ = 0;
  State().answerSeconds = kSeconds;
  w.SetSecondsLeft(kSeconds);
  Controls().questionBar->SetVisible(true);
  Controls().answerTimer.SetEnabled(true);
}

void TwoTargetsKind::RingPictureClicked(int ringIndex) {
  ExerciseWindow& w = window_;
  if (ringIndex < 0 || ringIndex >= int(ring_.size())) return;
  const int picture = board_.ring[size_t(ringIndex)];
  ++State().stepCount;
  if (State().stepCount == 1) {
    firstClicked_ = picture;
    // The first click only records its picture and presses the button; it judges nothing.
    ring_[size_t(ringIndex)]->Down = true;
    ring_[size_t(ringIndex)]->update();
    return;
  }
  // Only the second click judges, and only while time is left and nothing judged the question yet.
  if (State().stepCount != 2 || w.SecondsLeft() == 0 || State().answered) return;
  Controls().answerTimer.SetEnabled(false);
  State().answered = true;
  secondClicked_ = picture;
  ring_[size_t(ringIndex)]->Down = true;
  ring_[size_t(ringIndex)]->update();
  const bool right = TwoTargetsHit(board_, firstClicked_, secondClicked_);
  const TPanel* p = Controls().twoTargetsPanel;
  // The answer mark is 128 px square, centred on the panel, then shifted by 20 px like the other
  // kinds' marks.
  const int x = p->Left() + (p->Width() - 128) / 2;
  const int y = p->Top() + (p->Height() - 128) / 2;
  w.JudgeAndGoOn(right, x + 20, y + 20, kPointsPerQuestion);
}

}  // namespace morva
