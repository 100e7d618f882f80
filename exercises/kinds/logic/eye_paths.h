// Geometry and draws of the moving-picture kinds (1-5) and the two-target board (kind 6), without
// widgets: the paths of the picture, the count of the target, the four count choices and the board.
// Everything random comes from the program's generator, so tests script it.
#pragma once

#include <QPoint>
#include <array>
#include <vector>

namespace morva {

// The area the moving picture's top-left corner may take: W = window width - picture - 20,
// H = window height - bottom bar - picture - 20.
struct MovingArea {
  int w = 0;
  int h = 0;
};
MovingArea MovingAreaOf(int windowWidth, int windowHeight, int bottomBarHeight, int pictureSize);

// Kind 1: the picture swings left and right down the area, back up and down again (40 points).
std::vector<QPoint> HorizontalZigzagPath(MovingArea a, int pictureSize);
// Kind 2: the same turned on its side (40 points).
std::vector<QPoint> VerticalZigzagPath(MovingArea a, int pictureSize);
// Kind 3: ten rounds of the four corners (40 points).
std::vector<QPoint> FigureEightPath(MovingArea a);
// Kind 4: to and fro across the centre along the two diagonals, further out with every pair (36 points).
std::vector<QPoint> DiagonalPath(MovingArea a);
// Kind 5: 40 independent places at least 200 px from the sides and 150 px from top and bottom. Seeds
// the generator once. Empty when the area is too small to hold one such place.
std::vector<QPoint> RandomPopupPath(MovingArea a);
// The path of kind 1..5, every point inside the area; empty for any other kind.
std::vector<QPoint> MovingPath(int kind, MovingArea a, int pictureSize);

// How often `target` stands in the shown sequence.
int CountShown(const std::vector<int>& shown, int target);
// The four count choices: the true count at a random place, three distinct positive wrong counts
// from 1..count+7 (count below 5) or 1..trunc(1.5 count)-1. Seeds the generator anew.
std::array<int, 4> CountChoices(int count);

// The two-target board of kind 6: a picture list (0-2), two different targets out of twelve, and a
// ring of sixteen in which each target stands once and no other place shows a target.
struct TwoTargetBoard {
  int pictureList = 0;
  int first = 0;
  int second = 0;
  std::array<int, 16> ring{};
};
// Draws the list before seeding the generator anew, then the targets and the ring.
TwoTargetBoard DrawTwoTargetBoard();
// Right when the two clicked pictures are the two targets, in either order.
bool TwoTargetsHit(const TwoTargetBoard& board, int clicked1, int clicked2);

}  // namespace morva
