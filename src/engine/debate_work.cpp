/** @file The debate preparation orders of a human player. */
#include "engine/debate_work.h"

#include <cmath>

#include "data/activities/debate.h"
#include "data/activities/hq.h"
#include "data/entities/activities_schedule.h"
#include "data/entities/leader.h"
#include "data/entities/party.h"
#include "data/entities/player.h"
#include "data/entities/vice_leader.h"
#include "data/game/game_xml.h"
#include "helpers/number_list.h"
#include "platform/conversions.h"

namespace {

// Gives null when the player has no candidate, or no running mate for the vice side, and the
// callers below take that as nothing scheduled. The pointer is borrowed: the candidate's smart
// pointer keeps the schedule.
TActivities* ScheduleOf(const TPlayer& player, bool vice)
{
    if (vice) return player.runningMate ? player.runningMate->schedule.get() : nullptr;
    return player.candidate ? player.candidate->schedule.get() : nullptr;
}

// The null test comes first, so callers may pass a leader's player pointer straight in and, once
// this holds, dereference both the player and its candidate.
bool InRace(const TPlayer* player) { return player && !player->outOfRace && player->candidate; }

/** The leader a party puts up: the player's own for its own party, else its first still in the race. */
TLeader* PartyDebater(const TParty& party, const TPlayer& player)
{
    // The own party is matched by address, so the player's candidate stands for it even when
    // another of its leaders comes first among the active ones.
    if (player.candidate && player.candidate->party == &party) return player.candidate.get();
    return party.GetFirstActiveLeader();
}

}  // namespace

std::vector<TUpcomingDebate> UpcomingDebates(const TGameXml& game, const TPlayer& player, bool vice)
{
    TNumberList<int> list;
    const auto add = [&](TDebate* debate) {
        if (!debate) return;
        // Truncation goes toward zero, so a debate half a day back gives -0.5, becomes 0 and still
        // counts as today, while one a full day back gives -1 and is dropped.
        const int days = static_cast<int>(std::trunc(debate->date - game.currentDate));
        if (days >= 0) list.Add(days, debate);
    };
    if (vice) {
        for (int k = 0; k < game.GetViceLeaderDebateCount(); ++k) add(game.GetViceLeaderDebate(k));
    } else {
        for (int k = 0; k < game.GetLeaderDebateCount(); ++k) add(game.GetLeaderDebate(k));
        // Party debates are added to the leader's list alone; a player without a candidate or
        // party still gets the general debates.
        if (const TParty* party = player.candidate ? player.candidate->party : nullptr)
            for (int k = 0; k < party->GetDebateCount(); ++k) add(party->GetDebate(k));
    }
    list.Sort(TSortDirection::Ascending);
    std::vector<TUpcomingDebate> upcoming;
    // The list holds untyped pointers. The cast back is sound because the lambda above is the one
    // place that fills it, and it adds nothing but debates.
    for (int k = 0; k < list.Count; ++k)
        upcoming.push_back({list.GetNumber(k), static_cast<TDebate*>(list.GetObject(k))});
    return upcoming;
}

// With 7 days in a round the limit is 21 preparations, counted separately on the leader's and the
// running mate's schedule.
int DebatePrepLimit(const TGameXml& game) { return 3 * game.daysPerRound; }

int ScheduledDebatePreps(const TPlayer& player, bool vice)
{
    const TActivities* schedule = ScheduleOf(player, vice);
    return schedule ? schedule->CountDebatePrep() : 0;
}

TWorkResult<bool> ScheduleDebatePrep(const TGameXml& game, TPlayer& player, bool vice)
{
    TActivities* schedule = ScheduleOf(player, vice);
    if (!schedule) return TWorkResult<bool>(false);
    const int limit = DebatePrepLimit(game);
    // The limit is tested before anything is spent or added, so a refused order leaves the points
    // and the schedule as they were.
    if (schedule->CountDebatePrep() >= limit)
        return TWorkResult<bool>(false, IntToStr(limit) + " is max. number of times can do Debate Prep. in a turn!");
    // A player without headquarters pays nothing here, and the preparation is scheduled all the
    // same.
    if (player.headquarters) player.headquarters->SpendCPs(1);
    schedule->AddActivity()->debatePrep = true;
    return TWorkResult<bool>(true, std::string(vice ? "Vice-Leader" : "Leader") +
                                       " working on Debate Preparation, takes 1 CP, 5 EPs.");
}

std::string CancelDebatePrepQuestion(const TPlayer& player, bool vice)
{
    const TActivities* schedule = ScheduleOf(player, vice);
    // This is the same test that CancelDebatePrep makes, so an empty question tells the caller
    // beforehand that a cancel would return false.
    if (!schedule || schedule->CountDebatePrep() < 1) return std::string();
    return "This will cancel a Debate Prep. activity. Are you sure?";
}

