// What the shell's pages share: the lesson picked, the page entered last, the lesson the progress pages
// show. The course itself is in course/course_state.h.
#pragma once

#include <QString>

#include "course/course_state.h"
#include "shell/windows.h"

namespace morva {

// The lesson item last clicked in the list; -1 before the first click.
extern int SelectedLessonItem;
// Set when the eye-quotient menu page was opened from the tool bar, cleared when the course page was:
// a kind label of the menu then starts without a lesson chosen.
extern bool EyeMenuOpened;
// The lesson whose results the progress pages show.
extern int ScoreChartLesson;

// Puts every global back to its start value (a new program run in the same process, tests).
void ResetGlobals();

}  // namespace morva
