/** @file Voter blocks and the voter move, and a unit's support shifts and momentum effects on its voters. */
#include "data/entities/people.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <utility>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "data/entities/election_event.h"
#include "data/entities/field_ranges.h"
#include "data/entities/leader.h"
#include "data/entities/look_ahead.h"
#include "data/entities/party.h"
#include "data/entities/player.h"
#include "data/entities/political_unit.h"
#include "data/entities/saved_keys.h"
#include "data/game/game_xml.h"
#include "helpers/saved_fields.h"
#include "helpers/saved_lines.h"
#include "helpers/slot_blocks.h"
#include "platform/errors.h"
#include "platform/sinks.h"
#include "platform/string_list.h"

// ---- TPerson ------------------------------------------------------------------------------------

void* TPerson::operator new(std::size_t size) { return SlotBlocksOf<TPerson, sizeof(TPerson)>().Take(size); }

void TPerson::operator delete(void* at) noexcept { SlotBlocksOf<TPerson, sizeof(TPerson)>().Give(at); }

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
        // The candidates holding a block to give, found in one walk: the nearest rival among them
        // gives (a search of the blocks per rival tried cost most of the move).
        constexpr std::size_t Held = 16;
        std::array<const TLeader*, Held> holders{};
        std::size_t holderCount = 0;
        const auto among = [&](const TLeader* leader) {
            const auto end = holders.begin() + static_cast<std::ptrdiff_t>(std::min(holderCount, Held));
            return std::find(holders.begin(), end, leader) != end;
        };
        for (const auto& block : blocks)
            if (block->kind == fromKind && (!party || block->party == party) && block->candidate &&
                !among(block->candidate)) {
                if (holderCount < Held) holders[holderCount] = block->candidate;
                ++holderCount;
            }
        // More holders than kept: each rival's blocks are searched, as before.
        const auto holds = [&](const TLeader* rival) {
            return holderCount > Held ? FindBlock(rival, fromKind, party) != nullptr : among(rival);
        };
        for (int k = 0; k < to->platformDistances.Count && !from; ++k) {
            TLeader* rival = to->GetNearestLeaderAt(k);
            if (rival && holds(rival)) from = rival;
        }
    }
    if (!to || !from) return 0.0;

    auto matches = [&](const TPerson& block, const TLeader* candidate, int kind) {
        return block.candidate == candidate && block.kind == kind && (!party || block.party == party);
    };
    // The receiving block, and what the giving blocks owe (summed in block order), in one walk.
    // The givers are remembered for the take, unless there are more than a unit mostly holds.
    constexpr int Remembered = 8;
    std::array<TPerson*, Remembered> givers{};
    int giverCount = 0;
    TPerson* receiving = nullptr;
    double amount = 0.0;
    for (const auto& held : blocks) {
        TPerson& block = *held;
        if (block.candidate != to && block.candidate != from) continue;
        if (!receiving && matches(block, to, toKind)) receiving = &block;
        if (matches(block, from, fromKind)) {
            amount += percent * 0.01 * block.size;
            if (giverCount < Remembered) givers[static_cast<std::size_t>(giverCount)] = &block;
            ++giverCount;
        }
    }
    if (!receiving) {
        receiving = AddEmptyBlock(to, party ? party : from->party, toKind);
        // The new block comes last, so its share (of nothing) is added last.
        if (matches(*receiving, from, fromKind)) {
            amount += percent * 0.01 * receiving->size;
            if (giverCount < Remembered) givers[static_cast<std::size_t>(giverCount)] = receiving;
            ++giverCount;
        }
    }
    // The same blocks again, in the same order (the move changes sizes, not who gives).
    double moved = 0.0;
    auto take = [&](TPerson& block) {
        if (amount <= 0.0) return false;
        const double taken = std::min(block.size, amount);
        block.size -= taken;
        receiving->size += taken;
        moved += taken;
        amount -= taken;
        return true;
    };
    if (giverCount <= Remembered) {
        for (int k = 0; k < giverCount; ++k)
            if (!take(*givers[static_cast<std::size_t>(k)])) break;
    } else {
        for (const auto& block : blocks)
            if (matches(*block, from, fromKind) && !take(*block)) break;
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
    ForgetBlockIndex();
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
 * A unit's voter blocks by candidate and kind, for one run of voter moves between a set of
 * candidates known when the run starts (any party's voters, every block counted): each
 * candidate's first block of each kind and how many it has. The candidates keep their slots for
 * the whole run, through every unit; a unit's blocks are read when its moves start, and nothing
 * but the run's own moves touches them meanwhile (a move that adds a block counts it here too).
 * Sizes are read through the blocks. A candidate mostly holds one block of a kind; where it holds
 * more, the blocks are walked in block order, as the general move walks them. Blocks of other
 * candidates are left out; a move that names one goes through the general move.
 */
class TBlocksByKind {
public:
    static constexpr int Kinds = vcAlienated + 1;
    static constexpr int None = -1;

    /** The run's candidates; a leader named twice keeps its first slot, none is left out. */
    void SetCandidates(std::span<TLeader* const> leaders)
    {
        leaders_.clear();
        std::size_t capacity = 16;
        while (capacity < 2 * leaders.size()) capacity *= 2;
        map_.assign(capacity, TMapEntry{});
        for (TLeader* leader : leaders)
            if (leader && SlotOf(leader) == None) {
                TMapEntry* entry = &map_[Bucket(leader)];
                while (entry->leader) entry = Next(entry);
                *entry = {leader, static_cast<int>(leaders_.size())};
                leaders_.push_back(leader);
            }
        scratch_.assign(leaders_.size() * Kinds, TKindBlocks{-1, 0});
        kinds_ = &scratch_;
        static std::atomic<std::uint64_t> tables{0};
        madeFor_ = ++tables;
    }

    /** The candidate's slot, None for a leader outside the run (none among them). */
    int SlotOf(const TLeader* leader) const
    {
        if (!leader) return None;
        const TMapEntry* entry = &map_[Bucket(leader)];
        while (entry->leader && entry->leader != leader) entry = Next(entry);
        return entry->leader ? entry->slot : None;
    }

    TLeader* LeaderAt(int slot) const { return leaders_[static_cast<std::size_t>(slot)]; }

    /** Reads the unit's blocks afresh, into the table's own store. */
    void Rebuild(const TPeople& people)
    {
        kinds_ = &scratch_;
        Fill(people);
    }

    /**
     * The unit's blocks through the index the unit keeps for this table, looked over again only
     * when they changed since; Close marks it up to date once the unit's moves are made.
     */
    void Open(TPeople& people)
    {
        TPeople::TBlockIndex& index = people.blockIndex;
        kinds_ = &index.kinds;
        if (madeFor_ != 0 && index.madeFor == madeFor_ && index.blockCount == people.blocks.size()) return;
        index.kinds.resize(scratch_.size());
        Fill(people);
    }
    void Close(TPeople& people) const
    {
        people.blockIndex.madeFor = madeFor_;
        people.blockIndex.blockCount = people.blocks.size();
    }

    /**
     * TPeople::MoveVoters between two candidates with no party or ballot condition: the same
     * blocks in the same order, so the same sizes to the last bit.
     */
    void Move(TPeople& people, TLeader* to, TLeader* from, int toKind, int fromKind, double percent)
    {
        const int toSlot = SlotOf(to);
        const int fromSlot = SlotOf(from);
        if (toSlot == None || fromSlot == None || toKind < 0 || toKind >= Kinds || fromKind < 0 ||
            fromKind >= Kinds) {
            // Not a move of the run's kind: the general move, and the table afresh after it.
            people.MoveVoters(to, from, toKind, fromKind, percent, nullptr, false, nullptr);
            Fill(people);
            return;
        }
        MoveAt(people, toSlot, fromSlot, toKind, fromKind, percent);
    }

    /** Move between two slots of the run, each kind a voter column. */
    void MoveAt(TPeople& people, int toSlot, int fromSlot, int toKind, int fromKind, double percent)
    {
        const TKindBlocks to = (*kinds_)[static_cast<std::size_t>(toSlot * Kinds + toKind)];
        const TKindBlocks from = (*kinds_)[static_cast<std::size_t>(fromSlot * Kinds + fromKind)];
        if (to.second != 0 && from.second == 1) {
            // The day's usual move: one giving block, the receiver at hand. The same adds as
            // the walks below make for a single giver.
            TPerson& giver = *people.blocks[static_cast<std::size_t>(from.first)];
            TPerson& receiving = *people.blocks[static_cast<std::size_t>(to.first)];
            double amount = 0.0;
            amount += percent * 0.01 * giver.size;
            if (amount <= 0.0) return;
            const double take = std::min(giver.size, amount);
            giver.size -= take;
            receiving.size += take;
            return;
        }
        MoveThroughBlocks(people, toSlot, fromSlot, toKind, fromKind, percent);
    }

private:
    using TKindBlocks = std::pair<std::int32_t, std::int32_t>;

    /** Each candidate's first block of each kind and how many, into the store in use. */
    void Fill(const TPeople& people)
    {
        std::fill(kinds_->begin(), kinds_->end(), TKindBlocks{-1, 0});
        // A unit's blocks mostly come in runs of one candidate: the run's slot is at hand, and
        // a run of someone outside the run's candidates is passed over.
        const TLeader* last = nullptr;
        TKindBlocks* of = nullptr;  // no one's, as the first block's candidate is compared with none
        const std::int32_t count = static_cast<std::int32_t>(people.blocks.size());
        for (std::int32_t k = 0; k < count; ++k) {
            const TPerson& person = *people.blocks[static_cast<std::size_t>(k)];
            if (person.candidate != last) {
                last = person.candidate;
                const int slot = SlotOf(last);
                of = slot == None ? nullptr : kinds_->data() + slot * Kinds;
            }
            const auto kind = static_cast<unsigned>(person.kind);
            if (!of || kind >= static_cast<unsigned>(Kinds)) continue;
            if (of[kind].second++ == 0) of[kind].first = k;
        }
    }


    /** MoveAt's other cases: several givers, or a receiver without a block. */
    [[gnu::noinline]] void MoveThroughBlocks(TPeople& people, int toSlot, int fromSlot, int toKind, int fromKind,
                                             double percent)
    {
        const std::size_t toAt = static_cast<std::size_t>(toSlot * Kinds + toKind);
        const std::size_t fromAt = static_cast<std::size_t>(fromSlot * Kinds + fromKind);
        std::vector<TKindBlocks>& kinds = *kinds_;
        TPerson* receiving = kinds[toAt].second ? people.blocks[static_cast<std::size_t>(kinds[toAt].first)].get() : nullptr;
        TLeader* from = LeaderAt(fromSlot);
        // Every giving block, in block order.
        auto forEachGiver = [&](auto&& f) {
            const int givers = kinds[fromAt].second;
            if (givers == 1) {
                f(*people.blocks[static_cast<std::size_t>(kinds[fromAt].first)]);
                return;
            }
            if (givers == 0) return;
            for (const auto& block : people.blocks)
                if (block->candidate == from && block->kind == fromKind && !f(*block)) return;
        };
        double amount = 0.0;
        forEachGiver([&](const TPerson& block) {
            amount += percent * 0.01 * block.size;
            return true;
        });
        if (!receiving) {
            receiving = people.AddEmptyBlock(LeaderAt(toSlot), from->party, toKind);
            kinds[toAt].first = static_cast<std::int32_t>(people.blocks.size() - 1);
            ++kinds[toAt].second;
            // The new block comes last, so its share (of nothing) is added last.
            if (toAt == fromAt) amount += percent * 0.01 * receiving->size;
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

    struct TMapEntry {
        const TLeader* leader = nullptr;
        int slot = None;
    };

    std::size_t Bucket(const TLeader* leader) const
    {
        const auto hash = (reinterpret_cast<std::uintptr_t>(leader) * 0x9E3779B97F4A7C15ull) >> 32;
        return static_cast<std::size_t>(hash) & (map_.size() - 1);
    }
    const TMapEntry* Next(const TMapEntry* entry) const
    {
        return ++entry == map_.data() + map_.size() ? map_.data() : entry;
    }
    TMapEntry* Next(TMapEntry* entry) { return ++entry == map_.data() + map_.size() ? map_.data() : entry; }

    // Open addressing, at most half full, so a miss ends at an empty entry.
    std::vector<TMapEntry> map_ = std::vector<TMapEntry>(16);
    std::vector<TLeader*> leaders_;
    // By slot and kind: the first block's place and how many the unit holds; the table's own
    // store, or the unit's index when the unit keeps one for this table.
    std::vector<TKindBlocks> scratch_;
    std::vector<TKindBlocks>* kinds_ = &scratch_;
    std::uint64_t madeFor_ = 0;
};

/** A momentum figure of one candidate of the run, by slot. */
struct TSlotMomentum {
    int slot;
    double value;
};

/**
 * What a run of momentum moves needs of its candidates, worked out once for every unit it
 * reaches: their slots, each one's rivals nearest first with the scale of the drift from each
 * (2 to the power distance / issues), and the table of blocks reused from unit to unit.
 */
class TMomentumRun {
public:
    /** Looks at the players again at the next seat: their candidates or rivals may have changed. */
    void Forget() { checkedFor_ = nullptr; }

    /** The game's players' candidates, in player order; looked at once a run, worked out when changed. */
    void ForPlayersOf(const TGameXml& game)
    {
        if (checkedFor_ == &game) return;
        if (!HoldsPlayersOf(game)) {
            scratch_.clear();
            for (const auto& player : game.players)
                if (TLeader* leader = player->candidate.get()) scratch_.push_back(leader);
            ForLeaders(scratch_);
        }
        checkedFor_ = &game;
    }

    /** The given leaders (none left out), each with the slot that its figure names. */
    void ForLeaders(std::span<TLeader* const> movers)
    {
        checkedFor_ = nullptr;
        movers_.assign(movers.begin(), movers.end());
        leaders_.assign(movers.begin(), movers.end());
        for (TLeader* mover : movers)
            if (mover)
                for (int r = 0; r < mover->platformDistances.Count; ++r) leaders_.push_back(mover->GetNearestLeaderAt(r));
        table.SetCandidates(leaders_);
        moverSlots_.clear();
        for (TLeader* mover : movers) moverSlots_.push_back(table.SlotOf(mover));
        rivalRanges_.assign(leaders_.size(), {0, 0});
        rivals_.clear();
        // Each mover's rivals, in the order its leader lists them.
        for (TLeader* leader : movers) {
            const int slot = table.SlotOf(leader);
            if (slot == TBlocksByKind::None) continue;
            auto& range = rivalRanges_[static_cast<std::size_t>(slot)];
            if (range.second != range.first) continue;
            range.first = rivals_.size();
            for (int r = 0; r < leader->platformDistances.Count; ++r) {
                const TLeader* rival = leader->GetNearestLeaderAt(r);
                if (!rival) continue;
                rivals_.push_back({table.SlotOf(rival), rival->party == leader->party, leader->GetPlatformDistanceAt(r),
                                   0.0, rival});
            }
            range.second = rivals_.size();
        }
        scaledFor_ = 0;
    }

    /** The slot of the k-th leader given (None for none). */
    int MoverSlot(std::size_t k) const { return moverSlots_[k]; }

    struct TRival {
        int slot;
        bool sameParty;
        double distance;
        double scale;
        const TLeader* leader;
    };

    /** The slot's rivals, with their scales for this many issues (never 0). */
    std::span<const TRival> RivalsOf(int slot, int issues)
    {
        if (issues != scaledFor_) {
            for (TRival& rival : rivals_) rival.scale = std::pow(2.0, rival.distance / issues);
            scaledFor_ = issues;
        }
        const auto& range = rivalRanges_[static_cast<std::size_t>(slot)];
        return {rivals_.data() + range.first, rivals_.data() + range.second};
    }

    TBlocksByKind table;
    // One unit's figures at a time.
    std::vector<TSlotMomentum> negative;
    std::vector<TSlotMomentum> positive;

private:
    /** Whether the run was worked out for these players' candidates, their rivals as they stand now. */
    bool HoldsPlayersOf(const TGameXml& game) const
    {
        std::size_t k = 0;
        for (const auto& player : game.players) {
            const TLeader* leader = player->candidate.get();
            if (!leader) continue;
            if (k >= movers_.size() || movers_[k] != leader) return false;
            const auto& range = rivalRanges_[static_cast<std::size_t>(moverSlots_[k])];
            std::size_t at = range.first;
            for (int r = 0; r < leader->platformDistances.Count; ++r) {
                const TLeader* rival = leader->GetNearestLeaderAt(r);
                if (!rival) continue;
                if (at == range.second) return false;
                const TRival& kept = rivals_[at++];
                if (kept.leader != rival || kept.distance != leader->GetPlatformDistanceAt(r) ||
                    kept.sameParty != (rival->party == leader->party))
                    return false;
            }
            if (at != range.second) return false;
            ++k;
        }
        return k == movers_.size();
    }

    const TGameXml* checkedFor_ = nullptr;
    std::vector<TLeader*> movers_;
    std::vector<TLeader*> leaders_;
    std::vector<TLeader*> scratch_;
    std::vector<int> moverSlots_;
    std::vector<TRival> rivals_;
    // By slot: where its rivals stand in rivals_ (none for a leader who only gives).
    std::vector<std::pair<std::size_t, std::size_t>> rivalRanges_;
    int scaledFor_ = 0;
};

/**
 * One unit's moves on the run's figures, in the order the day makes them: every falling
 * candidate's voters loosen, then every rising one's firm up and draw its rivals' undecided.
 * Through the unit's blocks when it has them, else down the tree.
 */
void MoveOnMomentum(TPoliticalUnit& unit, TMomentumRun& run)
{
    if (run.negative.empty() && run.positive.empty()) return;
    const double intra = unit.game ? unit.game->intraPartyCoefficient : 1.0;
    const double inter = unit.game ? unit.game->interPartyCoefficient : 1.0;
    const int n = unit.issues->GetIssueCount();
    auto moves = [&](auto&& move) {
        for (const TSlotMomentum& falling : run.negative) {
            const double x = std::fabs(std::trunc(falling.value)) * intra;
            move(falling.slot, falling.slot, vcLeaning, vcCommitted, x * 0.125);
            move(falling.slot, falling.slot, vcUndecided, vcLeaning, x * 0.5);
        }
        for (const TSlotMomentum& rising : run.positive) {
            const double d = rising.value;
            const double e = d * intra;
            move(rising.slot, rising.slot, vcCommitted, vcLeaning, e * 0.25);
            move(rising.slot, rising.slot, vcLeaning, vcUndecided, e);
            // Without issues there is no distance scale, so no rival drift (it would be NaN).
            if (n == 0) continue;
            for (const TMomentumRun::TRival& rival : run.RivalsOf(rising.slot, n)) {
                const double coefficient = rival.sameParty ? intra : inter;
                const double percent = d * coefficient / rival.scale;
                move(rising.slot, rival.slot, vcLeaning, vcUndecided, percent);
            }
        }
    };
    if (TPeople* people = unit.people.get()) {
        run.table.Open(*people);
        moves([&](int to, int from, int toKind, int fromKind, double percent) {
            run.table.MoveAt(*people, to, from, toKind, fromKind, percent);
        });
        run.table.Close(*people);
    } else {
        moves([&](int to, int from, int toKind, int fromKind, double percent) {
            unit.ShiftSupport(run.table.LeaderAt(to), run.table.LeaderAt(from), toKind, fromKind, percent, nullptr,
                              false, nullptr);
        });
    }
}

/** The run's figures from a list of leaders' momentum, in list order. */
void TakeFigures(TMomentumRun& run, const TNumberList<double>& list, bool rising)
{
    std::vector<TLeader*> movers;
    for (int k = 0; k < list.Count; ++k) movers.push_back(static_cast<TLeader*>(list.GetObject(k)));
    run.ForLeaders(movers);
    run.negative.clear();
    run.positive.clear();
    for (int k = 0; k < list.Count; ++k) {
        const int slot = run.MoverSlot(static_cast<std::size_t>(k));
        // A list entry without a leader moves no one.
        if (slot != TBlocksByKind::None) (rising ? run.positive : run.negative).push_back({slot, list.GetNumber(k)});
    }
}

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

}  // namespace

void ShiftSupportFromRivals(TPoliticalUnit& unit, TLeader* to, const std::vector<TLeader*>& rivals,
                            std::span<const int> kinds, double percent)
{
    thread_local TBlocksByKind table;
    std::vector<TLeader*> leaders{to};
    leaders.insert(leaders.end(), rivals.begin(), rivals.end());
    table.SetCandidates(leaders);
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

namespace {

// The run of the day's moves under way on this thread: worked out at its first seat.
TMomentumRun& DayRun()
{
    thread_local TMomentumRun run;
    return run;
}

/**
 * A seat's figure of each player's candidate, as GetLocalMomentum gives it. A seat's list mostly
 * holds the players in player order: while it does, each figure is at the candidate's place.
 */
void TakeSeatFigures(TMomentumRun& run, const TGameXml& game, const TPoliticalUnitIssues& issues, double factor)
{
    run.negative.clear();
    run.positive.clear();
    const auto entries = issues.localMomentum.Entries();
    bool inOrder = true;
    std::size_t k = 0;
    for (const auto& player : game.players) {
        const TLeader* leader = player->candidate.get();
        if (!leader) continue;
        // The places before hold the players before, none of them this one: its first entry.
        inOrder = inOrder && k < entries.size() && entries[k].object == leader;
        const double momentum = inOrder ? entries[k].number : issues.GetLocalMomentum(leader);
        const int slot = run.MoverSlot(k++);
        if (momentum > 0.0) run.positive.push_back({slot, momentum * factor});
        else if (momentum < 0.0) run.negative.push_back({slot, momentum * factor});
    }
}

}  // namespace

void TPoliticalUnit::DoMomentumEffects(double factor)
{
    try {
        DayRun().Forget();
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
            AskForUnitsAhead(subUnits, k, TUnitReads::Momentum);
            subUnits[k]->DoMomentumEffectsOn(factor);
        }
        return;
    }
    if (!game) return;
    TMomentumRun& run = DayRun();
    run.ForPlayersOf(*game);
    TakeSeatFigures(run, *game, *issues, factor);
    MoveOnMomentum(*this, run);
}

void TPoliticalUnit::ApplyNegativeMomentum(const TNumberList<double>& list)
{
    TMomentumRun run;
    TakeFigures(run, list, false);
    MoveOnMomentum(*this, run);
}

void TPoliticalUnit::ApplyPositiveMomentum(const TNumberList<double>& list)
{
    TMomentumRun run;
    TakeFigures(run, list, true);
    MoveOnMomentum(*this, run);
}
