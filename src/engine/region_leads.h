/** @file What each player's general poll and the ballots say of every seat, read once while the strategies are updated. */
#pragma once

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <iterator>
#include <cstddef>
#include <memory>
#include <vector>

#include "data/activities/electoral_strategy.h"
#include "data/entities/election_event.h"
#include "data/entities/leader.h"
#include "data/entities/party.h"
#include "data/entities/percentages.h"
#include "data/entities/player.h"
#include "data/entities/political_unit.h"
#include "data/entities/poll_data.h"
#include "data/entities/seats.h"
#include "data/game/game_xml.h"
#include "helpers/number_list.h"

/**
 * The strategies' weights and their targets both read, for each seat, how far the player's party
 * is ahead in the player's general poll, the seat's size in that poll and the party's place on
 * the seat's general ballot; nothing changes polls or ballots between the two. While a table is
 * in force for the game, each player's row is read in one sweep over the root's leaves, each seat
 * once, and kept as it came.
 */
class TRegionLeads {
public:
    /** One seat, as the player's general poll and the seat's general ballot have it. */
    struct TSeat {
        /** The party's lead over its nearest rival (GetPartyLeadOverRival). */
        double lead = 0.0;
        /** The poll's seats there, 0 without a copy of the seat. */
        int seats = 0;
        /** A general race with the party's entry, in a year it is held: the seat can carry a weight. */
        bool contested = false;
        /** A general race with the party on its ballot: the seat can be a target. */
        bool onBallot = false;
    };

    /** A player's seats in the order of the root's leaves. */
    struct TRow {
        const TPollData* poll = nullptr;
        const TParty* party = nullptr;
        std::vector<TSeat> seats;
    };

    explicit TRegionLeads(const TGameXml& game) : game_(game), previous_(current_) { current_ = this; }
    ~TRegionLeads() { current_ = previous_; }
    TRegionLeads(const TRegionLeads&) = delete;
    TRegionLeads& operator=(const TRegionLeads&) = delete;

    /** The table in force for the game, or none. */
    static TRegionLeads* For(const TGameXml& game) { return current_ && &current_->game_ == &game ? current_ : nullptr; }

    /** The row of a player's party in the player's general poll; none without either, or without a root. */
    const TRow* RowFor(const TPlayer& player)
    {
        const TParty* party = player.candidate ? player.candidate->party : nullptr;
        if (!party || !player.generalPoll || !game_.root) return nullptr;
        return &RowOf(*player.generalPoll, party);
    }

    /** poll.GetPartyLeadOverRival(party, region), read once. */
    double Lead(const TPollData& poll, const TParty* party, const TPoliticalUnit* region)
    {
        if (!game_.root || !party) return poll.GetPartyLeadOverRival(party, region);
        const TRow& row = RowOf(poll, party);
        const int leaf = LeafIndex(region);
        return leaf >= 0 && static_cast<std::size_t>(leaf) < row.seats.size()
                   ? row.seats[static_cast<std::size_t>(leaf)].lead
                   : poll.GetPartyLeadOverRival(party, region);
    }

    /** The lists the targets are picked with, kept from one player to the next for their room. */
    struct TTargetScratch {
        std::vector<std::pair<int, int>> regions;
        std::vector<std::pair<int, int>> sorted;
        std::vector<std::size_t> start;
    };
    TTargetScratch& TargetScratch() { return targetScratch_; }

    /**
     * strategy.MadeFor(the root's leaves), asked once while the table is in force: nothing makes
     * a strategy's records or the root's leaves again meanwhile.
     */
    bool MadeForLeaves(const TElectoralStrategy& strategy)
    {
        if (std::find(madeForLeaves_.begin(), madeForLeaves_.end(), &strategy) != madeForLeaves_.end()) return true;
        if (!game_.root || !strategy.MadeFor(game_.root->LeafUnits())) return false;
        madeForLeaves_.push_back(&strategy);
        return true;
    }

    /** The seat asked about next is most likely the root's k-th leaf (the sweeps go in that order). */
    void ExpectLeaf(int k) { expected_ = k; }

    /** What a row holds for a seat, read from the poll and the ballot as the strategies read them. */
    static TSeat ReadSeat(const TPollData& poll, const TParty& party, const TPoliticalUnit& leaf)
    {
        return ReadSeat(poll, party, leaf, [](const TPercentages& figures) { return RankParties(figures); });
    }

