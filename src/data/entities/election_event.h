/** @file TElectionEvent, TBallot and TOnBallot: the races of a unit and who stands in them. */
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/entities/codes.h"
#include "helpers/owned_list.h"
#include "platform/date_time.h"

class TStringList;
class TBallot;
class TLeader;
class TParty;
class TParties;
class TPoliticalUnit;
class TSeats;

/** One party (general race) or candidate (primary, caucus) on a ballot, with its local campaign state. */
class TOnBallot {
public:
    /** Strength, plus 1 while the unit is targeted. */
    int GetStrength() const { return strength + (targeted ? 1 : 0); }

    void Save(TStringList& lines) const;
    int Load(const TStringList& lines, int i, const TParties* parties);

    // The daily sweeps over every seat's entries (upkeep, tasks, polls, command points) read the
    // party, the flags, the strength, the funds and the progress: they come first, most of them
    // in the entry's first cache line; the texts come last.

    /** Set when the entry is added or read; the ballot finds its entries by it. */
    TParty* party = nullptr;
    bool onBallot = false;
    bool ballotDrive = false;
    bool strengthUpgrade = false;
    bool targeting = false;
    bool targeted = false;
    bool groundOperation = false;
    /** The private poll runs in this region. */
    bool pollingActive = false;
    /** A private poll is being set up (it starts running at the next day's tasks). */
    bool pollingSetUp = false;
    /** On the player's watchlist. */
    bool watchlist = false;
    /** Put on the watchlist today (cleared with the day's tasks). */
    bool watchlistAdded = false;
    /** A local scandal is being spun. */
    bool spinScandal = false;
    int strength = 0;
    /** How much the region still gives the player's fundraisers, 1..100; it recovers day by day. */
    int fundraisingPotential = 100;
    int fundraising = 0;
    /**
     * The money the candidate has in hand in the region, from the scenario's initial funds on: the
     * party's transfers add to it, and the candidate spends it by chance.
     */
    double candidateFunds = 0.0;
    /** Everything the party has handed to its candidate here: the transfer limit counts it, spending does not. */
    double transferredFunds = 0.0;
    int ballotProgress = 0;
    int pointsRequired = 0;
    int targetingProgress = 0;
    int groundProgress = 0;
    int strengthUpgradeProgress = 0;
    int groundLevel = 0;
    int pollingProgress = 0;
    /** The day the tracking poll was set up; saved after the game's other lines (TGameXml::SaveGame). */
    TDateTime pollingDate = 0;
    double highScoreBonus = 0.0;
    /** Written through TBallot::SetCandidateName once the entry is on a ballot, which finds its entries by it. */
    std::string candidateName;
    std::string candidateLabel;
    std::string position;
};

class TBallot {
public:
    explicit TBallot(class TElectionEvent* owner_);
    ~TBallot();
    TBallot(const TBallot&) = delete;
    TBallot& operator=(const TBallot&) = delete;

    /**
     * Goes up with every change to any ballot's entries, and whenever a ballot is made or
     * dropped (so with every race added or removed): an entry found on a ballot is still the
     * one found there while the count stays where it was.
     */
    static std::uint64_t ChangeCount();

    /**
     * Appends an entry from the scenario's texts: strength, fundraising and points required are
     * whole numbers and initial funds and the bonus reals (0 when empty); other text raises EConvertError.
     */
    int AddEntry(TParty* party, const std::string& candidateName, bool onBallot, const std::string& candidateLabel,
                 const std::string& strength, const std::string& fundraising, const std::string& initialFunds,
                 const std::string& position, const std::string& highScoreBonus, const std::string& pointsRequired);
    /** Exchanges the places of two entries; nothing when either is out of range. */
    void SwapEntries(int a, int b);
    /** Removes (and deletes) the entry at the place; nothing out of range. */
    void RemoveEntry(int index);
    /** Writes the candidate name of one of this ballot's entries (a nominee carried over to the general race). */
    void SetCandidateName(TOnBallot& entry, const std::string& name);
    int GetEntryCount() const { return static_cast<int>(entries.size()); }
    TOnBallot* GetEntry(int index) const;
    /** The first entry whose candidate name, or whose party's id, is the text. */
    TOnBallot* FindEntry(const std::string& text) const;
    /** FindEntry(party.id): the party's entry in a general race. */
    TOnBallot* FindPartyEntry(const TParty& party) const;
    /** FindPartyEntry with the party's number (TParty::index) at hand, inline for the sweeps over every seat. */
    TOnBallot* FindPartyEntry(const TParty& party, int partyIndex) const
    {
        const TPartyFind& find = partyFinds_[static_cast<std::size_t>(partyIndex) % KeptFinds];
        return find.party == &party ? find.entry : FindPartyEntry(party);
    }
    /** FindEntry(leader.name): the candidate's entry in a primary or caucus. */
    TOnBallot* FindCandidateEntry(const TLeader& leader) const;
    bool IsCandidateOnBallot(const TLeader* candidate) const;
    bool IsPartyOnBallot(const TParty* party) const;

