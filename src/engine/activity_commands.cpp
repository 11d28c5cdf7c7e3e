/**
 * @file The costs and limits of the panel's activity commands, the Move command, crusaders'
 * activities and targeting points, what each campaigner may use, the players a campaign may aim
 * at, an issue's score and the order of a pick list's issues, and the block grant's bar on
 * fundraising.
 */
#include "engine/activity_commands.h"

#include <map>

#include "data/activities/crusader.h"
#include "data/activities/hq.h"
#include "data/entities/activities_schedule.h"
#include "data/entities/issue.h"
#include "data/entities/leader.h"
#include "data/entities/player.h"
#include "data/entities/policy_speeches.h"
#include "data/entities/political_unit.h"
#include "data/entities/theme.h"
#include "data/entities/vice_leader.h"
#include "data/game/game_xml.h"
#include "helpers/number_list.h"

namespace {

/** What each kind costs, counts and takes back, in the order of TActivityKind. */
struct TKindRule {
    // ScheduleActivity spends this figure and CancelLastActivity refunds it from the same row, so
    // a change here alters both sides together.
    int commandPoints;
    // Names the one flag ScheduleActivity raises on a new entry, which is what makes that entry a
    // rally, a speech and so on.
    bool ActivityStruct::*flag;
    // When false, a region name handed to ScheduleActivity is ignored and the entry's
    // politicalUnit is left alone.
    bool hasRegion;
    // This and removeLast must concern the same kind: CancelLastActivity relies on the count to
    // know that there is something to remove.
    int (TActivities::*count)() const;
    void (TActivities::*removeLast)();
};

// The enum's value is the row index and is not range-checked, so a kind added to TActivityKind
// needs its row at the same position. Rally has the value 1 and so reads the second row, with 2
// command points.
const TKindRule& RuleOf(TActivityKind kind)
{
    static const TKindRule rules[] = {
        {1, &ActivityStruct::barnstorm, true, &TActivities::CountBarnstorms, &TActivities::RemoveLastBarnstorm},
        {2, &ActivityStruct::rally, true, &TActivities::CountRallies, &TActivities::RemoveLastRally},
        {1, &ActivityStruct::fundraiser, true, &TActivities::CountFundraisers, &TActivities::RemoveLastFundraiser},
        {2, &ActivityStruct::policySpeech, false, &TActivities::CountPolicySpeeches,
         &TActivities::RemoveLastPolicySpeech},
        {1, &ActivityStruct::issueKnowledge, false, &TActivities::CountIssueKnowledge,
         &TActivities::RemoveLastIssueKnowledge},
        {1, &ActivityStruct::debatePrep, false, &TActivities::CountDebatePrep, &TActivities::RemoveLastDebatePrep},
    };
    return rules[static_cast<int>(kind)];
}

/** Ten targeting points come with each command point spent on targeting. */
constexpr int targetingPointsPerCommandPoint = 10;

}  // namespace

int ActivityCommandPoints(TActivityKind kind)
{
    return RuleOf(kind).commandPoints;
}

// The limit holds for each kind by itself. With 7 days in a round it is 21, and a schedule with 21
// rallies can still take barnstorms.
int ActivityLimit(const TGameXml& game)
{
    return 3 * game.daysPerRound;
}

int ScheduledCount(const TActivities& schedule, TActivityKind kind)
{
    return (schedule.*RuleOf(kind).count)();
}

// The comparison is strict because it asks about one more entry: at a limit of 21, a count of 20
// passes and 21 does not.
bool WithinActivityLimit(const TGameXml& game, const TActivities& schedule, TActivityKind kind)
{
    return ScheduledCount(schedule, kind) < ActivityLimit(game);
}

ActivityStruct* ScheduleActivity(const TGameXml& game, TPlayer& player, TActivities& schedule, TActivityKind kind,
                                 const std::string& regionName)
{
    // This test comes before the points are spent and the entry is added, so a refusal leaves
    // nothing to undo. A null return therefore means that the limit was reached.
    if (!WithinActivityLimit(game, schedule, kind)) return nullptr;
    const TKindRule& rule = RuleOf(kind);
    // A player without headquarters still gets the activity, with no points taken.
    if (player.headquarters) player.headquarters->SpendCPs(rule.commandPoints);
    ActivityStruct* entry = schedule.AddActivity();
    entry->*rule.flag = true;
    if (rule.hasRegion) entry->politicalUnit = regionName;
    return entry;
}

