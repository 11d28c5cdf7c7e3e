/** @file TPoliticalUnit: the region tree, with each unit's description, issue table, races and voters. */
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/entities/codes.h"
#include "data/entities/issue.h"
#include "helpers/number_list.h"
#include "helpers/owned_list.h"
#include "platform/string_list.h"

class TBallot;
class TElectionEvent;
class TGameXml;
class TIssue;
class TLeader;
class TParty;
class TParties;
class TPeople;
class TPoliticalUnit;
class TSeats;
class TKeptUnitNames;

struct TMapPoint {
    int x = 0;
    int y = 0;
};

/** Names, texts and map outline of a unit. */
class TPoliticalUnitDescription {
public:
    void AddDescriptionLine(const std::string& text) { lines.Add(text); }
    void AddMapPoint(const TMapPoint& point) { outline.push_back(point); }
    /** (0, 0) out of range. */
    TMapPoint GetMapPoint(int index) const;
    int GetPointCount() const { return static_cast<int>(outline.size()); }
    /** The display name when it is not empty, else the name. */
    std::string GetDisplayName() const { return displayName.empty() ? name : displayName; }

    void Save(TStringList& out) const;
    int Load(const TStringList& in, int i);

    TStringList lines;
    std::vector<TMapPoint> outline;
    std::string displayName;
    std::string layer;
    std::string name;
    std::string abbreviation;
    double population = 0.0;
    double eligibleVoters = 0.0;
    std::string capital;
    std::string motto;
    std::string logo;
    std::string delegationMajorityParty;
    std::string nickname;
    std::string blurb;
    int yearOfEntry = 0;
    std::string governorParty;
    std::string governorId;
    std::string governorName;
    std::string governorTitle;
    int pollCloseTime = 0;
    TMapPoint abbreviationPosition;
};

/** The issues that matter in a unit, their weights and the candidates' momentum there. */
class TPoliticalUnitIssues {
public:
    explicit TPoliticalUnitIssues(TPoliticalUnit* unit_);
    ~TPoliticalUnitIssues();
    TPoliticalUnitIssues(const TPoliticalUnitIssues&) = delete;
    TPoliticalUnitIssues& operator=(const TPoliticalUnitIssues&) = delete;

    void AddIssue(std::unique_ptr<TIssue> issue);
    int GetIssueCount() const { return static_cast<int>(entries.size()); }
    TIssue* GetIssue(int index) const;
    /** By issue name (the issues file's id); none when absent. */
    TIssue* FindIssue(const std::string& issueName) const;
    /** The same entry as a find by the id's text, found by the id's number. */
    TIssue* FindIssue(const TIssueId& id) const;
    TIssue* GetNextIssue(const std::string& issueName) const;
    TIssue* GetPreviousIssue(const std::string& issueName) const;
    double GetAverageWeight() const;
    /** An entry drawn by weight; reports and gives none when nothing can be drawn. */
    TIssue* GetRandomWeightedIssue() const;
    /** The mean position over the policy entries; not a number when there is none. */
    double GetWeightedPosition(bool weighted) const;

    int SetLocalMomentum(TLeader* leader, double value);
    /** Appends a leader's local momentum to a list the caller knows does not hold the leader. */
    void AppendLocalMomentum(TLeader* leader, double value)
    {
        NoteTableChange();
        localMomentum.Add(value, leader);
    }
    // Inline: the round asks every seat for every player's figure several times a day.
    double GetLocalMomentum(const TLeader* leader) const
    {
        const int k = localMomentum.IndexOfObject(leader);
        return k < 0 ? 0.0 : localMomentum.GetNumber(k);
    }
    double GetLocalMomentumAt(int index) const;

    /**
     * The players' momentum, effect and local momentum figures of this unit and every unit below.
     * With a change count, only what was written after it is worked out again: the caller vouches
     * that every figure was worked out, for the same players, at that count or later.
     */
    void RecalcPlayerIssueValues(int playerCount, std::uint64_t since = 0);
    /**
     * Moves on with every call of RecalcPlayerIssueValues, which writes the local momentum lists
     * without moving the issues' change count: a figure read from those lists is good while both
     * counts stay where they were.
     */
    static std::uint64_t ValuesWorkedOutCount();
    void DecayIssueMomentum();
    /**
     * The change count just after the table changed as a whole (made, loaded, an entry added,
     * a local momentum written, the unit's kind or sub-units changed).
     */
    std::uint64_t TableChangedAt() const { return tableChangedAt; }
    void NoteTableChange();

