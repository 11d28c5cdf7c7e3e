/** @file The registry: each family of screens adds its list here. */
#include "user_interface/kit/screen_registry.h"

#include "user_interface/players/campaign_screens.h"
#include "user_interface/regions/region_screens.h"
#include "user_interface/results/results_screens.h"
#include "user_interface/setup/setup_screens.h"

// Joins the lists of the four screen families, in the order set-up, campaign, region and results.
// The list is built on the first call and kept for the rest of the program, so later calls return
// a reference to the same entries.
const std::vector<TScreenEntry>& RegisteredScreens()
{
    static const std::vector<TScreenEntry> screens = [] {
        std::vector<TScreenEntry> all;
        for (TScreenEntry& entry : SetupScreens()) all.push_back(std::move(entry));
        for (TScreenEntry& entry : CampaignScreens()) all.push_back(std::move(entry));
        for (TScreenEntry& entry : RegionScreens()) all.push_back(std::move(entry));
        for (TScreenEntry& entry : ResultsScreens()) all.push_back(std::move(entry));
        return all;
    }();
    return screens;
}
