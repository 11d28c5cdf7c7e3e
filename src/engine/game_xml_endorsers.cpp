/** @file Endorsers: their arrival, the players' standing with them, and the endorsements themselves. */
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "data/activities/crusader.h"
#include "data/activities/endorser_offers.h"
#include "data/activities/endorsers.h"
#include "data/activities/hq.h"
#include "data/activities/news.h"
#include "data/entities/codes.h"
#include "data/entities/election_event.h"
#include "data/entities/issue.h"
#include "data/entities/leader.h"
#include "data/entities/party.h"
#include "data/entities/player.h"
#include "data/entities/political_unit.h"
#include "data/entities/poll_data.h"
#include "data/entities/relations.h"
#include "data/game/game_xml.h"
#include "engine/endorser_work.h"
#include "engine/regional_work.h"
#include "engine/summary_tags.h"
#include "helpers/number_helpers.h"
#include "platform/date_time.h"
#include "platform/string_list.h"

namespace {

// Runs the contest for endorsements, from the notice that an endorser is about to appear to the
// effects on the winner. On round days each player's progress with an endorser grows through
// appeal, momentum and invested influence, and the daily pass then ranks the players by it. A sole
// leader at 100 or more wins, as does whoever leads when time runs out. Otherwise the endorser's
// status is set from the lead, and that status in turn gives its favourite a bonus in the next
// update. A tie at the top makes computer players invest influence, which counts only from that
// update on.
int Trunc(double value) { return static_cast<int>(std::trunc(value)); }

// Callers rely on this to use the candidate without a further check.
bool InRace(const TPlayer& player) { return !player.outOfRace && player.candidate; }

}  // namespace

void TGameXml::OfferNewEndorsers()
{
    if (!endorsers) return;
    bool nationally = false;
    TStringList names;
    for (int k = 0; k < endorsers->GetCount(); ++k) {
        const TEndorser* endorser = endorsers->Get(k);
        // Day number 0 stands for no start date. Such an endorser is available from the outset, as
        // UpdateEndorserChances treats it, and is never announced as new.
        if (!endorser || DayNumber(endorser->startDate) == 0) continue;
        // The notice goes out on the day before the start date, and on that day alone.
        if (DayNumber(endorser->startDate) - 1 != DayNumber(currentDate)) continue;
        newEndorsers = true;
        if (endorser->national) {
            nationally = true;
            // A national endorser is covered by the word "nationally", so its units are not
            // listed.
            continue;
        }
        for (int u = 0; u < endorser->unitsAffected.Count(); ++u) {
            TPoliticalUnit* unit = root ? root->FindUnit(endorser->unitsAffected[u]) : nullptr;
            if (!unit || !unit->description) continue;
            const std::string& name = unit->description->name;
            // Several endorsers can share a unit, and its name should appear once.
            if (names.IndexOf(name) < 0) names.Add(name);
        }
    }
    if (!newEndorsers) return;
    names.Sort();
    std::string line = "New endorsers available";
    // With a national endorser and two units the line reads "New endorsers available nationally
    // and in A, B."; the "and" appears only when both parts are there.
    if (nationally) line += " nationally";
    if (names.Count() > 0) {
        if (nationally) line += " and";
        line += " in ";
        for (int k = 0; k < names.Count(); ++k) line += (k > 0 ? ", " : "") + names[k];
    }
    line += ".";
    for (const auto& player : players) AddToDailySummary(player.get(), line, true, TSummaryTag::Alert);
}

// An endorser that is not national accepts any player, even null. A national one needs a player
// whose leader belongs to a national party.
bool TGameXml::EndorserCanFavour(TEndorser* endorser, TPlayer* player) const
{
    if (!endorser) return false;
    if (!endorser->national) return true;
    return player && player->candidate && player->candidate->party && player->candidate->party->national;
}