    void Save(TStringList& lines) const;
    int Load(const TStringList& lines, int i, const TParties* parties);

    int reserved = 0;
    std::vector<std::unique_ptr<TIssue>> entries;
    TNumberList<double> localMomentum;
    TPoliticalUnit* unit = nullptr;
    /**
     * Kept by the players' issue values: for how many players every momentum and effect list of
     * the table was last found to begin with the players' leaders, in player order (-1: not known).
     */
    int listsInOrderFor = -1;

    /**
     * What was written to the entries since the sweeps last read them. Entries come in through
     * AddIssue or Load; a list changed otherwise (in length or storage, or an entry let go) is
     * told of the record again, every entry taken as written.
     */
    TEntryWrites& EntryWrites()
    {
        if (!CurrentEntryWrites()) ReportEntryWrites();
        return entryWrites;
    }
    /** The record as it stands, for a look at it that changes nothing; none while it is to be told again. */
    const TEntryWrites* CurrentEntryWrites() const
    {
        if (entryWrites.lost || entries.size() != reportingCount || entries.data() != reportingData) return nullptr;
        return &entryWrites;
    }

private:
    std::uint64_t tableChangedAt = 0;
    void ReportEntryWrites();
    TEntryWrites entryWrites;
    std::size_t reportingCount = 0;
    const void* reportingData = nullptr;
};

class TPoliticalUnit {
public:
    TPoliticalUnit(TGameXml* game, const std::string& name, TPoliticalUnit* parent);
    /** An empty unit for the saved-game reader. */
    TPoliticalUnit(TGameXml* game, TPoliticalUnit* parent);
    ~TPoliticalUnit();
    TPoliticalUnit(const TPoliticalUnit&) = delete;
    TPoliticalUnit& operator=(const TPoliticalUnit&) = delete;

    /** A fundamental unit always has its voter blocks, an aggregate has none. */
    void SetKind(TUnitKind newKind);

    int GetSubUnitCount() const { return static_cast<int>(subUnits.size()); }
    TPoliticalUnit* GetSubUnit(int index) const;
    /** Appends (and owns) a sub-unit; the unit becomes an aggregate. */
    TPoliticalUnit* AddSubUnit(std::unique_ptr<TPoliticalUnit> unit);
    TPoliticalUnit* FindSubUnitByName(const std::string& unitName) const;
    int IndexOfSubUnit(const std::string& unitName) const;
    TPoliticalUnit* FindUnit(const std::string& unitName);
    // Inline: a day's sweeps over every seat ask for these hundreds of thousands of times.
    int GetLeafUnitCount()
    {
        if (!leafListBuilt) RebuildLeafList();
        return static_cast<int>(leafList.size());
    }
    TPoliticalUnit* GetLeafUnit(int index)
    {
        if (index < 0 || index >= GetLeafUnitCount()) return nullptr;
        return leafList[static_cast<std::size_t>(index)];
    }
    /** The leaf units, in the order GetLeafUnit gives them. */
    const std::vector<TPoliticalUnit*>& LeafUnits()
    {
        if (!leafListBuilt) RebuildLeafList();
        return leafList;
    }
    void CollectUnits(std::vector<TPoliticalUnit*>& list);
    void AddLeafNamesToList(TStringList& list);
    void ListSubUnits(TStringList& list) const;
    void ListLeafUnits(TStringList& list);
    std::string GetKindText() const;

    int GetRaceCount() const { return static_cast<int>(races.size()); }
    TElectionEvent* GetRace(int index) const;
    /** Appends (and owns) a race, whose party is set by then. */
    TElectionEvent* AddRace(std::unique_ptr<TElectionEvent> race);
    /** The first race of the party (none: the general race). */
    TElectionEvent* FindRace(const TParty* party) const { return party ? FindPartyRace(*party) : generalRace_; }
    /** FindRace(nullptr)->ballot: the general race's ballot (none without a general race). */
    TBallot* GetGeneralBallot() const { return generalBallot_; }
    TSeats* FindSeatsByMethodAndParty(TSeatMethod method, const TParty* party) const;
    void BuildAggregateRaces();
    int CountLeafRacesByOffYear(bool offYear, const TParty* party);

