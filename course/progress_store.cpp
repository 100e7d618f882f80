#include "course/progress_store.h"

#include "course/course_events.h"
#include "course/course_state.h"
#include "platform/database.h"

namespace morva {

namespace {

// The course set (column dj) of every row the program stores and reads.
constexpr int kCourseSet = 1;

void CopyState(const RecordSet& rs, LessonState& state) {
  state.score = float(rs.FieldFloat("score"));
  state.methodScore = float(rs.FieldFloat("sz_score"));
  state.selfUseScore = float(rs.FieldFloat("zz_score"));
  state.passed = rs.FieldInt("passed");
}

QString ItemName(int slot) { return QStringLiteral("课程%1").arg(slot + 1); }

// The numbers of every item result back to zero; the names stay.
void ClearItemResults() {
  for (auto& r : ExerciseResults) {
    r.score = 0;
    r.passed = 0;
    r.rightCount = 0;
    r.wrongCount = 0;
    r.timer = 0;
  }
}

}  // namespace

void LoadLessonStates() {
  RecordSet rs(AppDb(), "lession_state", "select * from lession_state where dj=?1 order by id asc", {kCourseSet});
  for (rs.First(); !rs.Eof(); rs.Next()) {
    const int idx = rs.FieldInt("lession_idx");
    if (ValidLesson(idx)) CopyState(rs, LessonStates[size_t(idx)]);  // rows of unknown lessons are skipped
  }
}

void LoadLessonProgress(int lessonIdx) {
  if (!ValidLesson(lessonIdx)) return;
  Database& db = AppDb();
  RecordSet state(db, "lession_state", "select * from lession_state where dj=?1 and lession_idx=?2 order by id asc",
                  {kCourseSet, lessonIdx});
  if (state.RecordCount() > 0) CopyState(state, LessonStates[size_t(lessonIdx)]);

  RecordSet items(db, "score", "select * from score where dj=?1 and lession_idx=?2 order by id asc", {kCourseSet, lessonIdx});
  if (items.RecordCount() == 0) {  // never saved: the lesson starts from nothing
    const int keepCurrent = CurrentLesson;
    CurrentLesson = lessonIdx;
    ResetLessonProgress();
    CurrentLesson = keepCurrent;
    return;
  }
  // Every load starts from cleared results, so a lesson with fewer rows keeps nothing of another lesson.
  ClearItemResults();
  for (int slot = 0; slot < kItemCount && !items.Eof(); ++slot, items.Next()) {
    ExerciseResult& r = ExerciseResults[size_t(slot)];
    r.name = items.FieldText("lession");
    r.score = float(items.FieldFloat("score"));
    r.passed = items.FieldInt("passed");
    r.rightCount = items.FieldInt("isok");
    r.wrongCount = items.FieldInt("iserr");
    r.timer = items.FieldInt("timer");
  }
}

void SaveLessonProgress(int lessonIdx) {
  if (!ValidLesson(lessonIdx)) return;
  Database& db = AppDb();
  if (db.ReadOnly()) return;  // the learner was told once at start-up that results can't be saved
  Transaction tx(db);
  RecordSet state(db, "lession_state", "select * from lession_state where dj=?1 and lession_idx=?2 order by id asc",
                  {kCourseSet, lessonIdx});
  if (state.RecordCount() == 0) {
    state.Append();
  } else {
    state.Edit();
  }
  const LessonState& s = LessonStates[size_t(lessonIdx)];
  state.SetField("lession_idx", lessonIdx);
  state.SetField("score", double(s.score));
  state.SetField("sz_score", double(s.methodScore));
  state.SetField("zz_score", double(s.selfUseScore));
  state.SetField("passed", s.passed);
  state.SetField("dj", kCourseSet);
  state.Post();

  RecordSet items(db, "score", "select * from score where dj=?1 and lession_idx=?2 order by id asc", {kCourseSet, lessonIdx});
  for (int slot = 0; slot < kItemCount; ++slot) {
    // Existing rows are rewritten in id order; the missing ones are appended.
    if (slot < items.RecordCount()) {
      items.First();
      items.MoveBy(slot);
      items.Edit();
    } else {
      items.Append();
    }
    const ExerciseResult& r = ExerciseResults[size_t(slot)];
    items.SetField("score", double(r.score));
    items.SetField("passed", r.passed);
    items.SetField("isok", r.rightCount);
    items.SetField("iserr", r.wrongCount);
    items.SetField("timer", r.timer);
    items.SetField("lession", ItemName(slot));
    items.SetField("lession_idx", lessonIdx);
    items.SetField("dj", kCourseSet);
    items.Post();
  }
  tx.Commit();
}

void ResetLessonProgress() {
  ClearItemResults();
  if (ValidLesson(CurrentLesson)) LessonStates[size_t(CurrentLesson)] = {};
  if (Events().stageChanged) {
    Events().stageChanged(Stage::MethodPractice, false);
    Events().stageChanged(Stage::SelfUse, false);
  }
}

bool LessonOpen(int idx) {
  if (idx == 0) return true;
  if (!ValidLesson(idx)) return false;
  return LessonStates[size_t(idx)].passed != 0 || LessonStates[size_t(idx - 1)].passed != 0;
}

}  // namespace morva
