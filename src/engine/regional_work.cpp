/** @file The regional work orders and the private-poll order. */
#include "engine/regional_work.h"

#include <algorithm>
#include <cmath>

#include "data/activities/hq.h"
#include "data/entities/election_event.h"
#include "data/entities/leader.h"
#include "data/entities/party.h"
#include "data/entities/political_unit.h"
#include "data/game/game_xml.h"
#include "helpers/money.h"
#include "helpers/number_helpers.h"
#include "platform/conversions.h"
#include "platform/date_time.h"
#include "platform/text.h"

namespace {

/** A cost of nothing is always affordable; otherwise the headquarters must cover it whole. */
bool Affordable(const TPlayer& player, int cost)
{
    // A zero or negative cost passes even for a player without a headquarters. A positive cost
    // needs one, so a null pointer here ends in a refusal and is not dereferenced.
    if (cost <= 0) return true;
    return player.headquarters && player.headquarters->GetAffordableCPs(cost, false) != 0;
}

// Takes the cost without testing it again, so callers must pass Affordable first. Without a
// headquarters, or for a cost of zero or less, nothing is taken, which fits the free case
// Affordable lets through.
void Spend(TPlayer& player, int cost)
{
    if (player.headquarters && cost > 0) player.headquarters->SpendCPs(cost);
}

// Counterpart of Spend, with the same guards. No record is kept here of what was paid, so each
// cancel has to name the same amount its start spent.
void Refund(TPlayer& player, int amount)
{
    if (player.headquarters && amount > 0) player.headquarters->RefundCPs(amount);
}

// Reads one candidate strength through a pointer to member, so a single helper serves strategic,
// command, ground and polling strength. A player without a candidate counts as 0.0.
double Strength(const TPlayer& player, double TLeader::*field)
{
    return player.candidate ? player.candidate.get()->*field : 0.0;
}

}  // namespace

bool SitsElectionOut(const TPoliticalUnit& unit)
{
    const TElectionEvent* general = unit.FindRace(nullptr);
    return general && general->offYear;
}

std::vector<TPoliticalUnit*> UnitsToPick(TPoliticalUnit& root, TUnitChoice choice)
{
    std::vector<TPoliticalUnit*> units;
    // CollectUnits fills a separate list first, and the filter then copies from it in the same
    // order. A unit without a general race stays in, because SitsElectionOut is false for it.
    if (choice == TUnitChoice::EveryLevel) {
        std::vector<TPoliticalUnit*> all;
        root.CollectUnits(all);
        for (TPoliticalUnit* unit : all)
            if (!SitsElectionOut(*unit)) units.push_back(unit);
        return units;
    }
    // The root goes in untested, so this list holds at least one unit even when the root's own
    // race is off-year.
    units.push_back(&root);
    for (int k = 0; k < root.GetLeafUnitCount(); ++k) {
        TPoliticalUnit* leaf = root.GetLeafUnit(k);
        // Stricter than the EveryLevel branch: a leaf must have a general race to be offered. With
        // leaves A (race on), B (off-year) and C (no race), the list is the root and A. A null
        // leaf is skipped as well.
        const TElectionEvent* general = leaf ? leaf->FindRace(nullptr) : nullptr;
        if (general && !general->offYear) units.push_back(leaf);
    }
    return units;
}

std::string RegionWordInText(const TGameXml& game)
{
    return LowerCase(game.settings.seatWord);
}

double PartyRegionalMomentum(const TPoliticalUnit& region, const TParty& party)
{
    // The values are summed, not averaged: candidates at 1.5 and -0.5 give 1.0. A party without
    // candidates gives 0, like a region without issues.
    double momentum = 0.0;
    if (region.issues)
        for (const TLeader* leader : party.candidates) momentum += region.issues->GetLocalMomentum(leader);
    return momentum;
}

TFootsoldiers RegionFootsoldiers(const TOnBallot& entry, const TPoliticalUnit& region, const TParty* party)
{
    TFootsoldiers footsoldiers;
    footsoldiers.count = entry.groundLevel;
    // The governor's party has the state's own people on the ground besides.
    if (party && region.description && party->id == region.description->governorParty) ++footsoldiers.count;
    // Must follow the governor's increment, so that the extra footsoldiers count towards power
    // too. With groundLevel 2, the governor's party and a GetStrength of 4, count is 3 and power
    // 12.
    footsoldiers.power = footsoldiers.count * entry.GetStrength();
    return footsoldiers;
}

