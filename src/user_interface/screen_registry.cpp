/** @file The registry: the kit, the main window and each family of screens add their lists here. */
#include "user_interface/screen_registry.h"

#include "user_interface/kit/kit_screens.h"
#include "user_interface/main_window/main_window_screens.h"
#include "user_interface/players/campaign_screens.h"
#include "user_interface/players/players_screens.h"
#include "user_interface/regions/platform_screens.h"
#include "user_interface/regions/region_screens.h"
#include "user_interface/results/results_screens.h"
#include "user_interface/setup/setup_screens.h"

// Joins the lists of all the screen families into one, in a fixed order from the kit to the
// campaign screens, and hands out a reference to it.
const std::vector<TScreenEntry>& RegisteredScreens()
{
    // A function-local static is built on the first call and kept until the program ends, so later
    // calls return the same list and references to it stay valid.
    static const std::vector<TScreenEntry> screens = [] {
        std::vector<TScreenEntry> all;
        // The temporary list lives until the loop ends, so its entries can be moved out instead of
        // copied.
        for (TScreenEntry& entry : KitScreens()) all.push_back(std::move(entry));
        for (TScreenEntry& entry : MainWindowScreens()) all.push_back(std::move(entry));
        for (TScreenEntry& entry : SetupScreens()) all.push_back(std::move(entry));
        for (TScreenEntry& entry : RegionScreens()) all.push_back(std::move(entry));
        for (TScreenEntry& entry : ResultsScreens()) all.push_back(std::move(entry));
        for (TScreenEntry& entry : PlatformScreens()) all.push_back(std::move(entry));
        for (TScreenEntry& entry : PlayersScreens()) all.push_back(std::move(entry));
        for (TScreenEntry& entry : CampaignScreens()) all.push_back(std::move(entry));
        return all;
    }();
    return screens;
}
