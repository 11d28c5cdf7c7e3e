/**
 * @file The lists the region screen walks and the strategy table shows: which leaf regions,
 * and in which order for each sort, all read from the model without a window.
 */
#pragma once

#include <vector>

class TGameXml;
class TOnBallot;
class TPlayer;
class TPoliticalUnit;
class TElectionEvent;

/** Whose eyes a list is drawn up with: the game, the player, and the primaries or general view. */
struct TRegionView {
    TGameXml* game = nullptr;
    TPlayer* player = nullptr;
    bool primaries = false;

    /** The player's lead over the best rival in the region (its party's in the general view). */
    double Lead(const TPoliticalUnit* region) const;
    /** The race the view is about: the general race, or the party's race in the primaries view. */
    TElectionEvent* Race(const TPoliticalUnit* region) const;
    /** The player's entry in the region; none when the player is not on its ballot. */
    TOnBallot* Entry(TPoliticalUnit* region) const;
    /** |leader's spectrum position - the region's weighted position| (the party's regional one in primaries). */
    double PlatformDistance(TPoliticalUnit* region) const;
    /** The player's leader's momentum in the region. */
    double Momentum(const TPoliticalUnit* region) const;
    /** The summed power of the player's running ads in the region. */
    int AdPower(const TPoliticalUnit* region) const;
};

/** |trunc(lead)|: how close a race is, in whole points. */
int ClosenessKey(double lead);

/**
 * The region screen's walk: the given list in its order, or else the parent's sub-units closest
 * race first. Regions whose general race is an off-year race are left out.
 */
std::vector<TPoliticalUnit*> BuildWalkList(const TRegionView& view, TPoliticalUnit* parent,
                                           const std::vector<TPoliticalUnit*>* given);

/** The strategy table's sort orders. */
enum TStrategyOrder : int {
    soAlphabetical = 1,
    soClosest = 2,
    soClosestReversed = 3,
    soTargeted = 4,
    soWatchlist = 5,
    soMomentum = 6,
    soMomentumReversed = 7,
    soGround = 8,
    soPolling = 9,
    soPlatform = 10,
    soPlatformReversed = 11,
    soAds = 12,
    soAdsReversed = 13,
    soSoonest = 14,
};

/** The rows of the strategy table for a sort order: the listed region's leaves, filtered and sorted. */
std::vector<TPoliticalUnit*> BuildStrategyList(const TRegionView& view, TPoliticalUnit* listed, TStrategyOrder order);
