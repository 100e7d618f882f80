/*
 * Checks that DecodePicture turns JPEG and PNG bytes into images of the right size, pixel format
 * and colours, and that LoadPicture does the same from a file path. Each test picture is built by
 * Sample and turned into bytes by Encode, so no stored picture files are needed. Lossy JPEG
 * colours are compared with Near, while PNG pixels must match exactly. Broken, cut-off or
 * non-JPEG/PNG bytes, and missing files or resources, must all give a null image.
 */
#include "platform/image_codec.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace morva {
namespace {

// Pictures are written with Qt's own writers, so the decoder is checked against an independent encoder.
QByteArray Encode(const QImage& image, const char* format, int quality = -1) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // A failed save marks the test failed but still returns the bytes collected so far, possibly
  // none.
  EXPECT_TRUE(image.save(&buffer, format, quality));
  return bytes;
}

// 40 x 30: left half red, right half blue; a half-transparent green square in the top-left corner.
QImage Sample(QImage::Format format) {
  QImage image(40, 30, format);
  image.fill(Qt::transparent);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) image.setPixel(x, y, x < 20 ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
  // Only formats with alpha get the green square, so an RGB32 sample is plain red and blue with no
  // transparency.
  if (image.hasAlphaChannel())
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) image.setPixel(x, y, qRgba(0, 255, 0, 128));
  return image;
}

// Alpha is ignored and each colour channel may differ by up to tolerance; for example qRgb(250, 3,
// 0) is near red with tolerance 8.
bool Near(QRgb a, QRgb b, int tolerance) {
  return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
         std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

TEST(ImageCodec, DecodesJpegAndPngIntoTheirPixelFormats) {
  const QByteArray jpeg = Encode(Sample(QImage::Format_RGB32), "JPG", 95);
  QImage grey(16, 16, QImage::Format_Grayscale8);
  grey.fill(200);
  const QByteArray greyJpeg = Encode(grey, "JPG", 95);
  const QByteArray png = Encode(Sample(QImage::Format_ARGB32), "PNG");
  // The palette image has two opaque colours, so the decoder should give RGB32 rather than ARGB32.
  const QByteArray indexedPng = Encode(Sample(QImage::Format_RGB32).convertToFormat(QImage::Format_Indexed8), "PNG");

  const QImage fromJpeg = DecodePicture(jpeg);
  ASSERT_FALSE(fromJpeg.isNull());
  EXPECT_EQ(fromJpeg.size(), QSize(40, 30));
  EXPECT_EQ(fromJpeg.format(), QImage::Format_RGB32);
  EXPECT_TRUE(Near(fromJpeg.pixel(5, 15), qRgb(255, 0, 0), 8));
  EXPECT_TRUE(Near(fromJpeg.pixel(35, 15), qRgb(0, 0, 255), 8));

  const QImage fromGreyJpeg = DecodePicture(greyJpeg);
  ASSERT_FALSE(fromGreyJpeg.isNull());
  // A single-channel JPEG must come back with the same value, 200, in all three channels.
  EXPECT_EQ(fromGreyJpeg.pixel(8, 8), qRgb(200, 200, 200));

  const QImage fromPng = DecodePicture(png);
  ASSERT_FALSE(fromPng.isNull());
  EXPECT_EQ(fromPng.format(), QImage::Format_ARGB32);
  EXPECT_EQ(fromPng.pixel(2, 2), qRgba(0, 255, 0, 128));  // straight alpha, lossless
  EXPECT_EQ(fromPng.pixel(30, 20), qRgb(0, 0, 255));

  const QImage fromIndexed = DecodePicture(indexedPng);
  ASSERT_FALSE(fromIndexed.isNull());
  EXPECT_EQ(fromIndexed.format(), QImage::Format_RGB32) << "no transparency: drawn without blending";
  EXPECT_EQ(fromIndexed.pixel(5, 5), qRgb(255, 0, 0));
}

TEST(ImageCodec, RejectsBrokenTruncatedAndForeignBytes) {
  const QByteArray jpeg = Encode(Sample(QImage::Format_RGB32), "JPG", 90);
  const QByteArray png = Encode(Sample(QImage::Format_ARGB32), "PNG");
  QByteArray pngBadCrc = png;
  // Offset 10 from the start of the "IDAT" tag lands six bytes into that chunk's data, so the
  // stored CRC no longer matches.
  pngBadCrc[pngBadCrc.indexOf("IDAT") + 10] = char(pngBadCrc[pngBadCrc.indexOf("IDAT") + 10] ^ 0x55);

  const struct {
    const char* name;
    QByteArray bytes;
  } cases[] = {
      {"empty", QByteArray()},
      {"text", QByteArray("not a picture at all")},
      {"bmp", Encode(Sample(QImage::Format_RGB32), "BMP")},
      {"jpeg signature only", jpeg.left(3)},
      {"jpeg header then junk", jpeg.left(4) + QByteArray(200, 'x')},
      {"jpeg cut in the scan", jpeg.left(jpeg.size() / 2)},
      {"jpeg without its end", jpeg.left(jpeg.size() - 40)},
      {"png signature only", png.left(8)},
      {"png cut in the data", png.left(png.size() / 2)},
      {"png with a bad checksum", pngBadCrc},
  };
  // The case name is printed on failure to show which input was wrongly accepted.
  for (const auto& c : cases) EXPECT_TRUE(DecodePicture(c.bytes).isNull()) << c.name;
}

TEST(ImageCodec, LoadsFilesAndReportsMissingOnes) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QFile file(dir.filePath("card.png"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(Encode(Sample(QImage::Format_ARGB32), "PNG"));
  file.close();

  EXPECT_EQ(LoadPicture(dir.filePath("card.png")).size(), QSize(40, 30));
  EXPECT_TRUE(LoadPicture(dir.filePath("missing.png")).isNull());
  // A ":/" path names a Qt resource; none is registered here, so the load fails.
  EXPECT_TRUE(LoadPicture(":/no/such/resource.png").isNull());
}

}  // namespace
}  // namespace morva
