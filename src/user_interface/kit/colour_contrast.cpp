/** @file The contrast of two colours in brightness. */
#include "user_interface/kit/colour_contrast.h"

#include <algorithm>
#include <cmath>

namespace {

/** The relative luminance of a colour: its linearised channels weighted as the eye weighs them. */
double Luminance(TColor colour)
{
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(RedOf(colour)) + 0.7152 * linear(GreenOf(colour)) + 0.0722 * linear(BlueOf(colour));
}

}  // namespace

double ContrastRatio(TColor first, TColor second)
{
    const double a = Luminance(first), b = Luminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

TColor ReadableColour(TColor colour, TColor lightForm, TColor background)
{
    const double contrast = ContrastRatio(colour, background);
    return contrast >= ReadableContrast || ContrastRatio(lightForm, background) <= contrast ? colour : lightForm;
}
