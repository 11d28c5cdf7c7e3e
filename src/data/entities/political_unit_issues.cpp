/** @file A unit's issue table: look-ups, weighted draws, local momentum, the players' issue values over the tree, decay, saved lines. */
#include "data/entities/political_unit.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <deque>
#include <limits>

#include "data/entities/field_ranges.h"
#include "data/entities/issue.h"
#include "data/entities/leader.h"
#include "data/entities/look_ahead.h"
#include "data/entities/party.h"
#include "data/entities/player.h"
#include "data/entities/saved_keys.h"
#include "data/game/game_xml.h"
#include "helpers/number_helpers.h"
#include "helpers/saved_fields.h"
#include "helpers/saved_lines.h"
#include "platform/sinks.h"
#include "platform/string_list.h"

TPoliticalUnitIssues::TPoliticalUnitIssues(TPoliticalUnit* unit_) : unit(unit_) { NoteTableChange(); }
TPoliticalUnitIssues::~TPoliticalUnitIssues()
{
    // The entries go with the table: none is to tell it anything on the way.
    for (const auto& entry : entries)
        if (entry) entry->ReportWritesTo(nullptr, 0);
}

void TPoliticalUnitIssues::NoteTableChange() { tableChangedAt = TIssue::NoteChange(); }

void TPoliticalUnitIssues::AddIssue(std::unique_ptr<TIssue> issue)
{
    entries.push_back(std::move(issue));
    NoteTableChange();
    ReportEntryWrites();
}

void TPoliticalUnitIssues::ReportEntryWrites()
{
    // Whatever the entries held before they reported here counts as written just now.
    entryWrites.lastAt = TIssue::ChangeCount();
    entryWrites.written = ~std::uint64_t{0};
    entryWrites.writtenSince = 0;
    entryWrites.unsettled = ~std::uint64_t{0};
    entryWrites.wide = entries.size() > static_cast<std::size_t>(TEntryWrites::Places);
    entryWrites.lost = false;
    for (std::size_t j = 0; j < entries.size(); ++j)
        if (entries[j]) entries[j]->ReportWritesTo(&entryWrites, static_cast<int>(j));
    reportingCount = entries.size();
    reportingData = entries.data();
}

TIssue* TPoliticalUnitIssues::GetIssue(int index) const
{
    if (index < 0 || index >= GetIssueCount()) return nullptr;
    return entries[static_cast<std::size_t>(index)].get();
}

TIssue* TPoliticalUnitIssues::FindIssue(const std::string& issueName) const
{
    for (const auto& issue : entries)
        if (issue->id == issueName) return issue.get();
    return nullptr;
}

TIssue* TPoliticalUnitIssues::FindIssue(const TIssueId& id) const
{
    const int key = id.Key();
    for (const auto& issue : entries)
        if (issue->id.Key() == key) return issue.get();
    return nullptr;
}

TIssue* TPoliticalUnitIssues::GetNextIssue(const std::string& issueName) const
{
    if (entries.empty()) return nullptr;
    const TIssue* current = FindIssue(issueName);
    if (!current) current = entries.front().get();
    int next = current->index + 1;
    if (next >= GetIssueCount()) next = 0;
    return GetIssue(next);
}

TIssue* TPoliticalUnitIssues::GetPreviousIssue(const std::string& issueName) const
{
    if (entries.empty()) return nullptr;
    const TIssue* current = FindIssue(issueName);
    if (!current) current = entries.front().get();
    int previous = current->index - 1;
    if (previous < 0) previous = GetIssueCount() - 1;
    return GetIssue(previous);
}

double TPoliticalUnitIssues::GetAverageWeight() const
{
    if (entries.empty()) return 0.0;
    double sum = 0.0;
    for (const auto& issue : entries) sum += issue->weight;
    return sum / static_cast<double>(entries.size());
}

