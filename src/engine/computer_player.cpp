/** @file The computer players' day: themes, scandals, ad runs, transfers, the task order and the rival pick. */
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/activities/ad_box.h"
#include "data/activities/convention.h"
#include "data/activities/offer.h"
#include "data/activities/electoral_strategy.h"
#include "data/activities/research.h"
#include "data/entities/election_event.h"
#include "data/entities/issue.h"
#include "data/entities/leader.h"
#include "data/entities/party.h"
#include "data/entities/percentages.h"
#include "data/entities/player.h"
#include "data/entities/political_unit.h"
#include "data/entities/poll_data.h"
#include "data/entities/relations.h"
#include "data/entities/seats.h"
#include "data/entities/theme.h"
#include "data/game/game_xml.h"
#include "engine/computer_player_support.h"
#include "engine/money_text.h"
#include "engine/summary_tags.h"
#include "helpers/distinct.h"
#include "helpers/number_helpers.h"
#include "platform/date_time.h"

namespace {

// RunAiTask has one case for each code from 0 to 10. A new task needs both a new case and a higher
// count here, or it is never drawn.
constexpr int TaskCount = 11;
// Rolled separately for the choice of issues, for aiming a slot at a rival and for turning it
// back. The last roll comes only when the second fails, so a slot turns back on about 9 days in
// 100 (0.9 times 0.1).
constexpr double ThemeRollChance = 10.0;
constexpr double LoneScandalKeepChance = 95.0;
/** A lone scandal is kept back only while more days than this remain. */
constexpr int LoneScandalLastDays = 3;
constexpr int AdWeightToRun = 90;
// Above AdWeightToRun, so a watched seat passes the weight test whatever its computed value.
constexpr int WatchedRegionWeight = 100;
constexpr double AdShareOfFunds = 0.3;
// Slack is a share of the budget: ads must keep to the pace exactly, while transfers may run a
// tenth of the budget ahead of it.
constexpr float AdPaceSlack = 0.0f;
constexpr float TransferPaceSlack = 0.1f;
constexpr double NationalRivalChance = 50.0;
/** No candidate gives up within this many days of its party's convention. */
constexpr int OfferLastDaysBeforeConvention = 7;
/** A candidate second in the race gives up only now and then. */
constexpr double LastResortChance = 2.0;

/** Whether the list begins with the leaders, in their order, no leader coming twice among them. */
bool BeginsWithDistinct(const TNumberList<double>& list, const std::vector<const TLeader*>& leaders)
{
    // A shorter list is turned down here because the loop below, and AiPickRival after it, index
    // the entries by the leader's place.
    if (!list.HasObjects() || list.Count < static_cast<int>(leaders.size())) return false;
    const auto entries = list.Entries();
    // Only the beginning has to match; the list may hold more entries after the leaders.
    for (std::size_t i = 0; i < leaders.size(); ++i)
        if (entries[i].object != leaders[i]) return false;
    return true;
}

/** GetShare(candidate, vcTotal, -1) of the figures, read in place: the rival's walk asks it of every rival in every seat. */
double TotalShare(const TPercentages& figures, const TLeader* candidate)
{
    // An empty table has no shares; returning 0 also avoids the division by zero below.
    if (figures.columnSum == 0.0) return 0.0;
    double value = 0.0;
    if (figures.computedTotal.HasObjects())
        for (const auto& entry : figures.computedTotal.Entries())
            if (entry.object == candidate) {
                value = entry.number;
                break;
            }
    // A candidate without an entry keeps the value 0. With a column sum of 120, an entry of 30
    // gives a share of 25.
    return value / figures.columnSum * 100.0;
}

// An entry alone is not enough: a party can have one whose onBallot is false, and then it does not
// stand in the seat.
bool PartyOnBallot(const TBallot& ballot, const TParty* party)
{
    if (!party) return false;
    const TOnBallot* entry = ballot.FindPartyEntry(*party);
    return entry && entry->onBallot;
}

// Null entries are skipped because EntriesByRank keeps one for a rank where no entry was found.
int CountWatched(const std::vector<TOnBallot*>& entries)
{
    int n = 0;
    for (const TOnBallot* entry : entries)
        if (entry && entry->watchlist) ++n;
    return n;
}

}  // namespace

