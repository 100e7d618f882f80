// The follow reader's arithmetic: the run's text, chunks, their time and the four placements.
#include <gtest/gtest.h>

#include "reading/follow_chunks.h"

namespace morva {
namespace {

// FollowText removes each CR LF pair, so paragraphs run on ("一二\r\n三四\r\n" gives "一二三四"), but a
// lone CR or LF is kept.
TEST(FollowChunks, ParagraphsRunOnButLoneBreaksStay) {
  EXPECT_EQ(FollowText(QStringLiteral("一二\r\n三四\r\n")), "一二三四");
  EXPECT_EQ(FollowText(QStringLiteral("一\r二\n三")), "一\r二\n三");
}

// The count rounds down (25 in 2 rows gives 12) but never falls below one (2 in 4 rows gives 1, 0
// gives 1); with no rows the count comes back whole (5 in 0 gives 5).
TEST(FollowChunks, RowsAlwaysTakeAtLeastOneCharacter) {
  struct Case {
    int chars, rows, perRow;
  } cases[] = {{20, 2, 10}, {25, 2, 12}, {50, 4, 12}, {2, 4, 1}, {3, 4, 1}, {0, 2, 1}, {5, 0, 5}};
  for (const auto& c : cases) EXPECT_EQ(CharsPerRow(c.chars, c.rows), c.perRow) << c.chars << "/" << c.rows;
}

// TakeChunk fills rows of perRow characters in turn from pos, moves pos past what it took, and
// pads with empty rows; on empty text pos stays 0.
TEST(FollowChunks, ChunksTakeRowsInTurnAndEmptyRowsAtTheEnd) {
  const QString text = QStringLiteral("一二三四五六七");
  int pos = 0;
  EXPECT_EQ(TakeChunk(text, pos, 6, 2), (QStringList{"一二三", "四五六"}));
  EXPECT_EQ(pos, 6);
  EXPECT_EQ(TakeChunk(text, pos, 6, 2), (QStringList{"七", ""})) << "the last character in a chunk of its own";
  EXPECT_EQ(pos, 7);
  int small = 0;
  EXPECT_EQ(TakeChunk(QStringLiteral("一二"), small, 2, 4), (QStringList{"一", "二", "", ""}));
  int none = 0;
  EXPECT_EQ(TakeChunk(QString(), none, 20, 2), (QStringList{"", ""}));
  EXPECT_EQ(none, 0);
}

// The time grows with the chunk's places, perRow × rows: 20 places give 1000 ms, 24 give 1200, 48
// give 2400; a time of 0 gives 0.
TEST(FollowChunks, AChunkIsShownForAllItsPlaces) {
  EXPECT_EQ(ChunkMs(1200, 10, 2), 1000);
  EXPECT_EQ(ChunkMs(1200, 12, 2), 1200);  // 25 characters in 2 rows
  EXPECT_EQ(ChunkMs(1200, 12, 4), 2400);  // 50 in 4
  EXPECT_EQ(ChunkMs(0, 12, 2), 0);
}

// A placer on a 1000 × 672 stage, asked n times for a 200 × 64 chunk by default.
std::vector<QPoint> Places(FollowMode mode, int n, int w = 200, int h = 64, int P = 1000, int Q = 672) {
  FollowPlacer placer{mode, P, Q};
  std::vector<QPoint> out;
  for (int i = 0; i < n; ++i) out.push_back(placer.Place(w, h));
  return out;
}

// Tops step by 114 (64 plus a gap of 50) from the margin 50; after 506 the sixth goes back to 50.
// The x of 400 is (1000 − 200) / 2.
TEST(FollowChunks, VerticalStepsDownAndStartsAgainAtTheTop) {
  std::vector<int> tops;
  for (const QPoint& p : Places(FollowMode::Vertical, 6)) tops.push_back(p.y());
  EXPECT_EQ(tops, (std::vector<int>{50, 164, 278, 392, 506, 50}));
  EXPECT_EQ(Places(FollowMode::Vertical, 1)[0].x(), 400);
}

// The right-hand x of 750 is 1000 − 200 − 50; each top holds a left and a right chunk before it
// steps down.
TEST(FollowChunks, TrapezoidPutsTwoChunksLeftAndRightOnEachStep) {
  const auto p = Places(FollowMode::Trapezoid, 12);
  const std::vector<QPoint> want = {{50, 50},  {750, 50},  {50, 164}, {750, 164}, {50, 278}, {750, 278},
                                    {50, 392}, {750, 392}, {50, 506}, {750, 506}, {50, 50},  {750, 50}};
  EXPECT_EQ(p, want);
}

// The bottom of 558 is 672 − 64 − 50, so the order is top left, top right, bottom left, bottom
// right, then top left again.
TEST(FollowChunks, ZigzagVisitsTheCornersInOrder) {
  const auto p = Places(FollowMode::Zigzag, 5);
  EXPECT_EQ(p, (std::vector<QPoint>{{50, 50}, {750, 50}, {50, 558}, {750, 558}, {50, 50}}));
}

// (400, 304) is ((1000 − 200) / 2, (672 − 64) / 2); a 1200 × 800 chunk, larger than the stage, is
// held at (0, 0).
TEST(FollowChunks, FlashCentresAndNeverLeavesTheStage) {
  EXPECT_EQ(Places(FollowMode::Flash, 1)[0], QPoint(400, 304));
  EXPECT_EQ(Places(FollowMode::Flash, 1, 1200, 800)[0], QPoint(0, 0));
}

}  // namespace
}  // namespace morva
