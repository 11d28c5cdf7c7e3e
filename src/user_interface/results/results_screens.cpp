/** @file The results screens as the registry builds them, on review games of the context's scenario. */
#include "user_interface/results/results_screens.h"

#include <memory>

#include "data/entities/leader.h"
#include "data/entities/player.h"
#include "data/entities/political_unit.h"
#include "data/game/game_xml.h"
#include "engine/election_night.h"
#include "platform/files.h"
#include "user_interface/kit/main_screen_state.h"
#include "user_interface/kit/review_game.h"
#include "user_interface/kit/screen_opener.h"
#include "user_interface/kit/shared_texts.h"
#include "user_interface/results/banner.h"
#include "user_interface/results/election_form.h"
#include "user_interface/results/graphs_form.h"
#include "user_interface/results/highscores_form.h"
#include "user_interface/results/pol_spectrum_form.h"
#include "user_interface/results/prediction_form.h"
#include "user_interface/results/turn_summary_form.h"
#include "user_interface/results/winner_form.h"

namespace {

/** Election night shown after some ticks of its count (all of them: the night settled, quietly). */
TBuiltScreen ElectionNight(const TScreenContext& context, int ticks)
{
    // The review holds the game, the state, the opener and later the screen itself. The form
    // refers to the first three, so returning the review with the form keeps them alive as long as
    // the form is in use.
    auto review = OpenGame(context);
    if (!review->game) return {};
    const TBitmap map = LoadPictureOrBlank(PathJoin(context.scenarioFolder, "map.bmp"), 501, 381);
    auto screen = std::make_unique<TelectionForm>(nullptr, review->state, review->opener, map);
    // Taken before the pointer is moved into the review. Moving a unique_ptr leaves the object
    // where it is, so the reference stays good.
    TelectionForm& form = *screen;
    review->screen = std::move(screen);
    Shown(review);
    // With both timers off, the count and the banner advance only by the calls below, and the same
    // tick count gives the same stage of the night.
    form.graphicalTimer.SetEnabled(false);
    form.BannerTimer.SetEnabled(false);
    TElectionNight& night = form.Night();
    // A negative count stands for the whole night: it is run to the end and then closed.
    if (ticks < 0) {
        night.RunToEnd();
        night.EndOfNight();
    } else {
        // The tick count is an upper limit. If the count finishes before 1400 ticks, the loop
        // stops there.
        for (int k = 0; k < ticks && !night.CountComplete(); ++k) night.Tick();
    }
    // The banner's timer is off, so it is moved on by hand, by a fixed number of steps.
    for (int k = 0; k < 400; ++k) form.Banner().Step();
    // The night was advanced directly and not through the form, so the display has to be brought
    // up to date.
    form.RefreshDisplay();
    return TBuiltScreen{review, &form};
}

/** The spectrum of the nation's first issue, or of every plank at once when `overall`. */
TBuiltScreen Spectrum(const TScreenContext& context, int rounds, bool overall)
{
    auto review = OpenGame(context, rounds);
    if (!review->game) return {};
    auto form = std::make_unique<TPolSpectrumForm>(nullptr, review->state);
    TPoliticalUnitIssues* issues = review->game->root->issues.get();
    // Both fields must be set before the form is shown, as its header asks. The form does not own
    // them; they belong to the review's game.
    form->issueList = issues;
    // A nation with no issue list, or with an empty one, leaves the form without a current issue.
    form->currentIssue = issues && issues->GetIssueCount() > 0 ? issues->GetIssue(0) : nullptr;
    TPolSpectrumForm& spectrum = *form;
    review->screen = std::move(form);
    Shown(review);
    // Goes through the button's own handler once the form is on show, so the overall view is
    // reached the way a player reaches it.
    if (overall) spectrum.OverallPlankPositionsButtonClick();
    return TBuiltScreen{review, &spectrum};
}

/** The first player's day after some rounds (see OpenGame), or nothing when there is no player. */
std::shared_ptr<TReviewGame> OpenPlayersDay(const TScreenContext& context, int rounds)
{
    auto review = OpenGame(context, rounds);
    // Gives a null pointer when there is no game or no current player, so callers test the pointer
    // itself. After a plain OpenGame they test review->game instead.
    return review->game && review->game->currentPlayer ? review : nullptr;
}

}  // namespace

