// Kind 14, 物归原位: a 3 x 3 group of pictures shows for 8 s; six of them then wait beside the group
// as candidates and the learner puts them back within 20 s. After each answer the group as it was
// stands beside the restored one for 5 s. Two questions, 2 points each.
#pragma once

#include <array>

#include "exercises/kinds/kind_controls.h"
#include "exercises/kinds/kind_runner.h"

namespace morva {

class BackInPlaceKind : public KindRunner {
 public:
  explicit BackInPlaceKind(ExerciseWindow& window);
  ~BackInPlaceKind() override;
  void SetupQuestion() override;
  TPanel* MarkPanel() const override;
  QPoint TimeoutMarkPosition() const override;
  void OnTimeout() override;
  void AfterJudgement() override;
  void Stop() override;
  // A click on a candidate: it becomes the selected picture (and stays a candidate).
  void SelectCandidate(TSpeedButton* candidate);
  // A click on a cell of the group: the selected picture goes there; judged once all nine show one.
  void PutSelectedPicture(TSpeedButton* cell);
  // The candidate (0..5) whose picture goes back into `cell` (0..8); -1 when none does.
  int CandidateFor(int cell) const;

 private:
  void ShowCell(int i, int picture);
  int list_ = 0;                        // picture list 0..2
  int selectedPicture_ = -1;            // picture of the candidate last clicked
  std::array<int, 9> groupPictures_{};  // the group as it was, in cell order
  std::array<int, 9> shown_{};          // what each cell shows now; -1 empty
  std::array<int, 6> candidatePictures_{};

  TPanel* candidateStrip_ = nullptr;
  TPanel* restoredGroup_ = nullptr;
  TPanel* originalGroup_ = nullptr;  // over the area
  TLabel* restoredGroupCaption_ = nullptr;
  std::array<TSpeedButton*, 9> cells_{};       // of restoredGroup_, in cell order
  std::array<TSpeedButton*, 9> models_{};      // of originalGroup_, in cell order
  std::array<TSpeedButton*, 6> candidates_{};  // on candidateStrip_
  std::shared_ptr<RunnerLife> life_ = std::make_shared<RunnerLife>();
};

}  // namespace morva
