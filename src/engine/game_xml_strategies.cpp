/** @file The players' electoral strategies: weights, goal status, target regions and the weighted pick. */
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "data/activities/electoral_strategy.h"
#include "data/entities/election_event.h"
#include "data/entities/leader.h"
#include "data/entities/party.h"
#include "data/entities/player.h"
#include "data/entities/political_unit.h"
#include "data/entities/poll_data.h"
#include "data/entities/seats.h"
#include "data/game/game_xml.h"
#include "engine/region_leads.h"

// Renews a player's strategies in a fixed order: weights for all parties first, then for each
// player the goal status, the general targets and, in the primaries, the primary targets. A player
// without a leader, a strategy1 or a general poll is skipped after the weights. The TRegionLeads
// object lives for the whole call, so UpdateStrategyWeights and MarkGeneralTargets can both reach
// it through TRegionLeads::For.
void TGameXml::UpdateElectoralStrategies()
{
    // The weights and the targets read the same leads from the same polls.
    TRegionLeads leads(*this);
    // Runs before the loop renews the flags and statuses, so the weights come from the flags,
    // majorityStatus and goalStatus as they stood on entry. Moving it below the loop would change
    // the weights.
    UpdateStrategyWeights();
    for (const auto& player : players) {
        TLeader* leader = player->candidate.get();
        if (!leader || !player->strategy1 || !player->generalPoll) continue;
        UpdatePlayerGoalStatus(player.get());
        const TSeats* national = player->generalPoll->FindSeats(nullptr);
        const int seats = national ? national->GetSeats(leader) : 0;
        // With no national seats the player holds 0 against a majority of 1, and the target below
        // then comes out as 1.
        const int majority = national ? national->GetMajority() : 1;
        const int goal = player->GetSeatsGoal();
        // A goal below the majority counts only until it is reached. With a majority of 270 and a
        // goal of 200, a player on 150 seats aims at 200 and one on 210 seats aims at 270; a goal
        // of 300 also gives 270.
        const int target = goal < majority && seats < goal ? goal : majority;
        TElectoralStrategy& general = *player->strategy1;
        // Targets marked from the row alone come out as they did from the same row and target,
        // while no flag has been set since.
        const TRegionLeads::TRow* row = leads.RowFor(*player);
        // Marks are kept only when the row has one seat per leaf and the strategy is made for
        // those leaves. Otherwise this stays null and the targets are worked out again on each
        // call.
        TRegionLeads::TStrategyMarks* marks =
            row && root && row->seats.size() == static_cast<std::size_t>(root->GetLeafUnitCount()) &&
                    leads.MadeForLeaves(general)
                ? &leads.MarksFor(general)
                : nullptr;
        if (!marks || marks->targetsRow != row->mark || marks->target != target ||
            marks->targetsLeft != general.FlagsStamp()) {
            // MarkGeneralTargets only sets flags, so the old ones have to go first or former
            // targets would stay marked.
            general.ClearUnitFlags();
            MarkGeneralTargets(&general, player.get(), player->generalPoll.get(), target);
            if (marks) {
                marks->targetsRow = row->mark;
                marks->target = target;
                // The stamp is taken after the marking, so it stands for the finished set of
                // flags; taken earlier, it would not match on the next call.
                marks->targetsLeft = general.FlagsStamp();
            }
        }
        // The primary targets have no remembered marks and are cleared and set again each time.
        if (primariesOn && player->strategy2) {
            player->strategy2->ClearUnitFlags();
            MarkPrimaryTargets(player.get());
        }
    }
}

// Sets majorityStatus and, from it, goalStatus. The nomination is tested first; the general poll
// matters only once that counts as decided. A player without a leader is left unchanged.
void TGameXml::UpdatePlayerGoalStatus(TPlayer* player)
{
    TLeader* leader = player ? player->candidate.get() : nullptr;
    if (!leader) return;
    TParty* party = leader->party;
    // Without a primary poll or its national seats the player holds 0 of 1 needed, so an undecided
    // player comes out as Contesting.
    const TSeats* delegates = player->primaryPoll ? player->primaryPoll->FindSeats(nullptr) : nullptr;
    const int held = delegates ? delegates->GetSeats(leader) : 0;
    const int needed = delegates ? delegates->GetMajority() : 1;
    // Each of these settles the nomination without looking at delegates, and a leader with no
    // party counts as decided too. The count over all regions comes last, so it runs only when the
    // cheaper tests fail.
    bool decided = !primariesOn || leader->nominationLocked || !party || party->CountActiveLeaders() <= 1 ||
                   AllPrimariesCounted(party);
    if (!decided && delegates) {
        const int won = player->primaryPoll->CountSeatsWon(leader, root.get(), TMarginClass::Edge, true, true);
        // Delegates decide early only with a wide margin on both counts: with 1000 needed, the
        // player must hold more than 1250 and have won at least 500. Dividing by 2.0 keeps the
        // half, so 1001 needed asks for 501 won.
        decided = held > 1.25 * needed && won >= needed / 2.0;
    }
    player->majorityStatus = decided         ? TPrimariesState::General
                             : held > needed ? TPrimariesState::AboveMajority
                                             : TPrimariesState::Contesting;
    // An undecided player keeps to the primaries whatever the general poll says.
    if (!decided) {
        player->goalStatus = TGoalStatus::Primaries;
        return;
    }
    const TSeats* general = player->generalPoll ? player->generalPoll->FindSeats(nullptr) : nullptr;
    const int partySeats = player->generalPoll ? player->generalPoll->GetPartySeatsInUnit(party, root.get()) : 0;
    // This compares the seats of the whole party, not the leader's own, and needs strictly more
    // than the majority. Without a general poll it is false.
    const bool ahead = general && partySeats > general->GetMajority();
    player->goalStatus = !leader->mayFundraise || ahead ? TGoalStatus::Settled : TGoalStatus::SeatsShort;
}

