/** @file The election-day count of a race. */
#include <algorithm>
#include <cmath>
#include <memory>
#include <span>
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


/**
 * A seat's voter blocks by candidate and kind, each group in block order, for the count's moves
 * between candidates it names: they find their blocks here instead of walking the seat's whole
 * list on every move and every sum, and give what TPeople gives to the last bit (the same blocks,
 * in the same order). Only the count's own moves may change the blocks while it is in use; a block
 * they add is taken in at once. A unit without blocks moves through ShiftSupport, as before.
 */
class TSeatBlocks {
public:
    explicit TSeatBlocks(TPoliticalUnit& unit) : unit_(unit), people_(unit.people.get())
    {
        if (people_) Read();
        else store_.candidates.clear();  // nobody has a place
    }

    /** The candidate's place in the table, -1 for a candidate with no blocks; a place never changes. */
    int SlotOf(const TLeader* candidate) const
    {
        for (std::size_t k = 0; k < store_.candidates.size(); ++k)
            if (store_.candidates[k] == candidate) return static_cast<int>(k);
        return -1;
    }

    /** people->SumFor(the candidate at the place, kind, nullptr). */
    double SumAt(int slot, int kind) const
    {
        double sum = 0.0;
        for (const TPerson* block : At(slot, kind)) sum += block->size;
        return sum;
    }

    /** unit.ShiftSupport(to, from, ...); `to` given, and `from` given or found as the general move finds it. */
    void Move(TLeader* to, TLeader* from, int toKind, int fromKind, double percent, TParty* party)
    {
        if (!people_ || !to || !IsColumn(toKind) || !IsColumn(fromKind)) {
            unit_.ShiftSupport(to, from, toKind, fromKind, percent, party, true, party);
            if (people_) Read();
            return;
        }
        if (!from) {
            // The nearest rival with voters of the kind in the electorate gives.
            for (int k = 0; k < to->platformDistances.Count && !from; ++k) {
                TLeader* rival = to->GetNearestLeaderAt(k);
                if (!rival) continue;
                for (const TPerson* block : At(SlotOf(rival), fromKind))
                    if (InElectorate(*block, party)) {
                        from = rival;
                        break;
                    }
            }
            if (!from) return;
        }
        int toSlot = SlotOf(to);
        MoveBetween(to, toSlot, from, SlotOf(from), toKind, fromKind, percent, party);
    }

    /**
     * Move between two named candidates at their places (-1 for none yet), each kind a voter
     * column; `toSlot` is kept up to date with the place a block made for `to` gives it.
     */
    void MoveBetween(TLeader* to, int& toSlot, TLeader* from, int fromSlot, int toKind, int fromKind, double percent,
                     TParty* party)
    {
        // A candidate had no place yet, or was given one by a block made since.
        if (toSlot < 0) toSlot = SlotOf(to);
        if (fromSlot < 0) fromSlot = SlotOf(from);
        TPerson* receiving = nullptr;
        for (TPerson* block : At(toSlot, toKind))
            if (InElectorate(*block, party)) {
                receiving = block;
                break;
            }
        if (!receiving) {
            receiving = people_->AddEmptyBlock(to, party ? party : from->party, toKind);
            Read();
            toSlot = SlotOf(to);
            fromSlot = SlotOf(from);
        }
        // What the givers owe, summed in block order (a new block of the giving kind comes last),
        // then taken from them in that order.
        const std::span<TPerson* const> givers = At(fromSlot, fromKind);
        double amount = 0.0;
        for (const TPerson* block : givers)
            if (InElectorate(*block, party)) amount += percent * 0.01 * block->size;
        for (TPerson* block : givers) {
            if (!InElectorate(*block, party)) continue;
            if (amount <= 0.0) break;
            const double taken = std::min(block->size, amount);
            block->size -= taken;
            receiving->size += taken;
            amount -= taken;
        }
    }

private:
    static constexpr int Kinds = vcAlienated + 1;
    static bool IsColumn(int kind) { return kind >= 0 && kind < Kinds; }
    static bool InElectorate(const TPerson& block, const TParty* party) { return !party || block.party == party; }

    std::span<TPerson* const> At(int slot, int kind) const
    {
        if (slot < 0 || !IsColumn(kind)) return {};
        const std::size_t at = static_cast<std::size_t>(slot * Kinds + kind);
        return std::span<TPerson* const>(store_.grouped).subspan(store_.starts[at], store_.starts[at + 1] - store_.starts[at]);
    }

    /** Groups the blocks afresh: a stable counting sort by candidate and kind. */
    void Read()
    {
        TStore& s = store_;
        s.candidates.clear();
        s.groupOf.clear();
        const TLeader* last = nullptr;
        int slot = -1;
        for (const auto& held : people_->blocks) {
            const TPerson& block = *held;
            // A seat's blocks mostly come in runs of one candidate.
            if (slot < 0 || block.candidate != last) {
                last = block.candidate;
                slot = SlotOf(last);
                if (slot < 0) {
                    slot = static_cast<int>(s.candidates.size());
                    s.candidates.push_back(last);
                }
            }
            s.groupOf.push_back(IsColumn(block.kind) ? slot * Kinds + block.kind : -1);
        }
        s.starts.assign(s.candidates.size() * Kinds + 1, 0);
        for (const int group : s.groupOf)
            if (group >= 0) ++s.starts[static_cast<std::size_t>(group) + 1];
        for (std::size_t k = 1; k < s.starts.size(); ++k) s.starts[k] += s.starts[k - 1];
        s.grouped.resize(s.starts.back());
        s.next.assign(s.starts.begin(), s.starts.end() - 1);
        for (std::size_t k = 0; k < s.groupOf.size(); ++k)
            if (s.groupOf[k] >= 0) s.grouped[s.next[static_cast<std::size_t>(s.groupOf[k])]++] = people_->blocks[k].get();
    }

