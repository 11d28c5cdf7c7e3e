/** @file What the campaign trail puts in the news: the day's campaigning, gaffes, pies, protesters, insights. */
#include <cmath>
#include <string>
#include <vector>

#include "data/activities/crusader.h"
#include "data/activities/research.h"
#include "data/entities/activities_schedule.h"
#include "data/entities/issue.h"
#include "data/entities/leader.h"
#include "data/entities/player.h"
#include "data/entities/political_unit.h"
#include "data/entities/theme.h"
#include "data/entities/vice_leader.h"
#include "data/game/game_xml.h"
#include "engine/campaign_trail.h"
#include "engine/engine_host.h"
#include "engine/summary_tags.h"
#include "helpers/number_helpers.h"

using namespace trail;

namespace {

// Odds handed to RandomChance, on the same scale as the headline and gaffe odds computed below.
// The pie is set at a fiftieth of the other three.
constexpr double PieChance = 0.1;
constexpr double ProtestersChance = 5.0;
constexpr double InsightChance = 5.0;
constexpr double IntuitionChance = 5.0;

/** An issue of the game drawn at random; none in a game without issues. */
TIssue* RandomGameIssue(const TGameXml& game) { return game.GetIssue(random(game.GetIssueCount())); }

// Builds the candidate headlines for one story, from which the caller draws one. A positive spin
// ignores the rival, and any other value gives an attack on the rival. The list is never empty,
// which the caller's random index relies on.
std::vector<std::string> CampaignHeadlines(const std::string& who, const std::string& leaderName,
                                           const std::string& rival, const std::string& place, TCampaignerKind kind,
                                           int spin)
{
    if (spin > 0) {
        if (kind != TCampaignerKind::Leader) return {who + " Campaigns For " + leaderName + " In " + place};
        return {who + " Campaigns In " + place, who + " Meets Voters In " + place,
                who + "'s Campaign Swings Through " + place, who + " Rollin' On In " + place,
                who + " Mixes With Crowds In " + place};
    }
    if (kind != TCampaignerKind::Leader) {
        // The verb is drawn here, so an attack by anyone but the leader uses one more random
        // number than the other cases, before the caller's own draw.
        const char* verb = random(2) != 0 ? " Campaigns Against " : " Slams ";
        return {who + verb + rival + " In " + place};
    }
    return {who + " Blasts " + rival + " In " + place, who + " Hits " + rival + " On Campaign Trail",
            who + ": " + rival + " An Extremist", who + "'s Message: " + rival + " Bad For Country",
            who + " Mixes With Crowds In " + place + ", Slams " + rival};
}

}  // namespace

// Gives the name that headlines use for whoever was campaigning: a crusader's own name, or the
// last name of the running mate or candidate. A missing person or an unlisted kind gives an empty
// string, not an error, so callers build their text without a check.
std::string TGameXml::GetIncidentSubjectName(TPlayer* player, TCampaignerKind kind, TCrusader* crusader) const
{
    if (kind == TCampaignerKind::Crusader) return crusader ? crusader->name : std::string();
    if (kind == TCampaignerKind::ViceLeader)
        return player && player->runningMate ? player->runningMate->lastname : std::string();
    if (kind == TCampaignerKind::Leader)
        return player && player->candidate ? player->candidate->lastname : std::string();
    return std::string();
}

// May turn a day's campaigning into a news story. One of the player's theme issues is drawn, the
// theme decides who it is aimed at, and the story is filed on that target, helping the player or
// hurting a rival. Every early return leaves the news untouched.
void TGameXml::barnStorm(TPlayer* player, ActivityStruct* record, TCampaignerKind kind, TCrusader* crusader)
{
    TLeader* leader = player ? player->candidate.get() : nullptr;
    if (!leader || !player->themes) return;
    TIssue* issue = player->themes->GetRandomThemeIssue();
    // An empty theme slot, or one aimed at nobody, gives the reporters nothing to write about.
    TPlayer* target = issue ? player->themes->GetWhoForIssue(issue) : nullptr;
    if (!target || !target->candidate) return;
    const double spin = leader->spin_strength;
    // The crusader pointer, not the kind, selects the lower odds. With a spin strength of 3.7 a
    // crusader gets 3, while the others get 18, which is 18.5 truncated.
    const double chance = crusader ? std::trunc(spin) : std::trunc(spin * 5.0);
    if (!RandomChance(chance)) return;
    const int turnsLeft = spin < 4.0 ? 1 : 2;
    // A theme aimed at the player's own side makes a favourable story about that player. Any other
    // target gets an unfavourable one. The same sign picks the headline set.
    const int spinValue = target == player ? 1 : -1;
    TPoliticalUnit* region = nullptr;
    // The place comes from the activity record for the leader and running mate, but from the home
    // unit for a crusader. This follows the chance roll, so an unsupported kind shows the error
    // box only when that roll has succeeded.
    if (kind == TCampaignerKind::Leader || kind == TCampaignerKind::ViceLeader) {
        region = record ? NamedRegion(*this, record->politicalUnit) : nullptr;
    } else if (kind == TCampaignerKind::Crusader) {
        region = crusader ? crusader->homeUnit : nullptr;
    } else {
        Host().ShowErrorBox("Error in GameXml::barnStorm()", "Error");
        return;
    }
    // The headline needs a place name, so an unresolved region ends the attempt even after a
    // successful roll.
    if (!region) return;
    const std::vector<std::string> headlines =
        CampaignHeadlines(GetIncidentSubjectName(player, kind, crusader), leader->lastname,
                          target->candidate->lastname, region->description->name, kind, spinValue);
    const std::string& headline = headlines[static_cast<std::size_t>(random(static_cast<int>(headlines.size())))];
    AddStory(*this, target, issue, turnsLeft, spinValue, headline);
}

