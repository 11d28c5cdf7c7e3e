/** @file Electoral strategy: weights over the leaf units, lazily ordered, and the weighted draw. */
#include "data/activities/electoral_strategy.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <utility>
#include <vector>

#include "data/activities/activity_links.h"
#include "helpers/exchange_sort.h"
#include "helpers/number_helpers.h"
#include "helpers/saved_fields.h"
#include "helpers/saved_lines.h"
#include "platform/string_list.h"

namespace links = activity_links;

TElectoralStrategy::TElectoralStrategy(TPoliticalUnit* unit)
{
    AddLeafUnits(unit);
}

TElectoralStrategy::TElectoralStrategy() = default;

TElectoralStrategy::~TElectoralStrategy() = default;

// Each entry points at a record that records_ owns through a unique_ptr, so the pointers stay
// valid when either vector grows or the entries are sorted.
void TElectoralStrategy::AddLeafUnits(TPoliticalUnit* unit)
{
    if (!unit) return;
    const std::vector<TPoliticalUnit*> leaves = links::LeafUnits(unit);
    entries_.reserve(entries_.size() + leaves.size());
    records_.reserve(records_.size() + leaves.size());
    for (TPoliticalUnit* leaf : leaves) {
        // records_.size() is read before the push, so it is the new record's own index. The place
        // stays -1 until UpdatePlaces fills it in.
        records_.push_back(std::make_unique<TUnitRecord>(TUnitRecord{leaf, false, -1, records_.size()}));
        entries_.emplace_back(0, records_.back().get());
    }
    indexBuilt_ = false;
    placesKnown_ = false;
    prefixKnown_ = false;
    RecordsChanged();
}

TElectoralStrategy::TUnitRecord* TElectoralStrategy::RecordOf(const TPoliticalUnit* unit) const
{
    const int index = IndexOfUnit(unit);
    return index >= 0 ? RecordAt(index) : nullptr;
}

void TElectoralStrategy::BuildIndex() const
{
    index_.clear();
    duplicateUnits_ = false;
    // emplace keeps the first record of a unit and refuses a second, which is how duplicates are
    // noticed. Records without a unit share the null key, so two of them count as duplicates too.
    for (const auto& record : records_)
        if (!index_.emplace(record->unit, record.get()).second) duplicateUnits_ = true;
    indexBuilt_ = true;
}

// Sorting moves the entries but not the records, so this pass over the entries tells each record
// its current rank.
void TElectoralStrategy::UpdatePlaces() const
{
    for (std::size_t k = 0; k < entries_.size(); ++k)
        if (auto* record = static_cast<TUnitRecord*>(entries_[k].second)) record->place = static_cast<int>(k);
    placesKnown_ = true;
}

bool TElectoralStrategy::MadeFor(const std::vector<TPoliticalUnit*>& units) const
{
    // duplicateUnits_ only means something once the index is built.
    if (!indexBuilt_) BuildIndex();
    if (duplicateUnits_ || units.size() != records_.size()) return false;
    for (std::size_t k = 0; k < units.size(); ++k)
        if (records_[k]->unit != units[k]) return false;
    return true;
}

int TElectoralStrategy::IndexOfUnit(const TPoliticalUnit* unit) const
{
    if (!indexBuilt_) BuildIndex();
    // The index knows one record per unit, so with duplicates the entries are searched in their
    // current order, and the answer may change after a sort.
    if (duplicateUnits_) {
        for (int k = 0; k < Count(); ++k)
            if (const TUnitRecord* record = RecordAt(k); record && record->unit == unit) return k;
        return -1;
    }
    const auto found = index_.find(unit);
    if (found == index_.end()) return -1;
    // The record found is right even after a sort, but its place may be stale.
    if (!placesKnown_) UpdatePlaces();
    return found->second->place;
}

bool TElectoralStrategy::GetUnitFlag(const TPoliticalUnit* unit) const
{
    const TUnitRecord* record = RecordOf(unit);
    return record && record->flag;
}

void TElectoralStrategy::SetUnitFlag(const TPoliticalUnit* unit, bool flag)
{
    // A unit without a record is ignored, and the flags' stamp stays the same.
    if (TUnitRecord* record = RecordOf(unit)) {
        record->flag = flag;
        flagsChanged_ = true;
    }
}

void TElectoralStrategy::ClearUnitFlags()
{
    for (const auto& record : records_) record->flag = false;
    flagsChanged_ = true;
}

void TElectoralStrategy::SetUnitWeight(const TPoliticalUnit* unit, int weight)
{
    // The weight is written at the entry's present rank and sorting waits for the next ordered
    // read, so a run of changes costs one sort. An unknown unit gives -1, which SetNumberAt
    // ignores.
    SetNumberAt(IndexOfUnit(unit), weight);
    resortPending_ = true;
    weightsChanged_ = true;
}