    /**
     * Calls f (const TPoliticalUnit&) for each seat the unit stands for: its leaves, or the unit
     * itself when it has no sub-units (a region that is one seat).
     */
    template <typename F>
    void ForEachSeat(F&& f) const
    {
        if (subUnits.empty()) {
            f(*this);
            return;
        }
        for (const auto& sub : subUnits) sub->ForEachSeat(f);
    }
    /**
     * The seats of every seat's general race added up, whatever methods they use: an aggregate
     * keeps one race per method, and its first holds only the seats of that method.
     */
    int GetGeneralSeatTotal() const;
    /** The majority of GetGeneralSeatTotal (TSeats::MajorityOf). */
    int GetGeneralMajority() const;
    /** The candidate's seats in every seat's general race (the counted result once it is counted). */
    int CountGeneralSeats(const TLeader* candidate) const;
    /** Every seat's general race is an off-year race (a seat without a general race is not). */
    bool IsGeneralOffYear() const;
    /** The party is on the general ballot of at least one of the unit's seats. */
    bool IsPartyOnAnyGeneralBallot(const TParty* party) const;
    int CountLeafRacesOnBallot(const TParty* party, const class TPlayer* player);

    void CalcRacePercentages();
    void CalcRaceSeats();
    /** An aggregate's race: its figures and seat total are the sums of its sub-units' races of its method and party. */
    void SumRaceFigures(TElectionEvent& race);
    /** An aggregate's race: its seats, seat total and counts are the sums of its sub-units' races. */
    void SumRaceSeats(TElectionEvent& race);
    double ShiftSupport(TLeader* to, TLeader* from, int toKind, int fromKind, double percent, TParty* party,
                        bool onBallotOnly, TParty* raceParty);
    void DoMomentumEffects(double factor);
    void ApplyNegativeMomentum(const TNumberList<double>& list);
    void ApplyPositiveMomentum(const TNumberList<double>& list);

    void Save(TStringList& lines) const;
    int Load(const TStringList& lines, int i, TPoliticalUnit* parent, TGameXml* game, const TParties* parties);

    std::unique_ptr<TPeople> people;
    std::string name;
    std::unique_ptr<TPoliticalUnitDescription> description;
    TGameXml* game = nullptr;
    int reserved = 0;
    TPoliticalUnit* parent = nullptr;
    std::vector<std::unique_ptr<TPoliticalUnit>> subUnits;
    bool hasSubUnitList = false;
    std::vector<TPoliticalUnit*> leafList;
    bool leafListBuilt = false;
    /** Changed through AddRace and Load only; a race's party is not written once it is in the list. */
    TOwnedList<TElectionEvent, TPoliticalUnit> races;
    bool hasRaceList = false;
    std::unique_ptr<TPoliticalUnitIssues> issues;
    TUnitKind kind = TUnitKind::Fundamental;

private:
    /** A party's first race, kept in the slot of the party's number. */
    struct TRaceFind {
        const TParty* party = nullptr;
        TElectionEvent* race = nullptr;
    };
    /** Works out the kept finds of FindRace again from the races as they are now. */
    void KeepRaceFinds();
    TElectionEvent* SearchRace(const TParty* party) const;
    TElectionEvent* FindPartyRace(const TParty& party) const;
    TElectionEvent* generalRace_ = nullptr;
    TBallot* generalBallot_ = nullptr;
    std::array<TRaceFind, 8> partyRaces_{};
    /** Every party with a race has its own slot: a party found in no slot has no race. */
    bool partyRacesComplete_ = true;

    void BuildLeafList(std::vector<TPoliticalUnit*>& list);
    void RebuildLeafList();
    void DoMomentumEffectsOn(double factor);
    /** CalcRacePercentages of a fundamental unit: its races' figures from its voter blocks. */
    void CalcLeafRacePercentages();
    /** FindUnit's walk over this unit and every unit below it. */
    TPoliticalUnit* WalkForUnit(const std::string& unitName);
    /** FindUnit's table of names, kept while the trees stay as they are. */
    std::unique_ptr<TKeptUnitNames> keptNames_;
};

/** A region's name as the player reads it: its description's display name, else its name. */
std::string UnitDisplayName(const TPoliticalUnit& unit);
/** The same for a region that may be none, which reads as the empty text. */
inline std::string UnitDisplayName(const TPoliticalUnit* unit) { return unit ? UnitDisplayName(*unit) : std::string(); }
