/** @file The colours of the importance levels of issues. */
#pragma once

#include "helpers/number_helpers.h"

/** 1 yellow, 2 orange, 3 red, 4 fuchsia, any other level white; the first argument is not used. */
TColor GetLevelColour(int unused, int level);
