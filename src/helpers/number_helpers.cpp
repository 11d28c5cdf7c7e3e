/** @file Chances, clamping, rounding, number texts and colour shading. */
#include "helpers/number_helpers.h"

#include <cmath>

#include "platform/conversions.h"
#include "platform/format_settings.h"

double AddAndClamp(double value, double delta, double min, double max)
{
    double v = value + delta;
    if (v < min) v = min;
    if (v > max) v = max;
    return v;
}

// A value under min returns min before max is looked at, so with crossed bounds ClampInt(5, 3, 4)
// gives 5.
int ClampInt(int min, int max, int value)
{
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

double AbsDifference(double a, double b)
{
    return a > b ? a - b : b - a;
}

double RoundToDecimals(double value, int decimals)
{
    if (decimals < 0) decimals = 0;
    double scale = 1.0;
    // Repeated multiplication keeps the scale an exact power of ten for ordinary counts; 1.25 to
    // one decimal becomes 12.5 + 0.5 = 13, then 1.3.
    for (int k = 0; k < decimals; ++k) scale *= 10.0;
    // Truncated in doubles rather than a 32-bit int, so national totals do not wrap.
    const double k = std::trunc(value * scale + 0.5);
    return k / scale;
}

std::string FormatNumber(double value, int decimals)
{
    std::string pattern = "#,##0";
    // Two decimals make "#,##0.00"; zero or fewer leave the pattern without a point.
    if (decimals > 0) pattern += "." + std::string(static_cast<std::size_t>(decimals), '0');
    return FormatFloat(pattern, value);
}

std::string SignedNumberText(double value)
{
    if (value == 0) return "+-";
    // The sign is put in by hand, so the magnitude goes in without its own minus.
    return (value > 0 ? "+" : "-") + FloatToStr(std::fabs(value));
}

std::string NormaliseDecimalSeparator(std::string_view text)
{
    std::size_t p = text.find('.');
    // A comma counts only when there is no point: in "1,234.5" the point at index 5 is chosen and
    // the comma stays.
    if (p == std::string_view::npos) p = text.find(',');
    std::string result(text);
    const char separator = DefaultFormatSettings().DecimalSeparator;
    if (p != std::string_view::npos && result[p] != separator) result[p] = separator;
    return result;
}

double StrToFloatAnySeparator(std::string_view text)
{
    return StrToFloat(NormaliseDecimalSeparator(text));
}

TColor AdjustColour(TColor colour, bool lighten, int amount)
{
    TColor result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        // The change is proportional to the channel, so 0 stays 0 even when lightened; 200 with
        // amount 128 gives 255 lighter, 99 darker.
        const double c = static_cast<double>((colour >> shift) & 0xFF);
        double adjusted = lighten ? c + c * (1.0 / 255) * amount : c - c * (1.0 / 255) * amount;
        // Without this limit, a channel's overflow would spill into the next one's bits.
        if (adjusted > 255) adjusted = 255;
        if (adjusted < 0) adjusted = 0;
        result |= static_cast<TColor>(static_cast<int>(adjusted)) << shift;
    }
    return result;
}

int BarWidth(int referenceWidth, int total, int value)
{
    if (value == 0 || total == 0) return 2;
    // Dividing as doubles keeps the fraction: width 100, total 300 and value 150 give 49, where
    // integer division would give -1.
    return static_cast<int>(std::trunc(static_cast<double>(referenceWidth) / total * value - 1.0));
}
