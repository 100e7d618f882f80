// Colouring of the mandala cards, without widgets: the seed-point tables and fill limits of the ten
// cards, the whitening of the outline picture, the fill of a white area and the check of the learner's
// picture against the coloured model. Colours are QRgb values (0xAARRGGBB); only the RGB part counts.
#pragma once

#include <QImage>
#include <QList>
#include <QPoint>
#include <QString>
#include <QStringView>

namespace morva {

inline constexpr int kMandalaCardCount = 10;

// The palette swatches the learner fills with, and white: no colour.
inline constexpr QRgb kMandalaGreen = 0xFF00FE00;
inline constexpr QRgb kMandalaRed = 0xFFFE0000;
inline constexpr QRgb kMandalaYellow = 0xFFFEFE00;
inline constexpr QRgb kMandalaBlue = 0xFF0000FE;
inline constexpr QRgb kMandalaWhite = 0xFFFFFFFF;

// The seed-point table of card n (1 to 10): one "[x,y]" per line, lines joined by a single LF, none
// after the last. Empty for any other number.
QString MandalaSeedTable(int n);
// The most fill clicks allowed on card n; 0 for a number outside 1 to 10.
int MandalaFillLimit(int n);
// Reads one table line: x from the second character up to the first ",", y from there up to the
// first "]". False when either is not a decimal integer.
bool ParsePoint(QStringView line, int* x, int* y);
// The seed points of card n in table order; empty outside 1 to 10.
QList<QPoint> MandalaSeedPoints(int n);

// Turns the pale pixels of a decoded outline picture white: every pixel whose red byte is 0xF0 to
// 0xFE becomes exactly white; all others, red byte 0xFF included, stay as they are.
void WhitenOutlinePicture(QImage* picture);
// Recolours the 4-connected area of exactly white pixels that holds `at` with `colour`. Does nothing
// when `at` lies outside the picture or is not white. Returns the number of pixels recoloured.
int FloodFillWhite(QImage* picture, QPoint at, QRgb colour);

// The swatch that colours a region of the model colour right: green for red, red for green, blue for
// yellow, yellow for blue; 0 for white (the point stays white); 0xFFFFFFFF when no colour byte is full.
QRgb MandalaModelComplement(QRgb model);
// Whether one seed point is right: `model` is its pixel in the coloured picture, `learner` in the
// learner's picture. A white point must stay white; a coloured one must hold the complementary swatch.
bool MandalaPointRight(QRgb model, QRgb learner);
// True when every seed point of card n is right in `learner` against `model`; true for a number
// outside 1 to 10, which has no points.
bool CheckMandalaRegions(int n, const QImage& model, const QImage& learner);

}  // namespace morva
