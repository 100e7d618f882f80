// Pictures of the windows: the resource ":/pic/<name>.png" or ".jpg", or, while a picture is missing,
// a drawn stand-in of the right size so that no window shows an empty rectangle. Each is decoded when a
// control first draws it, once for every control that shows it.
#pragma once

#include <QSize>
#include <QString>

#include "platform/picture.h"

namespace morva {

// Its maker is safe off the GUI thread, so the picture may be prefetched.
TPicture WindowPicture(const QString& name, QSize size);

}  // namespace morva
