/**
 * @file TGameSettings: what the scenario sets for the whole campaign, apart from the game's state.
 * The model's classes that only read a setting include this header instead of the game's.
 */
#pragma once

#include <string>

#include "data/entities/codes.h"
#include "data/game/voter_flows.h"
#include "platform/date_time.h"

class TGameXml;

/**
 * The scenario's settings: the scenario readers fill them when a game is made, the saved game
 * carries them, and play only reads them. What changes during play (the current date, the
 * primaries running, the players) stays on the game.
 */
struct TGameSettings {
    /** The four texts of the office the election is for. */
    struct PoliticalNamesStruct {
        std::string position;
        std::string institution;
        std::string appointedBy;
        std::string fourth;
    };

    // The scenario and its election
    std::string scenarioName;
    std::string electionName;
    std::string electionNightText;
    PoliticalNamesStruct politicalNames;
    std::string seatWord;
    std::string seatWordAbbreviation;
    std::string currencySymbol;
    TDateTime startDate = 0;
    TDateTime generalElectionStart = 0;
    TDateTime electionDay = 0;
    /** 0 Sunday .. 6 Saturday. */
    int pollWeekday = 0;
    TDifficulty computerDifficulty = TDifficulty::Easy;

    // What the scenario switches on
    bool fogOfWarOn = false;
    bool economyOn = false;
    bool spiesOn = false;
    bool dynamismOn = false;
    bool regionalismOn = false;
    bool coalitionOffersOn = false;
    bool endorsementOffersOn = false;
    bool nonAggressionOffersOn = false;
    bool viceLeaderOffersOn = false;
    bool randomEventsOn = false;
    bool preferences = false;
    bool showSeatSwing = false;
    bool frenchDebate = false;
    TPacStatus pacStatus = TPacStatus::Off;

    // Votes and polls
    /** (giving party id, receiving party id) -> percent. */
    TVoterFlows voterFlows;
    double universalAlienated = 0.0;
    int publicPollMargin = 0;
    int privatePollMargin = 0;
    int initialSeatMargin = 0;
    double pollCostPerSeat = 0.0;
    double pollCostNational = 0.0;
    int lockMargin = 0;
    int edgeMargin = 0;
    int tieMargin = 0;

    // Money and command points
    double moneyCoefficient = 0.0;
    double fundraisingCoefficient = 0.0;
    int baseCommandPoints = 0;
    int commandPointsPerCommandStrength = 0;
    double seatFundsTransferIncrement = 0.0;
    double seatFundsMaximumTransfer = 0.0;
    double chanceCandidateUsesSeatFunds = 0.0;
    double chanceSeatFundsRaiseCandidateStrength = 0.0;

    // Campaign attributes and what they cost to build
    int upgradeTime = 0;
    double upgradeCostPerTime = 0.0;
    int upgradeCommandPointsPerTime = 0;
    double maintainCost = 0.0;
    int targetingTurnsToCreate = 0;
    int targetingCommandPointsPerTurnToCreate = 0;
    double targetingCostPerTurn = 0.0;
    int organisationCommandPointsPerTurnToCreate = 0;
    double organisationCostPerTurnToCreate = 0.0;
    double organisationCostPerTurn = 0.0;
    int groundTurnsToCreate = 0;
    int groundCommandPointsPerTurnToCreate = 0;
    double groundCostPerTurn = 0.0;
    double gotvPercentagePerPoint = 0.0;

    // Barnstorms, crusaders and momentum
    int leaderBarnstormsWithoutPenalty = 0;
    int viceLeaderBarnstormsWithoutPenalty = 0;
    int crusaderBarnstormsWithoutPenalty = 0;
    double crusaderBarnstormCost = 0.0;
    int crusaderTurnsToCreate = 0;
    int crusaderCommandPointsPerTurnToCreate = 0;
    std::string crusaderName;
    std::string crusaderAbbreviation;
    int momentumDecayChancePerDay = 0;
    int momentumForBigMo = 0;
    int momentumForMediumMo = 0;

    // Ads, debates, news and spies
    int adsPerPlayer = 0;
    int adBanDays = 0;
    /** Ad power added for a campaign focused on a constituency, or on a region below the root. */
    int bonusLocalizedConstituency = 0;
    int bonusLocalizedRegion = 0;
    int highlySuccessfulMultiple = 0;
    int highlySuccessfulInsightBonus = 0;
    int debateEnergyPoints = 0;
    /** The headline of the campaign's opening story; the daily sort drops stories that still carry it. */
    std::string initialHeadline;
    int scandalExhaustChancePerDay = 0;
    double spyCaughtChancePerDay = 0.0;
    int spySpinningIncrease = 0;
    int spyRelationsCostWhenCaught = 0;
    /** Each player's spies box takes it, truncated. */
    double spyCostPerTurn = 0.0;
};

/**
 * The settings of a game; none for none. The model's classes hold the game they belong to by
 * pointer, and those that only read a setting reach it through here, without the game's header.
 */
const TGameSettings* SettingsOf(const TGameXml* game);

/**
 * The margin class (a tie .. the leader's country) and text of a race in which `first` leads `second` by `lead`,
 * by the settings' margins (a counted race has no tie margin).
 */
void DescribeRace(const TGameSettings& settings, double lead, const std::string& first, const std::string& second,
                  TMarginClass& marginClass, std::string& text, bool counted);
