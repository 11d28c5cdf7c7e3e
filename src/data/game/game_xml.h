/**
 * @file TGameXml: the one game object, holding the parties, players, issues, region tree and polls.
 * Kept in one header because it declares one class; its members are defined by topic in the
 * game_xml_*.cpp files of data/game/ and engine/, and its sections follow those topics.
 */
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <QImage>

#include "data/entities/codes.h"
#include "data/game/game_settings.h"
#include "helpers/int_array.h"
#include "helpers/number_list.h"
#include "helpers/saved_fields.h"
#include "platform/colour.h"
#include "platform/date_time.h"

class TIssue;
class TScenarioData;
class TXmlNode;
class TLeader;
class TParty;
class TParties;
class TPlayer;
class TPollData;
class TPoliticalUnit;
class TSeats;
class TViceLeader;
class TStringList;
class TEngineHost;
struct TFileContents;
class TOnBallot;
struct TRoundStep;
class TElectoralStrategy;
class TAdCampaign;
struct TKeptStrategyLeads;
enum class TOfferState : int;
enum class TSummaryTag : int;
class AdBox;
class TElectionEvent;
struct TGovernment;
class TOffer;
struct ActivityStruct;

// The activities the game owns; their classes are complete where the game is made and released.
class TAdTypes;
class TCrusader;
struct TDebate;
class TEconomy;
class TEndorser;
class TEndorsersBox;
class TInterviewer;
class TNewsBox;
class TNewsStory;
class TScandal;
class TScenarioEvent;
class TScenarioEvents;
class TEventOutcome;
struct TEventOutcomeEffect;

/**
 * The game object. Its fields are read and written directly by the model, the turn engine and
 * the screens. A default-constructed game is bare: tests and the saved-game reader fill it.
 */
class TGameXml {
public:
    TGameXml();
    /**
     * A new game from a scenario's documents, which the game takes over. The readers run in
     * their fixed order; a scenario that breaks a rule raises EScenarioError naming the file,
     * the entry and the field, and everything made so far is released with the half-built game.
     * The main window passes false as the creation flag, then calls SetupFirstDay.
     */
    TGameXml(std::unique_ptr<TScenarioData> scenario, bool creation);
    ~TGameXml();
    TGameXml(const TGameXml&) = delete;
    TGameXml& operator=(const TGameXml&) = delete;

    // ---- Players and look-ups (game_xml_entities.cpp) ----------------------------------------

    /** The player at an index; none out of range. */
    TPlayer* getPlayer(int index) const;
    int GetPlayerCount() const { return static_cast<int>(players.size()); }
    /** The first player whose candidate's name equals the text exactly; none when absent. */
    TPlayer* FindPlayerByLeaderName(std::string_view leaderName) const;

    /** The first game issue with that id (exact); none when absent. */
    TIssue* FindIssue(std::string_view issueId) const;
    int GetIssueCount() const { return static_cast<int>(issues.size()); }
    /** The issue at an index; none out of range, so a stale or damaged index reads nothing. */
    TIssue* GetIssue(int index) const;

    // ---- Turn-engine services over the whole game (game_xml_entities.cpp) ---------------------

    /** Stores every candidate's platform distance to every other (root weights x |difference|). */
    void UpdateLeaderDistances();
    /** The model's poll of the party's races (poll_seats.h) over this game's region tree and players. */
    void ComputePollSeats(TPollData* snapshot, int error, TParty* party);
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

    // ---- Browsing the leaders, seat swing (game_xml_races.cpp) --------------------------------

    TLeader* GetNextLeaderInParty(TLeader* leader) const;
    TLeader* GetPreviousLeaderInParty(TLeader* leader) const;
    TLeader* GetNextLeaderAcrossParties(TLeader* leader) const;
    TLeader* GetPreviousLeaderAcrossParties(TLeader* leader) const;
    TLeader* GetNextLeaderToShow(TLeader* leader) const;
    TLeader* GetPreviousLeaderToShow(TLeader* leader) const;
    int CountIncumbentSeats(TPoliticalUnit* unit, const TParty* party) const;
    std::string GetSeatSwingText(TPoliticalUnit* unit, TPollData* poll, TParty* party) const;

    // ---- Preference flows (game_xml_entities.cpp) ----------------------------------------------

    /** The share (percent) of a giving party's eliminated voters that go to a receiving party; 0 when none. */
    double GetVoterFlow(const std::string& givingParty, const std::string& receivingParty) const;
    /** Records a flow; the first one given for a pair is kept, as in the preference-voting file. */
    void AddVoterFlow(const std::string& givingParty, const std::string& receivingParty, double percentage);
    /**
     * Reads the flows of a preference-voting document, once, when the game is made or loaded; false,
     * with nothing read, when the text is not well-formed. A percentage that is no number raises
     * EConvertError naming the party.
     */
    bool ReadVoterFlows(std::string_view xmlText);

    // ---- Game creation and the scenario readers ----------------------------------------------

    // The first day (game_xml_first_day.cpp)

    /** Percentage bonuses, first race figures and seats, the first polls, strategies and CPs. */
    void SetupFirstDay();

    // Game creation's own steps and the debates' look-ups (game_xml_setup.cpp)

    /** "SUN" 0 .. "SAT" 6 in any case; any other text 0. */
    static int ParsePollWeekday(const std::string& text);
    void ClearLeaderCrusaders();
    void MarkCrusadersAsEndorsers();
    void MarkLeadersAsEndorsers();
    void MarkViceLeadersAsEndorsers();
    TDebate* GetLeaderDebate(int index) const;
    TDebate* GetViceLeaderDebate(int index) const;

    // Scenario settings and preference voting (read_settings.cpp)

    void ReadScenarioSettings();
    /** Checks that preference_voting.xml loads; a failure is reported and the game goes on. */
    void ReadPreferenceVoting();

    // Parties (read_parties.cpp)

    void ReadParties();
    void LinkPartyConventionsAndIssues();

    // Issues (read_issues.cpp)

    void ReadIssues();

    // Political units (read_political_units.cpp)

