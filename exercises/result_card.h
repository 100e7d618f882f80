// The result card that ends an exercise kind or a reading practice: a backdrop over the window, the
// card in its middle with the title, the score, the right and wrong counts and a note, and the
// buttons that go on. The exercise window and the reading window each show one.
#pragma once

#include "platform/controls.h"

namespace morva {

struct ResultCard {
  TPanel* Panel27;  // the backdrop
  TImage* Image8;
  TPanel* Panel28;  // the card
  TImage* Image9;
  TLabel* Label19;  // "你的成绩:"
  TLabel* Label20;  // title
  TLabel* Label21;  // score
  TLabel* Label22;  // note
  TLabel* Label23;  // "正确数:"
  TLabel* Label24;  // right answers
  TLabel* Label25;  // "错误数:"
  TLabel* Label26;  // wrong answers
};

// Makes the card, hidden, on `window`; the values stand at `valueLeft` in `valueFont`.
ResultCard BuildResultCard(QWidget* window, int valueLeft, const TFont& valueFont, const TFont& noteFont);
// Covers the window above its bottom bar with the backdrop and centres the card on it.
void ShowResultCard(const ResultCard& card, int width, int heightAboveBar);
// Shrinks the values and the note until every line ends inside the card's rules.
void FitResultCardLines(const ResultCard& card, int valueSize, int noteSize);

}  // namespace morva
