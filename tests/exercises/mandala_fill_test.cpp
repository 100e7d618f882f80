/*
 * Tests the mandala logic on plain QImages and the built-in tables, without the exercise window or
 * the clock. It covers reading one line of a seed table, each card's seed points and fill limit,
 * the whitening of an outline picture, the flood fill over exact white, the rule that a point is
 * right only for the complement of the model colour, and the check that every seed point is right.
 */
#include "exercises/kinds/logic/mandala_fill.h"

#include <gtest/gtest.h>

namespace morva {
namespace {

// A line parses only as "[x,y]" with both numbers present and digits only. x and y are compared
// only when parsing succeeds.
TEST(MandalaFill, ParsePointReadsOneTableLine) {
  const struct {
    const char* line;
    bool ok;
    int x, y;
  } cases[] = {
      {"[84,76]", true, 84, 76},  {"[0,0]", true, 0, 0},     {"[272,5]", true, 272, 5},
      {"[84,76", false, 0, 0},    {"[84]", false, 0, 0},     {"[,76]", false, 0, 0},
      {"[84,]", false, 0, 0},     {"[8a,76]", false, 0, 0},  {"", false, 0, 0},
  };
  for (const auto& c : cases) {
    int x = -1, y = -1;
    // Latin-1 is enough because the table lines hold only brackets, digits and commas.
    EXPECT_EQ(ParsePoint(QString::fromLatin1(c.line), &x, &y), c.ok) << c.line;
    if (c.ok) {
      EXPECT_EQ(QPoint(x, y), QPoint(c.x, c.y)) << c.line;
    }
  }
}

// Each row gives a card's point count, first and last point, and fill limit. For example, card 2
// has 10 points from (136,35) to (54,217) and a limit of 6.
TEST(MandalaFill, TablesHoldTheCardsPointsAndLimits) {
  const struct {
    int card, points, limit;
    QPoint first, last;
  } cases[] = {
      {1, 13, 9, {84, 76}, {30, 250}},   {2, 10, 6, {136, 35}, {54, 217}},  {5, 16, 15, {79, 33}, {25, 27}},
      {8, 15, 14, {45, 132}, {25, 29}},  {10, 14, 14, {26, 95}, {132, 130}},
  };
  for (const auto& c : cases) {
    const QList<QPoint> points = MandalaSeedPoints(c.card);
    ASSERT_EQ(points.size(), c.points) << c.card;
    EXPECT_EQ(points.first(), c.first) << c.card;
    EXPECT_EQ(points.last(), c.last) << c.card;
    EXPECT_EQ(MandalaFillLimit(c.card), c.limit) << c.card;
  }
  // Lines joined by a single LF, none after the last.
  const QString table = MandalaSeedTable(3);
  EXPECT_TRUE(table.startsWith("[64,56]\n[135,25]\n"));
  EXPECT_TRUE(table.endsWith("[27,25]"));
  EXPECT_FALSE(table.contains('\r'));
  // Cards 0, 11 and -1 give an empty table and a limit of 0.
  for (const int outside : {0, 11, -1}) {
    EXPECT_TRUE(MandalaSeedTable(outside).isEmpty());
    EXPECT_EQ(MandalaFillLimit(outside), 0);
  }
}

TEST(MandalaFill, WhiteningTouchesOnlyPaleRedBytesBelowFull) {
  QImage picture(6, 1, QImage::Format_RGB32);
  // Traced per pixel: (F0,10,10) and (FE,FE,FE) become white. (EF,FF,FF), (FF,FA,FA), black and
  // white stay as they were.
  const QRgb before[] = {qRgb(0xF0, 0x10, 0x10), qRgb(0xFE, 0xFE, 0xFE), qRgb(0xEF, 0xFF, 0xFF),
                         qRgb(0xFF, 0xFA, 0xFA), qRgb(0x00, 0x00, 0x00), qRgb(0xFF, 0xFF, 0xFF)};
  const QRgb after[] = {qRgb(0xFF, 0xFF, 0xFF), qRgb(0xFF, 0xFF, 0xFF), qRgb(0xEF, 0xFF, 0xFF),
                        qRgb(0xFF, 0xFA, 0xFA), qRgb(0x00, 0x00, 0x00), qRgb(0xFF, 0xFF, 0xFF)};
  for (int x = 0; x < 6; ++x) picture.setPixel(x, 0, before[x]);
  WhitenOutlinePicture(&picture);
  for (int x = 0; x < 6; ++x) EXPECT_EQ(picture.pixel(x, 0), after[x]) << x;
}

// Rows of a small picture: '.' white, '#' black, 'o' almost white (0xFEFEFE), 'r' red.
QImage Fixture(const QStringList& rows) {
  // Width comes from the first row, so all rows must be the same length.
  QImage picture(int(rows[0].size()), int(rows.size()), QImage::Format_RGB32);
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      const QChar c = rows[y][x];
      // Any character other than '.', 'o' or 'r' becomes black, which is how '#' is drawn.
      picture.setPixel(x, y, c == '.' ? qRgb(255, 255, 255) : c == 'o' ? qRgb(254, 254, 254)
                             : c == 'r' ? qRgb(255, 0, 0) : qRgb(0, 0, 0));
    }
  return picture;
}

TEST(MandalaFill, FloodFillRecoloursOnlyTheConnectedExactWhite) {
  // The left area reaches the right one only diagonally and through a near-white pixel: neither lets
  // the fill through.
  QImage picture = Fixture({
      "...#....",
      "...#....",
      "..#.....",
      "##o#....",
      "...#....",
  });
  // The left area is rows 0 to 2 at x 0-2, 0-2 and 0-1, that is 3 + 3 + 2 = 8 pixels. It touches
  // (3,2) only diagonally, and it touches the bottom-left pixels only through the near-white 'o'.
  EXPECT_EQ(FloodFillWhite(&picture, QPoint(0, 0), kMandalaGreen), 8);
  EXPECT_EQ(picture.pixel(0, 0), kMandalaGreen);
  EXPECT_EQ(picture.pixel(2, 1), kMandalaGreen);
  EXPECT_EQ(picture.pixel(3, 2), qRgb(255, 255, 255));
  EXPECT_EQ(picture.pixel(0, 4), qRgb(255, 255, 255));
  EXPECT_EQ(picture.pixel(2, 3), qRgb(254, 254, 254));
  // A click on a line, on a coloured area or outside changes nothing.
  const QImage filled = picture;
  EXPECT_EQ(FloodFillWhite(&picture, QPoint(3, 0), kMandalaRed), 0);
  EXPECT_EQ(FloodFillWhite(&picture, QPoint(1, 1), kMandalaRed), 0);
  // x 8 lies just outside the 8-pixel width.
  EXPECT_EQ(FloodFillWhite(&picture, QPoint(8, 0), kMandalaRed), 0);
  EXPECT_EQ(picture, filled);
  // The right-hand area is filled whole from any of its pixels.
  EXPECT_EQ(FloodFillWhite(&picture, QPoint(7, 4), kMandalaBlue), 21);
  EXPECT_EQ(picture.pixel(3, 2), kMandalaBlue);
}

TEST(MandalaFill, PointIsRightOnlyForTheComplementOfTheModelColour) {
  const QRgb white = qRgb(255, 255, 255);
  const struct {
    const char* name;
    QRgb model, learner;
    bool right;
  } cases[] = {
      {"white stays white", white, white, true},
      {"white coloured", white, kMandalaGreen, false},
      {"colour left white", qRgb(255, 0, 0), white, false},
      {"green on red", qRgb(255, 40, 40), kMandalaGreen, true},
      {"green on yellow", qRgb(255, 255, 0), kMandalaGreen, false},
      {"red on yellow", qRgb(255, 255, 0), kMandalaRed, false},
      {"yellow on yellow", qRgb(255, 255, 0), kMandalaYellow, false},
      {"green on red just below full", qRgb(0xFA, 0, 0), kMandalaGreen, false},
      {"green on red at the threshold", qRgb(0xFB, 0, 0), kMandalaGreen, true},
      {"red on green", qRgb(30, 255, 60), kMandalaRed, true},
      {"red on red", qRgb(255, 40, 40), kMandalaRed, false},
      {"red on blue", qRgb(30, 90, 255), kMandalaRed, false},
      {"green on blue", qRgb(30, 90, 255), kMandalaGreen, false},
      {"yellow on blue", qRgb(30, 90, 255), kMandalaYellow, true},
      {"yellow on green", qRgb(30, 255, 60), kMandalaYellow, false},
      {"blue on yellow", qRgb(255, 255, 40), kMandalaBlue, true},
      {"blue on yellow with a weak green", qRgb(255, 0xFA, 40), kMandalaBlue, false},
      {"blue on red", qRgb(255, 40, 40), kMandalaBlue, false},
      {"another colour", qRgb(255, 255, 40), qRgb(0, 0, 0xFF), false},
  };
  for (const auto& c : cases) EXPECT_EQ(MandalaPointRight(c.model, c.learner), c.right) << c.name;
}

TEST(MandalaFill, CheckNeedsEverySeedPointRight) {
  QImage model(273, 273, QImage::Format_RGB32);
  model.fill(Qt::white);
  QImage learner = model;
  // Card 2 has 10 seed points. The first six are coloured red in the model and green for the
  // learner, and the last four stay white in both.
  const QList<QPoint> points = MandalaSeedPoints(2);
  // Card 2: six coloured points, the four near the corners white.
  for (int i = 0; i < 6; ++i) {
    model.setPixel(points[i], qRgb(255, 40, 40));
    learner.setPixel(points[i], kMandalaGreen);
  }
  EXPECT_TRUE(CheckMandalaRegions(2, model, learner));
  // Point 9 is one of the white ones. Colouring it fails the check even though all six coloured
  // regions are right.
  learner.setPixel(points[9], kMandalaGreen);  // a corner coloured
  EXPECT_FALSE(CheckMandalaRegions(2, model, learner));
  learner.setPixel(points[9], qRgb(255, 255, 255));
  learner.setPixel(points[0], qRgb(255, 255, 255));  // a region left white
  EXPECT_FALSE(CheckMandalaRegions(2, model, learner));
  // Card 11 has no seed points, so no point can be wrong and the check passes.
  EXPECT_TRUE(CheckMandalaRegions(11, model, learner));  // no such card: no points
}

}  // namespace
}  // namespace morva
