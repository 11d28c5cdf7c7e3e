/** @file The count of election night: copies of the game's results, reported a little per tick. */
#include "engine/election_night.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "data/entities/election_event.h"
#include "data/entities/leader.h"
#include "data/entities/party.h"
#include "data/entities/percentages.h"
#include "data/entities/player.h"
#include "data/entities/political_unit.h"
#include "data/entities/relations.h"
#include "data/entities/seats.h"
#include "data/game/game_xml.h"
#include "helpers/number_helpers.h"
#include "platform/date_time.h"
#include "platform/text.h"

/** One unit's part of the count: its votes still to come, what it has reported, its seats led. */
struct TElectionNight::TUnitCount {
    // Borrowed from the game's unit tree, which must outlive the count.
    TPoliticalUnit* unit = nullptr;
    /** None for the nation, which only sums. */
    std::unique_ptr<TPercentages> pending;
    // Starts as an emptied copy of the race's result, so counting leaves the game's own seats
    // untouched. Seats receive votes here; regions and the nation are rebuilt from their seats.
    std::unique_ptr<TSeats> reported;
    // Taken once from the full result before any vote moves, cut to a whole number. It is the base
    // of the percentage reporting and stays 0 for the nation.
    int totalVotes = 0;
    // Seconds since midnight, on the same scale as the clock.
    int closeSeconds = 0;
    // Goes down once per tick after the polls close and keeps falling below zero, so a finished
    // seat is recognised by a value under 1, not by exactly 0.
    int ticksLeft = TicksPerSeat;
    /** Seats: the candidates whose party stands on the ballot here. Regions: their seats' indices. */
    std::vector<TLeader*> onBallot;
    // Positions in seats_, which is filled in the constructor and not reordered afterwards.
    std::vector<int> seatIndices;
    /** Per candidate, in candidate order. */
    std::vector<int> seatsLed;
    /** Seats: how often the seat has reported, and its reported votes in the other view as of then. */
    int reports = 0;
    std::unique_ptr<TPercentages> otherView;
    // No report count is negative, so -1 keeps an unused other view from being taken as current.
    int otherViewReports = -1;
};

namespace {

// These values also index the three-element arrays of moved votes, which are handed on in the
// order committed, leaning, undecided. Changing the order or the values would put votes in the
// wrong column.
constexpr int Components[] = {vcCommitted, vcLeaning, vcUndecided};

// Hands back a reference into the figures, not a copy. Any component other than the first two ends
// up at the undecided list.
TNumberList<double>& RawList(TPercentages& figures, int component)
{
    switch (component) {
    case vcCommitted: return figures.rawCommitted;
    case vcLeaning: return figures.rawLeaning;
    default: return figures.rawUndecided;
    }
}

double RawValue(TPercentages& figures, const TLeader* candidate, int component)
{
    TNumberList<double>& list = RawList(figures, component);
    const int k = list.IndexOfObject(candidate);
    return k < 0 ? 0.0 : list.GetNumber(k);
}

/**
 * RawValue for a seat's figures, looked for first at a place: a seat's raw lists are built by
 * adds that keep each candidate once, so a candidate found there is the one a search finds.
 */
double RawValueAt(TPercentages& figures, int place, const TLeader* candidate, int component)
{
    TNumberList<double>& list = RawList(figures, component);
    // The place is a hint taken from another list of the same figures. When it does not fit, the
    // search below still finds the right value, so a wrong hint costs time and not correctness.
    if (list.HasObjects() && place < list.Count && list.GetObject(place) == candidate) return list.GetNumber(place);
    return RawValue(figures, candidate, component);
}

/** A copy of the race's seat result with nothing reported and no seats given yet. */
std::unique_ptr<TSeats> EmptyCopy(TElectionEvent* race)
{
    // The copy is made even when there is no race or no result, so a unit's reported seats can be
    // used without a null test.
    auto copy = std::make_unique<TSeats>(race);
    if (race && race->seats) copy->Assign(*race->seats);
    copy->figures->Clear();
    copy->Reset();
    return copy;
}

}  // namespace

// One shared object lives for the whole program and is returned by reference, so a replaced
// function takes effect for later callers. Results copes with either function being unset.
TNightScoring& NightScoring()
{
    // The goal is judged and the score taken on the counted result, not on the poll.
    static TNightScoring scoring{
        [](TGameXml& game, TPlayer& player, const TGovernment& government) {
            return game.IsPartyGoalReached(&player, false, false, &government);
        },
        [](TGameXml& game, TPlayer& player, const TGovernment& government) {
            return game.CalculateScore(&player, false, nullptr, &government);
        }};
    return scoring;
}

