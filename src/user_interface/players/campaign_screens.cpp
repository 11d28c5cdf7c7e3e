/** @file The advertising, crusaders, endorsers and debate-preparation screens' builders for the registry. */
#include "user_interface/players/campaign_screens.h"

#include <memory>
#include <string>

#include "data/activities/ad_box.h"
#include "data/entities/player.h"
#include "data/entities/political_unit.h"
#include "data/game/game_xml.h"
#include "data/activities/crusader.h"
#include "data/activities/hq.h"
#include "data/entities/activities_schedule.h"
#include "data/entities/leader.h"
#include "data/entities/relations.h"
#include "engine/ad_work.h"
#include "engine/crusader_work.h"
#include "user_interface/kit/main_screen_state.h"
#include "user_interface/kit/null_screen_opener.h"
#include "user_interface/kit/review_game.h"
#include "user_interface/players/advertising_form.h"
#include "user_interface/players/crusader_form.h"
#include "user_interface/players/debate_prep_form.h"
#include "user_interface/players/endorsers_form.h"

namespace {

/** Answers the screens' choices the way a player trying them out would: a rival, the first issue. */
class TReviewOpener : public TNullScreenOpener {
public:
    // Index 1 is the second player, so a game with one player, or no game at all, answers with
    // null, which the screens must take as no choice made.
    TPlayer* PickPlayer(QWidget*, TMainScreenState&, TScreenOpener&, const std::string&) override
    {
        return game && game->GetPlayerCount() > 1 ? game->getPlayer(1) : nullptr;
    }
    TIssue* PickIssue(QWidget*, TMainScreenState&, TScreenOpener&, const std::string&, TPoliticalUnit*, TPlayer*,
                      bool) override
    {
        return game && game->GetIssueCount() > 0 ? game->GetIssue(0) : nullptr;
    }

    // Borrowed from the review that holds this opener. Until OpenCampaign sets it, both picks
    // answer null.
    TGameXml* game = nullptr;
};

/** A review game whose screens are answered by the review opener. */
struct TCampaignReview : TReviewGame {
    TReviewOpener picks;
};

// Builds the review and points its opener at the same game the screens will show. The game can be
// null here, so both callers test review->game before they touch it.
std::shared_ptr<TCampaignReview> OpenCampaign(const TScreenContext& context)
{
    auto review = OpenGame<TCampaignReview>(context);
    review->picks.game = review->game.get();
    return review;
}

/** Two made ads of the current player: one about its own candidate, one attack ad, both switched on. */
void MakeAds(TGameXml& game)
{
    // The game must have a current player by now, since it is dereferenced without a test.
    TPlayer& player = *game.currentPlayer;
    // With a single player the rival falls back to the player, so both ads are then about the same
    // candidate.
    TPlayer* rival = game.GetPlayerCount() > 1 ? game.getPlayer(1) : &player;
    for (TPlayer* focus : {&player, rival}) {
        TAdCampaign* ad = AddAdDesign(game, player, game.root.get());
        // The first design that is not granted ends the whole run; an ad already finished in the
        // earlier pass stays.
        if (!ad) return;
        BeginAdDesign(game, player, *ad, game.GetIssue(0), focus);
        // The ad leaves design and its production is completed at once, so the screen has finished
        // ads to show without any turns being played.
        ad->inDesign = false;
        ad->CompleteProduction();
        // Every second leaf unit is switched on, so five units give 0, 2 and 4 running while 1 and
        // 3 stay as they were.
        for (int k = 0; k < game.root->GetLeafUnitCount(); k += 2) ad->SetUnitRunning(game.root->GetLeafUnit(k), true);
    }
}

TBuiltScreen Advertising(const TScreenContext& context, bool design)
{
    auto review = OpenCampaign(context);
    if (!review->game) return {};
    MakeAds(*review->game);
    auto screen = std::make_unique<TadvertisingForm>(nullptr, review->state, review->picks);
    // The reference is taken before the move, because the local pointer is empty afterwards while
    // the form itself stays at the same address.
    TadvertisingForm& form = *screen;
    review->screen = std::move(screen);
    Shown(review);
    if (design) form.newAdButtonClick();
    return TBuiltScreen{review, &form};
}

/** One crusader of the player at work and one in creation, when the scenario gives the leader two. */
void MakeCrusaders(TGameXml& game)
{
    TPlayer& player = *game.currentPlayer;
    TLeader* leader = player.candidate.get();
    if (!leader || !leader->relations) return;
    // The points are added before the creation lines are asked for, so the lines are worked out
    // with them already in place.
    leader->relations->AddPIPs(leader, 20);
    const std::vector<TCrusaderLine> lines = CrusaderCreationLines(game, player);
    if (lines.empty()) return;
    TCrusader* first = lines.front().crusader;
    // The first crusader is put to work directly, without passing through a creation.
    first->active = true;
    first->activity = TCrusaderActivity::Barnstorming;
    const int cps = game.settings.crusaderCommandPointsPerTurnToCreate;
    const bool affordable = player.headquarters && player.headquarters->GetAffordableCPs(cps, false) != 0;
    // Starts just one creation, on the first line that is not the working crusader. With lines A,
    // B and C, A barnstorms, B is being created and C is left alone.
    for (const TCrusaderLine& line : lines)
        if (line.crusader != first && affordable) {
            StartCreatingCrusader(game, player, *line.crusader);
            break;
        }
}

/** Two preparations in the leader's schedule, so the prepare button shows its count. */
void SchedulePreparations(TGameXml& game)
{
    TLeader* leader = game.currentPlayer ? game.currentPlayer->candidate.get() : nullptr;
    if (!leader || !leader->schedule) return;
    for (int k = 0; k < 2; ++k) leader->schedule->AddActivity()->debatePrep = true;
}

// Runs prepare on the game before the form exists and after on the form once it is shown; either
// may be null. Callers name Form explicitly, because neither a null pointer nor a lambda lets the
// compiler deduce it.
template <class Form>
TBuiltScreen Built(const TScreenContext& context, void (*prepare)(TGameXml&), void (*after)(Form&))
{
    auto review = OpenCampaign(context);
    if (!review->game) return {};
    if (prepare) prepare(*review->game);
    auto screen = std::make_unique<Form>(nullptr, review->state, review->picks);
    Form& form = *screen;
    review->screen = std::move(screen);
    Shown(review);
    if (after) after(form);
    return TBuiltScreen{review, &form};
}

}  // namespace

std::vector<TScreenEntry> CampaignScreens()
{
    return {
        {"advertising", [](const TScreenContext& context) { return Advertising(context, false); }},
        {"advertising_new_ad", [](const TScreenContext& context) { return Advertising(context, true); }},
        {"crusaders",
         [](const TScreenContext& context) { return Built<TcrusaderForm>(context, MakeCrusaders, nullptr); }},
        {"endorsers", [](const TScreenContext& context) { return Built<TendorsersForm>(context, nullptr, nullptr); }},
        {"endorsers_selected",
         [](const TScreenContext& context) {
             return Built<TendorsersForm>(context, nullptr, [](TendorsersForm& form) { form.influenceButtonClick(0); });
         }},
        {"debate_prep",
         [](const TScreenContext& context) {
             return Built<TDebatePrepForm>(context, SchedulePreparations, nullptr);
         }},
    };
}
