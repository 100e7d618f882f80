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

// The controls of these kinds, found by their roles.
template <class T>
T* KindPart(const QString& role) {
  return Find<T>(TheExerciseWindow, role.toLatin1().constData());
}
inline TSpeedButton* OddOneOutCell(int i) { return KindPart<TSpeedButton>(QStringLiteral("oddOneOutCell%1").arg(i)); }
inline TSpeedButton* RestoredCell(int i) { return KindPart<TSpeedButton>(QStringLiteral("restoredCell%1").arg(i)); }
inline TSpeedButton* OriginalCell(int i) { return KindPart<TSpeedButton>(QStringLiteral("originalCell%1").arg(i)); }
inline TSpeedButton* Candidate(int k) { return KindPart<TSpeedButton>(QStringLiteral("candidate%1").arg(k)); }
inline TPanel* GroupRow(int r) { return KindPart<TPanel>(QStringLiteral("groupRow%1").arg(r)); }
inline TSpeedButton* GroupRowPicture(int r, int j) {
  return KindPart<TSpeedButton>(QStringLiteral("groupRow%1Picture%2").arg(r).arg(j));
}
inline int GroupRowsShowing() {
  int n = 0;
  for (int r = 0; r < 4; ++r) n += GroupRow(r)->Visible() ? 1 : 0;
  return n;
}
// Colour card `i` in the order the cards flash.
inline ColourCard* ColourCardAt(int i) { return KindPart<ColourCard>(QStringLiteral("colourCard%1").arg(i)); }
inline TSpeedButton* PairCard(int i) { return KindPart<TSpeedButton>(QStringLiteral("pairCard%1").arg(i)); }
inline TImage* LearnerImage() { return KindPart<TImage>(QStringLiteral("learnerImage")); }
inline TImage* ModelImage() { return KindPart<TImage>(QStringLiteral("modelImage")); }
inline TLabel* Swatch(QRgb colour) {
  const struct {
    QRgb colour;
    const char* role;
  } swatches[4] = {{kMandalaGreen, "greenSwatch"}, {kMandalaRed, "redSwatch"}, {kMandalaYellow, "yellowSwatch"},
                   {kMandalaBlue, "blueSwatch"}};
  for (const auto& s : swatches)
    if (s.colour == colour) return Find<TLabel>(TheExerciseWindow, s.role);
  return nullptr;
}

// The swatch that colours a seed point of the model right, or 0 for a point that stays white.
inline QRgb MandalaComplement(QRgb model) {
  if ((model & 0xFFFFFF) == 0xFFFFFF) return 0;
  if (qRed(model) >= 0xFB && qGreen(model) >= 0xFB) return kMandalaBlue;
  if (qRed(model) >= 0xFB) return kMandalaGreen;
  if (qGreen(model) >= 0xFB) return kMandalaRed;
  return kMandalaYellow;
}

// Colours up to `regions` regions of the running mandala card right, as the model showed them; stops
// once the card is judged.
inline void ColourMandala(int regions = 100) {
  auto* kind = dynamic_cast<MandalaCardKind*>(TheExerciseWindow->Runner());
  const int question = TheExerciseWindow->State().questionIndex;
  const QImage model = ModelImage()->Picture();
  for (const QPoint& p : MandalaSeedPoints(kind->CardNumber())) {
    const QRgb swatch = MandalaComplement(model.pixel(p));
    if (!swatch) continue;
    if (regions-- <= 0) return;
    Click(Swatch(swatch));
    ClickAt(LearnerImage(), p);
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
    case 12: Click(dynamic_cast<OddOneOutKind*>(TheExerciseWindow->Runner())->OddButton()); return true;
    case 13: ColourMandala(); return true;
    case 14: {
      auto* k = dynamic_cast<BackInPlaceKind*>(TheExerciseWindow->Runner());
      std::vector<std::pair<int, int>> moves;  // candidate, cell
      for (int i = 0; i < 9; ++i)
        if (RestoredCell(i)->Glyph.isNull()) moves.emplace_back(k->CandidateFor(i), i);
      for (const auto& [c, i] : moves) {
        Click(Candidate(c));
        Click(RestoredCell(i));
      }
      return true;
    }
    case 16: Click(dynamic_cast<GroupFlashKind*>(TheExerciseWindow->Runner())->FlashedRow()); return true;
    case 17:
      for (int i = 0; i < 5; ++i) Click(ColourCardAt(i));
      return true;
    case 18: {
      auto* k = dynamic_cast<PicturePairsKind*>(TheExerciseWindow->Runner());
      std::vector<std::pair<int, int>> pairs;
      for (int a = 0; a < 6; ++a) pairs.emplace_back(a, k->PairOf(a));
      for (const auto& [a, b] : pairs) {
        Click(PairCard(a));
        Click(PairCard(b));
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
