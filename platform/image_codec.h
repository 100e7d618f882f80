// Picture decoding for the program: JPEG through libjpeg, PNG through libpng (zlib); QImage is only the
// pixel buffer. Paths may be files or embedded resources (":/pic/...").
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include "platform/picture.h"

namespace morva {

// Decodes JPEG or PNG bytes (recognised by their signature); a null image when they are neither or broken.
QImage DecodePicture(const QByteArray& bytes);
// Reads and decodes a picture file, every call anew (safe on any thread); a null image when it is
// missing or undecodable.
QImage ReadPictureFile(const QString& path);
// Reads and decodes a picture file; a null image when it is missing or undecodable. A compiled-in
// picture (":/...") never changes: it is decoded when first used, once for all who hold it.
TPicture LoadPicture(const QString& path);

}  // namespace morva