    /** ReadSeat, with the ranking of the seat's figures from rank(figures). */
    template <typename Rank>
    static TSeat ReadSeat(const TPollData& poll, const TParty& party, const TPoliticalUnit& leaf, Rank&& rank)
    {
        TSeat seat;
        if (const TSeats* copy = poll.FindSeats(&leaf)) {
            seat.seats = copy->seatTotal;
            if (const TPercentages* figures = copy->figures.get()) seat.lead = PartyLead(*figures, rank(*figures), &party);
        }
        if (const TElectionEvent* general = leaf.FindRace(nullptr)) {
            const TOnBallot* entry = general->ballot->FindPartyEntry(party);
            seat.contested = entry && !general->offYear;
            seat.onBallot = entry && entry->onBallot;
        }
        return seat;
    }

    /**
     * What a party's lead in a seat's figures needs of the parties' ranking, the same for every
     * party asking: every player's poll holds the same copy of most seats.
     */
    struct TRanking {
        enum class TKind : unsigned char {
            /** Nothing counted: every lead is 0. */
            Empty,
            /** Ties, NaNs or too many parties: the ranking itself is asked. */
            Asked,
            /** The first party is plain to see; the second too unless nextAsked. */
            Plain,
        };
        TKind kind = TKind::Asked;
        bool nextAsked = false;
        const TParty* first = nullptr;
        /** The second party when its share is held. */
        const TParty* next = nullptr;
        double firstShare = 0.0;
        /** The second party's share, 0 without one. */
        double nextShare = 0.0;
    };

    /**
     * The ranking from one pass over the total column, without ranking the parties when the
     * first two are plain to see (no tie among them, no NaN).
     */
    static TRanking RankParties(const TPercentages& figures)
    {
        TRanking ranking;
        const TNumberList<double>& column = figures.computedTotal;
        const auto entries = column.Entries();
        // The party sums as the ranking adds them: in the column's order, each party starting
        // from its first value.
        constexpr int most = 16;
        const TParty* parties[most];
        double sums[most];
        int count = 0;
        // Each party's place among the sums by its index in the game's list, -1 for none yet.
        constexpr int indexed = 32;
        signed char placeOf[indexed];
        std::fill(std::begin(placeOf), std::end(placeOf), static_cast<signed char>(-1));
        for (const auto& entry : entries) {
            const auto* leader = static_cast<const TLeader*>(entry.object);
            if (!leader || !leader->party) continue;
            const TParty* of = leader->party;
            const bool byIndex = of->index >= 0 && of->index < indexed;
            int p = byIndex ? placeOf[of->index] : 0;
            if (p < 0) {
                p = count;
            } else if (!byIndex) {
                while (p < count && parties[p] != of) ++p;
            }
            // A place found by index is checked: two parties may share an index in a list being made.
            if (p < count && parties[p] != of) return ranking;
            if (p < count) {
                sums[p] = sums[p] + entry.number;
            } else {
                if (count == most) return ranking;
                if (byIndex) placeOf[of->index] = static_cast<signed char>(count);
                parties[count] = of;
                sums[count++] = entry.number;
            }
        }
        if (count == 0) {
            ranking.kind = TRanking::TKind::Empty;
            return ranking;
        }
        // With distinct sums the ranking's first two are the two largest; a tie or a NaN among
        // them leaves the order to the ranking's own sort.
        const auto largestBut = [&](int skip, bool& plain) {
            int best = -1;
            bool tied = false;
            bool nan = false;
            // A NaN compares as neither larger nor smaller, so it always lands among the ties.
            for (int p = 0; p < count; ++p) {
                if (p == skip) continue;
                if (best < 0 || sums[p] > sums[best]) {
                    best = p;
                    tied = false;
                } else if (!(sums[p] < sums[best])) {
                    tied = true;
                    nan = nan || std::isnan(sums[p]);
                }
            }
            plain = !tied && !nan;
            return best;
        };
        bool plain = false;
        const int first = largestBut(-1, plain);
        if (!plain) return ranking;
        ranking.kind = TRanking::TKind::Plain;
        ranking.first = parties[first];
        ranking.firstShare = PartyShare(figures, parties[first]);
        const int next = largestBut(first, plain);
        ranking.nextAsked = next >= 0 && !plain;
        if (next >= 0 && plain) {
            ranking.next = parties[next];
            ranking.nextShare = PartyShare(figures, parties[next]);
        }
        return ranking;
    }