// ---- The day's look-ups --------------------------------------------------------------------------

bool TAiDay::BuiltFor(const TElectoralStrategy& strategy) const
{
    // The stored entries hold only while the strategy, the candidate, its party, the settled state
    // and the number of units are those they were built with. The units' order is not compared.
    const TLeader* leader = player_.candidate.get();
    const TParty* party = leader ? leader->party : nullptr;
    return builtFor_ == &strategy && leader_ == leader && party_ == party &&
           settled_ == (party && party->nominationSettled) && entries_.size() == static_cast<std::size_t>(strategy.Count());
}

// Returns the day's own list, indexed by rank, building it again only when BuiltFor says it is out
// of date. A rebuild refills the same vector, so pointers or iterators into it must not be kept
// across calls.
const std::vector<TOnBallot*>& TAiDay::EntriesByRank(TElectoralStrategy& strategy)
{
    if (BuiltFor(strategy)) return entries_;
    builtFor_ = &strategy;
    leader_ = player_.candidate.get();
    party_ = leader_ ? leader_->party : nullptr;
    settled_ = party_ && party_->nominationSettled;
    entries_.clear();
    entries_.reserve(static_cast<std::size_t>(strategy.Count()));
    for (int rank = 0; rank < strategy.Count(); ++rank) {
        TPoliticalUnit* unit = strategy.GetUnitAt(rank);
        if (settled_ && unit) {
            // GetOnBallot once the nomination is settled: the party's general entry.
            const TBallot* ballot = unit->GetGeneralBallot();
            // A missing ballot still adds a null, so that the index stays equal to the rank and
            // the size check in BuiltFor keeps matching.
            entries_.push_back(ballot ? ballot->FindPartyEntry(*party_) : nullptr);
        } else {
            entries_.push_back(game_.GetOnBallot(&player_, unit));
        }
    }
    return entries_;
}

// The comparison with the map's leaf units is made once per strategy and then remembered by the
// strategy's address. Without a map the answer is false.
bool TAiDay::HoldsEverySeat(TElectoralStrategy& strategy)
{
    if (coverageOf_ != &strategy) {
        coverageOf_ = &strategy;
        covers_ = game_.root && strategy.MadeFor(game_.root->LeafUnits());
    }
    return covers_;
}

namespace {

/** The day RunComputerPlayers is running on this thread; none outside it. */
thread_local TAiDay* runningDay = nullptr;

}  // namespace

// Lets a helper share the look-ups of the day in progress when game and player both match;
// otherwise the caller's own day is used. The result may refer to that argument, so it must live
// as long as the result is used.
TAiDay& ai::DayOf(const TGameXml& game, TPlayer& player, TAiDay& own)
{
    return runningDay && &runningDay->Game() == &game && &runningDay->Player() == &player ? *runningDay : own;
}

// ---- The day -------------------------------------------------------------------------------------

void TGameXml::RunComputerPlayers()
{
    for (const auto& each : players) {
        TPlayer* player = each.get();
        if (player->controller != TController::Computer || player->outOfRace || !player->candidate) continue;
        // Each player gets a fresh day, so entries cached for one are not read for the next.
        TAiDay day(*this, *player);
        // Puts the earlier pointer back when the pass ends, also when a task throws. It is
        // declared after the day and so destroyed before it, which keeps runningDay from pointing
        // at a day that is gone.
        struct TEndOfDay {
            TAiDay* before;
            ~TEndOfDay() { runningDay = before; }
        } endOfDay{runningDay};
        runningDay = &day;
        // These five steps keep a fixed order. Pruning follows the scheduling because it judges an
        // ad by the seats where it was left running, and transfers come before the tasks whose
        // order is drawn.
        AiChooseTheme(player);
        AiReleaseScandals(player);
        AiScheduleAdRuns(player);
        AiPruneAdTargets(player);
        AiTransferFunds(player);
        for (int code : DrawAiTaskOrder()) RunAiTask(code, player);
    }
}