TIssue* TPoliticalUnitIssues::GetRandomWeightedIssue() const
{
    double total = 0.0;
    for (const auto& issue : entries) total = std::trunc(total + issue->weight);
    if (total >= 1.0) {
        const int r = random(static_cast<int>(total));
        double running = 0.0;
        for (const auto& issue : entries) {
            running = std::trunc(running + issue->weight);
            if (r < running) return issue.get();
        }
    }
    ReportInternalError("error in TPoliticalUnitIssues::GetRandomWeightedIssue ()", "error");
    return nullptr;
}

double TPoliticalUnitIssues::GetWeightedPosition(bool weighted) const
{
    double sum = 0.0;
    double weights = 0.0;
    for (const auto& issue : entries) {
        if (issue->type == TIssueType::Attribute) continue;
        const double w = weighted ? issue->weight : 1.0;
        sum += w * issue->positionValue;
        weights += w;
    }
    if (weights == 0.0) return std::numeric_limits<double>::quiet_NaN();
    return sum / weights;
}

int TPoliticalUnitIssues::SetLocalMomentum(TLeader* leader, double value)
{
    const int k = localMomentum.IndexOfObject(leader);
    if (k >= 0) {
        if (std::bit_cast<std::uint64_t>(localMomentum.GetNumber(k)) != std::bit_cast<std::uint64_t>(value)) {
            localMomentum.SetNumber(k, value);
            NoteTableChange();
        } else {
            TIssue::NoteChange();
        }
        return k;
    }
    NoteTableChange();
    return localMomentum.Add(value, leader);
}

double TPoliticalUnitIssues::GetLocalMomentumAt(int index) const
{
    return index < 0 || index >= localMomentum.Count ? 0.0 : localMomentum.GetNumber(index);
}

namespace {

/** Players by their place in the game, a bit each; past the last bit a set holds everyone or no one. */
using TPlayerSet = std::uint64_t;
constexpr int PlayerSetBits = 64;
constexpr TPlayerSet AllPlayers = ~TPlayerSet{0};

TPlayerSet PlayerBit(int i) { return i < PlayerSetBits ? TPlayerSet{1} << i : AllPlayers; }

/** Calls f for each player of the set, in player order. */
template <typename F>
void ForEachPlayer(TPlayerSet set, int players, F&& f)
{
    if (!set) return;
    if (set == AllPlayers || players > PlayerSetBits) {
        for (int i = 0; i < players; ++i) f(i);
        return;
    }
    for (; set; set &= set - 1) {
        const int i = std::countr_zero(set);
        if (i < players) f(i);
    }
}

/**
 * Where one list keeps the leaders' entries: leader i's first entry. While the list begins with
 * leaders 0 to i, in player order and each once, that is place i, found without a search; the
 * list is checked only as far as asked.
 */
class TLeaderPlaces {
public:
    TLeaderPlaces(TNumberList<double>& list, const std::vector<TLeader*>& leaders, bool distinct)
        : list_(list), leaders_(leaders), ordered_(distinct && list.HasObjects())
    {
    }

    /** Whether the list begins with leaders 0 to i in player order. */
    bool AtOwnPlace(int i)
    {
        for (; ordered_ && checked_ <= i; ++checked_)
            ordered_ = checked_ < list_.Count && list_.GetObject(checked_) == leaders_[static_cast<std::size_t>(checked_)];
        return ordered_;
    }
    int Find(int i) { return AtOwnPlace(i) ? i : list_.IndexOfObject(leaders_[static_cast<std::size_t>(i)]); }
    double Value(int i)
    {
        const int k = Find(i);
        return k < 0 ? 0.0 : list_.GetNumber(k);
    }
    /** Sets leader i's entry, adding one at the end when the list has none. */
    void SetOrAdd(int i, double value)
    {
        const int k = Find(i);
        if (k >= 0) {
            list_.SetNumber(k, value);
        } else {
            list_.Add(value, leaders_[static_cast<std::size_t>(i)]);
            ordered_ = false;  // the places of a sorted list move
        }
    }

private:
    TNumberList<double>& list_;
    const std::vector<TLeader*>& leaders_;
    bool ordered_;
    int checked_ = 0;
};

/** For each entry of a unit's table, the players whose momentum there may differ from what the unit above last read. */
struct TMovedEntries {
    bool all = false;
    /** Whether any entry's set holds a player: most units of most recalculations have none. */
    bool any = false;
    std::vector<TPlayerSet> entries;
    /** The entries below the 64th whose set may hold a player; `past`: one after them may. */
    std::uint64_t named = 0;
    bool past = false;

