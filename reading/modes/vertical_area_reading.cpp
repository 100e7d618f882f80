// Vertical (直式阅读) and area reading (面式阅读): a page at a time, lit one, two or three lines a step
// down the page, with the beat of the media player in the first five lessons.
#include "reading/reading_window.h"

namespace morva {

void ReadingWindow::RunVerticalReadingA() { RunPacedPractice(Routine::VerticalA); }

// The unit of two lines is the later lessons'; `mode` is the mode its loops run under (2).
void ReadingWindow::RunVerticalReadingB(int mode) { RunPacedPractice(mode == 2 ? Routine::VerticalB : Routine::None); }

void ReadingWindow::RunAreaReading() { RunPacedPractice(Routine::Area); }

}  // namespace morva
