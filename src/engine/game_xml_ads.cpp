/** @file Advertising: producing ordered campaigns, running them where they are switched on, and PAC ads. */
#include <cmath>
#include <string>
#include <vector>

#include "data/activities/ad_box.h"
#include "data/activities/news.h"
#include "data/activities/research.h"
#include "data/entities/election_event.h"
#include "data/entities/issue.h"
#include "data/entities/leader.h"
#include "data/entities/percentages.h"
#include "data/entities/player.h"
#include "data/entities/political_unit.h"
#include "data/entities/seats.h"
#include "data/game/game_xml.h"
#include "engine/money_text.h"
#include "engine/summary_tags.h"
#include "helpers/number_helpers.h"
#include "platform/conversions.h"
#include "platform/date_time.h"

namespace {

// These three helpers give an empty string for a missing object, so the summary texts can be
// joined without null checks.
std::string LastName(const TPlayer* player)
{
    return player && player->candidate ? player->candidate->lastname : std::string();
}

std::string UnitName(const TPoliticalUnit* unit) { return unit ? unit->name : std::string(); }
std::string IssueName(const TIssue* issue) { return issue ? issue->name : std::string(); }

/** The leaf units under a unit (a leaf is its own). */
std::vector<TPoliticalUnit*> LeavesOf(TPoliticalUnit* unit)
{
    std::vector<TPoliticalUnit*> leaves;
    // The null test sits in the loop condition, so a missing unit simply yields an empty list.
    for (int k = 0; unit && k < unit->GetLeafUnitCount(); ++k) leaves.push_back(unit->GetLeafUnit(k));
    return leaves;
}

/** Switches the campaign off where it has used up its runs; true when any unit reached its limit. */
bool ApplyRunLimits(TAdCampaign& ad, TPoliticalUnit& root)
{
    // A limit of -1 means the campaign may run without end.
    if (ad.max_turns_can_run == -1) return false;
    bool reached = false;
    const auto check = [&](TPoliticalUnit* unit) {
        // Only units still switched on are checked, so one that was switched off earlier does not
        // report the limit again. With a limit of 3, a unit is switched off once its count stands
        // at 3.
        if (!unit || !ad.IsUnitRunning(unit) || ad.GetUnitRuns(unit) < ad.max_turns_can_run) return;
        ad.SetUnitRunning(unit, false);
        reached = true;
    };
    check(&root);
    for (int k = 0; k < root.GetSubUnitCount(); ++k) check(root.GetSubUnit(k));
    for (TPoliticalUnit* leaf : LeavesOf(&root)) check(leaf);
    return reached;
}

}  // namespace

bool TGameXml::AdsAllowedToday() const
{
    // Two values are special: -2 forbids ads on every day and -1 allows them on every day. They
    // must be handled before the subtraction below, which would take them for day counts.
    if (settings.adBanDays == -2) return false;
    if (settings.adBanDays == -1) return true;
    // The comparison is strict. With election day as day 100 and a ban of 2 days, day 97 is the
    // last on which ads run and day 98 is already barred; with 0, only election day and later are
    // barred.
    return DayNumber(currentDate) < DayNumber(settings.electionDay) - settings.adBanDays;
}

// Only the leaf counts decide this. RunAds raises the nation's own count before it visits the
// leaves, and that alone does not make a campaign with leaves below the nation count as already
// run.
bool TGameXml::HasAdNotRunYet(TAdCampaign* campaign)
{
    if (!campaign) return false;
    for (TPoliticalUnit* leaf : LeavesOf(root.get()))
        if (campaign->GetUnitRuns(leaf) > 0) return false;
    return true;
}

// Completes one campaign by its index in the player's box; a missing player, box or campaign is
// ignored. The breakthrough is used up here, at completion, and not when the ad is ordered.
// Marking the production as paid keeps ProgressAdProduction from charging for it later.
void TGameXml::FinishAdProduction(TPlayer* player, int index)
{
    TAdCampaign* ad = player && player->adCampaigns ? player->adCampaigns->GetAd(index) : nullptr;
    if (!ad) return;
    if (ad->usesBreakthrough && player->research) player->research->ConsumeBreakthrough(ad->issue, ad->focusPlayer);
    ad->productionPaid = true;
    ad->CompleteProduction();
}

