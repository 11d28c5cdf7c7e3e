/** @file TGameXml: the one game object, holding the parties, players, issues, region tree and polls. */
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/date_time.h"

class TIssue;
class TLeader;
class TParty;
class TParties;
class TPlayer;
class TPollData;
class TPoliticalUnit;
class TSeats;
class TViceLeader;
class TStringList;

// Activities services: classes
// The game owns these objects outright, so their classes are complete here.
#include "data/activities/ad_types.h"
#include "data/activities/crusader.h"
#include "data/activities/debate.h"
#include "data/activities/economy.h"
#include "data/activities/endorsers.h"
#include "data/activities/interviewer.h"
#include "data/activities/news.h"
#include "data/activities/research.h"
#include "data/activities/scenario_events.h"
// End of activities services: classes

/**
 * The game object. Its fields are read and written directly by the model, the turn engine and
 * the screens. A default-constructed game is bare: tests and the saved-game reader fill it.
 */
class TGameXml {
public:
    TGameXml();
    ~TGameXml();
    TGameXml(const TGameXml&) = delete;
    TGameXml& operator=(const TGameXml&) = delete;

    // ---- Players and look-ups ----------------------------------------------------------------

    /** The player at an index; none out of range. */
    TPlayer* getPlayer(int index) const;
    int GetPlayerCount() const { return static_cast<int>(players.size()); }
    /** The first player whose candidate's name equals the text exactly; none when absent. */
    TPlayer* FindPlayerByLeaderName(std::string_view leaderName) const;

    /** The first game issue with that id (exact); none when absent. */
    TIssue* FindIssue(std::string_view issueId) const;
    int GetIssueCount() const { return static_cast<int>(issues.size()); }
    /** The issue at an index; none out of range (the index used to go unchecked). */
    TIssue* GetIssue(int index) const;

    // ---- Turn-engine services the model relies on --------------------------------------------

    /** Stores every candidate's platform distance to every other (root weights x |difference|). */
    void UpdateLeaderDistances();
    /**
     * Fills a snapshot with a poll of the party's races (the general races for none): each leaf's
     * race copied, blurred by the error, seats allocated and summed into a cleared national copy;
     * the root's aggregate sub-units copied unchanged; the national copy last.
     */
    void ComputePollSeats(TPollData* snapshot, int error, TParty* party);
    /** The argument order of the model's callers, whose first argument is not used. */
    void ComputePollSeats(void* unused, TGameXml* game, TPollData* snapshot, int deviation, TParty* party);
    /** Appends a new national snapshot to the poll history (only the general races are polled). */
    void AddPollSnapshot(TParty* party = nullptr);
    void SaveStartOfDayValues();
    /** Always 1. */
    void SetDaysPerRound();
    void AddSummaryLineForHumans(const std::string& text);
    /** The appeal (-2..+2) of campaigning on an issue (player == focus) or attacking the focus on it. */
    int CalcIssueAppeal(TPoliticalUnit* unit, TPlayer* player, TPlayer* focus, TIssue* issue) const;
    void SetMutualRelations(TLeader* a, TLeader* b, int value);
    /** The pools, party by party, then each player's running mate. */
    void CollectViceLeaders(std::vector<TViceLeader*>& list) const;
    /** Population-weighted issue weights and progress for the root's sub-units and the root. */
    void UpdateRegionalIssueCentres();
    /** Each player's command points of the turn from its headquarters; at least 1. */
    void SetCommandPoints();
    /** Each headquarters learns the number of fundamental units. */
    void InitHqRegionCounts();
    bool HasHumanAfter(const TPlayer* player) const;
    bool HasSeveralHumans() const;

    // ---- Race descriptions, browsing, seat swing, preference winner ---------------------------

    /** The margin class (0 tie .. 4) and text of a race in which `first` leads `second` by `lead`. */
    void GetRaceDescription(double lead, const std::string& first, const std::string& second, int& marginClass,
                            std::string& text, bool counted) const;
    TLeader* GetNextLeaderInParty(TLeader* leader) const;
    TLeader* GetPreviousLeaderInParty(TLeader* leader) const;
    TLeader* GetNextLeaderAcrossParties(TLeader* leader) const;
    TLeader* GetPreviousLeaderAcrossParties(TLeader* leader) const;
    TLeader* GetNextLeaderToShow(TLeader* leader) const;
    TLeader* GetPreviousLeaderToShow(TLeader* leader) const;
    int CountIncumbentSeats(TPoliticalUnit* unit, const TParty* party) const;
    std::string GetSeatSwingText(TPoliticalUnit* unit, TPollData* poll, TParty* party) const;
    TLeader* GetPreferenceWinner(TSeats* seats, bool final, int decimals) const;

