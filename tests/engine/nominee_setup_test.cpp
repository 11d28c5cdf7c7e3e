/**
 * @file A nominee made ready for the general election: the computer's and the human's alike, the
 * vice-leader's charge within what is held, what the primaries come to for a player, and the day
 * the block grant is offered.
 */
#include <gtest/gtest.h>

#include "data/activities/hq.h"
#include "data/entities/relations.h"
#include "engine/nominee_setup.h"
#include "platform/date_time.h"
#include "support/test_world.h"

namespace {

/** What the set-up leaves on a nominee. */
struct TReady {
    double funds;
    bool mayFundraise;
    bool grantAccepted;
    int pips;
    bool handled;
    // Defaulted, so a field added to the struct joins the comparison by itself. The funds are
    // compared exactly, which holds here because the figures in use are whole numbers.
    bool operator==(const TReady&) const = default;
};

// Reads the PIPs from the leader's own relations under the leader itself, so the leader must have
// a relations object. The aggregate follows the order of the fields above; swapping two bools
// there would still compile and mix up the results.
TReady ReadyOf(const TLeader& leader)
{
    return {leader.funds, leader.mayFundraise, leader.blockGrantAccepted, leader.relations->GetPIPs(&leader),
            leader.nominationHandled};
}

// Gives a world the figures that both ways of preparing a nominee start from. It writes only the
// current funds; a test that depends on startingFunds has to set that itself.
void Arrange(TTestWorld& world, double grant, double funds, double partyFunds)
{
    world.blue->blockGrant = grant;
    world.blue->funds = partyFunds;
    world.ann->funds = funds;
    // No background fundraising: the computer weighs the grant against the funds held.
    world.ann->mayFundraise = false;
    world.ann->command_strength = 3.7;
}

}  // namespace

TEST(NomineeSetup, TheHumanNomineeIsMadeReadyAsTheComputersIsForTheSameChoice)
{
    // The first grant, 1000, beats the 200 held and is accepted; 100 and 0 are refused. The
    // party's 50 plays no part in that comparison, only in what a refusal leaves.
    const struct {
        double grant, funds, partyFunds;
    } cases[] = {{1000, 200, 50}, {100, 200, 50}, {0, 200, 50}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.grant);
        // Each side gets a world of its own, since preparing a nominee changes its funds and flags
        // and a second run would start from the first one's results.
        TTestWorld computer;
        Arrange(computer, c.grant, c.funds, c.partyFunds);
        computer.ann->player->controller = TController::Computer;
        computer.game.PrepareComputerNominee(computer.ann, computer.blue);

        TTestWorld human;
        Arrange(human, c.grant, c.funds, c.partyFunds);
        // The human's answer is passed in, while the computer decides for itself. Giving the
        // outcome of grant > funds here makes both take the same choice, so any remaining
        // difference comes from the preparation.
        PrepareNominee(*human.ann, *human.blue, c.grant > c.funds);

        EXPECT_EQ(ReadyOf(*human.ann), ReadyOf(*computer.ann));
        // An accepted grant replaces the money instead of adding to it: 1000, not 1250. A refusal
        // adds the party's funds to the nominee's: 200 + 50 = 250.
        const TReady expected{c.grant > c.funds ? c.grant : c.funds + c.partyFunds, false, c.grant > c.funds, 18, true};
        // Checked against fixed figures as well, because two preparations that went wrong in the
        // same way would still equal each other.
        EXPECT_EQ(ReadyOf(*human.ann), expected);
    }
}

TEST(NomineeSetup, ACandidateWithoutMoneyOfItsOwnStartsWithWhatThePartyGivesIt)
{
    // With nothing to start from, the party's 250 counts as the starting money after a refusal,
    // and the 900 grant does after an acceptance. A candidate who began with 400 keeps that
    // figure.
    const struct {
        double starting, grant;
        bool accept;
        double startingAfter;
    } cases[] = {{0, 0, false, 250}, {0, 900, true, 900}, {0, 900, false, 250}, {400, 0, false, 400}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.starting << " " << c.grant << " " << c.accept);
        TTestWorld world;
        Arrange(world, c.grant, c.starting, 250);
        // Arrange has set the current funds to the same figure; the starting funds are a separate
        // field and the one this test is about.
        world.ann->startingFunds = c.starting;
        SettleBlockGrant(*world.ann, *world.blue, c.accept);
        EXPECT_EQ(world.ann->startingFunds, c.startingAfter);
    }
}

