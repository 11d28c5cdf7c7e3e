/** @file The crusaders' day: barnstorming and fundraising where they were sent, and the automatic ones' orders. */
#include <cmath>
#include <string>

#include "data/activities/crusader.h"
#include "data/entities/election_event.h"
#include "data/entities/leader.h"
#include "data/entities/player.h"
#include "data/entities/political_unit.h"
#include "data/game/game_xml.h"
#include "engine/campaign_trail.h"
#include "engine/crusader_work.h"
#include "engine/money_text.h"
#include "engine/summary_tags.h"
#include "helpers/number_helpers.h"

using namespace trail;

namespace {

/** A crusader whose days are negative has no limit: it never runs out and is never stopped. */
bool Unlimited(const TCrusader& crusader) { return crusader.daysLeft < 0; }

/** Back home to rest once the day's work is done, a day fewer to go. */
void SendHome(const TGameXml& game, TCrusader& crusader)
{
    crusader.activity = TCrusaderActivity::Resting;
    if (TPoliticalUnit* home = NamedRegion(game, crusader.homeUnitId)) crusader.homeUnit = home;
    crusader.workUnit.clear();
    if (!Unlimited(crusader)) --crusader.daysLeft;
}

}  // namespace

void TGameXml::RunSurrogates()
{
    DoSurrogateActivities();
    EmptySurrogateHook();
}

void TGameXml::DoSurrogateActivities()
{
    for (const auto& owner : players) {
        TPlayer* player = owner.get();
        TLeader* leader = player->candidate.get();
        if (player->outOfRace || !leader) continue;
        for (int k = 0; k < GetPlayerCrusaderCount(player);) {
            TCrusader* crusader = GetPlayerCrusader(player, k);
            if (!crusader) break;
            // A crusader sent to a region the map does not hold stays where it is.
            TPoliticalUnit* region = CrusaderWorkRegion(*this, *crusader);
            const bool daysToGo = Unlimited(*crusader) || crusader->daysLeft >= 1;
            if (region && crusader->activity == TCrusaderActivity::Barnstorming && leader->funds > 0.0 && daysToGo) {
                leader->ChangeFunds(-settings.crusaderBarnstormCost, settings.crusaderName + "s");
                DoBarnstormOrRally(player, TCampaignerKind::Crusader, region, crusader, nullptr, false);
                crusader->AddTimesBarnstormed(region->name, 1);
                SendHome(*this, *crusader);
            } else if (region && crusader->activity == TCrusaderActivity::Fundraising) {
                const double amount = CalcFundraisingAmount(LatestPoll(*this), player, region, false, crusader);
                leader->ChangeFunds(amount, "miscellaneous");
                AddToDailySummary(player, crusader->name + " fundraising brought in " + MoneyText(*this, amount) + ".",
                                  true, TSummaryTag::Progress);
                if (amount != 0.0 && RandomChance(leader->fundraising_strength))
                    AddStory(*this, player, nullptr, static_cast<int>(std::trunc(leader->fundraising_strength)), 1,
                             crusader->name + " Fundraiser!");
                player->AddFundsRaised(amount);
                if (TOnBallot* entry = GetOnBallot(player, region)) {
                    int& potential = entry->fundraisingPotential;
                    potential = static_cast<int>(std::trunc(potential - random(100) * 0.1));
                    if (potential < 1) potential = 1;
                }
                SendHome(*this, *crusader);
            }
            if (!Unlimited(*crusader) && crusader->daysLeft <= 0) {
                AddToDailySummary(player,
                                  "Used all Surrogate Points for " + crusader->name +
                                      " - has stopped active work as a " + settings.crusaderName + " for us!",
                                  true, TSummaryTag::Alert);
                // Stopping takes it off the player's active list, so the next one moves up to this index.
                StopCrusader(player, crusader->id);
                if (GetPlayerCrusader(player, k) == crusader) ++k;
                continue;
            }
            ++k;
        }
    }
}

void TGameXml::MoveAutomaticCrusaders()
{
    for (const auto& owner : players) {
        TPlayer* player = owner.get();
        if (player->outOfRace) continue;
        for (int k = 0; k < GetPlayerCrusaderCount(player); ++k) {
            TCrusader* crusader = GetPlayerCrusader(player, k);
            if (!crusader || !crusader->automatic) continue;
            // With no region to pick, the crusader keeps the orders it had.
            const TPoliticalUnit* region = PickTargetRegion(player);
            if (!region) continue;
            crusader->activity = TCrusaderActivity::Barnstorming;
            crusader->workUnit = region->name;
        }
    }
}
