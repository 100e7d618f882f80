/*
 * Turns step counts and screen sizes into the moving text's rectangles and run conditions. It runs
 * phases that act only through hooks to erase, draw, test the clock and wait, so all drawing and
 * timing stay with the caller.
 */
#include "exercises/drills/text_motion.h"

#include "exercises/drills/figure_geometry.h"

namespace morva {

std::vector<QRect> LineCells(int W, int n, int cw, int h, int y) {
  std::vector<QRect> cells;
  if (n <= 0) return cells;
  const int cell = W / n;
  // The remainder W % n joins the centring offset: W = 1005, n = 8 and cw = 100 give a cell of 125
  // and x0 = (125 + 5 - 100) / 2 = 15.
  const int x0 = (cell + W % n - cw) / 2;
  for (int i = 0; i < n; ++i) cells.push_back(RectLTRB(x0 + i * cell, y, x0 + i * cell + cw, y + h));
  return cells;
}

std::vector<QRect> ColumnCells(int H, int n, int w, int h, int x) {
  std::vector<QRect> cells;
  if (n <= 0) return cells;
  const int cell = H / n;
  const int y0 = (cell + H % n - h) / 2;
  for (int i = 0; i < n; ++i) cells.push_back(RectLTRB(x, y0 + i * cell, x + w, y0 + i * cell + h));
  return cells;
}

HighlightCells HighlightPairCells(int cx, int cy, int n, int cw, int th, int step) {
  HighlightCells cells;
  // The left copy ends 80 pixels left of cx, and the right copy starts 80 pixels right of it.
  const int xl = cx - n * cw - 80;
  const int xr = cx + 80;
  for (int i = 0; i < n; ++i) {
    cells.left.push_back(RectLTRB(xl + i * cw, cy, xl + (i + 1) * cw, cy + th));
    cells.right.push_back(RectLTRB(xr + i * cw, cy, xr + (i + 1) * cw, cy + th));
  }
  // Any step outside 0 to n - 1, such as the last step p = n of a highlight pass, lights no
  // character.
  if (step >= 0 && step < n) {
    cells.leftLit = n - step - 1;
    cells.rightLit = step;
  }
  return cells;
}

QRect HighlightEraseRect(int cx, int cy, int tw, int th) { return RectLTRB(cx - tw - 80, cy, cx - 80, cy + th); }

UpDownRows UpDownAt(int H, int h, int k) { return {10 * k, H - h - 10 * k}; }

LeftRightColumns LeftRightAt(int W, int w, int k) { return {15 * k, W - w - 15 * k}; }

std::vector<QPoint> CornerCopiesAt(int W, int H, int tw, int th, int k) {
  const int x = 20 + 15 * k;
  const int y = 20 + 10 * k;
  return {QPoint(x, y), QPoint(x, H - y - th), QPoint(W - tw - x, y), QPoint(W - tw - x, H - y - th)};
}

MovingPhase UpDownPhase(int /*W*/, int H, int h) {
  const int limit = H / 2 - h - 10;
  // The outward run stops at k = 1, not 0, so later passes start one step in.
  return {[limit](int k) { return 10 * k < limit; }, [](int k) { return 10 * k > 10; }};
}

MovingPhase LeftRightPhase(int W, int /*H*/, int w) {
  const int limit = W / 2 - w - 15;
  return {[limit](int k) { return 15 * k < limit; }, [](int k) { return 15 * k > 15; }};
}

MovingPhase CornerPhase(int W, int H, int tw, int th) {
  return {[=](int k) { return 20 + 15 * k + tw < W / 2 - 80 && 20 + 10 * k + th < H / 2 - 50; },
          [](int k) { return 20 + 15 * k > 35; }};
}

int RunMovingPhase(const MovingPhase& phase, const PhaseHooks& hooks) {
  int k = 0;
  int steps = 0;
  // Erasing at the old k before moving leaves no trace of the previous copies.
  auto step = [&](int delta) {
    hooks.erase(k);
    k += delta;
    hooks.draw(k);
    ++steps;
  };
  for (int pass = 0; pass < phase.passes; ++pass) {
    while (phase.inward(k)) {
      step(+1);
      // A clock hold only breaks the inward run; if it still holds after the first outward step,
      // the phase ends there.
      if (hooks.clockHolds()) break;
      if (!hooks.wait()) return steps;
    }
    while (phase.outward(k)) {
      step(-1);
      if (hooks.clockHolds()) return steps;
      if (!hooks.wait()) return steps;
    }
  }
  return steps;
}

int RunHighlightPasses(int n, const HighlightHooks& hooks) {
  int passes = 0;
  while (passes < hooks.passesAllowed()) {
    for (int p = 0; p <= n; ++p) {
      hooks.erase();
      hooks.draw(p);
      if (!hooks.wait()) return passes;
    }
    ++passes;
  }
  return passes;
}

}  // namespace morva