    void ReadPoliticalUnits();

    // Candidates, players, crusaders and vice-leaders, and their percentage bonuses (read_leaders.cpp)

    void ReadLeadersAndPlayers(const std::vector<std::unique_ptr<TIssue>>& gameIssues);
    /** A zero momentum entry per candidate in every unit's issue table, the unit's local momentum too. */
    void InitRegionalMomentum(TPoliticalUnit* unit);
    /** One surrogate, appended to the crusaders; `leader` is none for an endorser's surrogate. */
    TCrusader* ReadSurrogate(const TXmlNode* element, TLeader* leader, const std::string& file,
                             const std::string& entry);
    /** Moves support in each bonus unit of the player's candidate to it from every rival. */
    void ApplyLeaderPercentageBonuses(TPlayer* player);
    /** The same for the bonuses of the player's vice-leader; the support still goes to the candidate. */
    void ApplyViceLeaderPercentageBonuses(TPlayer* player);

    // Percentages (read_percentages.cpp)

    void ReadPercentages();

    // Relations (read_relations.cpp)

    void ReadRelations();

    // Scenario events (read_events.cpp)

    void ReadEvents();

    // Debates and interviewers (read_debates.cpp)

    void ReadDebates();
    void ReadInterviewers();

    // Ads (read_ads.cpp)

    void ReadAds();

    // Endorsers and their stances (read_endorsers.cpp)

    /** The endorsers of the endorsers file that the game keeps (dated-out ones are dropped). */
    std::vector<std::unique_ptr<TEndorser>> ReadEndorsers();
    void ReadEndorserStances();

    // Goals, targets and the region a strategy picks (game_xml_strategies.cpp)

    /** The turn engine's seat-projection weights and targets of every player's strategies. */
    void UpdateElectoralStrategies();

    // Player graphics (read_graphics.cpp)

    /** Builds the strip of the players' flags, portraits and party pictures. */
    void LoadPlayerGraphics();
    /**
     * Copies a player's graphic onto the target at (x, y); white is left out when transparent; the
     * flags are drawn as pennants when drawnFlag is set.
     */
    void DrawPlayerGraphic(TPlayerGraphic kind, const TPlayer* player, QImage& target, int x, int y, bool transparent,
                           bool drawnFlag) const;
    void DrawPlayerGraphicSimple(TPlayerGraphic kind, const TPlayer* player, QImage& target, int x, int y,
                                 bool transparent) const;

    // ---- Turn engine -------------------------------------------------------------------------------
    // The round and everything it runs live in the engine library (src/engine/).

    /** The host the engine reports to; the do-nothing host when none is set. */
    TEngineHost& Host() const;

    // The round: turn rotation, the step table and its small steps (game_xml_round.cpp)

    /**
     * Ends the current turn and selects the next human player, processing a round after the
     * last one. While no player is human, rounds go on being processed, and the call returns
     * with no current player (index -1) once the current date has passed election day. A step
     * that fails leaves no current player: the failure goes to the host's internal-error report
     * and the rewritten error is raised on to the turn flow, which ends the game. The region is
     * the main window's selection and is not used.
     */
    void NextPlayer(TPoliticalUnit* region = nullptr);
    /** One round: the set-up steps, the day steps for each day of the round, the closing steps. */
    void ProcessEndOfRoundServer();
    /**
     * Walks a step table as the round does: counts the steps that raise the count and rewrites
     * a failure as "TGameXml::ProcessEndOfRoundServer () Code=<count> <message>".
     */
    void RunRoundSteps(const std::vector<TRoundStep>& steps);
    bool IsFirstDayOfRound() const;
    bool IsLastDayOfRound() const;
    void SetFirstDayOfRoundFlag();
    void AdvanceDate();
    void EndPrimariesIfDue();
    /** Funds raised this round back to 0 for every player in the race, on the round's first day. */
    void ResetRoundFundsRaised();
    void EmptyDayStepA();
    void EmptyDayStepB() {}
    void EmptyDayStepC() {}
    void EmptySurrogateHook();
    /** The day's copy of the news box is dropped; the filed box is today's again. */
    void CloseNewsBoxes();
    /** Pacts tick down, the alerts list is built and a fast-forwarded player is handed back. */
    void EndOfRoundPlayerUpkeep();
    /** True when any player is human (computer-controlled flag 0). */
    bool HasHumanPlayer() const;

    // News boxes, daily summaries and player messages (game_xml_news.cpp)

    void PruneNewsBoxes();
    void FlushPendingStories();
    void StartNewNewsBox();
    void SortTodaysNews();
    void AddCampaignStartStory();
    void ReportNotOnCampaignTrail();
    void ClearDailySummaries();
    void AddDailySummaryHeader();
    /**
     * Writes a line to the daily summary of every player, or of the given player only when
     * `only` is set. An empty text adds a blank line only after a line that is not blank.
     */
    void AddToDailySummary(TPlayer* player, const std::string& text, bool only, TSummaryTag tag);
    /** Groups a player's daily summary by tag under the headings "Alerts" .. "More ...". */
    void BuildAlertsList(TPlayer* player);

    // Command points and the CP-usage summary (game_xml_command_points.cpp)

    void ComputeCommandPoints();
    void ComputeCommittedCommandPoints();
    int CountTargetingCps(TPlayer* player);
    int CountGroundOpsCps(TPlayer* player);
    int CountBallotAccessCps(TPlayer* player);
    /** Appends the "CP usage:" lines of a player (the main window's CP button). */
    void GetCpUsageSummary(TPlayer* player, TStringList& list);
    /** Each player in the race: headquarters' morale bonus := trunc(half its national momentum). */
    void SetHqSupportLevel();

    // Energy points (game_xml_energy.cpp)

    void RestIdleLeaders();
    void RestIdleViceLeaders();
    void ApplyCpOverspendPenalty();
    void AddStaminaEnergy();
    void AddUnusedCpEnergy();

    // Crusaders, ballot entries and relations (game_xml_crusaders.cpp)

