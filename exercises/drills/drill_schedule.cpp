/*
 * Pure clock arithmetic for the drills: digit pictures for the countdown box, the checked
 * word-group interval, and one step of the figure clock's state.
 */
#include "exercises/drills/drill_schedule.h"

#include <algorithm>

namespace morva {

std::array<int, 3> CountdownPictures(int value) {
  value = std::clamp(value, 0, 999);
  const int hundreds = value / 100;
  const int tens = (value % 100) / 10;
  const int units = value % 10;
  constexpr int kBlank = 10;
  // Tens is blanked only when hundreds is also zero: 7 gives {10, 10, 7}, and 105 gives {1, 0, 5}.
  return {hundreds == 0 ? kBlank : hundreds, hundreds == 0 && tens == 0 ? kBlank : tens, units};
}

int WordGroupIntervalMs(int requested) {
  return requested >= kWordGroupMinMs && requested <= kWordGroupMaxMs ? requested : kWordGroupDefaultMs;
}

FigureTick AdvanceFigureClock(FigureCycle& cycle) {
  FigureTick result;
  int t = cycle.tick;
  if (t < 15) {
    result.grow = true;
    result.countdown = t + 1;
    cycle.size += kFigureStep;
  } else if (t > 16) {
    t = -1;
    cycle.size = kFigureStartSize;
    result.reset = true;
    cycle.rounds += 1;
    result.stop = cycle.rounds >= kFigureRounds;
  }
  cycle.tick = t + 1;
  return result;
}

}  // namespace morva
