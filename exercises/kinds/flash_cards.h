// The card kinds: a card flashes in the middle of flashCardPanel and four choices come up as large text bars.
// Kinds 7-10 flash seven characters of a pool and ask for the group; kind 15 flashes a nine-character
// phrase and asks for the character at a position. Seven questions, 1 point each.
#pragma once

#include <QByteArray>
#include <QString>
#include <array>

#include "exercises/kinds/kind_controls.h"
#include "exercises/kinds/kind_runner.h"

namespace morva {

class TLabel;

// What the card kinds share: the card and the four choices on flashCardPanel, the answer and its guard.
class CardKind : public KindRunner {
 public:
  explicit CardKind(ExerciseWindow& window);
  ~CardKind() override;
  TPanel* MarkPanel() const override;

  // A click on one of the four choices.
  void ChoiceClicked(TLabel* choice);
  void HighlightChoice(TLabel* choice);
  void UnhighlightChoice(TLabel* choice);
  // What the card flashed in the question up now, as the learner read it.
  virtual QString FlashedText() const = 0;

 protected:
  // flashCardPanel shown, the card placed in its middle, empty and shown; the choices hidden and enabled.
  void ShowEmptyCard();
  void ShowOnCard(const QString& text);
  // The card gone, and the four choices placed across the panel with these captions (still hidden).
  void SetChoices(const std::array<QString, 4>& captions);
  void StartAnswerCountdown();
  virtual bool IsRight(const TLabel* choice) const = 0;
  RunnerLife life_;

 private:
  TLabel* cardLabel_ = nullptr;
  std::array<TLabel*, 4> choices_{};
};

class FlashCardKind : public CardKind {
 public:
  FlashCardKind(ExerciseWindow& window, int kind);
  void SetupQuestion() override;
  QPoint TimeoutMarkPosition() const override;
  // One question: the empty card, the group flashed for half a second, the four choices.
  void ShowFlashCard(const QByteArray& pool);
  QString FlashedText() const override;

 protected:
  bool IsRight(const TLabel* choice) const override;

 private:
  QByteArray pool_;
  QString group_;  // the flashed characters
};

}  // namespace morva
