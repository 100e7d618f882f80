// Shared drawing and file helpers of the picture generator.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QString>

namespace morva::gen {

// Stops the generator with a message; a generator that half-writes its outputs is worse than none.
[[noreturn]] void Fail(const QString& message);

// A transparent (or filled) canvas to paint on, with antialiasing switched on by the painter helper.
QImage NewCanvas(int width, int height, QColor fill = Qt::transparent);
void PreparePainter(QPainter* painter);

// Writes under the output root; folders are created as needed.
void SavePng(const QImage& image, const QString& path);
// Baseline JPEG through libjpeg, no chroma subsampling; `grey` writes one channel.
void SaveJpeg(const QImage& image, const QString& path, int quality, bool grey = false);

// The colour glyph of an emoji, cropped to its drawn pixels and scaled to fit a box x box square.
QImage EmojiGlyph(const QString& emoji, int box);
// Draws `picture` centred in `rect` at its own size.
void DrawCentred(QPainter* painter, const QImage& picture, const QRectF& rect);
// The same picture as a flat silhouette of one colour (for shadows).
QImage Silhouette(const QImage& picture, QColor colour);

QFont CjkFont(int pixelSize, bool bold = true, bool serif = false);
// Text centred in `rect`, with an optional soft outline for contrast.
void DrawCaption(QPainter* painter, const QRectF& rect, const QString& text, const QFont& font, QColor colour,
                 QColor outline = Qt::transparent, qreal outlineWidth = 0);

QColor Mix(QColor a, QColor b, qreal t);

}  // namespace morva::gen

namespace morva::gen {

// The picture sets; each writes its files under the resources folder `root`.
void WriteExercisePictures(const QString& root);
void WriteDrillPictures(const QString& root);
void WriteMandalaCards(const QString& root);

// Shared by the exercise and drill windows: a 72 x 72 seven-segment digit picture set (0-9, the unlit
// digit, a tick, a cross) with the given lit colour, and a caption button of the given size and colour.
void WriteDigitSet(const QString& folder, QColor lit, QColor unlit);
void WriteCaptionButton(const QString& path, QSize size, const QString& caption, QColor colour, int arrow);

}  // namespace morva::gen
