// The learner's progress: lesson states and item results between memory and the tables
// lession_state and score.
#pragma once

namespace morva {

// Reads the state of every lesson; raises DbError when the database can't be read.
void LoadLessonStates();
// Reads the state row and the item rows of one lesson (lessonIdx -1: nothing happens).
void LoadLessonProgress(int lessonIdx);
// Writes them back in one transaction; a failure leaves the stored rows as they were. A database that
// can only be read is left alone.
void SaveLessonProgress(int lessonIdx);
// Clears the results of the lesson in hand; method practice and independent use close.
void ResetLessonProgress();
// Whether the list shows lesson idx open: the first always, another once it or the one before it
// is passed.
bool LessonOpen(int idx);

}  // namespace morva
