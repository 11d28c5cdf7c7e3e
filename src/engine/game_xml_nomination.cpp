/** @file The primaries' results and the nomination lock, the conventions, and the choice of a running mate. */
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "data/activities/convention.h"
#include "data/activities/news.h"
#include "data/entities/activities_schedule.h"
#include "data/entities/election_event.h"
#include "data/entities/issue.h"
#include "data/entities/leader.h"
#include "data/entities/party.h"
#include "data/entities/percentages.h"
#include "data/entities/player.h"
#include "data/entities/policy_speeches.h"
#include "data/entities/political_unit.h"
#include "data/entities/poll_data.h"
#include "data/entities/relations.h"
#include "data/entities/seats.h"
#include "data/entities/vice_leader.h"
#include "data/game/game_xml.h"
#include "engine/nominee_setup.h"
#include "engine/summary_tags.h"
#include "helpers/number_helpers.h"
#include "helpers/number_list.h"
#include "platform/conversions.h"
#include "platform/date_time.h"

namespace {

/** Races nearer than this many days are counted down in the summaries. */
constexpr int CountdownDays = 14;
/** The convention's start is counted down over this many days. */
constexpr int ConventionCountdownDays = 7;

// Gives an empty name for a missing unit or description, so headlines can be put together without
// a check.
std::string RegionName(const TPoliticalUnit* unit)
{
    return unit && unit->description ? unit->description->name : std::string();
}

/** "ddd dd mmm yyyy", e.g. "Tue 03 Mar 2026". */
std::string ConventionDateText(TDateTime date)
{
    static const char* const days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    int year = 0, month = 0, day = 0;
    DecodeDate(date, year, month, day);
    // DayOfWeek counts from 1 for Sunday, the table from 0. An index outside the table falls back
    // to its first entry, as the month does below.
    const int weekday = DayOfWeek(date) - 1;
    std::string text = days[weekday < 0 || weekday > 6 ? 0 : weekday];
    text += day < 10 ? " 0" : " ";
    text += std::to_string(day) + " " + months[month < 1 || month > 12 ? 0 : month - 1] + " " + std::to_string(year);
    return text;
}

/** "A", "A and B", "A, B and C". */
std::string JoinWithAnd(const std::vector<std::string>& names)
{
    std::string text;
    for (std::size_t k = 0; k < names.size(); ++k) {
        // The last name gets " and ", earlier ones a comma: with three names, k = 1 adds ", " and
        // k = 2 adds " and ". A single name gets no separator.
        if (k > 0) text += k + 1 == names.size() ? " and " : ", ";
        text += names[k];
    }
    return text;
}

bool IsHuman(const TPlayer* player)
{
    return player && player->controller == TController::Human;
}

}  // namespace

// ---- Primaries results -----------------------------------------------------------------------

const TGameXml::TCountdownRaces& TGameXml::CountdownRaces()
{
    // Races are only ever added to a leaf, and a race keeps its party: the same leaves holding as
    // many races as before hold the same first race of each party.
    TCountdownRaces& kept = countdownRaces;
    // The caller must have checked root and parties, as both are dereferenced here.
    const std::vector<TPoliticalUnit*>& leaves = root->LeafUnits();
    bool same = kept.root == root.get() && kept.leaves.size() == leaves.size() &&
                kept.byParty.size() == parties->parties.size();
    // Compares leaf by leaf, both the pointer and the number of races, and stops at the first
    // difference.
    for (std::size_t k = 0; same && k < leaves.size(); ++k)
        same = kept.leaves[k].first == leaves[k] && kept.leaves[k].second == leaves[k]->GetRaceCount();
    if (!same) {
        kept.root = root.get();
        kept.leaves.clear();
        for (const TPoliticalUnit* leaf : leaves) kept.leaves.emplace_back(leaf, leaf->GetRaceCount());
        // The outer index follows the order of parties->parties, and ReportElectionCountdown reads
        // the lists by that same index.
        kept.byParty.assign(parties->parties.size(), {});
        for (std::size_t p = 0; p < parties->parties.size(); ++p)
            for (std::size_t k = 0; k < leaves.size(); ++k)
                if (TElectionEvent* race = leaves[k]->FindRace(parties->parties[p].get()))
                    kept.byParty[p].emplace_back(leaves[k], race);
    }
    return kept;
}

