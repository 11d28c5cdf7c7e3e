/** @file A player's weights over the leaf units: ordered reads and the weighted draw. */
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>


class TPoliticalUnit;
class TStringList;

/** How much each leaf unit is worth to a player's campaign. */
class TElectoralStrategy {
public:
    /** One entry of weight 0 for every leaf unit below unit, depth first. */
    explicit TElectoralStrategy(TPoliticalUnit* unit);
    /** No entries, for Load. */
    TElectoralStrategy();
    ~TElectoralStrategy();
    TElectoralStrategy(const TElectoralStrategy&) = delete;
    TElectoralStrategy& operator=(const TElectoralStrategy&) = delete;

    int Count() const { return static_cast<int>(entries_.size()); }
    int IndexOfUnit(const TPoliticalUnit* unit) const;
    bool GetUnitFlag(const TPoliticalUnit* unit) const;
    void SetUnitFlag(const TPoliticalUnit* unit, bool flag);
    void ClearUnitFlags();
    void SetUnitWeight(const TPoliticalUnit* unit, int weight);
    /**
     * GetUnitFlag, SetUnitFlag and SetUnitWeight for a walk over the units in the order they
     * were listed at the start (depth first): the record made k-th is tried before any look-up.
     */
    bool GetUnitFlagNear(int k, const TPoliticalUnit* unit) const
    {
        if (const TUnitRecord* record = RecordMade(k, unit)) return record->flag;
        return GetUnitFlag(unit);
    }
    void SetUnitFlagNear(int k, const TPoliticalUnit* unit, bool flag)
    {
        if (TUnitRecord* record = RecordMade(k, unit)) {
            record->flag = flag;
            flagsChanged_ = true;
        } else {
            SetUnitFlag(unit, flag);
        }
    }
    void SetUnitWeightNear(int k, const TPoliticalUnit* unit, int weight)
    {
        const TUnitRecord* record = RecordMade(k, unit);
        if (!record) {
            SetUnitWeight(unit, weight);
            return;
        }
        if (!placesKnown_) UpdatePlaces();
        SetNumberAt(record->place, weight);
        resortPending_ = true;
        weightsChanged_ = true;
    }
    /** Whether the records were made for these units, in this order, each once (the walk below needs it). */
    bool MadeFor(const std::vector<TPoliticalUnit*>& units) const;
    /** SetUnitFlagNear(k, units[k], true), after MadeFor(units). */
    void SetFlagMade(std::size_t k)
    {
        records_[k]->flag = true;
        flagsChanged_ = true;
    }
    /**
     * SetUnitWeightNear(k, units[k], weightOf(k, GetUnitFlagNear(k, units[k]))) for every k,
     * after MadeFor(units): a day's weights for every seat without a look-up each. The weights
     * are asked for in the order the entries lie, so weightOf must not depend on its calls' order.
     */
    template <typename WeightOf>
    void SetWeightsInMadeOrder(WeightOf&& weightOf)
    {
        if (records_.empty()) return;
        for (auto& [weight, object] : entries_) {
            const auto& record = *static_cast<const TUnitRecord*>(object);
            weight = weightOf(record.made, record.flag);
        }
        resortPending_ = true;
        prefixKnown_ = false;
        weightsChanged_ = true;
    }
    /**
     * What SetWeightsInMadeOrder does when every weight it would write is the one already there:
     * the weights are ordered again at the next read all the same (the order of equal weights
     * moves with each sort).
     */
    void KeepWeights()
    {
        if (!records_.empty()) resortPending_ = true;
    }
    /**
     * Marks of the flags and of the weights: a mark read again is the same only while nothing
     * has set a flag (or a weight) since, whatever it set, and no two strategies share one.
     */
    std::uint64_t FlagsStamp() const { return Stamp(flagsChanged_, flagsStamp_); }
    std::uint64_t WeightsStamp() const { return Stamp(weightsChanged_, weightsStamp_); }
    /** The unit's own weight, 0 without an entry. */
    int GetUnitWeight(const TPoliticalUnit* unit);
    /** Weight and unit at a rank of the descending order; 0 or null out of range. */
    int GetWeightAt(int index);
    TPoliticalUnit* GetUnitAt(int rank)
    {
        UpdateOrder();
        const TUnitRecord* record = rank >= 0 && rank < Count() ? RecordAt(rank) : nullptr;
        return record ? record->unit : nullptr;
    }
    /** A unit drawn in proportion to its weight; rank 0 when nothing can be drawn. */
    TPoliticalUnit* PickWeightedUnit();

