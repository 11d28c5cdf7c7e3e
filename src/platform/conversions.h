/** @file Strict conversions between text and numbers, and number formatting. */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/format_settings.h"

/**
 * Decimal integer with an optional sign; surrounding blanks are ignored. Anything else
 * (empty text, hex, trailing characters, out of the 32-bit range) raises EConvertError
 * with the text "'<text>' is not a valid integer value".
 */
int StrToInt(std::string_view text);
/** As StrToInt for the 64-bit range. */
std::int64_t StrToInt64(std::string_view text);
/** StrToInt that answers false instead of raising. */
bool TryStrToInt(std::string_view text, int& value);
/** StrToInt that gives `fallback` instead of raising. */
int StrToIntDef(std::string_view text, int fallback);

/**
 * Decimal real with the settings' decimal separator, an optional sign and exponent ("e" or
 * "E"); surrounding blanks are ignored. Bad text raises EConvertError with the text
 * "'<text>' is not a valid floating point value".
 */
double StrToFloat(std::string_view text, const TFormatSettings& settings = DefaultFormatSettings());
/** StrToFloat that answers false instead of raising. */
bool TryStrToFloat(std::string_view text, double& value,
                   const TFormatSettings& settings = DefaultFormatSettings());

/** Decimal text of an integer: no leading zeros, "-" for negatives. */
std::string IntToStr(std::int64_t value);

/**
 * The general float form: the shortest text with up to 15 significant digits, no thousands
 * separator, the settings' decimal separator; exponent form ("1E-5", "1.5E20") when the
 * exponent is below -4 or 15 and above. 0 gives "0".
 */
std::string FloatToStr(double value, const TFormatSettings& settings = DefaultFormatSettings());

/**
 * Formats by a pattern of the form "#,##0", "#,##0.00", "0", "0.0" and the like: grouping when
 * the pattern holds ",", exactly as many decimals as the pattern has after its ".", rounded half
 * away from zero at the last digit shown. "-" precedes a negative value unless it rounds to zero.
 */
std::string FormatFloat(std::string_view pattern, double value,
                        const TFormatSettings& settings = DefaultFormatSettings());
