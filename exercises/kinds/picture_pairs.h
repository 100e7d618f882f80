// Kind 18, 图片配对: twelve cards show six pairs of pictures for 3 s and turn blank; the learner
// uncovers two at a time and must find all six pairs within 20 s. Four questions, 1 point each.
#pragma once

#include <array>

#include "exercises/kinds/kind_controls.h"
#include "exercises/kinds/kind_runner.h"
#include "exercises/kinds/logic/picture_draws.h"

namespace morva {

class PicturePairsKind : public KindRunner {
 public:
  explicit PicturePairsKind(ExerciseWindow& window);
  ~PicturePairsKind() override { life_->retired = true; }
  void SetupQuestion() override;
  TPanel* MarkPanel() const override;
  // A click on a card: the first of a try stays open; the second shows for 300 ms and then either
  // keeps the pair or turns both back. Clicks during those 300 ms are ignored.
  void CardClicked(TSpeedButton* card);
  // The card (0..11) that shows the same picture as `card`.
  int PairOf(int card) const;

 private:
  void ShowCard(int i, bool open);
  int list_ = 0;  // picture list 0..2
  PairingBoard board_;
  bool answering_ = false;  // the cards are blank and the countdown runs
  std::array<TSpeedButton*, 12> cards_{};
  bool looking_ = false;  // the 300 ms look at a second card runs
  std::shared_ptr<RunnerLife> life_ = std::make_shared<RunnerLife>();
};

}  // namespace morva