    // ---- Preference flows ----------------------------------------------------------------------

    /** The share (percent) of a giving party's eliminated voters that go to a receiving party; 0 when none. */
    double GetVoterFlow(const std::string& givingParty, const std::string& receivingParty) const;
    /** Records a flow; the first one given for a pair is kept, as in the preference-voting file. */
    void AddVoterFlow(const std::string& givingParty, const std::string& receivingParty, double percentage);
    /**
     * Reads the flows of a preference-voting document, once, when the game is made. A percentage
     * that is no number raises EConvertError naming the party.
     */
    void ReadVoterFlows(std::string_view xmlText);

    // ---- Fields --------------------------------------------------------------------------------

    std::unique_ptr<TParties> parties;
    std::vector<std::unique_ptr<TPlayer>> players;
    TPlayer* currentPlayer = nullptr;
    int currentPlayerIndex = -1;
    std::vector<std::unique_ptr<TIssue>> issues;
    std::unique_ptr<TPoliticalUnit> root;
    /** The national poll snapshots, oldest first. */
    std::vector<std::unique_ptr<TPollData>> pollHistory;

    TDateTime startDate = 0;
    TDateTime electionDay = 0;
    TDateTime currentDate = 0;
    TDateTime generalElectionStart = 0;
    int daysPerRound = 1;
    bool primariesOn = false;
    bool fogOfWarOn = false;

    std::string currencySymbol;
    double intraPartyCoefficient = 1.0;
    double interPartyCoefficient = 1.0;
    int momentumDecayChancePerDay = 0;
    int upgradeTime = 0;
    int baseCommandPoints = 0;
    int commandPointsPerCommandStrength = 0;
    int computerDifficulty = 0;
    int publicPollMargin = 0;
    int privatePollMargin = 0;
    int lockMargin = 0;
    int edgeMargin = 0;
    int tieMargin = 0;

    bool turnContinuationFlagOne = false;
    bool turnContinuationFlagTwo = false;

    /** (giving party id, receiving party id) -> percent. */
    std::map<std::pair<std::string, std::string>, double> voterFlows;

    // Activities services: members and methods

    /** A new story numbered with the next story number (the number then rises); the caller owns it. */
    std::unique_ptr<TNewsStory> CreateNewsStory();
    /** A box of the news history; none out of range. */
    TNewsBox* GetNewsBox(int index) const;
    int GetNewsBoxCount() const { return static_cast<int>(newsHistory.size()); }

    /** The number the next news story gets. */
    int nextStoryNumber = 0;
    /** The boxes of the news, one per day, oldest first; each box has this one owner. */
    std::vector<std::unique_ptr<TNewsBox>> newsHistory;
    /** Today's box: one of the history's, not owned; none before the first day. */
    TNewsBox* currentNewsBox = nullptr;
    /** The stories waiting for the next day. */
    std::unique_ptr<TNewsBox> pendingNewsBox = std::make_unique<TNewsBox>(this);
    /** The headline of the campaign's opening story; the daily sort drops stories that still carry it. */
    std::string initialHeadline;

    std::unique_ptr<TEconomy> economy = std::make_unique<TEconomy>(this);
    std::unique_ptr<TScenarioEvents> events = std::make_unique<TScenarioEvents>(this);
    std::unique_ptr<TEndorsersBox> endorsers = std::make_unique<TEndorsersBox>(this);
    std::unique_ptr<TAdTypes> adTypes = std::make_unique<TAdTypes>();
    std::vector<std::unique_ptr<TCrusader>> crusaders;
    std::vector<std::unique_ptr<TDebate>> leaderDebates;
    std::vector<std::unique_ptr<TDebate>> viceLeaderDebates;
    std::vector<std::unique_ptr<TInterviewer>> interviewers;
    /** Released local scandals in play. */
    std::vector<std::unique_ptr<TScandal>> scandals;

    /** Ad power added for a campaign focused on a constituency, or on a region below the root. */
    int bonusLocalizedConstituency = 0;
    int bonusLocalizedRegion = 0;
    /** The scenario's spy cost per turn; each player's spies box takes it, truncated. */
    double spyCostPerTurn = 0.0;

    // End of activities services
};
