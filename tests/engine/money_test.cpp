/** @file The power activity, background and unused-CP fundraising, and the daily upkeep of the regional organisation. */
#include <gtest/gtest.h>

#include <memory>

#include "data/activities/hq.h"
#include "data/entities/election_event.h"
#include "data/entities/leader.h"
#include "data/entities/player.h"
#include "data/entities/political_unit.h"
#include "data/entities/poll_data.h"
#include "support/scripted_draws.h"
#include "support/test_world.h"

namespace {

// Sets up the common ground for the money tests. Each test gets its own fixture object, so funds,
// settings and momentum changed in one test do not reach the next. Within a test, though, they
// carry over from step to step, and the loops over cases below have to allow for that.
class Money : public ::testing::Test {
protected:
    void SetUp() override
    {
        world.GiveCampaign();
        taxes = TTestWorld::SetRegionalIssue(world.n1, "taxes", 2.0, 4.0, {Ann(), Bob()});
    }
    TGameXml& game() { return world.game; }
    TLeader* Ann() const { return world.ann; }
    TLeader* Bob() const { return world.bob; }
    TPlayer* AnnPlayer() const { return world.ann->player; }

    TTestWorld world;
    // Borrowed from the world and null until SetUp has run; it points at the issue in N1, the unit
    // where the power activity tests act.
    TIssue* taxes = nullptr;
};

TEST_F(Money, ThePowerActivityRollsTenPercentPerPointTenAtATime)
{
    // One call of the power activity: the draws are handed out in order, and start and expected
    // are Ann's momentum on the issue before and after it.
    struct Case {
        const char* what;
        int power;
        TDifficulty difficulty;
        TController payerController;
        std::deque<int> draws;
        double start;
        double expected;
    };
    // A roll is won when the draw, out of 10000, is below the chance. Power 3 gives 3000, so 2999
    // wins and 3000 loses. Power 15 splits into ten points, which win even on 9999, and five
    // points at 50 %, where 4999 wins and 5000 loses. On hard, the draw of 2000 would win at power
    // 3 but loses at the lowered power 2.
    const Case cases[] = {
        {"power 3: one roll at 30 %, won", 3, TDifficulty::Medium, TController::Computer, {2999}, 0, 1},
        {"power 3: one roll at 30 %, lost", 3, TDifficulty::Medium, TController::Computer, {3000}, 0, 0},
        {"power 15: a sure roll and one at 50 %", 15, TDifficulty::Medium, TController::Computer, {9999, 4999}, 0,
         2},
        {"power 15: the second roll lost", 15, TDifficulty::Medium, TController::Computer, {9999, 5000}, 0, 1},
        {"easy: a human's power 0 becomes 1", 0, TDifficulty::Easy, TController::Human, {999}, 0, 1},
        {"hard: a human's power 3 becomes 2", 3, TDifficulty::Hard, TController::Human, {2000}, 0, 0},
        {"hard: a human's power 1 stays 1", 1, TDifficulty::Hard, TController::Human, {999}, 0, 1},
        {"hard: a computer's power is left alone", 3, TDifficulty::Hard, TController::Computer, {2999}, 0, 1},
        {"momentum stays within 2", 3, TDifficulty::Medium, TController::Computer, {0}, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game().settings.computerDifficulty = c.difficulty;
        AnnPlayer()->controller = c.payerController;
        // The cases share one world, so the momentum is put back to its start each time. The level
        // progress is not reset; its old value is noted below and only the difference is checked.
        taxes->SetLeaderMomentum(Ann(), c.start);
        const double progress = taxes->levelProgress;
        TScriptedDraws draws(c.draws);
        draws.Push(77);  // must be left over: every roll is counted
        EXPECT_EQ(game().DoPowerActivity(world.n1, c.power, game().FindIssue("taxes"), AnnPlayer(), nullptr, 0.0), 0.0);
        EXPECT_EQ(draws.Remaining(), 1);
        EXPECT_DOUBLE_EQ(taxes->GetLeaderMomentum(Ann()), c.expected);
        // Progress goes up by 1 for each roll won, even when the momentum has no room left. In the
        // last case the momentum stays at 2, yet the progress still gains 1; a lost roll leaves
        // both alone.
        EXPECT_DOUBLE_EQ(taxes->levelProgress - progress, c.expected > c.start ? c.expected - c.start
                                                          : c.expected == 2    ? 1
                                                                               : 0);
    }
}

TEST_F(Money, WithoutAPayerTheSignComesFromThePowerAndAnAttackLowersTheTarget)
{
    {
        TScriptedDraws draws({0});
        // With no payer, the negative power itself makes the effect harmful: the winning draw of 0
        // moves Bob from 0 to -1.
        game().DoPowerActivity(world.n1, -3, game().FindIssue("taxes"), nullptr, world.bob->player, 0.0);
        EXPECT_DOUBLE_EQ(taxes->GetLeaderMomentum(Bob()), -1.0);
    }
    {
        AnnPlayer()->controller = TController::Computer;
        TScriptedDraws draws({0});
        // With Ann paying and Bob as the target, a positive power still lowers Bob. He goes on
        // from the -1 left by the first block to -2, and Ann gains nothing.
        game().DoPowerActivity(world.n1, 3, game().FindIssue("taxes"), AnnPlayer(), world.bob->player, 0.0);
        EXPECT_DOUBLE_EQ(taxes->GetLeaderMomentum(Bob()), -2.0);
        EXPECT_DOUBLE_EQ(taxes->GetLeaderMomentum(Ann()), 0.0);
    }
}

// Adds round inputs to the money fixture so that the expected sums can be worked out by hand.
// Support is 1 and strength 2, unequal on purpose: swapping the two weights would change the
// result.
class Fundraising : public Money {
protected:
    void SetUp() override
    {
        // Overriding SetUp replaces the base one, so it must be called here, and first, because
        // the lines after it work on the campaign it gives.
        Money::SetUp();
        game().pollHistory.push_back(std::make_unique<TPollData>(&game(), nullptr));
        game().settings.fundraisingCoefficient = 1.0;
        // Momentum 1 in every leaf: a national support of 1.
        for (TPoliticalUnit* leaf : {world.n1, world.n2, world.south}) leaf->issues->SetLocalMomentum(Ann(), 1.0);
        Ann()->fundraising_strength = 2.0;
        AnnPlayer()->headquarters->cpsTotal = 5;
        // Leaves 5 - 2 = 3 command points unused, which makes the factor of unused / 3 exactly 1.
        AnnPlayer()->headquarters->cpsUsed = 2;
    }
};

TEST_F(Fundraising, BackgroundAndUnusedCommandPointsWeighSupportAndStrengthDifferently)
{
    TScriptedDraws draws({77});
    // 3 x support 1 + 1 x strength 2; the spread of a tenth of 5 is random(0), which draws nothing.
    EXPECT_DOUBLE_EQ(game().AddFundraisingFunds(AnnPlayer(), true), 5.0);
    EXPECT_DOUBLE_EQ(Ann()->funds, 5.0);
    EXPECT_DOUBLE_EQ(AnnPlayer()->fundsRaised, 5.0);
    EXPECT_EQ(TTestWorld::SummaryLines(AnnPlayer()), (std::vector<std::string>{"$ 5 in background fundraising."}));
    // (1 x support + 3 x strength) x 3 unused / 3.
    AnnPlayer()->dailySummary.Add("");
    game().DoUnusedCpFundraising();
    // The unused points bring (1 x 1 + 3 x 2) x 3 / 3 = 7, on top of the 5 already raised.
    EXPECT_DOUBLE_EQ(Ann()->funds, 12.0);
    EXPECT_EQ(TTestWorld::SummaryLines(AnnPlayer()),
              (std::vector<std::string>{"$ 5 in background fundraising.", "$ 7 in fundraising from unused CPs."}));
    // The 77 is still waiting, so neither kind of fundraising drew a number.
    EXPECT_EQ(draws.Remaining(), 1);
}

TEST_F(Fundraising, NothingWithoutOwnFundsOrUnusedPointsAndNeverBelowNothing)
{
    Ann()->mayFundraise = false;
    EXPECT_DOUBLE_EQ(game().AddFundraisingFunds(AnnPlayer(), true), 0.0);
    Ann()->mayFundraise = true;
    // More points used than there are in total gives 5 - 9 = -4 unused, which must raise nothing
    // rather than take funds away.
    AnnPlayer()->headquarters->cpsUsed = 9;
    game().DoUnusedCpFundraising();
    EXPECT_DOUBLE_EQ(Ann()->funds, 0.0);
    // Support far below 0 would make the amount and its spread negative.
    for (TPoliticalUnit* leaf : {world.n1, world.n2, world.south}) leaf->issues->SetLocalMomentum(Ann(), -10.0);
    TScriptedDraws draws({77});
    EXPECT_DOUBLE_EQ(game().AddFundraisingFunds(AnnPlayer(), false), 0.0);
    EXPECT_EQ(draws.Remaining(), 1);
    // A country without population has no national support to divide out.
    world.root->description->population = 0;
    EXPECT_DOUBLE_EQ(game().GetNationalSupport(AnnPlayer()), 0.0);
}

TEST_F(Money, UpkeepIsChargedOnlyWhileTheFundsAreAboveNothing)
{
    // The three costs differ, so a missing or doubled charge shows in the total: 2 x 10 for
    // strength, 7 for targeting and 1 x 3 for ground make 30 a round.
    game().settings.organisationCostPerTurn = 10;
    game().settings.targetingCostPerTurn = 7;
    game().settings.groundCostPerTurn = 3;
    TOnBallot* entry = TTestWorld::PrimaryEntry(world.n1, world.ann);
    entry->strength = 2;
    entry->targeted = true;
    entry->groundLevel = 1;
    // Keeps N2 out of the sum, so that N1 alone accounts for the organisation charge.
    TTestWorld::PrimaryEntry(world.n2, world.ann)->strength = 0;
    struct Case {
        double funds;
        double after;
    };
    // Each charge looks at the funds anew. From 5, the organisation's 20 is taken in full and
    // leaves -15; targeting and ground then find the funds below 0 and take nothing. Charging all
    // three would give -25. Funds of exactly 0 are not charged either.
    for (const Case c : {Case{100, 70}, Case{0, 0}, Case{-5, -5}, Case{5, -15}}) {
        SCOPED_TRACE(c.funds);
        Ann()->funds = c.funds;
        // The order decides the result for the funds of 5: the first charge is the one that goes
        // through.
        game().ChargeOrganizationUpkeep();
        game().ChargeTargetingUpkeep();
        game().ChargeGroundOpsUpkeep();
        EXPECT_DOUBLE_EQ(Ann()->funds, c.after);
    }
    EXPECT_FALSE(AnnPlayer()->expenses.Values("Organizational Strength").empty());
    EXPECT_FALSE(AnnPlayer()->expenses.Values("Targeted Districts").empty());
    EXPECT_FALSE(AnnPlayer()->expenses.Values("Ground Ops").empty());
}

TEST_F(Money, TheUpkeepOfALevelIsTheLevelTimesItsCostPerTurn)
{
    game().settings.organisationCostPerTurn = 250;
    game().settings.groundCostPerTurn = 40.5;
    const struct {
        int level;
        double organisation;
        double ground;
    } cases[] = {{0, 0, 0}, {1, 250, 40.5}, {3, 750, 121.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_DOUBLE_EQ(game().OrganisationUpkeep(c.level), c.organisation);
        EXPECT_DOUBLE_EQ(game().GroundOpsUpkeep(c.level), c.ground);
    }
    // What the round charges is what the region screen promises.
    TOnBallot* entry = TTestWorld::PrimaryEntry(world.n1, world.ann);
    entry->strength = 3;
    entry->groundLevel = 3;
    TOnBallot* other = TTestWorld::PrimaryEntry(world.n2, world.ann);
    other->strength = 0;
    other->groundLevel = 0;
    // Enough for both charges: 750 for organisation leaves 250, still above 0, so the 121.5 for
    // ground is taken too and 128.5 remains.
    Ann()->funds = 1000;
    game().ChargeOrganizationUpkeep();
    game().ChargeGroundOpsUpkeep();
    EXPECT_DOUBLE_EQ(Ann()->funds, 1000 - game().OrganisationUpkeep(3) - game().GroundOpsUpkeep(3));
}

TEST_F(Money, UpkeepReachesEachPlayersOwnEntryInEverySeat)
{
    // Red's nomination is settled: Bob pays for red's general entries. Blue's is not: Ann pays
    // for her primary entries, not for blue's general ones.
    game().settings.organisationCostPerTurn = 10;
    TTestWorld::PrimaryEntry(world.n1, world.ann)->strength = 2;
    TTestWorld::PrimaryEntry(world.n2, world.ann)->strength = 0;
    // Would cost Ann another 50 if blue's general entries were wrongly put on her bill.
    TTestWorld::GeneralEntry(world.n1, world.blue)->strength = 5;
    TTestWorld::GeneralEntry(world.n1, world.red)->strength = 3;
    TTestWorld::GeneralEntry(world.n2, world.red)->strength = 1;
    TTestWorld::GeneralEntry(world.south, world.red)->strength = 0;
    Ann()->funds = 100;
    world.bob->funds = 100;
    game().ChargeOrganizationUpkeep();
    // Ann pays 2 x 10 for N1 alone. Bob pays (3 + 1 + 0) x 10 = 40 over red's three general
    // entries.
    EXPECT_DOUBLE_EQ(Ann()->funds, 80);
    EXPECT_DOUBLE_EQ(world.bob->funds, 60);
    TTestWorld::GeneralEntry(world.n2, world.red)->fundraisingPotential = 50;
    TTestWorld::GeneralEntry(world.n2, world.blue)->fundraisingPotential = 50;
    game().RecoverRegionalValues();
    // Recovery follows the same rule as upkeep: red's entry is in force and gains 5, while blue's,
    // with the nomination still open, stays at 50.
    EXPECT_EQ(TTestWorld::GeneralEntry(world.n2, world.red)->fundraisingPotential, 55);
    EXPECT_EQ(TTestWorld::GeneralEntry(world.n2, world.blue)->fundraisingPotential, 50);
}

TEST_F(Money, TheDailyWalksReachTheEntriesInForceAfterANominationABallotOrTheSeatsChange)
{
    struct Case {
        const char* what;
        // Makes the change; gives an entry and what the next day's recovery leaves of its 50.
        TOnBallot* (*change)(TTestWorld&);
        int after;
    };
    // The changes pile up in one world, so each case starts from what the earlier ones left. An
    // entry in force ends at 55, one out of force at 50.
    const Case cases[] = {
        {"blue's nomination is settled: Ann's entries are blue's general ones",
         [](TTestWorld& w) {
             w.blue->nominationSettled = true;
             w.cy->player->outOfRace = true;
             return TTestWorld::GeneralEntry(w.n1, w.blue);
         },
         55},
        {"red's entry in N2 is made anew",
         [](TTestWorld& w) {
             TBallot& ballot = *TTestWorld::General(w.n2)->ballot;
             for (int k = 0; k < ballot.GetEntryCount(); ++k)
                 if (ballot.GetEntry(k)->party == w.red) ballot.RemoveEntry(k);
             ballot.AddEntry(w.red, "", true, "red", "1", "", "", "", "", "");
             return TTestWorld::GeneralEntry(w.n2, w.red);
         },
         55},
        {"N2 is split: its entries are no seat's any more",
         [](TTestWorld& w) {
             // A unit with a sub-unit is no longer a seat, so the daily walk passes over N2's own
             // entry although it still exists.
             w.n2->AddSubUnit(std::make_unique<TPoliticalUnit>(&w.game, "N2a", w.n2));
             return TTestWorld::GeneralEntry(w.n2, w.red);
         },
         50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Walks the entries once before the change, so that a list remembered from this walk would
        // be out of date on the next one and give the wrong result.
        game().RecoverRegionalValues();
        TOnBallot* entry = c.change(world);
        // Set after the change, because the second case returns an entry that did not exist before
        // it.
        entry->fundraisingPotential = 50;
        game().RecoverRegionalValues();
        EXPECT_EQ(entry->fundraisingPotential, c.after);
    }
}

TEST_F(Money, TransferredFundsAreSpentByUnitsAndRegionsRecoverTheirPotential)
{
    game().settings.seatFundsTransferIncrement = 1000;
    game().settings.chanceCandidateUsesSeatFunds = 10;
    game().settings.chanceSeatFundsRaiseCandidateStrength = 100;
    AnnPlayer()->controller = TController::Computer;
    TOnBallot* entry = TTestWorld::PrimaryEntry(world.n1, world.ann);
    // Holds two whole units of 1000; the odd 500 adds nothing to the chance. Two units at 10 %
    // each give 20 %, so the first draw, 1999, just wins.
    entry->candidateFunds = 2500;
    entry->transferredFunds = 2500;
    // Two units give a 20 % chance; the target roll picks the player itself; then one power
    // roll at the entry's strength 1 (10 %), then the strength roll.
    TScriptedDraws draws({1999, 0, 9999, 0});
    game().ApplyFundsEffects();
    // Only one unit of 1000 is spent, although two counted towards the chance, and the record of
    // transferred funds is not reduced. The 9999 loses the power roll, yet the strength roll still
    // follows and lifts the strength from 1 to 2.
    EXPECT_DOUBLE_EQ(entry->candidateFunds, 1500);
    EXPECT_DOUBLE_EQ(entry->transferredFunds, 2500);
    EXPECT_EQ(entry->strength, 2);
    EXPECT_EQ(TTestWorld::SummaryLines(AnnPlayer()),
              (std::vector<std::string>{"Funds caused increase in our Candidate's Strength in N1!"}));

    // Without an increment there is nothing to count the funds out in.
    game().settings.seatFundsTransferIncrement = 0;
    game().ApplyFundsEffects();
    EXPECT_DOUBLE_EQ(entry->candidateFunds, 1500);

    // The daily gain of 5 would make 102, so this shows the cap at 100.
    entry->fundraisingPotential = 97;
    game().RecoverRegionalValues();
    EXPECT_EQ(entry->fundraisingPotential, 100);
}

}  // namespace
