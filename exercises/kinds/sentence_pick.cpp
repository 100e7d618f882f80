/*
 * Builds the sentence-pick kind on the flash-card base from the phrases that can offer four
 * different choices. Each question shows a blank card for a second, then a random phrase for a
 * second, then four characters and asks which stood at a position. The runner's life is checked
 * after each wait, since the runner may be gone by then.
 */
#include "exercises/kinds/sentence_pick.h"

#include "exercises/exercise_window.h"
#include "platform/random.h"

namespace morva {

std::unique_ptr<KindRunner> MakeSentencePickKind(ExerciseWindow& w) { return std::make_unique<SentencePickKind>(w); }

SentencePickKind::SentencePickKind(ExerciseWindow& window, const QStringList& phrases) : CardKind(window) {
  // A phrase with fewer than four different characters could not offer four different choices.
  for (const QString& p : phrases) {
    if (DistinctCharacters(p) >= 4) phrases_ << p;
  }
}

void SentencePickKind::SetupQuestion() {
  ExerciseWindow& w = window_;
  if (phrases_.isEmpty()) {
    EndKindForMissingData(w, QStringLiteral("词语列表"));
    return;
  }
  Controls().questionBar->SetCaption(QString());
  ShowEmptyCard();
  const std::weak_ptr<void> alive = life_.Watch();
  w.WaitSeconds(1, false);
  // An expired watch means this runner was replaced during the wait.
  if (alive.expired()) return;

  Randomize();
  phrase_ = phrases_.at(Random(int(phrases_.size())));
  ShowOnCard(phrase_);
  w.WaitSeconds(1, false);
  if (alive.expired()) return;

  pick_ = *DrawSentencePick(phrase_);
  SetChoices(pick_.offered);
  Controls().questionBar->SetCaption(SentenceQuestion(pick_.position));
  StartAnswerCountdown();
}

bool SentencePickKind::IsRight(const TLabel* choice) const {
  // The position counts from 1 and is range-checked before indexing the phrase.
  return pick_.position >= 1 && pick_.position <= phrase_.size() && choice->Caption() == phrase_.at(pick_.position - 1);
}

}  // namespace morva