namespace {

/**
 * The seats by lead, best first, equal leads in the order of the root's leaves: what the
 * stable sort below gives, counted out when the leads span a small range (they are percentages).
 */
void SortByLead(std::vector<std::pair<int, int>>& seats, int low, int high, TRegionLeads::TTargetScratch& scratch)
{
    // With no seats the caller's low and high are still the largest and smallest int, so the span
    // would be negative and no use as a size.
    if (seats.empty()) return;
    // Widened before subtracting, because the difference of two far apart ints can overflow an
    // int.
    const long long span = static_cast<long long>(high) - low;
    if (span > 4096) {
        std::stable_sort(seats.begin(), seats.end(), [](const auto& x, const auto& y) { return x.second > y.second; });
        return;
    }
    std::vector<std::size_t>& start = scratch.start;
    start.assign(static_cast<std::size_t>(span) + 2, 0);
    // Each lead is counted one slot above its own, so the running sums below turn a slot into the
    // first place for its lead. Leads 12, 10, 12 with high 12 and low 10 count as 0, 2, 0, 1 and
    // sum to 0, 2, 2, 3: the 12s start at place 0, the 10 at place 2.
    for (const auto& seat : seats) ++start[static_cast<std::size_t>(high - seat.second) + 1];
    for (std::size_t k = 1; k < start.size(); ++k) start[k] += start[k - 1];
    std::vector<std::pair<int, int>>& sorted = scratch.sorted;
    sorted.resize(seats.size());
    // Seats are placed in their incoming order and the start moves on after each, which keeps
    // equal leads in leaf order.
    for (const auto& seat : seats) sorted[start[static_cast<std::size_t>(high - seat.second)]++] = seat;
    // The result ends up in the caller's vector, and the scratch keeps the other buffer for the
    // next sort.
    seats.swap(sorted);
}

/**
 * The targets as MarkGeneralTargets picks them, from a row of the strategy's own seats: a seat
 * off the ballot is passed over wherever it sorts, so it is left out before the sort.
 */
void MarkTargetsFromRow(TElectoralStrategy& strategy, const TRegionLeads::TRow& row,
                        TRegionLeads::TTargetScratch& scratch, int targetSeats)
{
    // The buffers belong to the scratch, so what a former call left must be cleared here.
    std::vector<std::pair<int, int>>& regions = scratch.regions;
    regions.clear();
    int low = std::numeric_limits<int>::max();
    int high = std::numeric_limits<int>::min();
    for (std::size_t k = 0; k < row.seats.size(); ++k) {
        const TRegionLeads::TSeat& seat = row.seats[k];
        if (!seat.onBallot) continue;
        // The conversion truncates as std::trunc does.
        const int lead = static_cast<int>(seat.lead);
        regions.emplace_back(static_cast<int>(k), lead);
        low = std::min(low, lead);
        high = std::max(high, lead);
    }
    SortByLead(regions, low, high, scratch);
    int seats = 0;
    int bar = -5;
    bool barMoved = false;
    for (const auto& [k, lead] : regions) {
        // The bar moves only once the target is exceeded, not when it is met exactly. With a
        // target of 10, regions of 6 seats and leads 8, 3, -7, -13, the first two give 12 seats;
        // -7 then lowers the bar to -12 and is taken, while -13 is not.
        if (targetSeats < seats && !barMoved && bar > lead) {
            bar = lead - 5;
            barMoved = true;
        }
        if (targetSeats > seats || lead > bar) {
            // The leaf's place serves directly as the strategy's index, which holds only for a
            // strategy that passed MadeForLeaves.
            strategy.SetFlagMade(static_cast<std::size_t>(k));
            seats += row.seats[static_cast<std::size_t>(k)].seats;
        }
    }
}

}  // namespace