    void Name(int j)
    {
        if (j < 64) named |= std::uint64_t{1} << j;
        else past = true;
    }

    bool AnyMoved() const { return all || any; }

    TPlayerSet Moved(int j) const
    {
        if (all) return AllPlayers;
        return j < static_cast<int>(entries.size()) ? entries[static_cast<std::size_t>(j)] : 0;
    }
};

/** No entry's players moved. */
const TMovedEntries& NothingMoved()
{
    static const TMovedEntries none;
    return none;
}

/**
 * Whether a seat's figures stand as the recalculation would leave them, at no more cost than
 * this: its lists begin with the players in order and nothing in the table was written after
 * `since`. Its record of writes is left as it is; it names only entries written before `since`,
 * which the next look passes by.
 */
bool Untouched(TPoliticalUnitIssues& issues, int players, std::uint64_t since)
{
    return since > 0 && issues.unit->kind != TUnitKind::Aggregate && issues.listsInOrderFor == players &&
           issues.TableChangedAt() <= since && issues.EntryWrites().lastAt <= since;
}

/**
 * The entries of a seat whose momentum is 0 (either sign) at every place: those the decay found
 * so, unwritten since. None for a region, whose sums are written without a record, or where a
 * share of 0 would not stay 0.
 */
std::uint64_t MomentumAllZero(TPoliticalUnit& unit, double share)
{
    if (unit.kind == TUnitKind::Aggregate || !std::isfinite(share)) return 0;
    const TEntryWrites& writes = unit.issues->EntryWrites();
    return writes.wide ? 0 : ~writes.unsettled;
}

/** What one recalculation of the tree works in, kept from one to the next so that nothing is made afresh. */
struct TRecalcScratch {
    std::deque<TMovedEntries> moved;  // a deque keeps its elements in place as it grows
    std::size_t used = 0;
    /** An aggregate's sums, entry by entry and player by player; used once its sub-units are done. */
    std::vector<double> sums;
    /** The aggregate's entries with a player to sum again, in entry order; made with the sums. */
    std::vector<int> stale;
    /** The players to sum again of each entry. */
    std::vector<TPlayerSet> staleSets;

