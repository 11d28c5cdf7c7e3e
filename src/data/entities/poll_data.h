/** @file TPollData: a poll snapshot, one frozen copy of a race result per unit it covers. */
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "helpers/number_helpers.h"

class TStringList;
class TGameXml;
class TLeader;
class TParty;
class TParties;
class TPercentages;
class TPlayer;
class TPoliticalUnit;
class TSeats;

class TPollData {
public:
    TPollData(TGameXml* game, TPlayer* owner);
    ~TPollData();
    TPollData(const TPollData&) = delete;
    TPollData& operator=(const TPollData&) = delete;

    /** Replaces the copies by copies of the given results. */
    void TakeSnapshot(const std::vector<TSeats*>& results);
    /** Replaces the copies by these, which must be copies made for this snapshot alone. */
    void AdoptSnapshot(std::vector<std::unique_ptr<TSeats>> results);
    /** Makes this hold as many copies as the other (same races) and copies each; the tag and game too. */
    void Assign(const TPollData& other);
    void ClearUnit(const TPoliticalUnit* unit);
    void RollUpUnit(TPoliticalUnit* unit);
    /**
     * RollUpUnit of each unit in turn. A unit whose leaves (all of them among the root's) hold
     * what they held at the last call takes that call's sums again rather than adding them up:
     * a player's poll stands still on most days. The sums come out the same to the last bit.
     */
    void RollUpUnits(const std::vector<TPoliticalUnit*>& units, TPoliticalUnit* root);

    /** The copy of the unit's race; the last copy when no unit is given. */
    TSeats* FindSeats(const TPoliticalUnit* unit) const;
    TPercentages* GetPercentages(const TPoliticalUnit* unit) const;
    int GetCopyCount() const { return static_cast<int>(copies.size()); }
    bool HasCopies() const { return hasCopies; }

    double GetShare(const TLeader* candidate, const TPoliticalUnit* unit, int column, int decimals) const;
    double GetPartyShare(const TParty* party, const TPoliticalUnit* unit, int column, int decimals) const;
    double GetUndecidedTotal(const TPoliticalUnit* unit) const;
    double GetUndecidedShare(const TPoliticalUnit* unit, int decimals) const;
    TLeader* GetCandidateAtRank(const TPoliticalUnit* unit) const;
    TLeader* GetCandidateAtRankN(int rank, const TPoliticalUnit* unit) const;
    TParty* GetPartyAtRank(int rank, const TPoliticalUnit* unit) const;
    TLeader* GetBestRival(const TPoliticalUnit* unit, const TLeader* candidate) const;
    double GetLeadOverRival(const TLeader* candidate, const TPoliticalUnit* unit) const;
    double GetPartyLeadOverRival(const TParty* party, const TPoliticalUnit* unit) const;
    int GetSeatsInUnit(const TLeader* candidate, const TPoliticalUnit* unit) const;
    int GetPartySeatsInUnit(const TParty* party, const TPoliticalUnit* unit) const;
    /** View 1: the candidates' margin; any other view: the parties'. 0 (toss-up) without figures. */
    int GetPollMargin(const TPoliticalUnit* unit, int view, std::string* text) const;
    bool IsTossUp(const TPoliticalUnit* unit, int view, std::string* text) const;
    TColor GetMarginColour(int marginClass, const TParty* party, const TLeader* candidate) const;
    void ListLeadersBySeats(std::vector<TLeader*>& list, const TPoliticalUnit* unit) const;

    int CountSeatsWon(const TLeader* candidate, TPoliticalUnit* unit, int marginClass, bool orBetter,
                      bool countedOnly) const;
    int CountSeatsLed(const TParty* party, TPoliticalUnit* unit, int marginClass, bool orBetter) const;
    int GetDeclaredSeats(const TLeader* candidate, const TPoliticalUnit* unit) const;
    TParty* GetPartyAtSeatRank(int rank, TPoliticalUnit* unit) const;
    void ListPartiesWithMostSeats(std::vector<TParty*>& list, TPoliticalUnit* unit) const;

    void Save(TStringList& lines) const;
    int Load(const TStringList& lines, int i, const TParties* parties);
    void Relink(TPoliticalUnit* root, const TParties* parties);

    TGameXml* game = nullptr;
    TPlayer* owner = nullptr;
    std::vector<std::unique_ptr<TSeats>> copies;
    bool hasCopies = false;
    int tag = 0;

private:
    struct TRollUpMemo;
    /** What the last RollUpUnits read from the leaves and the sums it gave; none before the first. */
    std::unique_ptr<TRollUpMemo> rollUpMemo_;
    /**
     * The first copy of each unit name, with its place. Each look-up checks the copy it finds
     * there, and a copy that has moved or changed its unit rebuilds the index.
     */
    mutable std::unordered_map<std::string, std::pair<std::size_t, const TSeats*>> index_;
    /**
     * What the name index gave for each unit asked about, kept until the name index is made
     * again; checked as an index entry is. The day's polls look every unit up many times.
     */
    mutable std::unordered_map<const TPoliticalUnit*, std::pair<std::size_t, const TSeats*>> byUnit_;
};
