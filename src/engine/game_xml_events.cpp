/** @file The scenario's scripted events: when they happen, and what their outcomes do to issues, momentum and money. */
#include <cmath>
#include <cstdlib>
#include <vector>

#include "data/activities/news.h"
#include "data/activities/scenario_events.h"
#include "data/entities/issue.h"
#include "data/entities/leader.h"
#include "data/entities/party.h"
#include "data/entities/player.h"
#include "data/entities/policy_speeches.h"
#include "data/entities/political_unit.h"
#include "data/entities/vice_leader.h"
#include "data/game/game_xml.h"
#include "engine/summary_tags.h"
#include "helpers/number_helpers.h"
#include "platform/conversions.h"
#include "platform/date_time.h"

namespace {

// Runs the scenario's scripted events for the current date. An event inside its window that passes
// its chance roll and all its conditions has one outcome drawn, which is announced and then
// applied to issue weights, issue centres, and momentum or funds. Regional changes are written to
// the issue entries of the leaf units, not to the root's totals. Each player's momentum is read
// before and after, so that the summary can report the net change. Last of all the event's
// remaining count goes down and its occurrence is recorded, which is what the conditions of other
// events look at.
enum ConditionType { WhoCondition = 0, OccurredCondition = 1, NotOccurredCondition = 2 };

/** The fundamental units under the root; the root itself when it has none. */
std::vector<TPoliticalUnit*> LeafUnits(TPoliticalUnit* root)
{
    std::vector<TPoliticalUnit*> leaves;
    if (!root) return leaves;
    if (root->subUnits.empty()) {
        leaves.push_back(root);
        return leaves;
    }
    for (int k = 0; k < root->GetLeafUnitCount(); ++k) leaves.push_back(root->GetLeafUnit(k));
    return leaves;
}

}  // namespace

void TGameXml::ProcessScenarioEvents()
{
    if (!events) return;
    const int today = DayNumber(currentDate);
    for (int k = 0; k < events->ScriptedEventCount(); ++k) {
        TScenarioEvent* event = events->GetScriptedEvent(k);
        // Both ends belong to the window: an event from day 10 to day 12 can occur on days 10, 11
        // and 12.
        if (!event || today < DayNumber(event->startDate) || today > DayNumber(event->endDate)) continue;
        // Only exactly zero means used up. A negative count moves further from zero with each
        // occurrence, so it does not stop the event.
        if (event->times_can_occur == 0) continue;
        // On the last day of its window an event that must happen needs no luck, only its conditions.
        const bool certain = event->will_occur && today == DayNumber(event->endDate);
        if (!certain && !RandomChance(event->chance_occurs)) continue;
        // The order of the list counts: an event is marked as occurred at once, so a later one
        // that requires it can still follow in the same pass, and one that requires its absence no
        // longer can.
        if (TestEventConditions(event)) ProcessScenarioEvent(event);
    }
}

bool TGameXml::TestEventConditions(const TScenarioEvent* event) const
{
    if (!event) return false;
    // All conditions must hold. An event without conditions passes, and a null entry is skipped
    // without failing the event.
    for (int k = 0; k < event->ConditionCount(); ++k) {
        const TEventCondition* condition = event->GetCondition(k);
        if (!condition) continue;
        bool holds = false;
        switch (condition->type) {
        case WhoCondition: {
            const TLeader* leader = parties ? parties->FindLeaderByName(condition->text) : nullptr;
            // Being known by name is not enough: the leader must belong to a player who is still
            // in the race. Without parties the condition fails.
            holds = leader && leader->player && !leader->player->outOfRace;
            break;
        }
        case OccurredCondition:
            holds = events->HasOccurred(condition->text);
            break;
        case NotOccurredCondition:
            holds = !events->HasOccurred(condition->text);
            break;
        // A condition of an unknown type fails, which keeps the event from occurring.
        default:
            holds = false;
        }
        if (!holds) return false;
    }
    return true;
}

