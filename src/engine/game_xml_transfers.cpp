/** @file Where a leaving candidate's support goes: voters to the closest platforms, delegates to the endorsed. */
#include <algorithm>
#include <cmath>
#include <vector>

#include "data/entities/election_event.h"
#include "data/entities/leader.h"
#include "data/entities/party.h"
#include "data/entities/people.h"
#include "data/entities/player.h"
#include "data/entities/political_unit.h"
#include "data/entities/seats.h"
#include "data/game/game_xml.h"

namespace {

// A leader without a player counts as out of the race.
bool InRace(const TLeader* leader) { return leader && leader->player && !leader->player->outOfRace; }

/** 100 - distance x 100 / the sum of the distances, or 100 each when the distances add up to nothing. */
std::vector<double> ClosenessWeights(const TLeader* leader, const std::vector<TLeader*>& receivers)
{
    // Distances of 10 and 30 add up to 40 and give weights of 75 and 25, so the nearer platform
    // weighs more. A lone receiver at a distance above zero gets 100 - 100 = 0, which is why both
    // callers treat that case separately.
    double sum = 0.0;
    for (const TLeader* r : receivers) sum += leader->GetPlatformDistance(r);
    std::vector<double> weights;
    for (const TLeader* r : receivers)
        weights.push_back(sum > 0.0 ? 100.0 - leader->GetPlatformDistance(r) * 100.0 / sum : 100.0);
    return weights;
}

}  // namespace

// Shifts a leaving leader's support to the other candidates still in the race, leaf by leaf, and
// returns the sum of what ShiftSupport reports. A filter limits the receivers to one party and
// also selects the coefficient.
double TGameXml::TransferVotersByCloseness(TPoliticalUnit* region, TLeader* leader, double percent, int fromKind,
                                           int toKind, bool useCoefficient, TParty* filter)
{
    if (!region || !leader) return 0.0;
    if (!region->subUnits.empty()) {
        double sum = 0.0;
        for (const auto& sub : region->subUnits)
            sum += TransferVotersByCloseness(sub.get(), leader, percent, fromKind, toKind, useCoefficient, filter);
        return sum;
    }
    const double total = region->people->GetTotalFor(leader);
    // Besides having nothing to move, a total of zero would break the division below.
    if (total <= 0.0) return 0.0;
    std::vector<TLeader*> receivers;
    for (const auto& player : players) {
        TLeader* other = player->candidate.get();
        if (!other || other == leader || player->outOfRace) continue;
        if (filter && other->party != filter) continue;
        receivers.push_back(other);
    }
    if (receivers.empty()) return 0.0;
    std::vector<double> weights = ClosenessWeights(leader, receivers);
    // The lone receiver takes the full share, even with no voters here.
    if (receivers.size() == 1) {
        weights[0] = 1.0;
    } else {
        double sum = 0.0;
        for (std::size_t k = 0; k < receivers.size(); ++k) {
            // Closeness is scaled by local support. Weights of 75 and 25 with receiver totals of
            // 100 and 300 against a leaver's 200 give 37.5 each, so each share becomes 0.5.
            weights[k] *= region->people->GetTotalFor(receivers[k]) / total;
            sum += weights[k];
        }
        // Receivers with no voters here share nothing.
        for (double& w : weights) w = sum > 0.0 ? w / sum : 0.0;
    }
    double moved = 0.0;
    for (std::size_t k = 0; k < receivers.size(); ++k) {
        double amount = percent * weights[k];
        if (useCoefficient) amount *= filter ? intraPartyCoefficient : interPartyCoefficient;
        // The receiver comes before the leaver, and toKind before fromKind.
        moved += region->ShiftSupport(receivers[k], leader, toKind, fromKind, amount, filter, false, filter);
    }
    return moved;
}

// Empties the leader's seats in each counted race of the party. They go to an endorsed candidate
// of the same party, or else are spread by closeness. The result counts only seats spread by
// closeness, so an endorsement returns 0.
int TGameXml::TransferDelegates(TPoliticalUnit* region, TLeader* leader, TLeader* endorsed)
{
    if (!region || !leader || !leader->party) return 0;
    if (!region->subUnits.empty()) {
        int sum = 0;
        for (const auto& sub : region->subUnits) sum += TransferDelegates(sub.get(), leader, endorsed);
        // Runs after all sub-units are done, so parents are recalculated from the bottom up.
        region->CalcRaceSeats();
        return sum;
    }
    TElectionEvent* race = region->FindRace(leader->party);
    if (!race || !race->counted) return 0;
    TSeats& seats = *race->seats;
    const int s = seats.GetSeats(leader);
    if (endorsed && endorsed->party == leader->party) {
        seats.SetSeats(seats.GetSeats(endorsed) + s, endorsed);
        seats.SetSeats(0, leader);
        return 0;
    }
    std::vector<TLeader*> receivers;
    for (TLeader* other : leader->party->candidates)
        if (other != leader && InRace(other)) receivers.push_back(other);
    // The count is already held in s. With no receivers left, the seats are given to nobody.
    seats.SetSeats(0, leader);
    if (receivers.empty()) return 0;
    std::vector<double> weights = ClosenessWeights(leader, receivers);
    double sum = 0.0;
    for (double w : weights) sum += w;
    std::vector<std::size_t> order(receivers.size());
    for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
    // Closest first, with ties kept in the party's candidate order.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) { return weights[x] > weights[y]; });
    int given = 0;
    for (std::size_t k : order) {
        const double share = receivers.size() == 1 || sum <= 0.0 ? 1.0 : weights[k] / sum;
        // Truncation keeps shares whole, and the cap stops the total from passing s. Seven seats
        // at weights 75 and 25 give 5 and 1.
        const int n = std::min(s - given, static_cast<int>(std::trunc(share * s)));
        seats.SetSeats(seats.GetSeats(receivers[k]) + n, receivers[k]);
        given += n;
    }
    // The seat left over by truncation goes to the closest receiver, making 6 and 1, so the full
    // count is handed out.
    TLeader* first = receivers[order.front()];
    seats.SetSeats(seats.GetSeats(first) + (s - given), first);
    return s;
}
