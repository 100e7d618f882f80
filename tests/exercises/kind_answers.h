// How a test answers the questions of the kinds as a learner does: it finds the question on the screen
// (the count choices, the ring, the choice bars, the table) and clicks the right or a wrong answer.
#pragma once

#include <QImage>
#include <optional>

#include "exercises/exercise_window.h"
#include "exercises/kinds/flash_cards.h"
#include "exercises/kinds/sentence_pick.h"
#include "exercises/kinds/two_targets.h"
#include "platform/radio_button.h"
#include "shell/globals.h"
#include "tests/exercises/exercise_windows_fixture.h"
#include "tests/support/harness.h"

namespace morva::test {

inline bool AnswerTimeLeft() { return TheExerciseWindow && Find<TPanel>(TheExerciseWindow, "questionBar")->Visible() && TheExerciseWindow->SecondsLeft() > 0 && !TheExerciseWindow->State().answered; }

inline TRadioButton* CountChoice(int i) {
  return Find<TPanel>(TheExerciseWindow, "countQuestionPanel")->findChild<TRadioButton*>(QStringLiteral("countChoice%1").arg(i));
}
inline TLabel* CardChoice(int i) { return Find<TPanel>(TheExerciseWindow, "flashCardPanel")->findChild<TLabel*>(QStringLiteral("choice%1").arg(i)); }
inline TLabel* Card() { return Find<TPanel>(TheExerciseWindow, "flashCardPanel")->findChild<TLabel*>(QStringLiteral("cardLabel")); }
// The board of kind 6: ring button 0..15 and the two targets in its middle.
inline TSpeedButton* RingButton(int i) {
  return Find<TPanel>(TheExerciseWindow, "twoTargetsPanel")->findChild<TSpeedButton*>(QStringLiteral("ringButton%1").arg(i));
}
inline TSpeedButton* FirstTarget() { return Find<TSpeedButton>(TheExerciseWindow, "firstTarget"); }
inline TSpeedButton* SecondTarget() { return Find<TSpeedButton>(TheExerciseWindow, "secondTarget"); }

// Kinds 1-5: the count question is up and takes an answer.
inline bool CountQuestionUp() { return Find<TPanel>(TheExerciseWindow, "countQuestionPanel")->Visible() && Find<TPanel>(TheExerciseWindow, "countQuestionPanel")->Enabled() && AnswerTimeLeft(); }
// Kind 6: the board is up and nothing is clicked yet.
inline bool BoardUp() {
  return Find<TPanel>(TheExerciseWindow, "twoTargetsPanel")->Visible() && Find<TPanel>(TheExerciseWindow, "twoTargetsPanel")->Enabled() && TheExerciseWindow->State().stepCount == 0 && AnswerTimeLeft();
}
// Kinds 7-10 and 15: the four choices are up.
inline bool ChoicesUp() {
  return Find<TPanel>(TheExerciseWindow, "flashCardPanel")->Visible() && Find<TPanel>(TheExerciseWindow, "flashCardPanel")->Enabled() && CardChoice(0) && CardChoice(0)->Visible() &&
         CardChoice(0)->Enabled() && AnswerTimeLeft();
}

// How often the target stood among the pictures shown, from the window's record of them.
inline int RecordedTargetCount() {
  int n = 0;
  for (int p : TheExerciseWindow->State().shownSequence) n += p == TheExerciseWindow->State().targetPicture ? 1 : 0;
  return n;
}
inline TRadioButton* CountChoiceShowing(int n) {
  for (int i = 0; i < 4; ++i) {
    if (CountChoice(i)->Caption() == QString::number(n)) return CountChoice(i);
  }
  return nullptr;
}
inline TRadioButton* WrongCountChoice(int n) {
  for (int i = 0; i < 4; ++i) {
    if (CountChoice(i)->Caption() != QString::number(n)) return CountChoice(i);
  }
  return nullptr;
}
// The ring button showing the same picture as `target`, skipping `besides`.
inline TSpeedButton* RingButtonLike(const TSpeedButton* target, const TSpeedButton* besides = nullptr) {
  for (int b = 0; b < 16; ++b) {
    TSpeedButton* ring = RingButton(b);
    if (ring != besides && ring->Glyph == target->Glyph) return ring;
  }
  return nullptr;
}
// The text of the choice that is right: the group flashed, or the character of the flashed phrase at
// the position the question asks for.
inline QString RightCardText() {
  if (auto* flash = dynamic_cast<FlashCardKind*>(TheExerciseWindow->Runner())) return flash->FlashedText();
  if (auto* pick = dynamic_cast<SentencePickKind*>(TheExerciseWindow->Runner())) {
    const int n = Find<TPanel>(TheExerciseWindow, "questionBar")->Caption().mid(4, 1).toInt();
    return pick->FlashedText().mid(n - 1, 1);
  }
  return {};
}
inline TLabel* CardChoiceShowing(const QString& text, bool equal = true) {
  for (int i = 0; i < 4; ++i) {
    if ((CardChoice(i)->Caption() == text) == equal) return CardChoice(i);
  }
  return nullptr;
}

// Whether one of these kinds asks its question now.
inline bool QuestionAsked() {
  const int kind = TheExerciseWindow->CurrentKind();
  return (kind >= 1 && kind <= 5 && CountQuestionUp()) || (kind == 6 && BoardUp()) ||
         (((kind >= 7 && kind <= 10) || kind == 15) && ChoicesUp());
}

// Answers the question of the kind in hand right, when one of these kinds asks one now; false otherwise.
inline bool AnswerRightIfAsked() {
  const int kind = TheExerciseWindow->CurrentKind();
  if (kind >= 1 && kind <= 5 && CountQuestionUp()) {
    Click(CountChoiceShowing(RecordedTargetCount()));
    return true;
  }
  if (kind == 6 && BoardUp()) {
    TSpeedButton* first = RingButtonLike(FirstTarget());
    TSpeedButton* second = RingButtonLike(SecondTarget(), first);
    Click(first);
    Click(second);
    return true;
  }
  if (((kind >= 7 && kind <= 10) || kind == 15) && ChoicesUp()) {
    Click(CardChoiceShowing(RightCardText()));
    return true;
  }
  return false;
}

}  // namespace morva::test
