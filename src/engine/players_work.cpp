/** @file Headquarters upgrades, spies and the vice-leader change. */
#include "engine/players_work.h"

#include <array>
#include <cmath>

#include "data/activities/hq.h"
#include "data/activities/spies.h"
#include "data/entities/activities_schedule.h"
#include "data/entities/leader.h"
#include "data/entities/party.h"
#include "data/entities/player.h"
#include "data/entities/relations.h"
#include "data/entities/vice_leader.h"
#include "data/game/game_xml.h"
#include "helpers/money.h"
#include "helpers/number_helpers.h"
#include "platform/conversions.h"

namespace {

// Carries out a player's orders on headquarters strengths, spies and the vice-leader, and words
// the texts shown for them. Strengths are addressed by an index shared by the name table, the
// field table and each leader's strengthUpgrades, so the three must keep one order. Upgrade, spy
// and swap orders check their conditions before they change state and return a code, sometimes
// with a message. The question functions use the same tests as the orders they belong to and are
// meant to be asked first. SwapViceLeader works out a charge but leaves PIPs and energy untouched.
constexpr std::array<const char*, CampaignStrengthCount> StrengthNames = {
    "Command Strength",     "Strategic Strength", "Ads Strength",     "Spin Strength",
    "Fundraising Strength", "Research Strength",  "Polling Strength", "Ground Strength"};

// Pointers to members let one index pick the field on whichever leader is passed; entry 2 here is
// ads_strength, as in the names above.
constexpr std::array<double TLeader::*, CampaignStrengthCount> StrengthFields = {
    &TLeader::command_strength,     &TLeader::strategic_strength, &TLeader::ads_strength,
    &TLeader::spin_strength,        &TLeader::fundraising_strength, &TLeader::research_strength,
    &TLeader::polling_strength,     &TLeader::ground_strength};

bool Known(int strength) { return strength >= 0 && strength < CampaignStrengthCount; }

TStrengthUpgrade* Upgrade(TLeader& leader, int strength)
{
    return Known(strength) ? &leader.strengthUpgrades[static_cast<std::size_t>(strength)] : nullptr;
}

/** The points a level takes: the scenario's time unit for each level above the next. */
int PointsNeeded(const TGameXml& game, double level)
{
    // With a time unit of 4, level 2.5 takes 4 times 3.5, or 14 points, so a higher level costs
    // more than a lower one.
    return static_cast<int>(std::trunc(game.settings.upgradeTime * (level + 1.0)));
}

}  // namespace

std::string CampaignStrengthName(int strength)
{
    return Known(strength) ? StrengthNames[static_cast<std::size_t>(strength)] : std::string();
}

double CampaignStrengthLevel(const TLeader& leader, int strength)
{
    return Known(strength) ? leader.*StrengthFields[static_cast<std::size_t>(strength)] : 0.0;
}

std::string CampaignStrengthLine(const TGameXml& game, const TLeader& leader, int strength)
{
    if (!Known(strength)) return std::string();
    const double level = CampaignStrengthLevel(leader, strength);
    std::string line = CampaignStrengthName(strength) + ": " + FloatToStr(level);
    const TStrengthUpgrade& upgrade = leader.strengthUpgrades[static_cast<std::size_t>(strength)];
    // An upgrade whose commitments were all cancelled keeps its progress and is still shown. At
    // level 2 with a time unit of 4, 5 points and 2 a day read (5/12 x2).
    if (upgrade.inProgress || upgrade.progress != 0) {
        line += " (" + IntToStr(upgrade.progress) + "/" + FloatToStr(game.settings.upgradeTime * (level + 1.0));
        if (upgrade.inProgress) line += " x" + IntToStr(upgrade.pointsPerDay);
        line += ")";
    }
    return line;
}

