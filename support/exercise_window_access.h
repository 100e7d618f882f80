// What a test sets up in the exercise window that a learner reaches only by playing for a long while:
// a stage already at a later kind, counts for a score card, cards already shown.
#pragma once

#include "exercises/exercise_window.h"

namespace morva::test {

struct ExerciseWindowTestAccess {
  static ExerciseState& State(ExerciseWindow& window) { return window.state_; }
  static void SetCurrentKind(ExerciseWindow& window, int kind) { window.kind_ = kind; }
};

inline ExerciseState& StateOf(ExerciseWindow* window) { return ExerciseWindowTestAccess::State(*window); }
inline void SetCurrentKind(ExerciseWindow* window, int kind) { ExerciseWindowTestAccess::SetCurrentKind(*window, kind); }

}  // namespace morva::test