TElectionNight::TElectionNight(TGameXml& game) : game_(game), nation_(game.root.get())
{
    // This order is fixed for the night: seatsLed and settledSeats_ are indexed by position in
    // candidates_, so adding or removing a candidate later would shift the numbers to someone
    // else.
    for (const auto& player : game_.players)
        if (player && !player->outOfRace && player->candidate) candidates_.push_back(player->candidate.get());
    const std::size_t n = candidates_.size();
    settledSeats_.assign(n, 0);
    // Without a nation there are no regions, seats or national count, which is why later methods
    // test nationCount_ and accept empty lists.
    if (!nation_) return;

    nationCount_ = std::make_unique<TUnitCount>();
    nationCount_->unit = nation_;
    nationCount_->reported = EmptyCopy(nation_->FindRace(nullptr));
    nationCount_->seatsLed.assign(n, 0);
    nationCount_->closeSeconds = CloseTimeToSeconds(nation_->description ? nation_->description->pollCloseTime : 0);
    // The map holds plain pointers to objects owned by unique pointers. Moving such an owner into
    // a vector does not move the object, so the addresses stay good.
    byUnit_[nation_] = nationCount_.get();

    for (int r = 0; r < nation_->GetSubUnitCount(); ++r) {
        auto region = std::make_unique<TUnitCount>();
        region->unit = nation_->GetSubUnit(r);
        TElectionEvent* race = region->unit->FindRace(nullptr);
        // Copied because the count draws votes out of a seat's pending figures, and the game's
        // result must survive that. A region's copy is not drawn from; it supplies the total.
        if (race && race->seats) region->pending = std::make_unique<TPercentages>(*race->seats->figures);
        else region->pending = std::make_unique<TPercentages>(nullptr);
        region->totalVotes = static_cast<int>(region->pending->columnSum);
        region->reported = EmptyCopy(race);
        region->closeSeconds = CloseTimeToSeconds(region->unit->description ? region->unit->description->pollCloseTime : 0);
        region->seatsLed.assign(n, 0);
        byUnit_[region->unit] = region.get();
        regions_.push_back(std::move(region));
    }

    const int leaves = nation_->GetLeafUnitCount();
    for (int k = 0; k < leaves; ++k) {
        TPoliticalUnit* leaf = nation_->GetLeafUnit(k);
        // A nation without units below it could be its own leaf; counting it as a seat would mix
        // its summed figures with a seat's reporting.
        if (!leaf || leaf == nation_) continue;
        auto seat = std::make_unique<TUnitCount>();
        seat->unit = leaf;
        TElectionEvent* race = leaf->FindRace(nullptr);
        if (race && race->seats) seat->pending = std::make_unique<TPercentages>(*race->seats->figures);
        else seat->pending = std::make_unique<TPercentages>(nullptr);
        seat->totalVotes = static_cast<int>(seat->pending->columnSum);
        seat->reported = EmptyCopy(race);
        seat->closeSeconds = CloseTimeToSeconds(leaf->description ? leaf->description->pollCloseTime : 0);
        seat->seatsLed.assign(n, 0);
        // Parties are known on the ballot by their id; a party without an entry moves no votes.
        for (TLeader* candidate : candidates_) {
            // A missing race, ballot or party gives no entry. Such a candidate stays off the list
            // that ReportVotes goes through and so receives no votes here.
            const TOnBallot* entry = race && race->ballot && candidate->party
                                         ? race->ballot->FindPartyEntry(*candidate->party) : nullptr;
            if (entry && entry->onBallot) seat->onBallot.push_back(candidate);
        }
        // A seat straight under the nation is its own region, so it reports like any other.
        TPoliticalUnit* top = leaf;
        while (top->parent && top->parent != nation_) top = top->parent;
        // Read before the seat is appended at the end of the loop body, so the size is the very
        // position the seat will take.
        const int index = static_cast<int>(seats_.size());
        for (auto& region : regions_)
            if (region->unit == top) region->seatIndices.push_back(index);
        // A seat straight under the nation is found as a region for its figures (the same sums).
        seatByUnit_[leaf] = seat.get();
        // For a seat directly under the nation byUnit_ keeps the region's entry made earlier. Find
        // therefore answers with the region and FindSeat with the seat, and the two must not be
        // swapped.
        if (leaf->parent != nation_) byUnit_[leaf] = seat.get();
        seats_.push_back(std::move(seat));
    }
}

// Defined here because the unique pointers to TUnitCount can be destroyed only where that type is
// complete.
TElectionNight::~TElectionNight() = default;

// Splits a clock time written as one number: 2030 gives 20 hours and 30 minutes, 72000 + 1800 =
// 73800 seconds.
int TElectionNight::CloseTimeToSeconds(int hhmm) { return hhmm / 100 * 3600 + hhmm % 100 * 60; }

TElectionNight::TUnitCount* TElectionNight::Find(const TPoliticalUnit* unit) const
{
    const auto found = byUnit_.find(unit);
    return found == byUnit_.end() ? nullptr : found->second;
}

