/** @file The research screen's orders. */
#include "engine/research_work.h"

#include "data/activities/hq.h"
#include "data/activities/research.h"
#include "data/entities/election_event.h"
#include "data/entities/issue.h"
#include "data/entities/leader.h"
#include "data/entities/party.h"
#include "data/entities/player.h"
#include "data/entities/political_unit.h"
#include "data/entities/relations.h"
#include "data/game/game_xml.h"

int ResearchCost(const TGameXml& game, const TPlayer& player)
{
    // A player without research is charged at 1 CP per day. At 2 CPs per day and 7 days per round,
    // a project costs 14.
    const int perDay = player.research ? player.research->cpsPerDay : 1;
    return perDay * game.daysPerRound;
}

TWorkResult<bool> MayStartResearch(const TGameXml& game, TPlayer& player)
{
    // Only asks and takes nothing. StartResearch makes the same test again before it pays.
    if (player.headquarters && player.headquarters->GetAffordableCPs(ResearchCost(game, player), false) != 0)
        return TWorkResult<bool>(true);
    return TWorkResult<bool>(false, "Not enough CPs to do research.");
}

TBreakthrough* StartResearch(TGameXml& game, TPlayer& player, TIssue* issue, TPlayer* target,
                             TResearchKind kind, TPoliticalUnit* region)
{
    const int cost = ResearchCost(game, player);
    // Every refusal is a plain null without a notice, so callers get the wording from
    // MayStartResearch. The target is not tested here: a null one is passed on to StartProject.
    if (!issue || !region || !player.research || !player.headquarters ||
        player.headquarters->GetAffordableCPs(cost, false) == 0)
        return nullptr;
    player.headquarters->SpendCPs(cost);
    return player.research->StartProject(issue, target, kind, region);
}

void StopResearch(TGameXml& game, TPlayer& player, TPoliticalUnit* region)
{
    // Without this test, a region with no project would still earn a refund.
    if (!player.research || !player.research->IsResearching(region)) return;
    player.research->StopProject(region);
    // The amount is worked out afresh by ResearchCost, so it equals what was paid as long as the
    // CPs per day and the days per round are unchanged.
    if (player.headquarters) player.headquarters->RefundCPs(ResearchCost(game, player));
}

std::vector<TPlayer*> ScandalOpponents(const TGameXml& game, const TPlayer& player)
{
    std::vector<TPlayer*> opponents;
    // A player without a candidate is left out too. The pointers returned stay owned by the game.
    for (const auto& each : game.players)
        if (each.get() != &player && !each->outOfRace && each->candidate) opponents.push_back(each.get());
    return opponents;
}

std::vector<TIssue*> ScandalIssues(const TGameXml& game)
{
    std::vector<TIssue*> open;
    for (const auto& issue : game.issues)
        if (issue->scandalsApply && !issue->localIssue) open.push_back(issue.get());
    return open;
}

TWorkResult<bool> HasLocalCandidate(const TPoliticalUnit& region, const TPlayer& opponent)
{
    const TParty* party = opponent.candidate ? opponent.candidate->party : nullptr;
    const TElectionEvent* race = region.FindRace(nullptr);
    // The ballot knows a party by its id.
    const TOnBallot* entry = race && race->ballot && party ? race->ballot->FindPartyEntry(*party) : nullptr;
    // An entry alone is not enough; it must also be on the ballot. A missing party, race or ballot
    // leaves the entry null and leads to the same refusal.
    if (entry && entry->onBallot) return TWorkResult<bool>(true);
    return TWorkResult<bool>(false, "The " + (party ? party->abbreviation : std::string()) +
                                        " do not have a local candidate to research a scandal on! Pick another "
                                        "district or party.");
}

TWorkResult<TLeakOrder> LeakScandal(TPlayer& player, TBreakthrough* scandal)
{
    using Order = TWorkResult<TLeakOrder>;
    // Returns without a notice. Testing the target here also allows the dereference in the next
    // line.
    if (!scandal || !scandal->target) return Order(TLeakOrder::NoScandal);
    const TLeader* target = scandal->target->candidate.get();
    const TRelations* relations = player.candidate ? player.candidate->relations.get() : nullptr;
    // The pact is looked up from the player's side, and only when both candidates exist; otherwise
    // the leak goes ahead.
    if (relations && target && relations->HasPactWith(target))
        return Order(TLeakOrder::Pact, "You are in a Non-Aggression Pact with " + target->firstname + " " +
                                           target->lastname + ". Please select a different scandal to release.");
    // Marked only after the pact test, so a refused scandal keeps its state and can be chosen
    // again later.
    if (player.research) player.research->SetUseState(scandal, TResearchUse::Used);
    return Order(TLeakOrder::Leaking);
}
