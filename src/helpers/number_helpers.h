/** @file Chances, clamping, rounding, number texts and colour shading shared by the whole game. */
#pragma once

#include <string>
#include <string_view>

#include "platform/colour.h"
#include "platform/random_source.h"

// The two draws are inline: the round asks for them over a million times.

/** A uniform integer in 0 .. n - 1 from the game's random source; 0 (and no draw) when n < 1. */
inline int random(int n)
{
    if (n < 1) return 0;
    return NextRandom31() % n;
}
/** True with a probability of p percent, to a hundredth of a percent: p x 100 > random(10000). */
inline bool RandomChance(double p)
{
    const int r = random(10000);
    return p * 100 > static_cast<double>(r);
}

/** value + delta, then the lower bound, then the upper bound (so with min > max the result is max). */
double AddAndClamp(double value, double delta, double min, double max);
/** value limited to min .. max (note the argument order). */
int ClampInt(int min, int max, int value);
double AbsDifference(double a, double b);

/**
 * trunc(value x 10^decimals + 0.5) / 10^decimals, truncated toward zero; a negative number of
 * decimals counts as 0. Computed in doubles, so large national figures do not wrap.
 */
double RoundToDecimals(double value, int decimals);

/** "#,##0" with that many decimals: 1234567.891 and 2 give "1,234,567.89". */
std::string FormatNumber(double value, int decimals);
/** "+2.5", "-3"; exactly "+-" for 0. */
std::string SignedNumberText(double value);
/** Replaces the first "." (or else the first ",") with the settings' decimal separator. */
std::string NormaliseDecimalSeparator(std::string_view text);
/** Reads a real written with "." or ","; raises EConvertError for text that is no number. */
double StrToFloatAnySeparator(std::string_view text);

/** Lightens or darkens each channel by c x (1/255) x amount, clamped to 0..255 and truncated. */
TColor AdjustColour(TColor colour, bool lighten, int amount);

/**
 * The width of a bar for a value on a scale whose full width is referenceWidth for total:
 * trunc(referenceWidth / total x value - 1.0), or 2 when the value is 0 or the total is 0.
 * Windows set their bar control's width to it.
 */
int BarWidth(int referenceWidth, int total, int value);
