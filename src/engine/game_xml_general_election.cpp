/** @file The start of the general election after the primaries, and small look-ups of issues and regions. */
#include <cmath>

#include "data/activities/crusader.h"
#include "data/activities/news.h"
#include "data/entities/election_event.h"
#include "data/entities/issue.h"
#include "data/entities/leader.h"
#include "data/entities/party.h"
#include "data/entities/player.h"
#include "data/entities/political_unit.h"
#include "data/entities/vice_leader.h"
#include "data/game/game_xml.h"
#include "engine/level_colour.h"
#include "engine/summary_tags.h"
#include "helpers/number_helpers.h"
#include "platform/date_time.h"

namespace {

/** The number of leaves under the region (the region itself when it is a leaf) whose entry passes the test. */
template <typename Test>
int CountLeaves(TGameXml& game, TPoliticalUnit* region, TPlayer* player, Test test)
{
    if (!region || !player) return 0;
    int n = 0;
    const int leaves = region->GetLeafUnitCount();
    for (int k = 0; k < leaves; ++k) {
        // A leaf where the player has no ballot entry is left out of the count.
        TOnBallot* entry = game.GetOnBallot(player, region->GetLeafUnit(k));
        if (entry && test(*entry)) ++n;
    }
    return n;
}

}  // namespace

void TGameXml::CheckGeneralElectionStart()
{
    // Fires on the day before the set start: with a start on day 100 it runs on day 99. The match
    // is exact, so a date that jumps over that day would not start the general election.
    if (primariesOn && DayNumber(currentDate) + 1 == DayNumber(settings.generalElectionStart)) StartGeneralElection();
}

void TGameXml::StartGeneralElection()
{
    const std::string entered = "We have now entered the General Election.";
    AddToDailySummary(nullptr, entered, false, TSummaryTag::Alert);
    if (currentNewsBox) currentNewsBox->AddStory(nullptr, nullptr, 3, 0, "General Election Begins!", TStoryKind::General);
    for (const auto& player : players) {
        player->AddSummaryLine(entered);
        // The candidate, the running mate and the crusaders each keep their own visit counts, so
        // all three are reset to make the message below true.
        if (player->candidate) player->candidate->SetAllUnitVisits(0);
        if (player->runningMate) player->runningMate->SetAllUnitVisits(0);
        for (int k = 0; k < GetPlayerCrusaderCount(player.get()); ++k)
            GetPlayerCrusader(player.get(), k)->ResetTimesBarnstormed(0);
        player->AddSummaryLine("The number of times you have visited any given region has been reset to zero. You can "
                               "campaign in any region without penalty until you reach the limit again.");
    }
    SetDaysPerRound();
    intraPartyCoefficient = 1.0;
    interPartyCoefficient = 1.0;
}

TIssue* TGameXml::PickRandomIssue() const
{
    std::vector<TIssue*> candidates;
    // Only issues open to scandals can be drawn, each with the same odds.
    for (const auto& issue : issues)
        if (issue->scandalsApply) candidates.push_back(issue.get());
    // The guard keeps an empty list from being indexed below; callers must be ready for null.
    if (candidates.empty()) return nullptr;
    return candidates[static_cast<std::size_t>(random(static_cast<int>(candidates.size())))];
}

std::string TGameXml::GetAttackingText(TPlayer* target, const std::string& itemName) const
{
    std::string text = itemName + " / ";
    if (!target) return text;
    // The word is left out when the target is the current player, so the text then shows only the
    // item and that player's own candidate. With no target it ends after the slash.
    if (target != currentPlayer) text += "Attacking ";
    if (target->candidate) text += target->candidate->lastname;
    return text;
}

int TGameXml::CountSelectedRegions(TPoliticalUnit* region, TPlayer* player)
{
    return CountLeaves(*this, region, player, [](TOnBallot& entry) { return entry.watchlist; });
}

int TGameXml::CountTargetedRegions(TPoliticalUnit* region, TPlayer* player)
{
    return CountLeaves(*this, region, player, [](TOnBallot& entry) { return entry.targeted; });
}

int TGameXml::CountRegionsBeingTargeted(TPoliticalUnit* region, TPlayer* player)
{
    return CountLeaves(*this, region, player, [](TOnBallot& entry) { return entry.targeting; });
}

bool TGameXml::IsBlockGrantWorthMore(TLeader* leader, TParty* party, double funds)
{
    if (!leader || !party) return false;
    // A day's background fundraising is drawn even though it is not booked, as on every other day.
    const double daily = leader->player ? AddFundraisingFunds(leader->player, false) : 0.0;
    // Projects today's fundraising over the remaining days: 20 days at 5,000 plus funds of 100,000
    // make 200,000, which the grant must exceed. A leader without a player is judged on funds
    // alone.
    const double projected = DaysFromToday() * daily + funds;
    // The test for zero matters when the projection is negative, since a grant of 0 would
    // otherwise count as worth more than a debt.
    return party->blockGrant != 0.0 && party->blockGrant > projected;
}

TColor TGameXml::GetIssueLevelColour(const TIssue* entry) const
{
    // The fraction of the weight is cut off, so 2.9 still shows the colour of level 2. A null
    // entry gets level 0, the default colour.
    return entry ? GetLevelColour(0, static_cast<int>(std::trunc(entry->weight))) : GetLevelColour(0, 0);
}
