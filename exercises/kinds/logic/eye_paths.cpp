#include "exercises/kinds/logic/eye_paths.h"

#include <algorithm>

#include "platform/random.h"

namespace morva {

namespace {
constexpr int kZigzagPoints = 40;
constexpr int kDiagonalPairs = 6;
}  // namespace

MovingArea MovingAreaOf(int windowWidth, int windowHeight, int bottomBarHeight, int pictureSize) {
  return {windowWidth - pictureSize - 20, windowHeight - bottomBarHeight - pictureSize - 20};
}

namespace {
// The coordinate that runs along a zigzag: forward 14 points, back 13 points starting `back` short of
// the next forward place, forward again 13 points starting `back` beyond the last backward place.
std::vector<int> ZigzagRun(int d, int back) {
  std::vector<int> v(kZigzagPoints);
  for (int i = 0; i < 14; ++i) v[size_t(i)] = 20 + i * d;
  for (int i = 14; i < 27; ++i) v[size_t(i)] = 20 + 14 * d - back - (i - 14) * d;
  const int start = v[26] - d + back;
  for (int i = 27; i < kZigzagPoints; ++i) v[size_t(i)] = start + (i - 27) * d;
  return v;
}
}  // namespace

std::vector<QPoint> HorizontalZigzagPath(MovingArea a, int pictureSize) {
  const std::vector<int> ys = ZigzagRun(a.h / 14, pictureSize);
  std::vector<QPoint> path;
  for (int i = 0; i < kZigzagPoints; ++i) path.emplace_back(i % 2 == 0 ? 100 : a.w - 100, ys[size_t(i)]);
  return path;
}

std::vector<QPoint> VerticalZigzagPath(MovingArea a, int pictureSize) {
  const std::vector<int> xs = ZigzagRun(a.w / 14, 2 * pictureSize);
  std::vector<QPoint> path;
  for (int i = 0; i < kZigzagPoints; ++i) path.emplace_back(xs[size_t(i)], i % 2 == 0 ? 50 : a.h - 50);
  return path;
}

std::vector<QPoint> FigureEightPath(MovingArea a) {
  const QPoint corners[4] = {{50, 50}, {a.w - 50, 50}, {50, a.h - 50}, {a.w - 50, a.h - 50}};
  std::vector<QPoint> path;
  for (int round = 0; round < 10; ++round) path.insert(path.end(), std::begin(corners), std::end(corners));
  return path;
}

std::vector<QPoint> DiagonalPath(MovingArea a) {
  const int cx = a.w / 2, cy = a.h / 2, d = a.w / 14;
  const float r = a.h != 0 ? float(a.w) / float(a.h) : 1.0f;
  // y values in floating point, truncated toward zero.
  auto up = [&](int k) { return int(float(cy) - float(k * d) / r); };
  auto down = [&](int k) { return int(float(cy) + float(k * d) / r); };
  std::vector<QPoint> path;
  auto rising = [&] {
    for (int k = 1; k <= kDiagonalPairs; ++k) {
      path.emplace_back(cx + k * d, up(k));
      path.emplace_back(cx - k * d, down(k));
    }
  };
  rising();
  for (int k = 1; k <= kDiagonalPairs; ++k) {
    path.emplace_back(cx - k * d, up(k));
    path.emplace_back(cx + k * d, down(k));
  }
  rising();
  return path;
}

std::vector<QPoint> RandomPopupPath(MovingArea a) {
  // x must lie in 201..W-201 and y in 151..H-151; a smaller area has no place at all.
  if (a.w - 201 < 201 || a.h - 151 < 151) return {};
  Randomize();
  std::vector<QPoint> path;
  for (int i = 0; i < kZigzagPoints; ++i) {
    int x = 0, y = 0;
    do x = Random(a.w - 200);
    while (!(x > 200 && x < a.w - 200));
    do y = Random(a.h - 150);
    while (!(y > 150 && y < a.h - 150));
    path.emplace_back(x, y);
  }
  return path;
}

std::vector<QPoint> MovingPath(int kind, MovingArea a, int pictureSize) {
  std::vector<QPoint> path;
  switch (kind) {
    case 1: path = HorizontalZigzagPath(a, pictureSize); break;
    case 2: path = VerticalZigzagPath(a, pictureSize); break;
    case 3: path = FigureEightPath(a); break;
    case 4: path = DiagonalPath(a); break;
    case 5: return RandomPopupPath(a);
    default: return {};
  }
  // The turning points of the zigzags reach a little past the top or left edge in smaller windows:
  // the picture stops at the edge, whole.
  for (QPoint& p : path) p = QPoint(std::clamp(p.x(), 0, std::max(a.w, 0)), std::clamp(p.y(), 0, std::max(a.h, 0)));
  return path;
}

int CountShown(const std::vector<int>& shown, int target) {
  return int(std::count(shown.begin(), shown.end(), target));
}

std::array<int, 4> CountChoices(int count) {
  std::array<int, 4> c{-1, -1, -1, -1};
  Randomize();
  const int k = Random(4);
  c[size_t(k)] = count;
  // Values 1..range-1 are drawn; the range always holds at least four values other than the count.
  const int range = count < 5 ? count + 8 : int(1.5f * float(count));
  for (int j = 0; j < 4; ++j) {
    if (j == k) continue;
    int v = 0;
    do v = Random(range);
    while (v <= 0 || std::find(c.begin(), c.end(), v) != c.end());
    c[size_t(j)] = v;
  }
  return c;
}

TwoTargetBoard DrawTwoTargetBoard() {
  TwoTargetBoard b;
  b.pictureList = Random(3);
  Randomize();
  b.first = Random(12);
  do b.second = Random(12);
  while (b.second == b.first);
  for (int& p : b.ring) {
    do p = Random(12);
    while (p == b.first || p == b.second);
  }
  const int p = Random(16);
  b.ring[size_t(p)] = b.first;
  int q = 0;
  do q = Random(16);
  while (q == p);
  b.ring[size_t(q)] = b.second;
  return b;
}

bool TwoTargetsHit(const TwoTargetBoard& board, int clicked1, int clicked2) {
  const bool firstHit = clicked1 == board.first || clicked2 == board.first;
  const bool secondHit = clicked1 == board.second || clicked2 == board.second;
  return firstHit && secondHit;
}

}  // namespace morva
