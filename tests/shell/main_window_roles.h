// The numbered controls of the main window, found by their roles as the learner sees them.
#pragma once

#include <QString>

#include "platform/containers.h"
#include "platform/controls.h"
#include "shell/main_window.h"
#include "shell/windows.h"
#include "tests/support/harness.h"

namespace morva::test {

// The course panel's label of training item `item` (1-18 the kinds, 19-21 the reading modes, 22 free reading).
inline TLabel* CourseItem(int item) {
  return Find<TLabel>(TheMainWindow, QStringLiteral("courseItem%1").arg(item).toLatin1().constData());
}
// The learner clicks lesson `lesson` (0 the first) in the course panel's list.
inline void ClickLesson(int lesson) {
  auto* list = Find<TCategoryButtons>(TheMainWindow, "lessonList");
  ClickAt(list, list->ItemRect(0, lesson).center());
}
// The menu page's label of kind `kind`.
inline TLabel* MenuItem(int kind) {
  return Find<TLabel>(TheMainWindow, QStringLiteral("menuItem%1").arg(kind).toLatin1().constData());
}
// The meditation page's button of track `track` (0-3).
inline TSpeedButton* MeditationButton(int track) {
  return Find<TSpeedButton>(TheMainWindow, QStringLiteral("meditationTrack%1Button").arg(track + 1).toLatin1().constData());
}

}  // namespace morva::test
