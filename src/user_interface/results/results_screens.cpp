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
#include "user_interface/results/banner.h"
#include "user_interface/results/election_form.h"
#include "user_interface/results/highscores_form.h"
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

/** Election night shown after some ticks of its count (all of them: the night settled, quietly). */
TBuiltScreen ElectionNight(const TScreenContext& context, int ticks)
{
    std::shared_ptr<TGameXml> game = NightGame(context);
    if (!game) return {};
    const TBitmap map = LoadPictureOrBlank(PathJoin(context.scenarioFolder, "map.bmp"), 501, 381);
    auto form = std::make_shared<TelectionForm>(nullptr, *game, map, ScenarioGraphicsFolder(FolderName(context.scenarioFolder)));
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
    std::shared_ptr<QObject> keeper(form.get(), [form, game](QObject*) mutable {
        form.reset();
        game.reset();
    });
    return TBuiltScreen{keeper, form.get()};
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
        {"highscores",
         [](const TScreenContext&) {
             auto form = std::make_shared<ThighscoresForm>(nullptr);
             form->AddHighScore(62, "Newly Elected 2026", 60, 51, 41, "");
             form->Show();
             return TBuiltScreen{form, form.get()};
         }},
    };
}
