// The eighteen eye-quotient exercise kinds: their names, intro texts and question counts, and which of
// them this build can run.
#pragma once

#include <QString>

namespace morva {

constexpr int kKindCount = 18;

struct ExerciseKind {
  QString stripName;    // hint of the kind's button in the strip
  QString title;        // intro page title
  QString description;  // intro page text, leading blanks included
  int questions = 0;    // questions (or tables, cards) per exercise
};

// Kind 1..18; any other number gives an empty kind with no questions.
const ExerciseKind& KindInfo(int kind);

// Whether the exercise window can run this kind yet. The others are left out of a lesson's
// sequence and refused as single exercises.
bool KindAvailable(int kind);
// The first runnable kind from `kind` on (kind itself included); 0 when there is none up to 18.
int NextAvailableKind(int kind);

}  // namespace morva