int TGameXml::CalcEndorserAppeal(TPlayer* player, TEndorser* endorser) const
{
    if (!player || !player->candidate || !endorser) return 0;
    const TLeader& leader = *player->candidate;
    // Before the first public poll the leader's share counts as nothing.
    const TPollData* poll = pollHistory.empty() ? nullptr : pollHistory.back().get();
    const double share = poll ? poll->GetShare(&leader, root.get(), vcTotal, -1) : 0.0;
    // With command_strength 3 and a share of 15 this is 1.5 + 1.5 = 3. Strong leaders stop at 4,
    // so beyond that point only closeness to the favoured position matters.
    int base = static_cast<int>(std::lround(0.5 * leader.command_strength + 0.1 * share));
    base = std::min(base, 4);
    double position = 0.0;
    if (endorser->issue) {
        const TIssue* plank = leader.FindPlatformIssue(endorser->issue->id);
        // A leader without a plank on the endorser's issue is treated as standing at 0.0, not as
        // unacceptable.
        position = plank ? plank->position : 0.0;
    } else {
        position = GetLeaderSpectrumPosition(player);
    }
    // Each half step of distance costs a point, with fractions dropped: a base of 3 and a distance
    // of 0.9 give 3 - 1 = 2. The floor of 0 means that disagreement yields no gain but never a
    // loss.
    const int result = base - std::abs(Trunc((position - endorser->favouredPosition) * 2));
    return std::max(result, 0);
}

void TGameXml::UpdateEndorserChances()
{
    // Keeps the remainder below from dividing by zero when daysPerRound is 0.
    const int perRound = daysPerRound < 1 ? 1 : daysPerRound;
    // With seven days to a round, day 14 updates and day 15 does not. ProgressEndorsementAttempts
    // still ranks the players on the days between.
    if (DayNumber(currentDate) % perRound != 0 || !endorsers) return;
    for (const auto& player : players) {
        if (!InRace(*player) || !player->endorserOffers) continue;
        EndorserOfferBox& box = *player->endorserOffers;
        const TLeader& leader = *player->candidate;
        for (int k = 0; k < endorsers->GetCount(); ++k) {
            TEndorser* endorser = endorsers->Get(k);
            if (!endorser || endorser->HasEndorsed()) continue;
            if (DayNumber(endorser->startDate) != 0 && DayNumber(endorser->startDate) > DayNumber(currentDate))
                continue;
            int c = box.GetProgress(endorser);
            // Negative progress shuts this player out of the update: it stays as it is, and so
            // does the influence already invested.
            if (c < 0) continue;
            int bonus = 0;
            if (endorser->favouredPlayer == player.get()) {
                if (endorser->status == TEndorserStatus::Decided) bonus = 2;
                else if (endorser->status == TEndorserStatus::Leaning) bonus = 1;
            }
            // The test before the min protects progress that influence has already carried past
            // the cap; without it the min would pull that progress back down.
            if (c < EndorserStandingCap) c = std::min(c + bonus, EndorserStandingCap);
            if (EndorserCanFavour(endorser, player.get())) {
                const double momentum = root ? root->issues->GetLocalMomentum(&leader) : 0.0;
                // Negative momentum can outweigh the appeal and lower the progress: an appeal of 2
                // with a momentum of -3.5 gives -1.
                const int a = Trunc(CalcEndorserAppeal(player.get(), endorser) + momentum);
                if (c < EndorserStandingCap) c = std::min(c + a, EndorserStandingCap);
            }
            const int influence = std::max(box.GetInfluenceCPs(endorser), 0);
            // Influence is multiplied by command_strength and added without the cap, so it can
            // lift a player beyond what bonus and appeal may reach.
            const int i = Trunc(influence * leader.command_strength);
            // Cleared once converted, or the same points would count again in the next round.
            box.SetInfluenceCPs(endorser, 0);
            box.SetProgress(endorser, c + i);
        }
    }
}