    TMovedEntries& Take()
    {
        if (used == moved.size()) moved.emplace_back();
        return moved[used++];
    }
};

/**
 * Every entry's effects and the unit's local momentum, in one pass. Where an effect list does
 * not begin with the players in order, a player's local momentum may read there, by place, the
 * effect of a later player before this pass writes it.
 */
void RecalcAllEffects(TPoliticalUnitIssues& issues, const std::vector<TLeader*>& leaders, bool distinct)
{
    const int players = static_cast<int>(leaders.size());
    bool inOrder = true;
    for (int i = 0; i < players; ++i) issues.localMomentum.SetNumber(i, 0.0);
    for (const auto& entry : issues.entries) {
        TLeaderPlaces momentum(entry->momentum, leaders, distinct);
        TLeaderPlaces effect(entry->weightedMomentum, leaders, distinct);
        for (int i = 0; i < players; ++i) {
            const double m = momentum.Value(i);
            effect.SetOrAdd(i, entry->weight * m);
            if (m != 0.0)
                issues.localMomentum.SetNumber(i, issues.localMomentum.GetNumber(i) + entry->GetMomentumEffectAt(i));
        }
        inOrder = inOrder && momentum.AtOwnPlace(players - 1) && effect.AtOwnPlace(players - 1);
    }
    issues.listsInOrderFor = inOrder && players <= PlayerSetBits ? players : -1;
}

/**
 * The players' issue values of the unit and everything below it, worked out again for the
 * entries and players whose figures were written after the count `since` (a table changed as a
 * whole takes every unit below it along). An aggregate entry's momentum is a sum over its
 * sub-units' same entries, an entry's effect is its weight times its momentum, and a unit's local
 * momentum sums its entries' effects, each player's apart: what none of this reaches keeps the
 * figures it has, which are the ones it would be given again. That holds where every list of
 * the table begins with the players in order (each player's figure at the player's own place);
 * any other table is worked out whole, each time. Every sum still takes its terms in the order of
 * the units and issues.
 */
const TMovedEntries& RecalcIssueValues(TPoliticalUnitIssues& issues, TGameXml& game,
                                       const std::vector<TLeader*>& leaders, bool distinct, int playerCount,
                                       std::uint64_t since, TRecalcScratch& scratch)
{
    TPoliticalUnit* unit = issues.unit;
    const int players = static_cast<int>(leaders.size());
    const int count = issues.GetIssueCount();
    if (issues.TableChangedAt() > since) since = 0;
    TMovedEntries& moved = scratch.Take();
    moved.all = since == 0;
    moved.any = false;
    moved.named = 0;
    moved.past = false;
    moved.entries.assign(static_cast<std::size_t>(count), 0);
    bool ordered = !moved.all && issues.listsInOrderFor == players;
    // Whether any entry's weight or effect list was written (looked at while the table is ordered).
    bool effectWritten = false;
    const auto look = [&](int j) {
        TIssue& entry = *issues.entries[static_cast<std::size_t>(j)];
        // A written list may have taken new entries.
        if (entry.MomentumChangedAt() > since) {
            TPlayerSet set = 0;
            bool inOrder = ordered;
            if (ordered) {
                bool everyPlace = true;
                for (int i = 0; i < players; ++i) {
                    if (entry.MomentumChangedAt(i) > since) set |= PlayerBit(i);
                    else everyPlace = false;
                }
                // A place untouched since means the list was not written as a whole, which is the
                // only way its leaders move: they stand where they stood, in order.
                if (everyPlace) inOrder = TLeaderPlaces(entry.momentum, leaders, distinct).AtOwnPlace(players - 1);
            }
            if (inOrder) {
                moved.entries[static_cast<std::size_t>(j)] = set;
                moved.any = moved.any || set != 0;
                if (set) moved.Name(j);
            } else {
                moved.entries[static_cast<std::size_t>(j)] = AllPlayers;
                moved.any = true;
                moved.Name(j);
                ordered = false;
            }
        }
        if (ordered && entry.EffectChangedAt() > since) {
            effectWritten = true;
            ordered = TLeaderPlaces(entry.weightedMomentum, leaders, distinct).AtOwnPlace(players - 1);
        }
    };
    // Only an entry written after `since` can have moved: a table none of whose entries was
    // written is passed by, and where the table's record of writes reaches back that far, only
    // the entries it names are read (in entry order, as a look at every entry would find them).
    TEntryWrites& writes = issues.EntryWrites();
    const bool written = !moved.all && writes.lastAt > since;
    const bool byRecord = written && !writes.wide && writes.writtenSince <= since;
    const std::uint64_t record = writes.written;
    if (byRecord) ForEachWritten(record, count, look);
    else if (written) for (int j = 0; j < count; ++j) look(j);
    const bool leaf = unit->kind != TUnitKind::Aggregate;
    if (!leaf) {
        std::vector<const TMovedEntries*> below;
        below.reserve(unit->subUnits.size());
        for (std::size_t at = 0; at < unit->subUnits.size(); ++at) {
            AskForIssueTablesAhead(unit->subUnits, at, TIssueReads::Table);
            TPoliticalUnitIssues& sub = *unit->subUnits[at]->issues;
            if (sub.unit && sub.unit->game == &game) {
                if (Untouched(sub, players, since)) {
                    below.push_back(&NothingMoved());
                    continue;
                }
                below.push_back(&RecalcIssueValues(sub, game, leaders, distinct, playerCount, since, scratch));
            } else {
                sub.RecalcPlayerIssueValues(playerCount);
                TMovedEntries& all = scratch.Take();
                all.all = true;
                below.push_back(&all);
            }
        }
        const double population = unit->description->population;
        std::vector<double> shares;
        // A unit without population gets no weighted share (it would be NaN).
        if (population > 0.0)
            for (const auto& sub : unit->subUnits) shares.push_back(sub->description->population / population);
        // Which players of each entry moved here or in a sub-unit, each sub-unit's sets read in
        // turn (in the order they lie in memory).
        if (!moved.all) {
            for (std::size_t s = 0; s < shares.size(); ++s) {
                const TMovedEntries& sub = *below[s];
                if (sub.all) {
                    std::fill(moved.entries.begin(), moved.entries.end(), AllPlayers);
                    moved.named = ~std::uint64_t{0};
                    moved.past = true;
                    break;
                }
                if (!sub.any) continue;
                const std::size_t n = std::min(sub.entries.size(), moved.entries.size());
                // Most seats name an entry or two.
                if (!sub.past) {
                    ForEachWritten(sub.named, static_cast<int>(n),
                                   [&](int j) { moved.entries[static_cast<std::size_t>(j)] |= sub.entries[static_cast<std::size_t>(j)]; });
                    moved.named |= sub.named;
                    continue;
                }
                for (std::size_t j = 0; j < n; ++j) moved.entries[j] |= sub.entries[j];
                moved.named = ~std::uint64_t{0};
                moved.past = true;
            }
            moved.any = std::any_of(moved.entries.begin(), moved.entries.end(), [](TPlayerSet set) { return set; });
        }
        // The sums are taken sub-unit by sub-unit, each sub-unit's entries in turn while its table
        // is at hand; each entry's sum still adds the sub-units in their order.
        const std::size_t width = leaders.size();
        std::vector<double>& sums = scratch.sums;
        // Only the entries with a player to sum again are read, sub-unit after sub-unit.
        std::vector<int>& staleEntries = scratch.stale;
        staleEntries.clear();
        if (moved.AnyMoved())
            for (int j = 0; j < count; ++j)
                if (moved.Moved(j)) staleEntries.push_back(j);
        if (!staleEntries.empty()) sums.assign(static_cast<std::size_t>(count) * width, 0.0);
        std::vector<TPlayerSet>& staleSets = scratch.staleSets;
        staleSets.assign(static_cast<std::size_t>(count), 0);
        std::uint64_t staleMask = 0;
        for (const int j : staleEntries) {
            staleSets[static_cast<std::size_t>(j)] = moved.Moved(j);
            if (j < TEntryWrites::Places) staleMask |= std::uint64_t{1} << j;
        }
        // With as many entries as bits, the stale entries are a set of places.
        const bool byMask = count <= TEntryWrites::Places;
        for (std::size_t s = 0; s < shares.size() && !staleEntries.empty(); ++s) {
            const TPoliticalUnitIssues& sub = *unit->subUnits[s]->issues;
            const bool inOrder = sub.listsInOrderFor == players && !below[s]->all;
            const int n = std::min(count, sub.GetIssueCount());
            const double share = shares[s];
            const auto add = [&](int j) {
                const TPlayerSet stale = staleSets[static_cast<std::size_t>(j)];
                TIssue* subEntry = sub.entries[static_cast<std::size_t>(j)].get();
                if (!subEntry) return;
                double* sum = sums.data() + static_cast<std::size_t>(j) * width;
                const auto list = subEntry->momentum.Entries();
                if (inOrder && list.size() >= width) {
                    ForEachPlayer(stale, players, [&](int i) { sum[i] += share * list[static_cast<std::size_t>(i)].number; });
                } else {
                    TLeaderPlaces momentum(subEntry->momentum, leaders, distinct);
                    ForEachPlayer(stale, players, [&](int i) { sum[i] += shares[s] * momentum.Value(i); });
                }
            };
            // A seat's entry whose momentum is 0 throughout adds nothing to a sum begun at +0.
            const std::uint64_t zero = MomentumAllZero(*unit->subUnits[s], share);
            if (byMask) {
                ForEachWritten(staleMask & ~zero, n, add);
                continue;
            }
            for (const int j : staleEntries) {
                if (j >= n) break;
                if (j < TEntryWrites::Places && (zero >> j & 1)) continue;
                add(j);
            }
        }
        for (const int j : staleEntries) {
            const TPlayerSet stale = moved.Moved(j);
            const double* sum = sums.data() + static_cast<std::size_t>(j) * width;
            TLeaderPlaces momentum(issues.entries[static_cast<std::size_t>(j)]->momentum, leaders, distinct);
            ForEachPlayer(stale, players, [&](int i) { momentum.SetOrAdd(i, sum[i]); });
        }
    }
    // The table's figures are now those of every write so far.
    writes.written = 0;
    writes.writtenSince = TIssue::ChangeCount();
    if (!ordered) {
        RecalcAllEffects(issues, leaders, distinct);
        return moved;
    }
    // Every list holds player i's figure at place i. A table none of whose figures moved keeps
    // its effects and local momentum as they are.
    if (!effectWritten && !moved.any) return moved;
    TPlayerSet local = 0;
    const auto refresh = [&](int j) {
        TIssue* entry = issues.entries[static_cast<std::size_t>(j)].get();
        const TPlayerSet stale = entry->EffectChangedAt() > since ? AllPlayers : moved.Moved(j);
        ForEachPlayer(stale, players,
                      [&](int i) { entry->weightedMomentum.SetNumber(i, entry->weight * entry->momentum.GetNumber(i)); });
        local |= stale;
    };
    // A seat's entries move only where they were written, which its record named.
    if (byRecord && leaf) ForEachWritten(record, count, refresh);
    else for (int j = 0; j < count; ++j) refresh(j);
    // Each player's local momentum, summed over the entries in their order.
    const bool fits = issues.localMomentum.Count >= players;
    ForEachPlayer(local, players, [&](int i) {
        if (!fits) {
            issues.localMomentum.SetNumber(i, 0.0);
            for (const auto& entry : issues.entries)
                if (entry->momentum.GetNumber(i) != 0.0)
                    issues.localMomentum.SetNumber(i, issues.localMomentum.GetNumber(i) + entry->weightedMomentum.GetNumber(i));
            return;
        }
        double sum = 0.0;
        const auto add = [&](int j) {
            const TIssue& entry = *issues.entries[static_cast<std::size_t>(j)];
            if (entry.momentum.GetNumber(i) != 0.0) sum += entry.weightedMomentum.GetNumber(i);
        };
        // A seat's entries whose momentum is 0 throughout add nothing.
        if (leaf && !writes.wide) ForEachWritten(writes.unsettled, count, add);
        else for (int j = 0; j < count; ++j) add(j);
        issues.localMomentum.SetNumber(i, sum);
    });
    return moved;
}

}  // namespace

