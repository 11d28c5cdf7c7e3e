/** @file What each player's general poll and the ballots say of every seat, read once while the strategies are updated. */
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cmath>
#include <iterator>
#include <cstddef>
#include <memory>
#include <unordered_map>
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

struct TKeptRow;
struct TKeptStrategyLeads;

/**
 * The strategies' weights and their targets both read, for each seat, how far the player's party
 * is ahead in the player's general poll, the seat's size in that poll and the party's place on
 * the seat's general ballot; nothing changes polls or ballots between the two. While a table is
 * in force for the game, each player's row is read in one sweep over the root's leaves, each seat
 * once, and kept as it came.
 *
 * The rows are kept on the game from one update to the next (TKeptStrategyLeads): a seat whose
 * poll holds the very copy the last update read takes that update's lead and seats again. The
 * copies read are held meanwhile, and a poll never writes a copy someone else holds (it takes
 * one of its own first), so the same copy means the same figures; a player's poll stands still
 * on most days.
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
        /** Given anew whenever a seat reads otherwise than before: rows of one mark are equal. */
        std::uint64_t mark = 0;
    };

    /**
     * What a strategy's weights and targets were last made from, kept on the game: made again
     * from the same row (and target) and the flags they then read, they come out the same.
     */
    struct TStrategyMarks {
        const TElectoralStrategy* strategy = nullptr;
        /** The row and flags the weights were written from, and the weights' stamp after. */
        std::uint64_t weightsRow = 0;
        std::uint64_t weightsFlags = 0;
        std::uint64_t weightsLeft = 0;
        /** The row and target the targets were marked from, and the flags' stamp after. */
        std::uint64_t targetsRow = 0;
        int target = 0;
        std::uint64_t targetsLeft = 0;
        std::uint64_t readIn = 0;
    };

    explicit TRegionLeads(const TGameXml& game);
    ~TRegionLeads();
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

    /** What the strategy's weights and targets were last made from (all 0 the first time). */
    TStrategyMarks& MarksFor(const TElectoralStrategy& strategy);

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
    /** The seats of a kept row read again, each from the poll unless its copy is the one held. */
    void Refresh(TKeptRow& kept);
    /** The rows forget their leads when the parties' candidates have changed since the last update. */
    void CheckParties();

    const TGameXml& game_;
    TRegionLeads* previous_;
    std::shared_ptr<TKeptStrategyLeads> kept_;
    /** This update's number among the game's (see TKeptRow::readIn). */
    std::uint64_t update_ = 0;
    int expected_ = -1;
    /** The rows read in this update. */
    std::vector<TRow*> rows_;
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

/** A row as the strategies' last update left it, with the copies it was read from. */
struct TKeptRow {
    TRegionLeads::TRow row;
    /** Each seat's copy, held while the row keeps its lead (none: read it again). */
    std::vector<std::shared_ptr<const TSeats>> copies;
    /** Where each copy was among its poll's: a new copy is most likely there too. */
    std::vector<std::size_t> places;
    /** The number of the last update that read the row. */
    std::uint64_t readIn = 0;
};

/** The rows and marks of the strategies' last update, kept on the game for the next. */
struct TKeptStrategyLeads {
    std::vector<std::unique_ptr<TKeptRow>> rows;
    std::vector<TRegionLeads::TStrategyMarks> marks;
    /** Every party with its count of candidates, each candidate and its party, as the leads were read under. */
    std::vector<std::uintptr_t> parties;
    std::uint64_t updates = 0;
    std::uint64_t lastMark = 0;
};

inline TRegionLeads::TRegionLeads(const TGameXml& game) : game_(game), previous_(current_)
{
    current_ = this;
    if (!game_.keptStrategyLeads) game_.keptStrategyLeads = std::make_shared<TKeptStrategyLeads>();
    kept_ = game_.keptStrategyLeads;
    update_ = ++kept_->updates;
    CheckParties();
}

inline TRegionLeads::~TRegionLeads()
{
    current_ = previous_;
    // What no update reads any more lets go of its copies; a table within another for the same
    // game leaves that to the outer one, whose rows it may have read.
    for (const TRegionLeads* outer = previous_; outer; outer = outer->previous_)
        if (&outer->game_ == &game_) return;
    auto& rows = kept_->rows;
    rows.erase(std::remove_if(rows.begin(), rows.end(), [this](const auto& row) { return row->readIn < update_; }),
               rows.end());
    auto& marks = kept_->marks;
    marks.erase(std::remove_if(marks.begin(), marks.end(), [this](const auto& m) { return m.readIn < update_; }),
                marks.end());
}

