/** @file The platform, momentum and themes screens for the registry: on the first day and after ten computer rounds. */
#pragma once

#include <vector>

#include "user_interface/kit/screen_entry.h"

std::vector<TScreenEntry> PlatformScreens();
