// Kind 13, 曼陀罗卡: a coloured mandala shows for 30 s; then the same drawing uncoloured, with four
// swatches beside it, and within 46 s and the card's fill limit the learner fills every region with
// the complement of its colour. Two questions, 2 points each. In practice the cards come in turn,
// from the window's practice card counter.
#pragma once

#include <QImage>
#include <array>

#include "exercises/kinds/kind_controls.h"
#include "exercises/kinds/kind_runner.h"

namespace morva {

class MandalaCardKind : public KindRunner {
 public:
  explicit MandalaCardKind(ExerciseWindow& window);
  ~MandalaCardKind() override { life_->retired = true; }
  void SetupQuestion() override;
  TPanel* MarkPanel() const override;
  QPoint TimeoutMarkPosition() const override;
  void OnTimeout() override;
  // A swatch chooses the fill colour.
  void ChooseSwatch(TLabel* swatch);
  // A click on the learner's picture (x, y in the picture): fills the white region there and judges.
  void FillRegionAt(int x, int y);
  // The card (1..10) of the question up now.
  int CardNumber() const { return card_; }
  // The clicks on the learner's picture that this question has counted against the card's fill limit.
  int FillClicks() const { return fillClicks_; }

 private:
  int card_ = 0;                  // 1..10
  QRgb fillColour_ = 0xFFFFFFFF;  // white: no swatch chosen yet
  int fillClicks_ = 0;            // fill clicks of this question
  QImage model_;                  // the coloured picture
  QImage learner_;                // the picture the learner colours
  TImage* modelImage_ = nullptr;
  TImage* learnerImage_ = nullptr;
  std::array<TLabel*, 4> swatches_{};
  std::shared_ptr<RunnerLife> life_ = std::make_shared<RunnerLife>();
};

}  // namespace morva