    /** Storage kept from one seat to the next; a count reads one seat at a time. */
    struct TStore {
        std::vector<const TLeader*> candidates;
        std::vector<int> groupOf;
        std::vector<std::size_t> starts;
        std::vector<std::size_t> next;
        std::vector<TPerson*> grouped;
    };
    static TStore& Store()
    {
        thread_local TStore store;
        return store;
    }

    TPoliticalUnit& unit_;
    TPeople* people_;
    TStore& store_ = Store();
};

/** Each candidate's weight in the undecided split, and their sum (added in the candidates' order). */
struct TSplitWeights {
    std::vector<double> weights;
    double sum = 0.0;
};

TSplitWeights GetSplitWeights(const TPoliticalUnit& unit, const TPercentages& figures, const std::vector<TLeader*>& among)
{
    TSplitWeights split;
    for (TLeader* c : among) {
        const double w =
            TElectionEvent::GetSplitWeight(unit.issues->GetLocalMomentum(c), figures.GetShare(c, vcTotal, -1));
        split.weights.push_back(w);
        split.sum += w;
    }
    return split;
}

/**
 * Splits A's undecided voters among the candidates by weight, then the rest to A's own leaning
 * voters. The weights read only the day's figures and momentum, which the split leaves alone; the
 * candidates' places in the seat's table are kept from one A to the next.
 */
void SplitUndecided(TSeatBlocks& blocks, const TSplitWeights& split, TLeader* a, const std::vector<TLeader*>& among,
                    std::vector<int>& places, TParty* electorate)
{
    int at = blocks.SlotOf(a);
    const double undecided = blocks.SumAt(at, vcUndecided);
    for (std::size_t k = 0; k < among.size(); ++k) {
        const double amount = split.sum == 0.0 ? 0.0 : undecided * split.weights[k] / split.sum;
        const double current = blocks.SumAt(at, vcUndecided);
        const double percent = current > 0.0 ? 100.0 * amount / current : 0.0;
        blocks.MoveBetween(among[k], places[k], a, at, vcLeaning, vcUndecided, percent, electorate);
        if (at < 0) at = blocks.SlotOf(a);  // A's first block, made by that move
    }
    blocks.MoveBetween(a, at, a, at, vcLeaning, vcUndecided, 100.0, electorate);
}

/** Each candidate's place in the seat's table. */
std::vector<int> PlacesOf(const TSeatBlocks& blocks, const std::vector<TLeader*>& among)
{
    std::vector<int> places;
    places.reserve(among.size());
    for (const TLeader* c : among) places.push_back(blocks.SlotOf(c));
    return places;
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
    TSeatBlocks blocks(where);
    for (TLeader* leader : active) {
        const TOnBallot* entry = ballot->FindCandidateEntry(*leader);
        if (!entry) continue;
        const double pull = GetPullPercent(*entry, where.issues->GetLocalMomentum(leader), type == TRaceType::Caucus);
        blocks.Move(leader, nullptr, vcLeaning, vcUndecided, pull, party);
    }
    where.CalcRacePercentages();
    if (where.people) {
        const TSplitWeights split = GetSplitWeights(where, *seats->figures, active);
        std::vector<int> places = PlacesOf(blocks, active);
        for (TLeader* a : active) SplitUndecided(blocks, split, a, active, places, party);
    }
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
    TSeatBlocks blocks(where);
    for (const auto& entry : ballot->entries) {
        if (!entry->onBallot || !entry->party) continue;
        for (TLeader* leader : entry->party->candidates) {
            if (!InRace(leader)) continue;
            const double pull = GetPullPercent(*entry, where.issues->GetLocalMomentum(leader), false);
            blocks.Move(leader, nullptr, vcLeaning, vcUndecided, pull, leader->party);
        }
    }
    where.CalcRacePercentages();
    std::vector<TLeader*> among;
    if (where.game) {
        for (const auto& player : where.game->players)
            if (player->candidate && ballot->IsPartyOnBallot(player->candidate->party))
                among.push_back(player->candidate.get());
    }
    if (where.people) {
        const TSplitWeights split = GetSplitWeights(where, *seats->figures, among);
        std::vector<int> places = PlacesOf(blocks, among);
        for (const auto& entry : ballot->entries) {
            if (!entry->onBallot || !entry->party) continue;
            if (TLeader* a = entry->party->GetFirstActiveLeader()) SplitUndecided(blocks, split, a, among, places, nullptr);
        }
    }
    where.CalcRacePercentages();
}
