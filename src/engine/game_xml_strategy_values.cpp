/** @file What each region is worth to a player's strategies, and the primaries' main rival. */
#include <algorithm>
#include <cmath>
#include <vector>

#include "data/activities/ad_box.h"
#include "data/activities/electoral_strategy.h"
#include "data/entities/election_event.h"
#include "data/entities/leader.h"
#include "data/entities/party.h"
#include "data/entities/people.h"
#include "data/entities/percentages.h"
#include "data/entities/player.h"
#include "data/entities/political_unit.h"
#include "data/entities/poll_data.h"
#include "data/entities/seats.h"
#include "data/entities/vice_leader.h"
#include "data/game/game_xml.h"
#include "engine/region_leads.h"
#include "helpers/number_helpers.h"
#include "platform/string_list.h"

namespace {

// Gives null for a missing player, leader or party alike, so callers have one pointer to test.
TParty* PartyOf(const TPlayer* player) { return player && player->candidate ? player->candidate->party : nullptr; }

/** A seat is worth most where the race is close, little where the party is well ahead. */
int GeneralValueOfLead(double ahead)
{
    // The conversion truncates as std::trunc does.
    const int lead = static_cast<int>(ahead);
    if (lead >= 10) return 1;
    // Falls from 50 at a lead of 5 to 30 at a lead of 9, before the drop to 1 at 10.
    if (lead >= 5) return 50 - 5 * (lead - 5);
    // Only leads from -4 to 4 get here: 0 is worth 100 and 4 or -4 is worth 60. A lead of -4.9
    // truncates to -4 and so still counts as close.
    if (lead >= -4) return 100 - 10 * std::abs(lead);
    // Everything from -5 down gets the same 50, however far behind the party is.
    return 50;
}

}  // namespace

// Writes a weight for each leaf into strategy2 during the primaries and into strategy1 at all
// times. The general weights take one of three ways: kept when nothing they depend on has changed,
// written in one go from the row, or set leaf by leaf. All three must agree with
// CalcSeatEquivalent.
void TGameXml::UpdateStrategyWeights()
{
    if (!parties || !root) return;
    TRegionLeads* leads = TRegionLeads::For(*this);
    for (const auto& party : parties->parties) {
        // CalcPrimaryRegionValue asks the party for a region's day group and calendar date, so the
        // calendar is built before any of its candidates is weighed.
        if (primariesOn) party->BuildElectionCalendar(root.get());
        for (TLeader* leader : party->candidates) {
            TPlayer* player = leader->player;
            // Both strategies are required even outside the primaries, so a player lacking
            // strategy2 gets no general weights either.
            if (!player || !player->strategy1 || !player->strategy2) continue;
            const int leaves = root->GetLeafUnitCount();
            if (primariesOn)
                for (int k = 0; k < leaves; ++k) {
                    TPoliticalUnit* leaf = root->GetLeafUnit(k);
                    // A primary seat can be valued by the general lead (see CalcSeatEquivalent).
                    if (leads) leads->ExpectLeaf(k);
                    player->strategy2->SetUnitWeightNear(k, leaf,
                                                         CalcSeatEquivalent(leaf, player, player->strategy2.get()));
                }
            TElectoralStrategy& general = *player->strategy1;
            const TRegionLeads::TRow* row = leads ? leads->RowFor(*player) : nullptr;
            if (row && row->seats.size() == static_cast<std::size_t>(leaves) && leads->MadeForLeaves(general)) {
                // The same row and flags as the weights there were written from give them again.
                TRegionLeads::TStrategyMarks& marks = leads->MarksFor(general);
                // The weights are kept only if the row, the flags and the weights themselves all
                // match what was noted after the last writing. A weight changed elsewhere since
                // then would otherwise survive.
                if (marks.weightsRow == row->mark && marks.weightsFlags == general.FlagsStamp() &&
                    marks.weightsLeft == general.WeightsStamp()) {
                    general.KeepWeights();
                    continue;
                }
                // What CalcSeatEquivalent gives, from the seat as the row read it (ClampInt's bounds).
                general.SetWeightsInMadeOrder([&seats = row->seats](std::size_t k, bool flag) {
                    const TRegionLeads::TSeat& seat = seats[k];
                    return !seat.contested || !flag ? 0 : std::clamp(GeneralValueOfLead(seat.lead), 0, 100);
                });
                // Noted after the writing, so that weightsLeft stands for the weights just set and
                // not for those they replaced.
                marks.weightsRow = row->mark;
                marks.weightsFlags = general.FlagsStamp();
                marks.weightsLeft = general.WeightsStamp();
                continue;
            }
            // Reached when there is no usable row or the strategy is not made for these leaves, so
            // flags and weights are looked up by place and leaf together.
            for (int k = 0; k < leaves; ++k) {
                TPoliticalUnit* leaf = root->GetLeafUnit(k);
                // What CalcSeatEquivalent gives, from the seat as the row read it.
                const int weight =
                    !row ? CalcSeatEquivalent(leaf, player, &general)
                    : !row->seats[static_cast<std::size_t>(k)].contested || !general.GetUnitFlagNear(k, leaf)
                        ? 0
                        : ClampInt(0, 100, GeneralValueOfLead(row->seats[static_cast<std::size_t>(k)].lead));
                general.SetUnitWeightNear(k, leaf, weight);
            }
        }
    }
}