TElectionNight::TUnitCount* TElectionNight::FindSeat(const TPoliticalUnit* unit) const
{
    const auto found = seatByUnit_.find(unit);
    return found == seatByUnit_.end() ? nullptr : found->second;
}

// Has to run before the first Tick, which derives the clock step from the start time set here.
// Votes already moved from pending to reported are not put back.
void TElectionNight::InitElectionNight()
{
    majority_ = nation_ ? nation_->GetGeneralMajority() : 1;
    callMadeOnce_ = false;
    nightOver_ = false;
    // The night opens at the nation's own closing time, so a seat that closes at or before it
    // begins to report on the first tick.
    startTime_ = clock_ = lastUpdated_ = nationCount_ ? nationCount_->closeSeconds : 0;
    governing_ = nullptr;
    tickCounter_ = 0;
}

void TElectionNight::SetClockStep(int countInterval)
{
    lastClosing_ = -1;
    int latest = 0;
    for (int k = 0; k < static_cast<int>(seats_.size()); ++k) {
        // The strict comparison keeps the first of several seats closing at the same time, and a
        // closing time of 0 can not be chosen.
        if (seats_[k]->closeSeconds > latest) {
            latest = seats_[k]->closeSeconds;
            lastClosing_ = k;
        }
    }
    if (lastClosing_ < 0) {
        // No seat has a closing time: there is no clock to count on, so every seat reports in full
        // on this first tick and the night ends with it.
        noClosingTimes_ = true;
        // The next decrement brings this to 0, the step at which ReportVotes moves everything
        // still pending.
        for (auto& seat : seats_) seat->ticksLeft = 1;
        secondsPerTick_ = 0;
        return;
    }
    const int remaining = latest - clock_;
    const int interval = countInterval > 0 ? countInterval : NormalCountInterval;
    // The interval is in milliseconds. If the count comes to 120 ticks and 10800 seconds remain to
    // the last close, the clock advances 90 seconds a tick; the lower bound of 1 prevents a
    // division by zero.
    const int ticks = std::max(1, static_cast<int>(SecondsOfCount / (interval * 0.001)));
    // A clock that would stand still (or run backwards) never reaches the last seat's close.
    secondsPerTick_ = remaining <= 0 ? 0 : std::max(1, remaining / ticks);
}

// The order matters: the clock decides which seats report, the regional and national sums need
// those reports, and the party totals need the result. True comes back only on the tick that first
// calls the election.
bool TElectionNight::Tick(int countInterval)
{
    ++tickCounter_;
    // The step is fixed once, on the first tick; an interval passed to a later tick has no effect
    // on the clock.
    if (tickCounter_ == 1) SetClockStep(countInterval);
    clock_ += secondsPerTick_;
    ReportVotes();
    AggregateReportedVotes();
    lastUpdated_ = clock_;
    return RefreshParties();
}

void TElectionNight::ReportVotes()
{
    for (auto& seat : seats_) {
        if (clock_ < seat->closeSeconds) continue;
        --seat->ticksLeft;
        // The counter has already been lowered, so the step that reaches 0 still reports and the
        // ones after it stop here.
        if (seat->ticksLeft < 0) continue;
        sumsCurrent_ = false;
        // Makes the stored other view of this seat outdated, since SetPreferentialView compares
        // this number with the one it noted.
        ++seat->reports;
        TPercentages& pending = *seat->pending;
        TPercentages& reported = *seat->reported->figures;
        // The first report lists every candidate on the ballot, with nothing moved if need be, so
        // the seat has a leader from the moment its polls close; later a zero move changes nothing.
        const bool firstReport = seat->ticksLeft == TicksPerSeat - 1;
        for (TLeader* candidate : seat->onBallot) {
            const double f = seat->ticksLeft == 0 ? 1.0 : random(10) * 0.1;
            // Each column's move reads only its own column, so all three are worked out first.
            double moved[3] = {};
            // Stays true on the last step even for columns with nothing left, so the final report
            // goes through the combined move below.
            bool everyColumn = true;
            for (int component : Components) {
                const double value = RawValue(pending, candidate, component);
                // With 1000 votes pending, f at 0.5 and 4 ticks left, trunc(1000 * 0.5 / 4) moves
                // 125 whole votes. The last step takes the value as it is, which sweeps up what
                // truncation left behind and avoids dividing by zero.
                moved[component] = seat->ticksLeft == 0 ? value : std::trunc(value * f / seat->ticksLeft);
                if (moved[component] == 0.0 && seat->ticksLeft != 0) everyColumn = false;
            }
            if (everyColumn) {
                // The three columns added one after the other, with one column sum each.
                const double taken[3] = {-moved[vcCommitted], -moved[vcLeaning], -moved[vcUndecided]};
                pending.AddRawColumns(candidate, taken);
                reported.AddRawColumns(candidate, moved);
                continue;
            }
            for (int component : Components) {
                if (moved[component] == 0.0 && seat->ticksLeft != 0 && !firstReport) continue;
                // The same amount leaves pending and enters reported, so a candidate's votes in
                // the two together stay constant through the night.
                pending.AddVotes(-moved[component], candidate, component, true, 0, false);
                reported.AddVotes(moved[component], candidate, component, true, 0, false);
            }
        }
        // The shares follow from the raw lists alone, so one recomputation per seat is enough.
        pending.Recompute(pending.mode);
        reported.Recompute(reported.mode);
    }
}

