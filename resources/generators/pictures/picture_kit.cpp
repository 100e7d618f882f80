/*
 * Supplies the drawing and output helpers the picture generators call: a premultiplied ARGB
 * canvas, painter hints, emoji, caption and silhouette rendering, colour mixing, and PNG and JPEG
 * writers. Every failure goes through Fail, which prints to stderr and ends the process with
 * status 1, so callers never check an error result. Both writers create the target's parent folder
 * first. SaveJpeg encodes into a libjpeg memory buffer and opens the file only after compression
 * has finished.
 */
#include "resources/generators/pictures/picture_kit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainterPath>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

namespace morva::gen {

void Fail(const QString& message) {
  // The header declares this [[noreturn]], so code after a call runs only when the checked step
  // succeeded.
  std::fprintf(stderr, "gen_pictures: %s\n", qPrintable(message));
  std::exit(1);
}

QImage NewCanvas(int width, int height, QColor fill) {
  // QPainter draws most directly on premultiplied ARGB; SavePng converts back to straight ARGB
  // before writing.
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  image.fill(fill);
  return image;
}

void PreparePainter(QPainter* painter) {
  painter->setRenderHint(QPainter::Antialiasing);
  painter->setRenderHint(QPainter::SmoothPixmapTransform);
  painter->setRenderHint(QPainter::TextAntialiasing);
}

namespace {
void MakeFolderFor(const QString& path) {
  // mkpath also succeeds when the folder already exists, so only a real failure to create it stops
  // the run.
  if (!QDir().mkpath(QFileInfo(path).absolutePath())) Fail("cannot create the folder of " + path);
}
}  // namespace

void SavePng(const QImage& image, const QString& path) {
  MakeFolderFor(path);
  // Straight ARGB keeps transparency and RGB32 drops an unused alpha channel; PNG quality 0 asks
  // Qt for the strongest, still lossless, compression.
  if (!image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32).save(path, "PNG", 0))
    Fail("cannot write " + path);
}

