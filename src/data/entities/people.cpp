#include "data/entities/people.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

#include "data/entities/election_event.h"
#include "data/entities/field_ranges.h"
#include "data/entities/leader.h"
#include "data/entities/party.h"
#include "data/entities/player.h"
#include "data/entities/political_unit.h"
#include "data/game/game_xml.h"
#include "helpers/saved_lines.h"
#include "platform/errors.h"
#include "platform/sinks.h"
#include "platform/string_list.h"

// ---- TPerson ------------------------------------------------------------------------------------

void TPerson::Save(TStringList& lines) const
{
    TLineWriter out(lines);
    out.Float(size);
    out.Text(candidate ? candidate->name : std::string());
    out.Text(party ? party->id : std::string());
    out.Int(kind);
}

int TPerson::Load(const TStringList& lines, int i, const TParties* parties)
{
    TLineCursor in(lines, i);
    size = in.Float(FigureRange);
    const std::string leaderName = in.Text();
    const std::string partyId = in.Text();
    kind = in.Int();
    candidate = parties ? parties->FindLeaderByName(leaderName) : nullptr;
    party = parties ? parties->FindByName(partyId) : nullptr;
    return in.Index();
}

// ---- TPeople ------------------------------------------------------------------------------------

TPerson* TPeople::GetPerson(int index) const
{
    if (index < 0 || index >= GetPersonCount()) {
        ReportInternalError("TPerson index out of List bounds in People::GetPerson ()", "Error");
        return nullptr;
    }
    return blocks[static_cast<std::size_t>(index)].get();
}

void TPeople::UpdateTotal()
{
    total = 0.0;
    for (const auto& block : blocks)
        if (block->kind != vcAlienated) total += block->size;
}

double TPeople::GetTotalFor(const TLeader* candidate) const
{
    double sum = 0.0;
    for (const auto& block : blocks)
        if (block->candidate == candidate && block->kind != vcAlienated) sum += block->size;
    return sum;
}

double TPeople::SumFor(const TLeader* candidate, int kind, const TParty* party) const
{
    double sum = 0.0;
    for (const auto& block : blocks)
        if (block->candidate == candidate && block->kind == kind && (!party || block->party == party))
            sum += block->size;
    return sum;
}

TPerson* TPeople::FindBlock(const TLeader* candidate, int kind, const TParty* party, int* start) const
{
    for (int k = start ? std::max(*start, 0) : 0; k < GetPersonCount(); ++k) {
        TPerson* block = blocks[static_cast<std::size_t>(k)].get();
        if (block->candidate == candidate && block->kind == kind && (!party || block->party == party)) {
            if (start) *start = k + 1;
            return block;
        }
    }
    return nullptr;
}

bool TPeople::StandsOnBallot(const TLeader* rival, const TParty* raceParty) const
{
    if (!unit) return false;
    if (raceParty) {
        const TElectionEvent* race = unit->FindRace(raceParty);
        return race && race->ballot->IsCandidateOnBallot(rival);
    }
    const TElectionEvent* race = unit->FindRace(nullptr);
    return race && race->ballot->IsPartyOnBallot(rival->party);
}

double TPeople::MoveVoters(TLeader* to, TLeader* from, int toKind, int fromKind, double percent, TParty* party,
                           bool onBallotOnly, TParty* raceParty)
{
    return ShareOfUnit(Move(nullptr, to, from, toKind, fromKind, percent, party, onBallotOnly, raceParty));
}


