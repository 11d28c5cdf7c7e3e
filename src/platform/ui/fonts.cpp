/** @file Font mapping and measuring. */
#include "platform/ui/fonts.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <QFontMetrics>
#include <QString>

#include "platform/text.h"

int TFont::PixelSize() const
{
    // A height in pixels takes precedence over Size, and its sign is dropped: -13 gives 13.
    if (Height > 0) return Height;
    if (Height < 0) return -Height;
    const int points = std::abs(Size);
    // 8 points give 8 * 96 / 72 = 10.67, rounded to 11 pixels. The lower limit is 1 because Qt
    // rejects a pixel size of 0.
    return std::max(1, static_cast<int>(std::lround(points * 96.0 / 72.0)));
}

std::string MapFontFamily(const std::string& faceName)
{
    // Case and outer spaces matter just for the comparison; a name that matches nothing is
    // returned exactly as it came in.
    const std::string name = LowerCase(Trim(faceName));
    if (name == "times new roman" || name == "times" || name == "georgia" || name == "serif")
        return "Liberation Serif";
    if (name == "courier new" || name == "courier" || name == "lucida console" ||
        name == "letter gothic mt" || name == "fixedsys" || name == "terminal" || name == "monospace")
        return "Liberation Mono";
    if (name == "arial" || name == "ms sans serif" || name == "tahoma" || name == "verdana" ||
        name == "microsoft sans serif" || name == "helvetica" || name == "system" || name.empty())
        return "Liberation Sans";
    return faceName;
}

QFont MakeQFont(const TFont& font)
{
    // Color and Orientation have no place in a QFont, so the drawing code has to apply them
    // itself.
    QFont result(QString::fromStdString(MapFontFamily(font.Name)));
    result.setPixelSize(font.PixelSize());
    result.setBold((font.Style & fsBold) != 0);
    result.setItalic((font.Style & fsItalic) != 0);
    result.setUnderline((font.Style & fsUnderline) != 0);
    result.setStrikeOut((font.Style & fsStrikeOut) != 0);
    // Text drawn on pictures that are later colour-keyed must have no blended fringe pixels.
    result.setStyleStrategy(QFont::NoAntialias);
    // Without kerning a character's advance does not depend on its neighbours.
    result.setKerning(false);
    return result;
}

QSize MeasureText(const TFont& font, const std::string& text)
{
    // The height is that of a whole line, so an empty text measures 0 wide but still one line
    // high.
    const QFontMetrics metrics(MakeQFont(font));
    return QSize(metrics.horizontalAdvance(QString::fromStdString(text)), metrics.height());
}
