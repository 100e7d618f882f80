// The items of a lesson: the eighteen eye-quotient exercise kinds (one row each: names, intro text,
// question count, full score, points per question, result title) and the reading items' full scores.
#pragma once

#include <QString>

namespace morva {

constexpr int kKindCount = 18;

struct ExerciseKind {
  int number = 0;       // 1..18
  QString stripName;    // hint of the kind's button in the exercise window's strip
  QString title;        // intro page title
  QString description;  // intro page text, leading blanks included
  int questions = 0;    // questions (or tables, cards) per exercise
  int quota = 0;        // full score; the eighteen add up to 100
  QString points;       // points per question, as the score card writes them
  QString resultTitle;  // on the score card and in the upload ("舒尔特表")
};

// Kind 1..18; any other number gives an empty kind with no questions.
const ExerciseKind& KindInfo(int kind);

// Item 1-18: exercise kinds; 19: unused; 20-22: reading modes 1-3; 23: free reading. Returns the full
// score and writes the points per question; any other number returns 0 and leaves pointsText unchanged.
int GetExerciseQuota(QString& pointsText, int item);
// The short title of a kind on the score card and in the upload; empty outside 1-18.
QString ResultTitle(int kind);

}  // namespace morva
