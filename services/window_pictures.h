// Pictures of the windows: the resource ":/pic/<name>.png" or ".jpg", or, while a picture is missing,
// a drawn stand-in of the right size so that no window shows an empty rectangle.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace morva {

QImage WindowPicture(const QString& name, QSize size);

}  // namespace morva
