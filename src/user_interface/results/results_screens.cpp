/** @file The results screens as the registry builds them: a game of the context's scenario on its night. */
#include "user_interface/results/results_screens.h"

#include <memory>

#include "data/entities/leader.h"
#include "data/entities/player.h"
#include "data/game/game_creation.h"
#include "data/game/game_xml.h"
#include "engine/election_night.h"
#include "platform/files.h"
#include "user_interface/kit/main_screen_state.h"
#include "user_interface/kit/screen_opener.h"
#include "user_interface/kit/shared_texts.h"
#include "user_interface/results/banner.h"
#include "user_interface/results/election_form.h"
#include "user_interface/results/graphs_form.h"
#include "user_interface/results/highscores_form.h"
#include "user_interface/results/prediction_form.h"
#include "user_interface/results/turn_summary_form.h"
#include "user_interface/results/winner_form.h"

namespace {

std::string FolderName(const std::string& folder)
{
    std::string trimmed = folder;
    while (!trimmed.empty() && trimmed.back() == '/') trimmed.pop_back();
    const std::size_t slash = trimmed.find_last_of('/');
    return slash == std::string::npos ? trimmed : trimmed.substr(slash + 1);
}

std::shared_ptr<TGameXml> NightGame(const TScreenContext& context)
{
    std::shared_ptr<TGameXml> game(CreateGameFromFolder(context.scenarioFolder).release());
    if (game) game->SetupFirstDay();
    return game;
}

/** The record a screen reads and an opener that opens nothing, over a game. */
struct TReviewRecord {
    TMainScreenState state;
    TScreenOpener opener;
};

std::shared_ptr<TReviewRecord> RecordOf(TGameXml& game)
{
    auto record = std::make_shared<TReviewRecord>();
    record->state.game = &game;
    record->state.displayedPlayer = game.currentPlayer;
    record->state.selectedRegion = game.root.get();
    return record;
}

/** Election night shown after some ticks of its count (all of them: the night settled, quietly). */
TBuiltScreen ElectionNight(const TScreenContext& context, int ticks)
{
    std::shared_ptr<TGameXml> game = NightGame(context);
    if (!game) return {};
    const TBitmap map = LoadPictureOrBlank(PathJoin(context.scenarioFolder, "map.bmp"), 501, 381);
    std::shared_ptr<TReviewRecord> record = RecordOf(*game);
    record->state.graphicsFolder = ScenarioGraphicsFolder(FolderName(context.scenarioFolder));
    auto form = std::make_shared<TelectionForm>(nullptr, record->state, record->opener, map);
    form->Show();
    form->graphicalTimer.SetEnabled(false);
    form->BannerTimer.SetEnabled(false);
    TElectionNight& night = form->Night();
    if (ticks < 0) {
        night.RunToEnd();
        night.EndOfNight();
    } else {
        for (int k = 0; k < ticks && !night.CountComplete(); ++k) night.Tick();
    }
    for (int k = 0; k < 400; ++k) form->Banner().Step();
    form->RefreshDisplay();
    std::shared_ptr<QObject> keeper(form.get(), [form, record, game](QObject*) mutable {
        form.reset();
        record.reset();
        game.reset();
    });
    return TBuiltScreen{keeper, form.get()};
}

/** A game of the context's scenario after some rounds among the computer players, the first player to move. */
std::shared_ptr<TGameXml> PlayedGame(const TScreenContext& context, int rounds)
{
    std::shared_ptr<TGameXml> game = NightGame(context);
    if (!game) return game;
    for (int round = 0; round < rounds; ++round) game->ProcessEndOfRoundServer();
    game->currentPlayer = game->getPlayer(0);
    return game;
}

/** Shows the screen and keeps it, then its record, then the game, alive until the keeper goes. */
template <typename Form>
TBuiltScreen Kept(std::shared_ptr<Form> form, std::shared_ptr<TGameXml> game,
                  std::shared_ptr<TReviewRecord> record = nullptr)
{
    form->Show();
    Form* shown = form.get();
    std::shared_ptr<QObject> keeper(shown, [form, record, game](QObject*) mutable {
        form.reset();
        record.reset();
        game.reset();
    });
    return TBuiltScreen{keeper, shown};
}

}  // namespace