// Counts the races due today and announces those less than 14 days away. Each party's races of the
// day are counted together, so the nomination check sees the whole day's wins rather than one race
// at a time.
void TGameXml::ReportElectionCountdown()
{
    if (!root) return;
    if (parties) {
        // Counting a race adds none, so the lists hold through the day's counts.
        const TCountdownRaces& races = CountdownRaces();
        for (std::size_t p = 0; p < parties->parties.size(); ++p) {
            TParty* const party = parties->parties[p].get();
            std::vector<TElectionEvent*> today;
            for (const auto& [leaf, race] : races.byParty[p]) {
                // Races without seats are passed over, and the counted flag keeps a race from
                // being counted again by a later call.
                if (race->seats->seatTotal <= 0 || race->counted) continue;
                if (race->type != TRaceType::Primary && race->type != TRaceType::Caucus) continue;
                const int d = DaysBetween(currentDate, race->date);
                if (d == 0) {
                    // Only collected here; the counting waits until all the party's races have
                    // been looked at.
                    today.push_back(race);
                } else if (d > 0 && d < CountdownDays) {
                    const std::string text = party->name + " " + RegionName(leaf) + " " +
                                             (race->type == TRaceType::Primary ? "Primary" : "Caucuses") +
                                             " will occur in " + IntToStr(d) + " days!";
                    // Only this party's candidates whose players are still in the race get the
                    // notice, while the general election's countdown below goes to every player.
                    for (TLeader* leader : party->candidates)
                        if (leader->player && !leader->player->outOfRace)
                            AddToDailySummary(leader->player, text, true, TSummaryTag::Alert);
                }
            }
            if (!today.empty()) ReportPrimaryWins(today);
        }
    }
    // The race without a party is the general election.
    TElectionEvent* general = root->FindRace(nullptr);
    if (!general) return;
    const int d = DaysBetween(currentDate, general->date);
    if (d == 0 && !general->counted) {
        ReportPrimaryWins({general});
    } else if (d > 0 && d < CountdownDays) {
        AddToDailySummary(nullptr, "General election is in " + IntToStr(d) + (d == 1 ? " day!" : " days!"), false,
                          TSummaryTag::Alert);
    }
}

// Works in a fixed order: count the votes, write them into the party's poll, note the winner, and
// check the nomination last, because that check reads the updated poll and the winners' lists of
// won races.
void TGameXml::ReportPrimaryWins(const std::vector<TElectionEvent*>& races)
{
    // One entry per winning leader, with the leader as the object and the seats won today as the
    // number.
    TNumberList<int> winners;
    for (TElectionEvent* race : races) {
        if (!race) continue;
        race->CountVotes();
        // Needs the votes counted first. It returns at once for the general election, which has no
        // party.
        UpdatePartyPrimaryPoll(race);
        const TPercentages& figures = *race->seats->figures;
        TLeader* winner = figures.GetCandidateAtRank(1);
        if (!winner) continue;
        const int seats = race->seats->GetSeats(winner);
        const std::string text = winner->lastname + " wins in " + RegionName(race->unit) + "!";
        AddToDailySummary(nullptr, text, false, TSummaryTag::Alert);
        // A leader who wins twice keeps one entry: 12 seats and then 30 become 42.
        const int at = winners.IndexOfObject(winner);
        if (at >= 0)
            winners.SetNumber(at, winners.GetNumber(at) + seats);
        else
            winners.Add(seats, winner);
        // CheckNominationLock builds its headline from this list and empties it afterwards.
        winner->AddWonRace(race);

        // Continues the winner's line with everyone's share and, where there are any, seats: "A
        // wins in X! A 52.3% (40), B 47.7%".
        std::string results = text + " ";
        for (int rank = 1; rank <= figures.GetRankedCount(); ++rank) {
            const TLeader* candidate = figures.GetCandidateAtRank(rank);
            if (!candidate) continue;
            if (rank > 1) results += ", ";
            results += candidate->lastname + " " +
                       FloatToStr(RoundToDecimals(figures.GetShare(candidate, vcTotal, -1), 1)) + "%";
            const int won = race->seats->GetSeats(candidate);
            if (won > 0) results += " (" + IntToStr(won) + ")";
        }
        AddSummaryLineForHumans(results);
    }
    // CheckNominationLock gives the first entry the longest story, so the largest haul of seats
    // must come first.
    winners.Sort(TSortDirection::Descending);
    CheckNominationLock(winners);
}