// Gives every code exactly once. A code already taken moves on to the next free one, wrapping at
// the end: drawing 4 and 4 gives 4 and 5, drawing 10 and 10 gives 10 and 0. The search ends
// because fewer than TaskCount codes are taken while a slot is still open.
std::vector<int> TGameXml::DrawAiTaskOrder()
{
    std::vector<int> order;
    for (int k = 0; k < TaskCount; ++k) {
        int code = random(TaskCount);
        while (std::find(order.begin(), order.end(), code) != order.end()) code = (code + 1) % TaskCount;
        order.push_back(code);
    }
    return order;
}

// The codes are just the numbers DrawAiTaskOrder hands out; their order here says nothing about
// when a task runs. An unknown code does nothing.
void TGameXml::RunAiTask(int code, TPlayer* player)
{
    switch (code) {
    case 0: aiSpinNews(player); break;
    case 1: AiTaskSelectRegions(player); break;
    case 2: AiTaskScheduleLeader(player); break;
    case 3: AiTaskEmpty(player); break;
    case 4: AiTaskCrusaderTargets(player); break;
    case 5: AiTaskCrusaders(player); break;
    case 6: AiTaskAds(player); break;
    case 7: AiTaskTargeting(player); break;
    case 8: AiTaskRegionalUpgrade(player); break;
    case 9: AiTaskResearch(player); break;
    case 10: AiTaskEndorsers(player); break;
    default: break;
    }
}

// ---- Themes --------------------------------------------------------------------------------------

void TGameXml::AiChooseTheme(TPlayer* player)
{
    TLeader* leader = player ? player->candidate.get() : nullptr;
    Theme* themes = player ? player->themes.get() : nullptr;
    if (!leader || !themes || !root) return;
    const bool primaries = ai::InPrimaries(*player);
    // On the first day of the game the issues are chosen without a roll; later they are chosen
    // again only when the roll succeeds.
    if (DayNumber(currentDate) == DayNumber(settings.startDate) || RandomChance(ThemeRollChance)) {
        TPoliticalUnit* region = PickTargetRegion(player);
        const TLeader* rival = primaries ? FindMainPrimaryRival(player->primaryPoll.get(), player)
                               : player->generalPoll ? player->generalPoll->GetBestRival(region, leader)
                                                     : nullptr;
        // Without a rival there is nobody to measure the issues against.
        if (rival) {
            std::vector<std::pair<TIssue*, double>> scored;
            for (const auto& entry : root->issues->entries) {
                // Issues are scored only when they are not local and both platforms hold them,
                // since the score needs both positions.
                if (entry->localIssue) continue;
                TIssue* issue = FindIssue(entry->id);
                const TIssue* own = leader->FindPlatformIssue(entry->id);
                const TIssue* theirs = rival->FindPlatformIssue(entry->id);
                if (!issue || !own || !theirs) continue;
                const double ownDistance = std::abs(own->position - entry->positionValue);
                const double rivalDistance = std::abs(theirs->position - entry->positionValue);
                const double importance = entry->weight + 0.01 * entry->levelProgress;
                // The score favours issues where the player stands nearer to the nation than the
                // rival does, and important ones. Own distance 1, the rival's 3, weight 2 and
                // progress 50 give 3 - 1 + 2 * 2.5 = 7.
                scored.emplace_back(issue, rivalDistance - ownDistance + 2.0 * importance);
            }
            // Issues with equal scores keep the order of the nation's list.
            std::stable_sort(scored.begin(), scored.end(),
                             [](const auto& a, const auto& b) { return a.second > b.second; });
            // With fewer issues than slots, the remaining slots keep what they hold.
            for (int slot = 0; slot < Theme::SlotCount && slot < static_cast<int>(scored.size()); ++slot)
                themes->SetTheme(scored[static_cast<std::size_t>(slot)].first, slot);
        }
    }
    // Whom each slot is about is rolled every day, apart from the choice of issues above.
    for (int slot = 0; slot < Theme::SlotCount; ++slot) {
        if (RandomChance(ThemeRollChance)) {
            TPlayer* target = nullptr;
            if (primaries) {
                const TLeader* rival = FindMainPrimaryRival(player->primaryPoll.get(), player);
                target = rival ? rival->player : nullptr;
            } else {
                target = AiPickRival(player);
            }
            // Without a target the slot keeps the person it has.
            if (!target) continue;
            const bool fair = target == player || !ai::HasPact(*player, target);
            // A target under a pact or out of the race is replaced by the player itself, so the
            // slot then speaks of the own candidate.
            themes->SetSlotWho(fair && !target->outOfRace ? target : player, slot);
        } else if (RandomChance(ThemeRollChance)) {
            themes->SetSlotWho(player, slot);
        }
    }
}

