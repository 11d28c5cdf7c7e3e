/** @file TLeader: a party's candidate, with attributes, strengths, funds, platform and visits. */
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

class TStringList;
class TActivities;
class TElectionEvent;
class TGameXml;
class TIssue;
class TParty;
class TPlayer;
class TPoliticalUnit;
class TRelations;
class TViceLeader;

/** "EXTREMELY LOW" 1 .. "EXTREMELY HIGH" 7 in any case; 4 for any other word. */
int ParseLeaderLevelWord(const std::string& word);
/** 0 for "MALE" in any case, 1 for anything else. */
int ParseGenderWord(const std::string& word);

/** One campaign strength being raised by the turn engine. */
struct TStrengthUpgrade {
    bool inProgress = false;
    int pointsPerDay = 0;
    int progress = 0;
};

/** One candidate of a party; owned by its player. */
class TLeader {
public:
    /** The scenario constructor: one visit entry per leaf of the root, one issue number per game issue. */
    TLeader(TPoliticalUnit* root, const std::vector<std::unique_ptr<TIssue>>& issues, int index);
    /** An empty candidate for the saved-game reader. */
    TLeader();
    ~TLeader();
    TLeader(const TLeader&) = delete;
    TLeader& operator=(const TLeader&) = delete;

    /** 0 leadership, 1 integrity, 2 experience, 3 issue familiarity; anything else reports and gives 4. */
    int GetAttributeStrength(int attributeIndex) const;
    int GetAttributeStrengthByName(const std::string& attributeName) const;

    std::string AddIssueFamiliarityProgress();
    std::string AddDebatingSkillProgress();
    std::string AddHowWellKnownProgress(int points);
    void AddEnergy(int amount) { energy += amount; }

    /** Spending (a negative amount) is booked in the player's expenses under the category. */
    void ChangeFunds(double amount, std::string_view category = "miscellaneous");
    /** ChangeFunds without the expense line, for a caller that books a day's run of lines at once. */
    void ChangeFundsUnbooked(double amount)
    {
        funds += amount;
        fundsChangeThisRound += amount;
    }

    int GetIssueStrength(const std::string& issueKey) const;
    void AddIssueStrength(const std::string& issueKey, int amount);

    int GetPlatformCount() const { return static_cast<int>(platform.size()); }
    TIssue* GetPlatformIssue(int index) const;
    TIssue* FindPlatformIssue(const std::string& issueKey) const;
    void AddPlatformIssue(std::unique_ptr<TIssue> issue);
    /** The mean plank position; 4.0, the centre of the scale, for an empty platform. */
    double GetAveragePlatformPosition() const;
    /**
     * The mean position of the policy planks, attributes left out, summed in single precision
     * (which settles the chart slot of a mean at a slot's edge); NaN without a policy plank.
     */
    double GetPolicyMeanPosition() const;

    double GetPlatformDistance(const TLeader* other) const;
    int SetPlatformDistance(TLeader* other, double distance);
    TLeader* GetNearestLeaderAt(int index) const;
    double GetPlatformDistanceAt(int index) const;

    int GetUnitVisits(const TPoliticalUnit* unit) const;
    void SetAllUnitVisits(int n);
    void AddUnitVisits(const TPoliticalUnit* unit, int n);

    TPoliticalUnit* GetUnitPercentageBonusAt(int index, int& bonus) const;
    void AddUnitPercentageBonus(int bonus, TPoliticalUnit* unit);
    int GetPercentageBonusCount() const { return percentageBonuses.Count; }

    void AddWonRace(TElectionEvent* race);
    TElectionEvent* GetWonRace(int index) const;
    int GetWonRaceCount() const;
    void ClearWonRaces() { racesWon.reset(); }

    /** A running mate made from this candidate (its sex is kept). */
    std::unique_ptr<TViceLeader> MakeViceLeader() const;

    void Save(TStringList& lines) const;
    int Load(const TStringList& lines, int i, TParty* party, TGameXml* game);

    std::unique_ptr<TActivities> schedule;
    int charisma = 0;
    int stamina = 0;
    int leadership = 0;
    int integrity = 0;
    int experience = 0;
    int issue_familiarity = 0;
    int debating = 0;
    int debating_bonus_alt = 0;
    TPlayer* debateFocus = nullptr;
    int startOfDayStamina = 0;
    int issueFamiliarityProgress = 10;
    int debatingProgress = 10;
    std::unique_ptr<HOBBintArray> reservedCells;
    TNumberList<int> visits;
    int daysOffTheTrail = 0;
    double command_strength = 0.0;
    double strategic_strength = 0.0;
    double ads_strength = 0.0;
    double spin_strength = 0.0;
    double fundraising_strength = 0.0;
    double research_strength = 0.0;
    double polling_strength = 0.0;
    double ground_strength = 0.0;
    double corruption = 0.0;
    double pacAmount = 0.0;
    std::string pacName;
    std::string pacType;
    /** In the order of the eight strengths above. */
    std::array<TStrengthUpgrade, 8> strengthUpgrades{};
    int mediumColour = 0;
    int lightColour = 0;
    int darkColour = 0;
    bool nominee = false;
    /** Made ready for the general election (block grant, PIPs, running mate). */
    bool nominationHandled = false;
    std::unique_ptr<std::vector<TElectionEvent*>> racesWon;
    bool nominationLocked = false;
    /** Has locked up the nomination and its human player is still to be told. */
    bool nominationNotice = false;
    double funds = 0.0;
    double startingFunds = 0.0;
    double fundsChangeThisRound = 0.0;
    bool mayFundraise = true;
    bool blockGrantAccepted = false;
    std::string image_large;
    std::string image_small;
    int howWellKnown = 0;
    int howWellKnownProgress = 0;
    std::vector<std::unique_ptr<TIssue>> platform;
    TNumberList<int> issueNumbers;
    std::string location;
    std::string destination;
    std::string home_political_unit;
    TNumberList<int> percentageBonuses;
    TNumberList<double> platformDistances;
    bool spareFlag = false;
    std::unique_ptr<std::vector<std::string>> nameList;
    std::string spareText;
    TPlayer* player = nullptr;
    TParty* party = nullptr;
    std::string name;
    std::unique_ptr<TRelations> relations;
    TController computerControlled = TController::Human;
    bool remote = false;
    std::string firstname;
    std::string lastname;
    std::string title;
    int spareNumber = 0;
    int sex = 0;
    int energy = 100;
    bool spareSwitch = true;
    int spareCounter = 0;
    int seats_display_position_primaries = 0;
};

/** The progress at which a practised skill (issue familiarity, debating) rises from the level to the next. */
int SkillProgressNeeded(int level);
/** The shared progress rule of candidates and vice-leaders; returns the report text. */
std::string AddSkillProgress(int level, int& progress, const std::string& skillWords);