// Writes one story for each of today's winners and, at most once per leader, the story of a locked
// nomination. Expects the winners sorted by seats, largest first, with their won races still
// listed.
void TGameXml::CheckNominationLock(const TNumberList<int>& winners)
{
    for (int i = 0; i < winners.Count; ++i) {
        auto* leader = static_cast<TLeader*>(winners.GetObject(i));
        if (!leader) continue;
        std::vector<std::string> regions;
        int turns = 0;
        for (int k = 0; k < leader->GetWonRaceCount(); ++k) {
            const TElectionEvent* race = leader->GetWonRace(k);
            if (!race) continue;
            regions.push_back(RegionName(race->unit));
            // A story's length grows with the profile bonus of each race won.
            turns += race->profileBonus;
        }
        const std::string headline = leader->lastname + " takes " + JoinWithAnd(regions) + "!";

        TParty* party = leader->party;
        // During the primaries the party's own poll, just updated with the results, decides who
        // leads; otherwise the latest public poll does.
        const TPollData* poll = primariesOn ? (party ? party->GetLatestPollData() : nullptr) : getLatestPublicPoll();
        const TSeats* national = poll && root ? poll->FindSeats(root.get()) : nullptr;
        TLeader* first = national ? national->GetCandidateAtRank(1) : nullptr;
        // Locked means the national front-runner's declared seats reach the majority. A
        // front-runner exists only when both poll and national do, so the later dereferences hold.
        const bool locked = first && poll->GetDeclaredSeats(first, nullptr) >= national->GetMajority();
        // The leader is not null here, so a missing front-runner fails the first comparison and
        // the poll is not touched.
        const bool dominant = first == leader && poll->GetShare(first, root.get(), vcTotal, -1) >= 95.0;
        const bool single = party && party->GetLeaderCount() == 1;

        // A foregone result is worth one turn however many races were won.
        if (single || dominant || locked) turns = 1;
        // Winners after the first lose two turns, with one as the floor: 4 becomes 2, and 2
        // becomes 0 and then 1.
        if (i > 0) turns -= 2;
        if (turns < 1) turns = 1;
        if (currentNewsBox)
            currentNewsBox->AddStory(leader->player, FindIssue("leadership"), turns, 1, headline, TStoryKind::General);

        // This concerns the front-runner, who need not be the winner of this pass. The flag set
        // below keeps the story from appearing again on a later pass or day.
        if (first && !first->nominationLocked && locked) {
            // Spin strength sets the length: 3.7 is cut to 3, and a sole candidate or a dominant
            // winner drops from there to 1.
            int u = static_cast<int>(std::trunc(first->spin_strength));
            if ((first->party && first->party->GetLeaderCount() == 1) || dominant) u -= 2;
            if (u < 1) u = 1;
            if (currentNewsBox)
                currentNewsBox->AddStory(first->player, nullptr, u, 1, first->lastname + " Locks Up Nomination!",
                                         TStoryKind::General);
            first->nominationLocked = true;
            if (IsHuman(first->player)) first->nominationNotice = true;
        }
        // Emptied so that the next headline names only newly won regions.
        leader->ClearWonRaces();
    }
}