    /**
     * The player's entry in the region: the party's general entry once its nomination is
     * settled, else the leader's entry in the party's primary.
     */
    TOnBallot* GetOnBallot(TPlayer* player, TPoliticalUnit* region) const;
    /**
     * GetOnBallot(players[k], leaf) in row k for every leaf of the root, in their order: kept
     * from one call to the next, and found again where a ballot, the seats or a player's
     * candidate, party, nomination or name have changed since.
     */
    const std::vector<std::vector<TOnBallot*>>& SeatEntries() const;
    TCrusader* FindCrusader(const std::string& id) const;
    /**
     * Adds each crusader of the player's leader (its name, with the crusader as the line's
     * object) that is neither active nor being made, leaving out the player's vice-leader.
     */
    void ListPlayerCrusaders(TPlayer* player, TStringList& list) const;
    bool StartCrusaderCreation(TPlayer* player, const std::string& id);
    void StopCrusader(TPlayer* player, const std::string& id);
    TCrusader* GetCrusaderInCreation(TPlayer* player) const;
    TCrusader* GetPlayerCrusader(TPlayer* player, int index) const;
    int GetPlayerCrusaderCount(TPlayer* player) const;
    TCrusader* GetIdleCrusader(TPlayer* player, int index) const;
    int GetIdleCrusaderCount(TPlayer* player) const;
    /** Both relations between the two players change by the amount (kept within 1..100). */
    void ChangeRelations(int amount, TPlayer* a, TPlayer* b);
    void DecayRelationsRandomly();
    void ImproveRelationsRandomly();

    // The general election's start and small look-ups (game_xml_general_election.cpp)

    void CheckGeneralElectionStart();
    void StartGeneralElection();
    /** A random issue among those scandals apply to; none when there is none. */
    TIssue* PickRandomIssue() const;
    /** "<item> / " then "Attacking " when the target is not the current player, then the target's last name. */
    std::string GetAttackingText(TPlayer* target, const std::string& itemName) const;
    int CountSelectedRegions(TPoliticalUnit* region, TPlayer* player);
    int CountTargetedRegions(TPoliticalUnit* region, TPlayer* player);
    int CountRegionsBeingTargeted(TPoliticalUnit* region, TPlayer* player);
    /**
     * True when the party's block grant is not 0 and above what the leader would hold on election
     * day by background fundraising alone (a day's amount drawn, not booked) plus the funds given.
     */
    bool IsBlockGrantWorthMore(TLeader* leader, TParty* party, double funds);
    /** The colour of a region issue entry's importance level, truncated to a whole number. */
    TColor GetIssueLevelColour(const TIssue* entry) const;

    // Queries for the turn flow and dates (game_xml_queries.cpp)

    /** Election day minus the date; a date of day 0 counts from the start date. */
    int GetDaysUntilElection(TDateTime date) const;
    /** Days left in the campaign: 0 on election day, negative after it. */
    int DaysFromToday() const;
    int GetAdDaysLeft() const;
    int GetAdPeriodFrom(TDateTime date) const;
    bool HasComputerPlayer() const;
    int CountHumanPlayers() const;
    bool IsFirstHumanPlayer(const TPlayer* player) const;
    bool IsLastHumanOfRound(const TPlayer* player) const;
    /** The newest public poll; none (reported to the host) when there is no poll yet. */
    TPollData* getLatestPublicPoll() const;
    /** The leader's importance-weighted mean position over the root's policy issues; 4.0 without weights. */
    double GetLeaderSpectrumPosition(TPlayer* player) const;

    /** The box that is today's while it is not filed in the history (during a round); owned here. */
    std::unique_ptr<TNewsBox> roundNewsBox;
    /** The steps a round runs: the standard table when none is set (tests set their own). Not owned. */
    const std::vector<TRoundStep>* roundStepTable = nullptr;

    // Goals, targets and the region a strategy picks (game_xml_strategies.cpp)

    /** UpdatePlayerGoalStatus for every human player in the race. */
    void UpdateHumanGoalStatus();
    /** True without primaries, or when every leaf's primary race of the party is missing or counted. */
    bool AllPrimariesCounted(const TParty* party) const;
    void UpdatePlayerGoalStatus(TPlayer* player);
    void MarkGeneralTargets(TElectoralStrategy* strategy, TPlayer* player, TPollData* poll, int targetSeats);
    void MarkPrimaryTargets(TPlayer* player);
    TPoliticalUnit* PickTargetRegion(TPlayer* player, int unused = 0);

    // Round resets, fundraising and upkeep (game_xml_upkeep.cpp)

    /** The round's funds raised back to 0 on its first day, then the day's background fundraising. */
    void StartOfRoundResets();
    /** The day's background fundraising of a player; booked and reported only when `book` is set. */
    double AddFundraisingFunds(TPlayer* player, bool book);
    void AddBackgroundFundraising(bool book);
    void ReportBackgroundFundraising(TPlayer* player, double amount);
    void ReportUnusedCpFundraising(TPlayer* player, int amount);
    void ClearFundsChanges();
    void ChargeOrganizationUpkeep();
    void ChargeTargetingUpkeep();
    void ChargeGroundOpsUpkeep();
    /** A turn's upkeep of organisational strength, and of footsoldiers, at a level in one region. */
    double OrganisationUpkeep(int level) const;
    double GroundOpsUpkeep(int level) const;
    void ApplyFundsEffects();
    void RecoverRegionalValues();
    void DoUnusedCpFundraising();
    void ResetLeaderRoundCounters();

    // Leaders' skills drifting (game_xml_skills.cpp)

    /** Issue familiarity, then debating skill. */
    void DriftLeaderSkills();
    void DriftIssueFamiliarity();
    void DriftDebatingSkill();

    // Daily polls, poll errors and poll leads (game_xml_polling.cpp)

