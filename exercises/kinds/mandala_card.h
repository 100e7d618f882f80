// Kind 13, 曼陀罗卡: a coloured mandala shows for 30 s; then the same drawing uncoloured, with four
// swatches beside it, and within 46 s and the card's fill limit the learner fills every region with
// the complement of its colour. Two questions, 2 points each. In practice the cards come in turn,
// from the number in nextMandalaCardButton's Tag.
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

  int card = 0;                  // 1..10
  QRgb fillColour = 0xFFFFFFFF;  // white: no swatch chosen yet
  int fillClicks = 0;            // fill clicks of this question
  QImage model;                  // the coloured picture
  QImage learner;                // the picture the learner colours
  TImage* modelImage = nullptr;
  TImage* learnerImage = nullptr;
  std::array<TLabel*, 4> swatches{};

 private:
  std::shared_ptr<RunnerLife> life_ = std::make_shared<RunnerLife>();
};

}  // namespace morva
