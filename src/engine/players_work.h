/**
 * @file What the players' information screen may order for the current player: raising one of
 * the campaign's eight strengths with command points committed every turn, placing or calling
 * off a spy in a rival's headquarters, and choosing the vice-leader, whose cost in political
 * influence points (and, when those run short, energy) is handed to the main window to charge.
 * Each order returns what the player is told; where it asks first, its question comes from a
 * call of its own, and the order is made once the player has said Yes.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/work_outcome.h"

class TGameXml;
class TLeader;
class TPlayer;
class TViceLeader;

/** The campaign's strengths in the order of the sheet (and of TLeader::strengthUpgrades). */
enum TCampaignStrength : int {
    csCommand = 0, csStrategic, csAds, csSpin, csFundraising, csResearch, csPolling, csGround, CampaignStrengthCount
};
/** "Command Strength" .. "Ground Strength". */
std::string CampaignStrengthName(int strength);
/** The strength's level on the candidate; 0 for an unknown strength. */
double CampaignStrengthLevel(const TLeader& leader, int strength);
/** The most commitments one upgrade takes at a time. */
inline constexpr int MaxUpgradeCommitments = 3;
/** "Command Strength: 2 (5/12 x2)": the level, and the progress while running or begun. */
std::string CampaignStrengthLine(const TGameXml& game, const TLeader& leader, int strength);

enum class TUpgradeOrder { Committed, OtherPlayer, AtMostThree, AtMaximum, NotEnoughCPs };
/** One more commitment to a strength's upgrade of the viewed player, refused unless it is the current one. */
TWorkResult<TUpgradeOrder> CommitStrengthUpgrade(const TGameXml& game, TPlayer& current, TPlayer& viewed, int strength);
/** One commitment taken back, its command points refunded; the progress stays. */
void CancelStrengthUpgrade(const TGameXml& game, TPlayer& viewed, int strength);

enum class TSpyOrder { Placed, CalledOff, Full, NotAllowed };
/** What the spy button asks first: whether a spy still getting in is to be called off; empty otherwise. */
std::string SpyOrderQuestion(const TGameXml& game, const TPlayer& current, const TPlayer& target);
/**
 * The spy button on a rival's sheet: a spy still getting in is called off (the player has said
 * Yes); otherwise a new spy is placed unless three already aim at the rival.
 */
TWorkResult<TSpyOrder> OrderSpy(const TGameXml& game, TPlayer& current, TPlayer& target);
/** The lines of the spy rows for the current player's spies on the target, in the box's order. */
std::vector<std::string> SpyRowTexts(const TGameXml& game, const TPlayer& current, const TPlayer& target);

/** Whether the current player may change its vice-leader on its own sheet. */
bool MayChangeViceLeader(const TGameXml& game, const TPlayer& current);
/** Whether the player may fast forward the primaries: it has secured its nomination and not yet fast forwarded. */
bool MayFastForward(const TGameXml& game, const TPlayer* player);
/** The computer plays the player's turns until the convention, where the player takes over again. */
void StartFastForward(TPlayer& player);
/** Whether the player may go without a vice-leader ("None"): only while its party's nomination is open. */
bool MayGoWithoutViceLeader(const TPlayer& current);
/** The party's vice-leaders not taken, in the party's order. */
std::vector<TViceLeader*> AvailableViceLeaders(const TPlayer& current);

/** What a vice-leader change costs the player who made it, charged by the main window. */
struct TViceLeaderCharge {
    int pips = 0;
    int energy = 0;
};
enum class TViceLeaderSwap { Taken, Dropped, Declined };
/**
 * Makes the candidate (none: "None") the player's vice-leader; the one it replaces goes back to
 * the party's list. The charge is the PIP difference from the vice-leader the player had when the
 * sheet was opened (`costAtOpening`, 0 for none), so several choices in one opening are charged
 * once, against where the player began; when the leader's PIPs (none listed counts as 0) fall
 * short, energy (50 a PIP) makes up the rest, once the player has said Yes to
 * ViceLeaderSwapQuestion (No changes nothing).
 */
TViceLeaderSwap SwapViceLeader(TPlayer& current, TViceLeader* chosen, TViceLeaderCharge& charge, int costAtOpening);
/** Whether energy may make up the PIPs the choice costs beyond the leader's; empty when the PIPs cover it. */
std::string ViceLeaderSwapQuestion(const TPlayer& current, const TViceLeader* chosen, int costAtOpening);
/** The PIP cost of the player's vice-leader now, 0 for none. */
int ViceLeaderCost(const TPlayer& current);