    /** The day's polls: the weekly public poll, the private polls and every player's history. */
    void RunDailyPolling();
    /** 0 without fog of war; else the initial margin, less the player's polling strength (at least 0). */
    int GetPollError(TPlayer* player) const;
    /** A poll's error (in points either way) at a polling strength: the initial margin less it, at least 0. */
    int PollErrorAt(double pollingStrength) const;
    /** The headline on who leads the latest public poll; nothing with fewer than two public polls. */
    void ReportPollLeads();
    /** The weekday's name ("Sunday" for 0 and 7); "Unknown" out of range. */
    std::string GetWeekdayName(int day) const;
    /** Sums a poll's aggregate entries from their sub-units, depth first; leaves stay as they are. */
    void TallyUnitVotesAndSeats(TPollData* poll, TPoliticalUnit* unit);
    /**
     * Counts the player's general poll and its history again with preferences (preferential) or
     * without, seat by seat, and sums the aggregates again: the view the main screen shows.
     */
    void RecountPollsInView(TPlayer* player, bool preferential);

    // Creation tasks: strength upgrades, targeting, private polls, ballot access (game_xml_tasks.cpp)

    void ProgressCreationTasks();
    void UpgradeCommandStrength();
    void UpgradeStrategicStrength();
    void UpgradeAdStrength();
    void UpgradeSpinStrength();
    void UpgradeFundraisingStrength();
    void UpgradeResearchStrength();
    void UpgradePollingStrength();
    void UpgradeGroundStrength();
    void UpgradeOrganizationalStrength();
    void UpgradeFootsoldiers();
    void ProgressTargeting();
    void ProgressPolling();
    void ClearWatchlistAddedFlags();
    void ProgressBallotAccess();

    // The power activity (game_xml_power.cpp)

    /**
     * Rolls power x 10 percent, then 10 less, while the power is above 0: each success moves the
     * subject's momentum on the issue in the region by the sign (within -2..2) and the region's
     * issue level. Without an issue one is drawn; the subject is the target, else the payer.
     */
    double DoPowerActivity(TPoliticalUnit* region, int power, TIssue* issue, TPlayer* payer, TPlayer* target,
                           double cost, int unused = 0);
    /** The rolls of a power activity on an entry found already; without an entry or a leader they move nothing. */
    void PushIssueMomentum(TIssue* entry, TLeader* leader, int power, int sign);

    // Regional issues and the platform scores on them (game_xml_regional_issues.cpp)

    /** Level progress by |amount|; past 100 the level rises (at level 4 the progress stays 100). */
    void AddIssueLevelProgress(TIssue* entry, int amount);
    void DecayRegionalIssueLevels();
    void DriftRegionalIssuePositions();
    /** The party's national position moved one step toward the region's centre (unchanged at the root). */
    double GetPartyRegionalPosition(TParty* party, TPoliticalUnit* region, TIssue* issue, bool weighted) const;
    int CalcIssuePlatformScore(TPoliticalUnit* unit, TPlayer* player, TPlayer* who, TIssue* issue) const;
    int CalcIssuePositionScore(TPoliticalUnit* unit, TPlayer* player, TPlayer* who, TIssue* issue) const;
    int CalcIssueStrengthScore(TPlayer* player, TPlayer* who, TIssue* issue) const;

    // What regions are worth to the strategies (game_xml_strategy_values.cpp)

    void UpdateStrategyWeights();
    int CalcSeatEquivalent(TPoliticalUnit* region, TPlayer* player, TElectoralStrategy* strategy);
    int CalcGeneralRegionValue(TPoliticalUnit* region, TPlayer* player, TElectoralStrategy* strategy) const;
    int CalcPrimaryRegionValue(TPoliticalUnit* region, TPlayer* player, TElectoralStrategy* strategy) const;
    /** Whose visits to a region lower its value, 10 for each visit. */
    enum class TVisitsCounted : int { None = 0, ViceLeader = 2, Leader = 3 };
    /** The region's weight in the player's strategy, less the visits counted; 0..100. */
    int GetRegionValueAfterVisits(TPoliticalUnit* region, TPlayer* player, TVisitsCounted visits) const;
    TLeader* FindMainPrimaryRival(TPollData* poll, TPlayer* player) const;
    void SetAdRunningInUnit(TPlayer* player, int adIndex, TPoliticalUnit* region, bool on);
    /** Appends the leaves shown under that name; the list's count, 0 without a list. */
    int ListLeafUnitsNamed(const std::string& displayName, TStringList* list) const;
    /**
     * Today is the ad ban's first day: election day less the ban's days, or the start date when
     * ads are banned all campaign (-2); never when they are never banned (-1).
     */
    bool IsScheduledDay() const;

    // Where a leaving candidate's voters and delegates go (game_xml_transfers.cpp)

    /** Moves a leaving candidate's voters to the closest platforms; returns the voters moved. */
    double TransferVotersByCloseness(TPoliticalUnit* region, TLeader* leader, double percent, int fromKind,
                                     int toKind, bool useCoefficient, TParty* filter);
    /** Moves a leaving candidate's delegates to the endorsed or the closest candidates; returns those given. */
    int TransferDelegates(TPoliticalUnit* region, TLeader* leader, TLeader* endorsed);

    // Research, theme bonuses and crusader creation (game_xml_research.cpp)

    void GiveThemeBonus();
    void CompleteResearch();
    void CompleteCrusaderCreation();

    // Plank changes and platform distances (game_xml_planks.cpp)

    void ProcessPlankChanges();
    /** A plank change that cost base support: in every leaf, some goes to the farthest rival and some is alienated. */
    void LoseBaseSupport(TPlayer* player);
    /** The index of the other player whose platform is farthest; 0 when there is none. */
    int FindFarthestPlatformRival(TPlayer* player, int unused = 0) const;
    int CalcPlatformDistance(const TLeader* leader, const TLeader* other) const;
    int CalcPlatformDistancePercent(const TLeader* leader, const TLeader* other) const;

    // Momentum and its news (game_xml_momentum_news.cpp)

    /** The player's local momentum over the leaves, weighted by population; 0 without population. */
    double GetNationalSupport(TPlayer* player) const;
    void ReportBigMomentum();
    void ReportCollapse();
    void ReportMomentum();
    void ReportNegativeMomentum();

    // Spies (game_xml_spies.cpp)

    void ProgressSpies();
    void ProcessSpiesCaught();

