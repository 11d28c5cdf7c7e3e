/**
 * @file Who governs after a result and who leads the opposition: the coalition totals, the
 * hung-parliament rule, and the party goals that name a government. Election night settles the
 * count this way; the campaign-time preview settles a player's poll the same way.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "helpers/number_list.h"

class TGameXml;
class TLeader;
class TPlayer;
struct PlayerGoal;

/** A settled result. */
struct TGovernment {
    /** None when nobody can form a government. */
    TPlayer* governing = nullptr;
    /** The governing side holds a majority of the seats (its own, or with its coalition partners). */
    bool majority = false;
    /** The largest party outside the government; none without a government. */
    TPlayer* opposition = nullptr;
};

namespace government {

/** Seats a candidate holds in the result being settled. */
using TSeatsOf = std::function<int(const TLeader*)>;

/** Per party its first active candidate with its seats, highest first. */
void CollectPartySeats(const TGameXml& game, const TSeatsOf& seatsOf, TNumberList<int>& partySeats);
/**
 * The party seats with coalition partners' seats added to the first of them in the list; an
 * absorbed partner still shows its own seats. Highest first.
 */
void SumCoalitionSeats(const TNumberList<int>& partySeats, const TSeatsOf& seatsOf, TNumberList<int>& totals);
/**
 * The hung-parliament rule: the first candidate, by seats, whose own seats and those of every
 * candidate it would work with as a minority government reach the majority; none when nobody does.
 * A candidate without a seat of its own leads no government.
 */
TPlayer* ChooseGoverningParty(const std::vector<TLeader*>& candidates, const TSeatsOf& seatsOf, int majority);
/** The first party of the seat list with a seat that is neither the governing one nor its partner. */
TPlayer* LargestPartyOutside(const TNumberList<int>& partySeats, const TPlayer* governing);
/**
 * The whole settlement of a result: a coalition total at the majority governs with it, else the
 * hung-parliament rule picks a minority government, else nobody governs.
 */
TGovernment Settle(const TGameXml& game, const std::vector<TLeader*>& candidates, const TSeatsOf& seatsOf,
                   int majority);

/**
 * Whether the player reached a goal of a government kind on the settled result. A result better
 * than the one a goal names meets it too: a majority government meets a minority-government
 * goal, and governing meets an opposition goal.
 */
bool GovernmentGoalReached(const PlayerGoal& goal, const TPlayer* player, const TGovernment& result);

}  // namespace government
