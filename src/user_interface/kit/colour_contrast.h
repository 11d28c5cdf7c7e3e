/** @file Whether a colour reads on another: the contrast of two colours in brightness. */
#pragma once

#include "platform/colour.h"

/** How far apart two colours stand in brightness: from 1 (the same) to 21 (black on white). */
double ContrastRatio(TColor first, TColor second);
/** The least contrast at which a name stands out from what it is written on. */
inline constexpr double ReadableContrast = 3.0;
/** A name's colour, or its light form when the colour is too dark to read on the background and the light one reads better. */
TColor ReadableColour(TColor colour, TColor lightForm, TColor background);
