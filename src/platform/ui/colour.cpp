/** @file Colour conversions. */
#include "platform/ui/colour.h"

QColor ToQColor(TColor colour)
{
    return QColor(RedOf(colour), GreenOf(colour), BlueOf(colour));
}