// ---- Scandals ------------------------------------------------------------------------------------

void TGameXml::AiReleaseScandals(TPlayer* player)
{
    TResearch* research = player ? player->research.get() : nullptr;
    if (!research) return;
    for (int k = 0; k < research->GetProjectCount(); ++k) {
        TBreakthrough* project = research->GetProject(k);
        if (!project || !project->IsScandal() || project->status != TResearchStatus::Found) continue;
        // The last scandal in hand is held back in the general election. The roll is made again on
        // each day's pass, so even with many days left it has a 5 in 100 chance of coming out each
        // time.
        const bool keepForTheEnd = research->CountScandalsNotInProgress() == 1 && !ai::InPrimaries(*player) &&
                                   RandomChance(LoneScandalKeepChance) && DaysFromToday() > LoneScandalLastDays;
        // A pact with the target holds the scandal back however few days remain.
        if (keepForTheEnd || ai::HasPact(*player, project->target)) continue;
        research->SetUseState(project, TResearchUse::Used);
    }
}

// ---- Ads -----------------------------------------------------------------------------------------

bool TGameXml::AiCheckAd(AdBox* box, int& index, TPlayer* player)
{
    TAdCampaign* ad = box ? box->GetAd(index) : nullptr;
    // An ad still in production is passed over but not deleted; only finished ads reach the checks
    // below.
    if (!ad || ad->productionCountdown != 0) return false;
    TPlayer* subject = ad->focusPlayer;
    if (ad->stopped || !subject || (subject != player && ai::HasPact(*player, subject))) {
        box->DeleteAd(index);
        // The index is the caller's loop variable. Deleting ad 2 sets it to 1, and the loop's
        // increment brings it back to 2, where the following ad now stands.
        --index;
        return false;
    }
    return true;
}

// Decides anew, on the first day of a round, in which seats each finished ad runs. A seat must
// have the subject's party on its ballot, weigh enough, give the ad positive power and be
// affordable.
void TGameXml::AiScheduleAdRuns(TPlayer* player)
{
    if (!IsFirstDayOfRound() || !player || !player->adCampaigns || !player->candidate || !root) return;
    AdBox* box = player->adCampaigns.get();
    const TLeader* leader = player->candidate.get();
    double committed = 0.0;
    for (int index = 0; index < box->Count(); ++index) {
        if (!AiCheckAd(box, index, player)) continue;
        TAdCampaign* ad = box->GetAd(index);
        // AiCheckAd has just made sure that the ad has a focus player, so only its candidate can
        // be missing here.
        const TParty* subjectParty = ad->focusPlayer->candidate ? ad->focusPlayer->candidate->party : nullptr;
        for (int k = 0; k < root->GetLeafUnitCount(); ++k) {
            TPoliticalUnit* leaf = root->GetLeafUnit(k);
            // A nationwide ad looks at every seat, any other ad only at the seats directly below
            // its unit.
            if (ad->focusUnit != root.get() && leaf->parent != ad->focusUnit) continue;
            // Switched off first, so that a seat failing one of the tests below does not keep the
            // run of an earlier round.
            SetAdRunningInUnit(player, index, leaf, false);
            const TElectionEvent* general = leaf->FindRace(nullptr);
            if (!general || !general->ballot->IsPartyOnBallot(subjectParty)) continue;
            int weight = GetRegionValueAfterVisits(leaf, player, TVisitsCounted::None);
            if (ai::IsWatched(GetOnBallot(player, leaf))) weight = WatchedRegionWeight;
            if (weight < AdWeightToRun || ad->GetPower(player, leaf) <= 0 || !AiSpendingOnPace(player, AdPaceSlack))
                continue;
            // The ad and those before it must together cost less than 30 percent of the funds.
            // With funds of 1,000,000 and 200,000 committed, a cost of 80,000 passes (280,000
            // under 300,000) and one of 120,000 does not.
            SetAdRunningInUnit(player, index, leaf, leader->funds * AdShareOfFunds > ad->GetTotalCost() + committed);
        }
        // Added after the seats are done, so the ad's own cost is not counted twice in the test
        // above.
        committed += ad->GetTotalCost();
    }
}

