/** @file Electoral strategy: weights over the leaf units, lazily ordered, and the weighted draw. */
#include "data/activities/electoral_strategy.h"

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

void TElectoralStrategy::AddLeafUnits(TPoliticalUnit* unit)
{
    if (!unit) return;
    const std::vector<TPoliticalUnit*> leaves = links::LeafUnits(unit);
    // The room for them all at once: the list's own growth of ten at a time would copy it anew
    // every ten seats.
    entries_.ReserveStorage(entries_.Count + static_cast<int>(leaves.size()));
    records_.reserve(records_.size() + leaves.size());
    for (TPoliticalUnit* leaf : leaves) {
        records_.push_back(std::make_unique<TUnitRecord>(TUnitRecord{leaf, false}));
        entries_.Add(0, records_.back().get());
    }
    indexBuilt_ = false;
    placesKnown_ = false;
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
    for (const auto& record : records_)
        if (!index_.emplace(record->unit, record.get()).second) duplicateUnits_ = true;
    indexBuilt_ = true;
}

void TElectoralStrategy::UpdatePlaces() const
{
    for (int k = 0; k < entries_.Count; ++k)
        if (TUnitRecord* record = RecordAt(k)) record->place = k;
    placesKnown_ = true;
}

int TElectoralStrategy::IndexOfUnit(const TPoliticalUnit* unit) const
{
    if (!indexBuilt_) BuildIndex();
    if (duplicateUnits_) {
        for (int k = 0; k < entries_.Count; ++k)
            if (const TUnitRecord* record = RecordAt(k); record && record->unit == unit) return k;
        return -1;
    }
    const auto found = index_.find(unit);
    if (found == index_.end()) return -1;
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
    if (TUnitRecord* record = RecordOf(unit)) record->flag = flag;
}

void TElectoralStrategy::ClearUnitFlags()
{
    for (const auto& record : records_) record->flag = false;
}

void TElectoralStrategy::SetUnitWeight(const TPoliticalUnit* unit, int weight)
{
    entries_.SetNumber(IndexOfUnit(unit), weight);
    resortPending_ = true;
}

void TElectoralStrategy::Resort()
{
    // The order of the list's own sort, reached in about n log n: every player's strategy is
    // ordered again each round, over every seat of the country.
    order_.clear();
    for (int k = 0; k < entries_.Count; ++k) order_.emplace_back(entries_.GetNumber(k), entries_.GetObject(k));
    ExchangeSortPairs(order_, TSortDirection::Descending);
    entries_.Clear();
    for (const auto& [weight, record] : order_) entries_.Add(weight, record);
    entries_.Sorted = true;
    entries_.Direction = TSortDirection::Descending;
    resortPending_ = false;
    placesKnown_ = false;
}

int TElectoralStrategy::GetUnitWeight(const TPoliticalUnit* unit)
{
    UpdateOrder();
    const int index = IndexOfUnit(unit);
    return index >= 0 ? entries_.GetNumber(index) : 0;
}

int TElectoralStrategy::GetWeightAt(int index)
{
    UpdateOrder();
    if (index < 0 || index >= entries_.Count) return 0;
    return entries_.GetNumber(index);
}

TPoliticalUnit* TElectoralStrategy::PickWeightedUnit()
{
    UpdateOrder();
    const int r = random(entries_.Sum());
    int sum = 0;
    for (int rank = 0; rank < entries_.Count; ++rank) {
        sum += entries_.GetNumber(rank);
        if (sum > r) return GetUnitAt(rank);
    }
    return GetUnitAt(0);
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

constexpr TStrategyEntryField StrategyEntryFields[] = {
    TStrategyEntryField::Int("weight", &TStrategyEntry::weight),
    TStrategyEntryField::Ref<&TStrategyEntry::unit, links::TUnitByName>("unit"),
    TStrategyEntryField::Flag("flag", &TStrategyEntry::flag),
};

}  // namespace

void TElectoralStrategy::Save(TStringList& lines) const
{
    TLineWriter(lines).Int(entries_.Count);
    for (int k = 0; k < entries_.Count; ++k) {
        const TUnitRecord* record = RecordAt(k);
        const TStrategyEntry entry{entries_.GetNumber(k), record ? record->unit : nullptr, record && record->flag};
        SaveFields(lines, entry, StrategyEntryFields);
    }
}

int TElectoralStrategy::Load(const TStringList& lines, int i, TPoliticalUnit* root)
{
    entries_.Clear();
    records_.clear();
    TStrategyCursor in(lines, i, root);
    const int count = in.Count(static_cast<int>(std::size(StrategyEntryFields)));
    entries_.ReserveStorage(count);
    records_.reserve(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k) {
        TStrategyEntry entry;
        LoadFields(in, entry, StrategyEntryFields);
        records_.push_back(std::make_unique<TUnitRecord>(TUnitRecord{entry.unit, entry.flag}));
        entries_.Add(entry.weight, records_.back().get());
    }
    resortPending_ = true;
    indexBuilt_ = false;
    placesKnown_ = false;
    return in.Index();
}
