// The learner's progress: lesson states and item results between memory and the tables
// lession_state and score, and how the stored progress shows in the main window.
#pragma once

namespace morva {

// Reads the state of every lesson; raises DbError when the database can't be read.
void LoadLessonStates();
// Reads the state row and the item rows of one lesson (lessonIdx -1: nothing happens).
void LoadLessonProgress(int dj, int lessonIdx);
// Writes them back in one transaction; a failure leaves the stored rows as they were.
void SaveLessonProgress(int dj, int lessonIdx);
// Clears the results of the lesson in hand and closes method practice and independent use.
void ResetLessonProgress();
// The open or locked picture of every lesson in the list.
void UpdateLessonLockIcons();
void EnableEyeTrainingButton(bool on);
void EnableMethodPracticeButton(bool on);
void EnableSelfUseButton(bool on);

// Picture indexes of the lesson list.
constexpr int kOpenLessonImage = 4;
constexpr int kLockedLessonImage = 5;

}  // namespace morva