TEST(NomineeSetup, AViceLeadersChargeNeverTakesMorePipsThanTheNomineeHolds)
{
    // The charge stops at what is held: 12 against 5 leaves 0, not -7. A balance already below
    // zero is left as it is, so -3 stays -3 and is neither lowered further nor raised to 0.
    const struct {
        int held, charge, after;
    } cases[] = {{20, 6, 14}, {20, 20, 0}, {5, 12, 0}, {-3, 4, -3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.charge);
        TTestWorld world;
        TLeader& ann = *world.ann;
        // AddPIPs changes the balance by an amount, so the difference from the present balance is
        // added to arrive at the wanted figure.
        ann.relations->AddPIPs(&ann, c.held - ann.relations->GetPIPs(&ann));
        ann.energy = 100;
        CompleteNomination(world.game, *ann.player, c.charge, 30);
        EXPECT_EQ(ann.relations->GetPIPs(&ann), c.after);
        // The energy part is taken in full in each case, 100 - 30 = 70, even where the PIP part
        // was cut down to what was held.
        EXPECT_EQ(ann.energy, 70);
    }
}

TEST(NomineeSetup, WhatThePrimariesComeToForAPlayer)
{
    // Each row gets one step further than the one before. Without primaries the answer is Open
    // even for a settled party with a nominee; after that come an unsettled party, a settled one
    // with another winner, a win, and a win already handled.
    const struct {
        bool primaries, settled, nominee, prepared;
        TPrimariesResult result;
    } cases[] = {
        {false, true, true, false, TPrimariesResult::Open},  {true, false, false, false, TPrimariesResult::Open},
        {true, true, false, false, TPrimariesResult::Lost},  {true, true, true, false, TPrimariesResult::Won},
        {true, true, true, true, TPrimariesResult::Prepared},
    };
    for (const auto& c : cases) {
        TTestWorld world;
        world.game.primariesOn = c.primaries;
        // Settlement is read from the party, while being the nominee and having been handled
        // belong to the leader, so both objects must be kept in step when a nomination ends.
        world.blue->nominationSettled = c.settled;
        world.ann->nominee = c.nominee;
        world.ann->nominationHandled = c.prepared;
        EXPECT_EQ(ReadPrimariesResult(world.game, *world.ann->player), c.result)
            << c.primaries << c.settled << c.nominee << c.prepared;
    }
}

TEST(NomineeSetup, TheLoserLeavesTheRaceToTheComputer)
{
    TTestWorld world;
    TPlayer& loser = *world.ann->player;
    // Without a party poll there is no leader to take over.
    EXPECT_EQ(RetireFromPrimaries(world.game, loser), nullptr);
    EXPECT_TRUE(loser.outOfRace);
    EXPECT_EQ(loser.controller, TController::Computer);
    // The leader holds a controller value of its own beside the player's. Both have to change, or
    // code reading one would still see a human where the other says computer.
    EXPECT_EQ(world.ann->computerControlled, TController::Computer);
}

TEST(NomineeSetup, TheBlockGrantIsOfferedOnTheFirstDayOfAGeneralElectionOnly)
{
    // Both conditions are needed: day 0 with primaries on is not due, and neither is day 1 without
    // them. Half a day is added to each date, so a comparison that included the time of day would
    // miss the first day.
    const struct {
        const char* what;
        bool primaries;
        int daysIn;
        bool due;
    } cases[] = {
        {"the general election's first day", false, 0, true},
        {"its second day", false, 1, false},
        {"the primaries' first day: the winner is asked on its nomination", true, 0, false},
        {"a later day of the primaries", true, 3, false},
    };
    for (const auto& c : cases) {
        TTestWorld world;
        world.game.primariesOn = c.primaries;
        // The day's hour does not matter, only the day.
        world.game.currentDate = IncDay(world.game.settings.startDate, c.daysIn) + 0.5;
        EXPECT_EQ(BlockGrantDue(world.game), c.due) << c.what;
    }
}