// The shared test behind CancelQuestion, CancelPolling and CancelBallotWork. Work that starts or
// ends through other fields has to be reflected here, or those three will treat it as nothing to
// cancel.
bool MayCancel(const TOnBallot& entry, TRegionalWork work)
{
    switch (work) {
    case TRegionalWork::Targeting: return entry.targeted || entry.targeting;
    case TRegionalWork::OrgStrength: return entry.strengthUpgrade || entry.strength > 0;
    case TRegionalWork::Ground: return entry.groundOperation || entry.groundLevel > 0;
    case TRegionalWork::Polling: return entry.pollingActive || entry.pollingSetUp;
    // Ballot work has no level to remove, so only a drive under way counts; an entry already on
    // the ballot has nothing to cancel.
    case TRegionalWork::BallotWork: return entry.ballotDrive;
    }
    return false;
}

// The refusals all come before Spend, so a refused order leaves both the CPs and the entry as they
// were.
TWorkOutcome StartTargeting(TGameXml& game, TPlayer& player, TOnBallot& entry)
{
    const int cost = game.settings.targetingCommandPointsPerTurnToCreate;
    if (entry.targeted) return Told("Already Targeted!");
    if (entry.targeting) return Told("Already Targeting!");
    if (!Affordable(player, cost))
        return Told("Not enough CPs! Targeting requires " + IntToStr(cost) + " per turn for 5 turns.");
    Spend(player, cost);
    entry.targeting = true;
    // Assigned, not added, so progress left from a stopped targeting is overwritten. A strategic
    // strength of 3.7 starts the count at 3, and no candidate starts it at 0.
    entry.targetingProgress = static_cast<int>(std::trunc(Strength(player, &TLeader::strategic_strength)));
    return {};
}

std::string CancelQuestion(const TGameXml& game, const TOnBallot& entry, TRegionalWork work)
{
    // With this guard passed, each case below needs to test only one flag: if an increase is not
    // under way, for example, a level above 0 must be what remains to cancel.
    if (!MayCancel(entry, work)) return std::string();
    switch (work) {
    case TRegionalWork::Targeting:
        if (entry.targeted) return "Region currently targeted. Do you wish to untarget?";
        return "You are currently targeting this region. Do you wish to stop targeting (if so, you will lose any "
               "progress in targeting this " +
               RegionWordInText(game) + ")?";
    case TRegionalWork::OrgStrength:
        if (entry.strengthUpgrade) return "Are you sure you want to cancel increasing Organizational Strength?";
        return "Are you sure you want to remove a level of Organizational Strength?";
    case TRegionalWork::Ground:
        if (entry.groundOperation) return "Are you sure you want to cancel building Grounds Ops?";
        return "Are you sure you want to remove a level of Grounds Ops?";
    case TRegionalWork::Polling:
        return "This will turn polling off for this " + RegionWordInText(game) + ". Are you sure?";
    // A ballot drive passes the guard and still ends in the empty string, so callers cannot read
    // an empty question as proof that there is nothing to cancel. MayCancel answers that.
    case TRegionalWork::BallotWork: break;
    }
    return std::string();
}

void CancelTargeting(TGameXml& game, TPlayer& player, TOnBallot& entry)
{
    if (entry.targeted) {
        entry.targeted = false;
    } else if (entry.targeting) {
        // Gives back one turn's cost, the same setting StartTargeting spent, however far the
        // progress has come.
        Refund(player, game.settings.targetingCommandPointsPerTurnToCreate);
        entry.targeting = false;
    }
}

TWorkOutcome StartOrgStrength(TGameXml& game, TPlayer& player, TOnBallot& entry)
{
    const int cost = game.settings.organisationCommandPointsPerTurnToCreate;
    const int level = entry.strength;
    // The whole level is compared with a fractional strength: at command strength 2.5, level 2 may
    // still rise but level 3 may not. Without a candidate the strength is 0, so even level 0
    // counts as the maximum.
    if (level < Strength(player, &TLeader::command_strength) && !entry.strengthUpgrade) {
        if (!Affordable(player, cost))
            return Told("Not enough CPs! Increasing Organizational Strength requires " + IntToStr(cost) +
                        " per turn for " + IntToStr(level + 5) + " turns.");
        Spend(player, cost);
        entry.strengthUpgrade = true;
        // A targeted region starts one step ahead. The value is assigned, so nothing carries over
        // from an earlier increase.
        entry.strengthUpgradeProgress = entry.targeted ? 1 : 0;
        return {};
    }
    // The condition above fails for two reasons. A running increase is reported first, whatever
    // the level is.
    if (entry.strengthUpgrade) return Told("Already increasing Organizational Strength!");
    return Told("Already at max. Organizational Strength! Increase campaign's Command Strength to allow for "
                "increase in local Organizational Strength beyond current level.");
}

