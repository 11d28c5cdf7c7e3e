/** @file TPercentages: the figures of one race, plain or by preference count, with ranks, leads and ties. */
#pragma once

#include <string>
#include <vector>

#include "data/entities/codes.h"
#include "helpers/number_list.h"

class TStringList;
class TGameXml;
class TLeader;
class TParty;
class TParties;
class TSeats;

/**
 * Columns (TVoteColumn): committed, leaning, undecided and the total (committed plus leaning).
 * The raw columns come from the voter blocks; the computed ones are what everybody reads.
 */
class TPercentages {
public:
    explicit TPercentages(TSeats* owner_) : owner(owner_) {}
    /** Copies every field, the mode and the owner included. */
    TPercentages(const TPercentages& other);
    TPercentages& operator=(const TPercentages&) = delete;

    /** Returns the candidate's position in the column's list, or -1 for a column that is none. */
    int AddVotes(double amount, TLeader* candidate, int column, bool raw, int decimals, bool recompute);
    /**
     * Adds a candidate's raw committed, leaning and undecided amounts, as AddVotes would one
     * column after the other, without recomputing.
     */
    void AddRawColumns(TLeader* candidate, const double (&amounts)[3]);
    /**
     * AddRawColumnsToSum for a candidate that none of the raw lists holds yet: nothing to look
     * up. The column sum waits for FinishSum, as there.
     */
    void AppendRawColumns(TLeader* candidate, const double (&amounts)[3]);
    /**
     * AddRawColumns for a sum made by these adds alone since its Clear, many in a row: the same
     * lists come out, but the column sum waits for FinishSum, called once after the last add.
     */
    void AddRawColumnsToSum(TLeader* candidate, const double (&amounts)[3]);
    void FinishSum();
    /**
     * The raw lists' numbers written over with these rows (committed, leaning and undecided
     * amounts in each list's place k), then FinishSum and Recompute(mode): for raw lists that
     * hold the same n candidates in the same places (the caller has checked).
     */
    void WriteRawRowsInPlace(const double (*rows)[3], int n);
    void Recompute(TFiguresMode newMode);
    void Clear();
    /** Copies the lists, margin and column sum; the mode stays. */
    void Assign(const TPercentages& other);
    void AddFrom(const TPercentages& other);
    /**
     * AddFrom without the recomputation: a run of these followed by one Recompute(mode) gives
     * what a run of AddFrom gives, since the raw sums never read the computed lists.
     */
    void AddRawFrom(const TPercentages& other);
    /** AddRawFrom of each part in turn: the same sums in the same order, checked and finished once. */
    void AddRawFromEach(const std::vector<const TPercentages*>& parts);
    /** The polling error: every raw value moves by n+1 .. 2n-1 percent up or down, then all are rescaled. */
    void AddRandomFluctuation(int bound);

    double GetRawShare(const TLeader* candidate, int column) const;
    double GetShare(const TLeader* candidate, int column, int decimals) const;
    double SumPartyCandidates(const TParty* party, int column) const;
    double GetPartyShare(const TParty* party, int column, int decimals) const;
    int GetCandidateCount(int column) const;
    TLeader* GetCandidate(int index, int column) const;
    double GetValueAt(int index, int column) const;
    TLeader* GetCandidateAtRank(int rank, int decimals = -1) const;
    int GetRankedCount() const;
    TParty* GetPartyAtRank(int rank) const;
    double GetLeadOverNext(int rank, int decimals) const;
    double GetPartyLeadOverNext(int rank, int decimals) const;
    double GetHowMuchAhead(const TLeader* candidate, int decimals) const;
    double GetPartyHowMuchAhead(const TParty* party, int decimals) const;
    /** The best-ranked candidate still in the race other than the given one; none when there is none. */
    TLeader* GetBestRival(const TLeader* candidate, int decimals) const;

    void UpdateMargin();
    /** What UpdateMargin would store, into these; they stay as they are where it would store nothing. */
    void DescribeMargin(TMarginClass& marginClassOut, std::string& marginTextOut) const;
    TMarginClass GetMarginClass();
    std::string GetMarginText();
    bool FindTiedLeaders(std::vector<TLeader*>& list, bool final, int decimals) const;
    /**
     * FindTiedLeaders(list, false, -1) and the candidate ranked first, for figures whose computed
     * total list holds each candidate once: ranked from that list, without keeping the ranks.
     * False, with nothing found, where two totals are equal or not numbers (the list's own sort
     * orders those), or the first is none.
     */
    bool FindTiedLeadersOfDistinct(std::vector<TLeader*>& list, TLeader*& first) const;
    double ReadVoterFlow(const std::string& givingParty, const std::string& receivingParty) const;

    void Save(TStringList& lines) const;
    int Load(const TStringList& lines, int i, const TParties* parties);

    /** The game through the owner's race, or none for figures that are not linked yet. */
    TGameXml* Game() const;

    TNumberList<double> computedTotal;
    TNumberList<double> computedUndecided;
    TNumberList<double> computedLeaning;
    TNumberList<double> computedCommitted;
    TNumberList<double> rawTotal;
    TNumberList<double> rawUndecided;
    TNumberList<double> rawLeaning;
    TNumberList<double> rawCommitted;
    TMarginClass marginClass = TMarginClass::Tie;
    std::string marginText;
    double columnSum = 0.0;
    TFiguresMode mode = TFiguresMode::Plain;
    TSeats* owner = nullptr;

private:
    TNumberList<double>* Computed(int column);
    const TNumberList<double>* Computed(int column) const;
    void ClearCaches() const;
    void UpdateColumnSum();
    /** The raw lists hold the same candidates, each once, in the same order, unsorted. */
    bool RawListsLineUp() const;
    /** The other's raw lists hold this one's candidates in the same places. */
    bool RawListsMatch(const TPercentages& other) const;
    /** AddRawFrom's sums made in the lists themselves, for lists that line up and match. */
    void AddRawInPlace(const TPercentages& other);
    /** AddRawFrom's sums by the general merge of the lists. */
    void AddRawMerged(const TPercentages& other);
    void BuildRankCache() const;
    void BuildPartyCache() const;

    mutable TNumberList<double> rankCache_;
    mutable bool rankCacheBuilt_ = false;
    mutable TNumberList<double> partyCache_;
    mutable bool partyCacheBuilt_ = false;
};