std::vector<TScreenEntry> ResultsScreens()
{
    return {
        {"election_night_start", [](const TScreenContext& context) { return ElectionNight(context, 0); }},
        {"election_night_middle", [](const TScreenContext& context) { return ElectionNight(context, 1400); }},
        {"election_night_end", [](const TScreenContext& context) { return ElectionNight(context, -1); }},
        {"winner",
         [](const TScreenContext& context) {
             std::shared_ptr<TGameXml> game = NightGame(context);
             if (!game) return TBuiltScreen{};
             auto form = std::make_shared<TwinnerForm>(nullptr, *game, ScenarioGraphicsFolder(FolderName(context.scenarioFolder)));
             const TLeader* leader = game->players.empty() ? nullptr : game->players[0]->candidate.get();
             form->setResult(64, leader && leader->sex == 1,
                             leader ? leader->firstname + " " + leader->lastname : std::string("A. Candidate"), 40, 52,
                             true);
             form->Show();
             std::shared_ptr<QObject> keeper(form.get(), [form, game](QObject*) mutable {
                 form.reset();
                 game.reset();
             });
             return TBuiltScreen{keeper, form.get()};
         }},
        {"turn_summary_first_day",
         [](const TScreenContext& context) {
             std::shared_ptr<TGameXml> game = PlayedGame(context, 0);
             if (!game || !game->currentPlayer) return TBuiltScreen{};
             // The welcome the main window writes on the first day, in short.
             TPlayer& player = *game->currentPlayer;
             player.controller = TController::Human;
             player.AddSummaryLine("Welcome to the election. This screen is where you will receive daily updates on "
                                   "what is happening in the campaign; a line this long is wrapped at the width of "
                                   "the list and its continuation is indented.");
             player.AddSummaryLine("");
             player.AddSummaryLine("Possible actions for the first turn:");
             auto record = RecordOf(*game);
             return Kept(std::make_shared<TturnSummaryForm>(nullptr, record->state, record->opener), game, record);
         }},
        {"turn_summary_after_ten_rounds",
         [](const TScreenContext& context) {
             std::shared_ptr<TGameXml> game = PlayedGame(context, 10);
             if (!game) return TBuiltScreen{};
             auto record = RecordOf(*game);
             return Kept(std::make_shared<TturnSummaryForm>(nullptr, record->state, record->opener), game, record);
         }},
        {"graphs_after_ten_rounds",
         [](const TScreenContext& context) {
             std::shared_ptr<TGameXml> game = PlayedGame(context, 10);
             if (!game || !game->currentPlayer) return TBuiltScreen{};
             auto state = std::make_shared<TMainScreenState>();
             state->game = game.get();
             state->displayedPlayer = game->currentPlayer;
             state->selectedRegion = game->root.get();
             state->displayedParty = game->currentPlayer->candidate ? game->currentPlayer->candidate->party : nullptr;
             state->graphMode = 1;
             auto form = std::make_shared<TgraphsForm>(nullptr, *state, ScenarioGraphicsFolder(FolderName(context.scenarioFolder)),
                                                       MakeDaysLeftText(*game));
             form->Show();
             std::shared_ptr<QObject> keeper(form.get(), [form, game, state](QObject*) mutable {
                 form.reset();
                 state.reset();
                 game.reset();
             });
             return TBuiltScreen{keeper, form.get()};
         }},
        {"prediction_after_ten_rounds",
         [](const TScreenContext& context) {
             std::shared_ptr<TGameXml> game = PlayedGame(context, 10);
             if (!game || !game->currentPlayer) return TBuiltScreen{};
             auto record = RecordOf(*game);
             auto form = std::make_shared<TPredictionForm>(nullptr, record->state, record->opener);
             form->mapPicture = LoadPictureOrBlank(PathJoin(context.scenarioFolder, "map.bmp"), 501, 381);
             return Kept(form, game, record);
         }},
        {"highscores",
         [](const TScreenContext&) {
             auto form = std::make_shared<ThighscoresForm>(nullptr);
             form->AddHighScore(62, "Newly Elected 2026", 60, 51, 41, "");
             form->Show();
             return TBuiltScreen{form, form.get()};
         }},
    };
}
