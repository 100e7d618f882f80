// What the exercise window's kinds set up and drive: the bars, the moving picture, each kind's question
// panel, the Schulte table's cells and the two timers of a question. The window makes them and holds
// them; a kind reaches them through its runner.
#pragma once

#include <array>

#include "platform/controls.h"
#include "platform/scheduler.h"

namespace morva {

struct ExerciseControls {
  TPanel* bottomBar = nullptr;
  TSpeedButton* nextMandalaCardButton = nullptr;  // on the bottom bar, in the mandala practice cycle
  TPanel* questionBar = nullptr;
  TImage* movingPicture = nullptr;  // of the path kinds
  TPanel* targetPanel = nullptr;
  TPanel* countQuestionPanel = nullptr;
  TPanel* twoTargetsPanel = nullptr;
  TPanel* flashCardPanel = nullptr;
  TPanel* schultePanel = nullptr;
  TPanel* oddOneOutPanel = nullptr;
  TPanel* mandalaPanel = nullptr;
  TPanel* mandalaPalette = nullptr;  // inside mandalaPanel
  TPanel* backInPlacePanel = nullptr;
  TPanel* groupFlashPanel = nullptr;
  TPanel* colourOrderPanel = nullptr;
  TPanel* picturePairsPanel = nullptr;
  std::array<TLabel*, 72> schulteCells{};

  TTimer pathStepTimer;
  TTimer answerTimer;  // the question bar's countdown
};

}  // namespace morva