// Gives a region's weight from 0 to 100 for one strategy. A region is worth 0 unless its race is
// still open to the player and its flag is set; only then is the lead or the primary value worked
// out. It relies on the flags from MarkGeneralTargets and MarkPrimaryTargets.
int TGameXml::CalcSeatEquivalent(TPoliticalUnit* region, TPlayer* player, TElectoralStrategy* strategy)
{
    TParty* party = PartyOf(player);
    if (!region || !party || !strategy) return 0;
    // The kind of value is told by which of the player's strategies was passed in, so any other
    // strategy object is treated as a general one.
    const bool primaries = strategy == player->strategy2.get();
    if (primaries) {
        const TElectionEvent* primary = region->FindRace(party);
        // A counted primary has nothing left to win, unless the player has already moved on to the
        // general election.
        if (player->majorityStatus != TPrimariesState::General && primary && primary->counted) return 0;
    } else {
        const TElectionEvent* general = region->FindRace(nullptr);
        if (!general || !general->ballot->FindPartyEntry(*party) || general->offYear) return 0;
    }
    if (!strategy->GetUnitFlag(region)) return 0;
    // Once goalStatus has left Primaries, even strategy2 is valued by the general lead.
    const int value = primaries && player->goalStatus == TGoalStatus::Primaries ? CalcPrimaryRegionValue(region, player, strategy)
                                                           : CalcGeneralRegionValue(region, player, strategy);
    // Primary values can be negative or run well over 100, so they are brought into range here.
    return ClampInt(0, 100, value);
}

// Takes the lead through the TRegionLeads in force when there is one and straight from the poll
// otherwise, then values both the same way.
int TGameXml::CalcGeneralRegionValue(TPoliticalUnit* region, TPlayer* player, TElectoralStrategy* /*strategy*/) const
{
    const TParty* party = PartyOf(player);
    if (!party || !player->generalPoll) return 0;
    const TPollData& poll = *player->generalPoll;
    TRegionLeads* leads = TRegionLeads::For(*this);
    const double ahead = leads ? leads->Lead(poll, party, region) : poll.GetPartyLeadOverRival(party, region);
    return GeneralValueOfLead(ahead);
}

// Adds up points for the region's place in the calendar, its profile bonus, its share of the
// national seats, how soon it votes and how close the race is. The sum is not limited here;
// CalcSeatEquivalent does that. A missing race, national race or leader gives 0.
int TGameXml::CalcPrimaryRegionValue(TPoliticalUnit* region, TPlayer* player, TElectoralStrategy* /*strategy*/) const
{
    TParty* party = PartyOf(player);
    const TLeader* leader = player ? player->candidate.get() : nullptr;
    const TElectionEvent* race = region && party ? region->FindRace(party) : nullptr;
    const TElectionEvent* national = party && root ? root->FindRace(party) : nullptr;
    if (!race || !national || !leader) return 0;

    const TPercentages& figures = *race->seats->figures;
    const TLeader* first = figures.GetCandidateAtRank(1);
    const double own = figures.GetShare(leader, vcTotal, -1);
    // The gap is whole points, regardless of side: the distance to the first candidate, or to the
    // second when the leader is first. A difference of 12.8 gives 12.
    const int gap = first != leader ? std::abs(static_cast<int>(std::trunc(figures.GetShare(first, vcTotal, -1) - own)))
                                    : std::abs(static_cast<int>(std::trunc(
                                          own - figures.GetShare(figures.GetCandidateAtRank(2), vcTotal, -1))));

    const int g = party->GetSameDayGroupStart(region);
    // The earliest groups score far more: 0, 1 and 2 give 100, 81 and 64, then 3 to 5 give 15.
    // Later groups and a negative result give -15.
    int score = g < 0 ? -15 : g < 3 ? (10 - g) * (10 - g) : g < 6 ? 15 : -15;
    // A negative g also passes this test, while from 10 on the score stays at -15 apart from the
    // gap penalty at the end.
    if (g < 10) {
        score += 5 * race->profileBonus;
        // A national race without seats gives the region's share of them no weight.
        const double share = national->seats->seatTotal > 0
                                 ? static_cast<double>(race->seats->seatTotal) / national->seats->seatTotal
                                 : 0.0;
        // The share counts double in percentage points: 50 of 2000 seats add 5. Score and share
        // are truncated together, not one by one.
        score = static_cast<int>(std::trunc(share * 100.0 * 2.0 + score));
        const int days = party->GetCalendarDateAt(party->IndexOfCalendarUnit(region)) - DayNumber(currentDate);
        // Rises steeply as the day nears: 3 days ahead adds 49 / 2, which is 24 in whole numbers,
        // and 10 or more adds nothing.
        if (days < 10) score += (10 - days) * (10 - days) / 2;
        // A gap of 5 adds 20 points here, and a gap of 20 loses 10 below; exactly 15 changes
        // nothing either way.
        if (gap < 15) score = static_cast<int>(std::trunc(score + (15 - gap) * 2.0));
    }
    if (gap > 15) score -= 2 * (gap - 15);
    return score;
}