// Replaces the polled figures of the race's unit with the actual result, then carries the change
// up to the national totals and into the players' own copies.
void TGameXml::UpdatePartyPrimaryPoll(TElectionEvent* race)
{
    if (!race || !race->counted || !race->party || !root) return;
    TParty* party = race->party;
    TPollData* poll = party->GetLatestPollData();
    TSeats* entry = poll ? poll->EditSeats(race->unit) : nullptr;
    if (!entry) return;
    // Old seats and votes must go first, because the loop below adds to what is there.
    entry->Reset();
    entry->figures->Clear();
    const TPercentages& actual = *race->seats->figures;
    for (TLeader* leader : party->candidates) {
        for (int column : {vcCommitted, vcLeaning, vcUndecided})
            entry->figures->AddVotes(actual.GetRawShare(leader, column), leader, column, true, -1, false);
        const int won = race->seats->GetSeats(leader);
        entry->SetSeats(won, leader);
        // Seats won move from remaining to allocated: wins of 30 and 20 take 50 from one and add
        // 50 to the other.
        entry->remaining -= won;
        entry->allocated += won;
    }
    // Recompute follows the last added vote and comes before the tally, so the totals are built on
    // finished figures.
    entry->figures->Recompute(entry->figures->mode);
    TallyUnitVotesAndSeats(poll, root.get());
    // Copied only after the tally, so the players' polls carry the new national totals too;
    // HoldConvention later takes its delegates from such a copy.
    for (TLeader* leader : party->candidates)
        if (leader->player && leader->player->primaryPoll) leader->player->primaryPoll->Assign(*poll);
}

// ---- Conventions ------------------------------------------------------------------------------

void TGameXml::AnnounceConventions()
{
    if (!primariesOn || !parties) return;
    for (const auto& party : parties->parties) {
        const TConvention* convention = party->convention.get();
        if (!convention) continue;
        // The end date is tested first, so a convention that starts and ends on one day is held
        // rather than announced as starting.
        if (DayNumber(currentDate) == DayNumber(convention->endDate)) {
            HoldConvention(party.get());
        } else if (DayNumber(currentDate) == DayNumber(convention->startDate)) {
            if (currentNewsBox)
                currentNewsBox->AddStory(nullptr, FindIssue("leadership"), 3, 0,
                                         party->name + " Convention starts! " + ConventionDateText(currentDate),
                                         TStoryKind::General);
            party->conventionOpened = true;
        }
    }
}

void TGameXml::ConventionsAtRoundEnd()
{
    if (!primariesOn || !parties) return;
    for (const auto& party : parties->parties) AnnounceConventionDays(party.get());
}

void TGameXml::AnnounceConventionDays(TParty* party)
{
    if (!party || !party->convention) return;
    const TDateTime start = party->convention->startDate;
    // Compares whole day numbers, so the time of day plays no part. The accepted range is 0 to 6,
    // within which a weekday's name points to one date only.
    const int d = DayNumber(start) - DayNumber(currentDate);
    if (d < 0 || d >= ConventionCountdownDays) return;
    if (d > 0)
        AddToDailySummary(nullptr, party->name + " Convention starts on " + GetWeekdayName(DayOfWeek(start) - 1) + "!",
                          false, TSummaryTag::Alert);
    else
        AddToDailySummary(nullptr, party->name + " Convention starts today!", false, TSummaryTag::Alert);
}

// Counts the party's national race, runs the ballots and hands the party over to the nominee. The
// steps after the ballots build on each other, so their order matters.
void TGameXml::HoldConvention(TParty* party)
{
    if (!party || !root) return;
    TElectionEvent* national = root->FindRace(party);
    if (!national) return;
    national->CountVotes();
    // UpdatePartyPrimaryPoll copies the party's poll to each candidate's player, so the first
    // candidate's copy is used for the delegates. Without a player or a poll there is no nominee.
    TLeader* firstLeader = party->GetLeaderCount() > 0 ? party->GetLeader(0) : nullptr;
    TPollData* poll = firstLeader && firstLeader->player ? firstLeader->player->primaryPoll.get() : nullptr;
    TSeats* delegates = poll ? poll->EditSeats(root.get()) : nullptr;
    bool firstBallot = false;
    const auto report = [this](const std::string& line) { AddSummaryLineForHumans(line); };
    TLeader* nominee = delegates ? delegates->RunConventionBallots(firstBallot, root.get(), report) : nullptr;
    if (nominee) {
        // Comes before the computer nominee is prepared, because that step draws a running mate
        // from this pool.
        AddLosersToViceLeaderPool(nominee, party);
        RetireLosingLeaders(nominee, party);
        UniteBehindNominee(nominee, party);
        nominee->nominee = true;
        ReportConventionWinner(nominee);
        // A human nominee is left out here, so no running mate is drawn for that player.
        if (nominee->player && nominee->player->controller != TController::Human) PrepareComputerNominee(nominee, party);
        ApplyLeaderPercentageBonuses(nominee->player);
        CarryOverBallotRecords(nominee);
    }
    // Set even when the ballots gave no nominee, but not when the early returns above were taken.
    party->nominationSettled = true;
}