double TPeople::Move(TBlockGroups* groups, TLeader* to, TLeader* from, int toKind, int fromKind, double percent,
                     TParty* party, bool onBallotOnly, TParty* raceParty)
{
    if (!to && from) {
        for (int k = 0; k < from->platformDistances.Count && !to; ++k) {
            TLeader* rival = from->GetNearestLeaderAt(k);
            if (!rival) continue;
            if (rival->player && rival->player->outOfRace) continue;
            if (onBallotOnly && !StandsOnBallot(rival, raceParty)) continue;
            if (party && rival->party != party) continue;
            to = rival;
        }
    } else if (!from && to) {
        for (int k = 0; k < to->platformDistances.Count && !from; ++k) {
            TLeader* rival = to->GetNearestLeaderAt(k);
            if (rival && FindBlock(rival, fromKind, party)) from = rival;
        }
    }
    if (!to || !from) return 0.0;

    // Every block of the candidate, in block order: its group (looked up once), or all blocks filtered.
    auto blocksOf = [&](const TLeader* candidate) { return groups ? groups->Of(candidate) : nullptr; };
    auto forEachOf = [&](const TLeader* candidate, const std::vector<TPerson*>* group, auto&& f) {
        if (groups) {
            if (group)
                for (TPerson* block : *group)
                    if (!f(*block)) return;
            return;
        }
        for (const auto& block : blocks)
            if (block->candidate == candidate && !f(*block)) return;
    };
    auto matches = [&](const TPerson& block, int kind) {
        return block.kind == kind && (!party || block.party == party);
    };
    // The receiving block, and what the giving blocks owe (summed in block order).
    TPerson* receiving = nullptr;
    const std::vector<TPerson*>* receivers = blocksOf(to);
    forEachOf(to, receivers, [&](TPerson& block) {
        if (matches(block, toKind)) receiving = &block;
        return receiving == nullptr;
    });
    const std::vector<TPerson*>* giving = to == from ? receivers : blocksOf(from);
    double amount = 0.0;
    forEachOf(from, giving, [&](TPerson& block) {
        if (matches(block, fromKind)) amount += percent * 0.01 * block.size;
        return true;
    });
    if (!receiving) {
        auto block = std::make_unique<TPerson>();
        block->candidate = to;
        block->party = party ? party : from->party;
        block->kind = toKind;
        receiving = block.get();
        AddPerson(std::move(block));
        if (groups) {
            groups->Added(receiving);
            // A new group may have moved the others.
            giving = blocksOf(from);
        }
        // The new block comes last, so its share (of nothing) is added last.
        if (to == from && matches(*receiving, fromKind)) amount += percent * 0.01 * receiving->size;
    }
    // The same blocks again, in the same order (the move changes sizes, not who gives).
    double moved = 0.0;
    forEachOf(from, giving, [&](TPerson& block) {
        if (!matches(block, fromKind)) return true;
        if (amount <= 0.0) return false;
        const double take = std::min(block.size, amount);
        block.size -= take;
        receiving->size += take;
        moved += take;
        amount -= take;
        return true;
    });
    return moved;
}

// ---- TBlockGroups -------------------------------------------------------------------------------

void TBlockGroups::Rebuild(const TPeople& people)
{
    for (std::size_t k = 0; k < used_; ++k) groups_[k].blocks.clear();
    used_ = 0;
    // Added's test for the last group, kept in the loop: a unit's blocks mostly come in runs of
    // one candidate, and the run's group is at hand without a call.
    std::vector<TPerson*>* run = nullptr;
    const TLeader* runCandidate = nullptr;
    for (const auto& block : people.blocks) {
        TPerson* person = block.get();
        if (run && person->candidate == runCandidate) {
            run->push_back(person);
            continue;
        }
        run = &groups_[Place(person)].blocks;
        runCandidate = person->candidate;
    }
}

std::size_t TBlockGroups::GroupOf(const TLeader* candidate) const
{
    for (std::size_t k = 0; k < used_; ++k)
        if (groups_[k].candidate == candidate) return k;
    return used_;
}

const std::vector<TPerson*>* TBlockGroups::Of(const TLeader* candidate) const
{
    const std::size_t k = GroupOf(candidate);
    return k < used_ ? &groups_[k].blocks : nullptr;
}

void TBlockGroups::Added(TPerson* block) { Place(block); }

