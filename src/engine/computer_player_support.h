/** @file Small questions the computer players ask about themselves and the other players. */
#pragma once

#include "data/activities/electoral_strategy.h"
#include "data/activities/hq.h"
#include "data/entities/election_event.h"
#include "data/entities/leader.h"
#include "data/entities/player.h"
#include "data/entities/relations.h"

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

}  // namespace ai
