// Kind 16, 图组闪视: a row of four pictures flashes for a second; then four rows lie one above the
// other in random order and the learner clicks the one that flashed. Six questions, 1 point each; the
// six questions of a run use the six picture lists once each.
#pragma once

#include <array>

#include "exercises/kinds/kind_controls.h"
#include "exercises/kinds/kind_runner.h"

namespace morva {

class GroupFlashKind : public KindRunner {
 public:
  explicit GroupFlashKind(ExerciseWindow& window);
  ~GroupFlashKind() override { life_->retired = true; }
  void SetupQuestion() override;
  TPanel* MarkPanel() const override;
  QPoint TimeoutMarkPosition() const override;
  void OnTimeout() override;
  // A click on a row, or on a picture of a row: judged as that row. Nothing during the flash.
  void RowClicked(TPanel* row);
  void RowPictureClicked(TSpeedButton* button);
  // Row highlight after the flash.
  void HighlightRow(TPanel* row);
  void UnhighlightRow(TPanel* row);
  // The row that flashes, and the right answer once the four rows lie to choose from.
  TPanel* FlashedRow() const { return rows_[0]; }

 private:
  std::array<TPanel*, 4> rows_{};  // the flashed row first
  std::array<std::array<TSpeedButton*, 4>, 4> pictures_{};  // four to a row
  bool rowsShown_ = false;  // the flash is over and the four rows lie to choose from
  std::shared_ptr<RunnerLife> life_ = std::make_shared<RunnerLife>();
};

}  // namespace morva