std::size_t TBlockGroups::Place(TPerson* block)
{
    // A candidate's blocks usually stand together, so the last group is the likeliest one.
    if (used_ > 0 && groups_[used_ - 1].candidate == block->candidate) {
        groups_[used_ - 1].blocks.push_back(block);
        return used_ - 1;
    }
    for (std::size_t k = 0; k < used_; ++k) {
        if (groups_[k].candidate == block->candidate) {
            groups_[k].blocks.push_back(block);
            return k;
        }
    }
    if (used_ == groups_.size()) groups_.emplace_back();
    TGroup& group = groups_[used_];
    group.candidate = block->candidate;
    group.blocks.clear();
    group.blocks.push_back(block);
    return used_++;
}

void TPeople::Save(TStringList& lines) const
{
    TLineWriter out(lines);
    out.Int(GetPersonCount());
    for (const auto& block : blocks) block->Save(lines);
    out.Float(population);
    out.Float(eligibleVoters);
    out.Float(total);
}

int TPeople::Load(const TStringList& lines, int i, const TParties* parties, TPoliticalUnit* owner)
{
    unit = owner;
    TLineCursor in(lines, i);
    blocks.clear();
    const int count = in.Count(4);
    for (int k = 0; k < count; ++k) {
        auto block = std::make_unique<TPerson>();
        in.Nested([&](const TStringList& l, int at) { return block->Load(l, at, parties); });
        blocks.push_back(std::move(block));
    }
    population = in.Float(FigureRange);
    eligibleVoters = in.Float(FigureRange);
    total = in.Float(FigureSumRange);
    return in.Index();
}

// ---- Support shifts on the region tree ----------------------------------------------------------

namespace {

/**
 * 2 to the power distance / issues, remembered by the distance and the issue count: the same few
 * distances recur in every unit of the country, and the factor is the very same number each time
 * it is worked out. Keyed so, a unit already seen waits for neither the ratio nor the power.
 */
double TwoToThePowerOfRatio(double distance, int issues)
{
    struct TSlot {
        std::uint64_t key = 0;
        int issues = 0;
        double value = 0.0;
        bool filled = false;
    };
    thread_local std::array<TSlot, 64> memo{};
    const auto bits = std::bit_cast<std::uint64_t>(distance);
    TSlot& slot = memo[((bits ^ static_cast<std::uint64_t>(issues)) * 0x9E3779B97F4A7C15ull) >> 58];
    if (!slot.filled || slot.key != bits || slot.issues != issues)
        slot = {bits, issues, std::pow(2.0, distance / issues), true};
    return slot.value;
}

/**
 * One unit's run of voter moves. A unit with voter blocks moves them through groups built when
 * the run starts: nothing but these moves touches the blocks until the run ends, and the moves
 * keep the groups current. Without blocks the moves go down the tree as usual.
 */
class TMomentumMoves {
public:
    explicit TMomentumMoves(TPoliticalUnit& unit) : unit_(unit)
    {
        if (unit_.people) groups().Rebuild(*unit_.people);
    }

    void operator()(TLeader* to, TLeader* from, int toKind, int fromKind, double percent)
    {
        if (unit_.people) unit_.people->MoveVoters(groups(), to, from, toKind, fromKind, percent, nullptr, false, nullptr);
        else unit_.ShiftSupport(to, from, toKind, fromKind, percent, nullptr, false, nullptr);
    }

private:
    // One set of groups reused from unit to unit, so a day's moves allocate next to nothing.
    static TBlockGroups& groups()
    {
        thread_local TBlockGroups shared;
        return shared;
    }

