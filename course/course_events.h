// How the windows learn that the course changed. The course calls these hooks; the main window (or a
// test) sets them. An unset hook means nobody listens.
#pragma once

#include <QString>
#include <functional>

namespace morva {

// The three stages of a lesson, as the lesson entry page offers them.
enum class Stage { EyeTraining, MethodPractice, SelfUse };

// A lesson result on its way to the web service.
struct LessonResultUpload {
  int lessonIndex = 0;
  float eyeScore = 0;
  float methodScore = 0;
  float selfUseScore = 0;
  QString title;  // the item's result title
};

struct CourseEvents {
  // A stage of the lesson in hand opened or closed.
  std::function<void(Stage, bool open)> stageChanged;
  // The passed state of a lesson changed: the lock icons of the list are due for a refresh.
  std::function<void()> locksChanged;
  // A result is to be sent; `done` is told whether the service took it. Sending must not hold the
  // caller: the request runs in the background.
  std::function<void(const LessonResultUpload&, std::function<void(bool accepted)> done)> sendResult;
};

// The one set of hooks of the program.
CourseEvents& Events();

}  // namespace morva