inline void TRegionLeads::CheckParties()
{
    // A lead reads the parties of the figures' candidates and the candidates of the parties.
    std::vector<std::uintptr_t> parties;
    const auto add = [&parties](const void* object) { parties.push_back(reinterpret_cast<std::uintptr_t>(object)); };
    if (game_.parties)
        for (const auto& party : game_.parties->parties) {
            add(party.get());
            parties.push_back(party->candidates.size());
            for (const TLeader* leader : party->candidates) {
                add(leader);
                add(leader ? leader->party : nullptr);
            }
        }
    if (parties == kept_->parties) return;
    kept_->parties = std::move(parties);
    for (const auto& row : kept_->rows)
        for (auto& copy : row->copies) copy.reset();
}

inline TRegionLeads::TStrategyMarks& TRegionLeads::MarksFor(const TElectoralStrategy& strategy)
{
    for (TStrategyMarks& marks : kept_->marks)
        if (marks.strategy == &strategy) {
            marks.readIn = update_;
            return marks;
        }
    TStrategyMarks& marks = kept_->marks.emplace_back();
    marks.strategy = &strategy;
    marks.readIn = update_;
    return marks;
}

inline TRegionLeads::TRow& TRegionLeads::RowOf(const TPollData& poll, const TParty* party)
{
    if (last_ && last_->poll == &poll && last_->party == party) return *last_;
    for (TRow* row : rows_)
        if (row->poll == &poll && row->party == party) return *(last_ = row);
    TKeptRow* kept = nullptr;
    for (const auto& row : kept_->rows)
        if (row->row.poll == &poll && row->row.party == party) kept = row.get();
    if (!kept) {
        kept = kept_->rows.emplace_back(std::make_unique<TKeptRow>()).get();
        kept->row.poll = &poll;
        kept->row.party = party;
        kept->row.mark = ++kept_->lastMark;
    }
    Refresh(*kept);
    kept->readIn = update_;
    rows_.push_back(&kept->row);
    return *(last_ = &kept->row);
}

inline void TRegionLeads::Refresh(TKeptRow& kept)
{
    TRow& row = kept.row;
    const TPollData& poll = *row.poll;
    const TParty& party = *row.party;
    const auto leaves = static_cast<std::size_t>(game_.root->GetLeafUnitCount());
    bool changed = row.seats.size() != leaves;
    row.seats.resize(leaves);
    kept.copies.resize(leaves);
    kept.places.resize(leaves, 0);
    // The rankings are kept by seat: where this poll holds the copy another player's row read,
    // its ranking stands (nothing writes a poll while a table is in force).
    rankings_.resize(leaves);
    // The poll's copies, taken at the first new one to hold, and found by their place.
    TPollSave save;
    bool saveTaken = false;
    std::unordered_map<const TSeats*, std::size_t> placeOf;
    std::size_t next = 0;
    const auto hold = [&](const TSeats* copy, std::size_t& place) -> std::shared_ptr<const TSeats> {
        if (!saveTaken) {
            save = poll.TakeSave();
            saveTaken = true;
        }
        const auto& copies = save.copies;
        const auto at = [&](std::size_t k) { return k < copies.size() && copies[k].get() == copy; };
        if (!at(place)) {
            if (at(next)) {
                place = next;
            } else {
                if (placeOf.empty())
                    for (std::size_t k = copies.size(); k-- > 0;) placeOf[copies[k].get()] = k;
                const auto found = placeOf.find(copy);
                if (found == placeOf.end()) return nullptr;
                place = found->second;
            }
        }
        next = place + 1;
        return copies[place];
    };
    for (std::size_t k = 0; k < leaves; ++k) {
        const TPoliticalUnit& leaf = *game_.root->GetLeafUnit(static_cast<int>(k));
        TSeat& seat = row.seats[k];
        std::shared_ptr<const TSeats>& held = kept.copies[k];
        // The copy held is the one read: its lead and seats stand.
        const TSeats* copy = poll.FindSeats(&leaf);
        if (!copy || held.get() != copy) {
            double lead = 0.0;
            int seats = 0;
            if (copy) {
                seats = copy->seatTotal;
                if (const TPercentages* figures = copy->figures.get()) {
                    TKeptRanking& ranked = rankings_[k];
                    if (ranked.figures != figures) {
                        ranked.ranking = RankParties(*figures);
                        ranked.figures = figures;
                    }
                    lead = PartyLead(*figures, ranked.ranking, &party);
                }
                held = hold(copy, kept.places[k]);
            } else {
                held.reset();
            }
            if (std::bit_cast<std::uint64_t>(lead) != std::bit_cast<std::uint64_t>(seat.lead) || seats != seat.seats) {
                seat.lead = lead;
                seat.seats = seats;
                changed = true;
            }
        }
        bool contested = false;
        bool onBallot = false;
        if (const TElectionEvent* general = leaf.FindRace(nullptr)) {
            const TOnBallot* entry = general->ballot->FindPartyEntry(party);
            contested = entry && !general->offYear;
            onBallot = entry && entry->onBallot;
        }
        if (contested != seat.contested || onBallot != seat.onBallot) {
            seat.contested = contested;
            seat.onBallot = onBallot;
            changed = true;
        }
    }
    if (changed) row.mark = ++kept_->lastMark;
}
