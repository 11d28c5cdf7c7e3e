#include "data/entities/political_unit.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cmath>
#include <deque>
#include <iterator>
#include <limits>
#include <span>

#include "data/entities/election_event.h"
#include "data/entities/field_ranges.h"
#include "data/entities/issue.h"
#include "data/entities/leader.h"
#include "data/entities/party.h"
#include "data/entities/people.h"
#include "data/entities/percentages.h"
#include "data/entities/player.h"
#include "data/entities/race_walks.h"
#include "data/entities/seats.h"
#include "data/entities/unit_name_index.h"
#include "data/game/game_xml.h"
#include "helpers/number_helpers.h"
#include "helpers/saved_fields.h"
#include "helpers/saved_lines.h"
#include "platform/sinks.h"
#include "platform/string_list.h"

// ---- Description --------------------------------------------------------------------------------

TMapPoint TPoliticalUnitDescription::GetMapPoint(int index) const
{
    if (index < 0 || index >= GetPointCount()) return {};
    return outline[static_cast<std::size_t>(index)];
}

namespace {

using TDescriptionField = TSavedField<TPoliticalUnitDescription>;

constexpr TDescriptionField DescriptionFields[] = {
    TDescriptionField::Part(
        "lines",
        [](const TPoliticalUnitDescription& d, TStringList& out) {
            TLineWriter w(out);
            w.Int(d.lines.Count());
            for (int k = 0; k < d.lines.Count(); ++k) w.Text(d.lines[k]);
        },
        [](TPoliticalUnitDescription& d, TLineCursor& in) {
            const int count = in.Count();
            for (int k = 0; k < count; ++k) d.lines.Add(in.Text());
        }),
    TDescriptionField::Part(
        "outline",
        [](const TPoliticalUnitDescription& d, TStringList& out) {
            TLineWriter w(out);
            w.Int(d.GetPointCount());
            for (const auto& point : d.outline) {
                w.Int(point.x);
                w.Int(point.y);
            }
        },
        [](TPoliticalUnitDescription& d, TLineCursor& in) {
            const int count = in.Count(2);
            for (int k = 0; k < count; ++k) {
                TMapPoint point;
                point.x = in.Int();
                point.y = in.Int();
                d.outline.push_back(point);
            }
        }),
    TDescriptionField::Text("displayName", &TPoliticalUnitDescription::displayName),
    TDescriptionField::Text("layer", &TPoliticalUnitDescription::layer),
    TDescriptionField::Text("name", &TPoliticalUnitDescription::name),
    TDescriptionField::Text("abbreviation", &TPoliticalUnitDescription::abbreviation),
    TDescriptionField::Float("population", &TPoliticalUnitDescription::population),
    TDescriptionField::Float("eligibleVoters", &TPoliticalUnitDescription::eligibleVoters),
    TDescriptionField::Text("capital", &TPoliticalUnitDescription::capital),
    TDescriptionField::Text("motto", &TPoliticalUnitDescription::motto),
    TDescriptionField::Text("logo", &TPoliticalUnitDescription::logo),
    TDescriptionField::Text("delegationMajorityParty", &TPoliticalUnitDescription::delegationMajorityParty),
    TDescriptionField::Text("nickname", &TPoliticalUnitDescription::nickname),
    TDescriptionField::Text("blurb", &TPoliticalUnitDescription::blurb),
    TDescriptionField::Int("yearOfEntry", &TPoliticalUnitDescription::yearOfEntry),
    TDescriptionField::Text("governorParty", &TPoliticalUnitDescription::governorParty),
    TDescriptionField::Text("governorId", &TPoliticalUnitDescription::governorId),
    TDescriptionField::Text("governorName", &TPoliticalUnitDescription::governorName),
    TDescriptionField::Text("governorTitle", &TPoliticalUnitDescription::governorTitle),
    TDescriptionField::Int("pollCloseTime", &TPoliticalUnitDescription::pollCloseTime),
    TDescriptionField::Part(
        "abbreviationPosition",
        [](const TPoliticalUnitDescription& d, TStringList& out) {
            TLineWriter w(out);
            w.Int(d.abbreviationPosition.x);
            w.Int(d.abbreviationPosition.y);
        },
        [](TPoliticalUnitDescription& d, TLineCursor& in) {
            d.abbreviationPosition.x = in.Int();
            d.abbreviationPosition.y = in.Int();
        }),
};

}  // namespace

void TPoliticalUnitDescription::Save(TStringList& out) const { SaveFields(out, *this, DescriptionFields); }

int TPoliticalUnitDescription::Load(const TStringList& src, int i)
{
    TLineCursor in(src, i);
    LoadFields(in, *this, DescriptionFields);
    return in.Index();
}

// ---- Issue table --------------------------------------------------------------------------------

TPoliticalUnitIssues::TPoliticalUnitIssues(TPoliticalUnit* unit_) : unit(unit_) { NoteTableChange(); }
TPoliticalUnitIssues::~TPoliticalUnitIssues() = default;

void TPoliticalUnitIssues::NoteTableChange() { tableChangedAt = TIssue::NoteChange(); }