    void Save(TStringList& lines) const;
    int Load(const TStringList& lines, int i, TPoliticalUnit* root);

private:
    struct TUnitRecord {
        TPoliticalUnit* unit = nullptr;
        bool flag = false;
        /** Where the record's entry is in entries_, while placesKnown_. */
        int place = -1;
        /** The record's own place in records_. */
        std::size_t made = 0;
    };

    void AddLeafUnits(TPoliticalUnit* unit);
    /** The records themselves changed: every flag and weight may have. */
    void RecordsChanged()
    {
        flagsChanged_ = true;
        weightsChanged_ = true;
    }
    static std::uint64_t Stamp(bool& changed, std::uint64_t& stamp)
    {
        if (changed) {
            stamp = nextStamp_.fetch_add(1, std::memory_order_relaxed) + 1;
            changed = false;
        }
        return stamp;
    }
    /** Orders the entries again after a weight was set (every read of the order comes here first). */
    void UpdateOrder()
    {
        if (resortPending_) Resort();
    }
    void Resort();
    TUnitRecord* RecordAt(int index) const
    {
        return index >= 0 && index < Count() ? static_cast<TUnitRecord*>(entries_[static_cast<std::size_t>(index)].second)
                                             : nullptr;
    }
    /** A weight written at a place in the order; none outside it. */
    void SetNumberAt(int index, int weight)
    {
        if (index < 0 || index >= Count()) return;
        entries_[static_cast<std::size_t>(index)].first = weight;
        prefixKnown_ = false;
    }
    TUnitRecord* RecordOf(const TPoliticalUnit* unit) const;
    /** The unit's record when it is the k-th made and no unit has two; none otherwise. */
    TUnitRecord* RecordMade(int k, const TPoliticalUnit* unit) const
    {
        if (!indexBuilt_) BuildIndex();
        if (duplicateUnits_ || k < 0 || static_cast<std::size_t>(k) >= records_.size()) return nullptr;
        TUnitRecord* record = records_[static_cast<std::size_t>(k)].get();
        return record->unit == unit ? record : nullptr;
    }
    /** Each unit's record, made again when the records change. */
    void BuildIndex() const;
    /** Each record's place in entries_, made again after the entries move. */
    void UpdatePlaces() const;

    /** Weights in their order, each with its TUnitRecord (owned by records_): sorted where they lie. */
    std::vector<std::pair<int, void*>> entries_;
    std::vector<std::unique_ptr<TUnitRecord>> records_;
    bool resortPending_ = false;
    /**
     * The weights added up rank by rank, while prefixKnown_: the day's draws find their unit by
     * a search instead of adding the weights up again each time.
     */
    std::vector<long long> prefix_;
    /** The wrapped 32-bit sum of the weights, the draw's range, while prefixKnown_. */
    int total_ = 0;
    bool prefixKnown_ = false;
    /** No weight is negative, so the sums only grow, while prefixKnown_. */
    bool prefixRises_ = false;
    void BuildPrefix();
    /**
     * Every weight change and flag of a day looks units up here: a unit's record, whose place
     * follows the order. A unit with two records (a saved list can hold one) is found by a
     * search for its first entry instead.
     */
    mutable std::unordered_map<const TPoliticalUnit*, TUnitRecord*> index_;
    mutable bool indexBuilt_ = false;
    mutable bool duplicateUnits_ = false;
    mutable bool placesKnown_ = false;
    /** A flag or a weight was set since its stamp was last given out. */
    mutable bool flagsChanged_ = true;
    mutable bool weightsChanged_ = true;
    mutable std::uint64_t flagsStamp_ = 0;
    mutable std::uint64_t weightsStamp_ = 0;
    static inline std::atomic<std::uint64_t> nextStamp_{0};
};
