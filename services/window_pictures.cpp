#include "services/window_pictures.h"

#include <QLinearGradient>
#include <QPainter>

#include "platform/image_codec.h"

namespace morva {

namespace {
QImage StandIn(QSize size) {
  // expandedTo keeps the image at least 1 x 1, so an empty or negative size still gives a valid
  // image to paint on.
  QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient g(0, 0, 0, image.height());
  g.setColorAt(0, QColor(232, 242, 252));
  g.setColorAt(1, QColor(168, 200, 236));
  p.setBrush(g);
  p.setPen(QPen(QColor(70, 120, 190), 2));
  p.drawRoundedRect(QRectF(image.rect()).adjusted(1, 1, -1, -1), 8, 8);
  return image;
}
}  // namespace

TPicture WindowPicture(const QString& name, QSize size) {
  // Images share their pixels, so a window that paints on its copy does not change the others.
  const QString key = QStringLiteral("%1@%2x%3").arg(name).arg(size.width()).arg(size.height());
  return TPicture::Shared(key, [name, size] {
    for (const char* ext : {".png", ".jpg"}) {
      const QImage image = ReadPictureFile(QStringLiteral(":/pic/") + name + QLatin1String(ext));
      if (!image.isNull()) return image;
    }
    return StandIn(size);
  });
}

}  // namespace morva
