/** @file The main window and its options window as the registry builds them. */
#pragma once

#include <vector>

#include "user_interface/kit/screen_entry.h"

std::vector<TScreenEntry> MainWindowScreens();
