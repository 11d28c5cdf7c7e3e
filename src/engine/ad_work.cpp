/** @file The advertising orders of a human player and the design of a new ad. */
#include "engine/ad_work.h"

#include <cmath>
#include <vector>

#include "data/activities/ad_box.h"
#include "data/activities/ad_types.h"
#include "data/activities/hq.h"
#include "data/activities/research.h"
#include "data/entities/election_event.h"
#include "data/entities/issue.h"
#include "data/entities/leader.h"
#include "data/entities/player.h"
#include "data/entities/political_unit.h"
#include "data/entities/theme.h"
#include "data/game/game_xml.h"

namespace {

constexpr const char* RunLimitText = "Run max. times in this political unit.";
constexpr const char* NotMadeText = "Ad not completed yet. Wait until ad created first.";
// StepAdBudget wraps the quality index at this count, so the index runs 0, 1, 2 and back to 0.
constexpr int QualityLevels = 3;

std::string IssueKey(const TIssue* issue) { return issue ? issue->id : std::string(); }

// A null unit is simply not a leaf, so callers may pass a focus unit that was never set.
bool IsLeaf(const TPoliticalUnit* unit) { return unit && unit->kind == TUnitKind::Fundamental; }

/** Only an ad about the player's own candidate draws on the candidate's charisma. */
int CharismaBonus(const TPlayer& player, const TPlayer* focus)
{
    const TLeader* leader = player.candidate.get();
    // Charisma counts only above 3: a value of 5 gives 2, and 3 or less gives nothing.
    if (!leader || focus != &player || leader->charisma <= 3) return 0;
    return leader->charisma - 3;
}

// Releases the insights under the ad's present issue and focus unit, so it has to run before
// either of them changes or the ad is removed. On an ad that uses no insight it only clears
// fields.
void GiveInsightsBack(TPlayer& player, TAdCampaign& ad)
{
    if (ad.usesBreakthrough && player.research && ad.issue)
        player.research->MarkBreakthroughsUnused(ad.issue->id, ad.focusUnit);
    ad.usesBreakthrough = false;
    ad.researchChanceBonus = 0;
}

}  // namespace

std::vector<TAdCampaign*> CollectShownAds(const TGameXml& game, const AdBox& ads, const TPoliticalUnit* viewed)
{
    std::vector<TAdCampaign*> shown;
    const TPoliticalUnit* root = game.root.get();
    for (int k = 0; k < ads.Count(); ++k) {
        TAdCampaign* ad = ads.GetAd(k);
        const TPoliticalUnit* focus = ad->focusUnit;
        // True when the viewed unit is found by name among the units under the ad's focus, so an
        // ad made for a region also shows while one of its parts is viewed.
        const bool belongs = focus && viewed && focus->IndexOfSubUnit(viewed->name) != -1;
        // An ad focused on the root is shown whatever unit is viewed.
        if (focus == viewed || belongs || (focus && focus == root)) shown.push_back(ad);
    }
    return shown;
}

bool AdRunsUsedUp(const TAdCampaign& ad, const TPoliticalUnit* unit)
{
    // A limit of -1 lets the ad run without end, as the round reads it.
    return ad.max_turns_can_run != -1 && unit && ad.GetUnitRuns(unit) >= ad.max_turns_can_run;
}

// A nationwide ad is judged by the runs of the first leaf alone, and then by the viewed unit as
// well; either one can put it at its limit. Other ads look at the viewed unit only.
bool AdAtRunLimit(const TGameXml& game, const TAdCampaign& ad, const TPoliticalUnit* viewed)
{
    if (ad.nationwide && game.root && game.root->GetLeafUnitCount() > 0 && AdRunsUsedUp(ad, game.root->GetLeafUnit(0)))
        return true;
    return AdRunsUsedUp(ad, viewed);
}

