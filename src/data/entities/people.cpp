/** @file Voter blocks and the voter move, and a unit's support shifts and momentum effects on its voters. */
#include "data/entities/people.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "data/entities/election_event.h"
#include "data/entities/field_ranges.h"
#include "data/entities/leader.h"
#include "data/entities/party.h"
#include "data/entities/player.h"
#include "data/entities/political_unit.h"
#include "data/entities/saved_keys.h"
#include "data/game/game_xml.h"
#include "helpers/saved_fields.h"
#include "helpers/saved_lines.h"
#include "platform/errors.h"
#include "platform/sinks.h"
#include "platform/string_list.h"

// ---- TPerson ------------------------------------------------------------------------------------

namespace {

using TPersonCursor = TContextCursor<const TParties*>;
using TPersonField = TSavedField<TPerson, TPersonCursor>;

constexpr TPersonField PersonFields[] = {
    TPersonField::Float("size", &TPerson::size, FigureRange),
    TPersonField::Ref<&TPerson::candidate, saved_keys::TCandidateName>("candidate"),
    TPersonField::Ref<&TPerson::party, saved_keys::TPartyId>("party"),
    TPersonField::Code<&TPerson::kind>("kind"),
};

}  // namespace

void TPerson::Save(TStringList& lines) const { SaveFields(lines, *this, PersonFields); }

int TPerson::Load(const TStringList& lines, int i, const TParties* parties)
{
    TPersonCursor in(lines, i, parties);
    LoadFields(in, *this, PersonFields);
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
    return ShareOfUnit(Move(to, from, toKind, fromKind, percent, party, onBallotOnly, raceParty));
}

double TPeople::Move(TLeader* to, TLeader* from, int toKind, int fromKind, double percent, TParty* party,
                     bool onBallotOnly, TParty* raceParty)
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

    auto matches = [&](const TPerson& block, const TLeader* candidate, int kind) {
        return block.candidate == candidate && block.kind == kind && (!party || block.party == party);
    };
    // The receiving block, and what the giving blocks owe (summed in block order).
    TPerson* receiving = nullptr;
    for (const auto& block : blocks)
        if (matches(*block, to, toKind)) {
            receiving = block.get();
            break;
        }
    double amount = 0.0;
    for (const auto& block : blocks)
        if (matches(*block, from, fromKind)) amount += percent * 0.01 * block->size;
    if (!receiving) {
        auto block = std::make_unique<TPerson>();
        block->candidate = to;
        block->party = party ? party : from->party;
        block->kind = static_cast<TVoteColumn>(toKind);
        receiving = block.get();
        AddPerson(std::move(block));
        // The new block comes last, so its share (of nothing) is added last.
        if (matches(*receiving, from, fromKind)) amount += percent * 0.01 * receiving->size;
    }
    // The same blocks again, in the same order (the move changes sizes, not who gives).
    double moved = 0.0;
    for (const auto& block : blocks) {
        if (!matches(*block, from, fromKind)) continue;
        if (amount <= 0.0) break;
        const double take = std::min(block->size, amount);
        block->size -= take;
        receiving->size += take;
        moved += take;
        amount -= take;
    }
    return moved;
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
 * A unit's voter blocks by candidate and kind, for one run of the day's voter moves (any party's
 * voters, every block counted): each candidate's first block of each kind and how many it has.
 * Built from the blocks when the run starts and dropped when it ends: nothing but the run's own
 * moves touches the blocks meanwhile, and a move that adds a block counts it here too. Sizes are
 * read through the blocks. A candidate mostly holds one block of a kind; where it holds more, the
 * blocks are walked in block order, as the general move walks them.
 */
class TBlocksByKind {
public:
    static constexpr int Kinds = vcAlienated + 1;

    void Rebuild(const TPeople& people)
    {
        slots_.clear();
        // A unit's blocks mostly come in runs of one candidate: the run's slot is at hand.
        TSlot* slot = nullptr;
        for (const auto& block : people.blocks) {
            TPerson* person = block.get();
            if (!slot || person->candidate != slot->candidate) slot = &slots_[SlotFor(person->candidate)];
            const int kind = person->kind;
            if (kind < 0 || kind >= Kinds) continue;
            if (slot->count[kind]++ == 0) slot->first[kind] = person;
        }
    }

