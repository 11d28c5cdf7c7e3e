/** @file TPollData: a poll snapshot, one frozen copy of a race result per unit it covers. */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "data/entities/codes.h"
#include "helpers/number_helpers.h"

class TStringList;
class TElectionEvent;
class TGameXml;
class TLeader;
class TParty;
class TParties;
class TPercentages;
class TPlayer;
class TPoliticalUnit;
class TSeats;

/**
 * What a poll saves, taken as it stands: its copies are held, and a held copy is never written
 * (a writer takes one of its own first, as for any shared copy), so the lines can be made later,
 * on another thread, while the game goes on. It is let go of on the game's thread.
 */
struct TPollSave {
    bool hasCopies = false;
    int daysSincePoll = 0;
    std::vector<std::shared_ptr<const TSeats>> copies;

    /** The lines TPollData::Save wrote of the poll when it was taken. */
    void Save(TStringList& lines) const;
};

/**
 * The polls of a save's main file, taken (TPollSave) instead of written while a TPollsTakenFrom
 * stands, each with the line its lines go before; Splice puts them in later, on any thread.
 */
struct TTakenPolls {
    std::vector<std::pair<int, TPollSave>> polls;

    /**
     * The whole text: `text` (the list's, every line ending with its "\n") with each poll's lines
     * before its line, written into the room of `room`.
     */
    std::string Splice(std::string_view text, std::string&& room = {}) const;
};

/**
 * While one stands, on its thread, a poll saved into that very list is taken into `into` rather
 * than written: the polls are most of a save's lines, and theirs can be made while the game goes on.
 */
class TPollsTakenFrom {
public:
    TPollsTakenFrom(const TStringList& lines, TTakenPolls& into);
    ~TPollsTakenFrom();
    TPollsTakenFrom(const TPollsTakenFrom&) = delete;
    TPollsTakenFrom& operator=(const TPollsTakenFrom&) = delete;

private:
    const TStringList* before_;
    TTakenPolls* beforeInto_;
};

/** A player's two poll histories as a save takes them (TPlayer::TakePollHistories). */
struct TPollHistoriesSave {
    std::vector<TPollSave> primary;
    std::vector<TPollSave> general;
    /** The side file's text of the histories as they were taken, written into the room of `room`. */
    std::string Text(std::string&& room = {}) const;
};

class TPollData {
public:
    TPollData(TGameXml* game, TPlayer* owner);
    ~TPollData();
    TPollData(const TPollData&) = delete;
    TPollData& operator=(const TPollData&) = delete;

    /** Replaces the copies by copies of the given results. */
    void TakeSnapshot(const std::vector<TSeats*>& results);
    /** Replaces the copies by these, which must be copies made for this snapshot alone. */
    void AdoptSnapshot(std::vector<std::shared_ptr<TSeats>> results);
    /**
     * Takes the copies out, leaving none: those this snapshot alone held, for refilling; the
     * ones a history entry shares stay with it.
     */
    std::vector<std::shared_ptr<TSeats>> ReleaseCopies();
    /** Makes this hold as many copies as the other (same races) and copies each; the day count and game too. */
    void Assign(const TPollData& other);
    /**
     * Makes this what Assign from the poll would make a new snapshot, holding the poll's own
     * copies where they would be equal to the last bit (a copy in the plain view): neither side
     * writes a shared copy, it takes one of its own first. A copy this already shares with the
     * poll in the same place stays as it is; the copies this let go of and no other snapshot
     * holds are kept by the poll for its next writes.
     */
    void ShareFrom(TPollData& poll);
    /**
     * Right after ShareFrom(poll), which gave this the poll's copies place for place: the places
     * the poll has looked up are this one's too, so they are taken over rather than searched for
     * again (a week's new public poll looks up every seat of the country).
     */
    void TakePlacesFrom(const TPollData& poll);
    /**
     * What ReplaceSeats(unit)->Assign(*source.FindSeats(unit)) does, when both hold a copy of the
     * unit. Where this copy would then be the source's equal to the last bit, in the plain view,
     * it is the source's copy itself: a week's public poll stands in every player's poll for the
     * seats the player does not poll. Neither side writes it while both hold it.
     */
    void StorePlainCopy(const TPoliticalUnit* unit, const TPollData& source);
    /**
     * StorePlainCopy with the source's place of the unit's copy given (PlaceIn), for a source
     * that every player's poll copies from: its places are looked up once for all of them.
     */
    void StorePlainCopy(const TPoliticalUnit* unit, const TPollData& source, std::size_t sourcePlace);
    /** Where the unit's copy stands, for StorePlainCopy from this poll; none gives a place past the copies. */
    std::size_t PlaceIn(const TPoliticalUnit* unit) const { return PlaceOf(unit); }
    /**
     * The race's result as a poll sees it, into the unit's copy when this holds one: moved by the
     * error unless the race has been counted, with its seats allocated on the copy. It is worked
     * out in its place, as on a new copy of the race's result, and the copy keeps its race, names
     * and view, as a TSeats::Assign from that new copy would.
     */
    void StoreBlurredCopy(const TPoliticalUnit* unit, const TElectionEvent& race, int error);
    void ClearUnit(const TPoliticalUnit* unit);
    void RollUpUnit(TPoliticalUnit* unit);
    /**
     * RollUpUnit of each unit in turn. A unit whose leaves (all of them among the root's) hold
     * what they held at the last call takes that call's sums again rather than adding them up:
     * a player's poll stands still on most days. The sums come out the same to the last bit.
     * A unit whose leaves hold the very copies the alike poll's last RollUpUnits read takes that
     * poll's sums (a week's public poll, whose copies every player's poll takes in).
     */
    void RollUpUnits(const std::vector<TPoliticalUnit*>& units, TPoliticalUnit* root,
                     const TPollData* alike = nullptr);