TWorkResult<TAdRun> RunAd(const TGameXml& game, TAdCampaign& ad, TPoliticalUnit* viewed)
{
    using Run = TWorkResult<TAdRun>;
    // The refusals for an unfinished or backfired ad come first and return at once, before a
    // notice is gathered or a switch is touched.
    if (ad.productionCountdown >= 1) return Run(TAdRun::Refused, NotMadeText);
    if (ad.state == TAdOutcome::Backfired) return Run(TAdRun::Refused, "Ad backfired. Click x button to delete ad.");
    Run run;
    // Being halted does not stop the selection of regions. The notice is added before the limit
    // test, so a halted ad at its limit reports both.
    if (ad.stopped)
        run.Notice("Note: ad is halted. This will select regions ad will run in, but also need to click Halt "
                   "button again to toggle whether halted so will run.");
    if (AdAtRunLimit(game, ad, viewed)) {
        run.result = TAdRun::Refused;
        run.Notice(RunLimitText);
        return run;
    }
    TPoliticalUnit* root = game.root.get();
    if (ad.nationwide && root) {
        for (int k = 0; k < root->GetLeafUnitCount(); ++k) {
            TPoliticalUnit* leaf = root->GetLeafUnit(k);
            // Each leaf is flipped from its own state, not set to a common one. If all were off,
            // the first call turns all on and the next turns all off; if 2 of 3 were on, 1 is on
            // afterwards.
            ad.SetUnitRunning(leaf, !ad.IsUnitRunning(leaf));
        }
        run.result = TAdRun::Switched;
    } else if (viewed && viewed != root) {
        // This only switches on; a second call for the same unit leaves it running.
        ad.SetUnitRunning(viewed, true);
        run.result = TAdRun::Switched;
    } else {
        // Reached with the root or no unit in view. No switch has changed, and the caller has to
        // have the regions chosen.
        run.result = TAdRun::ChooseRegions;
    }
    return run;
}

TWorkOutcome ToggleAdHalt(TAdCampaign& ad)
{
    // An ad still in production cannot be halted or resumed, with the same text that RunAd gives.
    if (ad.productionCountdown >= 1) return Told(NotMadeText);
    // The switches per unit stay as they are, so a resumed ad runs where it ran before.
    if (ad.stopped) {
        ad.stopped = false;
        return Told("Ad will now run in any regions set to run in.");
    }
    ad.stopped = true;
    return Told("This ad has been halted for all regions. To start running again, click button again.");
}

void DeleteAd(TPlayer& player, TAdCampaign& ad)
{
    // StepAdBudget sets both countdowns to the same number, and equality is taken to mean that
    // production has not moved on. At 3 and 3 the points come back, at 2 and 3 they do not. The
    // test reads the ad, so the removal must follow it.
    if (ad.productionCountdown == ad.restartCountdown && player.headquarters)
        player.headquarters->RefundCPs(NewAdCost);
    if (player.adCampaigns) player.adCampaigns->RemoveAd(&ad);
}

int AdRunningSeatCount(const TAdCampaign& ad, TPoliticalUnit* viewed)
{
    // Only an aggregate unit has seats to count; a single seat gives 0, even when the ad runs
    // there.
    if (!viewed || viewed->kind != TUnitKind::Aggregate) return 0;
    int count = 0;
    // Looks at each seat's own switch and ignores one set on a region or the nation, which
    // RegionAdReach does take into account.
    for (int k = 0; k < viewed->GetLeafUnitCount(); ++k)
        if (ad.IsUnitRunning(viewed->GetLeafUnit(k))) ++count;
    return count;
}

