// How the course shows in the main window: the lock icons of the lesson list and the stage buttons of
// the lesson entry page, kept up to date through the course's events.
#pragma once

namespace morva {

// Picture indexes of the lesson list.
constexpr int kOpenLessonImage = 4;
constexpr int kLockedLessonImage = 5;

// The open or locked picture of every lesson in the list.
void UpdateLessonLockIcons();
void EnableEyeTrainingButton(bool on);
void EnableMethodPracticeButton(bool on);
void EnableSelfUseButton(bool on);

// Connects the course's events to the main window (stages, lock icons) and to the background result
// upload; DisconnectCourseView undoes it.
void ConnectCourseView();
void DisconnectCourseView();

}  // namespace morva