namespace {

/** The endorser's effects on the winner: money, momentum, footsoldiers. */
void GiveEndorsement(TGameXml& game, TEndorser& endorser, TPlayer& winner, TIssue* issue)
{
    TLeader& leader = *winner.candidate;
    // A leader who may not raise funds goes without the money but still gets the momentum and the
    // footsoldiers below.
    if (leader.mayFundraise) leader.ChangeFunds(endorser.monetary_bonus, "miscellaneous");
    TPoliticalUnit* root = game.root.get();
    if (!root) return;
    for (int k = 0; k < root->GetLeafUnitCount(); ++k) {
        TPoliticalUnit* leaf = root->GetLeafUnit(k);
        const int index = endorser.momentum.IndexOfObject(leaf);
        // A unit missing from the endorser's list counts as 0 and is skipped.
        const int value = index < 0 ? 0 : endorser.momentum.GetNumber(index);
        if (value == 0 || !leaf->issues) continue;
        TIssue* entry = issue ? leaf->issues->FindIssue(issue->id) : nullptr;
        // If the unit lacks the endorsement's issue, the momentum goes to one of its own issues so
        // that it is not lost.
        if (!entry) entry = leaf->issues->GetRandomWeightedIssue();
        if (entry) entry->SetLeaderMomentum(&leader, entry->GetLeaderMomentum(&leader) + value);
    }
    for (int k = 0; k < root->GetLeafUnitCount(); ++k) {
        TPoliticalUnit* leaf = root->GetLeafUnit(k);
        const int index = endorser.footsoldiers.IndexOfObject(leaf);
        if (index < 0) continue;
        const int count = endorser.footsoldiers.GetNumber(index);
        const int chanceIndex = endorser.footsoldierChance.IndexOfObject(leaf);
        const int chance = chanceIndex < 0 ? 0 : endorser.footsoldierChance.GetNumber(chanceIndex);
        TOnBallot* entry = game.GetOnBallot(&winner, leaf);
        // Each footsoldier is rolled for separately, so a count of 5 at a chance of 40 brings 2 on
        // average. The level stops at MaxFootsoldierLevel, and without a ballot entry the rolls
        // have no effect.
        for (int n = 0; n < count; ++n)
            if (RandomChance(chance) && entry && entry->groundLevel < MaxFootsoldierLevel) ++entry->groundLevel;
    }
}

}  // namespace

