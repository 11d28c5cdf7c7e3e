/** @file Spies trying to get into rival headquarters, and spies being caught. */
#include "data/activities/news.h"
#include "data/activities/spies.h"
#include "data/entities/leader.h"
#include "data/entities/player.h"
#include "data/game/game_xml.h"
#include "engine/summary_tags.h"
#include "helpers/number_helpers.h"
#include "platform/conversions.h"

namespace {

// Empty for a player without a candidate.
std::string LastName(const TPlayer& player) { return player.candidate ? player.candidate->lastname : std::string(); }

}  // namespace

// Takes each active player against each other player, so a player can have one attempt per rival
// on the same day. An attempt that returns no text goes unreported.
void TGameXml::ProgressSpies()
{
    for (const auto& player : players) {
        SpiesBox* spies = player->spies.get();
        if (player->outOfRace || !spies) continue;
        for (const auto& target : players) {
            // The pending check also makes sure there is a spy to find when its index is looked up
            // below.
            if (target == player || !spies->HasPendingSpyAt(target.get())) continue;
            // One pending spy per rival tries each day: the first in the box.
            const std::string text = spies->ProcessSpy(spies->IndexOfPendingSpyAt(target.get()));
            if (!text.empty()) AddToDailySummary(player.get(), text, true, TSummaryTag::Progress);
        }
    }
}

// Does its work only on the last day of a round: each spy is paid for, then rolls for being
// caught. Being caught costs relations, may cause a scandal and removes the spy.
void TGameXml::ProcessSpiesCaught()
{
    if (!IsLastDayOfRound()) return;
    const std::string cost = IntToStr(settings.spyRelationsCostWhenCaught);
    for (const auto& player : players) {
        SpiesBox* spies = player->spies.get();
        TLeader* leader = player->candidate.get();
        if (player->outOfRace || !spies || !leader) continue;
        int k = 0;
        // The count is read afresh on each pass because the box shrinks; k moves on only when the
        // spy stays.
        while (k < spies->GetSpyCount()) {
            TSpy* spy = spies->GetSpy(k);
            // Payment comes before the roll, so a caught spy is still paid for this round.
            leader->ChangeFunds(-spy->costPerTurn, "Spies");
            TPlayer* target = spy->target;
            // A spy without a target is never caught, which also guarantees a valid target for the
            // messages and the relations change below.
            if (!RandomChance(settings.spyCaughtChancePerDay) || !target) {
                ++k;
                continue;
            }
            AddToDailySummary(player.get(),
                              "One of our " + LastName(*target) + " spies has been caught!" +
                                  "Causes relations to decrease by " + cost + ".",
                              true, TSummaryTag::Alert);
            AddToDailySummary(target,
                              "We have caught a spy from the " + LastName(*player) + " campaign!" +
                                  "Causes relations to decrease by " + cost + ".",
                              true, TSummaryTag::Alert);
            ChangeRelations(-settings.spyRelationsCostWhenCaught, player.get(), target);
            // Half of the catches become a scandal about the player who sent the spy, on a random
            // issue. Without a news box the summary still reports it, but no story appears.
            if (RandomChance(50)) {
                AddToDailySummary(player.get(), "Our spy has caused a scandal!", true, TSummaryTag::Alert);
                if (currentNewsBox)
                    currentNewsBox->AddStory(player.get(), PickRandomIssue(), 3, -1,
                                             "Spy Caught By " + LastName(*target) + " Campaign!", TStoryKind::Scandal);
            } else {
                AddToDailySummary(player.get(), "No scandal caused by spy being caught.", true, TSummaryTag::Alert);
            }
            // The next spy takes the caught one's place in the box.
            spies->RemoveSpy(k);
        }
    }
}
