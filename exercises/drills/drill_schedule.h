// The drills' clocks and counts without widgets: the three-digit countdown box, the word-group interval,
// and the figure clock that grows, holds and resets the expanding figure.
#pragma once

#include <array>

namespace morva {

// Pictures of the hundreds, tens and units digit for a value of 0-999 (clamped): picture 10 is the
// unlit digit that stands for leading zeros; the units digit always shows its figure.
std::array<int, 3> CountdownPictures(int value);

// The word groups' interval: 50 to 900 ms as chosen; anything else means the usual 300 ms.
constexpr int kWordGroupDefaultMs = 300;
constexpr int kWordGroupMinMs = 50;
constexpr int kWordGroupMaxMs = 900;
int WordGroupIntervalMs(int requested);
// Seconds on the clock of each drill.
constexpr int kWordGroupSeconds = 60;
constexpr int kFigureLeadInSeconds = 3;
constexpr int kMovingTextSeconds = 60;
constexpr int kColourCardSeconds = 30;

// The figure clock ticks once a second through cycles of 18 ticks: ticks 1-15 grow the figure by
// 20 pixels with a beat and count 1-15 on the box, ticks 16 and 17 hold it, tick 18 starts it small
// again and counts the cycle; after the fourth cycle the clock stops.
struct FigureCycle {
  int tick = 0;   // tick number within the cycle, 0-17
  int size = 20;  // figure size in pixels
  int rounds = 0; // cycles completed
};
constexpr int kFigureStartSize = 20;
constexpr int kFigureStep = 20;
constexpr int kFigureRounds = 4;

struct FigureTick {
  bool grow = false;     // draw the figure at the new, larger size, with a beat
  int countdown = -1;    // value for the countdown box, -1 = unchanged
  bool reset = false;    // clear the surface and draw the figure at its start size
  bool stop = false;     // the last cycle is done
};
FigureTick AdvanceFigureClock(FigureCycle& cycle);

}  // namespace morva
