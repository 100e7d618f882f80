// Value marks of a chart: boxes placed beside their points so that none covers another.
#include <gtest/gtest.h>

#include "platform/chart.h"

namespace morva::test {
namespace {

TEST(ChartMarksTest, EachMarkHasAPlaceOfItsOwnNearItsPoint) {
  const QRectF bounds(0, 0, 400, 300);
  const QSizeF box(30, 16);
  struct Case {
    const char* name;
    std::vector<QPointF> anchors;
    // What each box should be: above (true) or below its point.
    std::vector<bool> above;
  } cases[] = {
      {"apart: each centred above its point", {{50, 200}, {150, 120}, {250, 200}}, {true, true, true}},
      {"three on one point stack upwards", {{100, 280}, {100, 280}, {100, 280}}, {true, true, true}},
      {"near neighbours: the second is lifted", {{100, 200}, {110, 200}}, {true, true}},
      {"no room above: below the point", {{100, 10}, {100, 10}}, {false, false}},
      {"room for one above: the next goes below", {{100, 25}, {100, 25}}, {true, false}},
  };
  for (const Case& c : cases) {
    const std::vector<QRectF> rects = PlaceMarks(c.anchors, std::vector<QSizeF>(c.anchors.size(), box), bounds, 3);
    ASSERT_EQ(rects.size(), c.anchors.size()) << c.name;
    for (size_t i = 0; i < rects.size(); ++i) {
      EXPECT_TRUE(bounds.contains(rects[i])) << c.name << " #" << i;
      EXPECT_DOUBLE_EQ(rects[i].center().x(), c.anchors[i].x()) << c.name << " #" << i;
      EXPECT_EQ(rects[i].bottom() <= c.anchors[i].y(), bool(c.above[i])) << c.name << " #" << i;
      for (size_t j = 0; j < i; ++j) EXPECT_FALSE(rects[i].intersects(rects[j])) << c.name << " #" << i << " and #" << j;
    }
  }
  // The first of a pile keeps the place next to its point.
  const auto pile = PlaceMarks({{100, 280}, {100, 280}}, {box, box}, bounds, 3);
  EXPECT_DOUBLE_EQ(pile[0].bottom(), 277);
  // A box at the edge stays whole inside the bounds.
  const auto edge = PlaceMarks({{5, 200}, {398, 200}}, {box, box}, bounds, 3);
  EXPECT_DOUBLE_EQ(edge[0].left(), 0);
  EXPECT_DOUBLE_EQ(edge[1].right(), 400);
}

}  // namespace
}  // namespace morva::test