void CancelOrgStrength(TGameXml& game, TPlayer& player, TOnBallot& entry)
{
    // One call undoes one thing, and the increase under way goes first. At strength 2 with an
    // increase running, the first cancel leaves 2 and refunds, the second leaves 1 without a
    // refund. The test for above 0 keeps the level from going negative.
    if (entry.strengthUpgrade) {
        Refund(player, game.settings.organisationCommandPointsPerTurnToCreate);
        entry.strengthUpgrade = false;
        entry.strengthUpgradeProgress = 0;
    } else if (entry.strength > 0) {
        --entry.strength;
    }
}

TGroundStart StartGroundOperation(TGameXml& game, TPlayer& player, TOnBallot& entry)
{
    const int cost = game.settings.groundCommandPointsPerTurnToCreate;
    // This test comes first, so an entry already building gets the same answer even at the top
    // level or with no CPs left.
    if (entry.groundOperation) return TGroundStart::AlreadyBuilding;
    if (entry.groundLevel >= MaxFootsoldierLevel) return TGroundStart::AtMaximum;
    if (!Affordable(player, cost)) return TGroundStart::NotEnoughCPs;
    Spend(player, cost);
    entry.groundOperation = true;
    // Unlike targeting, progress here is added to what the entry already holds. From 0 in a
    // targeted region with ground strength 2.6, it goes to 1, then 3.6, and is cut to 3.
    if (entry.targeted) ++entry.groundProgress;
    entry.groundProgress =
        static_cast<int>(std::trunc(entry.groundProgress + Strength(player, &TLeader::ground_strength)));
    return TGroundStart::Started;
}

TWorkOutcome StartGround(TGameXml& game, TPlayer& player, TOnBallot& entry)
{
    switch (StartGroundOperation(game, player, entry)) {
    case TGroundStart::AtMaximum: return Told("Footsoldiers level is already at maximum!");
    case TGroundStart::NotEnoughCPs:
        return Told("Not enough CPs! Building Ground Ops requires " +
                    IntToStr(game.settings.groundCommandPointsPerTurnToCreate) + " CP per turn for " +
                    IntToStr(game.settings.groundTurnsToCreate) + " turns.");
    // A request while building is already under way gets the same empty outcome as a start.
    // Callers that need to tell them apart use StartGroundOperation directly.
    case TGroundStart::Started:
    case TGroundStart::AlreadyBuilding: break;
    }
    return {};
}

void CancelGround(TGameXml& game, TPlayer& player, TOnBallot& entry)
{
    if (entry.groundOperation) {
        Refund(player, game.settings.groundCommandPointsPerTurnToCreate);
        entry.groundOperation = false;
        // The reset is needed because StartGroundOperation adds to this value; otherwise a restart
        // would inherit the cancelled progress.
        entry.groundProgress = 0;
    } else if (entry.groundLevel > 0) {
        --entry.groundLevel;
    }
}

TWorkOutcome StartPolling(TGameXml& game, TPlayer& player, TOnBallot& entry)
{
    if (entry.pollingActive || entry.pollingSetUp) return Told("Already Polling!");
    // The cost is a literal 1 in the test, the Spend, the notice and the refund in CancelPolling,
    // so all of them must change together.
    if (!Affordable(player, 1)) return Told("Not enough CPs! Building Polling requires 1 CP per turn for 5 turns.");
    Spend(player, 1);
    entry.pollingSetUp = true;
    if (entry.targeted) ++entry.pollingProgress;
    // Remembers the day of the set-up, which CancelPolling compares with the current date to
    // decide on the refund.
    entry.pollingDate = game.currentDate;
    const double polling = Strength(player, &TLeader::polling_strength);
    const int error = game.PollErrorAt(polling);
    // Success is told as well, so a notice from this method does not by itself mean a refusal.
    return Told("Tracking polling turned on for this " + RegionWordInText(game) +
                ". Polls are issued daily (without, is weekly). Takes 5 turns with initial 1 CP to set up." +
                " Costs " + MoneyText(game.settings.currencySymbol, game.settings.pollCostPerSeat) +
                " per turn once set up." + " Polls become ± " + IntToStr(error) +
                "%. (Without polling, polls are ± " + IntToStr(game.settings.initialSeatMargin) + "%.)" +
                " Also gives a " + FloatToStr(polling) + "% chance per turn of an Insight.");
}

