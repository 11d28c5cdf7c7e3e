/** @file Games for the screens' review pictures. */
#include "user_interface/kit/review_game.h"

#include <cstddef>
#include <vector>

#include "data/entities/codes.h"
#include "data/entities/player.h"
#include "data/game/game_creation.h"
#include "data/game/game_xml.h"
#include "platform/random_source.h"
#include "user_interface/kit/main_screen_state.h"
#include "user_interface/kit/screen_frame.h"

namespace {

// Prepares repeatable games for review pictures. ReviewGame creates and plays the game,
// FillReviewRecord points a screen's record at it, and Shown displays the finished screen.
std::string FolderName(std::string folder)
{
    while (!folder.empty() && folder.back() == '/') folder.pop_back();
    // Without a slash, npos + 1 wraps to 0 and the whole name is kept; "a/b/" gives "b".
    return folder.substr(folder.find_last_of('/') + 1);
}

}  // namespace

std::unique_ptr<TGameXml> ReviewGame(const std::string& scenarioFolder, int rounds)
{
    // Seeded before the first day is set up, so a picture does not hang on what ran before it.
    Randomize(2031);
    std::unique_ptr<TGameXml> game = CreateGameFromFolder(scenarioFolder);
    if (!game) return game;
    game->SetupFirstDay();
    if (rounds > 0) {
        std::vector<TController> controllers;
        for (const auto& player : game->players) {
            controllers.push_back(player->controller);
            player->controller = TController::Computer;
        }
        for (int k = 0; k < rounds; ++k) game->ProcessEndOfRoundServer();
        // Controllers are matched by position, so the rounds must keep the players' number and
        // order.
        for (std::size_t k = 0; k < game->players.size(); ++k) game->players[k]->controller = controllers[k];
    }
    game->currentPlayer = game->getPlayer(0);
    return game;
}

void FillReviewRecord(TMainScreenState& state, TGameXml& game, const std::string& scenarioFolder)
{
    // The record holds plain pointers into the game, which must outlive it.
    state.game = &game;
    state.displayedPlayer = game.currentPlayer;
    state.selectedRegion = game.root.get();
    state.graphicsFolder = ScenarioGraphicsFolder(FolderName(scenarioFolder));
}

TReviewGame::TReviewGame() = default;
// Defined here because the header only forward-declares the types its unique_ptr members delete.
TReviewGame::~TReviewGame() = default;

TBuiltScreen Shown(const std::shared_ptr<TReviewGame>& review)
{
    review->screen->Show();
    // The shared pointer travels with the raw screen pointer and keeps the screen alive.
    return TBuiltScreen{review, review->screen.get()};
}