void TGameXml::AddLosersToViceLeaderPool(TLeader* nominee, TParty* party)
{
    for (TLeader* leader : party->candidates)
        if (leader != nominee) party->AddViceLeader(leader->MakeViceLeader());
}

void TGameXml::RetireLosingLeaders(TLeader* nominee, TParty* party)
{
    // The players stay in the game but are marked out of the race, which the countdown, news and
    // interview code tests before acting for them.
    for (TLeader* leader : party->candidates)
        if (leader != nominee && leader->player) leader->player->outOfRace = true;
}

// Moves each loser's support over in two passes, first the party's own voters to the nominee, then
// what is left to no named leader. The first column is where support goes and the second where it
// comes from.
void TGameXml::UniteBehindNominee(TLeader* nominee, TParty* party)
{
    TPoliticalUnit* all = root.get();
    for (TLeader* loser : party->candidates) {
        if (loser == nominee) continue;
        // Even a loser's committed voters arrive only as leaning; the last shift of the pass then
        // firms up part of them.
        all->ShiftSupport(nominee, loser, vcLeaning, vcCommitted, 100.0, party, false, nullptr);
        all->ShiftSupport(nominee, loser, vcLeaning, vcLeaning, 100.0, party, false, nullptr);
        all->ShiftSupport(nominee, loser, vcUndecided, vcUndecided, 100.0, party, false, nullptr);
        all->ShiftSupport(nominee, loser, vcAlienated, vcAlienated, 100.0, party, false, nullptr);
        // Whatever the party's voters do not carry over drifts to the nearest platforms.
        all->ShiftSupport(nullptr, loser, vcUndecided, vcCommitted, 100.0, nullptr, false, nullptr);
        all->ShiftSupport(nullptr, loser, vcUndecided, vcLeaning, 100.0, nullptr, false, nullptr);
        all->ShiftSupport(nullptr, loser, vcUndecided, vcUndecided, 100.0, nullptr, false, nullptr);
        all->ShiftSupport(nullptr, loser, vcAlienated, vcAlienated, 100.0, nullptr, false, nullptr);
        // Comes after the loser's voters have joined, so they are included: of 100 leaning, 80
        // become committed. It runs once per loser, so those still leaning are reduced again on
        // the next pass.
        all->ShiftSupport(nominee, nominee, vcCommitted, vcLeaning, 80.0, party, false, nullptr);
    }
}

void TGameXml::ReportConventionWinner(TLeader* nominee)
{
    const std::string headline =
        nominee->lastname + " Wins " + (nominee->party ? nominee->party->name : std::string()) + " Convention!";
    if (currentNewsBox)
        currentNewsBox->AddStory(nominee->player, FindIssue("leadership"),
                                 static_cast<int>(std::trunc(nominee->spin_strength)), 1, headline, TStoryKind::General);
    AddToDailySummary(nullptr, headline, false, TSummaryTag::Alert);
}

void TGameXml::PrepareComputerNominee(TLeader* nominee, TParty* party)
{
    if (!nominee || !party) return;
    // The computer takes the grant when it is worth more than fundraising until election day.
    PrepareNominee(*nominee, *party, IsBlockGrantWorthMore(nominee, party, nominee->funds));
    TPlayer* player = nominee->player;
    if (!player) return;
    // With nobody left in the pool the nominee runs alone for now.
    if (player->runningMate || party->viceLeaders.empty()) return;
    // The drawn pointer only picks out the entry; RemoveViceLeader takes it from the pool and
    // hands over ownership, so the same person cannot be drawn again.
    TViceLeader* drawn =
        party->viceLeaders[static_cast<std::size_t>(random(static_cast<int>(party->viceLeaders.size())))].get();
    std::unique_ptr<TViceLeader> vice = party->RemoveViceLeader(drawn);
    if (!vice) return;
    vice->player = player;
    vice->schedule = std::make_unique<TActivities>(player);
    // Read before the move below, which leaves vice empty.
    const int cost = vice->politicalPointsCost;
    player->SetRunningMate(std::move(vice));
    player->runningMateChosen = true;
    ChargeViceLeader(*nominee, cost, 0);
    // Adds the percentage bonuses and the news, and needs the running mate already in place.
    ChooseViceLeader(player);
}

