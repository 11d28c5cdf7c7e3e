/** @file TPlayer: one side in play, a candidate with its running mate, polls, money and campaign objects. */
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/entities/codes.h"
#include "helpers/int_array.h"
#include "helpers/number_list.h"
#include "platform/files.h"
#include "platform/string_list.h"

class AdBox;
class EndorserOfferBox;
class HQ;
class PolicySpeechesBox;
class SpiesBox;
class TElectoralStrategy;
class TGameXml;
class TInterviewer;
class TIssue;
class TLeader;
class TParties;
class TPollData;
struct TPollHistoriesSave;
class TPoliticalUnit;
class TResearch;
class Theme;
class TViceLeader;

/** Where a player's poll-history side file is, and whether it was there. */
struct TPollHistoryFile {
    std::string path;
    bool missing = false;
};

/** What a goal asks for; scenarios and saved games name each kind by its goal element's name. */
enum class TGoalKind { MajorityGovernment, MinorityGovernment, OfficialOpposition, Percentage, Seats };

/** The goal element's name of a kind ("majority_government", ..., "seats"). */
const char* GoalKindName(TGoalKind kind);
/** The kind an element's name names, compared exactly; none for any other name. */
std::optional<TGoalKind> GoalKindNamed(std::string_view name);

/** A party goal of the player's candidate. */
struct PlayerGoal {
    TGoalKind kind = TGoalKind::MajorityGovernment;
    /** "0" means none for the government kinds, "-1" for a percentage or a number of seats. */
    std::string value;
    std::string out_of;
};

/** A majority or minority government, or the official opposition. */
bool IsGovernmentGoal(const PlayerGoal& goal);
/**
 * Whether the record names a goal at all, as the goal sentence and the goal test both read it: a
 * government kind unless "0", a percentage unless "-1", a number of seats that is a whole number.
 */
bool IsGoalSet(const PlayerGoal& goal);

class TPlayer {
public:
    /** The scenario constructor; the two unused values are kept for the callers' sake. */
    TPlayer(TGameXml* game, int unused1, int unused2, int baseCommandPoints, TDifficulty computerDifficulty,
            int daysPerRound, const std::vector<std::unique_ptr<TIssue>>& issues);
    /** A bare player for the saved-game reader. */
    explicit TPlayer(TGameXml* game);
    ~TPlayer();
    TPlayer(const TPlayer&) = delete;
    TPlayer& operator=(const TPlayer&) = delete;

    void AddGoal(const PlayerGoal& goal) { goals.push_back(goal); }
    int GetGoalCount() const { return static_cast<int>(goals.size()); }
    PlayerGoal GetGoal(int index) const;
    /** The value of the last "seats" goal that is not "-1"; -1 when none. */
    int GetSeatsGoal() const;

    /** Human players only; a computer player gets -1 and nothing is kept. */
    int AddSummaryLine(const std::string& text);
    void ClearSummary() { turnSummary.Clear(); }
    /** Queues a line that the main window shows in a message of its own when the player's turn begins. */
    void QueueMessage(const std::string& text)
    {
        if (!queuedMessages) queuedMessages = std::make_unique<TStringList>();
        queuedMessages->Add(text);
    }

    void UpdatePrimaryPoll(int errorMargin);
    /** The second-to-last snapshot, the only one when there is one, none for an empty history. */
    TPollData* GetPreviousGeneralPoll() const;
    TPollData* GetPreviousPrimaryPoll() const;

    void AddFundsRaised(double amount);
    /** Adds the amount to the category's running sum in expenses, as "category=amount" text. */
    void AddFundsChange(double amount, std::string_view category);
    /** AddFundsChange for each amount in turn, with the category's line found and written once. */
    void AddFundsChanges(std::string_view category, const std::vector<double>& amounts);
    /** "category: <currency> amount" per expense, sorted by category. */
    const TStringList& GetFundsChangesText();

    int GetStorySpinPoints(const void* story) const;
    void SetStorySpinPoints(const void* story, int points);
    void AddStorySpinPoints(void* story, int points);
    int GetTotalSpinPoints() const { return spinPoints.Sum(); }

    void SetAdCredit(const std::string& adTypeId, bool add);
    static bool IsValidIssuePosition(int n) { return n >= 1 && n <= 7; }

    /** Takes a vice-leader as running mate; the player owns it from then on. */
    void SetRunningMate(std::unique_ptr<TViceLeader> vice);

    /**
     * The side file of the poll histories: "<save file>_<candidate name>_poll_data_history" in the
     * save's folder. Characters that could leave the folder or break the name become "_"; a player
     * whose name matches an earlier player's gets "_<index>" after the name. A name too long for the
     * folder (with the writer's temporary suffix on it) is cut to fit, the save's name too when
     * that is long, each at a character, and then "_<index>" always follows the name.
     */
    std::string PollHistoryFileName(const std::string& saveFileName) const;