    void Save(TStringList& lines) const;
    int Load(const TStringList& lines, int i, const TParties* parties);

    class TElectionEvent* owner = nullptr;
    /**
     * Changed only through this class (an entry's candidate name and party as well, which are
     * written when it is added or read, or by SetCandidateName): the kept finds follow each change.
     */
    TOwnedList<TOnBallot, TBallot> entries;

private:
    /** The party's entry: FindEntry(party->id) when the entries last changed. */
    struct TPartyFind {
        const TParty* party = nullptr;
        TOnBallot* entry = nullptr;
    };
    /**
     * The entry of a candidate name: the key of the name, an entry that carries it (which tells
     * a name from another of the same key) and FindEntry(name) when the entries last changed.
     */
    struct TNameFind {
        std::uint64_t key = 0;
        const TOnBallot* named = nullptr;
        TOnBallot* entry = nullptr;
    };
    static constexpr std::size_t KeptFinds = 8;
    /** Works out the kept finds again from the entries as they are now. */
    void KeepFinds();
    /** KeepFinds' step for one entry, the entries before it being kept already. */
    void KeepFindsOf(TOnBallot& entry);
    /** Each party of the entries in the slot of its number (a party whose slot is taken is searched for). */
    std::array<TPartyFind, KeptFinds> partyFinds_{};
    /** The first distinct candidate names of the entries, in order; a name beyond them is searched for. */
    std::array<TNameFind, KeptFinds> nameFinds_{};
    std::size_t nameFindCount_ = 0;
};

/** One race: the general election in a unit, or one party's primary or caucus there. */
class TElectionEvent {
public:
    TElectionEvent(TPoliticalUnit* unit, TRaceType type);
    /** A general race, for the saved-game reader. */
    explicit TElectionEvent(TPoliticalUnit* unit);
    ~TElectionEvent();
    TElectionEvent(const TElectionEvent&) = delete;
    TElectionEvent& operator=(const TElectionEvent&) = delete;

    /** "GENERAL", "PRIMARY" or "CAUCUS" in any case; none for any other word (a scenario error). */
    static std::optional<TRaceType> ParseElectionType(const std::string& text);
    static std::string GetElectionTypeText(TRaceType type);

    /** The election-day count: hands over, pulls and splits the voters, then allocates the seats for good. */
    void CountVotes();

    /** The count's pull: strength x ground level x max(1, trunc(momentum + 1)) x 0.1 percent, x3 in a caucus. */
    static double GetPullPercent(const TOnBallot& entry, double localMomentum, bool caucus);
    /** A candidate's weight in the split of the undecided: 10 x momentum + 2 x share, at least 1. */
    static double GetSplitWeight(double localMomentum, double totalShare);

    void Save(TStringList& lines) const;
    int Load(const TStringList& lines, int i, const TParties* parties, TPoliticalUnit* unit);

    std::unique_ptr<TSeats> seats;
    /** The race's own for its whole life (a unit keeps its general race's ballot at hand). */
    const std::unique_ptr<TBallot> ballot;
    TDateTime date = 0;
    TRaceType type = TRaceType::General;
    TParty* party = nullptr;
    std::string incumbentParty;
    TPoliticalUnit* unit = nullptr;
    bool counted = false;
    int closed = 0;
    int profileBonus = 0;
    bool offYear = false;

private:
    void CountPrimary();
    void CountGeneral();
    bool IsActive(const TLeader* leader) const;
};
