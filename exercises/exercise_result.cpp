/*
 * Writes an exercise's result into the lesson's item array and derives the lesson state from it.
 * RecordKindResult fills the kind's slot, recomputes the totals, and then decides the stage
 * buttons and the full-score mark.
 */
#include "exercises/exercise_result.h"

#include "platform/text_codec.h"

namespace morva {

QString ScoreText(float score) { return FormatFloat(double(score)); }

void RecomputeLessonTotals(LessonState& lesson, const std::array<ExerciseResult, kItemCount>& results) {
  lesson.score = 0;
  // Slots 0-17 hold kinds 1-18. Slots 19-21 are the reading modes and slot 22 is free reading.
  for (int i = 0; i < 18; ++i) lesson.score += results[size_t(i)].score;
  lesson.sz_score = results[19].score + results[20].score + results[21].score;
  lesson.zz_score = results[22].score;
}

std::optional<StageButtons> StageButtonsAfterResult(LessonState& lesson,
                                                    const std::array<ExerciseResult, kItemCount>& results) {
  // Below the pass mark nothing is returned, so the caller leaves the buttons as they are.
  if (lesson.score < PassMark) return std::nullopt;
  // Only the second button opens at first. All three reading modes passing open only the third;
  // free reading passing as well opens all three and sets passed.
  StageButtons buttons{false, true, false};
  if (results[19].score >= PassMark && results[20].score >= PassMark && results[21].score >= PassMark) {
    buttons = {false, false, true};
    if (results[22].score >= PassMark) {
      lesson.passed = 1;
      buttons = {true, true, true};
    }
  }
  return buttons;
}

KindResult RecordKindResult(LessonState& lesson, std::array<ExerciseResult, kItemCount>& results, int kind,
                            float score, int right, int wrong, int quota) {
  KindResult outcome;
  if (kind < 1 || kind > 18) return outcome;
  ExerciseResult& slot = results[size_t(kind - 1)];
  slot.score = score;
  slot.isok = right;
  slot.iserr = wrong;
  RecomputeLessonTotals(lesson, results);
  outcome.buttons = StageButtonsAfterResult(lesson, results);
  // An exact float comparison: a score of 9.5 against a quota of 10 is not a full score.
  outcome.fullScore = score == float(quota);
  slot.passed = outcome.fullScore ? 1 : 0;
  return outcome;
}

}  // namespace morva