void TGameXml::ProcessScenarioEvent(TScenarioEvent* event)
{
    TEventOutcome* outcome = event ? event->PickOutcome() : nullptr;
    // An event none of whose outcomes can be drawn has nothing to happen.
    if (!outcome) return;
    // The outcome names the national table's entry; stories carry the game's issue of that id.
    TIssue* issue = outcome->issueAffected ? FindIssue(outcome->issueAffected->id) : nullptr;
    // When the game has no issue of that id, the story carries the outcome's own entry, which may
    // be null.
    if (currentNewsBox)
        currentNewsBox->AddStory(nullptr, issue ? issue : outcome->issueAffected, 3, 0, outcome->headline,
                                 TStoryKind::Economy);
    AddToDailySummary(nullptr, "Event \"" + outcome->headline + "\" has occurred.", false, TSummaryTag::Alert);

    std::vector<double> before;
    // The readings are matched to players by position, so the player list must keep its order and
    // length until the loop below has read them. Without a root both readings are 0.0 and nothing
    // is reported.
    for (const auto& player : players) before.push_back(root ? root->issues->GetLocalMomentumAt(player->index) : 0.0);

    ApplyEventIssueEffect(outcome);
    ApplyEventCentreShift(outcome);
    ApplyEventOutcome(outcome);

    for (std::size_t k = 0; k < players.size(); ++k) {
        const double now = root ? root->issues->GetLocalMomentumAt(players[k]->index) : 0.0;
        // Rounding comes before the test, so a change of 0.04 counts as none and sends no message.
        const double change = RoundToDecimals(now - before[k], 1);
        if (change != 0.0)
            AddToDailySummary(players[k].get(),
                              "Event caused a momentum change of " + SignedNumberText(change) + " for our campaign.",
                              true, TSummaryTag::Alert);
    }

    // Reached only when an outcome was drawn; an event that found none keeps its count and is not
    // marked as occurred.
    event->times_can_occur -= 1;
    events->MarkOccurred(*event);
}

void TGameXml::ApplyEventIssueEffect(const TEventOutcome* outcome)
{
    if (!outcome || !outcome->issueAffected || !root) return;
    ApplyEventImportance(root.get(), outcome);
    TIssue* issue = FindIssue(outcome->issueAffected->id);
    // The speeches come from the game's own issue of that id; if there is none, no player's
    // speeches are touched.
    for (const auto& player : players)
        if (player->policySpeeches && issue) player->policySpeeches->SetAvailable(issue, true);
    AddToDailySummary(nullptr, "Event affects issue " + outcome->issueAffected->name + ", speeches replenished.", false,
                      TSummaryTag::Alert);
}

void TGameXml::ApplyEventImportance(TPoliticalUnit* unit, const TEventOutcome* outcome)
{
    for (TPoliticalUnit* leaf : LeafUnits(unit)) ApplyEventImportanceInUnit(leaf, outcome);
}

void TGameXml::ApplyEventImportanceInUnit(TPoliticalUnit* leaf, const TEventOutcome* outcome)
{
    if (!leaf || !outcome || !outcome->issueAffected) return;
    TIssue* entry = leaf->issues->FindIssue(outcome->issueAffected->id);
    if (!entry) return;
    // Each leaf's weight moves from its own value and stays between 1.0 and 4.0: 3.5 with a change
    // of 1 ends at 4.0.
    entry->SetWeight(AddAndClamp(entry->weight, outcome->profile_change, 1.0, 4.0));
}

void TGameXml::ApplyEventCentreShift(const TEventOutcome* outcome)
{
    if (!outcome || !outcome->issueAffected || !root) return;
    // One roll decides for the whole country: either the centre moves in all leaves that have the
    // issue, or in none.
    if (!RandomChance(outcome->chance_issue_center_moves)) return;
    const int d = outcome->distance_issue_center_moves;
    const int t = outcome->target_issue_center;
    for (TPoliticalUnit* leaf : LeafUnits(root.get())) {
        TIssue* entry = leaf->issues->FindIssue(outcome->issueAffected->id);
        if (!entry) continue;
        // The fraction is cut off before the move, so a shifted centre lands on a whole position.
        // A centre of 3.7 with target 3 counts as already there and is left as it is.
        const int c = static_cast<int>(std::trunc(entry->positionValue));
        if (c == t) continue;
        // Stops the centre from passing the target. With target 6 and distance 3, a centre at 2
        // moves to 5, while one at 5 lands on 6 instead of 8.
        if (std::abs(c - t) < d)
            entry->positionValue = t;
        else
            entry->positionValue = c < t ? c + d : c - d;
    }
    AddToDailySummary(nullptr,
                      "Event moves all regional issue centers for " + outcome->issueAffected->name + " " + IntToStr(d) +
                          " " + (d <= 1 ? "position" : "positions") + " towards " +
                          GetIssueScaleText(t, outcome->issueAffected->type) + ".",
                      false, TSummaryTag::Alert);
}

void TGameXml::ApplyEventOutcome(const TEventOutcome* outcome)
{
    if (!outcome) return;
    for (int k = 0; k < outcome->EffectCount(); ++k) {
        const TEventOutcomeEffect* effect = outcome->GetEffect(k);
        if (!effect) continue;
        switch (effect->target) {
        case TEffectTarget::Party:
            ApplyPartyEffect(outcome, effect);
            break;
        case TEffectTarget::Leader:
            ApplyLeaderEffect(outcome, effect);
            break;
        case TEffectTarget::ViceLeader:
            ApplyViceLeaderEffect(outcome, effect);
            break;
        case TEffectTarget::IssuePosition:
            ApplyIssuePositionEffect(outcome, effect);
            break;
        default:
            break;
        }
    }
}