    /** Appends the player's lines; its poll histories go to a side file of their own. */
    void Save(TStringList& lines) const;
    int Load(const TStringList& lines, int i, TParties* parties, TPoliticalUnit* root, TGameXml* game);
    /** The text of the poll histories' side file (the saved game's files name and write it). */
    std::string SavePollHistories() const;
    /** Both histories as SavePollHistories writes them now, for their text made later. */
    TPollHistoriesSave TakePollHistories() const;
    /** Reads both histories from the side file's lines, against the game's parties and tree. */
    void LoadPollHistories(const TStringList& file);
    /**
     * The side file a save beside `saveFileName` wrote for the player: under PollHistoryFileName,
     * or under the whole names when only they are there (a save from before names were cut).
     */
    TPollHistoryFile FindPollHistoryFile(const std::string& saveFileName) const;
    void FixUpAfterLoad(TPoliticalUnit* root, TParties* parties);

    std::unique_ptr<AdBox> adCampaigns;
    std::vector<std::string> adCredits;
    int spareCounter1 = 0;
    int spareCounter2 = 0;
    double fundsRaised = 0.0;
    double fundsRaisedThisRound = 0.0;
    TStringList expenses;
    TStringList expenseLines;
    std::vector<PlayerGoal> goals;
    /** A media interview offered and waiting for the player's answer. */
    bool interviewPending = false;
    /** The interview is for the vice-leader, not the leader. */
    bool interviewViceLeader = false;
    /** Not owned: one of the game's interviewers (or the one read with this player, below). */
    TInterviewer* interviewer = nullptr;
    /** The interview's chance of going well, as offered. */
    int interviewScore = 0;
    /** The human player said yes to the interview. */
    bool interviewAccepted = false;
    std::unique_ptr<TLeader> candidate;
    TNumberList<int> spinPoints;
    std::unique_ptr<HOBBintArray> spinScreenCells;
    /** The momentum news the player has had, each told at most once a game. */
    bool bigMomentumReported = false;
    bool collapseReported = false;
    bool momentumReported = false;
    bool negativeMomentumReported = false;
    /** Set once the player has been told that its campaign is out of money. */
    bool outOfMoneyReported = false;
    /** Saved and read back; nothing else uses them. */
    std::array<int, 2> spareNumbers{};
    int flagPictureWidth = 17, flagPictureHeight = 25;
    int candidatePictureWidth = 75, candidatePictureHeight = 87;
    int smallCandidatePictureWidth = 32, smallCandidatePictureHeight = 32;
    int partyPictureWidth = 101, partyPictureHeight = 101;
    int runningMateFlagWidth = 17, runningMateFlagHeight = 25;
    TStringList turnSummary;
    std::unique_ptr<TPollData> generalPoll;
    /** An accurate national poll has been ordered; the next public poll day takes it. */
    bool privateNationalPollOrdered = false;
    /**
     * The player's latest poll is the national private poll it ordered, from the public poll day
     * that took it to the next one; the main screen then shows the public figures beside it.
     */
    bool privateNationalPollShown = false;
    /** Saved and read back; nothing else uses it. */
    int spareNumber = 0;
    std::unique_ptr<TPollData> primaryPoll;
    std::vector<std::unique_ptr<TPollData>> primaryPollHistory;
    std::vector<std::unique_ptr<TPollData>> generalPollHistory;
    /** Set when the side file was not beside the saved game read: both histories were started empty. */
    bool pollHistoryMissing = false;
    std::unique_ptr<TElectoralStrategy> strategy1;
    std::unique_ptr<TElectoralStrategy> strategy2;
    TGoalStatus goalStatus = TGoalStatus::Settled;
    /** The primaries state. */
    TPrimariesState majorityStatus = TPrimariesState::General;
    std::array<std::string, 64> spareTexts;
    TStringList dailySummary;
    /** Messages waiting for the player's next turn; none until one is queued. Not saved. */
    std::unique_ptr<TStringList> queuedMessages;
    /** Owned once taken (the party's pool keeps the others). */
    std::unique_ptr<TViceLeader> runningMate;
    bool runningMateChosen = false;
    TGameXml* game = nullptr;
    std::unique_ptr<HQ> headquarters;
    std::unique_ptr<TResearch> research;
    std::unique_ptr<Theme> themes;
    std::unique_ptr<PolicySpeechesBox> policySpeeches;
    std::unique_ptr<EndorserOfferBox> endorserOffers;
    std::unique_ptr<SpiesBox> spies;
    int settingValue = 10;
    int index = -1;
    TController controller = TController::Human;
    /** The computer plays this player until its party's convention begins. */
    bool fastForward = false;
    /** The fast-forwarded player was handed back at its convention. */
    bool fastForwardEnded = false;
    /** The player passes to the human at the next rotation. */
    bool takeOver = false;
    bool remote = false;
    bool outOfRace = false;
    bool computerMayMove = false;
    /** The interviewer read back with this player, which has no other owner. */
    std::unique_ptr<TInterviewer> loadedInterviewer;
};

/** A human player who plays at this machine: human and not remote; none is not. */
bool IsLocalHuman(const TPlayer* player);
