/** @file Pop concerts for a campaign, and media interviews offered, accepted and given. */
#include <cmath>
#include <string>

#include "data/activities/interviewer.h"
#include "data/activities/news.h"
#include "data/entities/leader.h"
#include "data/entities/party.h"
#include "data/entities/player.h"
#include "data/entities/vice_leader.h"
#include "data/game/game_xml.h"
#include "engine/summary_tags.h"
#include "engine/turn_answers.h"
#include "helpers/number_helpers.h"

namespace {

/** The attributes an interview reads of the person interviewed. */
struct TInterviewee {
    int familiarity = 0;
    int familiarityProgress = 0;
    int debating = 0;
    int debatingProgress = 0;
    int charisma = 0;
    int experience = 0;
};

// A running mate counts only while the player also has a candidate, because CalcInterviewScore
// reads the leader's platform even when the vice-leader speaks.
bool HasInterviewee(const TPlayer& player, TCampaignerKind interviewee)
{
    return player.candidate && (interviewee == TCampaignerKind::Leader || player.runningMate);
}

// Dereferences the candidate or running mate unchecked, so HasInterviewee must have said yes for
// the same player and kind first.
TInterviewee IntervieweeOf(const TPlayer& player, TCampaignerKind interviewee)
{
    if (interviewee == TCampaignerKind::Leader) {
        const TLeader& l = *player.candidate;
        return {l.issue_familiarity, l.issueFamiliarityProgress, l.debating, l.debatingProgress, l.charisma,
                l.experience};
    }
    const TViceLeader& v = *player.runningMate;
    return {v.issue_familiarity, v.issueFamiliarityProgress, v.debating, v.debatingProgress, v.charisma, v.experience};
}

// GiveInterview draws k with random(3), so the default branch stands for 2; a new headline needs a
// new case here and a larger draw there.
std::string GoodHeadline(int k, const std::string& name, const std::string& n)
{
    switch (k) {
    case 0: return name + " Makes Good Impression On " + n;
    case 1: return name + " Shines In " + n + " Appearance";
    default: return name + " Tackles Questions On " + n;
    }
}

std::string BadHeadline(int k, const std::string& name, const std::string& n)
{
    switch (k) {
    case 0: return name + " Looks Uncomfortable On " + n;
    case 1: return name + " Unable To Answer Question On " + n;
    case 2: return name + " Stumbles On " + n;
    case 3: return name + " Lackluster On " + n;
    default: return name + " Makes Mistake On " + n;
    }
}

/** Gives the interview: energy, the tone, the story and the player's line. */
void GiveInterview(TGameXml& game, TPlayer& player)
{
    const TCampaignerKind interviewee =
        player.interviewViceLeader ? TCampaignerKind::ViceLeader : TCampaignerKind::Leader;
    const TInterviewer* interviewer = player.interviewer;
    // An interview with nobody, or by a running mate the player no longer has, does not take place.
    if (!interviewer || !HasInterviewee(player, interviewee)) return;
    if (interviewee == TCampaignerKind::Leader)
        player.candidate->AddEnergy(-InterviewEnergy);
    else
        player.runningMate->AddEnergy(-InterviewEnergy);
    TIssue* issue = game.GetIssue(random(game.GetIssueCount()));
    // The score is worked out afresh with its own draws, so it can differ from the interviewScore
    // kept with the offer. A score of 70 leaves a 30 percent chance of a bad interview.
    const bool bad = RandomChance(100.0 - game.CalcInterviewScore(&player, interviewee));
    const std::string name =
        interviewee == TCampaignerKind::Leader ? player.candidate->lastname : player.runningMate->lastname;
    const std::string& n = interviewer->name;
    const std::string headline = bad ? BadHeadline(random(5), name, n) : GoodHeadline(random(3), name, n);
    if (game.currentNewsBox)
        game.currentNewsBox->AddStory(&player, issue, interviewer->visibility, bad ? -1 : 1, headline, TStoryKind::General);
    game.AddToDailySummary(&player,
                           (interviewee == TCampaignerKind::Leader ? std::string("You") : name) + " had a " +
                               (bad ? "negative" : "positive") + " interview with " + n + ". (News story)",
                           true, TSummaryTag::Alert);
}

}  // namespace

