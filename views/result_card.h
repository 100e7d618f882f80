// The result card that ends an exercise kind or a reading practice: a backdrop over the window, the
// card in its middle with the title, the score, the right and wrong counts and a note, and the
// buttons that go on. The exercise window and the reading window each show one.
#pragma once

#include "platform/controls.h"

namespace morva {

// The windows that show the card hold its controls under these names.
struct ResultCard {
  TPanel* cardBackdrop = nullptr;
  TImage* cardBackdropPicture = nullptr;
  TPanel* cardPanel = nullptr;
  TImage* cardPicture = nullptr;
  TLabel* cardTitle = nullptr;
  // The values of the card's three lines, beside the captions "你的成绩:", "正确数:" and "错误数:";
  // the note below them.
  TLabel* scoreValue = nullptr;
  TLabel* rightCountValue = nullptr;
  TLabel* wrongCountValue = nullptr;
  TLabel* cardNote = nullptr;
};

// Makes the card's controls, hidden, on `window`; the values stand at `valueLeft` in `valueFont`.
void BuildResultCard(ResultCard& card, QWidget* window, int valueLeft, const TFont& valueFont, const TFont& noteFont);
// Covers the window above its bottom bar with the backdrop and centres the card on it.
void ShowResultCard(const ResultCard& card, int width, int heightAboveBar);
// Shrinks the values and the note until every line ends inside the card's rules.
void FitResultCardLines(const ResultCard& card, int valueSize, int noteSize);

}  // namespace morva
