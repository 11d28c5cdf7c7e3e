/** @file The engine's names for the campaign values that the saved lines keep under plain names. */
#pragma once

#include "data/entities/election_event.h"
#include "data/entities/player.h"

// How much a region still gives a player's fundraisers (1..100; it recovers day by day):
inline int& FundraisingPotential(TOnBallot& entry) { return entry.unnamedInt; }
// Everything the party has handed to its candidate in the region so far (the transfer limit
// counts it; spending does not lower it):
inline double& TransferredFunds(TOnBallot& entry) { return entry.unnamedDouble; }

// Set once the player has been told that its campaign is out of money:
inline int& OutOfMoneyReported(TPlayer& player) { return player.spareNumbers[0]; }

// The momentum news a player has had, each at most once a game.
enum class TMomentumNews { Big = 0, Collapse = 1, Rising = 2, Falling = 3 };
inline bool& MomentumNewsReported(TPlayer& player, TMomentumNews news)
{
    return player.flags[static_cast<std::size_t>(news)];
}

// The money a candidate has in hand in the region: the transfers add to it, and the candidate
// spends it by chance, one transfer increment at a time:
inline double& CandidateFunds(TOnBallot& entry) { return entry.initialFunds; }
