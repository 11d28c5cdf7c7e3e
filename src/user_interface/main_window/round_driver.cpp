/** @file The rotation between the players of a game. */
#include "user_interface/main_window/round_driver.h"

#include "data/entities/leader.h"
#include "data/entities/player.h"
#include "data/game/game_xml.h"
#include "engine/engine_host.h"
#include "platform/date_time.h"

bool IsLocalHumanPlayer(const TPlayer* player)
{
    return player && player->controller == 0 && !player->remote && !player->outOfRace;
}

namespace {

/** Players marked for take-over become human at their rotation. */
void TakeOverMarkedPlayers(TGameXml& game)
{
    for (const auto& player : game.players) {
        if (!player->takenOver) continue;
        player->takenOver = false;
        player->controller = 0;
        if (player->candidate) player->candidate->computerControlled = 0;
    }
}

int NextLocalHuman(const TGameXml& game, int after)
{
    for (int k = after + 1; k < game.GetPlayerCount(); ++k)
        if (IsLocalHumanPlayer(game.getPlayer(k))) return k;
    return -1;
}

}  // namespace

void TRoundDriver::NextPlayer(TGameXml& game, TPoliticalUnit* /*selectedRegion*/)
{
    game.Host().ShowProcessingTurn(true);
    TakeOverMarkedPlayers(game);
    int next = NextLocalHuman(game, game.currentPlayerIndex);
    if (next < 0 && game.currentPlayerIndex >= 0) {
        // After the last human player of the round the campaign moves on by a day.
        game.currentDate = IncDay(game.currentDate, game.daysPerRound);
        next = NextLocalHuman(game, -1);
    }
    game.currentPlayerIndex = next;
    game.currentPlayer = game.getPlayer(next);
}

bool TRoundDriver::IsLastHumanOfRound(const TGameXml& game) const
{
    return NextLocalHuman(game, game.currentPlayerIndex) < 0;
}

int TRoundDriver::CountHumanPlayers(const TGameXml& game) const
{
    int humans = 0;
    for (const auto& player : game.players)
        if (IsLocalHumanPlayer(player.get())) ++humans;
    return humans;
}

bool TRoundDriver::IsFirstHumanPlayer(const TGameXml& game) const
{
    return game.currentPlayerIndex >= 0 && NextLocalHuman(game, -1) == game.currentPlayerIndex;
}
