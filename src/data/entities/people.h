/** @file TPeople and TPerson: the voter blocks of a fundamental unit, and the voter move. */
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <utility>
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
    // Blocks live in blocks of memory of their own, one after another in the order they are
    // made: a seat's blocks, made in one go, are one run of memory that the daily moves and
    // figures read straight through.
    static void* operator new(std::size_t size);
    static void operator delete(void* at) noexcept;

    void Save(TStringList& lines) const;
    int Load(const TStringList& lines, int i, const TParties* parties);

    TLeader* candidate = nullptr;
    TParty* party = nullptr;
    /** A TVoteColumn: committed, leaning, undecided or alienated. */
    TVoteColumn kind = vcUndecided;
    double size = 0.0;
};

class TPeople {
public:
    explicit TPeople(TPoliticalUnit* unit_) : unit(unit_) {}

    void AddPerson(std::unique_ptr<TPerson> block)
    {
        blocks.push_back(std::move(block));
        ForgetBlockIndex();
    }
    /** Adds, last, an empty block of the candidate's voters of the kind within the party's electorate. */
    TPerson* AddEmptyBlock(TLeader* candidate, TParty* party, int kind)
    {
        auto block = std::make_unique<TPerson>();
        block->candidate = candidate;
        block->party = party;
        block->kind = static_cast<TVoteColumn>(kind);
        TPerson* added = block.get();
        AddPerson(std::move(block));
        return added;
    }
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
    void Save(TStringList& lines) const;
    int Load(const TStringList& lines, int i, const TParties* parties, TPoliticalUnit* owner);

    std::vector<std::unique_ptr<TPerson>> blocks;
    double population = 0.0;
    double eligibleVoters = 0.0;
    double total = 0.0;
    TPoliticalUnit* unit = nullptr;

    /**
     * Where the day's voter moves find each of their candidates' blocks of each kind, so that a
     * unit's blocks are looked over again only when they changed (people.cpp keeps it). A block's
     * candidate or kind rewritten, or the list reordered, other than through AddPerson, Load or
     * the moves, must forget it.
     */
    struct TBlockIndex {
        /** The candidates' table it was made for; 0 for none. */
        std::uint64_t madeFor = 0;
        /** How many blocks there were then: a block dropped from the list is seen so too. */
        std::size_t blockCount = 0;
        /** By the table's slot and kind: the first block's place (-1 for none) and how many. */
        std::vector<std::pair<std::int32_t, std::int32_t>> kinds;
    };
    void ForgetBlockIndex() { blockIndex.madeFor = 0; }
    TBlockIndex blockIndex;

private:
    bool StandsOnBallot(const TLeader* rival, const TParty* raceParty) const;
    /** The voters moved, in percent of the unit's. */
    double ShareOfUnit(double moved) const
    {
        if (total == 0.0 || moved == 0.0) return 0.0;
        return moved / total * 100.0;
    }
    /** Returns the voters moved. */
    double Move(TLeader* to, TLeader* from, int toKind, int fromKind, double percent, TParty* party,
                bool onBallotOnly, TParty* raceParty);
};

/**
 * unit.ShiftSupport(to, rival, kind, kind, percent, nullptr, false, nullptr) for each rival in
 * turn and, for each, each kind in turn: the same moves in the same order in every seat below the
 * unit, so the same sizes to the last bit, with each seat's blocks found once for all of them
 * instead of searched for on every move.
 */
void ShiftSupportFromRivals(TPoliticalUnit& unit, TLeader* to, const std::vector<TLeader*>& rivals,
                            std::span<const int> kinds, double percent);
