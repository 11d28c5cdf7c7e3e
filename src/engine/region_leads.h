/** @file Each player's party lead in every seat, worked out once while the strategies are updated. */
#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include "data/entities/political_unit.h"
#include "data/entities/poll_data.h"
#include "data/game/game_xml.h"

/**
 * The strategies' weights and their targets both ask a player's general poll how far the party
 * is ahead in each seat, and nothing changes the polls between the two. While a table is in
 * force for the game, each (poll, party, seat) is asked once and the answer kept as it came.
 */
class TRegionLeads {
public:
    explicit TRegionLeads(const TGameXml& game) : game_(game), previous_(current_) { current_ = this; }
    ~TRegionLeads() { current_ = previous_; }
    TRegionLeads(const TRegionLeads&) = delete;
    TRegionLeads& operator=(const TRegionLeads&) = delete;

    /** The table in force for the game, or none. */
    static TRegionLeads* For(const TGameXml& game) { return current_ && &current_->game_ == &game ? current_ : nullptr; }

    /** poll.GetPartyLeadOverRival(party, region), asked once. */
    double Lead(const TPollData& poll, const TParty* party, const TPoliticalUnit* region)
    {
        const int leaf = LeafIndex(region);
        if (leaf < 0) return poll.GetPartyLeadOverRival(party, region);
        TRow& row = RowOf(poll, party);
        const auto k = static_cast<std::size_t>(leaf);
        if (!row.known[k]) {
            row.leads[k] = poll.GetPartyLeadOverRival(party, region);
            row.known[k] = 1;
        }
        return row.leads[k];
    }

    /** The seat asked about next is most likely the root's k-th leaf (the sweeps go in that order). */
    void ExpectLeaf(int k) { expected_ = k; }

private:
    struct TRow {
        const TPollData* poll = nullptr;
        const TParty* party = nullptr;
        std::vector<double> leads;
        std::vector<char> known;
    };

    int LeafIndex(const TPoliticalUnit* region)
    {
        if (!game_.root) return -1;
        const int leaves = game_.root->GetLeafUnitCount();
        if (leaves != leaves_) {
            leaves_ = leaves;
            leafIndex_.clear();
            for (const auto& row : rows_) {
                row->leads.assign(static_cast<std::size_t>(leaves), 0.0);
                row->known.assign(static_cast<std::size_t>(leaves), 0);
            }
        }
        if (expected_ >= 0 && expected_ < leaves && game_.root->GetLeafUnit(expected_) == region) return expected_;
        if (leafIndex_.empty())
            for (int k = 0; k < leaves; ++k) leafIndex_.emplace(game_.root->GetLeafUnit(k), k);
        const auto found = leafIndex_.find(region);
        return found == leafIndex_.end() ? -1 : found->second;
    }

    TRow& RowOf(const TPollData& poll, const TParty* party)
    {
        if (last_ && last_->poll == &poll && last_->party == party) return *last_;
        for (const auto& row : rows_)
            if (row->poll == &poll && row->party == party) return *(last_ = row.get());
        auto row = std::make_unique<TRow>();
        row->poll = &poll;
        row->party = party;
        row->leads.assign(static_cast<std::size_t>(leaves_), 0.0);
        row->known.assign(static_cast<std::size_t>(leaves_), 0);
        rows_.push_back(std::move(row));
        return *(last_ = rows_.back().get());
    }

    const TGameXml& game_;
    TRegionLeads* previous_;
    int leaves_ = -1;
    int expected_ = -1;
    /** Each leaf's place, made when a seat is not where it was expected. */
    std::unordered_map<const TPoliticalUnit*, int> leafIndex_;
    std::vector<std::unique_ptr<TRow>> rows_;
    TRow* last_ = nullptr;
    static inline TRegionLeads* current_ = nullptr;
};
