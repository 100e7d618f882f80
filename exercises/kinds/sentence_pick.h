// Kind 15: a nine-character phrase flashes for a second; the learner picks which of four of its
// characters stood at the asked position.
#pragma once

#include <QStringList>

#include "exercises/kinds/flash_cards.h"
#include "exercises/kinds/logic/flash_pools.h"

namespace morva {

class SentencePickKind : public CardKind {
 public:
  // Asks from those of `phrases` that have four different characters at least.
  explicit SentencePickKind(ExerciseWindow& window, const QStringList& phrases = LoadPhraseList());
  void SetupQuestion() override;
  QString FlashedText() const override { return phrase_; }

 protected:
  bool IsRight(const TLabel* choice) const override;

 private:
  QStringList phrases_;  // those with at least four different characters
  QString phrase_;
  SentencePick pick_;
};

}  // namespace morva
