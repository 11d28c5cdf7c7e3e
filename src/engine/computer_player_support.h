/** @file Small questions the computer players ask about themselves and the other players, and their day's look-ups. */
#pragma once

#include <vector>

#include "data/activities/electoral_strategy.h"
#include "data/activities/hq.h"
#include "data/entities/election_event.h"
#include "data/entities/leader.h"
#include "data/entities/player.h"
#include "data/entities/relations.h"

class TGameXml;

/**
 * One computer player's day as RunComputerPlayers runs it: the player's own ballot entries
 * (GetOnBallot) for the seats of a strategy, rank by rank, found once for the tasks that walk
 * them all. Nothing in the day moves a strategy's weights or a ballot's entries; the entries are
 * found again should the strategy, the candidate or the nomination's state differ.
 */
class TAiDay {
public:
    TAiDay(TGameXml& game, TPlayer& player) : game_(game), player_(player) {}
    TAiDay(const TAiDay&) = delete;
    TAiDay& operator=(const TAiDay&) = delete;

    const TGameXml& Game() const { return game_; }
    TPlayer& Player() const { return player_; }
    /** GetOnBallot(player, strategy.GetUnitAt(rank)) at each rank. */
    const std::vector<TOnBallot*>& EntriesByRank(TElectoralStrategy& strategy);
    /** Whether the strategy holds every seat of the country once: a count over its ranks is then one over the seats. */
    bool HoldsEverySeat(TElectoralStrategy& strategy);

private:
    bool BuiltFor(const TElectoralStrategy& strategy) const;

    TGameXml& game_;
    TPlayer& player_;
    const TElectoralStrategy* builtFor_ = nullptr;
    const TLeader* leader_ = nullptr;
    const TParty* party_ = nullptr;
    bool settled_ = false;
    std::vector<TOnBallot*> entries_;
    const TElectoralStrategy* coverageOf_ = nullptr;
    bool covers_ = false;
};

namespace ai {

/** While the player contests its party's nomination. */
inline bool InPrimaries(const TPlayer& player) { return player.majorityStatus != TPrimariesState::General; }

/** The strategy of the phase the player is in. */
inline TElectoralStrategy* ActiveStrategy(const TPlayer& player)
{
    return InPrimaries(player) ? player.strategy2.get() : player.strategy1.get();
}

inline TRelations* RelationsOf(const TPlayer& player)
{
    return player.candidate ? player.candidate->relations.get() : nullptr;
}

inline bool HasPact(const TPlayer& player, const TPlayer* other)
{
    const TRelations* relations = RelationsOf(player);
    return relations && other && other->candidate && relations->HasPactWith(other->candidate.get());
}

/** A coalition or pact partner, whom the player does not campaign against. */
inline bool IsAlly(const TPlayer& player, const TPlayer* other)
{
    const TRelations* relations = RelationsOf(player);
    return other && ((relations && relations->IsInCoalition(other)) || HasPact(player, other));
}

/** On the player's watchlist, or added to it this turn; a region without an entry is not watched. */
inline bool IsWatched(TOnBallot* entry) { return entry && (entry->watchlist || entry->watchlistAdded); }

inline int RemainingCPs(const TPlayer& player)
{
    return player.headquarters ? player.headquarters->GetRemainingCPs() : 0;
}

/** The headquarters can pay that many CPs in full. */
inline bool CanAfford(const TPlayer& player, int cps)
{
    return player.headquarters && player.headquarters->GetAffordableCPs(cps, false) >= cps;
}

/** The day RunComputerPlayers is running for the player of that game, or else the one given (a task called on its own). */
TAiDay& DayOf(const TGameXml& game, TPlayer& player, TAiDay& own);

}  // namespace ai