    // Funds and economy news (game_xml_funds_news.cpp)

    void ProcessOutOfFunds();
    void ProcessTooNegative();
    void ProcessEconomyNews();

    // What the news does to regions, fame and issue values (game_xml_news_effects.cpp)

    void ApplyNewsToRegions();
    void ApplyNewsToHowWellKnown();
    /**
     * The players' issue values of every unit. A round asks five times a day; the work is skipped
     * while no issue has been written since the last time and the players' leaders are the same.
     */
    void RecalcPlayerIssueValues();

    // Debates (game_xml_debates.cpp)

    /** The leaders' debate of the day, then the vice-leaders', then every party's primaries debates. */
    void RunDebates();
    void RunLeadersDebate();
    void RunViceLeadersDebate();
    void RunPrimariesDebates();
    /** Scores the participants (one score sheet each through the host), then the result line and the news. */
    void ResolveDebate(TNumberList<int>* participants, bool altLanguage);
    /**
     * The leader's debate score and its explanation. Live, the nights' chances are drawn, the energy
     * is spent and the participants' focus counts; otherwise the preview's expected values.
     */
    double ScoreLeaderDebate(TPlayer* player, bool live, bool altLanguage, std::string* scoreText,
                             TNumberList<int>* participants);
    double ScoreViceLeaderDebate(TPlayer* player, bool live, std::string* scoreText, TNumberList<int>* participants);
    void ReportDebateCountdown();
    int CountUpcomingLeaderDebates() const;
    int GetLeaderDebateCount() const { return static_cast<int>(leaderDebates.size()); }
    int GetViceLeaderDebateCount() const { return static_cast<int>(viceLeaderDebates.size()); }

    // Ads (game_xml_ads.cpp)

    void ProgressAdProduction();
    void RunAds();
    void RunPacAds();
    /** Runs one campaign in one leaf for the day, adding the leaf's population to the reach. */
    void ProcessAttackAdBackfire(TPlayer* player, TPoliticalUnit* leaf, TAdCampaign* campaign, double& reach);
    bool HasAdNotRunYet(TAdCampaign* campaign);
    void FinishAdProduction(TPlayer* player, int index);
    bool AdsAllowedToday() const;

    // Scandals (game_xml_scandals.cpp)

    void ProcessScandals();
    void ProcessLocalScandals();

    // Spinning (game_xml_spin.cpp)

    void ProcessSpinning();
    void DoSpySpin(TNewsStory* story, TPlayer* player, int& rivalSpins);
    /** The chance (0..100) that the player's spinning of the story succeeds. */
    int GetSpinPower(TPlayer* player, TNewsStory* story);
    int CountCrusadersSpinningStory(TPlayer* player, TNewsStory* story);

    // Pop concerts and media interviews (game_xml_media.cpp)

    void ProcessPopConcert();
    void ProcessInterviews();
    /** Offers the player an interview (for the leader or the vice-leader) unless one is pending. */
    void ScheduleInterview(TPlayer* player, TCampaignerKind interviewee);
    /** The chance (0..100) that the interview goes well. */
    double CalcInterviewScore(TPlayer* player, TCampaignerKind interviewee) const;

    // Offers, endorsements and withdrawals between parties; coalitions (game_xml_dealings.cpp)

    /** On the first day of a round every waiting offer is answered and carried out or refused. */
    void ProcessOffers();
    /**
     * The percentage chance that the receiving leader accepts; requests for an endorsement or a
     * withdrawal are not limited to -100..100.
     */
    int CalcOfferAcceptChance(TLeader* offering, TLeader* receiving, int pipsOffered, int pipsRequested,
                              unsigned char pactOffered, unsigned char endorsementOffered,
                              unsigned char endorsementRequested, unsigned char withdrawalOffered,
                              unsigned char withdrawalRequested, unsigned char viceLeadershipOffered,
                              unsigned char viceLeadershipRequested);
    /**
     * Carries out an accepted offer and marks it accepted. One that cannot be carried out (the
     * receiver lacks the PIPs asked, or the new vice-leader's player already has one) is refused.
     */
    void ProcessEndorsementsAndWithdrawals(TOffer* offer, TOfferState previousStatus);
    /** Marks the offer refused and gives the offered PIPs back to the offering leader. */
    void RefuseOffer(TOffer* offer, TOfferState previousStatus);
    /** How far behind its primaries leader the player is, as a starting chance; -1000 when it leads. */
    double GetRefusalBase(TPlayer* player) const;
    /** Rounds left until the party's race at the root (the general election for none); 0 once due. */
    int RoundsUntilRace(TParty* party) const;
    /** Every pending coalition event becomes a change of relations and a story, then is cleared. */
    void ProcessCoalitions();
    void ResolveCoalitionOffer(TPlayer* first, TPlayer* second);

    // New endorsers and endorsement attempts (game_xml_endorsers.cpp)

    /** Announces the endorsers that become available tomorrow and where. */
    void OfferNewEndorsers();
    /** Each player's standing with every endorser grows by leaning, appeal and influence. */
    void UpdateEndorserChances();
    bool EndorserCanFavour(TEndorser* endorser, TPlayer* player) const;
    /** How well the player's leader fits the endorser: 0..4. */
    int CalcEndorserAppeal(TPlayer* player, TEndorser* endorser) const;
    /** Moves every endorser that has not endorsed towards the player with the most support, or endorses. */
    void ProgressEndorsementAttempts();
    /** Computer players tied at the top put a few more CPs into influencing the endorser. */
    void BreakEndorsementTie(TEndorser* endorser, const TNumberList<int>& supports);

    // Itineraries, barnstorms and rallies, fundraisers, policy speeches (game_xml_itineraries.cpp)

