/** @file Three of the daily creation tasks: theme bonuses, research rolls and crusaders finishing their preparation. */
#include <cmath>

#include "data/activities/crusader.h"
#include "data/activities/hq.h"
#include "data/activities/research.h"
#include "data/entities/issue.h"
#include "data/entities/leader.h"
#include "data/entities/player.h"
#include "data/entities/theme.h"
#include "data/game/game_xml.h"
#include "engine/summary_tags.h"
#include "helpers/number_helpers.h"
#include "platform/conversions.h"

// Makes three separate passes over the players still in the race: one rolls for theme points, one
// moves running research projects on, and one advances a crusader in preparation. Each pass
// reports what it achieved through the player's daily summary. The theme and research passes use
// the length of the round, the first to spread its chance over the days and the second to work out
// how many command points to give back.
void TGameXml::GiveThemeBonus()
{
    // The floor of 1 keeps the division below from meeting zero. The chance is shared out over the
    // round: 50 percent a day in one-day rounds, 10 percent a day in five-day rounds.
    const int perRound = daysPerRound < 1 ? 1 : daysPerRound;
    for (const auto& player : players) {
        Theme* themes = player->themes.get();
        if (player->outOfRace || !themes) continue;
        int before[Theme::SlotCount];
        for (int slot = 0; slot < Theme::SlotCount; ++slot) before[slot] = themes->GetSlotLevel(slot);
        for (int slot = 0; slot < Theme::SlotCount; ++slot)
            // The roll is made for every slot, even one that can rise no further.
            if (RandomChance(50.0 / perRound) && themes->GetSlotLevel(slot) < 3) themes->AddThemePoint(slot);
        themes->UpdateLevels();
        for (int slot = 0; slot < Theme::SlotCount; ++slot) {
            const TIssue* issue = themes->GetSlotIssue(slot);
            // Comparing with the copy taken before the rolls means a point that did not change the
            // level goes unreported.
            if (issue && themes->GetSlotLevel(slot) != before[slot])
                AddToDailySummary(player.get(), "Theme " + issue->name + " bonus increased.", true,
                                  TSummaryTag::Achievement);
        }
    }
}

void TGameXml::CompleteResearch()
{
    for (const auto& player : players) {
        TResearch* research = player->research.get();
        TLeader* leader = player->candidate.get();
        if (player->outOfRace || !research || !leader) continue;
        // A scandal's target strength is kept for the player's later projects of the day.
        int targetStrength = -1;
        for (int k = 0; k < research->GetProjectCount(); ++k) {
            TBreakthrough* project = research->GetProject(k);
            if (!project || project->status != TResearchStatus::BeingResearched) continue;
            if (project->IsScandal() && project->target && project->target->candidate)
                targetStrength = static_cast<int>(std::trunc(project->target->candidate->corruption));
            const bool found = research->ProgressProject(player->dailySummary, targetStrength, project,
                                                         static_cast<int>(std::trunc(leader->research_strength)));
            if (!found || !player->headquarters) continue;
            // Pays back the days of the round after today. At 4 points a day in a seven-day round,
            // a find on day index 2 returns 4 * (7 - 3) = 16; on the last day it is 0 and no line
            // is written.
            const int refund = research->cpsPerDay * (daysPerRound - (dayWithinRound + 1));
            player->headquarters->RefundCPs(refund);
            if (refund > 0)
                AddToDailySummary(player.get(), "Returned " + IntToStr(refund) + " cps for early research completion",
                                  true, TSummaryTag::None);
        }
    }
}

void TGameXml::CompleteCrusaderCreation()
{
    for (const auto& player : players) {
        if (player->outOfRace) continue;
        TCrusader* crusader = GetCrusaderInCreation(player.get());
        // The null check must come first, as a player may have no crusader in creation.
        if (crusader && crusader->AdvanceCreation())
            AddToDailySummary(player.get(), settings.crusaderName + " " + crusader->name + " created!", true,
                              TSummaryTag::Achievement);
    }
}