// Flags the regions the player should go for, best lead first, and leaves flags already set alone,
// so the caller clears them beforehand. The quick way through MarkTargetsFromRow and the loop
// below must keep the same picking rule, or the targets would depend on whether a row is at hand.
void TGameXml::MarkGeneralTargets(TElectoralStrategy* strategy, TPlayer* player, TPollData* poll, int targetSeats)
{
    const TParty* party = player && player->candidate ? player->candidate->party : nullptr;
    if (!strategy || !party || !poll || !root) return;
    TRegionLeads* leads = TRegionLeads::For(*this);
    // The row holds this poll's seats only when the poll is the player's general poll.
    const TRegionLeads::TRow* row = leads && player->generalPoll.get() == poll ? leads->RowFor(*player) : nullptr;
    const int leaves = root->GetLeafUnitCount();
    // A row of another length cannot be indexed by leaf, so the leads are then read from the poll.
    if (row && row->seats.size() != static_cast<std::size_t>(leaves)) row = nullptr;
    if (row && leads->MadeForLeaves(*strategy)) {
        MarkTargetsFromRow(*strategy, *row, leads->TargetScratch(), targetSeats);
        return;
    }
    // Each seat by its place among the root's leaves, with its lead.
    std::vector<std::pair<int, int>> regions;
    regions.reserve(static_cast<std::size_t>(leaves));
    for (int k = 0; k < leaves; ++k) {
        const double lead = row ? row->seats[static_cast<std::size_t>(k)].lead
                                : poll->GetPartyLeadOverRival(party, root->GetLeafUnit(k));
        regions.emplace_back(k, static_cast<int>(std::trunc(lead)));
    }
    // A stable sort keeps regions with equal leads in leaf order, so the same polls give the same
    // targets.
    std::stable_sort(regions.begin(), regions.end(), [](const auto& x, const auto& y) { return x.second > y.second; });
    // The best regions are taken until their seats reach the target; after that the bar keeps
    // regions within reach, and the first region below it lowers the bar once.
    int seats = 0;
    int bar = -5;
    bool barMoved = false;
    for (const auto& [k, lead] : regions) {
        TPoliticalUnit* region = root->GetLeafUnit(k);
        if (row) {
            if (!row->seats[static_cast<std::size_t>(k)].onBallot) continue;
        } else {
            const TElectionEvent* general = region->FindRace(nullptr);
            if (!general || !general->ballot->IsPartyOnBallot(party)) continue;
        }
        if (targetSeats < seats && !barMoved && bar > lead) {
            bar = lead - 5;
            barMoved = true;
        }
        // The seats are compared before this region is added, so the one that crosses the target
        // is still taken: with a target of 10 and 9 seats so far, a region of 6 brings the total
        // to 15.
        if (targetSeats > seats || lead > bar) {
            strategy->SetUnitFlagNear(k, region, true);
            if (row) {
                seats += row->seats[static_cast<std::size_t>(k)].seats;
            } else {
                // A region the poll has no seats for is still flagged but brings the total no
                // nearer to the target.
                const TSeats* entry = poll->FindSeats(region);
                seats += entry ? entry->seatTotal : 0;
            }
        }
    }
}

// Flags every leaf where the party holds a race with this leader on the ballot, without ranking
// them by lead or stopping at a number of seats. It clears nothing itself.
void TGameXml::MarkPrimaryTargets(TPlayer* player)
{
    const TLeader* leader = player ? player->candidate.get() : nullptr;
    if (!leader || !leader->party || !player->strategy2 || !root) return;
    for (int k = 0; k < root->GetLeafUnitCount(); ++k) {
        TPoliticalUnit* leaf = root->GetLeafUnit(k);
        const TElectionEvent* primary = leaf->FindRace(leader->party);
        if (primary && primary->ballot->IsCandidateOnBallot(leader)) player->strategy2->SetUnitFlag(leaf, true);
    }
}

// Draws from strategy2 until UpdatePlayerGoalStatus has set majorityStatus to General, and from
// strategy1 afterwards. Null comes back for a missing player or strategy, or when the strategy
// picks nothing, so callers must test the result.
TPoliticalUnit* TGameXml::PickTargetRegion(TPlayer* player, int /*unused*/)
{
    if (!player) return nullptr;
    TElectoralStrategy* strategy = player->majorityStatus != TPrimariesState::General ? player->strategy2.get() : player->strategy1.get();
    return strategy ? strategy->PickWeightedUnit() : nullptr;
}

// One uncounted race of the party is enough for false. Regions where the party has no race do not
// hold it back, so a party with no primaries at all gives true, as do a missing party and a game
// outside the primaries.
bool TGameXml::AllPrimariesCounted(const TParty* party) const
{
    if (!primariesOn) return true;
    if (!root || !party) return true;
    for (int k = 0; k < root->GetLeafUnitCount(); ++k) {
        const TElectionEvent* primary = root->GetLeafUnit(k)->FindRace(party);
        if (primary && !primary->counted) return false;
    }
    return true;
}

// Renews only the statuses of human players still in the race; their flags and weights stay as
// they are until UpdateElectoralStrategies runs.
void TGameXml::UpdateHumanGoalStatus()
{
    for (const auto& player : players)
        if (player->controller == TController::Human && !player->outOfRace) UpdatePlayerGoalStatus(player.get());
}
