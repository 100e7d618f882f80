// The pictures of the exercise, answer-mark, intro and drill windows, read as the windows read them.
// Image lists draw with the colour of their top-left pixel as the transparent colour, so every list
// picture keeps that pixel on a fully transparent ground.
#include <QSet>
#include <gtest/gtest.h>

#include <cmath>

#include "platform/image_codec.h"

namespace morva {
namespace {

// Reads picture number index of a list from the resources and converts it to ARGB32, so that
// pixel() and qAlpha() read the same way for PNGs of any depth. An index past the list's end gives
// a null image.
QImage ListPicture(const QString& list, int index) {
  return LoadPicture(QStringLiteral(":/imagelists/%1/%2.png").arg(list).arg(index)).Image().convertToFormat(QImage::Format_ARGB32);
}

// Only pixels with alpha above 200 count as opaque, so soft anti-aliased edges are left out.
int OpaquePixels(const QImage& image) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) count += qAlpha(image.pixel(x, y)) > 200;
  return count;
}

// Masking with 0xF0F0F0 keeps the top four bits of each channel and drops alpha, so close shades
// merge: 0x12 and 0x1F both become 0x10. The result is a count of coarse colours among opaque
// pixels.
int Colours(const QImage& image) {
  QSet<QRgb> colours;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(image.pixel(x, y)) > 200) colours.insert(image.pixel(x, y) & 0xF0F0F0);
  return int(colours.size());
}

// Mean difference per channel of two pictures of one size, transparency counted as white.
double Difference(const QImage& a, const QImage& b) {
  // Both images must be at least as large as a, whose size sets the loop. Each channel is blended
  // onto white first, so a fully transparent pixel reads 255 and red 0 at half alpha reads 127.5.
  double sum = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QColor p = QColor::fromRgba(a.pixel(x, y)), q = QColor::fromRgba(b.pixel(x, y));
      auto on_white = [](const QColor& c, int v) { return v * c.alphaF() + 255 * (1 - c.alphaF()); };
      sum += std::abs(on_white(p, p.red()) - on_white(q, q.red())) + std::abs(on_white(p, p.green()) - on_white(q, q.green())) +
             std::abs(on_white(p, p.blue()) - on_white(q, q.blue()));
    }
  // The sum over all three channels is divided by 3 × width × height, giving a mean on a 0 to 255
  // scale.
  return sum / (3.0 * a.width() * a.height());
}

struct ExpectedList {
  const char* list;
  int count;
  QSize size;
  // Colours() must reach at least this count, so a flat or blank picture fails.
  int minColours;  // drawn objects have many colours, marks and figures few
};

const ExpectedList kLists[] = {
    {"pictures_kitchen_tools", 9, {105, 105}, 40},  {"pictures_fruit", 9, {105, 105}, 40},
    {"pictures_birds", 9, {105, 105}, 40},  {"icons_plants", 12, {72, 72}, 30},
    {"icons_birds", 12, {72, 72}, 30},   {"icons_clothes", 12, {72, 72}, 30},
    {"icons_insects", 12, {72, 72}, 30},   {"icons_aircraft_ships", 12, {72, 72}, 30},
    {"icons_road_vehicles", 12, {72, 72}, 30},  {"exercise_digits", 13, {72, 72}, 4},
    {"intro_digits", 13, {72, 72}, 4},     {"drill_digits", 13, {72, 72}, 4},
    {"exercise_progress_marks", 2, {18, 18}, 2},     {"answer_marks", 2, {128, 128}, 3},
    {"gaze_figures", 5, {256, 256}, 1},   {"colour_cards", 11, {255, 170}, 2},
};

// For each list, every index below count must load at the expected size. Each picture needs a
// transparent top-left pixel and more than a twentieth of its pixels opaque (551 of 11025 at
// 105×105). No picture may exist at index count, and every pair must differ by a mean of more than
// 2.
TEST(ExercisePictures, ListsHaveTheirCountSizeAndDistinctPictures) {
  for (const ExpectedList& expected : kLists) {
    SCOPED_TRACE(expected.list);
    QList<QImage> pictures;
    for (int i = 0; i < expected.count; ++i) {
      const QImage picture = ListPicture(expected.list, i);
      ASSERT_FALSE(picture.isNull()) << i;
      EXPECT_EQ(picture.size(), expected.size) << i;
      EXPECT_EQ(qAlpha(picture.pixel(0, 0)), 0) << i << ": the top-left pixel must lie on a transparent ground";
      // Integer division: a 72×72 icon needs more than 259 opaque pixels.
      EXPECT_GT(OpaquePixels(picture), picture.width() * picture.height() / 20) << i;
      EXPECT_GE(Colours(picture), expected.minColours) << i;
      pictures.append(picture);
    }
    EXPECT_TRUE(ListPicture(expected.list, expected.count).isNull()) << "no picture past the last index";
    // All pairs are compared once, j after i, so a list of 12 makes 66 comparisons.
    for (int i = 0; i < pictures.size(); ++i)
      for (int j = i + 1; j < pictures.size(); ++j)
        EXPECT_GT(Difference(pictures[i], pictures[j]), 2.0) << i << " and " << j << " look alike";
  }
}

