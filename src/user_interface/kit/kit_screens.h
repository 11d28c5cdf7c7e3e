/** @file The kit's own windows as the registry builds them: message box, list dialog, about box, splash. */
#pragma once

#include <vector>

#include "user_interface/kit/screen_entry.h"

std::vector<TScreenEntry> KitScreens();