ActivityStruct* SchedulePolicySpeech(const TGameXml& game, TPlayer& player, TActivities& schedule,
                                     const TPlayer& target, const TIssue& issue)
{
    ActivityStruct* entry = ScheduleActivity(game, player, schedule, TActivityKind::PolicySpeech);
    // Leaving here keeps the issue available when the limit refused the speech, since only a
    // scheduled speech may use it up.
    if (!entry) return nullptr;
    // The entry refers to its target by the candidate's name and to the issue by id, not by
    // pointer. A target without a candidate gives an empty name.
    entry->target = target.candidate ? target.candidate->name : std::string();
    entry->issue = issue.id;
    if (player.policySpeeches) player.policySpeeches->SetAvailable(&issue, false);
    return entry;
}

bool CancelLastActivity(TPlayer& player, TActivities& schedule, TActivityKind kind)
{
    // Without this test a click on an empty kind would still refund command points that were never
    // spent.
    if (ScheduledCount(schedule, kind) <= 0) return false;
    const TKindRule& rule = RuleOf(kind);
    (schedule.*rule.removeLast)();
    if (player.headquarters) player.headquarters->RefundCPs(rule.commandPoints);
    return true;
}

bool ToggleCrusaderActivity(TCrusader& crusader, TCrusaderActivity activity)
{
    // Asking for the current activity switches it off and gives false; asking for a different one
    // replaces it and gives true. A request for Resting gives true either way, since both branches
    // end there.
    crusader.activity = crusader.activity != activity ? activity : TCrusaderActivity::Resting;
    return crusader.activity == activity;
}

void MoveCampaigner(TPlayer& player, bool viceLeader, const std::string& regionName)
{
    // The inner test stays inside this branch, so a vice-leader's move without a running mate does
    // nothing and does not fall through to the leader.
    if (viceLeader) {
        if (player.runningMate) player.runningMate->destination = regionName;
    } else if (player.candidate) {
        player.candidate->destination = regionName;
    }
}

void MoveCrusader(TCrusader& crusader, const std::string& regionName) { crusader.workUnit = regionName; }

TTargetingChange AddTargetingCommandPoint(HQ& hq)
{
    // Asks for a single point and goes on only when exactly one is granted, so the spending below
    // is covered.
    if (hq.GetAffordableCPs(1, false) != 1) return TTargetingChange::NoCommandPointLeft;
    hq.SpendCPs(1);
    // Goes together with the spending above: the point leaves the general pool and is recorded as
    // a targeting point's source, which RemoveTargetingCommandPoint later reverses.
    hq.AddTargetingCPs(1);
    return TTargetingChange::Done;
}

TTargetingChange RemoveTargetingCommandPoint(HQ& hq)
{
    if (hq.GetTargetingCPs() < 1) return TTargetingChange::NoneSpent;
    // Each command point brought ten targeting points, so ten must be unused before one can go
    // back. With 2 command points and 13 of the 20 targeting points in use, 7 are free and the
    // answer is PointsInUse.
    if (hq.GetFreeTargetingPoints() < targetingPointsPerCommandPoint) return TTargetingChange::PointsInUse;
    hq.RefundCPs(1);
    hq.AddTargetingCPs(-1);
    return TTargetingChange::Done;
}

std::vector<TPlayer*> TargetablePlayers(const TGameXml& game, const TPlayer* current, TPollView view)
{
    // Stays null without a current player or candidate; outside the primaries the party test below
    // then drops just the candidates who have no party.
    const TParty* ownParty = current && current->candidate ? current->candidate->party : nullptr;
    std::vector<TPlayer*> players;
    for (int i = 0; i < game.GetPlayerCount(); ++i) {
        TPlayer* player = game.getPlayer(i);
        if (!player || player->outOfRace || !player->candidate) continue;
        // In the general election a party's own rivals are not offered; in the primaries everybody is.
        if (view != TPollView::Primaries && player != current && player->candidate->party == ownParty) continue;
        players.push_back(player);
    }
    return players;
}