TEST(ExercisePictures, ThemeListsTellApartByTheirTiles) {
  // The ground of a tile, beside the picture, carries the list's colour.
  const char* lists[] = {"icons_plants", "icons_birds", "icons_clothes",
                         "icons_insects", "icons_aircraft_ships", "icons_road_vehicles"};
  QList<QColor> grounds;
  for (const char* list : lists) {
    const QImage tile = ListPicture(list, 0);
    // Point (7, 60) lies beside the drawn object, on the tile's coloured ground.
    grounds.append(QColor::fromRgba(tile.pixel(7, 60)));
  }
  for (int i = 0; i < grounds.size(); ++i)
    for (int j = i + 1; j < grounds.size(); ++j) {
      const QColor a = grounds[i], b = grounds[j];
      // The Manhattan distance over red, green and blue must exceed 40 for every pair of the six
      // grounds.
      const int distance = std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
      EXPECT_GT(distance, 40) << lists[i] << " and " << lists[j];
    }
}

enum class Hue { Red, Green, Blue, Yellow, Orange, Black, White, Other };

// The tests run in order, so a colour takes the first hue it matches. White and black come first.
// Yellow needs high green, so (255, 140, 0) falls through to orange. Orange is tested before red,
// so (230, 120, 40) is orange, not red. Whatever matches none is Other.
Hue HueOf(QRgb c) {
  const int r = qRed(c), g = qGreen(c), b = qBlue(c);
  if (r > 220 && g > 220 && b > 220) return Hue::White;
  if (r < 50 && g < 50 && b < 50) return Hue::Black;
  if (r > 200 && g > 200 && b < 100) return Hue::Yellow;
  if (r > 200 && g > 100 && g < 180 && b < 80) return Hue::Orange;
  if (r > 150 && g < 100 && b < 100) return Hue::Red;
  if (g > 150 && r < 120 && b < 140) return Hue::Green;
  if (b > 180 && r < 110 && g < 200 && b - r > 100) return Hue::Blue;
  return Hue::Other;
}

// Pixels of one hue among the opaque ones.
int Count(const QImage& image, Hue hue) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      count += qAlpha(image.pixel(x, y)) > 200 && HueOf(image.pixel(x, y)) == hue;
  return count;
}

// Each digit list holds 0 to 9, an unlit digit at 10, a tick at 11 and a cross at 12. The lit hue
// is red for two lists and blue for one.
TEST(ExercisePictures, DigitsLightTheirSegmentsAndEndWithTickAndCross) {
  const struct {
    const char* list;
    Hue lit;
  } sets[] = {{"exercise_digits", Hue::Red}, {"intro_digits", Hue::Red}, {"drill_digits", Hue::Blue}};
  // Lit segments per digit: 0-9 as on a seven-segment display; 10 is the unlit digit.
  const int segments[11] = {6, 2, 5, 5, 4, 5, 6, 3, 7, 6, 0};
  for (const auto& set : sets) {
    SCOPED_TRACE(set.list);
    int perSegment = 0;
    for (int d = 0; d < 11; ++d) {
      const int lit = Count(ListPicture(set.list, d), set.lit);
      // The pixel count of one segment comes from digit 8, which lights all seven.
      if (d == 8) perSegment = lit / 7;
      if (d == 10) {
        EXPECT_EQ(lit, 0);
      }
    }
    // Below 21 pixels a segment is too small for the tolerance below to mean anything, so the set
    // stops here.
    ASSERT_GT(perSegment, 20);
    for (int d = 0; d < 11; ++d) {
      const int lit = Count(ListPicture(set.list, d), set.lit);
      // Each digit must lie within 0.6 of a segment of its expected count: with 100 pixels a
      // segment, digit 1 needs 200 ± 60.
      EXPECT_NEAR(lit, segments[d] * perSegment, perSegment * 0.6) << d;
    }
    EXPECT_GT(Count(ListPicture(set.list, 11), Hue::Green), 150) << "tick";
    EXPECT_GT(Count(ListPicture(set.list, 12), Hue::Red), 150) << "cross";
  }
}

TEST(ExercisePictures, MarksAndStripMarkersHaveTheirColours) {
  const QImage tick = ListPicture("answer_marks", 0), cross = ListPicture("answer_marks", 1);
  EXPECT_GT(Count(tick, Hue::Green), 1500);
  EXPECT_EQ(Count(tick, Hue::Red), 0);
  EXPECT_GT(Count(cross, Hue::Red), 1500);
  EXPECT_EQ(Count(cross, Hue::Green), 0);
  // All four corners of the 128×128 marks must be fully transparent.
  for (const QImage* mark : {&tick, &cross})
    for (const QPoint corner : {QPoint(0, 0), QPoint(127, 0), QPoint(0, 127), QPoint(127, 127)})
      EXPECT_EQ(qAlpha(mark->pixel(corner)), 0);
  // The centre of an 18×18 progress mark shows its colour: index 0 red, index 1 green.
  EXPECT_EQ(HueOf(ListPicture("exercise_progress_marks", 0).pixel(9, 9)), Hue::Red);
  EXPECT_EQ(HueOf(ListPicture("exercise_progress_marks", 1).pixel(9, 9)), Hue::Green);
}