// Takes 10 off the stored weight for each visit already made, so that repeated visits make a
// region less attractive: a weight of 80 after 3 visits gives 50, and after 8 or more gives 0.
// Only visits of the kind asked for count, and the stored weight itself is not changed.
int TGameXml::GetRegionValueAfterVisits(TPoliticalUnit* region, TPlayer* player, TVisitsCounted visits) const
{
    if (!player || !region) return 0;
    // The same choice of strategy as in PickTargetRegion; the two must change together, or regions
    // would be picked by one strategy and valued by the other.
    TElectoralStrategy* strategy = player->majorityStatus != TPrimariesState::General ? player->strategy2.get() : player->strategy1.get();
    int value = strategy ? strategy->GetUnitWeight(region) : 0;
    if (visits == TVisitsCounted::Leader && player->candidate) value -= 10 * player->candidate->GetUnitVisits(region);
    if (visits == TVisitsCounted::ViceLeader && player->runningMate)
        value -= 10 * player->runningMate->GetUnitVisits(region);
    return ClampInt(0, 100, value);
}

// Finds the fellow candidate who is strongest where it matters most to the player. Each leaf gives
// its whole strategy2 weight to its single best rival, and the highest total wins. Leading in
// leaves weighted 60 and 30 beats leading in one weighted 80.
TLeader* TGameXml::FindMainPrimaryRival(TPollData* poll, TPlayer* player) const
{
    TParty* party = PartyOf(player);
    if (!poll || !party || !root || !player->strategy2) return nullptr;
    const TLeader* own = player->candidate.get();
    // Runs parallel to the party's candidates; the player's own place stays 0 and is skipped again
    // below.
    std::vector<double> totals(party->candidates.size(), 0.0);
    for (int k = 0; k < root->GetLeafUnitCount(); ++k) {
        TPoliticalUnit* leaf = root->GetLeafUnit(k);
        int best = -1;
        double bestScore = 0.0;
        for (std::size_t c = 0; c < party->candidates.size(); ++c) {
            const TLeader* rival = party->candidates[c];
            if (rival == own) continue;
            // One point of local momentum counts as much as five points of share.
            const double score = 5.0 * leaf->issues->GetLocalMomentum(rival) + poll->GetShare(rival, leaf, vcTotal, 1) +
                                 poll->GetShare(rival, leaf, vcUndecided, 1);
            // The test for no best yet lets the first rival in even with a score of zero or less.
            // On a tie the earlier candidate keeps the leaf.
            if (best < 0 || score > bestScore) {
                best = static_cast<int>(c);
                bestScore = score;
            }
        }
        if (best >= 0) totals[static_cast<std::size_t>(best)] += player->strategy2->GetUnitWeight(leaf);
    }
    TLeader* result = nullptr;
    double most = 0.0;
    for (std::size_t c = 0; c < party->candidates.size(); ++c) {
        if (party->candidates[c] == own) continue;
        // The first rival is taken whatever the total, so one is returned even when all weights
        // are 0. Null then means that the party has no other candidate.
        if (!result || totals[c] > most) {
            result = party->candidates[c];
            most = totals[c];
        }
    }
    return result;
}

// Switches the ad in every leaf that shares the region's display name, not just in the region
// passed in. The leaves are gathered as unit names first and then looked up again from the root; a
// name that finds no unit is skipped.
void TGameXml::SetAdRunningInUnit(TPlayer* player, int adIndex, TPoliticalUnit* region, bool on)
{
    if (!player || !region || !player->adCampaigns || !root) return;
    TAdCampaign* ad = player->adCampaigns->GetAd(adIndex);
    if (!ad) return;
    TStringList names;
    ListLeafUnitsNamed(region->description->GetDisplayName(), &names);
    for (int k = 0; k < names.Count(); ++k)
        if (TPoliticalUnit* unit = root->FindUnit(names[k])) ad->SetUnitRunning(unit, on);
}

// Appends to the list without clearing it, and the count returned includes what was already there.
// The comparison uses the display name but the unit's own name is stored, as SetAdRunningInUnit
// needs that for its lookup.
int TGameXml::ListLeafUnitsNamed(const std::string& displayName, TStringList* list) const
{
    if (!list) return 0;
    if (root)
        for (int k = 0; k < root->GetLeafUnitCount(); ++k) {
            const TPoliticalUnit* leaf = root->GetLeafUnit(k);
            if (leaf->description->GetDisplayName() == displayName) list->Add(leaf->name);
        }
    return list->Count();
}

// The setting has two special values: -2 stands for the start date and -1 for no day at all. Any
// other value counts days back from the election, so 3 is three days before it and 0 is election
// day itself.
bool TGameXml::IsScheduledDay() const
{
    if (settings.adBanDays == -2) return DayNumber(currentDate) == DayNumber(settings.startDate);
    if (settings.adBanDays == -1) return false;
    return DayNumber(currentDate) == DayNumber(settings.electionDay) - settings.adBanDays;
}
