// The mandala cards in the program folder's pic/ are read the way the card exercise reads them and
// coloured by a learner who knows the answer: every card must come out right within its fill limit.
#include <QList>
#include <gtest/gtest.h>

#include "exercises/kinds/logic/mandala_fill.h"
#include "platform/image_codec.h"

namespace morva {
namespace {

QImage Card(int n, char kind) {
  return LoadPicture(QStringLiteral(MORVA_SOURCE_DIR "/resources/program/pic/%1%2.jpg")
                         .arg(n, 2, 10, QLatin1Char('0'))
                         .arg(QLatin1Char(kind)));
}

bool IsWhite(QRgb c) { return (c & 0xFFFFFF) == 0xFFFFFF; }
bool Full(int byte) { return byte >= 0xFB; }

// The swatch a learner picks for a model colour, or 0 for a point that stays white.
QRgb Complement(QRgb model) {
  if (IsWhite(model)) return 0;
  if (Full(qRed(model)) && Full(qGreen(model))) return kMandalaBlue;
  if (Full(qRed(model))) return kMandalaGreen;
  if (Full(qGreen(model))) return kMandalaRed;
  if (Full(qBlue(model))) return kMandalaYellow;
  return 0xFFFFFFFF;  // no full byte: no swatch can be right
}

// A pixel the model shows clearly coloured (not white, not an outline, not the grey edge of one).
bool ClearlyColoured(QRgb c) {
  const int high = std::max({qRed(c), qGreen(c), qBlue(c)});
  const int low = std::min({qRed(c), qGreen(c), qBlue(c)});
  return high >= 0xF0 && high - low >= 0x80;
}

TEST(MandalaCards, EachCardIsSolvedWithinItsFillLimit) {
  for (int n = 1; n <= kMandalaCardCount; ++n) {
    SCOPED_TRACE(n);
    const QImage model = Card(n, 's');
    QImage learner = Card(n, 'n');
    ASSERT_EQ(model.size(), QSize(273, 273));
    ASSERT_EQ(learner.size(), QSize(273, 273));
    WhitenOutlinePicture(&learner);

    const QList<QPoint> points = MandalaSeedPoints(n);
    EXPECT_FALSE(CheckMandalaRegions(n, model, learner)) << "a card must need colouring";
    int clicks = 0;
    for (int i = 0; i < points.size(); ++i) {
      const QPoint p = points[i];
      ASSERT_TRUE(IsWhite(learner.pixel(p))) << "seed point " << i << " is not clear white before its fill";
      const QRgb swatch = Complement(model.pixel(p));
      ASSERT_NE(swatch, 0xFFFFFFFFu) << "seed point " << i << " has no full colour byte";
      // Not by luck of one pixel: the colour (or the white) holds around the point too.
      for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
          EXPECT_EQ(Complement(model.pixel(p + QPoint(dx, dy))), swatch) << "around seed point " << i;
      if (swatch == 0) continue;  // a point on white: must stay white
      EXPECT_GT(FloodFillWhite(&learner, p, swatch), 60) << "seed point " << i;
      ++clicks;
      // The fill stays in its region: the points not yet reached are still white.
      for (int j = i + 1; j < points.size(); ++j)
        EXPECT_TRUE(IsWhite(learner.pixel(points[j]))) << "the fill at " << i << " ran into seed point " << j;
    }
    EXPECT_LE(clicks, MandalaFillLimit(n));
    EXPECT_TRUE(CheckMandalaRegions(n, model, learner));

    // The fills cover what the model colours: little coloured area is left as white islands.
    int colouredInModel = 0, leftWhite = 0;
    for (int y = 0; y < 273; ++y)
      for (int x = 0; x < 273; ++x)
        if (ClearlyColoured(model.pixel(x, y))) {
          ++colouredInModel;
          if (IsWhite(learner.pixel(x, y))) ++leftWhite;
        }
    EXPECT_GT(colouredInModel, 273 * 273 / 5);
    EXPECT_LT(leftWhite, colouredInModel / 100);
  }
}

TEST(MandalaCards, AWrongSwatchOrAStrayFillSpoilsTheCard) {
  for (const int n : {1, 10}) {
    SCOPED_TRACE(n);
    const QImage model = Card(n, 's');
    QImage clean = Card(n, 'n');
    WhitenOutlinePicture(&clean);
    const QList<QPoint> points = MandalaSeedPoints(n);

    QImage wrongSwatch = clean;
    bool first = true;
    for (const QPoint& p : points) {
      const QRgb swatch = Complement(model.pixel(p));
      if (swatch == 0) continue;
      // The first region gets the model's own colour instead of its complement.
      const QRgb own = swatch == kMandalaGreen ? kMandalaRed : swatch == kMandalaRed ? kMandalaGreen
                     : swatch == kMandalaYellow ? kMandalaBlue : kMandalaYellow;
      FloodFillWhite(&wrongSwatch, p, first ? own : swatch);
      first = false;
    }
    EXPECT_FALSE(CheckMandalaRegions(n, model, wrongSwatch));
  }
  // Card 1 keeps its corners white: colouring the ground around the drawing spoils it.
  const QImage model = Card(1, 's');
  QImage learner = Card(1, 'n');
  WhitenOutlinePicture(&learner);
  for (const QPoint& p : MandalaSeedPoints(1))
    if (const QRgb swatch = Complement(model.pixel(p))) FloodFillWhite(&learner, p, swatch);
  ASSERT_TRUE(CheckMandalaRegions(1, model, learner));
  FloodFillWhite(&learner, QPoint(2, 2), kMandalaGreen);
  EXPECT_FALSE(CheckMandalaRegions(1, model, learner));
}

}  // namespace
}  // namespace morva
