// Colours as the window code gives them: TColor values in BGR order ($00BBGGRR), with the named system
// colours at fixed values.
#pragma once

#include <QColor>
#include <cstdint>

namespace morva {

using TColor = int32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;
// System colours (index in the low byte).
constexpr TColor clBackground = TColor(0xFF000001);
constexpr TColor clWindow = TColor(0xFF000005);
constexpr TColor clWindowText = TColor(0xFF000008);
constexpr TColor clBtnFace = TColor(0xFF00000F);
constexpr TColor clGrayText = TColor(0xFF000011);
constexpr TColor clBtnHighlight = TColor(0xFF000014);
constexpr TColor cl3DLight = TColor(0xFF000016);
constexpr TColor clMedGray = 0xA4A0A0;

// The colour to paint; clNone and clDefault give an invalid QColor (nothing painted).
QColor ToQColor(TColor color);
TColor FromQColor(const QColor& color);
// $00BBGGRR from red, green, blue.
constexpr TColor RGB(int r, int g, int b) { return TColor((b << 16) | (g << 8) | r); }

}  // namespace morva
