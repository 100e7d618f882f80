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

  int list = 0;                     // picture list 0..2
  int selectedPicture = -1;         // picture of the candidate last clicked
  std::array<int, 9> groupPictures{};  // the group as it was, in cell order
  std::array<int, 9> shown{};          // what each cell shows now; -1 empty
  std::array<int, 6> candidatePictures{};

  TPanel* candidateStrip = nullptr;
  TPanel* restoredGroup = nullptr;
  TPanel* originalGroup = nullptr;  // over the area
  TLabel* originalGroupCaption = nullptr;
  TLabel* restoredGroupCaption = nullptr;
  std::array<TSpeedButton*, 9> cells{};       // of restoredGroup, in cell order
  std::array<TSpeedButton*, 9> models{};      // of originalGroup, in cell order
  std::array<TSpeedButton*, 6> candidates{};  // on candidateStrip

 private:
  void ShowCell(int i, int picture);
  std::shared_ptr<RunnerLife> life_ = std::make_shared<RunnerLife>();
};

}  // namespace morva
