/*
 * Copies image-list pictures with their key colour made transparent, and builds the two-digit
 * countdown box that shows them.
 */
#include "views/image_pictures.h"

namespace morva {

void DrawImageListPicture(const TImageList& imageList, int index, TImage& image) {
  image.SetPicture(TransparentPicture(imageList, index));
}

QImage TransparentPicture(const TImageList& imageList, int index) {
  if (index < 0 || index >= imageList.Count()) return QImage();
  QImage picture = imageList.Images[size_t(index)].Image().convertToFormat(QImage::Format_ARGB32);
  // The top-left pixel is the key only when it is fully opaque; otherwise the picture is returned
  // unchanged. Each pixel exactly equal to the key becomes fully transparent.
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

void CountdownBox::Show(const TImageList& digits, int n) const {
  // Example: n = 7 shows picture 10, then 7, and n = 42 shows 4, then 2.
  DrawImageListPicture(digits, n / 10 == 0 ? 10 : n / 10, *tens);
  DrawImageListPicture(digits, n % 10, *units);
}

CountdownBox BuildCountdownBox(QWidget* parent) {
  CountdownBox c;
  c.box = new TPanel(parent, QStringLiteral("countdownBox"));
  c.box->SetBounds(0, 0, 89, 41);
  c.box->SetColor(clBackground);
  c.box->SetBevels(TBevel::bvRaised, TBevel::bvLowered);
  c.tens = new TImage(c.box, QStringLiteral("countdownTens"));
  c.tens->Stretch = true;
  c.tens->SetBounds(2, 2, 37, 37);
  c.tens->SetAlign(TAlign::alLeft);
  c.units = new TImage(c.box, QStringLiteral("countdownUnits"));
  c.units->Stretch = true;
  c.units->SetBounds(39, 2, 37, 37);
  c.units->SetAlign(TAlign::alLeft);
  return c;
}

}  // namespace morva