// Rolls for a blunder after campaigning, but only when nothing succeeded. It files a negative
// story on the player and adds an alert to the player's daily summary.
void TGameXml::RollGaffe(TPlayer* player, TCampaignerKind kind, TCrusader* crusader, bool anySuccess)
{
    TLeader* leader = player ? player->candidate.get() : nullptr;
    if (!leader) return;
    const std::string subject = GetIncidentSubjectName(player, kind, crusader);
    if (anySuccess) return;
    // Tiredness raises the odds. A running mate with energy 40 gives 10 * 2 + 20 = 40, and a
    // leader with energy 40 and experience 3 gives 20 + 20 = 40. High energy can push the result
    // below zero, and a kind not listed keeps 0.
    double chance = 0.0;
    if (kind == TCampaignerKind::Crusader)
        chance = 1.0;
    else if (kind == TCampaignerKind::ViceLeader)
        chance = player->runningMate ? (50 - player->runningMate->energy) * 2 + 20 : 0.0;
    else if (kind == TCampaignerKind::Leader)
        chance = (50 - leader->energy) * 2 + (5 - leader->experience) * 10;
    if (!RandomChance(chance)) return;
    TIssue* issue = RandomGameIssue(*this);
    const double spin = leader->spin_strength;
    // A spin strength of exactly 3 gives two turns and skips the second roll. Below 3 that roll
    // must succeed too, at odds of 40 for a strength of 2, or both the story and the summary line
    // are dropped.
    const int turnsLeft = spin > 3.0 ? 3 : 2;
    // A party with good spin doctors cannot keep its gaffes out of the papers; a poor one may.
    if (spin < 3.0 && !RandomChance(spin * 20.0)) return;
    // In a game without issues the story is left out, but the player is still told of the gaffe.
    if (issue) AddStory(*this, player, issue, turnsLeft, -1, subject + " Makes Gaffe On " + issue->name + " Issue!");
    std::string line = "You made a gaffe while barnstorming or at a rally.";
    // The candidate's tiredness is what the campaign blames, whoever was out on the trail.
    if (leader->energy < 50) line += " - you are probably too tired.";
    AddToDailySummary(player, line, true, TSummaryTag::Alert);
}

// A pie story carries no issue and a spin of 0, so it is filed as neutral news for one turn.
void TGameXml::RollPie(TPlayer* player, TCampaignerKind kind, TCrusader* crusader)
{
    if (!player) return;
    const std::string subject = GetIncidentSubjectName(player, kind, crusader);
    if (RandomChance(PieChance)) AddStory(*this, player, nullptr, 1, 0, subject + " Hit With Pie!");
}

void TGameXml::RollProtesters(TPlayer* player, TCampaignerKind kind, TCrusader* crusader)
{
    if (!player) return;
    const std::string subject = GetIncidentSubjectName(player, kind, crusader);
    // The issue is drawn before the chance is rolled, so each call with a player uses that draw
    // even when no protest follows. Swapping the two would change the random sequence.
    TIssue* issue = RandomGameIssue(*this);
    if (RandomChance(ProtestersChance) && issue)
        AddStory(*this, player, issue, 1, -1, "Noisy Protesters at " + subject + " Event");
}

void TGameXml::RollInsight(TPlayer* player, TCampaignerKind kind, TCrusader* crusader)
{
    // The chance is drawn for every campaigner, though only the candidate can gain the insight.
    if (!RandomChance(InsightChance) || kind == TCampaignerKind::ViceLeader || kind == TCampaignerKind::Crusader)
        return;
    // These checks come after both draws. A player without a candidate or research gains nothing,
    // though the random numbers are already used.
    TLeader* leader = player ? player->candidate.get() : nullptr;
    TIssue* issue = RandomGameIssue(*this);
    if (!leader || !issue || !player->research) return;
    TPoliticalUnit* region = crusader ? crusader->homeUnit : NamedRegion(*this, leader->location);
    player->research->AddFoundBreakthrough(issue, nullptr, TResearchKind::Insight, region);
    AddToDailySummary(player,
                      "You gained an Insight into the " + issue->name + " issue while barnstorming or at rally!", true,
                      TSummaryTag::Achievement);
}

void TGameXml::RollIntuition(TPlayer* player, TCampaignerKind kind, TCrusader* /*crusader*/)
{
    TLeader* leader = player ? player->candidate.get() : nullptr;
    // The chance stands last in the condition, so it is rolled only for a leader who exists.
    // RollInsight, by contrast, rolls for every kind of campaigner.
    if (kind != TCampaignerKind::Leader || !leader || !RandomChance(IntuitionChance)) return;
    TIssue* issue = RandomGameIssue(*this);
    if (!issue) return;
    // The amount added must match the +1 promised in the summary text below.
    leader->AddIssueStrength(issue->id, 1);
    AddToDailySummary(
        player,
        "You received an intuition bonus for " + issue->name + " from barnstorming or rally!" + " (+1 to issue.)", true,
        TSummaryTag::Achievement);
}
