/**
 * @file A what-if result on a private copy of a player's latest poll: percentages wanted for
 * each party (or each candidate of one party in the primaries) and the undecided in one region
 * become votes, spread down to every seat below it in proportion to the support there, and the
 * seats are counted again up to the nation. Nothing in the game changes.
 */
#pragma once

#include <memory>
#include <vector>

#include "data/entities/codes.h"

class TGameXml;
class TLeader;
class TParty;
class TPercentages;
class TPlayer;
class TPollData;
class TPoliticalUnit;

/** The votes one commit gives, candidate by candidate. */
struct TPredictedVotes {
    std::vector<TLeader*> candidates;
    std::vector<double> decided;
    std::vector<double> undecided;
};

class TPrediction {
public:
    /** A copy of the player's general poll or primaries poll. */
    TPrediction(TGameXml& game, TPlayer& player, TPollView mode);
    ~TPrediction();
    TPrediction(const TPrediction&) = delete;
    TPrediction& operator=(const TPrediction&) = delete;

    TPollData& Poll() { return *copy_; }
    const TPollData& Poll() const { return *copy_; }

    /** The figures the count is made against in a region: all its support, undecided included. */
    double VoteBase(const TPoliticalUnit* region) const;

    /**
     * General mode: each party's share of the base goes to its candidates in equal parts, the
     * undecided share to every party alike and within a party to its candidates alike. A party
     * without candidates gets nothing.
     */
    static TPredictedVotes PartyVotes(const TGameXml& game, double voteBase, const std::vector<double>& partyPercent,
                                      double undecidedPercent);
    /** Primaries mode: each candidate of the party its share; the undecided share alike among them. */
    static TPredictedVotes CandidateVotes(const TParty& party, double voteBase,
                                          const std::vector<double>& candidatePercent, double undecidedPercent);

    /** The undecided share and the wanted percentages, added in that order. */
    static double PercentSum(const std::vector<double>& percent, double undecidedPercent);
    /** A prediction is committed only when its percentages add up to 100 at one decimal. */
    static bool MayCommit(const std::vector<double>& percent, double undecidedPercent);

    /** Replaces the region's figures (and those of every seat below it) by the votes, and counts again. */
    void Commit(TPoliticalUnit* region, const TPredictedVotes& votes);

private:
    void Spread(const TPollData& before, TPollData& after, TPoliticalUnit* unit, TLeader* candidate, double value,
                bool undecided) const;
    void Recount(TPoliticalUnit* unit);

    TGameXml& game_;
    TPlayer& player_;
    TPollView mode_;
    std::unique_ptr<TPollData> copy_;
};
