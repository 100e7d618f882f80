#include "platform/image_codec.h"

#include <QFile>

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>
#include <jerror.h>
#include <png.h>

namespace morva {

namespace {

const unsigned char kJpegSignature[] = {0xFF, 0xD8, 0xFF};
const unsigned char kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

bool StartsWith(const QByteArray& bytes, const unsigned char* signature, size_t size) {
  return size_t(bytes.size()) >= size && std::memcmp(bytes.constData(), signature, size) == 0;
}

// libjpeg reports fatal errors through error_exit, which must not return: jump back to the decoder.
struct JpegErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
  bool truncated = false;
};

void JpegErrorExit(j_common_ptr info) {
  auto* manager = reinterpret_cast<JpegErrorManager*>(info->err);
  std::longjmp(manager->jump, 1);
}

void JpegEmitMessage(j_common_ptr info, int level) {
  // A file that ends early is decoded with grey filler by libjpeg; we take it as broken.
  auto* manager = reinterpret_cast<JpegErrorManager*>(info->err);
  if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF) manager->truncated = true;
}

void JpegOutputMessage(j_common_ptr) {}

// The part of the decoding that libjpeg may leave by longjmp. It keeps no objects of its own: the image
// and the row buffer belong to the caller, so nothing is left half-built or skipped by the jump.
bool ReadJpeg(jpeg_decompress_struct* info, JpegErrorManager* errors, const QByteArray& bytes, QImage* image) {
  if (setjmp(errors->jump) != 0) return false;
  jpeg_mem_src(info, reinterpret_cast<const unsigned char*>(bytes.constData()), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(info, TRUE);
  // Greyscale and YCbCr come out as the 0xFFRRGGBB words of QImage::Format_RGB32, written straight into
  // the picture's lines (B, G, R, A in memory on little-endian machines); CMYK fails.
  info->out_color_space = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? JCS_EXT_BGRA : JCS_EXT_ARGB;
  jpeg_start_decompress(info);
  if (info->output_components != 4) return false;
  *image = QImage(int(info->output_width), int(info->output_height), QImage::Format_RGB32);
  if (image->isNull()) return false;
  while (info->output_scanline < info->output_height) {
    JSAMPROW rows[1] = {image->scanLine(int(info->output_scanline))};
    if (jpeg_read_scanlines(info, rows, 1) != 1 || errors->truncated) return false;
  }
  jpeg_finish_decompress(info);
  return !errors->truncated;
}

QImage DecodeJpeg(const QByteArray& bytes) {
  jpeg_decompress_struct info;
  JpegErrorManager errors;
  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = JpegErrorExit;
  errors.base.emit_message = JpegEmitMessage;
  errors.base.output_message = JpegOutputMessage;
  jpeg_create_decompress(&info);
  QImage image;
  const bool ok = ReadJpeg(&info, &errors, bytes, &image);
  jpeg_destroy_decompress(&info);
  return ok ? image : QImage();
}

QImage DecodePng(const QByteArray& bytes) {
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, bytes.constData(), size_t(bytes.size()))) return {};
  // QImage::Format_ARGB32 holds 0xAARRGGBB words: B, G, R, A in memory on little-endian machines.
  // A picture without transparency is written with an alpha of 255 everywhere: the words of
  // QImage::Format_RGB32, which draws without blending.
  const bool opaque = (png.format & PNG_FORMAT_FLAG_ALPHA) == 0;
  png.format = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
  QImage image(int(png.width), int(png.height), opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32);
  if (image.isNull()) {
    png_image_free(&png);
    return {};
  }
  if (!png_image_finish_read(&png, nullptr, image.bits(), png_int_32(image.bytesPerLine()), nullptr)) {
    png_image_free(&png);
    return {};
  }
  return image;
}

}  // namespace

QImage DecodePicture(const QByteArray& bytes) {
  if (StartsWith(bytes, kJpegSignature, sizeof kJpegSignature)) return DecodeJpeg(bytes);
  if (StartsWith(bytes, kPngSignature, sizeof kPngSignature)) return DecodePng(bytes);
  return {};
}

namespace {
QImage ReadPicture(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return DecodePicture(file.readAll());
}
}  // namespace

TPicture LoadPicture(const QString& path) {
  if (path.startsWith(QLatin1String(":/"))) return TPicture::Shared(path, [path] { return ReadPicture(path); });
  return ReadPicture(path);
}

}  // namespace morva
