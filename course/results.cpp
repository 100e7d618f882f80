/*
 * Stores a finished item's score in its slot, rebuilds the lesson totals from all slots, and works
 * out which stage buttons open and whether the lesson is passed. For the lesson in hand,
 * RecordLessonResult runs the whole path: RecordItemResult (totals, then buttons), the
 * stageChanged events, SaveLessonProgress, then the upload. The upload is guarded by a
 * comma-separated list of titles already sent. The state these functions share is CurrentLesson,
 * LessonStates, ExerciseResults and the Events() callbacks.
 */
#include "course/results.h"

#include "course/course_events.h"
#include "course/progress_store.h"
#include "platform/text_codec.h"

namespace morva {

QString ScoreText(float score) { return FormatFloat(double(score)); }

void RecomputeLessonTotals(LessonState& lesson, const std::array<ExerciseResult, kItemCount>& results) {
  lesson.score = 0;
  // Slots 0-17 hold kinds 1-18; slot 18 (item 19) is in no total.
  for (int i = 0; i < 18; ++i) lesson.score += results[size_t(i)].score;
  lesson.methodScore = results[19].score + results[20].score + results[21].score;
  lesson.selfUseScore = results[22].score;
}

std::optional<StageButtons> StageButtonsAfterResult(LessonState& lesson,
                                                    const std::array<ExerciseResult, kItemCount>& results) {
  if (lesson.score < PassMark) return std::nullopt;
  // The total reached the mark but some reading mode is still below it, so only method practice
  // opens.
  StageButtons buttons{false, true, false};
  if (results[19].score >= PassMark && results[20].score >= PassMark && results[21].score >= PassMark) {
    buttons = {false, false, true};
    if (results[22].score >= PassMark) {
      // This is the only place passed is set, and nothing here sets it back to 0.
      lesson.passed = 1;
      buttons = {true, true, true};
    }
  }
  return buttons;
}

KindResult RecordItemResult(LessonState& lesson, std::array<ExerciseResult, kItemCount>& results, int slot,
                            float score, int right, int wrong, int quota) {
  KindResult outcome;
  if (slot < 0 || slot >= kItemCount) return outcome;
  ExerciseResult& item = results[size_t(slot)];
  item.score = score;
  item.rightCount = right;
  item.wrongCount = wrong;
  RecomputeLessonTotals(lesson, results);
  outcome.buttons = StageButtonsAfterResult(lesson, results);
  // The comparison is exact: with quota 5, a score of 5 marks the slot passed, while 4.5 clears a
  // mark that an earlier full score set.
  outcome.fullScore = score == float(quota);
  item.passed = outcome.fullScore ? 1 : 0;
  return outcome;
}

bool TitleSent(const std::string& sent, const QString& title) {
  const std::string entry = title.toStdString() + ",";
  for (size_t at = sent.find(entry); at != std::string::npos; at = sent.find(entry, at + 1)) {
    // A match counts only as a whole entry: in "ba,a," the title a is skipped at 1, after b, and
    // found at 3, after a comma.
    if (at == 0 || sent[at - 1] == ',') return true;
  }
  return false;
}

void MarkTitleSent(std::string& sent, const QString& title) { sent += title.toStdString() + ","; }

KindResult RecordLessonResult(int slot, float score, int right, int wrong, int quota, const QString& title,
                              std::string& sentTitles, SentWhen when) {
  if (!ValidLesson(CurrentLesson)) return {};
  const int lessonIndex = CurrentLesson;
  LessonState& lesson = LessonStates[size_t(lessonIndex)];
  const KindResult result = RecordItemResult(lesson, ExerciseResults, slot, score, right, wrong, quota);
  CourseEvents& events = Events();
  if (result.buttons && events.stageChanged) {
    events.stageChanged(Stage::EyeTraining, result.buttons->eyeTraining);
    events.stageChanged(Stage::MethodPractice, result.buttons->methodPractice);
    events.stageChanged(Stage::SelfUse, result.buttons->selfUse);
  }
  SaveLessonProgress(lessonIndex);
  // This is read before marking, so with AtOnce the first result of a title is still sent.
  const bool sentBefore = TitleSent(sentTitles, title);
  if (when == SentWhen::AtOnce) MarkTitleSent(sentTitles, title);  // one entry per recorded result
  if (!sentBefore) {
    const LessonResultUpload upload{lessonIndex, lesson.score, lesson.methodScore, lesson.selfUseScore, title};
    if (events.sendResult) {
      std::function<void(bool)> done;
      if (when == SentWhen::WhenAccepted) {
        // The title is captured by value and the list by reference; the recheck keeps two accepted
        // requests from adding the title twice.
        done = [&sentTitles, title](bool accepted) {
          if (accepted && !TitleSent(sentTitles, title)) MarkTitleSent(sentTitles, title);
        };
      }
      events.sendResult(upload, std::move(done));
    }
  }
  if (events.locksChanged) events.locksChanged();
  return result;
}

}  // namespace morva
