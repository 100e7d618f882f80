#include "services/window_pictures.h"

#include <QHash>
#include <QLinearGradient>
#include <QPainter>

#include "platform/image_codec.h"

namespace morva {

QImage WindowPicture(const QString& name, QSize size) {
  // The pictures are compiled into the program and never change: each is decoded once. Images share
  // their pixels, so a window that paints on its copy does not change the others.
  static QHash<QString, QImage> decoded;
  if (const auto found = decoded.constFind(name); found != decoded.constEnd()) return *found;
  for (const char* ext : {".png", ".jpg"}) {
    QImage image = LoadPicture(QStringLiteral(":/pic/") + name + QLatin1String(ext));
    if (!image.isNull()) {
      decoded.insert(name, image);
      return image;
    }
  }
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

}  // namespace morva
