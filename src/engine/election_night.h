/**
 * @file TElectionNight: the count of election night on its clock, the calls, the hung parliament
 * and the results handed to the winner's message and the high-score table. It runs without a
 * window: the election-night window animates it, the headless campaign runs it to its end.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/entities/codes.h"
#include "engine/government.h"
#include "helpers/number_list.h"

class TGameXml;
class TLeader;
class TPercentages;
class TPlayer;
class TPoliticalUnit;
class TSeats;

/** What the unit shown in the region information is doing. */
enum class TCallStatus : int {
    PollsOpen = 0,
    TooClose = 1,
    Winning = 2,
    Won = 3,
};

/** One human player's result, as the winner's message and the high-score table take it. */
struct TNightResult {
    TPlayer* player = nullptr;
    int score = 0;
    bool female = false;
    /** First and last name. */
    std::string name;
    /** Seats led, or the coalition's total when that is larger. */
    int seats = 0;
    /** The seat total of the nation's own general race. */
    int totalSeats = 0;
    /** Whole percent of the vote (the coalition partners' added in a coalition). */
    int votePercent = 0;
    bool governs = false;
    std::string portraitPath;
};

/**
 * How a finished campaign judges a player: whether the party's goal was met on the counted
 * result and the night's government, and the score. The game's own rules by default; a test may
 * put simpler ones in place.
 */
struct TNightScoring {
    std::function<bool(TGameXml&, TPlayer&, const TGovernment&)> goalReached;
    /** -1 means no result for that player. */
    std::function<double(TGameXml&, TPlayer&, const TGovernment&)> score;
};
TNightScoring& NightScoring();

class TElectionNight {
public:
    static constexpr int TicksPerSeat = 1000;
    /** The clock reaches the last poll-closing time in about this many seconds of real time. */
    static constexpr int SecondsOfCount = 300;
    static constexpr int NormalCountInterval = 200;
    static constexpr int FastCountInterval = 15;
    static constexpr int NormalBannerInterval = 20;

    /** The set-up: the pending and reported copies, the seats-led table; the game is only read. */
    explicit TElectionNight(TGameXml& game);
    ~TElectionNight();
    TElectionNight(const TElectionNight&) = delete;
    TElectionNight& operator=(const TElectionNight&) = delete;

    /** The start of the count: the majority, the flags and the clock at the nation's closing time. */
    void InitElectionNight();
    /**
     * One tick: the clock, the reporting, the sums, the seats led, the party seats and the call.
     * The count interval decides the clock step on the first tick. True when the tick made the call.
     */
    bool Tick(int countInterval = NormalCountInterval);
    /** Every seat is fully reported. */
    bool CountComplete() const;
    /** Ticks until the count is complete, as the timer would at its normal interval; the number of ticks. */
    int RunToEnd();
    /**
     * The end of the night once the count is complete: the hung-parliament rule when nobody was
     * called, and the messages to show in order. Sets the night over.
     */
    std::vector<std::string> EndOfNight();

    // ---- Queries -------------------------------------------------------------------------------

    TPoliticalUnit* Nation() const { return nation_; }
    const std::vector<TLeader*>& Candidates() const { return candidates_; }
    int GetSeatsLed(const TPoliticalUnit* unit, const TLeader* candidate) const;
    /** The reported seat result of the nation, a region or a seat; none for any other unit. */
    TSeats* FindReportedSeats(const TPoliticalUnit* unit) const;
    /** The votes not yet reported of a region or a seat; none for any other unit. */
    TPercentages* FindPendingVotes(const TPoliticalUnit* unit) const;
    /** Whole part of the unit's column sum at set-up (0 for the nation). */
    int TotalVotes(const TPoliticalUnit* unit) const;
    /** Ticks until a seat is fully reported (below 1: done); 0 for a unit that is no seat. */
    int TicksLeft(const TPoliticalUnit* unit) const;
    bool IsSeat(const TPoliticalUnit* unit) const;
    /** Every seat of a region has been fully reported. */
    bool RegionFullyCounted(const TPoliticalUnit* region) const;
    /** Poll-closing time in seconds after midnight. */
    int CloseSeconds(const TPoliticalUnit* unit) const;
    bool PollsClosed(const TPoliticalUnit* unit) const;

    int Clock() const { return clock_; }
    int StartTime() const { return startTime_; }
    int LastUpdated() const { return lastUpdated_; }
    int SecondsPerTick() const { return secondsPerTick_; }
    int Majority() const { return majority_; }
    const TPoliticalUnit* LastClosingSeat() const;