void TPoliticalUnitIssues::AddIssue(std::unique_ptr<TIssue> issue)
{
    entries.push_back(std::move(issue));
    NoteTableChange();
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
    std::vector<TPlayerSet> entries;

    TPlayerSet Moved(int j) const
    {
        if (all) return AllPlayers;
        return j < static_cast<int>(entries.size()) ? entries[static_cast<std::size_t>(j)] : 0;
    }
};

/** What one recalculation of the tree works in, kept from one to the next so that nothing is made afresh. */
struct TRecalcScratch {
    std::deque<TMovedEntries> moved;  // a deque keeps its elements in place as it grows
    std::size_t used = 0;
    /** An aggregate's sums, entry by entry and player by player; used once its sub-units are done. */
    std::vector<double> sums;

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
    moved.entries.assign(static_cast<std::size_t>(count), 0);
    bool ordered = !moved.all && issues.listsInOrderFor == players;
    // Whether any entry's weight or effect list was written (looked at while the table is ordered).
    bool effectWritten = false;
    for (int j = 0; j < count && !moved.all; ++j) {
        TIssue& entry = *issues.entries[static_cast<std::size_t>(j)];
        // A written list may have taken new entries.
        if (entry.MomentumChangedAt() > since) {
            if (ordered && TLeaderPlaces(entry.momentum, leaders, distinct).AtOwnPlace(players - 1)) {
                TPlayerSet set = 0;
                for (int i = 0; i < players; ++i)
                    if (entry.MomentumChangedAt(i) > since) set |= PlayerBit(i);
                moved.entries[static_cast<std::size_t>(j)] = set;
            } else {
                moved.entries[static_cast<std::size_t>(j)] = AllPlayers;
                ordered = false;
            }
        }
        if (ordered && entry.EffectChangedAt() > since) {
            effectWritten = true;
            ordered = TLeaderPlaces(entry.weightedMomentum, leaders, distinct).AtOwnPlace(players - 1);
        }
    }
    if (unit->kind == TUnitKind::Aggregate) {
        std::vector<const TMovedEntries*> below;
        below.reserve(unit->subUnits.size());
        for (const auto& subUnit : unit->subUnits) {
            TPoliticalUnitIssues& sub = *subUnit->issues;
            if (sub.unit && sub.unit->game == &game) {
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
                    break;
                }
                const std::size_t n = std::min(sub.entries.size(), moved.entries.size());
                for (std::size_t j = 0; j < n; ++j) moved.entries[j] |= sub.entries[j];
            }
        }
        // The sums are taken sub-unit by sub-unit, each sub-unit's entries in turn while its table
        // is at hand; each entry's sum still adds the sub-units in their order.
        const std::size_t width = leaders.size();
        std::vector<double>& sums = scratch.sums;
        sums.assign(static_cast<std::size_t>(count) * width, 0.0);
        for (std::size_t s = 0; s < shares.size(); ++s) {
            const TPoliticalUnitIssues& sub = *unit->subUnits[s]->issues;
            const bool inOrder = sub.listsInOrderFor == players && !below[s]->all;
            const int n = std::min(count, sub.GetIssueCount());
            for (int j = 0; j < n; ++j) {
                const TPlayerSet stale = moved.Moved(j);
                if (!stale) continue;
                TIssue* subEntry = sub.entries[static_cast<std::size_t>(j)].get();
                if (!subEntry) continue;
                double* sum = sums.data() + static_cast<std::size_t>(j) * width;
                if (inOrder) {
                    ForEachPlayer(stale, players, [&](int i) { sum[i] += shares[s] * subEntry->momentum.GetNumber(i); });
                } else {
                    TLeaderPlaces momentum(subEntry->momentum, leaders, distinct);
                    ForEachPlayer(stale, players, [&](int i) { sum[i] += shares[s] * momentum.Value(i); });
                }
            }
        }
        for (int j = 0; j < count; ++j) {
            const TPlayerSet stale = moved.Moved(j);
            if (!stale) continue;
            const double* sum = sums.data() + static_cast<std::size_t>(j) * width;
            TLeaderPlaces momentum(issues.entries[static_cast<std::size_t>(j)]->momentum, leaders, distinct);
            ForEachPlayer(stale, players, [&](int i) { momentum.SetOrAdd(i, sum[i]); });
        }
    }
    if (!ordered) {
        RecalcAllEffects(issues, leaders, distinct);
        return moved;
    }
    // Every list holds player i's figure at place i. A table none of whose figures moved keeps
    // its effects and local momentum as they are.
    if (!effectWritten && std::none_of(moved.entries.begin(), moved.entries.end(), [](TPlayerSet set) { return set; }))
        return moved;
    TPlayerSet local = 0;
    for (const auto& entry : issues.entries) {
        const int j = static_cast<int>(&entry - issues.entries.data());
        const TPlayerSet stale = entry->EffectChangedAt() > since ? AllPlayers : moved.Moved(j);
        ForEachPlayer(stale, players,
                      [&](int i) { entry->weightedMomentum.SetNumber(i, entry->weight * entry->momentum.GetNumber(i)); });
        local |= stale;
    }
    ForEachPlayer(local, players, [&](int i) { issues.localMomentum.SetNumber(i, 0.0); });
    for (const auto& entry : issues.entries) {
        ForEachPlayer(local, players, [&](int i) {
            if (entry->momentum.GetNumber(i) != 0.0)
                issues.localMomentum.SetNumber(i, issues.localMomentum.GetNumber(i) + entry->weightedMomentum.GetNumber(i));
        });
    }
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
    for (int i = 0; i < players; ++i) leaders.push_back(game->getPlayer(i)->candidate.get());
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
    const double chance = game->momentumDecayChancePerDay;
    // Each entry's momentum list is read once, in entry order, for the numbers a decay may move
    // (most are 0); the chances are then drawn for those player by player, entry by entry, as
    // the game has always drawn them. A decay writes one number in place, at a place read already.
    struct TMoving {
        int player;
        std::size_t entry;
        double momentum;
    };
    thread_local std::vector<TMoving> moving;
    moving.clear();
    for (std::size_t j = 0; j < entries.size(); ++j) {
        TIssue& entry = *entries[j];
        // Most of a country's issues have no momentum on a given day: one found still and not
        // written since is passed by without reading its list.
        if (entry.MomentumStillSinceRead()) continue;
        const auto list = entry.momentum.Entries();
        const std::size_t places = std::min(list.size(), static_cast<std::size_t>(std::max(players, 0)));
        bool still = true;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const double m = list[i].number;
            if (!(m > 0.0 || m < 0.0)) continue;
            still = false;
            if (i < places) moving.push_back({static_cast<int>(i), j, m});
        }
        if (still) entry.NoteMomentumStill();
    }
    // Into player order, each player's entries kept in entry order (the list is short).
    for (std::size_t k = 1; k < moving.size(); ++k)
        for (std::size_t at = k; at > 0 && moving[at - 1].player > moving[at].player; --at)
            std::swap(moving[at - 1], moving[at]);
    for (const TMoving& at : moving) {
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
    out.Int(localMomentum.Count);
    for (int k = 0; k < localMomentum.Count; ++k) {
        out.Float(localMomentum.GetNumber(k));
        const auto* leader = static_cast<const TLeader*>(localMomentum.GetObject(k));
        out.Text(leader ? leader->name : std::string());
    }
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
    localMomentum.Clear();
    const int momentumCount = in.Count(2);
    for (int k = 0; k < momentumCount; ++k) {
        const double value = in.Float(FigureRange);
        const std::string leaderName = in.Text();
        localMomentum.Add(value, parties ? parties->FindLeaderByName(leaderName) : nullptr);
    }
    reserved = in.Int();
    return in.Index();
}

