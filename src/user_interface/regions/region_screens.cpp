/** @file The region, strategy and polls screens' builders for the registry. */
#include "user_interface/regions/region_screens.h"

#include <memory>
#include <string>

#include "data/entities/player.h"
#include "data/entities/political_unit.h"
#include "data/game/game_xml.h"
#include "platform/files.h"
#include "user_interface/kit/main_screen_state.h"
#include "user_interface/kit/review_game.h"
#include "user_interface/kit/screen_opener.h"
#include "user_interface/regions/constituency_form.h"
#include "user_interface/regions/poll_form.h"
#include "user_interface/regions/research_form.h"
#include "user_interface/regions/spin_meisters_form.h"
#include "user_interface/regions/strategic_form.h"

namespace {

/** A review game with the nation's constituencies, the list the region screen browses. */
struct TRegionReview : TReviewGame {
    // Builds ready-to-show region, research, spin, polls and strategy screens, each on a fresh
    // review game. OpenRegions prepares the game, player and leaf list; a builder then creates its
    // form on the review's state and opener, sets the form's fields, moves the form into the
    // review and calls Shown. The form keeps references into the review, so the review has to live
    // as long as the form. This list is filled once, before any form takes its address.
    std::vector<TPoliticalUnit*> leaves;
};

/** The review game after `idleRounds` rounds in which no party moves. */
std::shared_ptr<TRegionReview> OpenRegions(const TScreenContext& context, int idleRounds = 0)
{
    auto review = OpenGame<TRegionReview>(context);
    // The review is returned even without a game, so every caller must test review->game before
    // using it.
    if (!review->game) return review;
    TGameXml& game = *review->game;
    for (int round = 0; round < idleRounds; ++round) game.ProcessEndOfRoundServer();
    // Set after the idle rounds, so the screen opens for the first player whatever those rounds
    // left behind.
    game.currentPlayer = game.getPlayer(0);
    review->state.displayedPlayer = game.currentPlayer;
    for (int k = 0; k < game.root->GetLeafUnitCount(); ++k) review->leaves.push_back(game.root->GetLeafUnit(k));
    return review;
}

/** The first region of the nation that has several sub-units; the nation when none has. */
TPoliticalUnit* RegionWithSubUnits(TGameXml& game)
{
    // More than one is required, so a region with a single sub-unit is passed over. The pointer is
    // borrowed from the game.
    for (const auto& region : game.root->subUnits)
        if (region->GetSubUnitCount() > 1) return region.get();
    return game.root.get();
}

TBuiltScreen Strategy(const TScreenContext& context, TStrategyOrder order)
{
    auto review = OpenRegions(context);
    if (!review->game) return {};
    auto table = std::make_unique<TStrategicForm>(nullptr, review->state, review->opener);
    // Taken before the form is moved into the review; moving the unique_ptr does not move the form
    // itself, so the reference stays good.
    TStrategicForm& form = *table;
    review->screen = std::move(table);
    Shown(review);
    // The sort button is pressed only after the form has been shown, and not at all when the table
    // already has the wanted order.
    if (order != form.SortOrder()) form.SortButtonClick(order);
    return TBuiltScreen{review, &form};
}

}  // namespace

std::vector<TScreenEntry> RegionScreens()
{
    return {
        {"region_leaf",
         [](const TScreenContext& context) {
             auto review = OpenRegions(context);
             if (!review->game) return TBuiltScreen{};
             auto form = std::make_unique<TConstituencyForm>(nullptr, review->state, review->opener);
             // The form's fields are set before it is moved away and shown, since the local
             // pointer is empty after the move.
             form->parentRegion = review->game->root.get();
             // Points at the review's own list rather than copying it, so the leaves must not be
             // refilled while the form is open.
             form->givenRegionList = &review->leaves;
             // An empty nation leaves the form without a region, as front() may not be called on
             // an empty vector.
             form->region = review->leaves.empty() ? nullptr : review->leaves.front();
             review->screen = std::move(form);
             return Shown(review);
         }},
        {"region_subunits",
         [](const TScreenContext& context) {
             auto review = OpenRegions(context);
             if (!review->game) return TBuiltScreen{};
             auto form = std::make_unique<TConstituencyForm>(nullptr, review->state, review->opener);
             // No given list is set here, in contrast to the leaf screen, so only the parent tells
             // the form what to browse.
             form->parentRegion = RegionWithSubUnits(*review->game);
             review->screen = std::move(form);
             return Shown(review);
         }},
        {"strategy_closest", [](const TScreenContext& context) { return Strategy(context, soClosest); }},
        {"strategy_momentum", [](const TScreenContext& context) { return Strategy(context, soMomentum); }},
        {"research_after_ten_rounds",
         [](const TScreenContext& context) {
             // Ten idle rounds are processed before the form is made, so it opens on their
             // results.
             auto review = OpenRegions(context, 10);
             if (!review->game) return TBuiltScreen{};
             auto form = std::make_unique<TresearchForm>(nullptr, review->state, review->opener);
             // Research is opened on the whole nation rather than on a leaf.
             form->region = review->game->root.get();
             review->screen = std::move(form);
             return Shown(review);
         }},
        {"spin_first_day",
         [](const TScreenContext& context) {
             auto review = OpenRegions(context);
             if (!review->game) return TBuiltScreen{};
             review->screen = std::make_unique<TspinMeistersForm>(nullptr, review->state, review->opener);
             return Shown(review);
         }},
        {"spin_after_ten_rounds",
         [](const TScreenContext& context) {
             auto review = OpenRegions(context, 10);
             if (!review->game) return TBuiltScreen{};
             auto page = std::make_unique<TspinMeistersForm>(nullptr, review->state, review->opener);
             // Indexes start at 0, so this picks the last news box: with ten boxes it is 9.
             page->newsBoxIndex = review->game->GetNewsBoxCount() - 1;
             review->screen = std::move(page);
             return Shown(review);
         }},
        {"polls",
         [](const TScreenContext& context) {
             auto review = OpenRegions(context);
             if (!review->game) return TBuiltScreen{};
             review->screen = std::make_unique<TpollForm>(nullptr, review->state, review->opener);
             return Shown(review);
         }},
    };
}
