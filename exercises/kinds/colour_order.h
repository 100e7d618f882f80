// Kind 17, 色卡有序: five cards of different colours flash one after another in the middle of the
// field, a second each; then they lie in a row in random order and the learner clicks them in the
// order they flashed, within 5 s. Two questions, 1 point each.
#pragma once

#include <array>

#include "exercises/kinds/kind_controls.h"
#include "exercises/kinds/kind_runner.h"

namespace morva {

// A colour card: a plain square that shows a raised edge once it was clicked.
class ColourCard : public TPanel {
  Q_OBJECT
 public:
  using TPanel::TPanel;
  void SetBevelled(bool on) {
    bevelled_ = on;
    update();
  }
  bool Bevelled() const { return bevelled_; }

 protected:
  void Paint(QPainter& painter) override;

 private:
  bool bevelled_ = false;
};

class ColourOrderKind : public KindRunner {
 public:
  explicit ColourOrderKind(ExerciseWindow& window);
  ~ColourOrderKind() override { life_->retired = true; }
  void SetupQuestion() override;
  TPanel* MarkPanel() const override;
  void OnTimeout() override;
  // A click on card `flashed` (0..4, in flash order): its edge shows; a card not clicked before joins
  // the click order, and the fifth different card judges the order.
  void CardClicked(int flashed);

 private:
  QString clickOrder_;      // the flash number (1..5) of each card clicked
  bool answering_ = false;  // the cards lie in their row and the countdown runs
  std::array<ColourCard*, 5> cards_{};  // in flash order
  std::shared_ptr<RunnerLife> life_ = std::make_shared<RunnerLife>();
};

}  // namespace morva
