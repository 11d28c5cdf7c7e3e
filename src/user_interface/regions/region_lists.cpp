/** @file The walk list and the strategy table's rows. */
#include "user_interface/regions/region_lists.h"

#include <cmath>

#include "data/activities/ad_box.h"
#include "data/entities/election_event.h"
#include "data/entities/leader.h"
#include "data/entities/player.h"
#include "data/entities/political_unit.h"
#include "data/entities/poll_data.h"
#include "data/game/game_xml.h"
#include "engine/regional_work.h"
#include "helpers/number_list.h"
#include "platform/date_time.h"

namespace {

// Decides which regions the region screen walks and which rows the strategy table shows, and in
// what order. TRegionView turns a game, a player and the primaries flag into one number per
// region, answering 0 or null when something it needs is absent. The two builders pair each region
// with such a number and hand the pairs to Sorted, which returns the regions in key order. Nothing
// here changes the model, and the returned pointers are borrowed from it.
TParty* PartyOf(const TPlayer* player)
{
    return player && player->candidate ? player->candidate->party : nullptr;
}

/** Adds the regions with their keys in their order, sorts once, and returns them in the sorted order. */
template <typename T>
std::vector<TPoliticalUnit*> Sorted(const std::vector<std::pair<TPoliticalUnit*, T>>& keyed, TSortDirection direction)
{
    // The list carries each region as an untyped object beside its key, hence the cast back below.
    TNumberList<T> list;
    for (const auto& [region, key] : keyed) list.Add(key, region);
    list.Sort(direction);
    std::vector<TPoliticalUnit*> regions;
    for (int i = 0; i < list.Count; ++i) regions.push_back(static_cast<TPoliticalUnit*>(list.GetObject(i)));
    return regions;
}

}  // namespace

double TRegionView::Lead(const TPoliticalUnit* region) const
{
    if (!player) return 0.0;
    // Primaries compare the candidate with rivals in the primary poll; the general view compares
    // the whole party in the general poll. A missing poll gives 0, which sorts as a dead heat.
    if (primaries) {
        return player->primaryPoll ? player->primaryPoll->GetLeadOverRival(player->candidate.get(), region) : 0.0;
    }
    return player->generalPoll ? player->generalPoll->GetPartyLeadOverRival(PartyOf(player), region) : 0.0;
}

TElectionEvent* TRegionView::Race(const TPoliticalUnit* region) const
{
    if (!region) return nullptr;
    // A null party asks for the general race, so a primaries view whose player has no party also
    // falls back to it.
    return region->FindRace(primaries ? PartyOf(player) : nullptr);
}

TOnBallot* TRegionView::Entry(TPoliticalUnit* region) const
{
    return game && player && region ? game->GetOnBallot(player, region) : nullptr;
}

double TRegionView::PlatformDistance(TPoliticalUnit* region) const
{
    if (!game || !player || !region) return 0.0;
    // A region without issues keeps position 0 in the general view, so the distance is then the
    // size of the leader's own position.
    double position = 0.0;
    if (primaries) {
        position = game->GetPartyRegionalPosition(PartyOf(player), region, nullptr, true);
    } else if (region->issues) {
        position = region->issues->GetWeightedPosition(true);
    }
    return std::fabs(game->GetLeaderSpectrumPosition(player) - position);
}

double TRegionView::Momentum(const TPoliticalUnit* region) const
{
    if (!region || !region->issues || !player) return 0.0;
    return region->issues->GetLocalMomentum(player->candidate.get());
}

int TRegionView::AdPower(const TPoliticalUnit* region) const
{
    return player && player->adCampaigns ? player->adCampaigns->GetUnitPower(player, region) : 0;
}

int ClosenessKey(double lead)
{
    // Truncation drops the fraction before the sign is removed, so 3.8 and -3.2 both give 3, and
    // anything between -1 and 1 gives 0.
    const int whole = static_cast<int>(std::trunc(lead));
    return whole < 0 ? -whole : whole;
}

