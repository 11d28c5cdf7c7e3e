/** @file The region family's screens for the registry: each built on a new game of the scenario. */
#pragma once

#include <vector>

#include "user_interface/kit/screen_entry.h"

std::vector<TScreenEntry> RegionScreens();
