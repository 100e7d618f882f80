// Drawing helpers shared by the window-picture generator: fonts, gradients, soft shadows, emoji
// glyphs, the program emblem, and writing the pictures under the output folder.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <map>

namespace gen {

// Palette of the program's pictures.
namespace colours {
inline const QColor kNavy{18, 52, 102};
inline const QColor kBlue{30, 111, 217};
inline const QColor kSky{88, 166, 245};
inline const QColor kPale{234, 243, 255};
inline const QColor kMist{246, 250, 255};
inline const QColor kOrange{255, 154, 64};
inline const QColor kTeal{0, 128, 128};
inline const QColor kInk{40, 52, 70};
inline const QColor kGrey{120, 132, 150};
}  // namespace colours

// Output folder (resources/embedded); every Save* path is relative to it.
void SetOutputRoot(const QString& root);
// Writes a picture: ".jpg" as JPEG (quality 90), ".png" as PNG (best compression).
void Save(const QImage& image, const QString& relative_path);
// Writes an image list folder imagelists/<folder>/<i>.png for i = 0 .. the highest index given.
// The program loads a list from index 0 until a file is missing, so the slots that no control
// shows are written as transparent pictures of the list's size.
void SaveImageList(const QString& folder, const std::map<int, QImage>& pictures);
// Every path written so far, in order (for the summary at the end).
const QStringList& Written();

// The CJK font of the pictures at a pixel size (sans, or serif for the book-like captions).
QFont Cjk(int pixels, int weight = QFont::Normal, bool serif = false);
// A transparent (or filled) ARGB picture of the given size.
QImage NewImage(int width, int height, QColor fill = Qt::transparent);
// A painter with antialiasing for shapes, text and scaled pictures.
void Prepare(QPainter& p);

QPainterPath Rounded(const QRectF& r, qreal radius);
// Soft drop shadow of a rounded rectangle (blurred), drawn before the shape itself.
void DrawShadow(QPainter& p, const QRectF& r, qreal radius, int blur, QColor colour, QPointF offset = {0, 2});
// Box blur of a picture (three passes approximate a Gaussian).
QImage Blur(const QImage& source, int radius);

// A colour emoji rendered large and scaled down smoothly into the rectangle (kept square, centred).
void DrawEmoji(QPainter& p, const QRectF& r, const QString& emoji);
// Text centred in a rectangle, optionally with a faint shadow under it.
void DrawCentred(QPainter& p, const QRectF& r, const QString& text, const QFont& font, QColor colour,
                 QColor shadow = Qt::transparent);

// Calm background: a blue diagonal gradient with soft light circles and flowing lines.
QImage Background(int width, int height, unsigned seed, bool light);
// The program emblem: an open book with an eye above it, in a round badge.
void DrawEmblem(QPainter& p, const QRectF& r, QColor badge, QColor ink);

// Window-corner buttons: a close cross or a minimise bar on a rounded square; hot = highlighted.
QImage CornerButton(int width, int height, bool close, bool hot, bool on_dark);

}  // namespace gen