// Brings what the nominee built up for the primary in each leaf unit into the party's entry on the
// general election ballot. A leaf lacking either entry is passed over.
void TGameXml::CarryOverBallotRecords(TLeader* nominee)
{
    TParty* party = nominee ? nominee->party : nullptr;
    if (!party || !root) return;
    for (int k = 0; k < root->GetLeafUnitCount(); ++k) {
        TPoliticalUnit* leaf = root->GetLeafUnit(k);
        TElectionEvent* primary = leaf->FindRace(party);
        TElectionEvent* general = leaf->FindRace(nullptr);
        // When both lookups give the same race there is nothing to carry over.
        TOnBallot* from = primary && primary != general ? primary->ballot->FindCandidateEntry(*nominee) : nullptr;
        TOnBallot* to = general ? general->ballot->FindPartyEntry(*party) : nullptr;
        if (!from || !to) continue;
        general->ballot->SetCandidateName(*to, nominee->name);
        // The better record wins, together with its upgrade state: 3 from the primary replaces 2,
        // while 2 leaves 3 and its progress alone.
        if (from->strength > to->strength) {
            to->strength = from->strength;
            to->strengthUpgrade = from->strengthUpgrade;
            to->strengthUpgradeProgress = from->strengthUpgradeProgress;
        }
        if (from->fundraising > to->fundraising) to->fundraising = from->fundraising;
        if (from->fundraisingPotential > to->fundraisingPotential)
            to->fundraisingPotential = from->fundraisingPotential;
        // Unlike strength and fundraising, targeting is taken from the primary whatever the
        // general entry held, and so are polling, watchlist and scandal spin below.
        to->targeting = from->targeting;
        to->targeted = from->targeted;
        to->targetingProgress = from->targetingProgress;
        // The level decides for all three ground fields, so operation and progress stay matched to
        // their level.
        if (from->groundLevel > to->groundLevel) {
            to->groundOperation = from->groundOperation;
            to->groundProgress = from->groundProgress;
            to->groundLevel = from->groundLevel;
        }
        to->pollingActive = from->pollingActive;
        to->pollingSetUp = from->pollingSetUp;
        to->pollingProgress = from->pollingProgress;
        to->watchlist = from->watchlist;
        to->watchlistAdded = from->watchlistAdded;
        to->spinScandal = from->spinScandal;
    }
}

// Completes a choice already stored in runningMate; without a running mate or a candidate it does
// nothing. The vice-leader gets a new schedule, replacing any earlier one.
void TGameXml::ChooseViceLeader(TPlayer* player)
{
    TViceLeader* vice = player ? player->runningMate.get() : nullptr;
    TLeader* leader = player ? player->candidate.get() : nullptr;
    if (!vice || !leader) return;
    player->runningMateChosen = true;
    ApplyViceLeaderPercentageBonuses(player);
    vice->player = player;
    vice->schedule = std::make_unique<TActivities>(player);
    const std::string headline = leader->lastname + " Chooses " + vice->lastname + " As Vice-Presidential Candidate!";
    // The story waits in the pending box until FlushPendingStories copies it into the current one.
    // It lasts one turn less than spin strength, cut to a whole number: 3.5 gives 2.
    if (pendingNewsBox)
        pendingNewsBox->AddStory(player, FindIssue("leadership"),
                                 static_cast<int>(std::trunc(leader->spin_strength - 1.0)), 1, headline, TStoryKind::General);
    AddSummaryLineForHumans(headline);
}
