/** @file The players' information screen for the registry: a human's and a computer's sheet, on the first day and later. */
#pragma once

#include <vector>

#include "user_interface/kit/screen_entry.h"

std::vector<TScreenEntry> PlayersScreens();