    /** Carries out every leader's, then every vice-leader's day schedule, and empties them all. */
    void DoItineraries();
    void DoLeaderBarnstorm(TLeader* leader, ActivityStruct* record);
    void DoViceLeaderBarnstorm(TViceLeader* vice, ActivityStruct* record);
    void DoLeaderRally(TLeader* leader, ActivityStruct* record);
    void DoViceLeaderRally(TViceLeader* vice, ActivityStruct* record);
    void DoLeaderIssueKnowledge(TLeader* leader, ActivityStruct* record);
    void DoViceLeaderIssueKnowledge(TViceLeader* vice, ActivityStruct* record);
    void DoLeaderDebatePrep(TLeader* leader, ActivityStruct* record);
    void DoViceLeaderDebatePrep(TViceLeader* vice, ActivityStruct* record);
    void DoLeaderPolicySpeech(TLeader* leader, ActivityStruct* record);
    void DoViceLeaderPolicySpeech(TViceLeader* vice, ActivityStruct* record);
    void DoLeaderFundraiser(TLeader* leader, ActivityStruct* record);
    void DoViceLeaderFundraiser(TViceLeader* vice, ActivityStruct* record);
    /**
     * The power of campaigning on one theme (by the leader, the vice-leader or the crusader given),
     * with its factors appended to the log when one is given. The main window shows the same
     * figure and log as its estimate. 0, and no lines, without an issue or a region.
     */
    int CalcBarnstormPower(TPlayer* player, TIssue* issue, TPlayer* campaignerTarget, TCampaignerKind kind,
                           TPoliticalUnit* region, TCrusader* crusader, TStringList* log, bool doubling);
    /**
     * The powers of the player's three themes added up; a slot without issue or target adds nothing.
     * With `workings`, each slot's log is appended to it as one text, ", " between slots (an
     * empty slot keeps its place), as the main window's estimate reads.
     */
    int CalcBarnstormPowerAllSlots(TPlayer* player, TPoliticalUnit* region, TCampaignerKind kind, TCrusader* crusader,
                                   bool doubling, std::string* workings = nullptr);
    /** A rally's attendance: power x 20 + power x the region's population x 0.0000005. */
    double CalcRallyPower(int power, TPoliticalUnit* region) const;
    /** One barnstorm or rally: each theme's success rolls, the failure line, the news and the incidents. */
    void DoBarnstormOrRally(TPlayer* player, TCampaignerKind kind, TPoliticalUnit* region, TCrusader* crusader,
                            ActivityStruct* record, bool rally);
    /** One success's momentum change; the text is empty when the momentum stood at its limit. */
    std::string ApplyBarnstormMomentum(TPlayer* player, TPlayer* campaignerTarget, TIssue* issue,
                                       TPoliticalUnit* region);
    void ReportBarnstormsByRegion(TPoliticalUnit* region, TPlayer* player, TCrusader* crusader, TCampaignerKind kind,
                                  TIssue* issue, const std::string& momentumText);
    void ReportBarnstormFailure(TPoliticalUnit* region, TPlayer* player, TCampaignerKind kind, TCrusader* crusader,
                                bool anySuccess);
    std::string GetBarnstormCampaignerName(TPlayer* player, TCampaignerKind kind, TCrusader* crusader) const;
    /** How strongly a speech on the issue makes the news (0 or more); x 10 is its chance. */
    int CalcPolicySpeechPower(TPlayer* player, bool vice, TIssue* issue) const;
    /** The speaker's backfire percentage, doubled for an attack; may be 0 or below. */
    int GetPolicySpeechBackfireChance(TPlayer* player, bool vice, TPlayer* target) const;
    /**
     * What a fundraiser of the leader, the vice-leader or the crusader given raises in the region
     * (0 or more), with its random spread. 0 without a poll, a region or a ballot entry there, or
     * when the country has no population.
     */
    double CalcFundraisingAmount(TPollData* poll, TPlayer* player, TPoliticalUnit* region, bool vice,
                                 TCrusader* crusader);
    /** Every player may again give a policy speech on the issue. */
    void ReplenishPolicySpeeches(TIssue* issue);

    // The trail's news and incidents (game_xml_trail_news.cpp)

    /** The campaigning may make the news: a story about the player, or against its rival. */
    void barnStorm(TPlayer* player, ActivityStruct* record, TCampaignerKind kind, TCrusader* crusader);
    void RollGaffe(TPlayer* player, TCampaignerKind kind, TCrusader* crusader, bool anySuccess);
    void RollPie(TPlayer* player, TCampaignerKind kind, TCrusader* crusader);
    void RollProtesters(TPlayer* player, TCampaignerKind kind, TCrusader* crusader);
    void RollInsight(TPlayer* player, TCampaignerKind kind, TCrusader* crusader);
    void RollIntuition(TPlayer* player, TCampaignerKind kind, TCrusader* crusader);
    std::string GetIncidentSubjectName(TPlayer* player, TCampaignerKind kind, TCrusader* crusader) const;

    // The crusaders' day (game_xml_surrogates.cpp)

    /** The crusaders' barnstorms and fundraisers of the day, then the empty hook after them. */
    void RunSurrogates();
    void DoSurrogateActivities();
    /** Every automatic crusader is sent to barnstorm tomorrow in a region its strategy picks. */
    void MoveAutomaticCrusaders();

    // End of the campaign trail

    // ---- Saved game (game_xml_save.cpp) ----------------------------------------------------------

    /**
     * Appends the game's lines; each player's poll histories belong in a side file, which the saved
     * game's files write and read (saved_game_file.h). When asked, records the line of each of the
     * game's own fields, by the field's name.
     */
    void SaveGame(TStringList& lines, TFieldLines* fieldLines = nullptr) const;
    /**
     * Reads the game's lines into this bare game from the index and returns the index after them.
     * A damaged file raises ESavedGameError (a scenario folder that cannot be read, EScenarioError);
     * the half-read game is then to be discarded by the caller.
     */
    int LoadGame(const TStringList& lines, int index);

    // ---- Fields --------------------------------------------------------------------------------

    std::unique_ptr<TParties> parties;
    std::vector<std::unique_ptr<TPlayer>> players;
    TPlayer* currentPlayer = nullptr;
    int currentPlayerIndex = -1;
    std::vector<std::unique_ptr<TIssue>> issues;
    std::unique_ptr<TPoliticalUnit> root;
    /** The national poll snapshots, oldest first. */
    std::vector<std::unique_ptr<TPollData>> pollHistory;