// ---- Unit ---------------------------------------------------------------------------------------

TPoliticalUnit::TPoliticalUnit(TGameXml* game_, const std::string& name_, TPoliticalUnit* parent_)
    : people(std::make_unique<TPeople>(this)),
      name(name_),
      description(std::make_unique<TPoliticalUnitDescription>()),
      game(game_),
      parent(parent_),
      issues(std::make_unique<TPoliticalUnitIssues>(this))
{
}

TPoliticalUnit::TPoliticalUnit(TGameXml* game_, TPoliticalUnit* parent_) : TPoliticalUnit(game_, "", parent_) {}

TPoliticalUnit::~TPoliticalUnit() = default;

void TPoliticalUnit::SetKind(TUnitKind newKind)
{
    if (issues) issues->NoteTableChange();
    else TIssue::NoteChange();
    kind = newKind;
    // Every leaf keeps voter blocks (an empty set when it has none), aggregates have none.
    if (kind == TUnitKind::Fundamental && !people) people = std::make_unique<TPeople>(this);
    if (kind != TUnitKind::Fundamental) people.reset();
}

TPoliticalUnit* TPoliticalUnit::GetSubUnit(int index) const
{
    if (index < 0 || index >= GetSubUnitCount()) return nullptr;
    return subUnits[static_cast<std::size_t>(index)].get();
}

TPoliticalUnit* TPoliticalUnit::AddSubUnit(std::unique_ptr<TPoliticalUnit> unit)
{
    if (kind == TUnitKind::Fundamental) SetKind(TUnitKind::Aggregate);
    unit->parent = this;
    hasSubUnitList = true;
    subUnits.push_back(std::move(unit));
    issues->NoteTableChange();
    TUnitNameIndex::TreeChanged();
    // The new unit (and this one, if it was a leaf) changes the leaves of every unit above.
    for (TPoliticalUnit* up = this; up; up = up->parent) {
        up->leafListBuilt = false;
        up->leafList.clear();
    }
    return subUnits.back().get();
}

TPoliticalUnit* TPoliticalUnit::FindSubUnitByName(const std::string& unitName) const
{
    for (const auto& sub : subUnits)
        if (sub->name == unitName) return sub.get();
    return nullptr;
}