// Pairs each screen's name with a function that builds it. Nothing is opened when the list is
// made: each call of a function opens its own review game or form, so screens do not share state.
std::vector<TScreenEntry> ResultsScreens()
{
    return {
        {"election_night_start", [](const TScreenContext& context) { return ElectionNight(context, 0); }},
        {"election_night_middle", [](const TScreenContext& context) { return ElectionNight(context, 1400); }},
        {"election_night_end", [](const TScreenContext& context) { return ElectionNight(context, -1); }},
        {"winner",
         [](const TScreenContext& context) {
             auto review = OpenGame(context);
             if (!review->game) return TBuiltScreen{};
             TGameXml& game = *review->game;
             auto form = std::make_unique<TwinnerForm>(nullptr, game, review->state.graphicsFolder);
             // Without a player or a candidate the window gets a made-up name, so it can be built
             // for any scenario that opens.
             const TLeader* leader = game.players.empty() ? nullptr : game.players[0]->candidate.get();
             form->setResult(64, leader && leader->sex == 1,
                             leader ? leader->firstname + " " + leader->lastname : std::string("A. Candidate"), 40, 52,
                             true);
             review->screen = std::move(form);
             return Shown(review);
         }},
        {"turn_summary_first_day",
         [](const TScreenContext& context) {
             // The current player is used without a further test below, which is why this goes
             // through OpenPlayersDay.
             auto review = OpenPlayersDay(context, 0);
             if (!review) return TBuiltScreen{};
             // The welcome the main window writes on the first day, in short.
             TPlayer& player = *review->game->currentPlayer;
             player.controller = TController::Human;
             player.AddSummaryLine("Welcome to the election. This screen is where you will receive daily updates on "
                                   "what is happening in the campaign; a line this long is wrapped at the width of "
                                   "the list and its continuation is indented.");
             player.AddSummaryLine("");
             player.AddSummaryLine("Possible actions for the first turn:");
             // Made after the lines are added, so the form finds them on the player when it is
             // built and shown.
             review->screen = std::make_unique<TturnSummaryForm>(nullptr, review->state, review->opener);
             return Shown(review);
         }},
        {"turn_summary_after_ten_rounds",
         [](const TScreenContext& context) {
             // Needs only a game, not a current player, since nothing here touches the player
             // directly.
             auto review = OpenGame(context, 10);
             if (!review->game) return TBuiltScreen{};
             review->screen = std::make_unique<TturnSummaryForm>(nullptr, review->state, review->opener);
             return Shown(review);
         }},
        {"graphs_after_ten_rounds",
         [](const TScreenContext& context) {
             auto review = OpenPlayersDay(context, 10);
             if (!review) return TBuiltScreen{};
             TMainScreenState& state = review->state;
             // The state is filled in before the form is built from it. A displayed player without
             // a candidate leaves the party empty.
             state.displayedParty = state.displayedPlayer->candidate ? state.displayedPlayer->candidate->party : nullptr;
             state.graphMode = TGraphMode::Seats;
             review->screen =
                 std::make_unique<TgraphsForm>(nullptr, state, state.graphicsFolder, MakeDaysLeftText(*review->game));
             return Shown(review);
         }},
        {"prediction_after_ten_rounds",
         [](const TScreenContext& context) {
             auto review = OpenPlayersDay(context, 10);
             if (!review) return TBuiltScreen{};
             auto form = std::make_unique<TPredictionForm>(nullptr, review->state, review->opener);
             // Set before showing, as the form requires. No region pictures are given, so the tool
             // draws the map but leaves the region's picture place empty.
             form->mapPicture = LoadPictureOrBlank(PathJoin(context.scenarioFolder, "map.bmp"), 501, 381);
             review->screen = std::move(form);
             return Shown(review);
         }},
        {"highscores",
         [](const TScreenContext&) {
             // This screen needs no review game, so the form is its own owner: the shared pointer
             // keeps it alive and the plain pointer beside it names the same object.
             auto form = std::make_shared<ThighscoresForm>(nullptr);
             form->AddHighScore(62, "Newly Elected 2026", 60, 51, 41, "");
             form->Show();
             return TBuiltScreen{form, form.get()};
         }},
        {"spectrum_issue", [](const TScreenContext& c) { return Spectrum(c, 0, false); }},
        {"spectrum_overall_day11", [](const TScreenContext& c) { return Spectrum(c, 10, true); }},
    };
}