TWorkResult<TUpgradeOrder> CommitStrengthUpgrade(const TGameXml& game, TPlayer& current, TPlayer& viewed,
                                                 int strength)
{
    using Order = TWorkResult<TUpgradeOrder>;
    if (&viewed != &current) return Order(TUpgradeOrder::OtherPlayer, "Cannot upgrade for another player!");
    TLeader* leader = current.candidate.get();
    TStrengthUpgrade* upgrade = leader ? Upgrade(*leader, strength) : nullptr;
    if (!upgrade) return Order(TUpgradeOrder::OtherPlayer);
    if (upgrade->inProgress && upgrade->pointsPerDay >= MaxUpgradeCommitments)
        return Order(TUpgradeOrder::AtMostThree, "Max. CPs per turn is 3!");
    const double level = CampaignStrengthLevel(*leader, strength);
    if (level >= 5.0) return Order(TUpgradeOrder::AtMaximum, "Already at maximum!");
    const int cost = game.settings.upgradeCommandPointsPerTime;
    const int turns = PointsNeeded(game, level);
    // A cost of nothing is always affordable; otherwise the headquarters must cover it whole.
    const bool affordable =
        cost <= 0 || (current.headquarters && current.headquarters->GetAffordableCPs(cost, false) != 0);
    if (!affordable)
        return Order(TUpgradeOrder::NotEnoughCPs, "Not enough CPs! Increasing " + CampaignStrengthName(strength) +
                                                      " requires " + IntToStr(cost) + " per turn for " +
                                                      IntToStr(turns) + " turns.");
    // CPs are spent after the last refusal, so a rejected order costs nothing.
    if (current.headquarters && cost > 0) current.headquarters->SpendCPs(cost);
    upgrade->inProgress = true;
    ++upgrade->pointsPerDay;
    return Order(TUpgradeOrder::Committed);
}

void CancelStrengthUpgrade(const TGameXml& game, TPlayer& viewed, int strength)
{
    TLeader* leader = viewed.candidate.get();
    TStrengthUpgrade* upgrade = leader ? Upgrade(*leader, strength) : nullptr;
    // Only a running upgrade has a commitment to take back; anything else would refund CPs never spent.
    if (!upgrade || !upgrade->inProgress || upgrade->pointsPerDay < 1) return;
    --upgrade->pointsPerDay;
    // Neither this nor a new commitment resets the progress, so points already gathered stay.
    if (upgrade->pointsPerDay < 1) upgrade->inProgress = false;
    // Mirrors the payment in CommitStrengthUpgrade: one commitment returns one cost, and a free
    // upgrade returns nothing.
    if (viewed.headquarters && game.settings.upgradeCommandPointsPerTime > 0)
        viewed.headquarters->RefundCPs(game.settings.upgradeCommandPointsPerTime);
}

namespace {

// Callers dereference current.spies right after this passes, so the null test must stay part of
// it.
bool MayOrderSpy(const TGameXml& game, const TPlayer& current, const TPlayer& target)
{
    return &current != &target && game.settings.spiesOn && current.spies;
}

}  // namespace

std::string SpyOrderQuestion(const TGameXml& game, const TPlayer& current, const TPlayer& target)
{
    // OrderSpy acts as a toggle, so a pending spy means the next order would cancel it; an empty
    // string means there is nothing to confirm.
    if (!MayOrderSpy(game, current, target) || !current.spies->HasPendingSpyAt(&target)) return std::string();
    return "Are you sure you want to cancel spy creation?";
}

TWorkResult<TSpyOrder> OrderSpy(const TGameXml& game, TPlayer& current, TPlayer& target)
{
    using Order = TWorkResult<TSpyOrder>;
    if (!MayOrderSpy(game, current, target)) return Order(TSpyOrder::NotAllowed);
    SpiesBox& box = *current.spies;
    // Tested before the limit so that a pending spy can be called off even when the target is at
    // its maximum.
    if (box.HasPendingSpyAt(&target)) {
        box.RemoveSpy(box.IndexOfPendingSpyAt(&target));
        return Order(TSpyOrder::CalledOff);
    }
    if (box.CountAt(&target) < SpiesBox::MaxSpiesPerTarget && box.AddSpy(&target)) return Order(TSpyOrder::Placed);
    return Order(TSpyOrder::Full, "You cannot create any more spies for this player.");
}

std::vector<std::string> SpyRowTexts(const TGameXml& game, const TPlayer& current, const TPlayer& target)
{
    std::vector<std::string> rows;
    if (!current.spies) return rows;
    for (int k = 0; k < current.spies->GetSpyCount(); ++k) {
        const TSpy* spy = current.spies->GetSpy(k);
        if (!spy || spy->target != &target) continue;
        const std::string cost = MoneyText(game.settings.currencySymbol, spy->costPerTurn) + "/turn";
        // Before infiltration the chance shown is the spy's own; afterwards it is the scenario's
        // daily risk of being caught.
        rows.push_back(spy->infiltrated ? "Spy: " + cost + ", " + FloatToStr(game.settings.spyCaughtChancePerDay) +
                                              "% chance caught per day"
                                        : "Spy: " + IntToStr(spy->chance) + "% chance of infiltration, " + cost);
    }
    return rows;
}

bool MayChangeViceLeader(const TGameXml& game, const TPlayer& current)
{
    return game.primariesOn && current.candidate && current.candidate->nominationLocked && !current.runningMateChosen;
}