int TPoliticalUnit::IndexOfSubUnit(const std::string& unitName) const
{
    for (std::size_t k = 0; k < subUnits.size(); ++k)
        if (subUnits[k]->name == unitName) return static_cast<int>(k);
    return -1;
}

TPoliticalUnit* TPoliticalUnit::FindUnit(const std::string& unitName)
{
    if (const TUnitNameIndex* index = TUnitNameIndex::For(this)) return index->Find(unitName);
    if (name == unitName) return this;
    if (subUnits.empty()) return nullptr;
    if (TPoliticalUnit* direct = FindSubUnitByName(unitName)) return direct;
    for (const auto& sub : subUnits)
        if (TPoliticalUnit* found = sub->FindUnit(unitName)) return found;
    return nullptr;
}

void TPoliticalUnit::BuildLeafList(std::vector<TPoliticalUnit*>& list)
{
    for (const auto& sub : subUnits) {
        if (sub->kind == TUnitKind::Fundamental) list.push_back(sub.get());
        else sub->BuildLeafList(list);
    }
}

void TPoliticalUnit::RebuildLeafList()
{
    leafList.clear();
    BuildLeafList(leafList);
    leafListBuilt = true;
}

void TPoliticalUnit::CollectUnits(std::vector<TPoliticalUnit*>& list)
{
    list.push_back(this);
    for (const auto& sub : subUnits) sub->CollectUnits(list);
}

void TPoliticalUnit::AddLeafNamesToList(TStringList& list)
{
    for (int k = 0; k < GetLeafUnitCount(); ++k) list.Add(GetLeafUnit(k)->name);
}

void TPoliticalUnit::ListSubUnits(TStringList& list) const
{
    for (const auto& sub : subUnits) list.Add(sub->description->name + ": " + sub->GetKindText());
}

void TPoliticalUnit::ListLeafUnits(TStringList& list)
{
    for (int k = 0; k < GetLeafUnitCount(); ++k) {
        const TPoliticalUnit* leaf = GetLeafUnit(k);
        const std::string parentName = leaf->parent ? leaf->parent->description->name : std::string();
        list.Add(parentName + " | " + leaf->description->name + ": " + leaf->GetKindText());
    }
}

std::string TPoliticalUnit::GetKindText() const
{
    if (kind == TUnitKind::Fundamental) return "fundamental";
    if (kind == TUnitKind::Aggregate) return "abstract";
    return "unknown";
}

TElectionEvent* TPoliticalUnit::GetRace(int index) const
{
    if (index < 0 || index >= GetRaceCount()) return nullptr;
    return races[static_cast<std::size_t>(index)].get();
}

TElectionEvent* TPoliticalUnit::AddRace(std::unique_ptr<TElectionEvent> race)
{
    hasRaceList = true;
    race->unit = this;
    races.push_back(std::move(race));
    KeepRaceFinds();
    return races.back().get();
}

TElectionEvent* TPoliticalUnit::SearchRace(const TParty* party) const
{
    for (const auto& race : races)
        if (race->party == party) return race.get();
    return nullptr;
}

void TPoliticalUnit::KeepRaceFinds()
{
    generalRace_ = SearchRace(nullptr);
    generalBallot_ = generalRace_ ? generalRace_->ballot.get() : nullptr;
    partyRaces_ = {};
    partyRacesComplete_ = true;
    for (const auto& race : races) {
        if (!race->party) continue;
        TRaceFind& find = partyRaces_[static_cast<std::size_t>(race->party->index) % partyRaces_.size()];
        if (!find.party) find = TRaceFind{race->party, race.get()};
        else if (find.party != race->party) partyRacesComplete_ = false;
    }
}

TElectionEvent* TPoliticalUnit::FindPartyRace(const TParty& party) const
{
    // Party numbers are fixed once a scenario is read.
    const TRaceFind& find = partyRaces_[static_cast<std::size_t>(party.index) % partyRaces_.size()];
    if (find.party == &party) return find.race;
    return partyRacesComplete_ ? nullptr : SearchRace(&party);
}

TSeats* TPoliticalUnit::FindSeatsByMethodAndParty(TSeatMethod method, const TParty* party) const
{
    for (const auto& race : races)
        if (race->seats->method == method && race->party == party) return race->seats.get();
    return nullptr;
}

void TPoliticalUnit::BuildAggregateRaces()
{
    if (kind == TUnitKind::Fundamental) return;
    hasRaceList = true;
    for (const auto& sub : subUnits) {
        for (const auto& subRace : sub->races) {
            if (FindSeatsByMethodAndParty(subRace->seats->method, subRace->party)) continue;
            auto race = std::make_unique<TElectionEvent>(this, subRace->type);
            race->date = subRace->date;
            race->seats->method = subRace->seats->method;
            race->party = subRace->party;
            for (const auto& entry : subRace->ballot->entries)
                race->ballot->AddEntry(entry->party, "", true, "", "", "", "", "", "", "");
            AddRace(std::move(race));
        }
    }
}