    /**
     * Writes the unit's copy, made its own first, by `tally`, which reads the parts' copies alone.
     * Where the unit's copy and every part's are the very ones the last call read, and that call
     * made the unit a copy of its own, the copy it left comes back instead: a player's poll is
     * tallied every day and mostly stands still.
     */
    void TallyInto(const TPoliticalUnit* unit, const std::vector<const TPoliticalUnit*>& parts,
                   const std::function<void(TSeats&)>& tally);

    /** The copy of the unit's race; the last copy when no unit is given. */
    const TSeats* FindSeats(const TPoliticalUnit* unit) const;
    const TPercentages* GetPercentages(const TPoliticalUnit* unit) const;
    /**
     * FindSeats for a write: a copy this snapshot shares with another (a history entry) is
     * first replaced by one of its own, equal to it, so the other keeps what it held.
     */
    TSeats* EditSeats(const TPoliticalUnit* unit);
    TPercentages* EditPercentages(const TPoliticalUnit* unit);
    /** EditSeats for a writer that then Assigns the whole copy: the shared contents are not copied first. */
    TSeats* ReplaceSeats(const TPoliticalUnit* unit);
    int GetCopyCount() const { return static_cast<int>(copies_.size()); }
    const TSeats& CopyAt(int k) const { return *copies_[static_cast<std::size_t>(k)]; }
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
    /** The primaries: the candidates' margin; the general election: the parties'. A tie (toss-up) without figures. */
    TMarginClass GetPollMargin(const TPoliticalUnit* unit, TPollView view, std::string* text) const;
    bool IsTossUp(const TPoliticalUnit* unit, TPollView view, std::string* text) const;
    TColor GetMarginColour(TMarginClass marginClass, const TParty* party, const TLeader* candidate) const;
    void ListLeadersBySeats(std::vector<TLeader*>& list, const TPoliticalUnit* unit) const;

    int CountSeatsWon(const TLeader* candidate, TPoliticalUnit* unit, TMarginClass marginClass, bool orBetter,
                      bool countedOnly) const;
    int CountSeatsLed(const TParty* party, TPoliticalUnit* unit, TMarginClass marginClass, bool orBetter) const;
    int GetDeclaredSeats(const TLeader* candidate, const TPoliticalUnit* unit) const;
    TParty* GetPartyAtSeatRank(int rank, TPoliticalUnit* unit) const;
    void ListPartiesWithMostSeats(std::vector<TParty*>& list, TPoliticalUnit* unit) const;

    void Save(TStringList& lines) const;
    /** The poll as Save would write it now, for lines made later (see TPollSave). */
    TPollSave TakeSave() const;
    int Load(const TStringList& lines, int i, const TParties* parties);
    void Relink(TPoliticalUnit* root, const TParties* parties);