bool CancelDebatePrep(TPlayer& player, bool vice)
{
    TActivities* schedule = ScheduleOf(player, vice);
    if (!schedule || schedule->CountDebatePrep() < 1) return false;
    // Removal and refund go together behind the test above: giving the point back with nothing
    // scheduled would create command points from nothing.
    schedule->RemoveLastDebatePrep();
    if (player.headquarters) player.headquarters->RefundCPs(1);
    return true;
}

double DebateEstimate(TGameXml& game, TPlayer& player, bool vice, std::string* breakdown)
{
    if (vice) return game.ScoreViceLeaderDebate(&player, false, breakdown, nullptr);
    return game.ScoreLeaderDebate(&player, false, false, breakdown, nullptr);
}

std::string DebaterName(const TPlayer& player, bool vice)
{
    if (vice) return player.runningMate ? player.runningMate->lastname : std::string();
    return player.candidate ? player.candidate->firstname + " " + player.candidate->lastname : std::string();
}

std::vector<TDebater> DebateFocusChoices(const TGameXml& game, TPlayer& player, bool vice, bool primaries)
{
    std::vector<TDebater> choices;
    if (!game.parties) return choices;
    const TParty* ownParty = player.candidate ? player.candidate->party : nullptr;
    if (!vice && primaries) {
        // The own party is tested in the loop condition, so a player without one gets an empty
        // list instead of a null dereference.
        for (int k = 0; ownParty && k < ownParty->GetLeaderCount(); ++k) {
            TLeader* leader = ownParty->GetLeader(k);
            if (InRace(leader->player)) choices.push_back({DebaterName(*leader->player, false), leader->player});
        }
        return choices;
    }
    // Outside the primaries the other parties offer each leader still in the race, while the own
    // party is represented by the player alone.
    for (const auto& party : game.parties->parties) {
        if (vice) {
            // Parties without a playing leader have no vice-leader at the lectern.
            TLeader* leader = PartyDebater(*party, player);
            if (leader && InRace(leader->player) && leader->player->runningMate)
                choices.push_back({DebaterName(*leader->player, true), leader->player});
        } else if (party.get() == ownParty) {
            choices.push_back({DebaterName(player, false), &player});
        } else {
            for (int k = 0; k < party->GetLeaderCount(); ++k) {
                TLeader* leader = party->GetLeader(k);
                if (InRace(leader->player)) choices.push_back({DebaterName(*leader->player, false), leader->player});
            }
        }
    }
    return choices;
}

std::vector<TDebater> DebateEstimates(TGameXml& game, TPlayer& player, bool vice, bool primaries)
{
    std::vector<TDebater> debaters;
    if (!game.parties) return debaters;
    const TParty* ownParty = player.candidate ? player.candidate->party : nullptr;
    if (!vice && primaries) {
        for (int k = 0; ownParty && k < ownParty->GetLeaderCount(); ++k)
            if (TPlayer* p = ownParty->GetLeader(k)->player) debaters.push_back({DebaterName(*p, false), p});
    } else {
        for (const auto& party : game.parties->parties) {
            // A leaders' debate takes the first leader of each party, the own party included; a
            // vice-leaders' debate takes the running mate of whoever PartyDebater picks.
            TLeader* leader = vice ? PartyDebater(*party, player)
                                   : (party->GetLeaderCount() > 0 ? party->GetLeader(0) : nullptr);
            // A party that is not playing, or a vice-leader's seat left empty, is skipped.
            if (!leader || !leader->player || (vice && !leader->player->runningMate)) continue;
            debaters.push_back({DebaterName(*leader->player, vice), leader->player});
        }
    }
    TNumberList<double> sorted;
    // The sort list stores addresses of elements in debaters, so the loop must go by reference and
    // the vector must not grow or shrink until the ordered copy is made.
    for (TDebater& d : debaters) {
        d.score = DebateEstimate(game, *d.player, vice, nullptr);
        sorted.Add(d.score, &d);
    }
    sorted.Sort(TSortDirection::Descending);
    std::vector<TDebater> ordered;
    // Whole entries are copied out in rank order, because debaters and the addresses into it end
    // with this call.
    for (int k = 0; k < sorted.Count; ++k) ordered.push_back(*static_cast<TDebater*>(sorted.GetObject(k)));
    return ordered;
}

TPlayer* DebateFocus(const TPlayer& player, bool vice)
{
    if (vice) return player.runningMate ? player.runningMate->debateFocus : nullptr;
    return player.candidate ? player.candidate->debateFocus : nullptr;
}

void SetDebateFocus(TPlayer& player, bool vice, TPlayer* focus)
{
    // Without the matching candidate the choice is dropped silently, and DebateFocus then answers
    // null for that side. Passing null as the focus clears it.
    if (vice && player.runningMate) player.runningMate->debateFocus = focus;
    if (!vice && player.candidate) player.candidate->debateFocus = focus;
}