int TPoliticalUnit::CountLeafRacesByOffYear(bool offYear, const TParty* party)
{
    int n = 0;
    for (int k = 0; k < GetLeafUnitCount(); ++k) {
        const TElectionEvent* race = GetLeafUnit(k)->FindRace(party);
        if (race && race->offYear == offYear) ++n;
    }
    return n;
}

int TPoliticalUnit::CountLeafRacesOnBallot(const TParty* party, const TPlayer* player)
{
    if (!player || !player->candidate || !player->candidate->party) return 0;
    int n = 0;
    for (int k = 0; k < GetLeafUnitCount(); ++k) {
        const TElectionEvent* race = GetLeafUnit(k)->FindRace(party);
        if (!race || race->offYear) continue;
        const TOnBallot* entry = race->ballot->FindPartyEntry(*player->candidate->party);
        if (entry && entry->onBallot) ++n;
    }
    return n;
}

namespace {

/** The candidates an entry stands for: its named candidate in a primary, every party leader in a general race. */
template <typename F>
void ForEachEntryCandidate(const TElectionEvent& race, const TOnBallot& entry, F&& f)
{
    if (!entry.party) return;
    if (race.type == TRaceType::General) {
        for (TLeader* leader : entry.party->candidates) f(leader);
    } else if (TLeader* leader = entry.party->FindLeaderByName(entry.candidateName)) {
        f(leader);
    }
}

}  // namespace

namespace {

/** AskForSubUnitsAhead's work, for any list of units walked in order. */
void AskForUnitsAhead(const std::vector<std::unique_ptr<TPoliticalUnit>>& subUnits, std::size_t k)
{
    const std::size_t count = subUnits.size();
    if (k + 3 < count) __builtin_prefetch(subUnits[k + 3].get());
    if (k + 2 < count) {
        const TPoliticalUnit& ahead = *subUnits[k + 2];
        __builtin_prefetch(ahead.people.get());
        __builtin_prefetch(ahead.issues.get());
        __builtin_prefetch(ahead.races.data());
    }
    if (k + 1 < count) {
        const TPoliticalUnit& next = *subUnits[k + 1];
        if (next.people) __builtin_prefetch(next.people->blocks.data());
        if (!next.races.empty()) __builtin_prefetch(next.races.front().get());
    }
}

}  // namespace

void TPoliticalUnit::AskForSubUnitsAhead(std::size_t k) const { AskForUnitsAhead(subUnits, k); }

void TPoliticalUnit::CalcRacePercentages()
{
    if (kind == TUnitKind::Fundamental) {
        CalcLeafRacePercentages();
        return;
    }
    if (!hasRaceList) BuildAggregateRaces();
    bool anyUncounted = false;
    for (const auto& race : races) anyUncounted = anyUncounted || !race->counted;
    if (!anyUncounted) return;
    // The sub-units' figures do not depend on this unit's races, so they are recomputed once.
    for (std::size_t k = 0; k < subUnits.size(); ++k) {
        AskForSubUnitsAhead(k);
        subUnits[k]->CalcRacePercentages();
    }
    for (const auto& race : races)
        if (!race->counted) SumRaceFigures(*race);
}