namespace {

/** How many of its switches run the ad in the seat: its own, its first-level region's, the nation's. */
int SwitchesOver(const TAdCampaign& ad, const TPoliticalUnit* seat, const TPoliticalUnit* root)
{
    int switches = ad.IsUnitRunning(seat) ? 1 : 0;
    // Climbs from the seat to the ancestor directly below the root. A seat that already hangs
    // there stays where it is, and the test for region and seat being different then keeps its
    // switch from counting twice.
    const TPoliticalUnit* region = seat;
    while (region && region->parent && region->parent != root) region = region->parent;
    if (region && region != seat && region != root && ad.IsUnitRunning(region)) ++switches;
    // The nation's switch adds to the others: a seat that is off itself, with both its region and
    // the root switched on, comes to 2. The root is not counted again when it is the seat.
    if (root && seat != root && ad.IsUnitRunning(root)) ++switches;
    return switches;
}

}  // namespace

TRegionAds RegionAdReach(const TGameXml& game, const TPlayer& player, TPoliticalUnit* region)
{
    TRegionAds reach;
    const AdBox* box = player.adCampaigns.get();
    if (!box || !region) return reach;
    const TPoliticalUnit* root = game.root.get();
    // A leaf stands for itself as the only seat, so the same loops serve a single seat and a whole
    // region.
    const std::vector<TPoliticalUnit*> seats =
        IsLeaf(region) ? std::vector<TPoliticalUnit*>{region} : region->LeafUnits();
    // One mark per seat, in the order of seats, so that a seat reached by several ads counts once
    // in the total.
    std::vector<char> reached(seats.size(), 0);
    for (int k = 0; k < box->Count(); ++k) {
        const TAdCampaign* ad = box->GetAd(k);
        // Halted ads and ads in production add nothing, even where their switches are on.
        if (ad->stopped || ad->productionCountdown > 0) continue;
        bool runs = false;
        for (std::size_t s = 0; s < seats.size(); ++s) {
            const TPoliticalUnit* seat = seats[s];
            const int switches = SwitchesOver(*ad, seat, root);
            if (switches == 0) continue;
            runs = true;
            reached[s] = 1;
            // Power is summed over seats and switches: an ad of power 4 in a seat under two
            // switches adds 8 there.
            reach.power += switches * ad->GetPower(&player, seat);
        }
        // Each ad is counted once however many seats it reaches. Two ads over the same single seat
        // give 2 ads and 1 seat.
        if (runs) ++reach.ads;
    }
    for (const char seat : reached) reach.seats += seat;
    return reach;
}

std::vector<std::string> AdRunningUnitNames(const TGameXml& game, const TAdCampaign& ad)
{
    std::vector<std::string> names;
    TPoliticalUnit* root = game.root.get();
    if (!root) return names;
    // The nation's own switch is listed first, followed by the leaves that are switched on; units
    // between the two are not named.
    if (ad.IsUnitRunning(root)) names.push_back(UnitDisplayName(root));
    std::vector<TPoliticalUnit*> units;
    root->CollectUnits(units);
    for (const TPoliticalUnit* unit : units)
        if (IsLeaf(unit) && ad.IsUnitRunning(unit)) names.push_back(UnitDisplayName(unit));
    return names;
}

// An empty text means that the ad may be made. The number of ads is tested before the command
// points, so a player short of both is told to delete an ad.
std::string NewAdRefusal(const TGameXml& game, const TPlayer& player)
{
    // Every ad counts against the limit: in design, in production, running, halted or backfired.
    if (player.adCampaigns && player.adCampaigns->Count() >= game.settings.adsPerPlayer)
        return "Too many ads! Delete an add first.";
    if (!player.headquarters || player.headquarters->GetAffordableCPs(NewAdCost, false) == 0)
        return "Not enough CPs! Creating an ad requires " + std::to_string(NewAdCost) + " CP" +
               (NewAdCost >= 2 ? "s" : "") + ".";
    return std::string();
}