void TElectionNight::AggregateReportedVotes()
{
    // Rebuilds the target from its seats instead of adding the newest votes, so it can be repeated
    // at will without counting anything twice.
    auto sumInto = [this](TUnitCount& target, const std::vector<int>& indices) {
        TSeats& sums = *target.reported;
        sums.Reset();
        // The emptied copy may still carry the race's own seat numbers, and a repeated call finds
        // the previous sums. Both must go before the seats are added.
        sums.seatTotal = sums.allocated = sums.remaining = 0;
        sums.figures->Clear();
        for (int index : indices) {
            TSeats& from = *seats_[static_cast<std::size_t>(index)]->reported;
            TPercentages& seatFigures = *from.figures;
            // The total list names the candidates of the seat, and the position in it serves as
            // the hint for finding the same candidate in the three columns.
            for (int k = 0; k < seatFigures.rawTotal.Count; ++k) {
                auto* candidate = static_cast<TLeader*>(seatFigures.rawTotal.GetObject(k));
                // What adding the three columns one after the other gives; the column sum once at the end.
                const double amounts[3] = {RawValueAt(seatFigures, k, candidate, vcCommitted),
                                           RawValueAt(seatFigures, k, candidate, vcLeaning),
                                           RawValueAt(seatFigures, k, candidate, vcUndecided)};
                sums.figures->AddRawColumnsToSum(candidate, amounts);
            }
            sums.seatTotal += from.seatTotal;
            sums.allocated += from.allocated;
            sums.remaining += from.remaining;
        }
        // Closes the additions made without a column sum; the shares are recomputed after that
        // because they depend on it.
        sums.figures->FinishSum();
        sums.figures->Recompute(sums.figures->mode);
    };
    for (auto& region : regions_) sumInto(*region, region->seatIndices);
    // The nation is summed directly from the seats, not from the regions, so its figures do not
    // depend on the regions' sums being ready.
    if (nationCount_) {
        std::vector<int> all(seats_.size());
        for (std::size_t k = 0; k < all.size(); ++k) all[k] = static_cast<int>(k);
        sumInto(*nationCount_, all);
    }
    // Tells RefreshParties that the sums match the reports so far, until ReportVotes next moves a
    // seat.
    sumsCurrent_ = true;
}

void TElectionNight::CountSeatsLed()
{
    const std::size_t n = candidates_.size();
    auto indexOf = [this](const TLeader* leader) {
        const auto at = std::find(candidates_.begin(), candidates_.end(), leader);
        // Gives -1 for a leader who is not a candidate of the night, so that seats led by such a
        // leader are credited to nobody.
        return at == candidates_.end() ? -1 : static_cast<int>(at - candidates_.begin());
    };
    for (auto& seat : seats_) {
        // Cleared before the closing test, so a seat whose polls are open shows no seats led for
        // anyone.
        seat->seatsLed.assign(n, 0);
        if (clock_ < seat->closeSeconds) continue;
        TSeats& reported = *seat->reported;
        if (reported.method == TSeatMethod::Proportional) {
            // The seat's own allocation at the votes reported so far, as the count allocates it.
            reported.Reset();
            reported.AllocateProportional(-1);
            for (std::size_t c = 0; c < n; ++c) seat->seatsLed[c] = reported.GetSeats(candidates_[c]);
            continue;
        }
        // Outside proportional seats the leader takes the whole seat total: one of 3 seats adds 3.
        // The rank follows the view the figures are in, so switching views can change who is
        // credited.
        const int c = indexOf(reported.figures->GetCandidateAtRank(1));
        if (c >= 0) seat->seatsLed[static_cast<std::size_t>(c)] = reported.seatTotal;
    }
    if (!nationCount_) return;
    nationCount_->seatsLed.assign(n, 0);
    // Regions are summed from their seats and the nation from the regions. A seat directly under
    // the nation enters once, through the region that stands for it.
    for (auto& region : regions_) {
        region->seatsLed.assign(n, 0);
        for (int index : region->seatIndices)
            for (std::size_t c = 0; c < n; ++c) region->seatsLed[c] += seats_[static_cast<std::size_t>(index)]->seatsLed[c];
        for (std::size_t c = 0; c < n; ++c) nationCount_->seatsLed[c] += region->seatsLed[c];
    }
}

