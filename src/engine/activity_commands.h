/**
 * @file The activity commands of the main screen's bottom panel: what each activity costs in
 * command points, how many of one kind a campaigner may hold in a round, scheduling and taking
 * back; where the Move command sends a campaigner; a crusader's directed activity; and the
 * command points spent on targeting; whom a campaign may aim at, what an issue scores in that
 * aim, and the fundraising a block grant rules out. Each operation returns what it came to; the
 * main window shows the texts.
 */
#pragma once

#include "data/activities/crusader.h"
#include "data/entities/codes.h"

#include <string>
#include <vector>

class HQ;
class TActivities;
class TCrusader;
class TGameXml;
class TIssue;
class TPlayer;
class TPoliticalUnit;
struct ActivityStruct;

/** The activities a leader or vice-leader schedules from the panel. */
enum class TActivityKind { Barnstorm, Rally, Fundraiser, PolicySpeech, IssueKnowledge, DebatePrep };

/** What the activity panel offers: the activities, moving, spinning, and switching to the other campaigner. */
enum class TPanelCommand { SwitchCampaigner, Move, Barnstorm, PolicySpeech, IssueKnowledge, DebatePrep, Fundraiser, Rally, Spin };

/**
 * Whether a campaigner of the kind may use the panel's command: leaders and vice-leaders do all
 * but spin (a leader switches to a running mate only when it has one); a crusader moves,
 * barnstorms, fundraises and spins.
 */
bool CampaignerMayUse(TCampaignerKind campaigner, TPanelCommand command, bool hasRunningMate);

/** The command points one activity of the kind takes. */
int ActivityCommandPoints(TActivityKind kind);
/** How many activities of one kind a campaigner may hold in a round: three for each day of it. */
int ActivityLimit(const TGameXml& game);
int ScheduledCount(const TActivities& schedule, TActivityKind kind);
/** Another activity of the kind stays within the round's limit. */
bool WithinActivityLimit(const TGameXml& game, const TActivities& schedule, TActivityKind kind);

/**
 * Schedules one activity of the kind, in the region named when it has one (barnstorm, rally,
 * fundraiser), and takes its command points from the player's headquarters. None, with nothing
 * changed, at the round's limit.
 */
ActivityStruct* ScheduleActivity(const TGameXml& game, TPlayer& player, TActivities& schedule, TActivityKind kind,
                                 const std::string& regionName = std::string());
/** A policy speech on the issue about the target; the player has no speech left on the issue afterwards. */
ActivityStruct* SchedulePolicySpeech(const TGameXml& game, TPlayer& player, TActivities& schedule,
                                     const TPlayer& target, const TIssue& issue);
/** Takes back the last activity of the kind and refunds its command points; false when there is none. */
bool CancelLastActivity(TPlayer& player, TActivities& schedule, TActivityKind kind);

/** The crusader is directed to the activity, or left resting when it already does it; true when it now does it. */
bool ToggleCrusaderActivity(TCrusader& crusader, TCrusaderActivity activity);

/**
 * The Move command: the player's leader, or its vice-leader, travels to the region named when the
 * day's itinerary is carried out. Nothing without that campaigner.
 */
void MoveCampaigner(TPlayer& player, bool viceLeader, const std::string& regionName);
/** The Move command for a crusader: it works in the region named from now on. */
void MoveCrusader(TCrusader& crusader, const std::string& regionName);

/** What a change of the command points spent on targeting came to. */
enum class TTargetingChange { Done, NoCommandPointLeft, NoneSpent, PointsInUse };
/** One more command point for targeting, when one is left to spend. */
TTargetingChange AddTargetingCommandPoint(HQ& hq);
/** One command point less, when one is spent and ten targeting points are free to give up. */
TTargetingChange RemoveTargetingCommandPoint(HQ& hq);

/**
 * The players a theme, a speech or an ad may aim at, in the game's order: every player still in
 * the race with a candidate, except that in the general election's view a party's own rivals of
 * the current player are left out.
 */
std::vector<TPlayer*> TargetablePlayers(const TGameXml& game, const TPlayer* current, TPollView view);

/**
 * What campaigning on the issue against the target is worth to the viewer in the region: the
 * viewer's theme bonus, the platform's score in the primaries' view or its appeal in the general
 * election's, and the target's strength on the issue (added for the viewer itself, else taken off).
 */
int IssueCampaignScore(const TGameXml& game, TPlayer& viewer, TPoliticalUnit* region, TPlayer* target, TIssue& issue,
                       TPollView view);

/** An issue in a pick list: the region's record of it (for its profile word), and its campaign score. */
struct TIssueOffer {
    TIssue* issue = nullptr;
    const TIssue* regional = nullptr;
    int score = 0;
};

/** What a pick list of issues weighs, and for whom. */
struct TIssueOfferRequest {
    /** The region's weight of each issue counts, ten times over; a region that does not list it weighs it 0. */
    bool byProfile = false;
    /** Each issue's campaign score counts (IssueCampaignScore, for the current player). */
    bool byScore = false;
    TPoliticalUnit* region = nullptr;
    TPlayer* target = nullptr;
    /** Only the issues the current player still has a policy speech on. */
    bool speechesOnly = false;
    TPollView view = TPollView::General;
};

/**
 * The national issues a pick list offers, best first by their weighed key; equal keys come in the
 * order the model's exchange sort leaves them.
 */
std::vector<TIssueOffer> IssueOffers(const TGameXml& game, const TIssueOfferRequest& request);

/** Why the player may not fundraise (a candidate who accepted the block grant); empty when it may. */
std::string FundraisingRefusal(const TPlayer& player);