    TPoliticalUnit& unit_;
};

void MoveOnNegativeMomentum(TPoliticalUnit& unit, const TNumberList<double>& list, TMomentumMoves& move)
{
    const double intra = unit.game ? unit.game->intraPartyCoefficient : 1.0;
    for (int k = 0; k < list.Count; ++k) {
        auto* leader = static_cast<TLeader*>(list.GetObject(k));
        const double x = std::fabs(std::trunc(list.GetNumber(k))) * intra;
        move(leader, leader, vcLeaning, vcCommitted, x * 0.125);
        move(leader, leader, vcUndecided, vcLeaning, x * 0.5);
    }
}

void MoveOnPositiveMomentum(TPoliticalUnit& unit, const TNumberList<double>& list, TMomentumMoves& move)
{
    const double intra = unit.game ? unit.game->intraPartyCoefficient : 1.0;
    const double inter = unit.game ? unit.game->interPartyCoefficient : 1.0;
    const int n = unit.issues->GetIssueCount();
    for (int k = 0; k < list.Count; ++k) {
        auto* leader = static_cast<TLeader*>(list.GetObject(k));
        const double d = list.GetNumber(k);
        const double e = d * intra;
        move(leader, leader, vcCommitted, vcLeaning, e * 0.25);
        move(leader, leader, vcLeaning, vcUndecided, e);
        // Without issues there is no distance scale, so no rival drift (it would be NaN).
        if (n == 0) continue;
        for (int r = 0; r < leader->platformDistances.Count; ++r) {
            TLeader* rival = leader->GetNearestLeaderAt(r);
            if (!rival) continue;
            const double coefficient = rival->party == leader->party ? intra : inter;
            const double dist = leader->GetPlatformDistanceAt(r);
            const double percent = d * coefficient / TwoToThePowerOfRatio(dist, n);
            move(leader, rival, vcLeaning, vcUndecided, percent);
        }
    }
}

}  // namespace

double TPoliticalUnit::ShiftSupport(TLeader* to, TLeader* from, int toKind, int fromKind, double percent,
                                    TParty* party, bool onBallotOnly, TParty* raceParty)
{
    if (people) return people->MoveVoters(to, from, toKind, fromKind, percent, party, onBallotOnly, raceParty);
    double sum = 0.0;
    for (const auto& sub : subUnits)
        sum += sub->ShiftSupport(to, from, toKind, fromKind, percent, party, onBallotOnly, raceParty);
    return sum;
}

void TPoliticalUnit::DoMomentumEffects(double factor)
{
    try {
        DoMomentumEffectsOn(factor);
    } catch (const std::runtime_error&) {
        RethrowWithContext<ESavedGameError, EListError, EConvertError, EFOpenError, EFCreateError, EPlatformError,
                           std::runtime_error>("DoMomentumEffects::");
    } catch (const std::exception& error) {
        throw std::runtime_error(std::string("DoMomentumEffects::") + error.what());
    }
}

void TPoliticalUnit::DoMomentumEffectsOn(double factor)
{
    if (kind == TUnitKind::Aggregate) {
        for (std::size_t k = 0; k < subUnits.size(); ++k) {
            AskForSubUnitsAhead(k);
            subUnits[k]->DoMomentumEffectsOn(factor);
        }
        return;
    }
    if (!game) return;
    // Scratch lists that keep their storage from one unit to the next.
    thread_local TNumberList<double> positive;
    thread_local TNumberList<double> negative;
    positive.Clear();
    negative.Clear();
    for (const auto& player : game->players) {
        TLeader* leader = player->candidate.get();
        if (!leader) continue;
        const double momentum = issues->GetLocalMomentum(leader);
        if (momentum > 0.0) positive.Add(momentum * factor, leader);
        else if (momentum < 0.0) negative.Add(momentum * factor, leader);
    }
    // One run of moves for both lists: the groups are built once for the unit.
    TMomentumMoves move(*this);
    MoveOnNegativeMomentum(*this, negative, move);
    MoveOnPositiveMomentum(*this, positive, move);
}

void TPoliticalUnit::ApplyNegativeMomentum(const TNumberList<double>& list)
{
    TMomentumMoves move(*this);
    MoveOnNegativeMomentum(*this, list, move);
}

void TPoliticalUnit::ApplyPositiveMomentum(const TNumberList<double>& list)
{
    TMomentumMoves move(*this);
    MoveOnPositiveMomentum(*this, list, move);
}
