/*
 * Routes the course's events to the main window and to the background upload. ConnectCourseView
 * fills the shared CourseEvents callbacks. Each helper checks TheMainWindow first, so an event
 * that arrives while no main window exists does nothing.
 */
#include "shell/course_view.h"

#include "course/course_events.h"
#include "course/progress_store.h"
#include "shell/globals.h"
#include "shell/main_window.h"
#include "shell/result_upload.h"

namespace morva {

void UpdateLessonLockIcons() {
  if (TheMainWindow) TheMainWindow->ShowLessonLocks();
}

void EnableEyeTrainingButton(bool on) {
  if (TheMainWindow) TheMainWindow->EnableEyeQuotientStage(on);
}
void EnableMethodPracticeButton(bool on) {
  if (TheMainWindow) TheMainWindow->EnableMethodPractice(on);
}
void EnableSelfUseButton(bool on) {
  if (TheMainWindow) TheMainWindow->EnableSelfUse(on);
}

void ConnectCourseView() {
  CourseEvents& events = Events();
  events.stageChanged = [](Stage stage, bool open) {
    switch (stage) {
      case Stage::EyeTraining: EnableEyeTrainingButton(open); break;
      case Stage::MethodPractice: EnableMethodPracticeButton(open); break;
      case Stage::SelfUse: EnableSelfUseButton(open); break;
    }
  };
  events.locksChanged = [] { UpdateLessonLockIcons(); };
  events.sendResult = [](const LessonResultUpload& upload, std::function<void(bool)> done) {
    SendResultInBackground(upload, std::move(done));
  };
}

// Replaces the whole events object with a default one. This clears every callback, including any
// set outside ConnectCourseView.
void DisconnectCourseView() { Events() = {}; }

}  // namespace morva