// Works in two passes over each active player's box, with the box's own turn between them. The
// first charges for new orders, so no campaign enters ProcessTurn unpaid; the second completes the
// ones marked ready and announces them.
void TGameXml::ProgressAdProduction()
{
    for (const auto& each : players) {
        TPlayer* player = each.get();
        AdBox* box = player->adCampaigns.get();
        TLeader* leader = player->candidate.get();
        if (player->outOfRace || !box || !leader) continue;
        for (int k = 0; k < box->Count(); ++k) {
            TAdCampaign* ad = box->GetAd(k);
            // The flag makes the charge a one-time one: later calls pass over the campaign while
            // its production goes on.
            if (ad->productionPaid) continue;
            ad->productionPaid = true;
            leader->ChangeFunds(-ad->budget, "Ads - Create");
            AddToDailySummary(
                player,
                "Started ad production (" + UnitName(ad->focusUnit) + ", cost " + MoneyText(*this, ad->budget) + ").",
                true, TSummaryTag::Progress);
        }
        box->ProcessTurn(player->dailySummary);
        for (int k = 0; k < box->Count(); ++k) {
            TAdCampaign* ad = box->GetAd(k);
            if (!ad->productionReady) continue;
            // Clearing the flag first means a finished ad is completed and announced once, not
            // again on the next call.
            ad->productionReady = false;
            FinishAdProduction(player, k);
            const TPlayer* subject = ad->focusPlayer;
            AddToDailySummary(player,
                              "Ad completed on " + (subject ? LastName(subject) + "/" : std::string()) +
                                  IssueName(ad->issue) + " " + UnitName(ad->focusUnit) + ". " +
                                  " Go to ad screen to start running this ad.",
                              true, TSummaryTag::Achievement);
            // An ad about no particular player stays private to its owner. One with a subject is
            // announced to the other players too, the subject included.
            if (!subject) continue;
            for (const auto& other : players)
                if (other != each)
                    AddToDailySummary(other.get(),
                                      LastName(player) + " completed an ad on " + LastName(subject) + "/" +
                                          IssueName(ad->issue) + ", " + UnitName(ad->focusUnit) + ".",
                                      true, TSummaryTag::More);
        }
    }
}

// Runs the campaign once in one leaf and adds the leaf's population to reach, which the caller
// accumulates over the whole turn. Before the campaign's first counted run, an ad on another
// player may also backfire or stir up controversy.
void TGameXml::ProcessAttackAdBackfire(TPlayer* player, TPoliticalUnit* leaf, TAdCampaign* campaign, double& reach)
{
    if (!player || !leaf || !campaign) return;
    // Without a focus player the ad is about its owner, which also keeps it out of the backfire
    // rolls below.
    TPlayer* subject = campaign->focusPlayer ? campaign->focusPlayer : player;
    // This must be tested before the leaf's run is counted below. Once one leaf has a run, the
    // remaining leaves of the turn and later turns skip the rolls.
    if (subject != player && HasAdNotRunYet(campaign)) {
        if (RandomChance(campaign->attack_backfire_chance)) {
            campaign->state = TAdOutcome::Backfired;
            campaign->Halt();
            campaign->attackPowerBonus = 0;
            if (currentNewsBox)
                currentNewsBox->AddStory(player, campaign->issue, 3, -1, LastName(player) + " Attack Ad Backfires!",
                                         TStoryKind::General);
            AddToDailySummary(nullptr, LastName(player) + "'s attack ad has backfired.", false, TSummaryTag::Alert);
        } else if (RandomChance(2.0 * campaign->attack_backfire_chance)) {
            // This second roll is made only when the first one failed. With a backfire chance of
            // 10 percent, the ad backfires in 10 percent of cases and causes controversy in 20
            // percent of the other 90, or 18 percent overall.
            if (currentNewsBox)
                currentNewsBox->AddStory(subject, campaign->issue, 3, 0,
                                         LastName(player) + " Releases Controversial Attack Ad On " +
                                             LastName(subject),
                                         TStoryKind::General);
        }
    }
    // During an ad ban nothing is counted, no power is applied and reach stays the same; the leaf
    // is switched off instead.
    if (AdsAllowedToday()) {
        campaign->IncrementUnitRuns(leaf);
        const int power = campaign->GetPower(player, leaf);
        DoPowerActivity(leaf, power, campaign->issue, player, subject, 0.0);
        reach += leaf->description ? leaf->description->population : 0.0;
    } else {
        campaign->SetUnitRunning(leaf, false);
    }
}

