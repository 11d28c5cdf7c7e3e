/** @file The advertising, crusaders, endorsers and debate-preparation screens' builders for the registry. */
#pragma once

#include <vector>

#include "user_interface/kit/screen_entry.h"

std::vector<TScreenEntry> CampaignScreens();
