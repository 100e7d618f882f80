/*
 * Converts TColor values to QColor and back, mapping the listed system colours to fixed RGB
 * values.
 */
#include "platform/colors.h"

namespace morva {

QColor ToQColor(TColor color) {
  if (color == clNone || color == clDefault) return {};
  // Any value with a bit in the top byte is read as a system colour chosen by its low byte;
  // unlisted indexes get the default grey.
  if (uint32_t(color) & 0xFF000000u) {
    switch (color & 0xFF) {
      case 0x01: return QColor(0, 0, 0);  // the desktop's background
      case 0x05: return QColor(255, 255, 255);
      case 0x08: return QColor(0, 0, 0);
      case 0x0F: return QColor(240, 240, 240);
      case 0x11: return QColor(109, 109, 109);
      case 0x14: return QColor(255, 255, 255);  // button highlight
      case 0x16: return QColor(227, 227, 227);  // 3D light
      default: return QColor(240, 240, 240);
    }
  }
  // Example: RGB(255, 128, 0) is 0x0080FF, read back as red 255, green 128, blue 0.
  return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

// The alpha channel is dropped.
TColor FromQColor(const QColor& color) { return RGB(color.red(), color.green(), color.blue()); }

}  // namespace morva
