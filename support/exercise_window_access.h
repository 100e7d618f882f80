// What a test sets up in the exercise window that a learner reaches only by playing for a long while:
// a stage already at a later kind, counts for a score card, cards already shown, missing pictures; the
// window's own steps a test checks alone; the path step timer a benchmark times.
#pragma once

#include <QString>

#include "exercises/exercise_window.h"

namespace morva::test {

struct ExerciseWindowTestAccess {
  static ExerciseState& State(ExerciseWindow& window) { return window.state_; }
  static void SetCurrentKind(ExerciseWindow& window, int kind) { window.kind_ = kind; }
  static void StartNextTraining(ExerciseWindow& window) { window.StartNextTraining(); }
  static void FinishExercise(ExerciseWindow& window, const QString& scoreText) { window.FinishExercise(scoreText); }
  static void ShowAnswerMark(ExerciseWindow& window, int x, int y, int mark) { window.ShowAnswerMark(x, y, mark); }
  static void ForgetPictureSets(ExerciseWindow& window) {
    for (TImageList& set : window.pictureSets_) set.Images.clear();
  }
  // As if an exercise had left them running.
  static void StartTimers(ExerciseWindow& window) {
    window.controls_.pathStepTimer.SetEnabled(true);
    window.controls_.answerTimer.SetEnabled(true);
    window.memoriseTimer_.SetEnabled(true);
  }
  static TTimer& PathStepTimer(ExerciseWindow& window) { return window.controls_.pathStepTimer; }
};

inline ExerciseState& StateOf(ExerciseWindow* window) { return ExerciseWindowTestAccess::State(*window); }
inline void SetCurrentKind(ExerciseWindow* window, int kind) { ExerciseWindowTestAccess::SetCurrentKind(*window, kind); }
// Goes on from the kind in hand as 下个训练 on its card does.
inline void StartNextTraining(ExerciseWindow* window) { ExerciseWindowTestAccess::StartNextTraining(*window); }
// Ends the kind in hand on its score card with the counts as they stand.
inline void FinishExercise(ExerciseWindow* window, const QString& scoreText) {
  ExerciseWindowTestAccess::FinishExercise(*window, scoreText);
}

}  // namespace morva::test
