/** @file Colours of the model: 0x00BBGGRR, red in the low byte; the named colours and their parts. */
#pragma once

#include <cstdint>

/** 24-bit colour with red in the low byte, green in the middle byte and blue in the high byte. */
using TColor = std::uint32_t;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clMaroon = 0x000080;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clOlive = 0x008080;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clPurple = 0x800080;
inline constexpr TColor clTeal = 0x808000;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clFuchsia = 0xFF00FF;
inline constexpr TColor clAqua = 0xFFFF00;
inline constexpr TColor clWhite = 0xFFFFFF;
/** The face colour of ordinary buttons. */
inline constexpr TColor clBtnFace = 0xF0F0F0;
/** Not a colour: "use the default" (an image list's bottom-left mask colour). */
inline constexpr TColor clDefault = 0x20000000;
/** Not a colour: no colour at all (a pixel outside a picture). */
inline constexpr TColor clNone = 0x1FFFFFFF;

/** A colour from its red, green and blue parts. */
constexpr TColor RGBColour(int red, int green, int blue)
{
    return static_cast<TColor>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}
constexpr int RedOf(TColor colour) { return static_cast<int>(colour & 0xFF); }
constexpr int GreenOf(TColor colour) { return static_cast<int>((colour >> 8) & 0xFF); }
constexpr int BlueOf(TColor colour) { return static_cast<int>((colour >> 16) & 0xFF); }
