/*
 * Runs the picture-restoring exercise. SetupQuestion lays out a nine-cell group and a six-slot
 * candidate strip and shows a drawn group for the memorise time. It then moves pictures from cells
 * onto candidates and arms the answer timer. A candidate click sets selectedPicture_, a cell click
 * places it, and CheckGroup decides when to judge. AfterJudgement then shows the original group
 * beside the restored one. The shared RunnerLife holds the question number and a retired flag, so
 * code resuming after a wait can tell it was overtaken.
 */
#include "exercises/kinds/back_in_place.h"

#include "views/answer_mark.h"
#include "exercises/exercise_window.h"
#include "exercises/kinds/logic/picture_draws.h"
#include "platform/random.h"
#include "course/course_state.h"

#include <algorithm>

namespace morva {

namespace {
constexpr int kQuestions = 2;
constexpr float kPoints = 2.0f;
constexpr int kMemoriseSeconds = 8;
constexpr int kAnswerSeconds = 20;
constexpr int kModelSeconds = 5;
constexpr int kSize = 89;

// Cell order: the place (row, column) of group index 0..8.
struct CellPlace {
  int row, column;
};
// Index 8 is the top-left corner, so group order starts at (0, 1). cells_, models_, shown_ and
// groupPictures_ all follow this order.
constexpr CellPlace kCells[9] = {{0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}, {0, 0}};
// Candidate order and the place (row, column) of each in the strip.
struct CandidatePlace {
  int row, column;
};
// Two columns of three places; candidates 0 and 5 form the top row.
constexpr CandidatePlace kCandidates[6] = {{0, 0}, {1, 0}, {1, 1}, {2, 0}, {2, 1}, {0, 1}};

// Cells are 89 px squares with 11 px between columns and 7 px between rows. Cell (2, 2) starts at
// x = 12 + 2·100 = 212 and y = 8 + 2·96 = 200.
QRect GroupCell(int row, int column) { return QRect(12 + column * (kSize + 11), 8 + row * (kSize + 7), kSize, kSize); }

TLabel* GroupCaption(TPanel* parent, const char* name) {
  TLabel* label = KindControl<TLabel>(parent, QString::fromLatin1(name));
  label->AutoSize = false;
  label->Alignment = TAlignment::taCenter;
  label->Layout = TTextLayout::tlCenter;
  label->SetFont(PixelFont("微软雅黑", 15, clRed));
  label->SetBounds(0, 300, parent->Width(), 28);
  label->SetVisible(true);
  return label;
}
}  // namespace

std::unique_ptr<KindRunner> MakeBackInPlaceKind(ExerciseWindow& window) { return std::make_unique<BackInPlaceKind>(window); }

BackInPlaceKind::BackInPlaceKind(ExerciseWindow& window) : KindRunner(window) {
  TPanel* area = Controls().backInPlacePanel;
  area->SetColor(RGB(0xF4, 0xF7, 0xFB));
  candidateStrip_ = KindControl<TPanel>(area, "candidateStrip");
  candidateStrip_->SetBounds(0, 0, 200, 333);
  candidateStrip_->SetColor(RGB(0xE3, 0xEB, 0xF5));
  candidateStrip_->SetAlign(TAlign::alRight);
  candidateStrip_->SetVisible(true);
  restoredGroup_ = KindControl<TPanel>(area, "restoredGroup");
  restoredGroup_->SetBounds(0, 0, 316, 333);
  restoredGroup_->SetColor(clWhite);
  // The group as it was lies over the area, not in it, so that it stays clear when the time-out has
  // switched the area off.
  originalGroup_ = KindControl<TPanel>(&window, "originalGroup");
  originalGroup_->SetBounds(0, 0, 317, 333);
  originalGroup_->SetColor(RGB(0xFF, 0xFB, 0xEE));

  for (int i = 0; i < 9; ++i) {
    const QRect r = GroupCell(kCells[i].row, kCells[i].column);
    TSpeedButton* cell = KindControl<TSpeedButton>(restoredGroup_, QStringLiteral("restoredCell%1").arg(i));
    cell->SetBounds(r.left(), r.top(), r.width(), r.height());
    cell->SetColor(RGB(0xF0, 0xF3, 0xF8));
    cell->setCursor(Qt::PointingHandCursor);
    cell->SetVisible(true);
    cells_[size_t(i)] = cell;
    TSpeedButton* model = KindControl<TSpeedButton>(originalGroup_, QStringLiteral("originalCell%1").arg(i));
    model->SetBounds(r.left(), r.top(), r.width(), r.height());
    model->SetColor(RGB(0xF0, 0xF3, 0xF8));
    model->SetVisible(true);
    models_[size_t(i)] = model;
  }
  for (int k = 0; k < 6; ++k) {
    TSpeedButton* c = KindControl<TSpeedButton>(candidateStrip_, QStringLiteral("candidate%1").arg(k));
    c->SetBounds(6 + kCandidates[k].column * (kSize + 10), 30 + kCandidates[k].row * (kSize + 10), kSize, kSize);
    c->SetColor(clWhite);
    c->setCursor(Qt::PointingHandCursor);
    c->SetVisible(true);
    candidates_[size_t(k)] = c;
  }
  restoredGroupCaption_ = GroupCaption(restoredGroup_, "restoredGroupCaption");
  GroupCaption(originalGroup_, "originalGroupCaption")->SetCaption(QStringLiteral("图组原图"));
}

BackInPlaceKind::~BackInPlaceKind() {
  // Tells SetupQuestion, when it resumes after its wait, that this runner is gone so that it
  // returns at once.
  life_->retired = true;
  originalGroup_->SetVisible(false);  // the next kind's panel must not lie under it
}

void BackInPlaceKind::Stop() { originalGroup_->SetVisible(false); }

TPanel* BackInPlaceKind::MarkPanel() const { return Controls().backInPlacePanel; }

QPoint BackInPlaceKind::TimeoutMarkPosition() const {
  const TPanel* p = Controls().backInPlacePanel;
  return {p->Left() + (p->Width() - 128) / 2, p->Top() + p->Height() / 2};
}

void BackInPlaceKind::OnTimeout() { State().stepCount = 0; }

void BackInPlaceKind::ShowCell(int i, int picture) {
  shown_[size_t(i)] = picture;
  ShowListPicture(cells_[size_t(i)], PictureList(list_), picture);
}

void BackInPlaceKind::SetupQuestion() {
  ExerciseWindow& w = window_;
  // This copy of the shared pointer keeps the life record readable even if this runner is
  // destroyed during the wait below.
  const auto life = life_;
  // Numbering the questions lets the check after the wait notice that a later SetupQuestion has
  // started.
  const int question = ++life->question;
  TPanel* area = Controls().backInPlacePanel;
  originalGroup_->SetVisible(false);
  for (TSpeedButton* cell : cells_) cell->SetEnabled(true);
  area->SetEnabled(true);
  area->SetAlign(TAlign::alClient);
  area->SetVisible(true);

  // The question bar first, so that the group is centred in the room left below it.
  Controls().questionBar->SetVisible(true);
  // Right of the middle, leaving room on its left for the group as it was; on a narrow screen no
  // further right than the candidate strip allows.
  const int x = std::min((area->Width() - restoredGroup_->Width()) / 2 + restoredGroup_->Width() / 2,
                         area->Width() - candidateStrip_->Width() - restoredGroup_->Width() - 8);
  const int y = (area->Height() - restoredGroup_->Height()) / 2;
  // In an area 1000 px wide, x = min((1000 − 316) / 2 + 158, 1000 − 200 − 316 − 8) = min(500, 476)
  // = 476. y centres the group vertically.
  restoredGroup_->SetBounds(x, y, restoredGroup_->Width(), restoredGroup_->Height());
  restoredGroup_->SetVisible(true);

  selectedPicture_ = -1;
  list_ = Random(3);
  // If the list isn't ready, setup stops before any picture, click handler or timer is set.
  if (!PictureListReady(w, list_)) return;
  const TImageList& pictures = PictureList(list_);
  candidatePictures_.fill(-1);
  for (TSpeedButton* c : candidates_) ShowListPicture(c, pictures, -1);
  groupPictures_ = DrawGroupPictures();
  for (int i = 0; i < 9; ++i) {
    ShowCell(i, groupPictures_[size_t(i)]);
    ShowListPicture(models_[size_t(i)], pictures, groupPictures_[size_t(i)]);
    TSpeedButton* cell = cells_[size_t(i)];
    // The handlers look the runner up through the window at click time and don't capture this. A
    // click that arrives after the runner has been replaced by another kind therefore does
    // nothing.
    cell->OnClick = [&w, cell] {
      if (auto* kind = dynamic_cast<BackInPlaceKind*>(w.Runner())) kind->PutSelectedPicture(cell);
    };
  }
  for (TSpeedButton* c : candidates_) {
    c->OnClick = [&w, c] {
      if (auto* kind = dynamic_cast<BackInPlaceKind*>(w.Runner())) kind->SelectCandidate(c);
    };
  }
  restoredGroupCaption_->SetCaption(QString());

  w.SetSecondsLeft(kMemoriseSeconds);
  Controls().questionBar->SetVisible(true);
  State().memoriseSeconds = kMemoriseSeconds;
  // When this wait returns, the runner may be destroyed or a new question may have begun, hence
  // the check below.
  w.WaitSeconds(kMemoriseSeconds, true);
  if (life->retired || life->question != question) return;

  w.SetSecondsLeft(kAnswerSeconds);
  Controls().questionBar->SetVisible(true);
  Controls().answerTimer.SetEnabled(true);
  restoredGroupCaption_->SetCaption(QStringLiteral("还原图组"));
  // Each removal empties one cell and puts its picture on one candidate. shown_ is read before
  // ShowCell overwrites it with -1.
  for (const Removal& r : DrawRemovals()) {
    const int picture = shown_[size_t(r.cell)];
    ShowCell(r.cell, -1);
    candidatePictures_[size_t(r.candidate)] = picture;
    ShowListPicture(candidates_[size_t(r.candidate)], pictures, picture);
  }
}

int BackInPlaceKind::CandidateFor(int cell) const {
  for (size_t k = 0; k < candidatePictures_.size(); ++k)
    if (candidatePictures_[k] >= 0 && candidatePictures_[k] == groupPictures_[size_t(cell)]) return int(k);
  return -1;
}

void BackInPlaceKind::SelectCandidate(TSpeedButton* candidate) {
  for (size_t k = 0; k < candidates_.size(); ++k)
    if (candidates_[k] == candidate) selectedPicture_ = candidatePictures_[k];
}

void BackInPlaceKind::PutSelectedPicture(TSpeedButton* cell) {
  ExerciseWindow& w = window_;
  if (selectedPicture_ == -1 || State().answered || State().questionIndex >= kQuestions) return;
  int index = -1;
  for (int i = 0; i < 9; ++i)
    if (cells_[size_t(i)] == cell) index = i;
  if (index < 0) return;
  ShowCell(index, selectedPicture_);
  // Every filled cell is disabled, so a placed picture can't be replaced.
  for (int i = 0; i < 9; ++i)
    if (shown_[size_t(i)] >= 0) cells_[size_t(i)]->SetEnabled(false);
  const GroupCheck check = CheckGroup(shown_, groupPictures_);
  // Judging waits until the group is either full or all matched. At zero seconds left, an
  // all-matched group is not judged here, while a full but wrong group still is.
  if (!check.allMatched && !check.allFilled) return;
  if (check.allMatched && w.SecondsLeft() == 0) return;
  Controls().answerTimer.SetEnabled(false);
  State().answered = true;
  const TPanel* p = Controls().backInPlacePanel;
  const QPoint mark = AnswerMarkPlace(p, MarkHeight::FromMiddle);
  w.JudgeAndGoOn(check.allMatched, mark.x(), mark.y(), kPoints);
}

void BackInPlaceKind::AfterJudgement() {
  ExerciseWindow& w = window_;
  if (State().questionIndex + 1 >= kQuestions)
    for (TSpeedButton* cell : cells_) cell->SetEnabled(false);
  // Directly left of the group being restored, wherever the area now lies in the window.
  const QPoint group = restoredGroup_->mapTo(&w, QPoint(0, 0));
  // The original group is placed left of the restored one, shifted by half the restored group's
  // width plus its own width. With the restored group at window x = 600, it starts at 600 − 158 −
  // 317 = 125.
  originalGroup_->SetBounds(group.x() - restoredGroup_->Width() / 2 - originalGroup_->Width(), group.y(), originalGroup_->Width(),
                     originalGroup_->Height());
  originalGroup_->SetVisible(true);
  originalGroup_->BringToFront();
  // The engine sees a new start made during this wait and goes no further; nothing here runs after it.
  w.WaitSeconds(kModelSeconds, false);
}

}  // namespace morva
