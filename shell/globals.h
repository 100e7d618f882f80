// What the shell's pages share: the lesson picked, the page entered last, the lesson the progress pages
// show. The course itself is in course/course_state.h.
#pragma once

#include <QString>

#include "course/course_state.h"
#include "shell/windows.h"

namespace morva {

// The lesson item last clicked in the list; -1 before the first click.
extern int SelectedLessonItem;
// 1 after the eye-quotient menu page was opened from the tool bar, -1 after the course page was.
extern int EyeMenuEntered;
// The lesson whose results the progress pages show.
extern int ScoreChartLesson;

// Puts every global back to its start value (a new program run in the same process, tests).
void ResetGlobals();

}  // namespace morva
