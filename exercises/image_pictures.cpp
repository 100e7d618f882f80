/*
 * Turns pictures of an image list into images with their background keyed out, and builds and
 * fills a two-digit display. TransparentPicture does the keying, DrawImageListPicture puts its
 * result into an image control, and ShowTwoDigits calls that once for each of the two images
 * BuildCountdownBox creates.
 */
#include "exercises/image_pictures.h"

namespace morva {

void DrawImageListPicture(const TImageList& imageList, int index, TImage& image) {
  image.SetPicture(TransparentPicture(imageList, index));
}

QImage TransparentPicture(const TImageList& imageList, int index) {
  if (index < 0 || index >= imageList.Count()) return QImage();
  QImage picture = imageList.Images[size_t(index)].Image().convertToFormat(QImage::Format_ARGB32);
  // The top-left pixel is taken as the background colour. Every pixel of exactly that colour is
  // cleared, but only when that pixel is fully opaque.
  const QRgb key = picture.pixel(0, 0);
  if (qAlpha(key) == 255) {
    for (int y = 0; y < picture.height(); ++y) {
      auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
      for (int x = 0; x < picture.width(); ++x) {
        if (line[x] == key) line[x] = qRgba(0, 0, 0, 0);
      }
    }
  }
  return picture;
}

void ShowTwoDigits(const TImageList& digits, int n, TImage& tens, TImage& units) {
  // For n = 7, n / 10 is 0, so picture 10 goes into tens. For n = 42, pictures 4 and 2 are drawn.
  DrawImageListPicture(digits, n / 10 == 0 ? 10 : n / 10, tens);
  DrawImageListPicture(digits, n % 10, units);
}

TPanel* BuildCountdownBox(QWidget* parent, TImage*& tens, TImage*& units) {
  auto* box = new TPanel(parent, QStringLiteral("Panel8"));
  box->SetBounds(0, 0, 89, 41);
  box->SetColor(clBackground);
  box->SetBevels(TBevel::bvRaised, TBevel::bvLowered);
  tens = new TImage(box, QStringLiteral("Image4"));
  tens->Stretch = true;
  tens->SetBounds(2, 2, 37, 37);
  tens->SetAlign(TAlign::alLeft);
  units = new TImage(box, QStringLiteral("Image3"));
  units->Stretch = true;
  units->SetBounds(39, 2, 37, 37);
  units->SetAlign(TAlign::alLeft);
  return box;
}

}  // namespace morva
