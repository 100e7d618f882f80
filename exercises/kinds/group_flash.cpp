/*
 * Runs a flash-and-pick picture question: one row of four pictures shows alone for a second, then
 * it and three other rows are laid out in drawn places and the learner clicks the row that
 * flashed. The constructor builds four rows of four picture buttons, which later runners find
 * again by name. It routes every control event through the window's current runner. rowsShown_
 * holds back highlighting and clicks until the flash is over, and RowClicked stops the answer
 * timer and judges the clicked row against rows_[0].
 */
#include "exercises/kinds/group_flash.h"

#include "views/answer_mark.h"
#include "exercises/exercise_window.h"
#include "exercises/kinds/logic/picture_draws.h"
#include "course/course_state.h"

#include <algorithm>

namespace morva {

namespace {
constexpr int kQuestions = 6;
constexpr float kPoints = 1.0f;
// Largest row height; SetupQuestion shrinks it so four rows and three gaps fit the panel.
constexpr int kRowHeight = 125;
constexpr int kRowGap = 10;
constexpr int kPictureSize = 81;
}  // namespace

std::unique_ptr<KindRunner> MakeGroupFlashKind(ExerciseWindow& window) { return std::make_unique<GroupFlashKind>(window); }

GroupFlashKind::GroupFlashKind(ExerciseWindow& window) : KindRunner(window) {
  TPanel* area = Controls().groupFlashPanel;
  area->SetColor(RGB(0xE8, 0xEE, 0xF6));
  for (int r = 0; r < 4; ++r) {
    TPanel* row = KindControl<TPanel>(area, QStringLiteral("groupRow%1").arg(r));
    row->SetBounds(0, 0, area->Width(), kRowHeight);
    row->SetColor(clWhite);
    row->setCursor(Qt::PointingHandCursor);
    rows_[size_t(r)] = row;
    // Handlers look up the window's current runner instead of capturing this, because the controls
    // outlive the runner that made them.
    row->OnClick = [&window, row] {
      if (auto* kind = dynamic_cast<GroupFlashKind*>(window.Runner())) kind->RowClicked(row);
    };
    row->OnMouseEnter = [&window, row] {
      if (auto* kind = dynamic_cast<GroupFlashKind*>(window.Runner())) kind->HighlightRow(row);
    };
    row->OnMouseLeave = [&window, row] {
      if (auto* kind = dynamic_cast<GroupFlashKind*>(window.Runner())) kind->UnhighlightRow(row);
    };
    for (int j = 0; j < 4; ++j) {
      TSpeedButton* b = KindControl<TSpeedButton>(row, QStringLiteral("groupRow%1Picture%2").arg(r).arg(j));
      b->SetBounds(0, 18, kPictureSize, kPictureSize);
      b->Flat = true;
      b->SetVisible(true);
      pictures_[size_t(r)][size_t(j)] = b;
      b->OnClick = [&window, b] {
        if (auto* kind = dynamic_cast<GroupFlashKind*>(window.Runner())) kind->RowPictureClicked(b);
      };
      b->OnMouseEnter = [&window, row] {
        if (auto* kind = dynamic_cast<GroupFlashKind*>(window.Runner())) kind->HighlightRow(row);
      };
      b->OnMouseLeave = [&window, row] {
        if (auto* kind = dynamic_cast<GroupFlashKind*>(window.Runner())) kind->UnhighlightRow(row);
      };
    }
  }
}

TPanel* GroupFlashKind::MarkPanel() const { return Controls().groupFlashPanel; }

QPoint GroupFlashKind::TimeoutMarkPosition() const {
  const TPanel* p = Controls().groupFlashPanel;
  // x centres the 128-pixel cross across the panel, and y puts its top at the panel's middle; for
  // example, Left 0 and Width 800 give x = 336.
  return {p->Left() + (p->Width() - 128) / 2, p->Top() + p->Height() / 2};
}

void GroupFlashKind::OnTimeout() { State().stepCount = 0; }

void GroupFlashKind::SetupQuestion() {
  ExerciseWindow& w = window_;
  const auto life = life_;
  // The local copy keeps the shared life through the wait below even if this runner is destroyed
  // meanwhile, and the question number tells a later question apart.
  const int question = ++life->question;
  TPanel* area = Controls().groupFlashPanel;
  area->SetEnabled(true);
  area->SetVisible(true);
  area->SetAlign(TAlign::alClient);
  for (int r = 1; r < 4; ++r) rows_[size_t(r)]->SetVisible(false);
  // The question bar first, so that the row is centred in the room left below it.
  Controls().questionBar->SetVisible(true);
  // Four rows and their gaps fit the area, also on a short screen.
  const int rowHeight = std::min(kRowHeight, (area->Height() - 3 * kRowGap) / 4);
  // Pictures sit 18 pixels down, or centred in a shorter row: a 100-pixel row gives (100 - 81) / 2
  // = 9.
  const int pictureTop = std::min(18, (rowHeight - kPictureSize) / 2);

  TPanel* flashed = FlashedRow();
  flashed->SetBounds(0, (area->Height() - rowHeight) / 2, area->Width(), rowHeight);
  flashed->SetVisible(true);
  rowsShown_ = false;
  flashed->SetColor(clWhite);

  const int list = DrawPictureGroupList(&State().usedPictureGroups);
  // A list with fewer than twelve pictures ends the kind here, before any question is shown.
  if (!PictureListReady(w, list)) return;
  const int slot = flashed->Width() / 4;
  // With an 800-wide row, slot is 200 and margin 59, so picture j sits at 59 + 200 j.
  const int margin = (slot - kPictureSize) / 2;
  const auto drawn = DrawRowPictures();
  for (int r = 0; r < 4; ++r)
    for (int j = 0; j < 4; ++j) {
      TSpeedButton* b = pictures_[size_t(r)][size_t(j)];
      b->SetBounds(margin + j * slot, pictureTop, kPictureSize, kPictureSize);
      ShowListPicture(b, PictureList(list), drawn[size_t(r)][size_t(j)]);
    }

  Controls().questionBar->SetVisible(true);
  w.SetSecondsLeft(1);
  State().memoriseSeconds = 1;
  w.WaitSeconds(1, true);
  // The window may have started another kind or another question during the wait; then this
  // runner's members must not be touched.
  if (life->retired || life->question != question) return;
  flashed->SetVisible(false);

  const auto places = DrawRowPlaces();
  for (int r = 0; r < 4; ++r)
    rows_[size_t(r)]->SetBounds(0, places[size_t(r)] * (rowHeight + kRowGap), area->Width(), rowHeight);
  rowsShown_ = true;
  for (TPanel* row : rows_) {
    row->SetColor(clWhite);
    row->SetVisible(true);
  }
  w.SetSecondsLeft(State().answerSeconds);
  Controls().answerTimer.SetEnabled(true);
}

void GroupFlashKind::HighlightRow(TPanel* row) {
  if (rowsShown_) row->SetColor(clYellow);
}

void GroupFlashKind::UnhighlightRow(TPanel* row) {
  if (rowsShown_) row->SetColor(clWhite);
}

void GroupFlashKind::RowPictureClicked(TSpeedButton* button) {
  if (auto* row = dynamic_cast<TPanel*>(button->parentWidget())) RowClicked(row);
}

void GroupFlashKind::RowClicked(TPanel* row) {
  ExerciseWindow& w = window_;
  // Clicks count only after the flash, while questions remain, with time left, and once per
  // question.
  if (!rowsShown_ || State().questionIndex >= kQuestions || w.SecondsLeft() == 0 || State().answered) return;
  Controls().answerTimer.SetEnabled(false);
  State().answered = true;
  const TPanel* p = Controls().groupFlashPanel;
  const QPoint mark = AnswerMarkPlace(p, MarkHeight::FromMiddle);
  // Right exactly when the clicked row is rows_[0], the row that flashed.
  w.JudgeAndGoOn(row == FlashedRow(), mark.x(), mark.y(), kPoints);
}

}  // namespace morva
