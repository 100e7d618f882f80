#include "exercises/kinds/sentence_pick.h"

#include "exercises/exercise_window.h"
#include "platform/random.h"

namespace morva {

std::unique_ptr<KindRunner> MakeSentencePickKind(ExerciseWindow& w) { return std::make_unique<SentencePickKind>(w); }

SentencePickKind::SentencePickKind(ExerciseWindow& window) : CardKind(window) {
  // A phrase with fewer than four different characters could not offer four different choices.
  for (const QString& p : LoadPhraseList()) {
    if (DistinctCharacters(p) >= 4) phrases << p;
  }
}

void SentencePickKind::SetupQuestion() {
  ExerciseWindow& w = window_;
  if (phrases.isEmpty()) {
    EndKindForMissingData(w, QStringLiteral("词语列表"));
    return;
  }
  Controls().questionBar->SetCaption(QString());
  ShowEmptyCard();
  const std::weak_ptr<void> alive = life_.Watch();
  w.WaitSeconds(1, false);
  if (alive.expired()) return;

  Randomize();
  phrase = phrases.at(Random(int(phrases.size())));
  cardLabel->SetCaption(phrase);
  w.WaitSeconds(1, false);
  if (alive.expired()) return;
  cardLabel->SetVisible(false);

  pick = *DrawSentencePick(phrase);
  PlaceChoices();
  for (size_t i = 0; i < Choices.size(); ++i) Choices[i]->SetCaption(pick.offered[i]);
  Controls().questionBar->SetCaption(SentenceQuestion(pick.position));
  StartAnswerCountdown();
}

bool SentencePickKind::IsRight(const TLabel* choice) const {
  return pick.position >= 1 && pick.position <= phrase.size() && choice->Caption() == phrase.at(pick.position - 1);
}

}  // namespace morva