namespace {

void ApplyToLeader(TGameXml& game, TLeader* leader, const TEventOutcome* outcome, const TEventOutcomeEffect* effect)
{
    if (!leader) return;
    if (effect->kind == TEffectKind::Momentum)
        game.ApplyEventMomentum(leader->player, outcome->issueAffected, effect->amount, outcome->momentum_change);
    else if (effect->kind == TEffectKind::Financial)
        leader->ChangeFunds(effect->amount, "miscellaneous");
}

}  // namespace

void TGameXml::ApplyPartyEffect(const TEventOutcome* outcome, const TEventOutcomeEffect* effect)
{
    TParty* party = parties ? parties->FindByName(effect->id) : nullptr;
    if (!party) return;
    // The effect is not shared out: each candidate of the party gets the full amount, with rolls
    // of their own.
    for (TLeader* leader : party->candidates) ApplyToLeader(*this, leader, outcome, effect);
}

void TGameXml::ApplyLeaderEffect(const TEventOutcome* outcome, const TEventOutcomeEffect* effect)
{
    // For a leader the effect's id is matched against names, while a running mate is looked up by
    // id.
    ApplyToLeader(*this, parties ? parties->FindLeaderByName(effect->id) : nullptr, outcome, effect);
}

void TGameXml::ApplyViceLeaderEffect(const TEventOutcome* outcome, const TEventOutcomeEffect* effect)
{
    // Vice-leaders have no money of their own: only momentum reaches them.
    if (effect->kind != TEffectKind::Momentum) return;
    // A running mate has left its party's pool for its player, so the players are asked too.
    const TViceLeader* vice = parties ? parties->FindViceLeaderById(effect->id) : nullptr;
    for (const auto& player : players)
        if (!vice && player->runningMate && player->runningMate->id == effect->id) vice = player->runningMate.get();
    // The momentum goes to the candidate of the running mate's player, because ApplyEventMomentum
    // works on the player's leader.
    if (vice && vice->player)
        ApplyEventMomentum(vice->player, outcome->issueAffected, effect->amount, outcome->momentum_change);
}

void TGameXml::ApplyIssuePositionEffect(const TEventOutcome* outcome, const TEventOutcomeEffect* effect)
{
    // Scenarios name either an issue (every candidate on it is touched) or a position on the
    // outcome's issue (only the candidates who hold it); an issue id is tried first.
    TIssue* issue = FindIssue(effect->id);
    // Stays null when the id names an issue, and the loop below then lets every candidate still in
    // the race through.
    const TIssuePosition* position = nullptr;
    if (!issue) {
        issue = outcome->issueAffected;
        // The position is sought first on the game's own issue and then on the outcome's entry. An
        // id found on neither ends the effect.
        const TIssue* scale = issue ? FindIssue(issue->id) : nullptr;
        if (scale) position = scale->FindPositionRecord(effect->id);
        if (!position && issue) position = issue->FindPositionRecord(effect->id);
        if (!position) return;
    }
    if (!issue) return;
    for (const auto& player : players) {
        TLeader* leader = player->candidate.get();
        if (player->outOfRace || !leader) continue;
        if (position) {
            const TIssue* plank = leader->FindPlatformIssue(issue->id);
            // Candidates without this issue on their platform, or with another position on it, are
            // passed over.
            if (!plank || plank->position != position->number) continue;
        }
        // Command strength scales the chance, not the amount: 47 with strength 3 gives 28.2, cut
        // to 28, and strength 5 leaves the chance unchanged.
        const int chance = static_cast<int>(std::trunc(outcome->momentum_change * leader->command_strength * 0.2));
        ApplyEventMomentum(player.get(), issue, effect->amount, chance);
    }
}

void TGameXml::ApplyEventMomentum(TPlayer* player, TIssue* issue, double amount, int chance)
{
    TLeader* leader = player ? player->candidate.get() : nullptr;
    if (!leader || !issue || !root) return;
    for (TPoliticalUnit* leaf : LeafUnits(root.get())) {
        // Each leaf rolls for itself, so an event usually touches only part of the map. A leaf
        // without the issue gains nothing even when its roll succeeds.
        if (!RandomChance(chance)) continue;
        TIssue* entry = leaf->issues->FindIssue(issue->id);
        if (entry) entry->AddLeaderMomentum(leader, amount);
    }
}