void TElectoralStrategy::Resort()
{
    // The order of an exchange sort of the weights, reached in about n log n: every player's
    // strategy is ordered again each round, over every seat of the country. Weights that were in
    // order stay at their ranks, and so do the running sums of the draw.
    const bool ranksKept = ExchangeSortPairs(entries_, TSortDirection::Descending);
    resortPending_ = false;
    // Equal weights can change places even when the weights were already in order, so places are
    // looked up afresh in either case.
    placesKnown_ = false;
    if (!ranksKept) prefixKnown_ = false;
}

int TElectoralStrategy::GetUnitWeight(const TPoliticalUnit* unit)
{
    // Must come before IndexOfUnit, whose result is a rank that sorting would change. For a unit
    // with two entries the descending order makes the heavier one the answer.
    UpdateOrder();
    const int index = IndexOfUnit(unit);
    return index >= 0 && index < Count() ? entries_[static_cast<std::size_t>(index)].first : 0;
}

int TElectoralStrategy::GetWeightAt(int index)
{
    UpdateOrder();
    if (index < 0 || index >= Count()) return 0;
    return entries_[static_cast<std::size_t>(index)].first;
}

void TElectoralStrategy::BuildPrefix()
{
    prefix_.resize(entries_.size());
    // The range wraps in 32 bits as a list's sum does; the running sums do not.
    std::uint32_t wrapped = 0;
    long long sum = 0;
    prefixRises_ = true;
    for (std::size_t rank = 0; rank < entries_.size(); ++rank) {
        const int weight = entries_[rank].first;
        // Unsigned, because wrapping is defined there while signed overflow is not.
        wrapped += static_cast<std::uint32_t>(weight);
        sum += weight;
        prefix_[rank] = sum;
        // One negative weight makes the running sums fall somewhere, and they can then no longer
        // be searched by halves.
        if (weight < 0) prefixRises_ = false;
    }
    total_ = static_cast<int>(wrapped);
    prefixKnown_ = true;
}

TPoliticalUnit* TElectoralStrategy::PickWeightedUnit()
{
    UpdateOrder();
    if (!prefixKnown_) BuildPrefix();
    // With weights 5, 3 and 0 the running sums are 5, 8 and 8 and the draw is 0 to 7: 0 to 4 give
    // rank 0, 5 to 7 give rank 1, and rank 2 is never drawn.
    const long long r = random(total_);
    // The first rank whose running sum passes the draw.
    const auto passes = prefixRises_ ? std::upper_bound(prefix_.begin(), prefix_.end(), r)
                                     : std::find_if(prefix_.begin(), prefix_.end(), [r](long long sum) { return sum > r; });
    // When no sum passes the draw, as with weights that are all 0, rank 0 is used; with no entries
    // GetUnitAt(0) gives null.
    return GetUnitAt(passes != prefix_.end() ? static_cast<int>(passes - prefix_.begin()) : 0);
}

namespace {

/** One entry as saved: its weight, its unit and its flag. */
struct TStrategyEntry {
    int weight = 0;
    TPoliticalUnit* unit = nullptr;
    bool flag = false;
};

using TStrategyCursor = TContextCursor<TPoliticalUnit*>;
using TStrategyEntryField = TSavedField<TStrategyEntry, TStrategyCursor>;

// Load also takes the number of lines per entry from the size of this table.
constexpr TStrategyEntryField StrategyEntryFields[] = {
    TStrategyEntryField::Int("weight", &TStrategyEntry::weight),
    TStrategyEntryField::Ref<&TStrategyEntry::unit, links::TUnitByName>("unit"),
    TStrategyEntryField::Flag("flag", &TStrategyEntry::flag),
};

}  // namespace

void TElectoralStrategy::Save(TStringList& lines) const
{
    TLineWriter(lines).Int(Count());
    // Entries are written in the order they lie in. Save is const and does not carry out a pending
    // sort.
    for (int k = 0; k < Count(); ++k) {
        const TUnitRecord* record = RecordAt(k);
        const TStrategyEntry entry{entries_[static_cast<std::size_t>(k)].first, record ? record->unit : nullptr,
                                   record && record->flag};
        SaveFields(lines, entry, StrategyEntryFields);
    }
}

int TElectoralStrategy::Load(const TStringList& lines, int i, TPoliticalUnit* root)
{
    entries_.clear();
    records_.clear();
    // Stamps handed out before the load must not match afterwards, even if the same values are
    // read back.
    RecordsChanged();
    TStrategyCursor in(lines, i, root);
    const int count = in.Count(static_cast<int>(std::size(StrategyEntryFields)));
    // A negative count would become a huge size once cast, so it is held at 0.
    entries_.reserve(static_cast<std::size_t>(std::max(count, 0)));
    records_.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int k = 0; k < count; ++k) {
        TStrategyEntry entry;
        LoadFields(in, entry, StrategyEntryFields);
        records_.push_back(std::make_unique<TUnitRecord>(TUnitRecord{entry.unit, entry.flag, -1, records_.size()}));
        entries_.emplace_back(entry.weight, records_.back().get());
    }
    // The saved order is not relied on: the first ordered read sorts the entries, and the index,
    // places and running sums are rebuilt when next needed.
    resortPending_ = true;
    prefixKnown_ = false;
    indexBuilt_ = false;
    placesKnown_ = false;
    return in.Index();
}
