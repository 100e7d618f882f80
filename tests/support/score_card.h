// The score card a window shows (the exercise window's and the reading window's), found by its
// controls' roles as a test reads what the learner sees on it.
#pragma once

#include "tests/support/harness.h"
#include "views/result_card.h"

namespace morva::test {

inline ResultCard CardOf(const QObject* window) {
  ResultCard card;
  card.cardBackdrop = Find<TPanel>(window, "cardBackdrop");
  card.cardBackdropPicture = Find<TImage>(window, "cardBackdropPicture");
  card.cardPanel = Find<TPanel>(window, "cardPanel");
  card.cardPicture = Find<TImage>(window, "cardPicture");
  card.cardTitle = Find<TLabel>(window, "cardTitle");
  card.scoreValue = Find<TLabel>(window, "scoreValue");
  card.rightCountValue = Find<TLabel>(window, "rightCountValue");
  card.wrongCountValue = Find<TLabel>(window, "wrongCountValue");
  card.cardNote = Find<TLabel>(window, "cardNote");
  return card;
}

}  // namespace morva::test
