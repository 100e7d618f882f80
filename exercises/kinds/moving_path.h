// Kinds 1-5: a target picture shown for three seconds, then pictures stepping along a path (zigzag
// across or down, figure eight, diagonals, or random places) one per step interval; the learner
// counts how often the target showed and picks the count. Four questions, 1.5 points each.
#pragma once

#include <QImage>
#include <QPoint>
#include <array>
#include <vector>

#include "exercises/kinds/kind_controls.h"
#include "exercises/kinds/kind_runner.h"

namespace morva {

class TImage;
class TLabel;
class TRadioButton;

class MovingPathKind : public KindRunner {
 public:
  MovingPathKind(ExerciseWindow& window, int kind);
  ~MovingPathKind() override;
  void SetupQuestion() override;
  TPanel* MarkPanel() const override;
  void Stop() override;

  // The target on targetPanel for three seconds.
  void ShowTargetPicture();
  // One tick of pathStepTimer: the next picture on the path, or the count question after the last.
  void StepMovingPicture();
  void AskAppearanceCount();
  // A choice of the count question.
  void ChooseCount(TRadioButton* sender);

 private:
  void BuildPanels();
  std::vector<QPoint> pathPoints_;
  TImage* targetImage_ = nullptr;
  std::array<TRadioButton*, 4> countChoices_{};
  std::array<QImage, 9> pictures_;  // the question's picture set, ready to show
  int kind_;
  RunnerLife life_;
};

}  // namespace morva
