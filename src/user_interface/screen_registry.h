/**
 * @file Every screen of the program, family by family, so one check can build, paint and measure
 * them all. It stands above the families: each family lists its own screens (kit/screen_entry.h).
 */
#pragma once

#include <vector>

#include "user_interface/kit/screen_entry.h"

/** Every registered screen, family by family. */
const std::vector<TScreenEntry>& RegisteredScreens();