void TGameXml::RunAds()
{
    if (!IsFirstDayOfRound() || !root) return;
    const double nation = root->description ? root->description->population : 0.0;
    for (const auto& each : players) {
        TPlayer* player = each.get();
        AdBox* box = player->adCampaigns.get();
        TLeader* leader = player->candidate.get();
        if (player->outOfRace || !box || !leader) continue;
        for (int k = 0; k < box->Count(); ++k) {
            TAdCampaign* ad = box->GetAd(k);
            // Campaigns still in production or halted are passed over without a charge.
            if (ad->productionCountdown > 0 || ad->stopped) continue;
            // The test comes just before each campaign, after earlier ones in the box have been
            // charged, so box order decides which ones run when money is short. A cost equal to
            // the remaining funds is still accepted.
            if (leader->funds - ad->GetTotalCost() < 0.0) {
                AddToDailySummary(player, "Could not run ad this turn because not enough funds for ad budget!", true,
                                  TSummaryTag::Alert);
                continue;
            }
            TPlayer* subject = ad->focusPlayer ? ad->focusPlayer : player;
            double reach = 0.0;
            // A leaf under several switched-on units runs once for each of them.
            if (ad->IsUnitRunning(root.get())) {
                // The nation has a run count of its own, raised once a turn however many leaves it
                // covers; ApplyRunLimits compares it with the limit.
                ad->IncrementUnitRuns(root.get());
                for (TPoliticalUnit* leaf : LeavesOf(root.get())) ProcessAttackAdBackfire(player, leaf, ad, reach);
            }
            for (int s = 0; s < root->GetSubUnitCount(); ++s) {
                TPoliticalUnit* sub = root->GetSubUnit(s);
                if (!sub || !ad->IsUnitRunning(sub)) continue;
                for (TPoliticalUnit* leaf : LeavesOf(sub)) ProcessAttackAdBackfire(player, leaf, ad, reach);
            }
            for (TPoliticalUnit* leaf : LeavesOf(root.get()))
                if (ad->IsUnitRunning(leaf)) ProcessAttackAdBackfire(player, leaf, ad, reach);
            // Limits are applied after all the runs, so a unit reaching its limit this turn still
            // gets that last run.
            const bool limitReached = ApplyRunLimits(*ad, *root);
            leader->ChangeFunds(-ad->GetTotalCost(), "Ads - Run");
            if (limitReached && player->controller == TController::Computer) {
                // Deletion moves the next campaign into slot k, so k steps back to avoid skipping
                // it. The ad pointer must not be used after this, hence the continue. A human
                // player's used-up campaign stays in the box.
                box->DeleteAd(k);
                --k;
                continue;
            }
            // The wider an attack ad is seen, the likelier its target takes offence.
            if (reach != 0.0 && subject != player && nation > 0.0 && RandomChance(reach / nation * 100.0))
                ChangeRelations(-1, subject, player);
        }
    }
}

void TGameXml::RunPacAds()
{
    if (settings.pacStatus == TPacStatus::Off || !root) return;
    for (const auto& each : players) {
        TPlayer* player = each.get();
        TLeader* leader = player->candidate.get();
        if (player->outOfRace || !leader || !(leader->pacAmount > 0.0)) continue;
        // During the primaries only races of the leader's own party count; in the general campaign
        // the null filter takes in all parties.
        const TParty* filter = player->majorityStatus != TPrimariesState::General ? leader->party : nullptr;
        const int contested = root->CountLeafRacesByOffYear(false, filter);
        // Coverage is the percentage of contested leaf races in which the player is on the ballot.
        // Testing contested first avoids a division by zero and gives a coverage of 0.
        const double coverage =
            contested > 0 ? static_cast<double>(root->CountLeafRacesOnBallot(filter, player)) / contested * 100.0 : 0.0;
        // Both rolls must go the player's way: on the ballot in 40 percent of the races, the
        // chance of an ad is 0.4 * 0.25, or 10 percent.
        if (!RandomChance(coverage) || RandomChance(75.0)) continue;
        TPoliticalUnit* region = PickTargetRegion(player);
        TElectionEvent* race = region ? region->FindRace(filter) : nullptr;
        TIssue* issue = GetIssue(random(GetIssueCount()));
        // A region without a race, or a game without issues, gives the committee nothing to say.
        if (!race || !race->seats || !race->seats->figures || !issue) continue;
        const bool highly = RandomChance(20.0);
        TPlayer* target = player;
        std::string side = " for " + leader->lastname;
        const TPercentages& figures = *race->seats->figures;
        // Half the time the ad attacks. It also does so when the leader's share is below 1, or
        // below 2 for a highly successful ad.
        if (random(2) == 1 || figures.GetShare(leader, vcUndecided, -1) < 1 + (highly ? 1 : 0)) {
            TLeader* rival = figures.GetBestRival(leader, -1);
            if (rival && rival->player) {
                target = rival->player;
                side = " against " + rival->lastname;
            } else {
                // With no rival to name, the ad still runs with the player as its target, and the
                // summary leaves out the side.
                side.clear();
            }
        }
        // The fraction is dropped before the bonus: an amount of 3.7 gives power 3, or 5 when
        // highly successful.
        const int power = static_cast<int>(std::trunc(leader->pacAmount)) + (highly ? 2 : 0);
        DoPowerActivity(region, power, issue, player, target, 0.0);
        AddToDailySummary(player,
                          " \"" + leader->pacName + "\" " + leader->pacType + " (" + leader->lastname + ", " +
                              "Power " + IntToStr(power) + ")" + " ran " + (highly ? "a highly successful" : "an") +
                              " ad" + side + " on the " + issue->name + " issue in " + region->name + ".",
                          true, TSummaryTag::More);
    }
}