void TElectionNight::SetPreferentialView(TFiguresMode mode)
{
    // A view follows from the raw votes alone. Each refresh with preferences turns every seat to
    // the preferential view and back, so a seat keeps its other view until it reports again.
    for (auto& seat : seats_) {
        TSeats& reported = *seat->reported;
        TPercentages& shown = *reported.figures;
        // Figures already in the view are what recomputing them would give.
        if (shown.mode == mode) continue;
        // The stored view is reused only if it is the one wanted and the seat has not reported
        // since; otherwise its shares would belong to an older count.
        if (seat->otherView && seat->otherView->mode == mode && seat->otherViewReports == seat->reports) {
            // The margin is stored beside the figures, so it is carried over to the set about to
            // be shown. Without this the swap would bring back the margin from when that set was
            // put aside.
            seat->otherView->marginClass = shown.marginClass;
            seat->otherView->marginText = shown.marginText;
            // The swap needs the pointer inside the const-propagating wrapper. The set shown until
            // now becomes the stored one, and a reference to the figures taken before the call
            // then no longer points to what is shown.
            std::swap(std::experimental::get_underlying(reported.figures), seat->otherView);
            continue;
        }
        if (seat->otherView) {
            seat->otherView->Assign(shown);
            // Set explicitly because the next switch decides by this mode whether the stored
            // figures can be used.
            seat->otherView->mode = shown.mode;
        } else {
            seat->otherView = std::make_unique<TPercentages>(shown);
        }
        seat->otherViewReports = seat->reports;
        // Comes after the outgoing view has been saved; recomputing first would overwrite the very
        // figures to be kept.
        shown.Recompute(mode);
    }
}

void TElectionNight::SetViewOn(bool on)
{
    // Remembered because each refresh under preferences ends by returning the seats to this view.
    // The seats led are recounted for display, while the settled seats behind the call stay as
    // they are.
    viewOn_ = on;
    SetPreferentialView(on ? TFiguresMode::Preferential : TFiguresMode::Plain);
    AggregateReportedVotes();
    CountSeatsLed();
}

// Counts the seats for the call first, then restores the chosen view for display, so seatsLed and
// settledSeats_ may differ afterwards.
bool TElectionNight::RefreshParties()
{
    const bool preferences = game_.settings.preferences;
    // With preferences the call and the government always count preferential seats. The sums
    // add the seats' raw votes, which no view changes: they are made again only after a report.
    if (preferences && !viewOn_) {
        SetPreferentialView(TFiguresMode::Preferential);
        if (!sumsCurrent_) AggregateReportedVotes();
    }
    CountSeatsLed();
    // Kept apart at this point because the second count further down overwrites seatsLed. The
    // party totals, the call and the government read this snapshot.
    for (std::size_t c = 0; c < candidates_.size(); ++c)
        settledSeats_[c] = nationCount_ ? nationCount_->seatsLed[c] : 0;
    // The three steps build on each other: coalition totals are summed from the party seats, and
    // the call is judged on the coalition totals.
    CollectPartySeats();
    SumCoalitionSeats();
    const bool called = CheckElectionCall();
    if (preferences) {
        SetPreferentialView(viewOn_ ? TFiguresMode::Preferential : TFiguresMode::Plain);
        if (!sumsCurrent_) AggregateReportedVotes();
        // Recounted after the switch, so that the map and the tables show the leaders of the view
        // the player has chosen.
        CountSeatsLed();
    }
    return called;
}

int TElectionNight::SettledSeats(const TLeader* candidate) const
{
    const auto at = std::find(candidates_.begin(), candidates_.end(), candidate);
    return at == candidates_.end() ? 0 : settledSeats_[static_cast<std::size_t>(at - candidates_.begin())];
}

void TElectionNight::CollectPartySeats()
{
    government::CollectPartySeats(game_, [this](const TLeader* c) { return SettledSeats(c); }, partySeats_);
}

void TElectionNight::SumCoalitionSeats()
{
    government::SumCoalitionSeats(partySeats_, [this](const TLeader* c) { return SettledSeats(c); },
                                  coalitionTotals_);
}

// A leader without an entry of his own in the totals gets 0, which makes Results fall back to his
// own seats.
int TElectionNight::CoalitionTotal(const TLeader* candidate) const
{
    const int k = coalitionTotals_.IndexOfObject(candidate);
    return k < 0 ? 0 : coalitionTotals_.GetNumber(k);
}

bool TElectionNight::CheckElectionCall()
{
    if (!CountComplete() || coalitionTotals_.Count == 0) return false;
    // The first entry is read as the strongest, so this relies on the order in which
    // SumCoalitionSeats leaves the totals.
    auto* top = static_cast<TLeader*>(coalitionTotals_.GetObject(0));
    // Reaching the majority is enough: with 170 needed, a total of 170 is called and 169 is not.
    if (coalitionTotals_.GetNumber(0) < majority_ || !top) return false;
    // The winner is fixed at the first call; later ticks may pass through here again without
    // replacing the governing player.
    if (!electionCalled_) governing_ = top->player;
    electionCalled_ = true;
    if (callMadeOnce_) return false;
    callMadeOnce_ = true;
    return true;
}