    /** What the scenario set; play only reads it. */
    TGameSettings settings;

    TDateTime currentDate = 0;
    int daysPerRound = 1;
    /** Read from the scenario, and switched off when the general election starts. */
    bool primariesOn = false;
    /** Read from the scenario; both become 1 when the general election starts. */
    double intraPartyCoefficient = 1.0;
    double interPartyCoefficient = 1.0;
    bool turnContinuationFlagOne = false;
    bool turnContinuationFlagTwo = false;

    // Game object state (the constructor and the saved-game reader set it)

    /** False while the constructor or the saved-game reader runs. */
    bool complete = false;
    int dayWithinRound = 0;
    bool reservedFlagOne = false;
    bool reservedFlagTwo = false;
    bool newEndorsers = false;
    bool reservedFlagThree = false;
    /** The constructor's flag; the players reader and the graphics loader branch on it. */
    bool creationFlag = false;
    bool graphicsFlag = true;
    bool firstDayOfRound = false;
    /** 64 cells no rule uses; carried by the saved game. */
    std::unique_ptr<HOBBintArray> integerArray;
    /** The players' graphics strip (see LoadPlayerGraphics). */
    QImage bitmap;
    int reservedInteger = 0;
    /** The documents the game was built from; not saved. */
    std::unique_ptr<TScenarioData> scenarioData;
    /** The window the engine reports to while a round runs; not owned, none by default. */
    TEngineHost* host = nullptr;
    /** The folder the scenario was loaded from, ending with "/". */
    std::string scenarioFolder;

    // End of game object state

    // Activities services: members and methods (game_xml_activities.cpp)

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
    std::unique_ptr<TNewsBox> pendingNewsBox;

    // Every game, the bare one too, starts with these (made by the constructors).
    std::unique_ptr<TEconomy> economy;
    std::unique_ptr<TScenarioEvents> events;
    std::unique_ptr<TEndorsersBox> endorsers;
    std::unique_ptr<TAdTypes> adTypes;
    std::vector<std::unique_ptr<TCrusader>> crusaders;
    std::vector<std::unique_ptr<TDebate>> leaderDebates;
    std::vector<std::unique_ptr<TDebate>> viceLeaderDebates;
    std::vector<std::unique_ptr<TInterviewer>> interviewers;
    /** Released local scandals in play. */
    std::vector<std::unique_ptr<TScandal>> scandals;

    // End of activities services

    // Computer players' daily decisions and offers (computer_player.cpp)

    /** Each computer player in the race: the five fixed steps, then the eleven tasks in a drawn order. */
    void RunComputerPlayers();
    /** The eleven task codes, each once, in the order drawn for one player's day. */
    std::vector<int> DrawAiTaskOrder();
    /** Runs the task of that code (0..10) for the player; any other code does nothing. */
    void RunAiTask(int code, TPlayer* player);
    void AiChooseTheme(TPlayer* player);
    void AiReleaseScandals(TPlayer* player);
    void AiScheduleAdRuns(TPlayer* player);
    /** Whether a produced ad runs today; a stopped ad, or one about nobody or a pact partner, is deleted. */
    bool AiCheckAd(AdBox* box, int& index, TPlayer* player);
    void AiPruneAdTargets(TPlayer* player);
    void AiTransferFunds(TPlayer* player);
    /**
     * Whether a region has had all the funds its candidate may be given (whole units compared);
     * a maximum whose whole part is -1 means no limit.
     */
    bool TransferCapReached(double transferred) const;
    /** The rival to attack or research: the national runner-up by half, else a draw weighted by threat. */
    TPlayer* AiPickRival(TPlayer* player);
    /** True while the share of the budget committed does not run ahead of the share of time gone plus slack. */
    bool AiSpendingOnPace(TPlayer* player, float slack);
    /** A computer candidate trailing in its party's nomination may offer to endorse or to withdraw. */
    void AiMakeOffers(TPlayer* player);
    /** AiMakeOffers for every computer player in the race. */
    void RunComputerOffers();

    // Computer players' tasks (computer_player_tasks.cpp)

    void aiSpinNews(TPlayer* player);
    void AiTaskSelectRegions(TPlayer* player);
    void AiTaskScheduleLeader(TPlayer* player);
    void AiTaskEmpty(TPlayer* player);
    void AiTaskCrusaderTargets(TPlayer* player);
    void AiTaskCrusaders(TPlayer* player);
    void AiTaskAds(TPlayer* player);
    void AiTaskTargeting(TPlayer* player);
    void AiTaskRegionalUpgrade(TPlayer* player);
    void AiTaskResearch(TPlayer* player);
    void AiTaskEndorsers(TPlayer* player);
    bool AiRestsToday(TLeader* leader);
    void AiScheduleFundraiser(TLeader* leader);
    void AiScheduleBarnstorm(TLeader* leader);
    void AiSchedulePolicySpeech(TLeader* leader);
    void AiScheduleIssueKnowledge(TLeader* leader);
    void AiScheduleDebatePrep(TLeader* leader);
    /** Leaf regions whose race (the party's primary, or the general race) has the leader on the ballot. */
    int CountRegionsOnBallot(TLeader* leader, bool primaries);
    /** Computer players may take the issue up as a campaign theme. */
    void AiAdoptThemeIssue(TIssue* issue);

    // End of computer players

    // Scenario events (game_xml_events.cpp)

