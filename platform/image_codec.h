// Picture decoding for the program: JPEG through libjpeg, PNG through libpng (zlib); QImage is only the
// pixel buffer. Paths may be files or embedded resources (":/pic/...").
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace morva {

// Decodes JPEG or PNG bytes (recognised by their signature); a null image when they are neither or broken.
QImage DecodePicture(const QByteArray& bytes);
// Reads and decodes a picture file or resource; a null image when it is missing or undecodable.
QImage LoadPicture(const QString& path);

}  // namespace morva
