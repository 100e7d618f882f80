// A learner who knows the answers: answers the running question of a kind right, through the same
// clicks a learner makes. For the kinds of the picture, mandala and card families and the Schulte table.
#pragma once

#include <functional>
#include <map>

#include "exercises/exercise_window.h"
#include "exercises/kinds/back_in_place.h"
#include "exercises/kinds/colour_order.h"
#include "exercises/kinds/group_flash.h"
#include "exercises/kinds/mandala_card.h"
#include "exercises/kinds/logic/mandala_fill.h"
#include "exercises/kinds/odd_one_out.h"
#include "exercises/kinds/picture_pairs.h"
#include "shell/globals.h"
#include "platform/scheduler.h"
#include "tests/exercises/kind_answers.h"
#include "tests/support/harness.h"

namespace morva::test {

inline QRgb MandalaComplement(QRgb model) {
  if ((model & 0xFFFFFF) == 0xFFFFFF) return 0;
  if (qRed(model) >= 0xFB && qGreen(model) >= 0xFB) return kMandalaBlue;
  if (qRed(model) >= 0xFB) return kMandalaGreen;
  if (qGreen(model) >= 0xFB) return kMandalaRed;
  return kMandalaYellow;
}

// Colours up to `regions` regions of the running mandala card right; stops once the card is judged.
inline void ColourMandala(int regions = 100) {
  auto* kind = dynamic_cast<MandalaCardKind*>(TheExerciseWindow->Runner());
  const int question = TheExerciseWindow->State().questionIndex;
  const QRgb swatches[4] = {kMandalaGreen, kMandalaRed, kMandalaYellow, kMandalaBlue};
  for (const QPoint& p : MandalaSeedPoints(kind->card)) {
    const QRgb swatch = MandalaComplement(kind->model.pixel(p));
    if (!swatch) continue;
    if (regions-- <= 0) return;
    for (int i = 0; i < 4; ++i)
      if (swatches[i] == swatch) Click(kind->swatches[size_t(i)]);
    ClickAt(kind->learnerImage, p);
    if (TheExerciseWindow->State().questionIndex != question || TheExerciseWindow->CurrentKind() != 13) return;
  }
}

// Answers the running question of `kind` right; false for a kind it does not know.
inline bool AnswerRight(int kind) {
  switch (kind) {
    case 11:
      for (int n = 1, cells = TheExerciseWindow->State().cellCount; n <= cells; ++n)
        if (TLabel* cell = SchulteCellWith(n)) Click(cell);
      return true;
    case 12: {
      auto* k = dynamic_cast<OddOneOutKind*>(TheExerciseWindow->Runner());
      Click(k->buttons[size_t(k->question.oddPlace)]);
      return true;
    }
    case 13: ColourMandala(); return true;
    case 14: {
      auto* k = dynamic_cast<BackInPlaceKind*>(TheExerciseWindow->Runner());
      std::vector<std::pair<int, int>> moves;  // candidate, cell
      for (int i = 0; i < 9; ++i)
        if (k->shown[size_t(i)] < 0)
          for (int c = 0; c < 6; ++c)
            if (k->candidatePictures[size_t(c)] == k->groupPictures[size_t(i)]) moves.emplace_back(c, i);
      for (const auto& [c, i] : moves) {
        Click(k->candidates[size_t(c)]);
        Click(k->cells[size_t(i)]);
      }
      return true;
    }
    case 16: Click(dynamic_cast<GroupFlashKind*>(TheExerciseWindow->Runner())->rows[0]); return true;
    case 17: {
      auto* k = dynamic_cast<ColourOrderKind*>(TheExerciseWindow->Runner());
      for (ColourCard* card : k->cards) Click(card);
      return true;
    }
    case 18: {
      auto* k = dynamic_cast<PicturePairsKind*>(TheExerciseWindow->Runner());
      const auto picture = k->board.picture;
      std::vector<std::pair<int, int>> pairs;
      for (int a = 0; a < 6; ++a)
        for (int b = 6; b < 12; ++b)
          if (picture[size_t(a)] == picture[size_t(b)]) pairs.emplace_back(a, b);
      for (const auto& [a, b] : pairs) {
        Click(k->cards[size_t(a)]);
        Click(k->cards[size_t(b)]);
      }
      return true;
    }
    default:
      if ((kind >= 1 && kind <= 10) || kind == 15) {
        // These kinds show their pictures or cards first: wait until the question is asked, then answer.
        const int question = TheExerciseWindow->State().questionIndex;
        bool answered = false;
        Scheduler& s = Scheduler::Instance();
        s.AddAction(QStringLiteral("answer kind %1").arg(kind), std::nullopt, [] { return QuestionAsked(); },
                    [&] { answered = AnswerRightIfAsked(); });
        s.RunUntil([&] { return answered && (TheExerciseWindow->State().questionIndex != question || ScoreCardUp() || !TheExerciseWindow->Visible()); },
                   s.NowMs() + 600'000);
        return answered;
      }
      return false;
  }
}

}  // namespace morva::test
