// The moving-picture paths, the count choices and the two-target board without a window.
#include <QSize>
#include <algorithm>
#include <gtest/gtest.h>
#include <set>

#include "exercises/kinds/logic/eye_paths.h"
#include "platform/random.h"

namespace morva {
namespace {

constexpr int kPicture = 105;

class EyePathsTest : public ::testing::Test {
 protected:
  void TearDown() override { SetRandomScript({}); }
};

TEST_F(EyePathsTest, TheAreaLeavesThePictureAndTheBottomBarFree) {
  const MovingArea a = MovingAreaOf(1366, 768, 41, kPicture);
  EXPECT_EQ(a.w, 1241);
  EXPECT_EQ(a.h, 602);
}

// Points of the four fixed paths in a 1366 x 768 window (W 1241, H 602), where they stay inside.
TEST_F(EyePathsTest, FixedPathsPointByPoint) {
  const MovingArea a{1241, 602};
  struct Case {
    const char* name;
    std::vector<QPoint> path;
    size_t count;
    std::vector<std::pair<int, QPoint>> points;
  };
  const Case cases[] = {
      {"horizontal zigzag (d 43)", HorizontalZigzagPath(a, kPicture), 40,
       {{0, {100, 20}}, {1, {1141, 63}}, {13, {1141, 579}}, {14, {100, 517}}, {26, {100, 1}}, {27, {1141, 63}},
        {39, {1141, 579}}}},
      {"vertical zigzag (d 88)", VerticalZigzagPath(a, kPicture), 40,
       {{0, {20, 50}}, {1, {108, 552}}, {13, {1164, 552}}, {14, {1042, 50}}, {26, {-14, 50}}, {27, {108, 552}},
        {39, {1164, 552}}}},
      {"figure eight", FigureEightPath(a), 40,
       {{0, {50, 50}}, {1, {1191, 50}}, {2, {50, 552}}, {3, {1191, 552}}, {4, {50, 50}}, {39, {1191, 552}}}},
      // cx 620, cy 301, d 88, r = 1241 / 602 in single precision; 88 / r = 42.69, truncated after the
      // subtraction: 301 - 42.69 = 258.31 gives 258 (not 259), 301 + 42.69 gives 343.
      {"diagonals", DiagonalPath(a), 36,
       {{0, {708, 258}}, {1, {532, 343}}, {10, {1148, 44}}, {11, {92, 557}}, {12, {532, 258}}, {13, {708, 343}},
        {24, {708, 258}}, {35, {92, 557}}}},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(c.path.size(), c.count) << c.name;
    for (const auto& [i, p] : c.points) EXPECT_EQ(c.path[size_t(i)], p) << c.name << " point " << i;
  }
}

// Whatever the window, every point of every path keeps the whole picture inside the window: the
// turning points that would reach past an edge stop at it.
TEST_F(EyePathsTest, EveryPathStaysInsideTheWindowAtAnySize) {
  const QSize windows[] = {{527, 468}, {800, 600}, {1024, 700}, {1366, 768}, {1920, 1040}, {2560, 1400}};
  for (const QSize& size : windows) {
    const MovingArea a = MovingAreaOf(size.width(), size.height(), 41, kPicture);
    for (int kind = 1; kind <= 5; ++kind) {
      const std::vector<QPoint> path = MovingPath(kind, a, kPicture);
      EXPECT_EQ(path.size(), kind == 4 ? 36u : 40u) << kind << " at " << size.width() << "x" << size.height();
      for (const QPoint& p : path) {
        ASSERT_TRUE(p.x() >= 0 && p.x() <= a.w && p.y() >= 0 && p.y() <= a.h)
            << "kind " << kind << " at " << size.width() << "x" << size.height() << ": " << p.x() << "," << p.y();
      }
    }
  }
  // The zigzag's far turn in a 1366-wide window lies 14 px left of the edge: it is held at 0.
  EXPECT_EQ(MovingPath(2, MovingArea{1241, 602}, kPicture)[26], QPoint(0, 50));
  EXPECT_EQ(MovingPath(1, MovingArea{1241, 602}, kPicture), HorizontalZigzagPath(MovingArea{1241, 602}, kPicture)) << "inside: unchanged";
}

TEST_F(EyePathsTest, RandomPopupsDrawAgainUntilInsideTheMarginsAndEndInASmallWindow) {
  const MovingArea a{1241, 602};
  SetRandomScript({5, 200, 1040, 150, 451});
  const std::vector<QPoint> path = RandomPopupPath(a);
  ASSERT_EQ(path.size(), 40u);
  EXPECT_EQ(path[0], QPoint(1040, 451)) << "x 5 and 200 and y 150 are drawn again; W - 201 and H - 151 are the last places";
  for (const QPoint& p : path) {
    EXPECT_TRUE(p.x() > 200 && p.x() < a.w - 200 && p.y() > 150 && p.y() < a.h - 150) << p.x() << "," << p.y();
  }

  struct Small {
    MovingArea area;
    bool places;
  };
  const Small sizes[] = {{{401, 302}, false}, {{402, 301}, false}, {{402, 302}, true}, {{100, 50}, false},
                         {{0, 0}, false},     {{-20, -40}, false}};
  for (const Small& s : sizes) {
    const std::vector<QPoint> p = RandomPopupPath(s.area);
    EXPECT_EQ(!p.empty(), s.places) << s.area.w << "x" << s.area.h;
    if (!p.empty()) {
      EXPECT_EQ(p[0], QPoint(201, 151)) << "the only place there is";
    }
  }
  // The smallest window that has a place: 527 x 468.
  const MovingArea smallest = MovingAreaOf(527, 468, 41, kPicture);
  EXPECT_FALSE(RandomPopupPath(smallest).empty());
  EXPECT_TRUE(RandomPopupPath(MovingAreaOf(526, 468, 41, kPicture)).empty());
  EXPECT_TRUE(RandomPopupPath(MovingAreaOf(527, 467, 41, kPicture)).empty());
}

TEST_F(EyePathsTest, CountOfTheTargetInTheShownRecord) {
  std::vector<int> shown(73, -1);
  EXPECT_EQ(CountShown(shown, 0), 0);
  shown[0] = 3;
  shown[17] = 3;
  shown[39] = 3;
  shown[5] = 4;
  EXPECT_EQ(CountShown(shown, 3), 3);
  EXPECT_EQ(CountShown(shown, 8), 0);
}

TEST_F(EyePathsTest, CountChoicesScripted) {
  struct Case {
    int count;
    std::vector<int> script;
    std::array<int, 4> choices;
  };
  const Case cases[] = {
      // T 5: wrong counts from 1..6 (trunc(7.5) - 1); 0 and 5 are drawn again.
      {5, {2, 0, 5, 3, 7, 6, 4}, {3, 6, 5, 4}},
      // T 0: 0 stands at place 0, the others from 1..7; a repeat is drawn again.
      {0, {0, 1, 1, 2, 7}, {0, 1, 2, 7}},
      // T 12: from 1..17.
      {12, {3, 17, 18, 12, 11, 1}, {17, 11, 1, 12}},
  };
  for (const Case& c : cases) {
    SetRandomScript(c.script);
    EXPECT_EQ(CountChoices(c.count), c.choices) << c.count;
  }
}

TEST_F(EyePathsTest, CountChoicesAreDistinctPositiveAndInRangeForEveryCount) {
  SetRandomSeed(7);
  for (int count = 0; count <= 40; ++count) {
    for (int round = 0; round < 50; ++round) {
      const std::array<int, 4> c = CountChoices(count);
      EXPECT_EQ(std::count(c.begin(), c.end(), count), 1) << count;
      EXPECT_EQ(std::set<int>(c.begin(), c.end()).size(), 4u) << count;
      const int top = count < 5 ? count + 7 : int(1.5f * float(count)) - 1;
      for (int v : c) {
        if (v == count) continue;
        EXPECT_GE(v, 1) << count;
        EXPECT_LE(v, top) << count;
      }
    }
  }
}

TEST_F(EyePathsTest, TwoTargetBoardScripted) {
  // List 1; targets 4 and 7 (4 drawn twice); the ring's draws of 4 and 7 are drawn again; the
  // targets go to places 3 and 9 (3 drawn twice).
  std::vector<int> script = {1, 4, 4, 7, 4, 0, 7, 1};
  for (int i = 0; i < 15; ++i) script.push_back(i % 12);
  script.insert(script.end(), {3, 3, 9});
  SetRandomScript(script);
  const TwoTargetBoard b = DrawTwoTargetBoard();
  EXPECT_EQ(b.pictureList, 1);
  EXPECT_EQ(b.first, 4);
  EXPECT_EQ(b.second, 7);
  EXPECT_EQ(b.ring[0], 0);
  EXPECT_EQ(b.ring[1], 1);
  EXPECT_EQ(b.ring[3], 4);
  EXPECT_EQ(b.ring[9], 7);
}

// Whatever the draws: each target stands in the ring once, on different places, and every other place
// shows one of the ten other pictures (sixteen places cannot all differ with ten pictures).
TEST_F(EyePathsTest, EveryBoardHoldsEachTargetOnceAndNoOtherTarget) {
  SetRandomSeed(11);
  std::set<int> lists;
  for (int round = 0; round < 500; ++round) {
    const TwoTargetBoard b = DrawTwoTargetBoard();
    lists.insert(b.pictureList);
    ASSERT_NE(b.first, b.second);
    EXPECT_EQ(std::count(b.ring.begin(), b.ring.end(), b.first), 1);
    EXPECT_EQ(std::count(b.ring.begin(), b.ring.end(), b.second), 1);
    for (int p : b.ring) EXPECT_TRUE(p >= 0 && p < 12);
  }
  EXPECT_EQ(lists, (std::set<int>{0, 1, 2}));
}

TEST_F(EyePathsTest, TwoTargetsAreHitInEitherOrderOnly) {
  TwoTargetBoard b;
  b.first = 4;
  b.second = 7;
  const struct {
    int a, b;
    bool right;
  } clicks[] = {{4, 7, true}, {7, 4, true}, {4, 4, false}, {7, 7, false}, {4, 2, false}, {0, 7, false}, {1, 2, false}};
  for (const auto& c : clicks) EXPECT_EQ(TwoTargetsHit(b, c.a, c.b), c.right) << c.a << "," << c.b;
}

}  // namespace
}  // namespace morva
