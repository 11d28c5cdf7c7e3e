/** @file The settings the game's files are written and read with. */
#include "platform/format_settings.h"

const TFormatSettings& DefaultFormatSettings()
{
    static const TFormatSettings settings;
    return settings;
}
