/*
 * Checks a learner's coloured copy of a mandala card against a model at fixed seed points for each
 * card. Each card keeps a fill limit and a table of "[x,y]" lines, which are parsed into points.
 * FloodFillWhite colours one white region, and WhitenOutlinePicture first turns a band of
 * reddish-light pixels white. A point is right when both pictures are white there, or when the
 * learner's colour is the complement of the model's.
 */
#include "exercises/kinds/logic/mandala_fill.h"

#include <vector>

namespace morva {

namespace {

// One card's fill limit and its seed table of newline-separated "[x,y]" lines.
struct MandalaCard {
  int fillLimit;
  const char* seedTable;
};

// Each card's seed points lie inside the regions of its drawing; the points near the corners lie on
// the white ground. The fill limit is the number of coloured regions of the card, or a little more.
const MandalaCard kCards[kMandalaCardCount] = {
    {9, "[84,76]\n[135,66]\n[190,77]\n[210,133]\n[193,197]\n[137,209]\n[84,192]\n[66,133]\n[137,136]\n[27,26]\n"
        "[246,29]\n[247,248]\n[30,250]"},
    {6, "[136,35]\n[232,137]\n[136,239]\n[34,136]\n[92,126]\n[132,133]\n[52,37]\n[221,45]\n[214,219]\n[54,217]"},
    {10, "[64,56]\n[135,25]\n[207,61]\n[242,134]\n[211,208]\n[137,239]\n[61,211]\n[32,134]\n[87,141]\n[127,138]\n"
         "[27,25]"},
    {10, "[71,63]\n[134,38]\n[210,66]\n[239,125]\n[209,204]\n[136,235]\n[63,202]\n[41,127]\n[90,117]\n[139,137]\n"
         "[32,23]\n[239,24]\n[242,247]\n[29,246]"},
    {15, "[79,33]\n[136,18]\n[192,34]\n[235,78]\n[249,136]\n[234,192]\n[193,235]\n[135,251]\n[77,233]\n[38,196]\n"
         "[19,134]\n[35,78]\n[23,107]\n[90,135]\n[134,134]\n[25,27]"},
    {10, "[56,58]\n[136,26]\n[210,55]\n[246,138]\n[219,207]\n[136,244]\n[67,216]\n[32,136]\n[79,102]\n[131,136]\n"
         "[26,29]"},
    {9, "[55,59]\n[134,42]\n[209,60]\n[228,135]\n[207,211]\n[137,229]\n[61,209]\n[46,137]\n[134,132]\n[26,22]\n"
        "[237,25]\n[244,248]\n[30,246]"},
    {14, "[45,132]\n[52,84]\n[78,56]\n[136,46]\n[188,49]\n[226,77]\n[226,130]\n[220,192]\n[186,223]\n[132,228]\n"
         "[82,225]\n[56,188]\n[97,172]\n[129,137]\n[25,29]"},
    {13, "[82,37]\n[192,38]\n[238,127]\n[196,228]\n[84,232]\n[23,138]\n[55,85]\n[137,49]\n[209,92]\n[213,170]\n"
         "[134,223]\n[56,180]\n[135,132]\n[24,23]"},
    {14, "[26,95]\n[46,50]\n[103,30]\n[171,27]\n[230,46]\n[238,107]\n[229,160]\n[219,221]\n[167,233]\n[92,238]\n"
         "[41,216]\n[31,168]\n[84,146]\n[132,130]"},
};

constexpr QRgb kRgbMask = 0x00FFFFFF;
constexpr int kFullByte = 0xFB;  // a colour byte of the model counts as full from here up

// Alpha is ignored, so opaque and transparent white both count as white.
bool IsWhite(QRgb colour) { return (colour & kRgbMask) == (kMandalaWhite & kRgbMask); }

QRgb PixelAt(const QImage& picture, QPoint at) {
  return picture.valid(at) ? picture.pixel(at) : QRgb(0xFF000000);  // outside: black, never right
}

}  // namespace

// Cards are numbered from 1; any other n gives an empty table.
QString MandalaSeedTable(int n) {
  if (n < 1 || n > kMandalaCardCount) return {};
  return QString::fromLatin1(kCards[n - 1].seedTable);
}

int MandalaFillLimit(int n) { return n < 1 || n > kMandalaCardCount ? 0 : kCards[n - 1].fillLimit; }

// x is the text between index 1 and the comma, and y is the text between the comma and the next
// ']': "[12,345]" has its comma at 3 and ']' at 7, giving 12 and 345. A comma at index 0 or a part
// that is not an integer fails and leaves x and y untouched.
bool ParsePoint(QStringView line, int* x, int* y) {
  const qsizetype comma = line.indexOf(u',');
  if (comma < 1) return false;
  const qsizetype close = line.indexOf(u']', comma);
  if (close < 0) return false;
  bool okX = false;
  bool okY = false;
  const int px = line.mid(1, comma - 1).toInt(&okX);
  const int py = line.mid(comma + 1, close - comma - 1).toInt(&okY);
  if (!okX || !okY) return false;
  *x = px;
  *y = py;
  return true;
}

QList<QPoint> MandalaSeedPoints(int n) {
  QList<QPoint> points;
  const QString table = MandalaSeedTable(n);
  if (table.isEmpty()) return points;
  for (const QStringView line : QStringView(table).split(u'\n')) {
    int x = 0;
    int y = 0;
    if (ParsePoint(line, &x, &y)) points.append(QPoint(x, y));
  }
  return points;
}

void WhitenOutlinePicture(QImage* picture) {
  if (picture->format() != QImage::Format_RGB32 && picture->format() != QImage::Format_ARGB32)
    picture->convertTo(QImage::Format_RGB32);
  for (int y = 0; y < picture->height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(picture->scanLine(y));
    for (int x = 0; x < picture->width(); ++x) {
      const int red = qRed(row[x]);
      // Only a red channel of 0xF0..0xFE triggers the change; green and blue are not looked at.
      if (red >= 0xF0 && red <= 0xFE) row[x] = kMandalaWhite;
    }
  }
}

int FloodFillWhite(QImage* picture, QPoint at, QRgb colour) {
  // A white fill colour is refused because the loop below treats white pixels as unfilled, so it
  // would push the same runs forever.
  if (!picture->valid(at) || !IsWhite(picture->pixel(at)) || IsWhite(colour)) return 0;
  if (picture->format() != QImage::Format_RGB32 && picture->format() != QImage::Format_ARGB32)
    picture->convertTo(QImage::Format_RGB32);
  const QRgb fill = colour | 0xFF000000;
  const int width = picture->width();
  const int height = picture->height();
  auto white = [&](int x, int y) { return IsWhite(reinterpret_cast<const QRgb*>(picture->constScanLine(y))[x]); };
  // Scan-line fill: each stacked seed fills its whole white run, then seeds the runs above and below.
  std::vector<QPoint> stack{at};
  int filled = 0;
  while (!stack.empty()) {
    const QPoint seed = stack.back();
    stack.pop_back();
    const int y = seed.y();
    // A seed may lie in a run already filled from another seed; such a seed is dropped.
    if (!white(seed.x(), y)) continue;
    int left = seed.x();
    int right = seed.x();
    while (left > 0 && white(left - 1, y)) --left;
    while (right < width - 1 && white(right + 1, y)) ++right;
    auto* row = reinterpret_cast<QRgb*>(picture->scanLine(y));
    for (int x = left; x <= right; ++x) row[x] = fill;
    filled += right - left + 1;
    for (const int ny : {y - 1, y + 1}) {
      if (ny < 0 || ny >= height) continue;
      bool inRun = false;
      for (int x = left; x <= right; ++x) {
        const bool w = white(x, ny);
        // One seed is pushed per run of white pixels in the adjacent row, at the run's left end.
        if (w && !inRun) stack.emplace_back(x, ny);
        inRun = w;
      }
    }
  }
  return filled;
}

QRgb MandalaModelComplement(QRgb model) {
  if (IsWhite(model)) return 0;
  // For example, a model of (0xFF, 0xFC, 0x10) has full red and green, so its complement is blue.
  const bool red = qRed(model) >= kFullByte;
  const bool green = qGreen(model) >= kFullByte;
  // Yellow first: it has both red and green full, and only blue is its complement.
  if (red && green) return kMandalaBlue;
  if (red) return kMandalaGreen;
  if (green) return kMandalaRed;
  if (qBlue(model) >= kFullByte) return kMandalaYellow;
  // Its RGB part is white, and a white learner colour is settled before any comparison, so no
  // learner colour can match it.
  return 0xFFFFFFFF;  // no full colour byte: no swatch can be right
}

bool MandalaPointRight(QRgb model, QRgb learner) {
  // White must meet white: a point that is white in one picture and coloured in the other is
  // wrong.
  if (IsWhite(model) || IsWhite(learner)) return IsWhite(model) && IsWhite(learner);
  return (learner & kRgbMask) == (MandalaModelComplement(model) & kRgbMask);
}

bool CheckMandalaRegions(int n, const QImage& model, const QImage& learner) {
  // A point outside the model picture reads as black, which has no full channel, so it never
  // passes. A card number with no seed points passes.
  for (const QPoint& point : MandalaSeedPoints(n))
    if (!MandalaPointRight(PixelAt(model, point), PixelAt(learner, point))) return false;
  return true;
}

}  // namespace morva
