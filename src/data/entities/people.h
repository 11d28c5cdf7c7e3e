/** @file TPeople and TPerson: the voter blocks of a fundamental unit, and the voter move. */
#pragma once

#include <memory>
#include <vector>

#include "data/entities/codes.h"

class TStringList;
class TLeader;
class TParty;
class TParties;
class TPoliticalUnit;

/** Voters standing in one relation (kind) to one candidate, within one party's electorate. */
class TPerson {
public:
    void Save(TStringList& lines) const;
    int Load(const TStringList& lines, int i, const TParties* parties);

    TLeader* candidate = nullptr;
    TParty* party = nullptr;
    /** A TVoteColumn: committed, leaning, undecided or alienated. */
    int kind = vcUndecided;
    double size = 0.0;
};

class TPeople;

/**
 * A unit's voter blocks grouped by candidate, each group in block order: a pass that looks at
 * one candidate's blocks at a time (a count, a day's voter moves) walks a few blocks instead of
 * all of them. It is a view for one pass: built from the blocks as they are when the pass starts
 * and dropped when it ends, never kept between passes, so a block changed or added by anything
 * else cannot leave it stale. Within the pass only TPeople::MoveVoters adds blocks, and it adds
 * them here too. Sizes are read through the blocks, so moves change nothing here.
 */
class TBlockGroups {
public:
    void Rebuild(const TPeople& people);
    /** The candidate's blocks in block order; none when it has none. */
    const std::vector<TPerson*>* Of(const TLeader* candidate) const;
    /** Records a block just added to the end of the unit's blocks. */
    void Added(TPerson* block);

private:
    /** Added's work; returns the place of the block's group. */
    std::size_t Place(TPerson* block);
    /** The candidate's group's place, or used_ when it has none. */
    std::size_t GroupOf(const TLeader* candidate) const;

    struct TGroup {
        const TLeader* candidate = nullptr;
        std::vector<TPerson*> blocks;
    };
    // The first used_ groups are current; the rest keep their storage for the next unit.
    std::vector<TGroup> groups_;
    std::size_t used_ = 0;
};

class TPeople {
public:
    explicit TPeople(TPoliticalUnit* unit_) : unit(unit_) {}

    void AddPerson(std::unique_ptr<TPerson> block) { blocks.push_back(std::move(block)); }
    /** Reports and gives none out of range. */
    TPerson* GetPerson(int index) const;
    int GetPersonCount() const { return static_cast<int>(blocks.size()); }
    void UpdateTotal();
    double GetTotalFor(const TLeader* candidate) const;
    double SumFor(const TLeader* candidate, int kind, const TParty* party) const;
    /** The first matching block at or after *start (0 without one); moves *start past it. */
    TPerson* FindBlock(const TLeader* candidate, int kind, const TParty* party, int* start = nullptr) const;
    /** Moves voters between blocks; returns the share of the unit's voters moved, in percent. */
    double MoveVoters(TLeader* to, TLeader* from, int toKind, int fromKind, double percent, TParty* party,
                      bool onBallotOnly, TParty* raceParty);
    /**
     * The same move, looking up blocks in groups built from these blocks for the current pass.
     * Inline, so that a caller who has no use for the share does not wait for it.
     */
    double MoveVoters(TBlockGroups& groups, TLeader* to, TLeader* from, int toKind, int fromKind, double percent,
                      TParty* party, bool onBallotOnly, TParty* raceParty)
    {
        return ShareOfUnit(Move(&groups, to, from, toKind, fromKind, percent, party, onBallotOnly, raceParty));
    }

    void Save(TStringList& lines) const;
    int Load(const TStringList& lines, int i, const TParties* parties, TPoliticalUnit* owner);

    std::vector<std::unique_ptr<TPerson>> blocks;
    double population = 0.0;
    double eligibleVoters = 0.0;
    double total = 0.0;
    TPoliticalUnit* unit = nullptr;

private:
    bool StandsOnBallot(const TLeader* rival, const TParty* raceParty) const;
    /** The voters moved, in percent of the unit's. */
    double ShareOfUnit(double moved) const
    {
        if (total == 0.0 || moved == 0.0) return 0.0;
        return moved / total * 100.0;
    }
    /** Returns the voters moved. */
    double Move(TBlockGroups* groups, TLeader* to, TLeader* from, int toKind, int fromKind, double percent,
                TParty* party, bool onBallotOnly, TParty* raceParty);
};