namespace {

/** A candidate's committed, leaning and undecided voters in a unit, each column summed in block order. */
struct TCandidateColumns {
    TLeader* candidate = nullptr;
    double amounts[3] = {0.0, 0.0, 0.0};
};

/**
 * Every candidate's columns in one walk over the blocks, candidates in the order first met. A
 * candidate's column gets its blocks' sizes in block order, as a walk over that candidate's
 * blocks alone would add them.
 */
void SumColumnsByCandidate(const TPeople& people, std::vector<TCandidateColumns>& sums)
{
    sums.clear();
    TLeader* last = nullptr;
    std::size_t at = 0;
    for (const auto& block : people.blocks) {
        if (block->candidate != last || sums.empty()) {
            last = block->candidate;
            at = 0;
            while (at < sums.size() && sums[at].candidate != last) ++at;
            if (at == sums.size()) sums.push_back({last, {0.0, 0.0, 0.0}});
        }
        if (block->kind >= vcCommitted && block->kind <= vcUndecided) sums[at].amounts[block->kind] += block->size;
    }
}

/**
 * Whether the figures' raw lists hold these candidates, each once, in this order, in the state a
 * Clear and an append for each would leave them (their growth in steps of ten included): then
 * writing the values in place gives the very lists that clearing and adding again would give.
 */
bool RawListsHoldInOrder(const TPercentages& figures, const std::vector<const TLeader*>& candidates)
{
    const int n = static_cast<int>(candidates.size());
    if (n == 0) return false;
    const int capacity = (n + 9) / 10 * 10;
    for (const TNumberList<double>* list :
         {&figures.rawCommitted, &figures.rawTotal, &figures.rawLeaning, &figures.rawUndecided}) {
        if (list->Count != n || list->Capacity != capacity || list->Sorted || !list->HasObjects()) return false;
        for (int k = 0; k < n; ++k)
            if (list->GetObject(k) != candidates[static_cast<std::size_t>(k)]) return false;
    }
    return true;
}

/** A candidate's first row written over its place k, by the adds AppendRawColumns makes. */
void WriteFirstRow(TPercentages& figures, int k, const double (&a)[3])
{
    figures.rawCommitted.SetNumber(k, a[vcCommitted]);
    figures.rawTotal.SetNumber(k, a[vcCommitted]);
    figures.rawLeaning.SetNumber(k, a[vcLeaning]);
    figures.rawTotal.SetNumber(k, figures.rawTotal.GetNumber(k) + a[vcLeaning]);
    figures.rawUndecided.SetNumber(k, a[vcUndecided]);
}

/**
 * The rows written over lists that RawListsHoldInOrder found ready, each value made by the same
 * adds as AppendRawColumns (a candidate's first row) and AddRawColumnsToSum (a later one) make.
 */
void WriteRawColumnsInPlace(TPercentages& figures, const std::vector<TCandidateColumns>& rows,
                            const std::vector<const TLeader*>& distinct)
{
    int first = 0;
    for (const TCandidateColumns& row : rows) {
        const double(&a)[3] = row.amounts;
        if (first < static_cast<int>(distinct.size()) && distinct[static_cast<std::size_t>(first)] == row.candidate) {
            WriteFirstRow(figures, first++, a);
            continue;
        }
        const int k = figures.rawCommitted.IndexOfObject(row.candidate);
        figures.rawCommitted.SetNumber(k, figures.rawCommitted.GetNumber(k) + a[vcCommitted]);
        figures.rawTotal.SetNumber(k, figures.rawTotal.GetNumber(k) + a[vcCommitted] + a[vcLeaning]);
        figures.rawLeaning.SetNumber(k, figures.rawLeaning.GetNumber(k) + a[vcLeaning]);
        figures.rawUndecided.SetNumber(k, figures.rawUndecided.GetNumber(k) + a[vcUndecided]);
    }
}

/**
 * Yesterday's raw lists written over in place, when they hold the race's candidates in ballot
 * order, each once, in the state RawListsHoldInOrder asks for: each candidate's columns are
 * summed in one walk over the blocks, in block order (the sums the rows would hold), and written
 * as WriteRawColumnsInPlace writes a first row. False, with nothing written, when they do not.
 */
bool WriteOverYesterdaysLists(const TElectionEvent& race, const TPeople* people, TPercentages& figures)
{
    constexpr int MostCandidates = 16;
    const int n = figures.rawCommitted.Count;
    if (!people || n == 0 || n > MostCandidates) return false;
    const int capacity = (n + 9) / 10 * 10;
    for (const TNumberList<double>* list :
         {&figures.rawCommitted, &figures.rawTotal, &figures.rawLeaning, &figures.rawUndecided})
        if (list->Count != n || list->Capacity != capacity || list->Sorted || !list->HasObjects()) return false;
    // The candidates in ballot order, each with the electorate its entry counts.
    std::array<const TLeader*, MostCandidates> who{};
    std::array<const TParty*, MostCandidates> electorate{};
    int k = 0;
    bool fits = true;
    for (const auto& entry : race.ballot->entries) {
        ForEachEntryCandidate(race, *entry, [&](TLeader* leader) {
            if (!fits) return;
            if (k >= n || figures.rawCommitted.GetObject(k) != leader || figures.rawTotal.GetObject(k) != leader ||
                figures.rawLeaning.GetObject(k) != leader || figures.rawUndecided.GetObject(k) != leader) {
                fits = false;
                return;
            }
            // Each once: a candidate standing for two entries takes the general way.
            for (int j = 0; j < k; ++j)
                if (who[static_cast<std::size_t>(j)] == leader) {
                    fits = false;
                    return;
                }
            who[static_cast<std::size_t>(k)] = leader;
            // A closed race counts only its party's electorate.
            electorate[static_cast<std::size_t>(k)] = race.closed == 1 ? entry->party : nullptr;
            ++k;
        });
        if (!fits) return false;
    }
    if (k != n) return false;
    double sums[MostCandidates][3] = {};
    // A unit's blocks mostly come in runs of one candidate: the run's place is at hand.
    const TLeader* last = nullptr;
    int at = -1;
    bool started = false;
    for (const auto& block : people->blocks) {
        const int kind = block->kind;
        if (kind < vcCommitted || kind > vcUndecided) continue;
        if (!started || block->candidate != last) {
            started = true;
            last = block->candidate;
            at = 0;
            while (at < n && who[static_cast<std::size_t>(at)] != last) ++at;
            if (at == n) at = -1;
        }
        if (at < 0) continue;
        const TParty* only = electorate[static_cast<std::size_t>(at)];
        if (only && block->party != only) continue;
        sums[at][kind] += block->size;
    }
    for (int j = 0; j < n; ++j) WriteFirstRow(figures, j, sums[j]);
    return true;
}

}  // namespace