    /** The day's scripted events: each in its window happens by chance (or surely, on its last day). */
    void ProcessScenarioEvents();
    /** True without conditions; else every condition, in order, must hold. */
    bool TestEventConditions(const TScenarioEvent* event) const;
    /** Draws and applies one outcome, with its story and summary lines; the event is used once more. */
    void ProcessScenarioEvent(TScenarioEvent* event);
    void ApplyEventIssueEffect(const TEventOutcome* outcome);
    void ApplyEventCentreShift(const TEventOutcome* outcome);
    void ApplyEventOutcome(const TEventOutcome* outcome);
    void ApplyEventImportance(TPoliticalUnit* unit, const TEventOutcome* outcome);
    /** The issue's importance in a leaf moves by the outcome's change, within 1..4. */
    void ApplyEventImportanceInUnit(TPoliticalUnit* leaf, const TEventOutcome* outcome);
    void ApplyPartyEffect(const TEventOutcome* outcome, const TEventOutcomeEffect* effect);
    void ApplyLeaderEffect(const TEventOutcome* outcome, const TEventOutcomeEffect* effect);
    void ApplyViceLeaderEffect(const TEventOutcome* outcome, const TEventOutcomeEffect* effect);
    /**
     * The effect's text is an issue id (every candidate in the race is touched on that issue) or a
     * position of the outcome's issue (only the candidates whose plank stands there).
     */
    void ApplyIssuePositionEffect(const TEventOutcome* outcome, const TEventOutcomeEffect* effect);
    /** In each leaf, with the chance, the candidate's momentum on the issue moves by the amount (within -2..2). */
    void ApplyEventMomentum(TPlayer* player, TIssue* issue, double amount, int chance);

    // The primaries' results and conventions (game_xml_nomination.cpp)

    /** Counts down and counts today's primaries and caucuses, and the national general race on election day. */
    void ReportElectionCountdown();
    void ReportPrimaryWins(const std::vector<TElectionEvent*>& races);
    /** Winners of the day with the seats they won, most first: their headlines and the lock-up story. */
    void CheckNominationLock(const TNumberList<int>& winners);
    /** The party's latest poll takes the counted race's result, and every candidate's primaries poll copies it. */
    void UpdatePartyPrimaryPoll(TElectionEvent* race);
    void AnnounceConventions();
    /** AnnounceConventionDays for every party while the primaries run. */
    void ConventionsAtRoundEnd();
    void AnnounceConventionDays(TParty* party);
    void HoldConvention(TParty* party);
    void AddLosersToViceLeaderPool(TLeader* nominee, TParty* party);
    void RetireLosingLeaders(TLeader* nominee, TParty* party);
    void UniteBehindNominee(TLeader* nominee, TParty* party);
    void ReportConventionWinner(TLeader* nominee);
    /** Funds, PIPs, speeches and, when it has none, a running mate from the pool. */
    void PrepareComputerNominee(TLeader* nominee, TParty* party);
    /** The nominee's regional campaign work passes from its primaries to the party's general races. */
    void CarryOverBallotRecords(TLeader* nominee);
    /** Announces the player's running mate (which must be set) and puts it to work for the player. */
    void ChooseViceLeader(TPlayer* player);

    // Goals and the final score (game_xml_score.cpp)

    /**
     * Every goal the player's records name is met: a percentage or number of seats at the root,
     * a government kind on who governs. In the player's primaries or general poll when asked,
     * else in the counted general race; the government is the one given (election night's
     * settlement), or else the one the same result settles. A player without goals fails.
     */
    bool IsPartyGoalReached(TPlayer* player, bool usePoll, bool primariesPoll,
                            const TGovernment* government = nullptr) const;
    /**
     * The player's score: on the counted general race, or on the player's general poll when
     * projected; the goal judged as IsPartyGoalReached does. With a list, one line per bonus,
     * then the total line.
     */
    double CalculateScore(TPlayer* player, bool projected, TStringList* lines,
                          const TGovernment* government = nullptr) const;

    /** What the strategies' last update read of each player's seats, kept for the next update. */
    mutable std::shared_ptr<TKeptStrategyLeads> keptStrategyLeads;

private:
    /** What the issue values were last worked out from (see RecalcPlayerIssueValues). */
    struct TIssueValuesSource {
        bool known = false;
        std::uint64_t issueChanges = 0;
        const TPoliticalUnit* root = nullptr;
        std::vector<const TLeader*> leaders;
    };
    TIssueValuesSource issueValuesSource;
    /**
     * The players' national momentum sums (local momentum times population over the seats) as
     * last worked out, and what from (see GetNationalSupport).
     */
    struct TNationalSums {
        bool known = false;
        std::uint64_t issueChanges = 0;
        std::uint64_t valuesWorkedOut = 0;
        const TPoliticalUnit* root = nullptr;
        std::vector<const TLeader*> leaders;
        std::vector<double> sums;
        std::vector<bool> summed;
        /** The seats summed over, in order, and their populations then. */
        std::vector<const TPoliticalUnit*> seats;
        std::vector<double> populations;
    };
    mutable TNationalSums nationalSums;
    /**
     * Each party's leaf races as the countdown last found them, and the leaves they were found
     * among (each with its race count), so that they are looked for again only when the leaves or
     * their races changed (see ReportElectionCountdown).
     */
    struct TCountdownRaces {
        const TPoliticalUnit* root = nullptr;
        std::vector<std::pair<const TPoliticalUnit*, int>> leaves;
        /** By party, in leaf order: each leaf with a race of the party, and that race. */
        std::vector<std::vector<std::pair<const TPoliticalUnit*, TElectionEvent*>>> byParty;
    };
    TCountdownRaces countdownRaces;
    /** Each party's leaf races, found again first if the leaves or their races changed. */
    const TCountdownRaces& CountdownRaces();

    /** What SeatEntries was last found from: each row's player and its candidate as they were then. */
    struct TSeatEntriesSource {
        std::uint64_t ballotChanges = 0;
        std::vector<const TPoliticalUnit*> leaves;
        struct TRowSource {
            const TPlayer* player = nullptr;
            const TLeader* leader = nullptr;
            const TParty* party = nullptr;
            bool settled = false;
            std::string name;
        };
        std::vector<TRowSource> rows;
    };
    mutable TSeatEntriesSource seatEntriesSource;
    mutable std::vector<std::vector<TOnBallot*>> seatEntries;

    /** Declared last, so it is destroyed first: releases what the game owns in its fixed order. */
    struct TOrderedRelease {
        TGameXml* game;
        ~TOrderedRelease();
    };
    TOrderedRelease orderedRelease{this};
};