    /** figures.GetPartyHowMuchAhead(party, -1), given the figures' ranking. */
    static double PartyLead(const TPercentages& figures, const TRanking& ranking, const TParty* party)
    {
        switch (ranking.kind) {
        case TRanking::TKind::Empty:
            return 0.0;
        case TRanking::TKind::Asked:
            return figures.GetPartyHowMuchAhead(party, -1);
        case TRanking::TKind::Plain:
            break;
        }
        if (ranking.first != party) return std::trunc(PartyShare(figures, party) - ranking.firstShare);
        if (ranking.nextAsked) return figures.GetPartyHowMuchAhead(party, -1);
        return std::trunc(ranking.firstShare - ranking.nextShare);
    }

    /** figures.GetPartyHowMuchAhead(party, -1) from one pass over the total column. */
    static double PartyLead(const TPercentages& figures, const TParty* party)
    {
        return PartyLead(figures, RankParties(figures), party);
    }

    /**
     * A party's share as GetPartyShare(party, vcTotal, -1) gives it: its candidates' first
     * listings added in the party's order.
     */
    static double PartyShare(const TPercentages& figures, const TParty* of)
    {
        if (figures.columnSum == 0.0) return 0.0;
        const TNumberList<double>& column = figures.computedTotal;
        const bool listed = column.HasObjects();
        const auto entries = column.Entries();
        double sum = 0.0;
        if (of)
            for (const TLeader* leader : of->candidates) {
                double value = 0.0;
                if (listed)
                    for (const auto& entry : entries)
                        if (entry.object == leader) {
                            value = entry.number;
                            break;
                        }
                sum += value;
            }
        return sum / figures.columnSum * 100.0;
    }

private:
    int LeafIndex(const TPoliticalUnit* region) const
    {
        const int leaves = game_.root->GetLeafUnitCount();
        if (expected_ >= 0 && expected_ < leaves && game_.root->GetLeafUnit(expected_) == region) return expected_;
        for (int k = 0; k < leaves; ++k)
            if (game_.root->GetLeafUnit(k) == region) return k;
        return -1;
    }

    TRow& RowOf(const TPollData& poll, const TParty* party);

    const TGameXml& game_;
    TRegionLeads* previous_;
    int expected_ = -1;
    std::vector<std::unique_ptr<TRow>> rows_;
    /** The ranking of the figures last read for each of the root's leaves. */
    struct TKeptRanking {
        const TPercentages* figures = nullptr;
        TRanking ranking;
    };
    std::vector<TKeptRanking> rankings_;
    TTargetScratch targetScratch_;
    std::vector<const TElectoralStrategy*> madeForLeaves_;
    TRow* last_ = nullptr;
    static inline TRegionLeads* current_ = nullptr;
};

inline TRegionLeads::TRow& TRegionLeads::RowOf(const TPollData& poll, const TParty* party)
{
    if (last_ && last_->poll == &poll && last_->party == party) return *last_;
    for (const auto& row : rows_)
        if (row->poll == &poll && row->party == party) return *(last_ = row.get());
    auto row = std::make_unique<TRow>();
    row->poll = &poll;
    row->party = party;
    const int leaves = game_.root->GetLeafUnitCount();
    row->seats.reserve(static_cast<std::size_t>(leaves));
    // The rankings are kept by seat: where this poll holds the copy another player's row read,
    // its ranking stands (nothing writes a poll while a table is in force).
    rankings_.resize(static_cast<std::size_t>(leaves));
    for (int k = 0; k < leaves; ++k) {
        TKeptRanking& kept = rankings_[static_cast<std::size_t>(k)];
        row->seats.push_back(ReadSeat(poll, *party, *game_.root->GetLeafUnit(k),
                                      [&kept](const TPercentages& figures) -> const TRanking& {
                                          if (kept.figures != &figures) {
                                              kept.ranking = RankParties(figures);
                                              kept.figures = &figures;
                                          }
                                          return kept.ranking;
                                      }));
    }
    rows_.push_back(std::move(row));
    return *(last_ = rows_.back().get());
}