TAdCampaign* AddAdDesign(TGameXml& game, TPlayer& player, TPoliticalUnit* viewed)
{
    TAdType* type = game.adTypes ? game.adTypes->Get(0) : nullptr;
    // Without ad types, a root unit or an ad box there is no design and the result is null.
    // Command points are not touched here; BeginAdDesign spends them.
    if (!type || !game.root || !player.adCampaigns) return nullptr;
    std::vector<TPoliticalUnit*> units;
    game.root->CollectUnits(units);
    const TOnBallot* entry = game.GetOnBallot(&player, viewed);
    // Production is fast when the player's ballot entry for the viewed unit is targeted; without
    // an entry it is not.
    const bool fast = entry && entry->targeted;
    return player.adCampaigns->AddAd(&player, type, 0, units, viewed, fast);
}

void BeginAdDesign(TGameXml& game, TPlayer& player, TAdCampaign& ad, TIssue* issue, TPlayer* focus)
{
    // Matched by the refund in StopAdDesign. Nothing here asks whether the points are there, so
    // NewAdRefusal belongs before the design starts.
    if (player.headquarters) player.headquarters->SpendCPs(NewAdCost);
    ad.issue = issue;
    ad.focusPlayer = focus;
    // Written only when there is a bonus, so the ad otherwise keeps the extraPower it came with.
    if (const int charisma = CharismaBonus(player, focus); charisma > 0) ad.extraPower = charisma;
    ad.chance_highly_successful = game.adTypes ? game.adTypes->GetHighlySuccessfulChance(ad.adType, ad.qualityIndex) : 0;
    ad.researchChanceBonus = ad.usesBreakthrough ? game.settings.highlySuccessfulInsightBonus : 0;
    const double strength = player.candidate ? player.candidate->ads_strength : 0.0;
    // Cuts the fraction towards zero: a multiple of 2 and a strength of 1.7 give 3.4 and so a
    // bonus of 3.
    ad.strengthChanceBonus = static_cast<int>(std::trunc(game.settings.highlySuccessfulMultiple * strength));
}

void StopAdDesign(TPlayer& player, TAdCampaign& ad)
{
    if (player.headquarters) player.headquarters->RefundCPs(NewAdCost);
    // Must come before the removal, because it reads the issue and focus unit from the ad to
    // release the insights.
    GiveInsightsBack(player, ad);
    if (player.adCampaigns) player.adCampaigns->RemoveAd(&ad);
}

// Neither refunds points nor releases insights, so it suits a design on which BeginAdDesign has
// not yet spent anything. One that has been paid for goes through StopAdDesign.
void DiscardAdDesign(TPlayer& player, TAdCampaign& ad)
{
    if (player.adCampaigns) player.adCampaigns->RemoveAd(&ad);
}

void EndAdDesign(TAdCampaign& ad) { ad.inDesign = false; }

void StepAdBudget(TAdCampaign& ad)
{
    ad.qualityIndex = (ad.qualityIndex + 1) % QualityLevels;
    const AdQualityStruct* quality = ad.adType ? ad.adType->GetQuality(ad.qualityIndex) : nullptr;
    if (!quality) return;
    ad.budget = quality->budget;
    int countdown = quality->turns_to_make;
    // Fast production saves one turn, so 3 becomes 2. A quality that takes no turns stays at 0 and
    // never goes negative.
    if (ad.fastProduction && countdown > 0) --countdown;
    ad.productionCountdown = countdown;
    ad.productionTurns = countdown;
    // Has to equal productionCountdown at this point, because DeleteAd compares the two to decide
    // on the refund.
    ad.restartCountdown = countdown;
    ad.chance_highly_successful = quality->chance_highly_successful;
}

void StepAdType(TGameXml& game, TPlayer& player, TAdCampaign& ad)
{
    if (!game.adTypes || !player.adCampaigns) return;
    TAdType* next = game.adTypes->GetNext(ad.adType);
    if (!next) return;
    // The type changes while the quality index stays, so the chance of high success is looked up
    // anew for the next type at that same quality.
    player.adCampaigns->ChangeAdType(&ad, next, game.adTypes->GetHighlySuccessfulChance(next, ad.qualityIndex));
}