std::vector<TPoliticalUnit*> BuildWalkList(const TRegionView& view, TPoliticalUnit* parent,
                                           const std::vector<TPoliticalUnit*>* given)
{
    // Applied to given lists and sub-units alike, so null entries and regions sitting the election
    // out never reach the walk.
    const auto listed = [](const TPoliticalUnit* region) { return region && !SitsElectionOut(*region); };
    std::vector<TPoliticalUnit*> walk;
    // A given list wins even when it is empty: the parent is then not consulted and the walk is
    // empty.
    if (given) {
        for (TPoliticalUnit* region : *given)
            if (listed(region)) walk.push_back(region);
        return walk;
    }
    if (!parent) return walk;
    std::vector<std::pair<TPoliticalUnit*, int>> keyed;
    for (int i = 0; i < parent->GetSubUnitCount(); ++i) {
        TPoliticalUnit* region = parent->GetSubUnit(i);
        if (listed(region)) keyed.emplace_back(region, ClosenessKey(view.Lead(region)));
    }
    return Sorted(keyed, TSortDirection::Ascending);
}

std::vector<TPoliticalUnit*> BuildStrategyList(const TRegionView& view, TPoliticalUnit* listed, TStrategyOrder order)
{
    std::vector<TPoliticalUnit*> leaves;
    if (!listed) return leaves;
    for (int k = 0; k < listed->GetLeafUnitCount(); ++k) leaves.push_back(listed->GetLeafUnit(k));
    // The leaves are returned in the model's own order, with no sorting by name here.
    if (order == soAlphabetical) return leaves;

    // A region without an entry passes the filters that admit "no entry", as the table's rows allow.
    const auto admits = [&](TPoliticalUnit* region) {
        TOnBallot* entry = view.Entry(region);
        switch (order) {
        case soTargeted: return !entry || entry->targeted || entry->targeting;
        case soWatchlist: return !entry || entry->watchlist;
        case soGround: return entry != nullptr;
        case soPolling: return !entry || entry->pollingActive || entry->pollingSetUp;
        default: return true;
        }
    };
    // Each order fills just one of these two lists, and the switch at the end must sort that same
    // one. A new order has to be added to both switches, or its rows come out empty.
    std::vector<std::pair<TPoliticalUnit*, int>> whole;
    std::vector<std::pair<TPoliticalUnit*, double>> real;
    for (TPoliticalUnit* region : leaves) {
        if (!admits(region)) continue;
        switch (order) {
        case soClosest:
        case soClosestReversed:
        case soTargeted:
        case soWatchlist:
        case soPolling: whole.emplace_back(region, ClosenessKey(view.Lead(region))); break;
        case soMomentum:
        case soMomentumReversed: real.emplace_back(region, view.Momentum(region)); break;
        // The filter has already dropped regions without an entry, so the entry can be read
        // directly. A running operation adds half a level: level 2 with one gives 2.5, ahead of a
        // plain 2 but behind a 3.
        case soGround: {
            const TOnBallot* entry = view.Entry(region);
            real.emplace_back(region, entry->groundLevel + (entry->groundOperation ? 0.5 : 0.0));
            break;
        }
        case soPlatform:
        case soPlatformReversed: real.emplace_back(region, view.PlatformDistance(region)); break;
        case soAds:
        case soAdsReversed: whole.emplace_back(region, view.AdPower(region)); break;
        case soSoonest: {
            // The party's own race comes first, then the general race. A region with neither gets
            // key 0 and so heads the ascending list.
            const TElectionEvent* race = region->FindRace(PartyOf(view.player));
            if (!race) race = region->FindRace(nullptr);
            int key = race ? DayNumber(race->date) : 0;
            // Races already run go after all those still to come.
            if (race && view.game && race->date < view.game->currentDate)
                key += DayNumber(view.game->settings.electionDay);
            whole.emplace_back(region, key);
            break;
        }
        default: break;
        }
    }
    switch (order) {
    case soClosestReversed:
    case soAds: return Sorted(whole, TSortDirection::Descending);
    case soMomentum:
    case soGround:
    case soPlatformReversed: return Sorted(real, TSortDirection::Descending);
    case soMomentumReversed:
    case soPlatform: return Sorted(real, TSortDirection::Ascending);
    // Covers the closest, targeted, watchlist, polling, reversed ads and soonest orders, all of
    // them keyed in the whole-number list.
    default: return Sorted(whole, TSortDirection::Ascending);
    }
}
