/** @file Colours of the model (0x00BBGGRR) at the Qt boundary. */
#pragma once

#include <QColor>
#include <QRgb>

#include "platform/colour.h"

/** The opaque Qt pixel value of a colour. */
constexpr QRgb ToQRgb(TColor colour)
{
    return 0xFF000000u | (static_cast<QRgb>(RedOf(colour)) << 16) | (static_cast<QRgb>(GreenOf(colour)) << 8) |
           static_cast<QRgb>(BlueOf(colour));
}
/** The colour of a Qt pixel value (alpha ignored). */
constexpr TColor FromQRgb(QRgb rgb)
{
    return RGBColour(static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                     static_cast<int>(rgb & 0xFF));
}
QColor ToQColor(TColor colour);