namespace {

std::atomic<std::uint64_t> valuesWorkedOut{0};

}  // namespace

std::uint64_t TPoliticalUnitIssues::ValuesWorkedOutCount() { return valuesWorkedOut.load(std::memory_order_relaxed); }

void TPoliticalUnitIssues::RecalcPlayerIssueValues(int playerCount, std::uint64_t since)
{
    valuesWorkedOut.fetch_add(1, std::memory_order_relaxed);
    TGameXml* game = unit ? unit->game : nullptr;
    if (!game) return;
    const int players = std::min(playerCount, game->GetPlayerCount());
    std::vector<TLeader*> leaders;
    for (int i = 0; i < players; ++i) leaders.push_back(game->players[static_cast<std::size_t>(i)]->candidate.get());
    bool distinct = true;
    for (std::size_t i = 0; i < leaders.size() && distinct; ++i)
        for (std::size_t k = 0; k < i && distinct; ++k) distinct = leaders[i] != leaders[k];
    // A unit of another game below is worked out by its own call, inside this one: it takes the
    // scratch after this one's and gives it back.
    static thread_local TRecalcScratch scratch;
    const std::size_t start = scratch.used;
    RecalcIssueValues(*this, *game, leaders, distinct, playerCount, since, scratch);
    scratch.used = start;
}

