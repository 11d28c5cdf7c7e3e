/** @file Fonts as the windows name them, mapped onto the fonts this system has. */
#pragma once

#include <string>

#include <QFont>
#include <QSize>

#include "platform/ui/colour.h"

enum TFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

/**
 * A font by face name and size in points, or by height in pixels when Height is above 0.
 * Points convert at 96 dots per inch whatever the screen says, so text measures the same
 * everywhere.
 */
struct TFont {
    std::string Name = "MS Sans Serif";
    int Size = 8;
    int Height = 0;
    TColor Color = clBlack;
    unsigned Style = 0;
    /** Angle of the text's baseline in tenths of a degree, counter-clockwise (900 reads upward). */
    int Orientation = 0;

    void SetSize(int points)
    {
        Size = points;
        Height = 0;
    }
    void SetHeight(int pixels) { Height = pixels; }
    /** The height of the characters in pixels. */
    int PixelSize() const;
    bool operator==(const TFont&) const = default;
};

/** The installed family that stands in for a face name ("Arial" -> "Liberation Sans"). */
std::string MapFontFamily(const std::string& faceName);
/** The Qt font of a font, without antialiasing. */
QFont MakeQFont(const TFont& font);
/** Width and height of a one-line text in a font. */
QSize MeasureText(const TFont& font, const std::string& text);