bool TElectionNight::CountComplete() const
{
    if (seats_.empty()) return tickCounter_ >= 1;
    if (lastClosing_ < 0) return noClosingTimes_ && tickCounter_ >= 1;
    // One seat can speak for the others: they start with the same number of ticks and close no
    // later than this one, so when it has finished they have too.
    return seats_[static_cast<std::size_t>(lastClosing_)]->ticksLeft < 1;
}

int TElectionNight::RunToEnd()
{
    int ticks = 0;
    // The first tick is made outside the loop because it sets the clock step and the last closing
    // seat, and the bound below is worked out from both.
    if (tickCounter_ == 0 && !CountComplete()) {
        Tick();
        ++ticks;
    }
    // The clock moves at least a second a tick while a seat is still to close, so the last seat
    // closes within this many ticks and reports within its own ticks after that.
    const TUnitCount* last = lastClosing_ < 0 ? nullptr : seats_[static_cast<std::size_t>(lastClosing_)].get();
    // With 7200 seconds to go at 90 a tick this gives 80 + 1 = 81, the extra one covering a
    // remainder. The inner lower bound avoids a division by zero when the clock stands still.
    const int toClose = last ? std::max(0, last->closeSeconds - clock_) / std::max(1, secondsPerTick_) + 1 : 0;
    const int bound = ticks + toClose + TicksPerSeat + 1;
    while (!CountComplete() && ticks < bound) {
        Tick();
        ++ticks;
    }
    return ticks;
}

TPlayer* TElectionNight::ChooseGoverningParty() const
{
    return government::ChooseGoverningParty(candidates_, [this](const TLeader* c) { return SettledSeats(c); },
                                            majority_);
}

// Put together from the settled seats and the current governing player, so before a call or
// EndOfNight it names no government.
TGovernment TElectionNight::Government() const
{
    TGovernment settled;
    settled.governing = governing_;
    // A call is made only on a majority; a government the hung-parliament rule found has none.
    settled.majority = governing_ && electionCalled_;
    // The party seats are those of the last refresh, so the opposition reflects the same count as
    // the call.
    settled.opposition = government::LargestPartyOutside(partySeats_, governing_);
    return settled;
}

// Meant for after the count: it settles the government when no call was made and opens Results,
// which stays empty until this has run.
std::vector<std::string> TElectionNight::EndOfNight()
{
    std::vector<std::string> messages;
    const auto& names = game_.settings.politicalNames;
    const std::string nation = nation_ && nation_->description ? nation_->description->name : std::string();
    if (!electionCalled_) {
        messages.push_back("No one has an absolute majority of seats!");
        messages.push_back("The " + names.appointedBy + " must select the next " + names.position + " of " +
                           names.institution + " ...");
        governing_ = ChooseGoverningParty();
        // A chosen player without a candidate can not be named in the message, so it is treated
        // like no choice and leads to another election.
        if (governing_ && governing_->candidate) {
            const TLeader& c = *governing_->candidate;
            messages.push_back("The " + (c.party ? c.party->nameNoun : std::string()) + " party prevails! The " +
                               names.appointedBy + " selects " + c.firstname + " " + c.lastname + " as the next " +
                               UpperCase(names.position) + " OF " + UpperCase(nation) + "!");
        } else {
            governing_ = nullptr;
            messages.push_back("The " + names.appointedBy +
                               " is unable to find a leader for a workable government! Therefore, another election "
                               "is called!");
        }
    }
    messages.push_back("Election night is now over. Click the close button to quit.");
    nightOver_ = true;
    return messages;
}

std::string TElectionNight::CallAnnouncement() const
{
    // Reads the same first entry as CheckElectionCall, so the name announced is that of the leader
    // who was called.
    const TLeader* top = coalitionTotals_.Count > 0 ? static_cast<TLeader*>(coalitionTotals_.GetObject(0)) : nullptr;
    const std::string nation = nation_ && nation_->description ? nation_->description->name : std::string();
    return UpperCase(top ? top->lastname : std::string()) + " IS THE NEXT " +
           UpperCase(game_.settings.politicalNames.position) + " OF " + UpperCase(nation) + "!";
}

std::string TElectionNight::WelcomeText() const
{
    int year = 0, month = 0, day = 0;
    DecodeDate(game_.currentDate, year, month, day);
    return "WELCOME TO ELECTION NIGHT  -  " + std::to_string(year) + "  -  CLICK ON A REGION TO VIEW INFORMATION";
}

// ---- Queries ---------------------------------------------------------------------------------