    /** Per party its first active candidate with its national seats, highest first. */
    const TNumberList<int>& PartySeats() const { return partySeats_; }
    /** The party seat list with coalition partners' seats added, highest first. */
    const TNumberList<int>& CoalitionTotals() const { return coalitionTotals_; }
    int CoalitionTotal(const TLeader* candidate) const;

    bool ElectionCalled() const { return electionCalled_; }
    bool NightOver() const { return nightOver_; }
    TPlayer* GoverningPlayer() const { return governing_; }
    /** Who governs, with or without a majority, and who leads the opposition, as the night settled it. */
    TGovernment Government() const;

    /** The status of a unit and its status line (empty for a unit without seats). */
    TCallStatus CallStatus(const TPoliticalUnit* unit) const;
    std::string StatusLine(const TPoliticalUnit* unit) const;
    static std::string CallStatusText(TCallStatus status, const TLeader* leader);
    /** "<LAST> IS THE NEXT <OFFICE> OF <NATION>!" for the governing player's candidate. */
    std::string CallAnnouncement() const;
    /** "WELCOME TO ELECTION NIGHT  -  <year>  -  CLICK ON A REGION TO VIEW INFORMATION". */
    std::string WelcomeText() const;

    /** The qualifying human players' results, in player order, once the night is over. */
    std::vector<TNightResult> Results() const;

    // ---- The view ------------------------------------------------------------------------------

    /** The display's two-party-preferred switch; the government never depends on it. */
    bool PreferentialViewOn() const { return viewOn_; }
    void SetViewOn(bool on);
    /** Recomputes every seat's reported figures in that mode. */
    void SetPreferentialView(TFiguresMode mode);
    void AggregateReportedVotes();
    void CountSeatsLed();
    /**
     * The party panels' refresh: party seats and coalition totals on preferential seats when the
     * scenario uses preferences, the call check, then the figures back in the view's mode.
     * True when this refresh made the call.
     */
    bool RefreshParties();
    /** The selected unit's candidates by whole reported vote, highest first (empty without seats). */
    void SortRegionCandidates(const TPoliticalUnit* unit, std::vector<TLeader*>& list) const;

    /** "h:mm AM/PM" or "h:mm:ss AM/PM" of a clock value in seconds; the day wraps for the display. */
    static std::string FormatClock(int seconds, bool withSeconds);
    /** HHMM to seconds after midnight. */
    static int CloseTimeToSeconds(int hhmm);

private:
    struct TUnitCount;

    void SetClockStep(int countInterval);
    void ReportVotes();
    void CollectPartySeats();
    void SumCoalitionSeats();
    bool CheckElectionCall();
    TPlayer* ChooseGoverningParty() const;
    /** The nation, a region, or a seat below a region. */
    TUnitCount* Find(const TPoliticalUnit* unit) const;
    /** Any seat, those straight under the nation included. */
    TUnitCount* FindSeat(const TPoliticalUnit* unit) const;
    int SettledSeats(const TLeader* candidate) const;
    double NationalVote(const TLeader* candidate) const;

    TGameXml& game_;
    TPoliticalUnit* nation_ = nullptr;
    std::vector<TLeader*> candidates_;
    std::unique_ptr<TUnitCount> nationCount_;
    std::vector<std::unique_ptr<TUnitCount>> regions_;
    std::vector<std::unique_ptr<TUnitCount>> seats_;
    std::unordered_map<const TPoliticalUnit*, TUnitCount*> byUnit_;
    std::unordered_map<const TPoliticalUnit*, TUnitCount*> seatByUnit_;
    int lastClosing_ = -1;
    bool noClosingTimes_ = false;

    int clock_ = 0;
    int startTime_ = 0;
    int lastUpdated_ = 0;
    int secondsPerTick_ = 0;
    int tickCounter_ = 0;
    int majority_ = 0;

    TNumberList<int> partySeats_;
    TNumberList<int> coalitionTotals_;
    /** Each candidate's national seats as the call and the government count them. */
    std::vector<int> settledSeats_;

    bool electionCalled_ = false;
    bool callMadeOnce_ = false;
    bool nightOver_ = false;
    bool viewOn_ = false;
    TPlayer* governing_ = nullptr;
    /** The regions' and the nation's sums hold the seats' reported votes as they now stand. */
    bool sumsCurrent_ = false;
};
