// What the end of an exercise does to the lesson's progress: the kind's slot, the lesson totals, the
// stage buttons that open, the lesson's pass and the full-score mark. No widgets here.
#pragma once

#include <QString>
#include <array>
#include <optional>
#include <string>

#include "course/course_state.h"
#include "course/stage_rules.h"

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

// Stores a finished item (slot 0-24: kinds 1-18 in 0-17, reading modes in 19-22) and brings the lesson
// up to date. quota is the item's full score. A slot outside 0-24 changes nothing.
KindResult RecordItemResult(LessonState& lesson, std::array<ExerciseResult, kItemCount>& results, int slot,
                            float score, int right, int wrong, int quota);

// The titles already sent in a run, kept as "a,b,": a title counts as sent only as a whole entry.
bool TitleSent(const std::string& sent, const QString& title);
void MarkTitleSent(std::string& sent, const QString& title);

// When a title joins the list of those sent: at once (a later result of the same title is never
// sent), or only once the service took it.
enum class SentWhen { AtOnce, WhenAccepted };

// The end of a recorded item of the lesson in hand (CurrentLesson): stores it, tells the windows which
// stages open, saves the lesson's progress, sends the lesson totals under `title` unless that title was
// sent already, and tells that the lock icons are due. Nothing happens without a lesson in hand.
// A save that fails raises DbError after the result is in memory. With SentWhen::WhenAccepted the
// title joins sentTitles when the service's answer arrives, so sentTitles must outlive the request
// (a window's field: the windows live for the whole run).
KindResult RecordLessonResult(int slot, float score, int right, int wrong, int quota, const QString& title,
                              std::string& sentTitles, SentWhen when = SentWhen::AtOnce);

}  // namespace morva