int TElectionNight::GetSeatsLed(const TPoliticalUnit* unit, const TLeader* candidate) const
{
    const TUnitCount* count = Find(unit);
    const auto at = std::find(candidates_.begin(), candidates_.end(), candidate);
    if (!count || at == candidates_.end()) return 0;
    // These are the seats in the view now shown; SettledSeats gives the numbers that the call
    // rests on.
    return count->seatsLed[static_cast<std::size_t>(at - candidates_.begin())];
}

TSeats* TElectionNight::FindReportedSeats(const TPoliticalUnit* unit) const
{
    const TUnitCount* count = Find(unit);
    return count ? count->reported.get() : nullptr;
}

TPercentages* TElectionNight::FindPendingVotes(const TPoliticalUnit* unit) const
{
    // The seat is asked first because a unit directly under the nation has two entries, and the
    // region's pending copy keeps its full votes while the seat's runs down.
    const TUnitCount* seat = FindSeat(unit);
    if (seat) return seat->pending.get();
    const TUnitCount* count = Find(unit);
    return count ? count->pending.get() : nullptr;
}

int TElectionNight::TotalVotes(const TPoliticalUnit* unit) const
{
    const TUnitCount* count = Find(unit);
    return count ? count->totalVotes : 0;
}

int TElectionNight::TicksLeft(const TPoliticalUnit* unit) const
{
    const TUnitCount* seat = FindSeat(unit);
    // Answers 0 for a unit that is not a seat as well as for a seat just finished, so IsSeat has
    // to be asked before reading it as finished.
    return seat ? seat->ticksLeft : 0;
}

bool TElectionNight::IsSeat(const TPoliticalUnit* unit) const { return FindSeat(unit) != nullptr; }

bool TElectionNight::RegionFullyCounted(const TPoliticalUnit* region) const
{
    const TUnitCount* count = Find(region);
    if (!count) return false;
    // A region without seats counts as complete, since nothing in it is left to report.
    for (int index : count->seatIndices)
        if (seats_[static_cast<std::size_t>(index)]->ticksLeft > 0) return false;
    return true;
}

int TElectionNight::CloseSeconds(const TPoliticalUnit* unit) const
{
    const TUnitCount* count = Find(unit);
    if (count) return count->closeSeconds;
    // Units between region and seat have no count of their own, so their closing time is read from
    // the description, with 0 when there is none.
    return CloseTimeToSeconds(unit && unit->description ? unit->description->pollCloseTime : 0);
}

bool TElectionNight::PollsClosed(const TPoliticalUnit* unit) const { return clock_ >= CloseSeconds(unit); }

const TPoliticalUnit* TElectionNight::LastClosingSeat() const
{
    return lastClosing_ < 0 ? nullptr : seats_[static_cast<std::size_t>(lastClosing_)]->unit;
}

TCallStatus TElectionNight::CallStatus(const TPoliticalUnit* unit) const
{
    // Only a seat can be won. A region or the nation stays at winning or too close however much
    // has been counted, because the tick test alone would pass for them from the start.
    if (IsSeat(unit) && PollsClosed(unit) && TicksLeft(unit) < 1) return TCallStatus::Won;
    if (!PollsClosed(unit)) return TCallStatus::PollsOpen;
    TSeats* reported = FindReportedSeats(unit);
    if (!reported) return TCallStatus::TooClose;
    // A tie in the margin class is what makes a unit too close to call; other margins name the
    // leader as winning.
    return reported->figures->GetMarginClass() == TMarginClass::Tie ? TCallStatus::TooClose : TCallStatus::Winning;
}

std::string TElectionNight::CallStatusText(TCallStatus status, const TLeader* leader)
{
    const std::string abbreviation = UpperCase(leader && leader->party ? leader->party->abbreviation : std::string());
    switch (status) {
    case TCallStatus::PollsOpen: return "POLLS STILL OPEN";
    case TCallStatus::TooClose: return "TOO CLOSE TO CALL";
    case TCallStatus::Winning: return abbreviation + " WINNING";
    case TCallStatus::Won: return abbreviation + " WON";
    }
    return "";
}

std::string TElectionNight::StatusLine(const TPoliticalUnit* unit) const
{
    TSeats* reported = FindReportedSeats(unit);
    // Without seats at stake there is nothing to win, and the line stays blank.
    if (!reported || reported->seatTotal == 0) return "";
    const TLeader* leader = reported->figures->GetCandidateAtRank(1);
    const TCallStatus status = CallStatus(unit);
    if (status == TCallStatus::Won) return CallStatusText(status, leader);
    if (status == TCallStatus::PollsOpen)
        return "POLLS STILL OPEN.  Polls Close @ " + FormatClock(CloseSeconds(unit), false);
    std::string text = CallStatusText(status, leader);
    if (unit != nation_) {
        const int total = TotalVotes(unit);
        const double whole = std::trunc(reported->figures->columnSum);
        // 450 reported of 1200 votes is 37.5 and shows as 38, since halves round away from zero.
        // An empty total gives 0 instead of dividing by it.
        const int percent = total == 0 ? 0 : static_cast<int>(std::round(whole / total * 100.0));
        text += " - " + std::to_string(percent) + "% REPORTING";
    }
    return text;
}