void TGameXml::ProgressEndorsementAttempts()
{
    // Has to come first, so that progress gained today can win the endorsement today.
    UpdateEndorserChances();
    if (!endorsers) return;
    for (int e = 0; e < endorsers->GetCount(); ++e) {
        TEndorser* endorser = endorsers->Get(e);
        if (!endorser || endorser->status == TEndorserStatus::Endorsed) continue;
        TNumberList<int> supports;
        // Everyone in the race is listed, with 0 for a missing offer box or negative progress.
        for (const auto& player : players)
            if (InRace(*player))
                supports.Add(player->endorserOffers ? std::max(player->endorserOffers->GetProgress(endorser), 0) : 0,
                             player.get());
        if (supports.Count == 0) continue;
        supports.Sort(TSortDirection::Descending);
        const int top = supports.GetNumber(0);
        const int second = supports.Count > 1 ? supports.GetNumber(1) : 0;
        auto* first = static_cast<TPlayer*>(supports.GetObject(0));
        const bool topReached = top >= 100;
        const bool tie = second >= 100 && second == top;
        // The day before the end date is the last chance, so the endorsement is given to whoever
        // heads the list, even below 100 or in a tie.
        const bool expiring = endorser->hasEndDate && DayNumber(endorser->endDate) == DayNumber(currentDate) + 1;
        if ((!topReached || tie) && !expiring) {
            // 95 against 65 is a lead of 30 with the top at 90 or more, hence Decided; 80 against
            // 50 is the same lead but only Leaning; 80 against 60 leaves the endorser Open. A tie
            // has a lead of 0 and so is Open too.
            const int margin = top - second;
            if (margin >= 50 || (margin >= 25 && top >= 90)) endorser->SetStatus(TEndorserStatus::Decided, first);
            else if (margin >= 25 && top < 90) endorser->SetStatus(TEndorserStatus::Leaning, first);
            else endorser->SetStatus(TEndorserStatus::Open, nullptr);
            if (topReached && tie) BreakEndorsementTie(endorser, supports);
            continue;
        }

        // Safe to dereference, since the list was filled only with players that InRace accepted.
        TPlayer& winner = *first;
        TLeader& leader = *winner.candidate;
        TIssue* issue = endorser->issue;
        // Drawn once here, so that the momentum, the report and the headline all speak of the same
        // issue.
        if (!issue && root && root->issues) issue = root->issues->GetRandomWeightedIssue();
        GiveEndorsement(*this, *endorser, winner, issue);
        // Takes the endorser out of later runs, so its effects are not given twice.
        endorser->SetStatus(TEndorserStatus::Endorsed, &winner);
        const std::string issueName = issue ? issue->name : std::string();
        const std::string report = leader.lastname + " was endorsed (" + issueName +
                                   (endorser->name.empty() ? "" : " - " + endorser->name) + ")!";
        TCrusader* crusader = endorser->crusader ? FindCrusader(endorser->id) : nullptr;
        // The crusader goes over to the winning leader, and the loop below tells every player
        // about it.
        if (crusader) crusader->owner = leader.name;
        for (const auto& player : players) {
            AddToDailySummary(player.get(), report, true, TSummaryTag::Alert);
            if (crusader)
                AddToDailySummary(
                    player.get(),
                    crusader->title + " " + crusader->name + " is now a potential " + settings.crusaderName + "!", true,
                    TSummaryTag::Alert);
        }
        const std::string headline = endorser->name.empty()
                                         ? leader.lastname + " Endorsed On " + issueName + " Issue"
                                         : leader.lastname + " Endorsed By " + endorser->name + "!";
        if (currentNewsBox) currentNewsBox->AddStory(&winner, issue, 2, 0, headline, TStoryKind::General);
        // The losers' promised PIPs go back to them.
        for (const auto& offer : endorser->offers) {
            // The winner's offer is left out, so the PIPs promised there stay spent.
            if (!offer || !offer->candidate || offer->candidate->player == &winner || !offer->pips) continue;
            if (!offer->candidate->relations) continue;
            // The objects in this list are leaders, not players as in supports; each goes back
            // with the number promised for it.
            for (int k = 0; k < offer->pips->Count; ++k)
                offer->candidate->relations->AddPIPs(static_cast<TLeader*>(offer->pips->GetObject(k)),
                                                     offer->pips->GetNumber(k));
        }
    }
}

// Lets the computer players who share first place invest influence. Nothing is decided here: the
// points wait in the offer box until UpdateEndorserChances turns them into progress.
void TGameXml::BreakEndorsementTie(TEndorser* endorser, const TNumberList<int>& supports)
{
    if (!endorser || supports.Count < 2 || supports.GetNumber(0) != supports.GetNumber(1)) return;
    const int top = supports.GetNumber(0);
    // The list is sorted in descending order, so the tied players are all at the front and the
    // loop can stop at the first lower number.
    for (int k = 0; k < supports.Count && supports.GetNumber(k) == top; ++k) {
        auto* player = static_cast<TPlayer*>(supports.GetObject(k));
        // Human players are left out, and their CPs are not touched.
        if (!player || player->controller == TController::Human) continue;
        const int n = random(6);
        if (!player->headquarters || !player->endorserOffers) continue;
        // All or nothing: a player who cannot afford the full amount spends no CPs at all.
        if (player->headquarters->GetAffordableCPs(n, false) != n) continue;
        player->headquarters->SpendCPs(n);
        const int held = std::max(player->endorserOffers->GetInfluenceCPs(endorser), 0);
        // Added to what the player already holds, which would otherwise be overwritten.
        player->endorserOffers->SetInfluenceCPs(endorser, held + n);
    }
}