int IssueCampaignScore(const TGameXml& game, TPlayer& viewer, TPoliticalUnit* region, TPlayer* target, TIssue& issue,
                       TPollView view)
{
    int score = viewer.themes ? viewer.themes->GetIssueBonus(issue.id) : 0;
    score += view != TPollView::General ? game.CalcIssuePlatformScore(region, &viewer, target, &issue)
                                        : game.CalcIssueAppeal(region, &viewer, target, &issue);
    // Running against a strong rival costs points, while one's own strength helps. With a theme
    // bonus of 2, an appeal of 15 and a strength of 4, a rival as target gives 13 and the viewer
    // itself 21. Without a target the strength is left out.
    if (target && target->candidate) {
        const int strength = target->candidate->GetIssueStrength(issue.id);
        score += target == &viewer ? strength : -strength;
    }
    return score;
}

std::string FundraisingRefusal(const TPlayer& player)
{
    // A player without a candidate is not refused either; callers test the text for being empty.
    if (!player.candidate || player.candidate->mayFundraise) return {};
    return "Because you accepted a federal block grant, you cannot fundraise!";
}

bool CampaignerMayUse(TCampaignerKind campaigner, TPanelCommand command, bool hasRunningMate)
{
    switch (campaigner) {
    case TCampaignerKind::Leader:
        // The running mate matters only here, for the leader's switch; a vice-leader may switch
        // back whatever hasRunningMate says.
        if (command == TPanelCommand::SwitchCampaigner) return hasRunningMate;
        return command != TPanelCommand::Spin;
    case TCampaignerKind::ViceLeader: return command != TPanelCommand::Spin;
    case TCampaignerKind::Crusader:
        return command == TPanelCommand::Move || command == TPanelCommand::Barnstorm ||
               command == TPanelCommand::Fundraiser || command == TPanelCommand::Spin;
    }
    return false;
}

std::vector<TIssueOffer> IssueOffers(const TGameXml& game, const TIssueOfferRequest& request)
{
    TPlayer* current = game.currentPlayer;
    // Only a lookup from an issue to its finished offer. The map's own order follows pointer
    // values and must not reach the result, which takes its order from the sorted list.
    std::map<const TIssue*, TIssueOffer> offers;
    TNumberList<int> sorted;
    for (int i = 0; i < game.GetIssueCount(); ++i) {
        TIssue* issue = game.GetIssue(i);
        if (!issue || issue->localIssue) continue;
        if (request.speechesOnly && current && current->policySpeeches &&
            !current->policySpeeches->IsIssueAvailable(issue->id))
            continue;
        TIssueOffer offer{issue};
        int key = 0;
        // The region's record is looked up only for a profile request, so otherwise the offer's
        // regional stays null. A weight of 3 adds 30 to the key.
        if (request.byProfile && request.region && request.region->issues) {
            offer.regional = request.region->issues->FindIssue(issue->id);
            if (offer.regional) key += 10 * static_cast<int>(offer.regional->weight);
        }
        if (request.byScore) {
            TIssue* scored = game.FindIssue(issue->id);
            offer.score = scored && current
                              ? IssueCampaignScore(game, *current, request.region, request.target, *scored, request.view)
                              : 0;
            // Weight and score share one key when both are asked for: weight 3 with score 12 gives
            // 42 and comes before weight 4 with score 1, which gives 41. With neither asked for,
            // all keys are 0.
            key += offer.score;
        }
        offers[issue] = offer;
        sorted.Add(key, issue);
    }
    // The model's own sort orders the keys, so equal keys keep the order the players know.
    sorted.Sort(TSortDirection::Descending);
    std::vector<TIssueOffer> ordered;
    for (int k = 0; k < sorted.Count; ++k) ordered.push_back(offers[static_cast<const TIssue*>(sorted.GetObject(k))]);
    return ordered;
}