std::string TElectionNight::FormatClock(int seconds, bool withSeconds)
{
    // Wraps any number of seconds into one day, negative ones included: 90000 becomes 3600 and
    // shows as 1:00 AM.
    const int inDay = ((seconds % 86400) + 86400) % 86400;
    const int hours = inDay / 3600, minutes = inDay / 60 % 60, secs = inDay % 60;
    // Midnight and noon have remainder 0 and are shown as 12; 73800 seconds is hour 20 and becomes
    // 8:30 PM.
    const int shown = hours % 12 == 0 ? 12 : hours % 12;
    auto two = [](int v) { return (v < 10 ? "0" : "") + std::to_string(v); };
    std::string text = std::to_string(shown) + ":" + two(minutes);
    if (withSeconds) text += ":" + two(secs);
    return text + (hours < 12 ? " AM" : " PM");
}

void TElectionNight::SortRegionCandidates(const TPoliticalUnit* unit, std::vector<TLeader*>& list) const
{
    // Cleared before the tests, so a unit without a result or without seats leaves the list empty
    // instead of holding the previous unit's candidates.
    list.clear();
    TSeats* reported = FindReportedSeats(unit);
    if (!reported || !unit || unit->GetGeneralSeatTotal() == 0) return;
    TNumberList<int> order;
    TPercentages& figures = *reported->figures;
    // Ordered by reported votes cut to whole numbers, so candidates less than one vote apart may
    // compare as equal.
    for (int k = 0; k < figures.rawTotal.Count; ++k)
        order.Add(static_cast<int>(figures.rawTotal.GetNumber(k)), figures.rawTotal.GetObject(k));
    order.Sort(TSortDirection::Descending);
    for (int k = 0; k < order.Count; ++k) list.push_back(static_cast<TLeader*>(order.GetObject(k)));
}

double TElectionNight::NationalVote(const TLeader* candidate) const
{
    if (!nationCount_) return 0.0;
    const TPercentages& figures = *nationCount_->reported->figures;
    // The share of undecided votes is added on top of the total column's share, so a candidate's
    // national figure includes both.
    return figures.GetShare(candidate, vcTotal, 1) + figures.GetShare(candidate, vcUndecided, 1);
}

std::vector<TNightResult> TElectionNight::Results() const
{
    std::vector<TNightResult> results;
    // Before EndOfNight the governing player may still be open, and a score taken then would rest
    // on an unsettled government.
    if (!nightOver_) return results;
    TNightScoring& scoring = NightScoring();
    const TGovernment settled = Government();
    for (const auto& player : game_.players) {
        if (!player || !IsLocalHuman(player.get()) || !player->candidate) continue;
        const bool governs = player.get() == governing_;
        const bool goal = scoring.goalReached && scoring.goalReached(game_, *player, settled);
        // A player gets a result for reaching the party goal or for governing; one of the two is
        // enough.
        if (!goal && !governs) continue;
        const double score = scoring.score ? scoring.score(game_, *player, settled) : -1.0;
        // A score of -1 means there is nothing to show, and an unset scoring function is given the
        // same value so that it is skipped too.
        if (static_cast<int>(score) == -1) continue;
        const TLeader& c = *player->candidate;
        TNightResult result;
        result.player = player.get();
        result.score = static_cast<int>(score);
        result.female = c.sex == 1;
        result.name = c.firstname + " " + c.lastname;
        result.totalSeats = nation_->GetGeneralSeatTotal();
        result.seats = SettledSeats(&c);
        double vote = NationalVote(&c);
        // The coalition replaces the player's own figures only when it holds more seats: with 90
        // of his own and a total of 120 he is shown 120, and the partners' votes are added to
        // match.
        if (c.relations && c.relations->HasCoalition() && CoalitionTotal(&c) > result.seats) {
            result.seats = CoalitionTotal(&c);
            std::vector<TPlayer*> partners;
            c.relations->ListCoalitionPartners(partners);
            for (const TPlayer* partner : partners)
                if (partner && partner->candidate) vote += NationalVote(partner->candidate.get());
        }
        // Rounded after the partners are added, so fractions are not lost one by one: 31.4 + 8.4 =
        // 39.8 shows as 40, where rounding each first would give 39.
        result.votePercent = static_cast<int>(RoundToDecimals(vote, 0));
        result.governs = governs;
        result.portraitPath = game_.scenarioFolder + "party_images/candidates/" + c.image_small;
        results.push_back(std::move(result));
    }
    return results;
}
