/** @file TElectionEvent, TBallot and TOnBallot: the races of a unit and who stands in them. */
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/entities/codes.h"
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

    TParty* party = nullptr;
    std::string candidateName;
    bool onBallot = false;
    bool ballotDrive = false;
    int ballotProgress = 0;
    int pointsRequired = 0;
    std::string candidateLabel;
    bool strengthUpgrade = false;
    int strengthUpgradeProgress = 0;
    int strength = 0;
    int fundraising = 0;
    int unnamedInt = 100;
    double initialFunds = 0.0;
    double unnamedDouble = 0.0;
    bool targeting = false;
    bool targeted = false;
    int targetingProgress = 0;
    bool groundOperation = false;
    int groundProgress = 0;
    int groundLevel = 0;
    /** The private poll runs in this region. */
    bool pollingActive = false;
    /** A private poll is being set up (it starts running at the next day's tasks). */
    bool pollingSetUp = false;
    int pollingProgress = 0;
    /** The day the tracking poll was set up; saved after the game's other lines (TGameXml::SaveGame). */
    TDateTime pollingDate = 0;
    /** On the player's watchlist. */
    bool watchlist = false;
    /** Put on the watchlist today (cleared with the day's tasks). */
    bool watchlistAdded = false;
    /** A local scandal is being spun. */
    bool spinScandal = false;
    std::string position;
    double highScoreBonus = 0.0;
};

class TBallot {
public:
    explicit TBallot(class TElectionEvent* owner_) : owner(owner_) {}

    /**
     * Appends an entry from the scenario's texts: strength, fundraising and points required are
     * whole numbers and initial funds and the bonus reals (0 when empty); other text raises EConvertError.
     */
    int AddEntry(TParty* party, const std::string& candidateName, bool onBallot, const std::string& candidateLabel,
                 const std::string& strength, const std::string& fundraising, const std::string& initialFunds,
                 const std::string& position, const std::string& highScoreBonus, const std::string& pointsRequired);
    int GetEntryCount() const { return static_cast<int>(entries.size()); }
    TOnBallot* GetEntry(int index) const;
    /** The first entry whose candidate name, or whose party's id, is the text. */
    TOnBallot* FindEntry(const std::string& text) const;
    /** FindEntry(party.id): the party's entry in a general race. */
    TOnBallot* FindPartyEntry(const TParty& party) const;
    /** FindEntry(leader.name): the candidate's entry in a primary or caucus. */
    TOnBallot* FindCandidateEntry(const TLeader& leader) const;
    /**
     * To be called after an entry's candidate name or party is written in place (AddEntry and
     * Load call it themselves): the finds remember what they found until then.
     */
    void NoteEntriesChanged()
    {
        finds_.clear();
        ownFinds_.clear();
        partyFinds_ = {};
    }
    bool IsCandidateOnBallot(const TLeader* candidate) const;
    bool IsPartyOnBallot(const TParty* party) const;

    void Save(TStringList& lines) const;
    int Load(const TStringList& lines, int i, const TParties* parties);

    class TElectionEvent* owner = nullptr;
    std::vector<std::unique_ptr<TOnBallot>> entries;

private:
    /**
     * A text FindEntry found, by the string it was given (the callers pass a leader's name or a
     * party's id, the same string each time) and a copy of its text: every player's sweeps ask
     * every ballot for its entry many times a day.
     */
    struct TFind {
        const std::string* text = nullptr;
        std::string key;
        std::size_t place = 0;
        TOnBallot* entry = nullptr;
    };
    /**
     * An entry found for a party or a leader, by the object: its own entry is checked in place
     * (the party's pointer, the candidate's name), so nothing needs copying or comparing first.
     */
    struct TOwnFind {
        const void* owner = nullptr;
        std::size_t place = 0;
        TOnBallot* entry = nullptr;
    };
    TOnBallot* SearchEntry(const std::string& text, std::size_t& place) const;
    TOnBallot* SearchAndKeep(const std::string& text) const;
    // Out of line, so that a remembered find is read without the search's setting up.
    [[gnu::noinline]] TOnBallot* KeepOwnFind(const void* owner, const std::string& text) const;
    [[gnu::noinline]] TOnBallot* KeepPartyFind(const TParty& party) const;
    mutable std::vector<TFind> finds_;
    mutable std::size_t nextFind_ = 0;
    mutable std::vector<TOwnFind> ownFinds_;
    mutable std::size_t nextOwnFind_ = 0;
    /** Parties' finds, each in the slot of its party's number: one look instead of a walk. */
    mutable std::array<TOwnFind, 8> partyFinds_{};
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
    std::unique_ptr<TBallot> ballot;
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
