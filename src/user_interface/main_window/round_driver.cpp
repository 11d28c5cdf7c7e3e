/** @file The rotation between the players of a game: the turn engine's. */
#include "user_interface/main_window/round_driver.h"

#include "data/entities/player.h"
#include "data/entities/political_unit.h"
#include "data/game/game_xml.h"

// Forwards each rotation step and question to the game, filling in its current player for the two
// position checks; the class keeps no state, so a derived class can replace a single answer.
void TRoundDriver::NextPlayer(TGameXml& game, TPoliticalUnit* selectedRegion)
{
    game.NextPlayer(selectedRegion);
}

bool TRoundDriver::IsLastHumanOfRound(const TGameXml& game) const
{
    return game.IsLastHumanOfRound(game.currentPlayer);
}

int TRoundDriver::CountHumanPlayers(const TGameXml& game) const
{
    return game.CountHumanPlayers();
}

bool TRoundDriver::IsFirstHumanPlayer(const TGameXml& game) const
{
    return game.IsFirstHumanPlayer(game.currentPlayer);
}
