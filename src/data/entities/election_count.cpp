/** @file The election-day count of a race. */
#include <algorithm>
#include <cmath>
#include <vector>

#include "data/entities/election_event.h"
#include "data/entities/leader.h"
#include "data/entities/party.h"
#include "data/entities/people.h"
#include "data/entities/percentages.h"
#include "data/entities/player.h"
#include "data/entities/political_unit.h"
#include "data/entities/seats.h"
#include "data/game/game_xml.h"

namespace {

constexpr double CountMomentumFactor = 2.0;
constexpr double PullPercentPerPoint = 0.1;
constexpr double CaucusPullFactor = 3.0;
constexpr double SplitWeightPerMomentum = 10.0;
constexpr double SplitWeightPerShare = 2.0;
constexpr double SplitWeightFloor = 1.0;

bool InRace(const TLeader* leader) { return !(leader->player && leader->player->outOfRace); }


/** Splits A's undecided voters among the candidates by weight, then the rest to A's own leaning voters. */
void SplitUndecided(TPoliticalUnit& unit, const TPercentages& figures, TLeader* a, const std::vector<TLeader*>& among,
                    TParty* electorate)
{
    if (!unit.people) return;
    std::vector<double> weights;
    double sum = 0.0;
    for (TLeader* c : among) {
        const double w =
            TElectionEvent::GetSplitWeight(unit.issues->GetLocalMomentum(c), figures.GetShare(c, vcTotal, -1));
        weights.push_back(w);
        sum += w;
    }
    const double undecided = unit.people->SumFor(a, vcUndecided, nullptr);
    for (std::size_t k = 0; k < among.size(); ++k) {
        const double amount = sum == 0.0 ? 0.0 : undecided * weights[k] / sum;
        const double current = unit.people->SumFor(a, vcUndecided, nullptr);
        const double percent = current > 0.0 ? 100.0 * amount / current : 0.0;
        unit.ShiftSupport(among[k], a, vcLeaning, vcUndecided, percent, electorate, true, nullptr);
    }
    unit.ShiftSupport(a, a, vcLeaning, vcUndecided, 100.0, electorate, true, nullptr);
}

/**
 * Counts the party's races below an aggregate, seat by seat in the order of the tree, then freezes
 * every race the aggregate keeps for the party: one for each seat method its seats use, so none
 * of them is left with the figures of the day before while its seats are counted.
 */
void CountAggregate(TPoliticalUnit& unit, const TParty* party)
{
    for (const auto& sub : unit.subUnits) {
        if (sub->kind == TUnitKind::Aggregate) CountAggregate(*sub, party);
        else if (TElectionEvent* subRace = sub->FindRace(party)) subRace->CountVotes();
    }
    // The count changed every result below; the sums take them in before they are frozen.
    for (const auto& race : unit.races) {
        if (race->party != party) continue;
        unit.SumRaceFigures(*race);
        unit.SumRaceSeats(*race);
        race->counted = true;
    }
}

}  // namespace

double TElectionEvent::GetPullPercent(const TOnBallot& entry, double localMomentum, bool caucus)
{
    const int w = entry.GetStrength() * entry.groundLevel;
    const double m = std::max(1.0, std::trunc(localMomentum + 1.0));
    return w * m * PullPercentPerPoint * (caucus ? CaucusPullFactor : 1.0);
}

double TElectionEvent::GetSplitWeight(double localMomentum, double totalShare)
{
    const double w = SplitWeightPerMomentum * localMomentum + SplitWeightPerShare * totalShare;
    return w < SplitWeightFloor ? SplitWeightFloor : w;
}

bool TElectionEvent::IsActive(const TLeader* leader) const
{
    return ballot->IsCandidateOnBallot(leader) && InRace(leader);
}

void TElectionEvent::CountVotes()
{
    if (!unit) return;
    if (unit->kind == TUnitKind::Aggregate) {
        CountAggregate(*unit, party);
        return;
    }
    if (counted) return;
    if (type == TRaceType::General) CountGeneral();
    else CountPrimary();
    seats->AllocateSeats(true, -1);
    counted = true;
}

void TElectionEvent::CountPrimary()
{
    TPoliticalUnit& where = *unit;
    where.DoMomentumEffects(CountMomentumFactor);
    if (!party) return;
    const std::vector<TLeader*> leaders = party->candidates;
    for (TLeader* leader : leaders) {
        if (IsActive(leader)) continue;
        for (int kind = vcCommitted; kind <= vcUndecided; ++kind)
            where.ShiftSupport(nullptr, leader, kind, kind, 100.0, nullptr, true, party);
    }
    std::vector<TLeader*> active;
    for (TLeader* leader : leaders)
        if (IsActive(leader)) active.push_back(leader);
    for (TLeader* leader : active) {
        const TOnBallot* entry = ballot->FindCandidateEntry(*leader);
        if (!entry) continue;
        const double pull = GetPullPercent(*entry, where.issues->GetLocalMomentum(leader), type == TRaceType::Caucus);
        where.ShiftSupport(leader, nullptr, vcLeaning, vcUndecided, pull, party, true, party);
    }
    where.CalcRacePercentages();
    for (TLeader* a : active) SplitUndecided(where, *seats->figures, a, active, party);
    where.CalcRacePercentages();
}

void TElectionEvent::CountGeneral()
{
    TPoliticalUnit& where = *unit;
    where.DoMomentumEffects(CountMomentumFactor);
    for (const auto& entry : ballot->entries) {
        if (entry->onBallot || !entry->party) continue;
        TLeader* leader = entry->party->GetFirstActiveLeader();
        if (!leader) continue;
        for (int kind = vcCommitted; kind <= vcUndecided; ++kind)
            where.ShiftSupport(nullptr, leader, kind, kind, 100.0, nullptr, true, nullptr);
    }
    for (const auto& entry : ballot->entries) {
        if (!entry->onBallot || !entry->party) continue;
        for (TLeader* leader : entry->party->candidates) {
            if (!InRace(leader)) continue;
            const double pull = GetPullPercent(*entry, where.issues->GetLocalMomentum(leader), false);
            where.ShiftSupport(leader, nullptr, vcLeaning, vcUndecided, pull, leader->party, true, leader->party);
        }
    }
    where.CalcRacePercentages();
    std::vector<TLeader*> among;
    if (where.game) {
        for (const auto& player : where.game->players)
            if (player->candidate && ballot->IsPartyOnBallot(player->candidate->party))
                among.push_back(player->candidate.get());
    }
    for (const auto& entry : ballot->entries) {
        if (!entry->onBallot || !entry->party) continue;
        if (TLeader* a = entry->party->GetFirstActiveLeader()) SplitUndecided(where, *seats->figures, a, among, nullptr);
    }
    where.CalcRacePercentages();
}
