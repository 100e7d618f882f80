// Kind 6: two target pictures in the middle of a ring of sixteen; the learner clicks the two ring
// pictures equal to the targets within three seconds. Four questions, 1.5 points each.
#pragma once

#include <array>

#include "exercises/kinds/logic/eye_paths.h"
#include "exercises/kinds/kind_controls.h"
#include "exercises/kinds/kind_runner.h"
#include "platform/controls.h"

namespace morva {

class TwoTargetsKind : public KindRunner {
 public:
  explicit TwoTargetsKind(ExerciseWindow& window);
  ~TwoTargetsKind() override;
  void SetupQuestion() override;
  TPanel* MarkPanel() const override;

  // A click on ring button `ringIndex` (0..15).
  void RingPictureClicked(int ringIndex);

 private:
  TwoTargetBoard board_;
  std::array<TSpeedButton*, 16> ring_{};  // in ring order
  TSpeedButton* firstTarget_ = nullptr;
  TSpeedButton* secondTarget_ = nullptr;
  int firstClicked_ = 0;   // the picture of the first ring button clicked
  int secondClicked_ = 0;  // the picture of the second
  std::array<TImageList, 3> lists_;  // plants, birds, clothes
  RunnerLife life_;
};

}  // namespace morva