void CancelPolling(TGameXml& game, TPlayer& player, TOnBallot& entry)
{
    if (!MayCancel(entry, TRegionalWork::Polling)) return;
    // A set-up begun today has not been paid for by a turn yet, so its CP comes back.
    if (!entry.pollingActive && DayNumber(entry.pollingDate) == DayNumber(game.currentDate)) Refund(player, 1);
    // These resets must stay below the refund test, which reads pollingActive and pollingDate.
    entry.pollingActive = false;
    entry.pollingSetUp = false;
    entry.pollingProgress = 0;
    entry.pollingDate = 0;
}

TWorkOutcome StartBallotWork(TPlayer& player, TOnBallot& entry, bool primariesView)
{
    const TParty* party = player.candidate ? player.candidate->party : nullptr;
    // A player without a candidate or party skips this refusal, as does the primaries view.
    if (!primariesView && party && party->GetLeaderCount() > 1)
        return Told("Can't work on party ballot until are the only nominee for party!");
    // An entry already on the ballot, or with a drive under way, is passed over silently, so a
    // second press does not pay twice.
    if (!entry.onBallot && !entry.ballotDrive && Affordable(player, 1)) {
        Spend(player, 1);
        entry.ballotDrive = true;
    }
    return {};
}

void CancelBallotWork(TPlayer& player, TOnBallot& entry)
{
    // Only work under way is given back; a second press takes nothing more.
    if (!MayCancel(entry, TRegionalWork::BallotWork)) return;
    Refund(player, 1);
    entry.ballotDrive = false;
}

TWorkOutcome ToggleScandalSpin(TPlayer& player, TOnBallot& entry)
{
    bool& spinning = entry.spinScandal;
    // Taking the spin back needs no CP test, so it works even when the turn's points are used up.
    if (spinning) {
        Refund(player, 1);
        spinning = false;
    } else if (Affordable(player, 1)) {
        Spend(player, 1);
        spinning = true;
    } else {
        return Told("Not enough CPs! Spinning local scandal requires 1 CP.");
    }
    return {};
}

TWorkResult<TPrivatePollOrder> OrderPrivatePolling(TGameXml& game, TPlayer& player)
{
    using Order = TWorkResult<TPrivatePollOrder>;
    const int cost = game.primariesOn ? 3 : 1;
    // DayOfWeek counts from Sunday as 1, which makes Monday 2.
    const bool monday = DayOfWeek(game.currentDate) == 2;
    if (!monday && DayNumber(game.currentDate) != DayNumber(game.settings.startDate))
        return Order(TPrivatePollOrder::NotThisDay,
                     "Private polling can only be ordered on a Monday or on the first day of the campaign. "
                     "Nothing has been bought.");
    // One order buys one poll: a second before it is taken would pay for nothing.
    if (player.privateNationalPollOrdered)
        return Order(TPrivatePollOrder::AlreadyOrdered,
                     "Private polling has already been ordered for the next poll. Nothing has been bought.");
    // The day, a waiting order and the cost are tested in that order, all before Spend, so a
    // refusal changes nothing.
    if (!Affordable(player, cost)) return Order(TPrivatePollOrder::NotEnoughCPs, "Not enough CPs!");
    Spend(player, cost);
    player.privateNationalPollOrdered = true;
    Order ordered(TPrivatePollOrder::Ordered, "Private polling initiated. The next poll will contain accurate "
                                              "information (+- " +
                                                  IntToStr(game.settings.privatePollMargin) + "%).");
    // Adds the second notice to the same result, after the one given at construction.
    ordered.Notice("Once the private poll is completed, you will also see percentages in brackets on the main "
                   "screen. These are the public poll (and possibly inaccurate) numbers.");
    return ordered;
}
