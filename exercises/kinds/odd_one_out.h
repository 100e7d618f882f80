// Kind 12, 与众不同: twenty pictures, all but one from one list; the learner clicks the odd one within
// two seconds. Five questions, 1 point each.
#pragma once

#include <array>

#include "exercises/kinds/kind_controls.h"
#include "exercises/kinds/kind_runner.h"
#include "exercises/kinds/logic/picture_draws.h"

namespace morva {

class OddOneOutKind : public KindRunner {
 public:
  explicit OddOneOutKind(ExerciseWindow& window);
  ~OddOneOutKind() override { life_->retired = true; }
  void SetupQuestion() override;
  TPanel* MarkPanel() const override;
  // A click on one of the twenty pictures.
  void PictureClicked(TSpeedButton* button);
  // The picture that is the odd one out in the question up now.
  TSpeedButton* OddButton() const { return oddButton_; }

 private:
  // Enables or disables the twenty pictures.
  void EnableButtons(bool on);
  OddOneOutQuestion question_;
  std::array<TSpeedButton*, 20> buttons_{};
  TSpeedButton* oddButton_ = nullptr;
  std::shared_ptr<RunnerLife> life_ = std::make_shared<RunnerLife>();
};

}  // namespace morva
