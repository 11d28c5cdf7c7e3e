/** @file The players' information screen as the registry builds it. */
#include "user_interface/players/players_screens.h"

#include <memory>
#include <string>

#include "data/entities/leader.h"
#include "data/entities/player.h"
#include "data/game/game_creation.h"
#include "data/game/game_xml.h"
#include "platform/random_source.h"
#include "user_interface/kit/load_form.h"
#include "user_interface/kit/main_screen_state.h"
#include "user_interface/kit/review_game.h"
#include "user_interface/kit/screen_opener.h"
#include "user_interface/players/players_info_form.h"

namespace {

/** Answers any list the sheet would ask while it is built with Cancel, so nothing waits on a dialog. */
class TCancellingLists : public TListDialogPort {
public:
    TListChoice Choose(const std::string&, const std::string&, const TStringList&, bool, QWidget*) override { return {}; }
};

/**
 * The first player's sheet, after some rounds played by the computer (seeded), with the sheet
 * browsed on to another player and turned to the campaign's strengths when asked.
 */
TBuiltScreen Sheet(const TScreenContext& context, int rounds, int browse, bool campaign)
{
    auto review = OpenGame(context, rounds);
    if (!review->game) return {};
    auto sheet = std::make_unique<TplayersInfoForm>(nullptr, review->state, review->opener);
    TplayersInfoForm& form = *sheet;
    review->screen = std::move(sheet);
    std::string folder = context.scenarioFolder;
    form.scenarioFolder = folder;

    std::unique_ptr<TListDialogPort> lists = SetListDialogPort(std::make_unique<TCancellingLists>());
    form.Show();
    for (int k = 0; k < browse; ++k) form.NextPartyOrLeaderButtonClick();
    if (campaign) form.ToggleButtonClick();
    SetListDialogPort(std::move(lists));
    return TBuiltScreen{review, &form};
}

}  // namespace

std::vector<TScreenEntry> PlayersScreens()
{
    return {
        {"players_info_own", [](const TScreenContext& c) { return Sheet(c, 0, 0, false); }},
        {"players_info_own_campaign_day11", [](const TScreenContext& c) { return Sheet(c, 10, 0, true); }},
        {"players_info_rival", [](const TScreenContext& c) { return Sheet(c, 0, 1, false); }},
        {"players_info_rival_day11", [](const TScreenContext& c) { return Sheet(c, 10, 2, true); }},
    };
}