void TPoliticalUnit::CalcLeafRacePercentages()
{
    // Storage kept from one unit to the next: the count only reads the blocks.
    thread_local std::vector<TCandidateColumns> sums;
    thread_local std::vector<TCandidateColumns> rows;
    thread_local std::vector<const TLeader*> distinct;
    bool summed = false;
    for (const auto& race : races) {
        TPercentages& figures = *race->seats->figures;
        if (race->counted) {
            for (const auto& entry : race->ballot->entries)
                ForEachEntryCandidate(*race, *entry, [&](TLeader* leader) {
                    for (int column = vcCommitted; column <= vcUndecided; ++column)
                        figures.AddVotes(0.0, leader, column, true, -1, false);
                });
            figures.Recompute(figures.mode);
            continue;
        }
        if (!WriteOverYesterdaysLists(*race, people.get(), figures)) {
            // Each candidate's columns, in ballot order (a candidate may stand for two entries).
            rows.clear();
            distinct.clear();
            for (const auto& entry : race->ballot->entries) {
                const TParty* electorate = race->closed == 1 ? entry->party : nullptr;
                ForEachEntryCandidate(*race, *entry, [&](TLeader* leader) {
                    TCandidateColumns& row = rows.emplace_back();
                    row.candidate = leader;
                    if (people && electorate) {
                        // A closed race counts only its party's electorate.
                        for (const auto& block : people->blocks)
                            if (block->candidate == leader && block->kind >= vcCommitted &&
                                block->kind <= vcUndecided && block->party == electorate)
                                row.amounts[block->kind] += block->size;
                    } else if (people) {
                        if (!summed) SumColumnsByCandidate(*people, sums);
                        summed = true;
                        for (const TCandidateColumns& columns : sums)
                            if (columns.candidate == leader) {
                                std::copy(std::begin(columns.amounts), std::end(columns.amounts), row.amounts);
                                break;
                            }
                    }
                    if (std::find(distinct.begin(), distinct.end(), leader) == distinct.end())
                        distinct.push_back(leader);
                });
            }
            if (RawListsHoldInOrder(figures, distinct)) {
                WriteRawColumnsInPlace(figures, rows, distinct);
            } else {
                // The figures are filled by these additions alone, so a candidate not added yet is
                // in none of their lists and goes at the end of each without a search.
                figures.Clear();
                for (std::size_t k = 0, first = 0; k < rows.size(); ++k) {
                    TLeader* leader = rows[k].candidate;
                    if (first < distinct.size() && distinct[first] == leader) {
                        ++first;
                        figures.AppendRawColumns(leader, rows[k].amounts);
                    } else {
                        figures.AddRawColumnsToSum(leader, rows[k].amounts);
                    }
                }
            }
        }
        // The column sum once, from the finished lists, and one recomputation at the end: what
        // working both out after every addition leaves.
        figures.FinishSum();
        figures.Recompute(figures.mode);
    }
}

void TPoliticalUnit::SumRaceFigures(TElectionEvent& race)
{
    TSeats& seats = *race.seats;
    seats.seatTotal = 0;
    seats.Reset();
    seats.figures->Clear();
    std::vector<const TPercentages*> parts;
    parts.reserve(subUnits.size());
    for (const auto& sub : subUnits) {
        const TSeats* subSeats = sub->FindSeatsByMethodAndParty(seats.method, race.party);
        if (!subSeats) continue;
        seats.seatTotal += subSeats->seatTotal;
        parts.push_back(subSeats->figures.get());
    }
    seats.figures->AddRawFromEach(parts);
    // One recomputation after the sums, as AddFrom would have made after the last of them.
    if (!parts.empty()) seats.figures->Recompute(seats.figures->mode);
}

void TPoliticalUnit::CalcRaceSeats()
{
    if (kind == TUnitKind::Fundamental) {
        for (const auto& race : races) race->seats->AllocateSeats(false, -1);
        return;
    }
    for (std::size_t k = 0; k < subUnits.size(); ++k) {
        AskForSubUnitsAhead(k);
        subUnits[k]->CalcRaceSeats();
    }
    for (const auto& race : races) SumRaceSeats(*race);
}

namespace {

void AllocateLeafSeats(TPoliticalUnit& unit)
{
    if (unit.kind == TUnitKind::Fundamental) {
        for (const auto& race : unit.races) race->seats->AllocateSeats(false, -1);
        return;
    }
    for (std::size_t k = 0; k < unit.subUnits.size(); ++k) {
        AskForUnitsAhead(unit.subUnits, k);
        AllocateLeafSeats(*unit.subUnits[k]);
    }
}

}  // namespace

void CalcRaceFiguresAndLeafSeats(TPoliticalUnit& unit)
{
    if (unit.kind == TUnitKind::Fundamental) {
        unit.CalcRacePercentages();
        for (const auto& race : unit.races) race->seats->AllocateSeats(false, -1);
        return;
    }
    // CalcRacePercentages' walk, step for step.
    if (!unit.hasRaceList) unit.BuildAggregateRaces();
    bool anyUncounted = false;
    for (const auto& race : unit.races) anyUncounted = anyUncounted || !race->counted;
    for (std::size_t k = 0; k < unit.subUnits.size(); ++k) {
        AskForUnitsAhead(unit.subUnits, k);
        // Below a region whose races are all counted the figures stay as they are; the seats are
        // allocated all the same, as CalcRaceSeats walks every unit.
        if (anyUncounted) CalcRaceFiguresAndLeafSeats(*unit.subUnits[k]);
        else AllocateLeafSeats(*unit.subUnits[k]);
    }
    if (!anyUncounted) return;
    for (const auto& race : unit.races)
        if (!race->counted) unit.SumRaceFigures(*race);
}