    /**
     * TPeople::MoveVoters between two candidates with no party or ballot condition: the same
     * blocks in the same order, so the same sizes to the last bit.
     */
    void Move(TPeople& people, TLeader* to, TLeader* from, int toKind, int fromKind, double percent)
    {
        if (!to || !from || toKind < 0 || toKind >= Kinds || fromKind < 0 || fromKind >= Kinds) {
            // Not a move of the day's kind: the general move, and the table afresh after it.
            people.MoveVoters(to, from, toKind, fromKind, percent, nullptr, false, nullptr);
            Rebuild(people);
            return;
        }
        std::size_t toAt = Find(to);
        TPerson* receiving = toAt < slots_.size() ? slots_[toAt].first[toKind] : nullptr;
        std::size_t fromAt = to == from ? toAt : Find(from);
        const int givers = fromAt < slots_.size() ? slots_[fromAt].count[fromKind] : 0;
        if (receiving && givers == 1) {
            // The day's usual move: one giving block, the receiver at hand. The same adds as
            // the walks below make for a single giver.
            TPerson& giver = *slots_[fromAt].first[fromKind];
            double amount = 0.0;
            amount += percent * 0.01 * giver.size;
            if (amount <= 0.0) return;
            const double take = std::min(giver.size, amount);
            giver.size -= take;
            receiving->size += take;
            return;
        }
        // Every giving block, in block order.
        auto forEachGiver = [&](auto&& f) {
            if (fromAt >= slots_.size()) return;
            const TSlot& slot = slots_[fromAt];
            if (slot.count[fromKind] == 1) {
                f(*slot.first[fromKind]);
                return;
            }
            if (slot.count[fromKind] == 0) return;
            for (const auto& block : people.blocks)
                if (block->candidate == from && block->kind == fromKind && !f(*block)) return;
        };
        double amount = 0.0;
        forEachGiver([&](const TPerson& block) {
            amount += percent * 0.01 * block.size;
            return true;
        });
        if (!receiving) {
            auto block = std::make_unique<TPerson>();
            block->candidate = to;
            block->party = from->party;
            block->kind = static_cast<TVoteColumn>(toKind);
            receiving = block.get();
            people.AddPerson(std::move(block));
            toAt = SlotFor(to);
            slots_[toAt].first[toKind] = receiving;
            ++slots_[toAt].count[toKind];
            // A giver without a slot must not take the new one for its own.
            fromAt = to == from ? toAt : Find(from);
            // The new block comes last, so its share (of nothing) is added last.
            if (to == from && toKind == fromKind) amount += percent * 0.01 * receiving->size;
        }
        forEachGiver([&](TPerson& block) {
            if (amount <= 0.0) return false;
            const double take = std::min(block.size, amount);
            block.size -= take;
            receiving->size += take;
            amount -= take;
            return true;
        });
    }

private:
    struct TSlot {
        const TLeader* candidate = nullptr;
        std::array<TPerson*, Kinds> first{};
        std::array<int, Kinds> count{};
    };

    /**
     * The candidate's slot (slots_.size() without one). Every unit's blocks stand in much the
     * same order, so a candidate's slot is mostly where it was in the unit before: each
     * candidate's last place is remembered (by a hash of its address) and tried first.
     */
    std::size_t Find(const TLeader* candidate)
    {
        std::uint32_t& remembered = remembered_[Bucket(candidate)];
        if (remembered < slots_.size() && slots_[remembered].candidate == candidate) return remembered;
        std::size_t at = 0;
        while (at < slots_.size() && slots_[at].candidate != candidate) ++at;
        if (at < slots_.size()) remembered = static_cast<std::uint32_t>(at);
        return at;
    }

    std::size_t SlotFor(const TLeader* candidate)
    {
        const std::size_t at = Find(candidate);
        if (at == slots_.size()) {
            slots_.push_back(TSlot{candidate, {}, {}});
            remembered_[Bucket(candidate)] = static_cast<std::uint32_t>(at);
        }
        return at;
    }

    static std::size_t Bucket(const TLeader* candidate)
    {
        return static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(candidate) * 0x9E3779B97F4A7C15ull) >> 58);
    }

    // Kept from one unit to the next for its storage.
    std::vector<TSlot> slots_;
    std::array<std::uint32_t, 64> remembered_{};
};

/** One unit's run of voter moves: through the unit's blocks when it has them, else down the tree. */
class TMomentumMoves {
public:
    explicit TMomentumMoves(TPoliticalUnit& unit) : unit_(unit)
    {
        if (unit_.people) table().Rebuild(*unit_.people);
    }

    void operator()(TLeader* to, TLeader* from, int toKind, int fromKind, double percent)
    {
        if (unit_.people) table().Move(*unit_.people, to, from, toKind, fromKind, percent);
        else unit_.ShiftSupport(to, from, toKind, fromKind, percent, nullptr, false, nullptr);
    }

private:
    // One table reused from unit to unit, so a day's moves allocate next to nothing.
    static TBlocksByKind& table()
    {
        thread_local TBlocksByKind shared;
        return shared;
    }

    TPoliticalUnit& unit_;
};

/** ShiftSupportFromRivals below one unit, through one table reused from seat to seat. */
void ShiftFromRivalsBelow(TPoliticalUnit& unit, TLeader* to, const std::vector<TLeader*>& rivals,
                          std::span<const int> kinds, double percent, TBlocksByKind& table)
{
    if (unit.people) {
        // Each seat's voters are its own: moving seat by seat gives what move by move down the
        // tree gives.
        table.Rebuild(*unit.people);
        for (TLeader* from : rivals)
            for (const int kind : kinds) table.Move(*unit.people, to, from, kind, kind, percent);
        return;
    }
    for (const auto& sub : unit.subUnits) ShiftFromRivalsBelow(*sub, to, rivals, kinds, percent, table);
}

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

void ShiftSupportFromRivals(TPoliticalUnit& unit, TLeader* to, const std::vector<TLeader*>& rivals,
                            std::span<const int> kinds, double percent)
{
    thread_local TBlocksByKind table;
    ShiftFromRivalsBelow(unit, to, rivals, kinds, percent, table);
}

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