TEST(ExercisePictures, GazeFiguresAreBlackShapesOnNothing) {
  const struct {
    int figure;
    QPoint ink, empty;  // a point on the figure, a point inside or beside it that must stay empty
  } cases[] = {
      {0, {128, 128}, {128, 30}},  // filled dot
      {1, {128, 26}, {128, 128}},  // circle outline
      {2, {22, 128}, {128, 128}},  // rectangle outline
      {3, {128, 210}, {128, 150}}, // triangle outline: the base, the inside
      {4, {128, 20}, {128, 128}},  // diamond outline
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.figure);
    const QImage figure = ListPicture("gaze_figures", c.figure);
    // qRgb sets alpha to 255, so the ink point must be opaque as well as black.
    EXPECT_EQ(figure.pixel(c.ink), qRgb(0, 0, 0));
    EXPECT_EQ(qAlpha(figure.pixel(c.empty)), 0);
    // Every opaque pixel must read as Black, meaning all three channels below 50.
    EXPECT_EQ(Count(figure, Hue::Black), OpaquePixels(figure)) << "only black ink";
  }
}

TEST(ExercisePictures, ColourCardsShowTheirFigureOnTheirGround) {
  const struct {
    int card;
    Hue ground;
    QPoint at;
    Hue figure;
  } cases[] = {
      {0, Hue::Orange, {127, 85}, Hue::Blue},   {1, Hue::Blue, {127, 85}, Hue::Red},
      {2, Hue::Red, {127, 85}, Hue::Yellow},    {3, Hue::White, {127, 85}, Hue::Red},
      {4, Hue::White, {127, 85}, Hue::Yellow},  {5, Hue::White, {127, 85}, Hue::Blue},
      {6, Hue::White, {127, 85}, Hue::Red},     {7, Hue::Blue, {127, 91}, Hue::Red},
      {8, Hue::Blue, {113, 114}, Hue::Red},     {9, Hue::Black, {87, 85}, Hue::Blue},
      {9, Hue::Black, {167, 85}, Hue::Orange},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.card);
    const QImage card = ListPicture("colour_cards", c.card);
    // Point (20, 20) is taken as the card's ground, and the figure is tested at its own point.
    // Card 9 carries two figures, so it appears twice.
    EXPECT_EQ(HueOf(card.pixel(20, 20)), c.ground);
    EXPECT_EQ(HueOf(card.pixel(c.at)), c.figure);
  }
  // Ten cards are shown, and each needs a figure of some size to leave an after-image.
  for (int card = 0; card < 10; ++card) {
    const QImage picture = ListPicture("colour_cards", card);
    const Hue ground = HueOf(picture.pixel(20, 20));
    // Opaque pixels not of the ground hue stand for the figure, and there must be more than 2500
    // of them.
    EXPECT_GT(OpaquePixels(picture) - Count(picture, ground), 2500) << card;
  }
}

TEST(ExercisePictures, ButtonsAndBackgroundsFitTheirControls) {
  const struct {
    const char* path;
    QSize size;
    bool opaque;
  } cases[] = {
      {":/pic/exercise_leave_button.png", {98, 39}, false}, {":/pic/exercise_next_card_button.png", {98, 39}, false},
      {":/pic/drill_previous_button.png", {105, 47}, false}, {":/pic/drill_next_button.png", {105, 47}, false},
      {":/pic/drill_back_button.png", {105, 47}, false},     {":/pic/exercise_moving_path_target.png", {275, 193}, true},
      {":/pic/exercise_moving_path_count.png", {313, 193}, true},     {":/pic/exercise_score_card.jpg", {469, 349}, true},
      {":/pic/exercise_colour_field.jpg", {1280, 800}, true},     {":/pic/exercise_score_backdrop.jpg", {1280, 800}, true},
      {":/pic/intro_background.jpg", {1280, 800}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const QImage picture = LoadPicture(c.path).Image().convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), c.size);
    EXPECT_GE(Colours(picture), 3) << "a blank picture";
    if (c.opaque) {
      // An opaque picture must have every pixel with alpha above 200.
      EXPECT_EQ(OpaquePixels(picture), picture.width() * picture.height());
    } else {
      // A button: transparent corners, a solid face and a white caption across its middle.
      EXPECT_EQ(qAlpha(picture.pixel(0, 0)), 0);
      // The face is tested 12 pixels above the centre, at (49, 7) on a 98×39 button, and must be
      // fully opaque there.
      EXPECT_EQ(qAlpha(picture.pixel(c.size.width() / 2, c.size.height() / 2 - 12)), 255);
      EXPECT_GT(Count(picture, Hue::White), 60);
    }
  }
}

}  // namespace
}  // namespace morva
