// The moving text without widgets: where each character of a line, a column, a corner copy and the
// highlighted pair goes, how the copies move step by step, and the runs and passes of a phase.
#pragma once

#include <QPoint>
#include <QRect>
#include <functional>
#include <vector>

namespace morva {

// Training texts.
inline constexpr char16_t kLongSpanText[] = u"澄朗快速阅读训练";
inline constexpr char16_t kShortSpanText[] = u"澄朗快速阅读";

// A line of n characters across width W at height y: cell = W / n, each character cw wide and h high
// in the middle of its cell.
std::vector<QRect> LineCells(int W, int n, int cw, int h, int y);
// A column of n characters down height H at x: cell = H / n, each w wide and h high.
std::vector<QRect> ColumnCells(int H, int n, int w, int h, int x);
// The highlighted pair either side of the centre (cx, cy): n characters of width cw, th high, 80 pixels
// from the centre line. Left copy first, then the right copy.
struct HighlightCells {
  std::vector<QRect> left;
  std::vector<QRect> right;
  int leftLit = -1;   // index of the highlighted character in the left copy, -1 none
  int rightLit = -1;  // the same in the right copy
};
HighlightCells HighlightPairCells(int cx, int cy, int n, int cw, int th, int step);
// The area erased for the left copy: tw is the width of the whole text.
QRect HighlightEraseRect(int cx, int cy, int tw, int th);

// Positions after k steps from the start of a phase.
struct UpDownRows { int top; int bottom; };
UpDownRows UpDownAt(int H, int h, int k);          // 10 pixels a step
struct LeftRightColumns { int left; int right; };
LeftRightColumns LeftRightAt(int W, int w, int k); // 15 pixels a step
// The four corner copies of a text tw wide and th high: (x, y), (x, H - y - th), (W - tw - x, y),
// (W - tw - x, H - y - th), with x = 20 + 15k and y = 20 + 10k.
std::vector<QPoint> CornerCopiesAt(int W, int H, int tw, int th, int k);

// A moving phase: up to `passes` passes, each an inward run then an outward run. The runs go on while
// their condition holds for the current step count k.
struct MovingPhase {
  std::function<bool(int k)> inward;
  std::function<bool(int k)> outward;
  int passes = 3;
};
MovingPhase UpDownPhase(int W, int H, int h);
MovingPhase LeftRightPhase(int W, int H, int w);
MovingPhase CornerPhase(int W, int H, int tw, int th);

// What a phase does with the surface and the clock. erase/draw take the step count k of the copies.
// clockHolds: the phase's clock test (made after each step's drawing). wait: the step time; false
// when the drill was stopped, which ends the phase at once.
struct PhaseHooks {
  std::function<void(int k)> erase;
  std::function<void(int k)> draw;
  std::function<bool()> clockHolds;
  std::function<bool()> wait;
};
// Runs a moving phase; returns the number of steps made.
int RunMovingPhase(const MovingPhase& phase, const PhaseHooks& hooks);

// The highlight phase: passes of n + 1 steps (p = 0 … n) while the passes done are fewer than
// passesAllowed() (the seconds left on the clock). Each step erases the left copy, draws the pair at
// step p and waits. Returns the number of passes made.
struct HighlightHooks {
  std::function<int()> passesAllowed;
  std::function<void()> erase;
  std::function<void(int p)> draw;
  std::function<bool()> wait;
};
int RunHighlightPasses(int n, const HighlightHooks& hooks);

}  // namespace morva