// Gives a whole number from 0 to 100. Two calls for the same person can differ, because unfinished
// progress in familiarity and debating counts as a chance of an extra point.
double TGameXml::CalcInterviewScore(TPlayer* player, TCampaignerKind interviewee) const
{
    if (!player || !HasInterviewee(*player, interviewee)) return 0.0;
    const TInterviewee p = IntervieweeOf(*player, interviewee);
    // Half the progress is the percent chance of one more point: progress 51 gives 25.5, cut to
    // 25.
    const int a = RandomChance(static_cast<int>(std::trunc(p.familiarityProgress / 2.0))) ? 1 : 0;
    const int b = RandomChance(static_cast<int>(std::trunc(p.debatingProgress / 2.0))) ? 1 : 0;
    const int s = p.familiarity + a + p.charisma + p.debating + b + p.experience;
    const TInterviewer* interviewer = player->interviewer;
    // The leader's platform stands for a vice-leader's too.
    const double d =
        interviewer ? std::abs(player->candidate->GetAveragePlatformPosition() - interviewer->stance) : 0.0;
    const int contentiousness = interviewer ? interviewer->contentiousness : 0;
    // The penalty grows as the attributes fall short of 20 and as the interviewer is more
    // contentious or further from the platform. With s = 10, contentiousness 2 and d = 1 it is 10
    // * 0.2 * 3 * 5 = 30, for a score of 70. From s = 20 up it is zero or negative, which the
    // lower limit turns into a score of 100.
    double penalty = (20 - s) * 0.2 * (contentiousness + d) * 5.0;
    if (penalty > 100.0) penalty = 100.0;
    if (penalty < 0.0) penalty = 0.0;
    return std::trunc(100.0 - penalty);
}

// Makes one offer at a time: while one is pending, further calls change nothing, so callers need
// not check first.
void TGameXml::ScheduleInterview(TPlayer* player, TCampaignerKind interviewee)
{
    if (!player || player->interviewPending || interviewers.empty() || !HasInterviewee(*player, interviewee))
        return;
    player->interviewPending = true;
    // Set before the score is worked out, since CalcInterviewScore takes stance and
    // contentiousness from it. The player only borrows the pointer; the interviewers list owns the
    // object.
    player->interviewer = interviewers[static_cast<std::size_t>(random(static_cast<int>(interviewers.size())))].get();
    player->interviewAccepted = false;
    player->interviewViceLeader = interviewee == TCampaignerKind::ViceLeader;
    player->interviewScore = static_cast<int>(std::trunc(CalcInterviewScore(player, interviewee)));
}

void TGameXml::ProcessPopConcert()
{
    for (const auto& player : players) {
        // Drawn for every player, in the race or not, so the day's draws do not depend on who is left.
        if (!RandomChance(1.0) || player->outOfRace || !player->candidate) continue;
        const TParty* party = player->candidate->party;
        if (currentNewsBox)
            currentNewsBox->AddStory(player.get(), GetIssue(random(GetIssueCount())), 1, 1,
                                     "Pop Artists Have Concert For " + (party ? party->nameNoun : std::string()) + "!",
                                     TStoryKind::General);
        AddToDailySummary(player.get(), "Pop artists have held a concert for our campaign!", true, TSummaryTag::Alert);
    }
}

// Settles the pending offer first and only then may make a new one, so an offer made here waits
// until the first day of a later round.
void TGameXml::ProcessInterviews()
{
    if (!IsFirstDayOfRound()) return;
    for (const auto& each : players) {
        TPlayer& player = *each;
        if (player.outOfRace || !player.candidate) continue;
        if (player.interviewPending) {
            // Cleared whether or not the interview is given; otherwise ScheduleInterview would
            // refuse the new offer further down.
            player.interviewPending = false;
            // A human player who did not say yes lets the offer lapse.
            if (player.controller != TController::Human || player.interviewAccepted) {
                player.interviewAccepted = false;
                GiveInterview(*this, player);
                player.interviewer = nullptr;
            }
        }
        const TLeader& leader = *player.candidate;
        // Percent chance of a new offer, cut to a whole number after each step: command strength
        // 3, spin strength 4 and national support 0.5 give 3 + 4 + 5 = 12. Negative support lowers
        // it.
        int c = static_cast<int>(std::trunc(leader.command_strength));
        c = static_cast<int>(std::trunc(c + leader.spin_strength));
        c = static_cast<int>(std::trunc(c + 10.0 * GetNationalSupport(&player)));
        if (RandomChance(c)) ScheduleInterview(&player, TCampaignerKind::Leader);
    }
}