// Makes room in a full box by deleting finished ads that run in no seat. The count is read again
// for each ad, so deleting stops once there is room: with a limit of 5 and 5 ads, two of them
// idle, only the first idle one goes.
void TGameXml::AiPruneAdTargets(TPlayer* player)
{
    if (!player || !player->adCampaigns || !root) return;
    AdBox* box = player->adCampaigns.get();
    for (int index = 0; index < box->Count(); ++index) {
        const TAdCampaign* ad = box->GetAd(index);
        if (ad->productionCountdown != 0) continue;
        bool running = false;
        for (int k = 0; k < root->GetLeafUnitCount() && !running; ++k) running = ad->IsUnitRunning(root->GetLeafUnit(k));
        if (running || box->Count() < settings.adsPerPlayer) continue;
        box->DeleteAd(index);
        --index;
    }
}

// ---- Money ---------------------------------------------------------------------------------------

void TGameXml::AiTransferFunds(TPlayer* player)
{
    TLeader* leader = player ? player->candidate.get() : nullptr;
    if (!leader || !root) return;
    // The watched seats, counted over the day's entries where the strategy holds every seat.
    TAiDay own(*this, *player);
    TAiDay& day = ai::DayOf(*this, *player, own);
    TElectoralStrategy* strategy = ai::ActiveStrategy(*player);
    // The number of watched seats sets how many transfers may be tried, not where they go: each
    // try below picks its own region, and the same one can come up again.
    const int transfers = strategy && day.HoldsEverySeat(*strategy) ? CountWatched(day.EntriesByRank(*strategy))
                                                                     : CountSelectedRegions(root.get(), player);
    // The pace is tested before every transfer because each one lowers the funds it is measured
    // by.
    for (int k = 0; k < transfers && AiSpendingOnPace(player, TransferPaceSlack); ++k) {
        TPoliticalUnit* region = PickTargetRegion(player);
        TOnBallot* entry = GetOnBallot(player, region);
        if (!entry) continue;
        // Reaching the limit in one region ends the day's transfers altogether. The test comes
        // before the money is added, so with a limit of 250 and steps of 100 the transfers stop at
        // 300.
        if (TransferCapReached(entry->transferredFunds)) return;
        // Both amounts grow by the same step as the leader's funds shrink; transferredFunds is the
        // one the limit is tested against.
        entry->candidateFunds += settings.seatFundsTransferIncrement;
        entry->transferredFunds += settings.seatFundsTransferIncrement;
        leader->ChangeFunds(-settings.seatFundsTransferIncrement, "Transfer Funds");
        AddToDailySummary(player,
                          leader->lastname + " has transferred " +
                              MoneyText(*this, settings.seatFundsTransferIncrement) + " to " +
                              region->description->name + "!",
                          true, TSummaryTag::More);
    }
}

