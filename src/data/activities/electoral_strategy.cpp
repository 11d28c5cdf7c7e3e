/** @file Electoral strategy: weights over the leaf units, lazily ordered, and the weighted draw. */
#include "data/activities/electoral_strategy.h"

#include <utility>
#include <vector>

#include "data/activities/activity_links.h"
#include "helpers/exchange_sort.h"
#include "helpers/number_helpers.h"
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
    for (TPoliticalUnit* leaf : links::LeafUnits(unit)) {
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
    ExchangeSortPairs(order_, 1);
    entries_.Clear();
    for (const auto& [weight, record] : order_) entries_.Add(weight, record);
    entries_.Sorted = true;
    entries_.Direction = 1;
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

void TElectoralStrategy::Save(TStringList& lines) const
{
    TLineWriter out(lines);
    out.Int(entries_.Count);
    for (int k = 0; k < entries_.Count; ++k) {
        const TUnitRecord* record = RecordAt(k);
        out.Int(entries_.GetNumber(k));
        out.Ref(links::UnitKey(record ? record->unit : nullptr));
        out.Flag(record && record->flag);
    }
}

int TElectoralStrategy::Load(const TStringList& lines, int i, TPoliticalUnit* root)
{
    entries_.Clear();
    records_.clear();
    TLineCursor in(lines, i);
    const int count = in.Count(3);
    for (int k = 0; k < count; ++k) {
        const int weight = in.Int();
        TPoliticalUnit* unit = links::FindUnit(root, in.Ref());
        const bool flag = in.Flag();
        records_.push_back(std::make_unique<TUnitRecord>(TUnitRecord{unit, flag}));
        entries_.Add(weight, records_.back().get());
    }
    resortPending_ = true;
    indexBuilt_ = false;
    placesKnown_ = false;
    return in.Index();
}
