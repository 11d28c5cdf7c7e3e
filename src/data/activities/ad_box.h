/** @file Advertising campaigns and a player's box of them. */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/entities/codes.h"
#include "helpers/number_list.h"

class TAdType;
class TGameXml;
class TIssue;
class TPlayer;
class TPoliticalUnit;
class TStringList;

/** One advertisement: produced over some turns, then run per political unit. */
class TAdCampaign {
public:
    /**
     * A campaign in design made from a kind and one of its qualities. Every unit of targetUnits
     * gets a target entry and a run count of 0, in that order.
     */
    TAdCampaign(TPlayer* owner, TGameXml* game, int qualityIndex, TAdType* type,
                const std::vector<TPoliticalUnit*>& targetUnits, TPoliticalUnit* focusUnit, bool fast);
    /** An empty campaign for Load. */
    explicit TAdCampaign(TGameXml* game);
    ~TAdCampaign();
    TAdCampaign(const TAdCampaign&) = delete;
    TAdCampaign& operator=(const TAdCampaign&) = delete;

    /** The daily production step; a failed result roll appends "Ad production delayed." to messages. */
    void AdvanceProduction(TStringList& messages);
    /**
     * The chance in percent that the result roll makes the ad highly successful: its budget
     * level's, plus the insight's and the candidate's ads strength's bonuses.
     */
    int GetHighlySuccessfulChance() const;
    /** The part of that chance the ad brings itself: its budget level's and the insight's bonus. */
    int GetAdsOwnHighlySuccessfulChance() const;
    /** The result roll: false (5 %) means production starts over; else state 2 or 1. */
    bool RollProduction();
    /** Ends production at once. */
    void CompleteProduction();
    /** Stops the ad everywhere. */
    void Halt();
    void SetUnitRunning(const TPoliticalUnit* unit, bool on);
    bool IsUnitRunning(const TPoliticalUnit* unit) const;
    void IncrementUnitRuns(const TPoliticalUnit* unit);
    /** Turns the ad has run in the unit (-1 for a unit without an entry). */
    int GetUnitRuns(const TPoliticalUnit* unit) const;
    /** A multiplier the advertising screen applies to the running cost it shows. */
    double GetUnitFactor() const { return 1.0; }
    /** The ad's power for a player in a unit; never below 0, and 0 once it backfired. */
    int GetPower(const TPlayer* player, const TPoliticalUnit* unit) const;
    /** Theme bonus + issue appeal + the focus candidate's strength on the issue (negated for others). */
    int GetIssueBonus(const TPlayer* player, const TPoliticalUnit* unit) const;
    /** Broadcast cost per turn: the root's cost when nationwide, else the sum over running units. */
    double GetTotalCost() const;

    void Save(TStringList& lines) const;
    /** Reads the lines of Save; the campaign then owns its own copy of the ad kind. */
    int Load(const TStringList& lines, int i, TGameXml* gameXml);

    int productionCountdown = 0;
    int productionTurns = 0;
    int restartCountdown = 0;
    bool fastProduction = false;
    int basePower = 0;
    int attackPowerBonus = 0;
    int extraPower = 0;
    bool usesBreakthrough = false;
    double budget = 0.0;
    /** 1 where the ad runs, 0 where it does not; keyed by TPoliticalUnit. */
    TNumberList<int> targetUnits;
    /** Turns run per unit, keyed by TPoliticalUnit, same units and order as targetUnits. */
    TNumberList<int> runCounts;
    bool inDesign = true;
    bool productionPaid = false;
    bool stopped = false;
    bool productionReady = false;
    TAdOutcome state = TAdOutcome::Successful;
    int chance_highly_successful = 0;
    int strengthChanceBonus = 0;
    int researchChanceBonus = 0;
    int attack_backfire_chance = 0;
    int max_turns_can_run = 0;
    /** The game's kind during play; the campaign's own copy after loading. */
    TAdType* adType = nullptr;
    TGameXml* game = nullptr;
    TIssue* issue = nullptr;
    TPlayer* focusPlayer = nullptr;
    TPoliticalUnit* focusUnit = nullptr;
    int qualityIndex = 0;
    bool nationwide = false;

private:
    std::unique_ptr<TAdType> ownedAdType_;
};

/** A player's advertising campaigns, in creation order. */
class AdBox {
public:
    explicit AdBox(TGameXml* game);
    ~AdBox();
    AdBox(const AdBox&) = delete;
    AdBox& operator=(const AdBox&) = delete;

    /** Makes a campaign in design and appends it. */
    TAdCampaign* AddAd(TPlayer* owner, TAdType* type, int qualityIndex,
                       const std::vector<TPoliticalUnit*>& targetUnits, TPoliticalUnit* focusUnit, bool fast);
    /** Gives a campaign another kind, keeping its quality. */
    void ChangeAdType(TAdCampaign* campaign, TAdType* type, int chance);
    /** Destroys the campaign at the index; an index out of range does nothing. */
    void DeleteAd(int index);
    /** Destroys a campaign of this box; one of another box is left alone. */
    void RemoveAd(TAdCampaign* campaign);
    void ProcessTurn(TStringList& messages);
    int Count() const { return static_cast<int>(ads_.size()); }
    TAdCampaign* GetAd(int index) const;
    bool AnyInProduction() const;
    /** Campaigns still in production, only those focused on the unit when one is given. */
    int CountInProduction(const TPoliticalUnit* unit) const;
    TAdCampaign* FirstInProduction(const TPoliticalUnit* unit) const;
    int CountRunningInUnit(const TPoliticalUnit* unit) const;
    /** Summed power of the running campaigns; one also running in the root counts twice off the root. */
    int GetUnitPower(const TPlayer* player, const TPoliticalUnit* unit) const;

    void Save(TStringList& lines) const;
    int Load(const TStringList& lines, int i, TGameXml* gameXml);

    TGameXml* game = nullptr;

private:
    std::vector<std::unique_ptr<TAdCampaign>> ads_;
};
