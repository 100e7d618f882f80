#include "platform/image_codec.h"

#include <QFile>

namespace morva {

QImage DecodePicture(const QByteArray& bytes) {
  QImage image;
  image.loadFromData(bytes);
  return image;
}

QImage LoadPicture(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return DecodePicture(file.readAll());
}

}  // namespace morva