void ChangeAdIssue(TGameXml& /*game*/, TPlayer& player, TAdCampaign& ad, TIssue* issue)
{
    // Without a new issue the ad keeps both its old one and its insights. With one, the insights
    // are released even if the issue is the same, and ToggleAdInsight has to mark them again.
    if (!issue) return;
    // The insights marked for the old issue would otherwise stay used for good.
    GiveInsightsBack(player, ad);
    ad.issue = issue;
}

void ChangeAdFocus(TPlayer& player, TAdCampaign& ad, TPlayer* focus)
{
    if (!focus) return;
    // The focus may be the player itself. With a charisma of 6, an ad about the own candidate gets
    // 3 extra power and one about another player gets 0.
    ad.focusPlayer = focus;
    // An ad turned into an attack ad loses the candidate's charisma, one turned back gets it.
    ad.extraPower = CharismaBonus(player, focus);
}

int AdInsightsAvailable(const TPlayer& player, const TAdCampaign& ad)
{
    // The count uses the same issue id and focus unit that the marking uses, so it answers for
    // exactly the insights ToggleAdInsight would take.
    if (!player.research || !ad.issue) return 0;
    return player.research->CountInsightsForIssue(ad.issue->id, ad.focusUnit);
}

TWorkOutcome ToggleAdInsight(TGameXml& game, TPlayer& player, TAdCampaign& ad)
{
    // Switching off is handled first and needs no available insight, since the ad's own are
    // already marked as used.
    if (ad.usesBreakthrough) {
        GiveInsightsBack(player, ad);
        return {};
    }
    // Also catches a player without research and an ad without an issue, for which the count is 0.
    // The lines below rely on this when they use both pointers.
    if (AdInsightsAvailable(player, ad) < 1)
        return Told("No Insights available for this issue yet! You need to research an Insight for this issue "
                    "first.");
    player.research->MarkBreakthroughsUsed(ad.issue->id, ad.focusUnit);
    ad.usesBreakthrough = true;
    ad.researchChanceBonus = game.settings.highlySuccessfulInsightBonus;
    return {};
}

bool AdInTheme(const TPlayer& player, const TAdCampaign& ad)
{
    // Being a theme issue is not enough: the theme must also name the same player as the ad's
    // focus, so the right issue aimed at somebody else is out of theme.
    if (!player.themes || !ad.issue || !player.themes->IsThemeIssue(ad.issue->id)) return false;
    return player.themes->GetWhoForIssue(ad.issue) == ad.focusPlayer;
}

std::vector<TAdPowerPart> AdPowerBreakdown(const TGameXml& game, const TPlayer& player, const TAdCampaign& ad,
                                           const TPoliticalUnit* viewed)
{
    // AdInTheme is true only when the player has themes, which is what allows the pointer to be
    // used here.
    const int theme = AdInTheme(player, ad) ? player.themes->GetIssueBonus(IssueKey(ad.issue)) : 0;
    int localisation = 0;
    // A single seat gets the constituency bonus and a larger unit below the root the regional one.
    // The root has no parent, so a national ad gets 0.
    if (IsLeaf(ad.focusUnit)) localisation = game.settings.bonusLocalizedConstituency;
    else if (ad.focusUnit && ad.focusUnit->parent) localisation = game.settings.bonusLocalizedRegion;
    // The issue's part already holds the theme bonus; the theme line shows it apart, so the
    // lines still add up to the ad's power.
    const int issue = ad.GetIssueBonus(&player, viewed) - theme;
    // The issue's part is shown less the theme bonus: with an issue bonus of 7 that includes a
    // theme bonus of 2, the lines read 2 for the theme and 5 for the issue. The attack bonus
    // appears only when the focus is not the player itself.
    return {
        {"Ad Type", ad.basePower},
        {"If Successful", 1},
        {"Charisma", ad.extraPower},
        {"In Theme", theme},
        {"Attack", ad.focusPlayer != &player ? ad.attackPowerBonus : 0},
        {"Localization", localisation},
        {"Issue", issue},
    };
}