    TGameXml* game = nullptr;
    TPlayer* owner = nullptr;
    bool hasCopies = false;
    /**
     * The days since the poll, as the polls screen shows them: a public poll of the game is a day
     * old (the players' polls share that from it), and nothing counts on, so a new poll holds 0.
     */
    int daysSincePoll = 0;
    static constexpr int PublicPollDays = 1;

private:
    static constexpr std::size_t NoPlace = static_cast<std::size_t>(-1);
    /** The place of the unit's copy (the last one without a unit), or NoPlace. */
    std::size_t PlaceOf(const TPoliticalUnit* unit) const;
    /**
     * The copy at that place made this snapshot's alone, for a write; without keepContents only
     * what TSeats::Assign does not set (race, names, view) is kept.
     */
    TSeats* Own(std::size_t k, bool keepContents);
    /** The copy let go of joins the spares when no one else holds it and there is room. */
    void Spare(std::shared_ptr<TSeats> copy);
    /** A copy no one else holds, from the spares when there is one; its contents are to be set. */
    std::shared_ptr<TSeats> TakeSpare();
    /** The copies go; each no one else holds joins the spares of `to`. */
    void LetGo(std::vector<std::shared_ptr<TSeats>>& copies, TPollData& to);
    /**
     * The unit's copy made the alike poll's remembered sums, when that poll's memory read the
     * copies this poll's leaves hold now; false leaves the copy as it was.
     */
    bool BorrowSums(const TPollData& alike, TPoliticalUnit* unit, std::size_t place,
                    const std::vector<TPoliticalUnit*>& rootLeaves);
    /**
     * The unit's copy at that place made the remembered sums of a roll-up (`summed`: whether any
     * leaf was summed), by taking that result itself where it can.
     */
    void TakeUnitSums(std::size_t place, const std::shared_ptr<TSeats>& sums, bool summed);
    /** The copies changed places or races: the indexes are made again at the next look-up. */
    void ForgetPlaces() const;
    /** The copy at that place was replaced by another: counted when the place is a leaf's of the last roll-up. */
    void CopyReplaced(std::size_t k)
    {
        if (k < leafPlace_.size() && leafPlace_[k]) ++leafCopiesReplaced_;
    }
    /** By place: whether the last RollUpUnits read a leaf's copy there. */
    std::vector<char> leafPlace_;
    std::uint64_t leafCopiesReplaced_ = 0;

    /**
     * The races' copies; one may be shared with other snapshots and is then only read. Only
     * copies in the plain view are shared.
     */
    std::vector<std::shared_ptr<TSeats>> copies_;
    /** Copies let go of by the history, kept for their storage. */
    std::vector<std::shared_ptr<TSeats>> spares_;
    struct TRollUpMemo;
    /** What the last TallyInto read and left; none when it made no copy of its own. */
    struct TTallyMemo {
        const TPoliticalUnit* unit = nullptr;
        std::shared_ptr<TSeats> before;
        std::vector<std::shared_ptr<TSeats>> parts;
        std::shared_ptr<TSeats> after;
    };
    std::unique_ptr<TTallyMemo> tallyMemo_;
    /** What the last RollUpUnits read from the leaves and the sums it gave; none before the first. */
    std::unique_ptr<TRollUpMemo> rollUpMemo_;
    /**
     * The first copy of each unit name, with its place. Each look-up checks the copy it finds
     * there, and a copy that has changed its unit rebuilds the index; copies that move forget it.
     */
    mutable std::unordered_map<std::string, std::size_t> index_;
    /**
     * What the name index gave for each unit asked about, kept until the name index is made
     * again; checked as an index entry is. The day's polls look every unit up many times.
     */
    static constexpr std::uint64_t NoEntry = ~std::uint64_t{0};
    struct TUnitPlace {
        const TPoliticalUnit* unit = nullptr;
        std::size_t place = 0;
        /** The count of placesForgotten_ the entry was made under; any other is no entry. */
        std::uint64_t made = NoEntry;
    };
    /** An open table (a power of two long) of TUnitPlace: forgetting the places empties it at once. */
    mutable std::vector<TUnitPlace> byUnit_;
    mutable std::size_t byUnitCount_ = 0;
    mutable std::uint64_t byUnitMade_ = 0;
    /** The place byUnit_ gives the unit, or NoPlace. */
    std::size_t KnownPlace(const TPoliticalUnit* unit) const;
    void KeepPlace(const TPoliticalUnit* unit, std::size_t place) const;
    /** Counts the times the places were forgotten: a place found since still holds while it stands. */
    mutable std::uint64_t placesForgotten_ = 0;
};

/**
 * Each constituency of a region with its leading party, margin class and seats in one poll,
 * looked up once: TPollData::CountSeatsLed counts from it, and so do the screens that count
 * for every party and class without searching the poll again each time.
 */
class TSeatTally {
public:
    TSeatTally(const TPollData* poll, TPoliticalUnit* region);
    /**
     * The seats the party leads at the class (or better); a tie counts the tied seats, whoever
     * leads. A proportional seat gives each party the seats of its own allocation, at the edge.
     */
    int CountLed(const TParty* party, TMarginClass marginClass, bool orBetter) const;

private:
    struct TLeaf {
        const TParty* leader = nullptr;
        TMarginClass marginClass = TMarginClass::Tie;
        int seats = 0;
        /** A proportional seat: its parties' seats are shares_[first, last). */
        bool proportional = false;
        std::size_t first = 0;
        std::size_t last = 0;
    };
    std::vector<TLeaf> leaves_;
    std::vector<std::pair<const TParty*, int>> shares_;
};
