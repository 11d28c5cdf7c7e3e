/** @file The results screens' builders for the registry. */
#pragma once

#include <vector>

#include "user_interface/kit/screen_entry.h"

std::vector<TScreenEntry> ResultsScreens();
