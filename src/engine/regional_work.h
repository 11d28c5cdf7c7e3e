/**
 * @file A player's regional work in one region, as the region screen orders it: targeting,
 * organisational strength, footsoldiers, tracking polling, party-ballot work and the spin of a
 * local scandal; and the order of a private national poll. Each start checks its conditions,
 * takes its command points and records the work on the player's ballot entry; the round
 * advances it. Each order returns what the player is told; a cancel asks its question first
 * (CancelQuestion) and is made once the player says Yes.
 */
#pragma once

#include <string>
#include <vector>

#include "data/entities/player.h"
#include "engine/work_outcome.h"

class TGameXml;
class TOnBallot;
class TParty;
class TPoliticalUnit;

/** The turns a polling set-up takes; the region screen shows it as a targeting's length too. */
inline constexpr int RegionalSetUpTurns = 5;

/** The turns raising organisational strength from `strength` to the next level takes. */
inline constexpr int OrganisationUpgradeTurns(int strength) { return (strength + 1) * 5; }

/** The highest footsoldiers level of a region's ballot entry. */
inline constexpr int MaxFootsoldierLevel = 5;

/** Which units a screen's list of units offers. */
enum class TUnitChoice { EveryLevel, NationAndSeats };

/** The unit's general race sits this election out (a unit without a general race does not). */
bool SitsElectionOut(const TPoliticalUnit& unit);

/**
 * The units a screen's list of units offers, in the tree's order: every unit (EveryLevel) or the
 * nation and then its seats (NationAndSeats), leaving out each unit whose general race sits this
 * election out. Among the seats only those with a general race are offered; the nation always is.
 */
std::vector<TPoliticalUnit*> UnitsToPick(TPoliticalUnit& root, TUnitChoice choice);

/** The region word of the scenario in lower case, as it reads inside sentences. */
std::string RegionWordInText(const TGameXml& game);

/** A party's momentum in the region: its candidates' local momentum, summed; 0 where the region has no issues. */
double PartyRegionalMomentum(const TPoliticalUnit& region, const TParty& party);

/** A campaign's footsoldiers in a region, as the region screen counts them, and their power. */
struct TFootsoldiers {
    int count = 0;
    int power = 0;
};
/**
 * The entry's footsoldiers, one more when `party` is the party of the region's governor (a
 * leader's own row names none), each as strong as the entry (targeting adds one).
 */
TFootsoldiers RegionFootsoldiers(const TOnBallot& entry, const TPoliticalUnit& region, const TParty* party);

/** The regional work a region screen starts and cancels. */
enum class TRegionalWork { Targeting, OrgStrength, Ground, Polling, BallotWork };

/**
 * There is something to cancel of the work on the entry: work under way, or a level it has
 * reached (targeted, organisational strength, footsoldiers; polling on or being set up).
 */
bool MayCancel(const TOnBallot& entry, TRegionalWork work);

/**
 * The question a cancel of the work on the entry asks before it is made: about the work under
 * way, else about the level reached. Empty when there is nothing to cancel, and for ballot work,
 * which is taken back without asking.
 */
std::string CancelQuestion(const TGameXml& game, const TOnBallot& entry, TRegionalWork work);

TWorkOutcome StartTargeting(TGameXml& game, TPlayer& player, TOnBallot& entry);
/** Stops a targeting under way (its CPs back), or untargets a targeted region (nothing back). */
void CancelTargeting(TGameXml& game, TPlayer& player, TOnBallot& entry);
TWorkOutcome StartOrgStrength(TGameXml& game, TPlayer& player, TOnBallot& entry);
/** Stops an increase under way (its CPs back), or removes a level reached (nothing back). */
void CancelOrgStrength(TGameXml& game, TPlayer& player, TOnBallot& entry);
/** What starting footsoldiers on an entry came to. */
enum class TGroundStart { Started, AlreadyBuilding, AtMaximum, NotEnoughCPs };
/**
 * Starts building footsoldiers on the entry: takes the turn's CPs and sets the first progress
 * (one more when the region is targeted, then the candidate's ground strength). Nothing changes
 * unless it starts. The player's order and the computer players' upgrade both come here.
 */
TGroundStart StartGroundOperation(TGameXml& game, TPlayer& player, TOnBallot& entry);
/** StartGroundOperation with the refusals' notices. */
TWorkOutcome StartGround(TGameXml& game, TPlayer& player, TOnBallot& entry);
/** Stops building footsoldiers (its CPs back), or removes a level reached (nothing back). */
void CancelGround(TGameXml& game, TPlayer& player, TOnBallot& entry);
/** Sets up tracking polling for 1 CP; the notice names its cost and the polls' error. */
TWorkOutcome StartPolling(TGameXml& game, TPlayer& player, TOnBallot& entry);
/** Turns polling off; a set-up begun today gives its CP back. */
void CancelPolling(TGameXml& game, TPlayer& player, TOnBallot& entry);
/**
 * Work on getting onto the ballot: refused while the party still has several leaders (outside
 * the primaries view); a shortage of CPs is silent.
 */
TWorkOutcome StartBallotWork(TPlayer& player, TOnBallot& entry, bool primariesView);
void CancelBallotWork(TPlayer& player, TOnBallot& entry);
/** Helps the local candidate spin the region's scandals this turn, or takes the help back. */
TWorkOutcome ToggleScandalSpin(TPlayer& player, TOnBallot& entry);

/** What ordering a private national poll came to. */
enum class TPrivatePollOrder { Ordered, NotEnoughCPs, NotThisDay, AlreadyOrdered };
/**
 * Orders an accurate national poll (1 CP, 3 with primaries), only on a Monday or the campaign's
 * first day; everything stays as it was when it cannot be ordered or an order is already
 * waiting for the next poll. An order is told in two notices.
 */
TWorkResult<TPrivatePollOrder> OrderPrivatePolling(TGameXml& game, TPlayer& player);
