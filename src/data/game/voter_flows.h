/** @file The preference flows between parties, by party id and by place in a flat table. */
#pragma once

#include <algorithm>
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

/**
 * (giving party id, receiving party id) -> percent, used as a map. A recount asks for the same
 * few pairs for every seat, so beside the map there is a table by party place: a party's place
 * is taken once per recount, then each flow is one read. The table points at the map's values,
 * so a value changed through operator[] is what the table reads; every change of the map's
 * keys goes through this class and marks the table for making again when it is next read (a
 * scenario adds a flow for every pair of parties, one at a time).
 */
class TVoterFlows {
public:
    using TKey = std::pair<std::string, std::string>;
    using TMap = std::map<TKey, double>;

    TVoterFlows() = default;
    TVoterFlows(const TVoterFlows& other) : flows_(other.flows_) {}
    TVoterFlows& operator=(const TVoterFlows& other)
    {
        if (this != &other) {
            flows_ = other.flows_;
            indexed_ = false;
        }
        return *this;
    }

    /** The flow for a pair, made (0) when absent. */
    double& operator[](const TKey& key)
    {
        const auto [at, added] = flows_.try_emplace(key, 0.0);
        if (added) indexed_ = false;
        return at->second;
    }
    /** Records a flow unless the pair has one already. */
    void emplace(const TKey& key, double percentage)
    {
        if (flows_.try_emplace(key, percentage).second) indexed_ = false;
    }
    /** The flow from one party to another; 0 when the scenario gives none. */
    double Flow(const std::string& giving, const std::string& receiving) const
    {
        const auto at = flows_.find({giving, receiving});
        return at == flows_.end() ? 0.0 : at->second;
    }
    TMap::const_iterator find(const TKey& key) const { return flows_.find(key); }
    TMap::const_iterator begin() const { return flows_.begin(); }
    TMap::const_iterator end() const { return flows_.end(); }
    std::size_t size() const { return flows_.size(); }
    bool empty() const { return flows_.empty(); }
    void clear()
    {
        flows_.clear();
        indexed_ = false;
    }

    /** A party's place in the table; -1 when no flow names it. */
    int PlaceOf(std::string_view party) const
    {
        if (!indexed_) Index();
        const auto at = std::lower_bound(parties_.begin(), parties_.end(), party);
        return at != parties_.end() && *at == party ? static_cast<int>(at - parties_.begin()) : -1;
    }
    /** The flow between two places (PlaceOf); 0 when either is -1 or the pair has none. */
    double At(int giving, int receiving) const
    {
        if (giving < 0 || receiving < 0) return 0.0;
        if (!indexed_) Index();
        const double* flow = table_[static_cast<std::size_t>(giving) * parties_.size() + static_cast<std::size_t>(receiving)];
        return flow ? *flow : 0.0;
    }

private:
    void Index() const
    {
        indexed_ = true;
        parties_.clear();
        for (const auto& [key, flow] : flows_) {
            parties_.push_back(key.first);
            parties_.push_back(key.second);
        }
        std::sort(parties_.begin(), parties_.end());
        parties_.erase(std::unique(parties_.begin(), parties_.end()), parties_.end());
        const std::size_t n = parties_.size();
        table_.assign(n * n, nullptr);
        for (auto& [key, flow] : flows_) {
            const auto giving = static_cast<std::size_t>(PlaceOf(key.first));
            const auto receiving = static_cast<std::size_t>(PlaceOf(key.second));
            table_[giving * n + receiving] = &flow;
        }
    }

    TMap flows_;
    // Made from the map when first read after a change of its keys.
    mutable bool indexed_ = false;
    mutable std::vector<std::string> parties_;
    /** Row by giving place, column by receiving place; null where the pair has no flow. */
    mutable std::vector<const double*> table_;
};
