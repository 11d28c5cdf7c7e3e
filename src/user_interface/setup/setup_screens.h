/** @file The set-up screens as the screen registry lists them. */
#pragma once

#include <vector>

#include "user_interface/kit/screen_entry.h"

std::vector<TScreenEntry> SetupScreens();
