// Kind 15: a nine-character phrase flashes for a second; the learner picks which of four of its
// characters stood at the asked position.
#pragma once

#include <QStringList>

#include "exercises/kinds/flash_cards.h"
#include "exercises/kinds/logic/flash_pools.h"

namespace morva {

class SentencePickKind : public CardKind {
 public:
  explicit SentencePickKind(ExerciseWindow& window);
  void SetupQuestion() override;

  QStringList phrases;  // those with at least four different characters
  QString phrase;
  SentencePick pick;

 protected:
  bool IsRight(const TLabel* choice) const override;
};

}  // namespace morva
