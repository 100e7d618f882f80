#include "shell/course_view.h"

#include "course/course_events.h"
#include "course/progress_store.h"
#include "shell/globals.h"
#include "shell/main_window.h"
#include "shell/result_upload.h"

namespace morva {

void UpdateLessonLockIcons() {
  if (!TheMainWindow) return;
  TCategoryButtons* list = TheMainWindow->lessonList;
  if (list->Categories.empty()) return;
  auto& items = list->Categories.front().Items;
  for (int i = 0; i < int(items.size()); ++i) {
    items[size_t(i)].ImageIndex = LessonOpen(i) ? kOpenLessonImage : kLockedLessonImage;
  }
  list->update();
}

void EnableEyeTrainingButton(bool on) {
  if (TheMainWindow) TheMainWindow->eyeQuotientStageButton->SetEnabled(on);
}
void EnableMethodPracticeButton(bool on) {
  if (TheMainWindow) TheMainWindow->methodPracticeButton->SetEnabled(on);
}
void EnableSelfUseButton(bool on) {
  if (TheMainWindow) TheMainWindow->selfUseButton->SetEnabled(on);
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

void DisconnectCourseView() { Events() = {}; }

}  // namespace morva