void SumRegionSeats(TPoliticalUnit& unit)
{
    if (unit.kind == TUnitKind::Fundamental) return;
    for (const auto& sub : unit.subUnits)
        if (sub->kind != TUnitKind::Fundamental) SumRegionSeats(*sub);
    for (const auto& race : unit.races) unit.SumRaceSeats(*race);
}

void TPoliticalUnit::SumRaceSeats(TElectionEvent& race)
{
    TSeats& seats = *race.seats;
    seats.Reset();
    seats.seatTotal = 0;
    seats.allocated = 0;
    seats.remaining = 0;
    std::vector<TLeader*> leaders;
    for (const auto& entry : race.ballot->entries) {
        if (!entry->party) continue;
        for (TLeader* leader : entry->party->candidates)
            if (std::find(leaders.begin(), leaders.end(), leader) == leaders.end()) leaders.push_back(leader);
    }
    for (const auto& sub : subUnits) {
        const TSeats* subSeats = sub->FindSeatsByMethodAndParty(seats.method, race.party);
        if (!subSeats) continue;
        seats.seatTotal += subSeats->seatTotal;
        seats.allocated += subSeats->allocated;
        seats.remaining += subSeats->remaining;
        // The sums start from the Reset above and only these additions fill them.
        for (std::size_t k = 0; k < leaders.size(); ++k) seats.AddSeatsOf(*subSeats, leaders[k], static_cast<int>(k));
    }
}

void TPoliticalUnit::Save(TStringList& lines) const
{
    TLineWriter out(lines);
    out.Text(name);
    out.Int(static_cast<int>(kind));
    if (!hasSubUnitList) {
        out.Text(NullReference);
    } else {
        out.Int(GetSubUnitCount());
        for (const auto& sub : subUnits) sub->Save(lines);
    }
    if (!hasRaceList) {
        out.Text(NullReference);
    } else {
        out.Int(GetRaceCount());
        for (const auto& race : races) race->Save(lines);
    }
    // A leaf always writes its voter blocks (even none), so "0" only ever means an aggregate's none.
    if (kind == TUnitKind::Fundamental && people) people->Save(lines);
    else if (kind == TUnitKind::Fundamental) TPeople(nullptr).Save(lines);
    else out.Text("0");
    description->Save(lines);
    issues->Save(lines);
    out.Int(reserved);
}

int TPoliticalUnit::Load(const TStringList& lines, int i, TPoliticalUnit* parent_, TGameXml* game_,
                         const TParties* parties)
{
    TIssue::NoteChange();
    TUnitNameIndex::TreeChanged();
    parent = parent_;
    game = game_;
    leafListBuilt = false;
    leafList.clear();
    TLineCursor in(lines, i);
    name = in.Text();
    kind = static_cast<TUnitKind>(in.Int(UnitKindRange));
    subUnits.clear();
    hasSubUnitList = false;
    if (!in.TakeNull()) {
        const int count = in.Count();
        hasSubUnitList = true;
        for (int k = 0; k < count; ++k) {
            auto sub = std::make_unique<TPoliticalUnit>(game, this);
            TPoliticalUnit* added = sub.get();
            subUnits.push_back(std::move(sub));
            in.Nested([&](const TStringList& l, int at) { return added->Load(l, at, this, game, parties); });
        }
    }
    races.clear();
    KeepRaceFinds();
    hasRaceList = false;
    if (!in.TakeNull()) {
        const int count = in.Count();
        hasRaceList = true;
        for (int k = 0; k < count; ++k) {
            auto race = std::make_unique<TElectionEvent>(this);
            in.Nested([&](const TStringList& l, int at) { return race->Load(l, at, parties, this); });
            races.push_back(std::move(race));
            KeepRaceFinds();
        }
    }
    people.reset();
    if (kind == TUnitKind::Fundamental) {
        people = std::make_unique<TPeople>(this);
        in.Nested([&](const TStringList& l, int at) { return people->Load(l, at, parties, this); });
    } else if (TLineCursor(lines, in.Index()).Text() == "0") {
        in.Text();
    } else {
        people = std::make_unique<TPeople>(this);
        in.Nested([&](const TStringList& l, int at) { return people->Load(l, at, parties, this); });
    }
    description = std::make_unique<TPoliticalUnitDescription>();
    in.Nested([&](const TStringList& l, int at) { return description->Load(l, at); });
    issues = std::make_unique<TPoliticalUnitIssues>(this);
    in.Nested([&](const TStringList& l, int at) { return issues->Load(l, at, parties); });
    reserved = in.Int();
    return in.Index();
}
