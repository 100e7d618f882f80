// The random parts of the picture and card kinds, over many seeds: what a question shows and how an
// answer compares.
#include "exercises/kinds/logic/picture_draws.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSet>
#include <algorithm>

#include "exercises/kinds/logic/mandala_fill.h"
#include "exercises/kinds/logic/mandala_pick.h"
#include "platform/image_codec.h"
#include "platform/random.h"

namespace morva {
namespace {

// Puts every value into a set, which keeps one copy of each, and compares sizes: {1, 2, 2} leaves
// a set of 2 against a size of 3, so it gives false; the cast lets the set's count be compared
// with a std::array size.
template <class Array>
bool AllDifferent(const Array& values) {
  QSet<int> seen;
  for (int v : values) seen.insert(v);
  return seen.size() == qsizetype(values.size());
}

// Seeds the random source with 7 before each test so the many-round loops draw the same values on
// every run; TearDown clears any scripted draws so a script set in one test cannot feed the next.
class Draws : public ::testing::Test {
 protected:
  void SetUp() override { SetRandomSeed(7); }
  void TearDown() override { SetRandomScript({}); }
};

TEST_F(Draws, DistinctDrawSkipsWhatWasDrawnAndStopsWhenNothingIsLeft) {
  QString drawn = "02";
  // "02" already holds 0 and 2, so the scripted 0, 2 and 2 are each passed over and the fourth
  // value, 1, is the one taken and appended.
  SetRandomScript({0, 2, 2, 1});
  EXPECT_EQ(DistinctDraw(3, &drawn), 1);
  EXPECT_EQ(drawn, "021");
  EXPECT_EQ(DistinctDraw(3, &drawn), -1) << "all three drawn: no endless redraw";
  EXPECT_EQ(drawn, "021");
}

// Three hundred questions check the ranges: both lists in 0..2 and never equal, the odd place in
// 0..19, and every picture in 0..11.
TEST_F(Draws, OddOneOutHasExactlyOnePictureFromAnotherList) {
  for (int round = 0; round < 300; ++round) {
    const OddOneOutQuestion q = DrawOddOneOut();
    ASSERT_GE(q.commonList, 0);
    ASSERT_LE(q.commonList, 2);
    ASSERT_GE(q.oddList, 0);
    ASSERT_LE(q.oddList, 2);
    ASSERT_NE(q.oddList, q.commonList);
    ASSERT_GE(q.oddPlace, 0);
    ASSERT_LT(q.oddPlace, 20);
    for (int p : q.pictures) ASSERT_TRUE(p >= 0 && p < 12);
  }
  // The odd place is drawn over all twenty places.
  QSet<int> places;
  // With seed 7, four hundred draws are expected to reach each of the twenty places at least once.
  for (int round = 0; round < 400; ++round) places.insert(DrawOddOneOut().oddPlace);
  EXPECT_EQ(places.size(), 20);
}

TEST_F(Draws, TheGroupHasNineDistinctPicturesAndSixCellsGoToSixCandidates) {
  for (int round = 0; round < 300; ++round) {
    const auto group = DrawGroupPictures();
    ASSERT_TRUE(AllDifferent(group));
    for (int p : group) ASSERT_TRUE(p >= 0 && p < 12);
    // Each round also checks the six removals: cells in 0..8 with no cell twice, and no candidate
    // twice.
    const auto removals = DrawRemovals();
    std::array<int, 6> cells{}, candidates{};
    for (size_t i = 0; i < 6; ++i) {
      cells[i] = removals[i].cell;
      candidates[i] = removals[i].candidate;
      ASSERT_TRUE(cells[i] >= 0 && cells[i] < 9);
    }
    ASSERT_TRUE(AllDifferent(cells));
    ASSERT_TRUE(AllDifferent(candidates));
  }
  // A repeated cell draw is drawn again, as is a repeated candidate: cell then candidate, in turn.
  SetRandomScript({4, 0, 4, 7, 0, 5});
  const auto removals = DrawRemovals();
  EXPECT_EQ(removals[0].cell, 4);
  EXPECT_EQ(removals[0].candidate, 0);
  // The script's third value, 4, repeats the first cell, so it gives way to 7; the fifth value, 0,
  // repeats candidate 0, so it gives way to 5.
  EXPECT_EQ(removals[1].cell, 7);
  EXPECT_EQ(removals[1].candidate, 5);
}

TEST_F(Draws, TheGroupIsJudgedWhenEveryCellShowsAPicture) {
  const std::array<int, 9> group = {3, 1, 4, 0, 5, 9, 2, 6, 11};
  // In `shown`, -1 marks an empty cell. Filled needs no -1 anywhere, and matched needs every cell
  // equal to the group. So a candidate used twice still counts as filled but not matched.
  const struct {
    const char* name;
    std::array<int, 9> shown;
    bool filled, matched;
  } cases[] = {
      {"as it was", group, true, true},
      {"a cell still empty", {3, 1, 4, 0, -1, 9, 2, 6, 11}, false, false},
      {"two swapped", {1, 3, 4, 0, 5, 9, 2, 6, 11}, true, false},
      {"one candidate in two cells", {3, 3, 4, 0, 5, 9, 2, 6, 11}, true, false},
  };
  for (const auto& c : cases) {
    const GroupCheck check = CheckGroup(c.shown, group);
    EXPECT_EQ(check.allFilled, c.filled) << c.name;
    EXPECT_EQ(check.allMatched, c.matched) << c.name;
  }
}

TEST_F(Draws, SixQuestionsOfGroupFlashUseTheSixListsOnceAndRowsHaveFourPlaces) {
  QString used;
  std::array<int, 6> lists{};
  for (int& k : lists) k = DrawPictureGroupList(&used);
  EXPECT_TRUE(AllDifferent(lists));
  // Each list is stored as its digit plus a comma, as the check on the seventh draw shows, so six
  // one-digit lists take twelve characters.
  EXPECT_EQ(used.size(), 12);
  // A seventh question (a run that was never emptied) starts the lists over instead of drawing forever.
  const int seventh = DrawPictureGroupList(&used);
  EXPECT_EQ(used, QString::number(seventh) + ",");

  for (int round = 0; round < 200; ++round) {
    for (const auto& row : DrawRowPictures())
      for (int p : row) ASSERT_TRUE(p >= 1 && p <= 9) << "picture 0 is never used";
    // The four row places are 0..3 and all different, so each row gets its own place.
    const auto places = DrawRowPlaces();
    ASSERT_TRUE(AllDifferent(places));
    for (int p : places) ASSERT_TRUE(p >= 0 && p < 4);
  }
}

// Five colours per round, all different and in 0..6; over two hundred rounds all seven colours are
// expected to appear.
TEST_F(Draws, ColourCardsAreFiveDifferentColoursAndTheOrderIsTheFlashOrder) {
  QSet<int> everUsed;
  for (int round = 0; round < 200; ++round) {
    const auto colours = DrawCardColours();
    ASSERT_TRUE(AllDifferent(colours));
    for (int c : colours) {
      ASSERT_TRUE(c >= 0 && c < 7);
      everUsed.insert(c);
    }
    ASSERT_TRUE(AllDifferent(DrawCardPlaces()));
  }
  EXPECT_EQ(everUsed.size(), 7);
  // Colour indices map to fixed colours: 0 is red, 4 is green, 6 is aqua.
  EXPECT_EQ(ColourCardColour(0), clRed);
  EXPECT_EQ(ColourCardColour(4), clGreen);
  EXPECT_EQ(ColourCardColour(6), clAqua);

  const struct {
    std::vector<int> clicks;
    QString order;
    bool right;
  } cases[] = {
      {{1, 2, 3, 4, 5}, "12345", true},
      {{1, 1, 2, 2, 3, 4, 5}, "12345", true},
      {{2, 1, 3, 4, 5}, "21345", false},
      {{1, 2, 3, 4}, "1234", false},
  };
  // A click that repeats the card just added is dropped, so 1, 1, 2, 2, 3, 4, 5 still builds
  // "12345". Only that order is judged right; a swap or a missing card is wrong.
  for (const auto& c : cases) {
    QString order;
    for (int tag : c.clicks) AddCardClick(&order, tag);
    EXPECT_EQ(order, c.order);
    EXPECT_EQ(ColourOrderRight(order), c.right) << c.order.toStdString();
  }
  // A click on 3, the card last added, returns false and is not added again; a click on 2 returns
  // true.
  QString order = "13";
  EXPECT_FALSE(AddCardClick(&order, 3));
  EXPECT_TRUE(AddCardClick(&order, 2));
}

// Twelve cards: the first six are distinct pictures in 0..8, and each of them appears exactly once
// among the last six.
TEST_F(Draws, PairsAreSixDistinctPicturesWithOnePartnerInEachHalf) {
  for (int round = 0; round < 300; ++round) {
    const auto cards = DrawPairs();
    std::array<int, 6> first{};
    std::copy(cards.begin(), cards.begin() + 6, first.begin());
    ASSERT_TRUE(AllDifferent(first));
    for (int p : first) {
      ASSERT_TRUE(p >= 0 && p <= 8);
      ASSERT_EQ(std::count(cards.begin() + 6, cards.end(), p), 1) << "its partner among the last six";
    }
  }
}

TEST_F(Draws, TwoCardsAtATimeAPairStaysAndAMissTurnsBack) {
  PairingBoard board;
  // The pictures mirror each other, so card i pairs with card 11 - i. An open value of -1 means no
  // card is open, as the miss below shows.
  board.picture = {0, 1, 2, 3, 4, 5, 5, 4, 3, 2, 1, 0};
  EXPECT_EQ(ClassifyPairClick(board, 0), PairClick::OpenFirst);
  board.open = 0;
  EXPECT_EQ(ClassifyPairClick(board, 0), PairClick::Ignore) << "the open card again";
  EXPECT_EQ(ClassifyPairClick(board, 5), PairClick::OpenSecond);
  // Cards 0 and 5 show pictures 0 and 5, so this is a miss: the open card is closed again and
  // nothing is added to found.
  EXPECT_FALSE(ResolvePair(&board, 5));
  EXPECT_EQ(board.open, -1);
  EXPECT_TRUE(board.found.isEmpty());

  board.open = 0;
  // Cards 0 and 11 both show picture 0. Both are marked paired, and found gets that picture's
  // digit.
  EXPECT_TRUE(ResolvePair(&board, 11));
  EXPECT_TRUE(board.paired[0] && board.paired[11]);
  EXPECT_EQ(board.found, "0");
  EXPECT_EQ(ClassifyPairClick(board, 11), PairClick::Ignore) << "a paired card";
  // Index 12 lies past the twelve cards and is ignored. With open at -1, ResolvePair has nothing
  // to pair and returns false.
  EXPECT_EQ(ClassifyPairClick(board, 12), PairClick::Ignore) << "no such card";
  EXPECT_FALSE(ResolvePair(&board, 3)) << "no card open: nothing to pair";

  // The remaining mirrored pairs are resolved one at a time; AllPairsFound stays false until the
  // sixth pair, 5 and 6.
  for (const auto& [a, b] : {std::pair{1, 10}, {2, 9}, {3, 8}, {4, 7}}) {
    board.open = a;
    ASSERT_TRUE(ResolvePair(&board, b));
    EXPECT_FALSE(AllPairsFound(board));
  }
  board.open = 5;
  ASSERT_TRUE(ResolvePair(&board, 6));
  EXPECT_TRUE(AllPairsFound(board));
  EXPECT_EQ(board.found, "012345");
}

// In practice a counter in 1..10 names the card and moves on by one, with 10 wrapping to 1. A
// counter outside that range (0, -3, 57) gives card 1. If the card is the one in `used`, the next
// card is taken instead (4 gives 5). In every case `used` is left holding only the chosen card and
// a comma.
TEST_F(Draws, MandalaCardsComeInTurnInPracticeAndByLessonOtherwiseNeverTwiceRunning) {
  const struct {
    intptr_t counter;
    QString used;
    int card;
    intptr_t next;
  } practice[] = {
      {1, "", 1, 2}, {9, "", 9, 10}, {10, "", 10, 1}, {0, "", 1, 2}, {-3, "", 1, 2}, {57, "", 1, 2},
      {4, "4,", 5, 6}, {10, "10,", 1, 2},
  };
  for (const auto& c : practice) {
    intptr_t counter = c.counter;
    QString used = c.used;
    EXPECT_EQ(ChooseMandalaCard(true, &counter, 3, &used), c.card) << c.counter;
    EXPECT_EQ(counter, c.next) << c.counter;
    EXPECT_EQ(used, QString::number(c.card) + ",");
  }
  // Lessons 0 and 14 draw from cards 1..4; lessons 15 and 19 and lesson -1 draw from cards 5..10.
  for (const auto& [lesson, low, high] : {std::tuple{0, 1, 4}, {14, 1, 4}, {15, 5, 10}, {19, 5, 10}, {-1, 5, 10}}) {
    QSet<int> seen;
    QString used;
    intptr_t counter = 0;
    for (int round = 0; round < 200; ++round) {
      const QString before = used;
      const int n = ChooseMandalaCard(false, &counter, lesson, &used);
      ASSERT_TRUE(n >= low && n <= high) << lesson << ": " << n;
      // Because `used` holds only the last card, comparing the new card against the `used` from
      // before the draw catches a repeat of the previous card.
      ASSERT_NE(QString::number(n) + ",", before) << "the same card twice running";
      seen.insert(n);
    }
    // Over two hundred draws every card in the range is expected to turn up.
    EXPECT_EQ(seen.size(), high - low + 1) << lesson;
    EXPECT_EQ(counter, 0) << "a lesson leaves the practice counter alone";
  }
}

// A card whose file is cut short or whose picture has the wrong size is never judged right, and a
// fill outside the picture colours nothing.
TEST(MandalaDamagedPicture, NeitherFillNorCheckGoesOutsideWhatWasDecoded) {
  // The test reads a real picture from the source tree, so the file must exist there for the test
  // to run.
  const QString path = QStringLiteral(MORVA_SOURCE_DIR "/resources/program/pic/02n.jpg");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray whole = file.readAll();
  ASSERT_FALSE(DecodePicture(whole).isNull());
  // Keeping only the first half of the bytes is expected to decode to a null image, not a partial
  // picture.
  EXPECT_TRUE(DecodePicture(whole.left(whole.size() / 2)).isNull()) << "a file cut short is no picture";
  EXPECT_TRUE(DecodePicture(QByteArray("not a picture")).isNull());

  QImage model = LoadPicture(QStringLiteral(MORVA_SOURCE_DIR "/resources/program/pic/02s.jpg"));
  QImage small(100, 100, QImage::Format_RGB32);
  small.fill(Qt::white);
  EXPECT_FALSE(CheckMandalaRegions(2, model, small)) << "seed points beyond a small picture are never right";
  EXPECT_FALSE(CheckMandalaRegions(2, model, QImage()));
  // Seeds at (150, 150) and (-1, 5) lie outside the 100 by 100 picture, so no pixel is coloured
  // and the count is 0.
  EXPECT_EQ(FloodFillWhite(&small, QPoint(150, 150), kMandalaGreen), 0);
  EXPECT_EQ(FloodFillWhite(&small, QPoint(-1, 5), kMandalaGreen), 0);
}

}  // namespace
}  // namespace morva
