// Line reading (线式阅读): lessons 1-2 light each line of a page in two halves, lessons 3-10 show one
// line at a time in the middle of the box, later lessons two lines at a time.
#include "reading/reading_window.h"

namespace morva {

void ReadingWindow::RunLineReadingA() { RunPacedPractice(Routine::LineA); }
void ReadingWindow::RunLineReadingB() { RunPacedPractice(Routine::LineB); }
void ReadingWindow::RunLineReadingC() { RunPacedPractice(Routine::LineC); }

}  // namespace morva