void TPoliticalUnitIssues::DecayIssueMomentum()
{
    TGameXml* game = unit ? unit->game : nullptr;
    if (!game) return;
    const double step = 1.0 / (game->daysPerRound > 0 ? game->daysPerRound : 1);
    const int players = game->GetPlayerCount();
    const double chance = game->settings.momentumDecayChancePerDay;
    // Each entry's momentum list is read once, in entry order, for the numbers a decay may move
    // (most are 0); the chances are then drawn for those in the decay's own order, player by
    // player and entry by entry. A decay writes one number in place, at a place read already.
    struct TMoving {
        int player;
        std::size_t entry;
        double momentum;
    };
    // Room for every place of every entry, so that a number is noted without a check of room.
    thread_local std::vector<TMoving> room;
    const std::size_t most = entries.size() * static_cast<std::size_t>(std::max(players, 0));
    if (room.size() < most) room.resize(most);
    TMoving* const moving = room.data();
    std::size_t noted = 0;
    TEntryWrites& writes = EntryWrites();
    const auto look = [&](int at) {
        const auto j = static_cast<std::size_t>(at);
        TIssue& entry = *entries[j];
        // Most of a country's issues have no momentum on a given day: one found still and not
        // written since is passed by without reading its list.
        if (!entry.MomentumStillSinceRead()) {
            const auto list = entry.momentum.Entries();
            const std::size_t places = std::min(list.size(), static_cast<std::size_t>(std::max(players, 0)));
            // Still: every number 0, of either sign (a number that is not one keeps the entry
            // read, though it never decays).
            bool still = true;
            for (std::size_t i = 0; i < list.size(); ++i) {
                const double m = list[i].number;
                if (m == 0.0) continue;
                still = false;
                if (i < places && (m > 0.0 || m < 0.0)) moving[noted++] = {static_cast<int>(i), j, m};
            }
            if (!still) return;
            entry.NoteMomentumStill();
        }
        if (!writes.wide) writes.unsettled &= ~(std::uint64_t{1} << at);
    };
    // The table's record names every entry that may not be still, so the rest are not read.
    const int count = GetIssueCount();
    if (writes.wide) for (int j = 0; j < count; ++j) look(j);
    else ForEachWritten(writes.unsettled, count, look);
    // Into player order, each player's entries kept in entry order (the list is short).
    for (std::size_t k = 1; k < noted; ++k)
        for (std::size_t at = k; at > 0 && moving[at - 1].player > moving[at].player; --at)
            std::swap(moving[at - 1], moving[at]);
    for (std::size_t k = 0; k < noted; ++k) {
        const TMoving& at = moving[k];
        const double m = at.momentum;
        if (m > 0.0 && RandomChance(chance)) entries[at.entry]->SetMomentumAt(at.player, m - step);
        else if (m < 0.0 && RandomChance(chance)) entries[at.entry]->SetMomentumAt(at.player, m + step);
    }
}

void TPoliticalUnitIssues::Save(TStringList& lines) const
{
    TLineWriter out(lines);
    out.Int(GetIssueCount());
    for (const auto& issue : entries) issue->Save(lines);
    WriteKeyedList<saved_keys::TCandidateName>(out, localMomentum);
    out.Int(reserved);
}

int TPoliticalUnitIssues::Load(const TStringList& lines, int i, const TParties* parties)
{
    NoteTableChange();
    TLineCursor in(lines, i);
    entries.clear();
    const int count = in.Count(15);
    for (int k = 0; k < count; ++k) {
        auto issue = std::make_unique<TIssue>();
        in.Nested([&](const TStringList& l, int at) { return issue->Load(l, at, parties); });
        entries.push_back(std::move(issue));
    }
    ReportEntryWrites();
    ReadKeyedList<saved_keys::TCandidateName>(in, localMomentum, FigureRange, parties);
    reserved = in.Int();
    return in.Index();
}