// A maximum of -1 means no limit. Both amounts are compared without their fractions, so 249.9 has
// not reached 250, and a maximum of 0 allows no transfer.
bool TGameXml::TransferCapReached(double transferred) const
{
    if (static_cast<int>(std::trunc(settings.seatFundsMaximumTransfer)) == -1) return false;
    return std::trunc(transferred) >= std::trunc(settings.seatFundsMaximumTransfer);
}

// Compares the share of the advertising period that has passed with the share of the budget spent
// or bound in ads. With 30 of 40 days left, 0.25 has passed; a budget of 1,000,000 with 670,000
// uncommitted has 0.33 committed, which is on pace with a slack of 0.1 but not with 0.
bool TGameXml::AiSpendingOnPace(TPlayer* player, float slack)
{
    const TLeader* leader = player ? player->candidate.get() : nullptr;
    if (!leader) return false;
    // The period is counted from today until the general election starts, and from that start
    // afterwards.
    const TDateTime reference =
        DayNumber(currentDate) < DayNumber(settings.generalElectionStart) ? currentDate : settings.generalElectionStart;
    const int period = GetAdPeriodFrom(reference);
    // A spending period that has already run out leaves nothing to pace.
    if (period <= 0) return true;
    const double elapsed = 1.0 - static_cast<double>(GetAdDaysLeft()) / period;
    // A leader who may raise funds is measured against the starting funds, any other against the
    // party's block grant.
    const double budgetFunds = leader->mayFundraise ? leader->startingFunds : leader->party ? leader->party->blockGrant : 0.0;
    const int budget = static_cast<int>(std::trunc(budgetFunds + 1.0));
    // Every ad in the box is taken off the funds, whatever its state. Money raised can lift the
    // rest above the budget; the committed share then turns negative, which makes the pace easier
    // to keep.
    int uncommitted = static_cast<int>(std::trunc(leader->funds));
    if (player->adCampaigns)
        for (int k = 0; k < player->adCampaigns->Count(); ++k)
            uncommitted = static_cast<int>(std::trunc(uncommitted - player->adCampaigns->GetAd(k)->GetTotalCost()));
    // With no budget to measure against, nothing counts as committed.
    const double committedShare = budget == 0 ? 0.0 : 1.0 - static_cast<double>(uncommitted) / budget;
    return elapsed + slack >= committedShare;
}

// ---- The rival -----------------------------------------------------------------------------------

