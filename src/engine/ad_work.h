/**
 * @file A human player's advertising orders, as the advertising screen gives them: which ads a
 * unit's view lists, switching an ad on where it may run, halting and deleting it, and the design
 * of a new ad (its cost of 1 CP, type, budget level, issue, person, insight and bonuses). Each
 * order returns what the player is told; a deletion is asked first (DeleteAdQuestion). The round
 * produces and runs the ads.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/work_outcome.h"

class AdBox;
class TAdCampaign;
class TGameXml;
class TIssue;
class TPlayer;
class TPoliticalUnit;

/** What creating an ad costs in CPs, paid once the person and the issue are chosen. */
inline constexpr int NewAdCost = 1;

/**
 * The player's ads that concern the viewed unit, in the box's order: those localised to it, to
 * the unit it belongs to directly, or to the nation.
 */
std::vector<TAdCampaign*> CollectShownAds(const TGameXml& game, const AdBox& ads, const TPoliticalUnit* viewed);

/** Whether the ad has run as often as its type lets it in the unit (never for a type without a limit). */
bool AdRunsUsedUp(const TAdCampaign& ad, const TPoliticalUnit* unit);
/** Whether the ad has run as often as it may in the viewed unit (a nationwide ad: in the nation's first seat). */
bool AdAtRunLimit(const TGameXml& game, const TAdCampaign& ad, const TPoliticalUnit* viewed);

/** What pressing an ad's run button came to. */
enum class TAdRun {
    Refused,
    /** Switched over in every seat (nationwide) or on in the viewed region. */
    Switched,
    /** A localised ad seen from the nation: the player chooses its regions in the strategy table. */
    ChooseRegions,
};
/** Switches the ad on for the view; a halted ad is switched with a note that it stays halted. */
TWorkResult<TAdRun> RunAd(const TGameXml& game, TAdCampaign& ad, TPoliticalUnit* viewed);

/** Halts a made ad or lets it run again where it was switched on. */
TWorkOutcome ToggleAdHalt(TAdCampaign& ad);

/** What the player is asked before an ad is deleted. */
inline constexpr const char* DeleteAdQuestion = "Are you sure you want to delete this ad?";
/**
 * Deletes the ad, once the player has said Yes; its CP comes back when no production turn has
 * passed since it was created or restarted.
 */
void DeleteAd(TPlayer& player, TAdCampaign& ad);

/** The seats below the viewed aggregate where the ad runs; 0 for a seat or for nothing viewed. */
int AdRunningSeatCount(const TAdCampaign& ad, TPoliticalUnit* viewed);

/** A player's ads on the air in a region of the map, as its seats take them. */
struct TRegionAds {
    /** The ads that run in at least one seat of the region. */
    int ads = 0;
    /** The seats of the region where at least one of them runs. */
    int seats = 0;
    /** Their power for the player, summed over every seat where each runs, once per switch it runs by. */
    int power = 0;
};
/**
 * What the player's ads bring to a region (a seat counts as its own region): each ad made and not
 * halted runs in a seat switched on itself, through its first-level region or through the nation,
 * as the round runs them.
 */
TRegionAds RegionAdReach(const TGameXml& game, const TPlayer& player, TPoliticalUnit* region);

/** The units where the ad runs, by name: the nation first when it runs there, then each seat. */
std::vector<std::string> AdRunningUnitNames(const TGameXml& game, const TAdCampaign& ad);

/** Why a new ad may not be started (the box is full, or its CP cannot be paid); empty when it may. */
std::string NewAdRefusal(const TGameXml& game, const TPlayer& player);

/**
 * A new ad in design for the viewed unit: the first ad type, LOW budget, every unit as a target,
 * made a turn faster where the player targets the unit. None without an ad type.
 */
TAdCampaign* AddAdDesign(TGameXml& game, TPlayer& player, TPoliticalUnit* viewed);

/** Pays the design's CP and sets its issue, person and chance bonuses. */
void BeginAdDesign(TGameXml& game, TPlayer& player, TAdCampaign& ad, TIssue* issue, TPlayer* focus);

/** Drops a design: its CP and its insights come back. */
void StopAdDesign(TPlayer& player, TAdCampaign& ad);

/** Drops a design left before its person and issue were chosen: nothing was paid for it. */
void DiscardAdDesign(TPlayer& player, TAdCampaign& ad);

/** Closes the design: the ad goes into production as any other. */
void EndAdDesign(TAdCampaign& ad);

/** The next budget level (LOW, MED, HIGH, LOW): budget, turns to make and chance from the type's records. */
void StepAdBudget(TAdCampaign& ad);

/** The next ad type of the game, keeping the budget level. */
void StepAdType(TGameXml& game, TPlayer& player, TAdCampaign& ad);

/** Another issue; insights drawn on for the old issue come back, to be applied again. */
void ChangeAdIssue(TGameXml& game, TPlayer& player, TAdCampaign& ad, TIssue* issue);

/** Another person; the charisma bonus follows (only an ad about the own candidate has one). */
void ChangeAdFocus(TPlayer& player, TAdCampaign& ad, TPlayer* focus);

/** Uses the insights found for the ad's issue, or gives them back; refused when there are none. */
TWorkOutcome ToggleAdInsight(TGameXml& game, TPlayer& player, TAdCampaign& ad);

/** The insights found for the ad's issue covering its unit. */
int AdInsightsAvailable(const TPlayer& player, const TAdCampaign& ad);

/** One line of an ad's power: its name ("Ad Type") and value. */
struct TAdPowerPart {
    std::string name;
    int value = 0;
};
/**
 * The parts of a design's power for the player in the viewed unit, in the order the screen lists
 * them. They add up to TAdCampaign::GetPower of a successful ad, before its floor at 0.
 */
std::vector<TAdPowerPart> AdPowerBreakdown(const TGameXml& game, const TPlayer& player, const TAdCampaign& ad,
                                           const TPoliticalUnit* viewed);

/** Whether the ad's issue is one of the player's theme issues, campaigned on by the ad's person. */
bool AdInTheme(const TPlayer& player, const TAdCampaign& ad);
