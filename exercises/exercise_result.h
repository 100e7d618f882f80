// What the end of an exercise does to the lesson's progress: the kind's slot, the lesson totals, the
// stage buttons that open, the lesson's pass and the full-score mark. No widgets here.
#pragma once

#include <QString>
#include <array>
#include <optional>

#include "shell/globals.h"
#include "shell/lesson_rules.h"

namespace morva {

// The score as the card and the finish call write it: shortest decimal text, "." as the point.
QString ScoreText(float score);

// Lesson totals from the item results: the 18 kinds, reading modes 1-3, free reading.
void RecomputeLessonTotals(LessonState& lesson, const std::array<ExerciseResult, kItemCount>& results);

// The stage buttons for a lesson whose eye-quotient total reached the pass mark, and the lesson's
// pass when every stage did; nothing (buttons left as they are) below the mark. Never clears passed.
std::optional<StageButtons> StageButtonsAfterResult(LessonState& lesson,
                                                    const std::array<ExerciseResult, kItemCount>& results);

struct KindResult {
  std::optional<StageButtons> buttons;  // to switch, when the total reached the pass mark
  bool fullScore = false;               // the kind's slot was marked passed
};

// Stores a finished kind (1-18) in its slot and brings the lesson up to date. quota is the kind's full
// score. A kind outside 1-18 changes nothing.
KindResult RecordKindResult(LessonState& lesson, std::array<ExerciseResult, kItemCount>& results, int kind,
                            float score, int right, int wrong, int quota);

}  // namespace morva