TPlayer* TGameXml::AiPickRival(TPlayer* player)
{
    TLeader* leader = player ? player->candidate.get() : nullptr;
    if (!leader || !root) return nullptr;
    // One roll in two tries the strongest rival in the national figures. Without such a rival, or
    // when it is an ally, the weighted draw over the seats decides instead.
    if (RandomChance(NationalRivalChance)) {
        const TElectionEvent* national = root->FindRace(nullptr);
        const TLeader* rival = national ? national->seats->figures->GetBestRival(leader, -1) : nullptr;
        if (rival && rival->player && !ai::IsAlly(*player, rival->player)) return rival->player;
    }
    // Every other player has a sum, also allies and players without a candidate; theirs stay at 0
    // because they are not walked as rivals.
    std::vector<std::pair<TPlayer*, double>> sums;
    for (const auto& other : players)
        if (other.get() != player) sums.emplace_back(other.get(), 0.0);
    // Who may be a rival, and how the leader stands with them, is the same in every seat: only
    // the rivals are walked, in the players' order, so every sum takes the same terms in turn.
    struct TRival {
        const TLeader* candidate = nullptr;
        const TParty* party = nullptr;
        double relationFactor = 0.0;
        std::size_t sum = 0;    // the rival's place among the sums
        std::size_t place = 0;  // the player's place among the players
    };
    std::vector<TRival> rivals;
    rivals.reserve(sums.size());
    for (std::size_t place = 0, o = 0; place < players.size(); ++place) {
        TPlayer* other = players[place].get();
        if (other == player) continue;
        // Counts only the other players, in step with the sums. If the acting player is second of
        // three, the third has place 2 but sum 1.
        const std::size_t sum = o++;
        const TLeader* candidate = other->candidate.get();
        const int relation = leader->relations ? leader->relations->GetRelation(other) : 1;
        if (!candidate || ai::IsAlly(*player, other)) continue;
        // The better the relation, the smaller the threat: a relation of 40 gives a factor of 6,
        // and one of 100 or more gives 0.
        rivals.push_back({candidate, candidate->party, std::max(0.0, (100.0 - relation) * 0.1), sum, place});
    }
    // Most seats' local momentum lists hold the players' candidates in player order, so a rival's
    // figure is read at its player's place instead of searched for.
    std::vector<const TLeader*> order;
    order.reserve(players.size());
    for (const auto& each : players) order.push_back(each->candidate.get());
    // Reading by place is used only when no candidate, or missing candidate, comes twice;
    // otherwise a place would not stand for one leader.
    const bool distinct = Distinct(order);
    // Once the nomination is settled the leader's own entry is the party's general entry.
    const TParty* ownParty = leader->party;
    const bool settled = ownParty && ownParty->nominationSettled;
    double total = 0.0;
    // A leader without a party has no seats to walk, so all sums stay at 0.
    const int leaves = ownParty ? root->GetLeafUnitCount() : 0;
    for (int k = 0; k < leaves; ++k) {
        TPoliticalUnit* leaf = root->GetLeafUnit(k);
        const TElectionEvent* general = leaf->FindRace(nullptr);
        if (!general) continue;
        const TBallot& ballot = *general->ballot;
        TOnBallot* partyEntry = ballot.FindPartyEntry(*ownParty);
        // Seats where the leader's own party does not stand add nothing to any rival.
        if (!partyEntry || !partyEntry->onBallot) continue;
        TOnBallot* own = settled ? partyEntry : GetOnBallot(player, leaf);
        const bool watched = own && own->watchlist;
        const TNumberList<double>& momentum = leaf->issues->localMomentum;
        const bool inOrder = distinct && BeginsWithDistinct(momentum, order);
        const TPercentages& figures = *general->seats->figures;
        const int seatTotal = general->seats->seatTotal;
        for (const TRival& rival : rivals) {
            if (!PartyOnBallot(ballot, rival.party)) continue;
            const double local =
                inOrder ? momentum.Entries()[rival.place].number : leaf->issues->GetLocalMomentum(rival.candidate);
            // The rival's threat here; never below 0, so the draw's weights stay weights.
            double value = (TotalShare(figures, rival.candidate) * 5.0 + local * 100.0) * seatTotal;
            // A watched seat counts fifty times. A share of 30, local momentum of 0.2 and 10 seats
            // give (150 + 20) * 10 = 1,700, here 85,000, and with a relation factor of 6 a threat
            // of 510,000.
            if (watched) value *= 50.0;
            value = std::max(0.0, value * rival.relationFactor);
            sums[rival.sum].second += value;
            total += value;
        }
    }
    if (sums.empty()) return nullptr;
    // Smallest first, so that the last entry, the fallback at the end, is the greatest threat.
    std::stable_sort(sums.begin(), sums.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    // The total is capped at the largest int before the conversion, which would otherwise be
    // undefined for a greater sum.
    const int r = random(static_cast<int>(std::trunc(std::min(total, 2147483647.0))));
    double running = 0.0;
    for (const auto& [other, sum] : sums) {
        running += sum;
        // Each rival owns a stretch as long as its sum: with sums of 100 and 300, draws up to 100
        // give the first and higher ones the second. A draw of 0 gives the first entry even if its
        // sum is 0, so callers must check for a pact themselves, as AiChooseTheme does.
        if (r <= running) return other;
    }
    return sums.back().first;
}

// ---- Offers --------------------------------------------------------------------------------------

void TGameXml::RunComputerOffers()
{
    for (const auto& player : players)
        if (player->controller == TController::Computer && !player->outOfRace) AiMakeOffers(player.get());
}

// Lets a candidate who is not leading the primaries give up, either endorsing another or just
// withdrawing. The first roll decides whether to consider it at all; the standings then decide
// how.
void TGameXml::AiMakeOffers(TPlayer* player)
{
    TLeader* leader = player ? player->candidate.get() : nullptr;
    const TParty* party = leader ? leader->party : nullptr;
    if (!party || !leader->relations || !player->primaryPoll) return;
    if (!primariesOn || !IsFirstDayOfRound() || party->GetLeaderCount() <= 1 || !party->convention) return;
    // Eight days before the convention an offer is still possible, seven days before it is not.
    if (DayNumber(party->convention->startDate) - DayNumber(currentDate) <= OfferLastDaysBeforeConvention) return;
    const TPollData& poll = *player->primaryPoll;
    const TSeats* national = poll.FindSeats(nullptr);
    TLeader* first = national ? national->GetCandidateAtRank(1) : nullptr;
    TLeader* second = national ? national->GetCandidateAtRank(2) : nullptr;
    if (!first || !second || first == leader) return;

    const bool firstHuman = first->player && first->player->controller == TController::Human;
    // The front-runner's declared seats as a percentage of the majority: 600 of a needed 1,200
    // give 50, and 100 or more means the nomination is locked up.
    const double lock = 100.0 * poll.GetDeclaredSeats(first, nullptr) / national->GetMajority();
    const int seats1 = poll.GetSeatsInUnit(first, nullptr);
    const int seats2 = poll.GetSeatsInUnit(second, nullptr);
    const double ownPosition = GetLeaderSpectrumPosition(player);

    // From a base of 20, a human front-runner gives 10, or 30 once locked up; a computer
    // front-runner gives 20, or 50 once locked up.
    double chance = GetRefusalBase(player);
    if (firstHuman) chance -= 10.0;
    if (lock >= 100.0) chance += firstHuman ? 20.0 : 30.0;
    if (!RandomChance(chance)) return;

    // An endorsement needs a player still in the race, at most 1 away on the spectrum, with a
    // relation of at least 51. The flag additionally rules out human players.
    const auto acceptable = [&](const TLeader* candidate, bool mustBeComputer) {
        TPlayer* other = candidate->player;
        return other && std::abs(GetLeaderSpectrumPosition(other) - ownPosition) <= 1.0 &&
               leader->relations->GetRelation(other) >= 51 && !other->outOfRace &&
               (!mustBeComputer || other->controller != TController::Human);
    };
    TLeader* endorse = nullptr;
    bool withdraw = false;
    if (second == leader) {
        if (firstHuman) {
            // Against a human front-runner the second candidate can only withdraw, never endorse.
            withdraw = RandomChance(LastResortChance);
        } else if (lock >= 95.0 || RandomChance(LastResortChance)) {
            endorse = acceptable(first, true) ? first : nullptr;
            withdraw = !endorse;
        }
    } else if (seats1 != 0 && static_cast<double>(seats2) / seats1 <= 0.5) {
        // The second has at most half of the front-runner's seats, say 50 against 100, so only the
        // front-runner is considered. With 51 the race counts as open and the second may be
        // endorsed too.
        endorse = acceptable(first, true) ? first : nullptr;
        withdraw = !endorse;
    } else {
        // Without a seat for the front-runner the race is still open, as when the second is close.
        endorse = acceptable(first, true) ? first : acceptable(second, false) ? second : nullptr;
        withdraw = !endorse;
    }
    // Reached with neither choice only by a candidate in second place whose chance did not come
    // up.
    if (!endorse && !withdraw) return;
    // The offer is kept with the leader's own relations. A withdrawal names the front-runner as
    // the other side, since there is no endorsed candidate to name.
    leader->relations->offers.push_back(std::make_unique<TOffer>(leader, endorse ? endorse : first,
                                                                 std::make_unique<TNumberList<int>>(), 0, false, false,
                                                                 endorse != nullptr, withdraw, false, false, false, false));
}