bool MayGoWithoutViceLeader(const TPlayer& current)
{
    return current.candidate && current.candidate->party && !current.candidate->party->nominationSettled;
}

// Once fastForwardEnded is set, this bars another start; StartFastForward itself tests none of
// these conditions.
bool MayFastForward(const TGameXml& game, const TPlayer* player)
{
    return player && game.primariesOn && player->candidate && player->candidate->nominationLocked &&
           !player->fastForwardEnded;
}

void StartFastForward(TPlayer& player)
{
    player.controller = TController::Computer;
    player.fastForward = true;
}

std::vector<TViceLeader*> AvailableViceLeaders(const TPlayer& current)
{
    std::vector<TViceLeader*> list;
    const TParty* party = current.candidate ? current.candidate->party : nullptr;
    if (!party) return list;
    for (const auto& vice : party->viceLeaders)
        if (vice.get() != current.runningMate.get()) list.push_back(vice.get());
    return list;
}

int ViceLeaderCost(const TPlayer& current)
{
    return current.runningMate ? current.runningMate->politicalPointsCost : 0;
}

namespace {

/** The chosen vice-leader's PIP cost beyond the one at the opening, and the leader's PIPs to pay it. */
struct TViceLeaderPrice {
    int cost = 0;
    int pips = 0;
    // A cheaper choice has a negative cost and is never short, since pips is never below zero.
    bool ShortOfPips() const { return pips - cost < 0; }
};

// Choosing a cost of 8 after 5 at the opening is priced at 3.
TViceLeaderPrice ViceLeaderPrice(const TLeader& leader, const TViceLeader& chosen, int costAtOpening)
{
    // A leader the PIP list does not name has none to spend.
    return {chosen.politicalPointsCost - costAtOpening,
            leader.relations ? std::max(leader.relations->GetPIPs(&leader), 0) : 0};
}

}  // namespace

std::string ViceLeaderSwapQuestion(const TPlayer& current, const TViceLeader* chosen, int costAtOpening)
{
    const TLeader* leader = current.candidate.get();
    // Priced the same way as in SwapViceLeader, so the warning appears when the swap would charge
    // energy.
    if (!leader || !leader->party || !chosen || !ViceLeaderPrice(*leader, *chosen, costAtOpening).ShortOfPips())
        return std::string();
    return "You do not have sufficient PIPs. Your Energy Points will be adjusted to compensate. Do you wish to "
           "continue?";
}

TViceLeaderSwap SwapViceLeader(TPlayer& current, TViceLeader* chosen, TViceLeaderCharge& charge, int costAtOpening)
{
    TLeader* leader = current.candidate.get();
    TParty* party = leader ? leader->party : nullptr;
    if (!leader || !party) return TViceLeaderSwap::Declined;
    // Ownership moves back to the list, leaving runningMate null; the home party is read first
    // because the move empties the pointer.
    const auto giveBack = [&] {
        // The vice-leader it replaces goes back to its party's list (kept even when an id repeats).
        if (!current.runningMate) return;
        TParty* home = current.runningMate->party ? current.runningMate->party : party;
        current.runningMate->player = nullptr;
        home->viceLeaders.push_back(std::move(current.runningMate));
    };
    if (!chosen) {
        giveBack();
        // Going without refunds the opening cost: 5 at the opening gives a charge of -5 PIPs and
        // no energy.
        charge = {-costAtOpening, 0};
        return TViceLeaderSwap::Dropped;
    }
    const TViceLeaderPrice price = ViceLeaderPrice(*leader, *chosen, costAtOpening);
    TViceLeaderCharge next;
    if (price.ShortOfPips()) {
        next.pips = price.pips;
        // Each missing PIP becomes 50 energy: a price of 8 with 5 PIPs held charges 5 PIPs and 150
        // energy.
        next.energy = (price.cost - price.pips) * 50;
    } else {
        next.pips = price.cost;
    }
    TParty* from = chosen->party ? chosen->party : party;
    // Taken out before anything else changes: if the party does not hold this vice-leader, the
    // current running mate and the charge stay as they were.
    std::unique_ptr<TViceLeader> taken = from->RemoveViceLeader(chosen);
    if (!taken) return TViceLeaderSwap::Declined;
    giveBack();
    // Replaces the earlier charge instead of adding to it, as prices are measured from the
    // opening: costs of 5, then 8, then 6 end at 1, not 4.
    charge = next;
    taken->player = &current;
    taken->schedule = std::make_unique<TActivities>(&current);
    // giveBack must have run by now, or this assignment would destroy the former running mate.
    current.runningMate = std::move(taken);
    return TViceLeaderSwap::Taken;
}