void SaveJpeg(const QImage& image, const QString& path, int quality, bool grey) {
  MakeFolderFor(path);
  // RGB888 holds three bytes per pixel in R, G, B order, the layout JCS_RGB expects and the one
  // the grey branch indexes as x*3.
  const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
  jpeg_compress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // libjpeg allocates and grows this buffer itself; after jpeg_finish_compress it holds the whole
  // file, and it is released with std::free below.
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = JDIMENSION(rgb.width());
  info.image_height = JDIMENSION(rgb.height());
  info.input_components = grey ? 1 : 3;
  info.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
  // jpeg_set_defaults reads in_color_space, so it must come after the colour fields, and the
  // quality call must follow it because the defaults reset the quantisation tables.
  jpeg_set_defaults(&info);
  // TRUE limits the quantisation tables to baseline (8-bit) values.
  jpeg_set_quality(&info, quality, TRUE);
  // Builds Huffman tables for this image instead of the standard ones, giving a smaller file at
  // the cost of an extra pass.
  info.optimize_coding = TRUE;
  if (!grey)
    for (int c = 0; c < 3; ++c) info.comp_info[c].h_samp_factor = info.comp_info[c].v_samp_factor = 1;
  jpeg_start_compress(&info, TRUE);
  // Sized for three samples per pixel; the grey branch fills only the first width entries.
  std::vector<JSAMPLE> row(size_t(rgb.width()) * 3);
  while (info.next_scanline < info.image_height) {
    const uchar* in = rgb.constScanLine(int(info.next_scanline));
    if (grey) {
      // qGray weights the channels (11 R + 16 G + 5 B) / 32, so pure red (255, 0, 0) becomes 87.
      for (int x = 0; x < rgb.width(); ++x) row[size_t(x)] = JSAMPLE(qGray(in[x * 3], in[x * 3 + 1], in[x * 3 + 2]));
    } else {
      // Copies exactly width*3 bytes, leaving out any padding at the end of the QImage scanline.
      std::copy(in, in + row.size(), row.begin());
    }
    JSAMPROW rows[1] = {row.data()};
    // Each call writes one row and advances next_scanline, which ends the loop.
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  // Releases libjpeg's state only; the encoded buffer stays ours until freed.
  jpeg_destroy_compress(&info);
  QFile file(path);
  // A short write counts as failure; the QFile closes when it leaves scope.
  const bool ok = file.open(QIODevice::WriteOnly) && file.write(reinterpret_cast<const char*>(buffer), qint64(size)) == qint64(size);
  std::free(buffer);
  if (!ok) Fail("cannot write " + path);
}

QImage EmojiGlyph(const QString& emoji, int box) {
  const int canvas = 320;
  // A 200-pixel glyph on a 320 canvas leaves margin for emoji that draw larger than their nominal
  // size.
  QImage big = NewCanvas(canvas, canvas);
  {
    QPainter painter(&big);
    PreparePainter(&painter);
    QFont font(QStringLiteral("Noto Color Emoji"));
    font.setPixelSize(200);
    painter.setFont(font);
    painter.drawText(QRect(0, 0, canvas, canvas), Qt::AlignCenter, emoji);
  }
  // The bounds start inverted so the first inked pixel sets all four; if no pixel is inked, right
  // stays -1.
  int left = canvas, top = canvas, right = -1, bottom = -1;
  for (int y = 0; y < canvas; ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(big.constScanLine(y));
    for (int x = 0; x < canvas; ++x) {
      // Alpha above 8 skips the faint antialiasing fringe, so the crop hugs the visible glyph.
      if (qAlpha(row[x]) > 8) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
  }
  if (right < 0) Fail("no glyph drawn for " + emoji);
  // A QRect built from two points includes both corners, so ink at x 100..199 gives a
  // 100-pixel-wide crop.
  const QImage cropped = big.copy(QRect(QPoint(left, top), QPoint(right, bottom)));
  // A 180 x 150 crop into a 48 box becomes 48 x 40.
  return cropped.scaled(box, box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

void DrawCentred(QPainter* painter, const QImage& picture, const QRectF& rect) {
  // Halving as a double keeps the half pixel: a 41-wide picture centred at x 50 starts at 29.5.
  const QPointF topLeft(rect.center().x() - picture.width() / 2.0, rect.center().y() - picture.height() / 2.0);
  painter->drawImage(topLeft, picture);
}

QImage Silhouette(const QImage& picture, QColor colour) {
  QImage shape = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&shape);
  // SourceIn keeps each pixel's coverage and replaces its colour, so the result takes the shape's
  // alpha times the colour's alpha.
  painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
  painter.fillRect(shape.rect(), colour);
  return shape;
}

QFont CjkFont(int pixelSize, bool bold, bool serif) {
  QFont font(serif ? QStringLiteral("Noto Serif CJK SC") : QStringLiteral("Noto Sans CJK SC"));
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  return font;
}

void DrawCaption(QPainter* painter, const QRectF& rect, const QString& text, const QFont& font, QColor colour,
                 QColor outline, qreal outlineWidth) {
  QPainterPath path;
  path.addText(0, 0, font, text);
  // The bounds of the glyph outlines, not of the font's line box.
  const QRectF bounds = path.boundingRect();
  // Centre on the ink box, so captions sit in the middle whatever the font's ascent and descent.
  path.translate(rect.center() - bounds.center());
  painter->save();
  // The outline is stroked first and the fill drawn over it, so only the outer half of the pen
  // shows: width 4 leaves a 2-pixel rim.
  if (outlineWidth > 0 && outline.alpha() > 0) {
    painter->setPen(QPen(outline, outlineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(path);
  }
  painter->setPen(Qt::NoPen);
  painter->setBrush(colour);
  painter->drawPath(path);
  // The caller's pen and brush come back unchanged.
  painter->restore();
}

QColor Mix(QColor a, QColor b, qreal t) {
  // Straight per-channel interpolation including alpha: t 0 gives a, t 1 gives b, and black to
  // white at 0.25 gives a grey of about 64.
  return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
                          a.blueF() + (b.blueF() - a.blueF()) * t, a.alphaF() + (b.alphaF() - a.alphaF()) * t);
}

}  // namespace morva::gen
