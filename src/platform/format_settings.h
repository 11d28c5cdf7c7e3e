/** @file Number and date format settings, passed by value: there is no process-wide state. */
#pragma once

#include <string>

/**
 * The separators and the short date format that conversions use. The game's files are always
 * written with DefaultFormatSettings(); a caller that wants another form passes its own copy.
 */
struct TFormatSettings {
    char DecimalSeparator = '.';
    char ThousandSeparator = ',';
    char DateSeparator = '/';
    std::string ShortDateFormat = "mm/dd/yyyy";
};

/** The settings every file of the game is written and read with: ".", ",", "/" and "mm/dd/yyyy". */
const TFormatSettings& DefaultFormatSettings();
