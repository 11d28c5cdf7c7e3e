/** @file Headquarters upgrades, spies and the vice-leader change as the players' screen orders them. */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/activities/hq.h"
#include "data/activities/spies.h"
#include "data/entities/relations.h"
#include "engine/players_work.h"
#include "support/recording_sink.h"
#include "support/test_world.h"

namespace {

// Orders given from the players' screen, run on a fresh world in which Ann acts and Bob is the
// rival. Orders report through their results and notices, and a recording sink catches anything
// sent as a message box; the check after each test fails if one was.
class PlayersWork : public ::testing::Test {
protected:
    void SetUp() override
    {
        // With these settings a commitment costs 2 command points a turn, and the step up from
        // strength 2 takes 12 turns. The message and the "5/12" lines below rest on both numbers.
        game().settings.upgradeTime = 4;
        game().settings.upgradeCommandPointsPerTime = 2;
        // Bob gets command points as well, so a refusal on another player's sheet cannot be put
        // down to a lack of them.
        for (TLeader* leader : {world.ann, world.bob}) {
            leader->player->headquarters->cpsTotal = 10;
            leader->player->headquarters->cpsUsed = 0;
        }
    }
    TGameXml& game() { return world.game; }
    TPlayer& ann() { return *world.ann->player; }
    TPlayer& bob() { return *world.bob->player; }
    HQ& hq() { return *ann().headquarters; }
    // The orders tell the player through what they return, never through a message box of their own.
    void TearDown() override { EXPECT_TRUE(sink->messages.empty()); }
    /** A vice-leader of blue's list with a PIP cost. */
    TViceLeader* AddVice(const std::string& first, int cost)
    {
        auto vice = std::make_unique<TViceLeader>();
        vice->id = first;
        vice->firstname = first;
        vice->lastname = "Vee";
        vice->party = world.blue;
        vice->politicalPointsCost = cost;
        world.blue->viceLeaders.push_back(std::move(vice));
        // The pointer stays valid when the list grows, since the list holds owning pointers and
        // only those move. Taking the vice-leader as running mate hands over the ownership, not
        // the object, so tests may keep comparing this address.
        return world.blue->viceLeaders.back().get();
    }

    TTestWorld world;
    TScopedRecordingSink sink;
};

}  // namespace

TEST_F(PlayersWork, AnUpgradeIsRefusedWithItsReasonBeforeAnyCommandPointIsTaken)
{
    struct Case {
        const char* what;
        double level;
        int commitments;
        int cpsUsed;
        bool ownSheet;
        TUpgradeOrder result;
        std::string message;
    };
    // The rows also fix which reason wins. At strength 5 with all 10 points used, both the top
    // level and the lack of points apply, and the maximum is reported. With 9 used only 1 is left
    // against a cost of 2. Strength 4.5 is still below 5 and may be raised.
    const Case cases[] = {
        {"another player's sheet", 2, 0, 0, false, TUpgradeOrder::OtherPlayer, "Cannot upgrade for another player!"},
        {"a fourth commitment", 2, 3, 0, true, TUpgradeOrder::AtMostThree, "Max. CPs per turn is 3!"},
        {"the top level, even without CPs", 5, 0, 10, true, TUpgradeOrder::AtMaximum, "Already at maximum!"},
        {"too few CPs", 2, 0, 9, true, TUpgradeOrder::NotEnoughCPs,
         "Not enough CPs! Increasing Command Strength requires 2 per turn for 12 turns."},
        {"below the top", 4.5, 0, 0, true, TUpgradeOrder::Committed, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        world.ann->command_strength = c.level;
        TStrengthUpgrade& upgrade = world.ann->strengthUpgrades[csCommand];
        // Resets the leader's stored upgrade through the reference, so commitments made in an
        // earlier case do not count towards the limit of three.
        upgrade = TStrengthUpgrade{c.commitments > 0, c.commitments, 0};
        hq().cpsUsed = c.cpsUsed;
        // The first player gives the order and the second is the one whose sheet is open; an
        // upgrade needs them to be the same.
        const TWorkResult<TUpgradeOrder> order =
            CommitStrengthUpgrade(game(), ann(), c.ownSheet ? ann() : bob(), csCommand);
        EXPECT_EQ(order.result, c.result);
        // A refusal carries exactly one notice and a success carries none, so a caller can show
        // the notices without looking at the result.
        EXPECT_EQ(order.notices, c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
        const bool committed = c.result == TUpgradeOrder::Committed;
        // A refused order must leave both the points used and the commitments as they were; a
        // granted one takes 2 points and adds one commitment.
        EXPECT_EQ(hq().cpsUsed, c.cpsUsed + (committed ? 2 : 0));
        EXPECT_EQ(upgrade.pointsPerDay, c.commitments + (committed ? 1 : 0));
    }
}

TEST_F(PlayersWork, CancellingGivesBackOneCommitmentsCostAndKeepsTheProgress)
{
    world.ann->command_strength = 2;
    CommitStrengthUpgrade(game(), ann(), ann(), csCommand);
    CommitStrengthUpgrade(game(), ann(), ann(), csCommand);
    // Set by hand in place of turns played, to show that cancelling leaves work already done
    // alone.
    world.ann->strengthUpgrades[csCommand].progress = 5;
    EXPECT_EQ(hq().cpsUsed, 4);
    EXPECT_EQ(CampaignStrengthLine(game(), *world.ann, csCommand), "Command Strength: 2 (5/12 x2)");
    // Each call takes back a single commitment: the points used go from 4 to 2 and then to 0, and
    // only the second call ends the upgrade.
    CancelStrengthUpgrade(game(), ann(), csCommand);
    CancelStrengthUpgrade(game(), ann(), csCommand);
    EXPECT_EQ(hq().cpsUsed, 0);
    EXPECT_FALSE(world.ann->strengthUpgrades[csCommand].inProgress);
    // The progress is still shown without a commitment, but the "x2" is gone. Once the progress is
    // 0 as well, the bracket is dropped altogether.
    EXPECT_EQ(CampaignStrengthLine(game(), *world.ann, csCommand), "Command Strength: 2 (5/12)");
    // Nothing left to take back: no CPs come back that were never spent.
    CancelStrengthUpgrade(game(), ann(), csCommand);
    EXPECT_EQ(hq().cpsUsed, 0);
    world.ann->strengthUpgrades[csCommand].progress = 0;
    EXPECT_EQ(CampaignStrengthLine(game(), *world.ann, csCommand), "Command Strength: 2");
}

TEST_F(PlayersWork, ASpyIsPlacedCalledOffOrRefusedByWhatAlreadyAimsAtTheRival)
{
    game().settings.spiesOn = true;
    // The 500 given here is the cost per turn that the spy rows show further down.
    ann().spies = std::make_unique<SpiesBox>(500);
    EXPECT_EQ(OrderSpy(game(), ann(), ann()).result, TSpyOrder::NotAllowed);
    // An empty string means there is nothing to ask, and the order may be given straight away.
    EXPECT_EQ(SpyOrderQuestion(game(), ann(), bob()), "") << "nothing to call off yet";
    EXPECT_EQ(OrderSpy(game(), ann(), bob()).result, TSpyOrder::Placed);
    // One still getting in is asked about, and called off once the player says Yes.
    EXPECT_EQ(SpyOrderQuestion(game(), ann(), bob()), "Are you sure you want to cancel spy creation?");
    EXPECT_EQ(ann().spies->CountAt(&bob()), 1);
    // The same call places a spy or calls one off: while a spy aimed at the rival is still getting
    // in, a second order removes it instead of adding another.
    EXPECT_EQ(OrderSpy(game(), ann(), bob()).result, TSpyOrder::CalledOff);
    EXPECT_EQ(ann().spies->CountAt(&bob()), 0);
    // Three in already: no fourth, and nothing to ask.
    for (int k = 0; k < 3; ++k) {
        ASSERT_EQ(OrderSpy(game(), ann(), bob()).result, TSpyOrder::Placed);
        // Marked as inside before the next order; otherwise the second pass would call off the
        // first spy and the box would not fill up to three.
        ann().spies->GetSpy(k)->infiltrated = true;
    }
    EXPECT_EQ(SpyOrderQuestion(game(), ann(), bob()), "");
    const TWorkResult<TSpyOrder> full = OrderSpy(game(), ann(), bob());
    EXPECT_EQ(full.result, TSpyOrder::Full);
    EXPECT_EQ(full.notices, std::vector<std::string>{"You cannot create any more spies for this player."});
    game().settings.currencySymbol = "$";
    game().settings.spyCaughtChancePerDay = 2.5;
    // The third spy is put back to getting in, so the rows show both wordings: one already inside
    // gives the daily chance of being caught, one on its way gives its own chance of infiltration.
    ann().spies->GetSpy(2)->infiltrated = false;
    ann().spies->GetSpy(2)->chance = 7;
    const std::vector<std::string> rows = SpyRowTexts(game(), ann(), bob());
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], "Spy: $ 500/turn, 2.5% chance caught per day");
    EXPECT_EQ(rows[2], "Spy: 7% chance of infiltration, $ 500/turn");
    // With spies off nothing is placed.
    game().settings.spiesOn = false;
    // Cy has no spies aimed at it, so the refusal can come only from the switch being off. Bob
    // stands in should Cy have no player.
    TPlayer& other = world.cy->player ? *world.cy->player : bob();
    EXPECT_EQ(OrderSpy(game(), ann(), other).result, TSpyOrder::NotAllowed);
    EXPECT_EQ(SpyOrderQuestion(game(), ann(), other), "");
}

TEST_F(PlayersWork, AViceLeaderChangeChargesTheDifferenceAndEnergyWhenPipsRunShort)
{
    TViceLeader* cheap = AddVice("Cheap", 1);
    TViceLeader* dear = AddVice("Dear", 5);
    TViceLeader* middle = AddVice("Middle", 3);
    world.ann->relations->AddPIPs(world.ann, 2);
    // Filled in by each swap with the difference in cost: positive figures are to be paid,
    // negative PIPs are given back.
    TViceLeaderCharge charge;
    // One choice per opening of the sheet, each charged from the vice-leader held when it opened.
    const auto chooseOnce = [&](TViceLeader* chosen) { return SwapViceLeader(ann(), chosen, charge, ViceLeaderCost(ann())); };

    const std::string shortOfPips =
        "You do not have sufficient PIPs. Your Energy Points will be adjusted to compensate. Do you wish to continue?";

    // 2 PIPs against a cost of 5: the player is asked, and energy makes up the rest on Yes.
    EXPECT_EQ(ViceLeaderSwapQuestion(ann(), dear, ViceLeaderCost(ann())), shortOfPips);
    EXPECT_EQ(ViceLeaderSwapQuestion(ann(), middle, ViceLeaderCost(ann())), shortOfPips);
    EXPECT_EQ(ViceLeaderSwapQuestion(ann(), cheap, ViceLeaderCost(ann())), "") << "the PIPs cover it";
    // Asking the question changes nothing; the vice-leader is taken only by the swap itself.
    EXPECT_EQ(ann().runningMate, nullptr);
    EXPECT_EQ(chooseOnce(dear), TViceLeaderSwap::Taken);
    EXPECT_EQ(charge.pips, 2);
    // The 2 PIPs held go first, and the 3 missing from the cost of 5 are made up at 50 energy
    // each, which is 150.
    EXPECT_EQ(charge.energy, 150);
    // Asserted, because the lines after it read the vice-leader. Being taken also links it to its
    // player and leaves it with a schedule.
    ASSERT_EQ(ann().runningMate.get(), dear);
    EXPECT_EQ(dear->player, &ann());
    ASSERT_NE(dear->schedule, nullptr);

    // From a vice-leader costing 3 to one costing 1: two PIPs back; the one replaced rejoins the list.
    EXPECT_EQ(ViceLeaderSwapQuestion(ann(), middle, ViceLeaderCost(ann())), "") << "dearer at the opening";
    // Dear goes back when Middle is taken, and Middle when Cheap is. The charge is replaced by
    // each swap, not added up: the last one is 1 - 3 = -2, where a running total would also
    // include the -2 from Dear to Middle.
    ASSERT_EQ(chooseOnce(middle), TViceLeaderSwap::Taken);
    ASSERT_EQ(chooseOnce(cheap), TViceLeaderSwap::Taken);
    EXPECT_EQ(charge.pips, -2);
    EXPECT_EQ(charge.energy, 0);
    std::vector<std::string> listed;
    for (const TViceLeader* vice : AvailableViceLeaders(ann())) listed.push_back(vice->firstname);
    EXPECT_EQ(listed, (std::vector<std::string>{"Dear", "Middle"}));

    // "None": the vice-leader goes back and its cost is returned, without a question.
    EXPECT_EQ(ViceLeaderSwapQuestion(ann(), nullptr, ViceLeaderCost(ann())), "");
    EXPECT_EQ(chooseOnce(nullptr), TViceLeaderSwap::Dropped);
    EXPECT_EQ(ann().runningMate, nullptr);
    // Going without costs 0 against the 1 paid for Cheap, so 0 - 1 = -1 and one PIP comes back.
    EXPECT_EQ(charge.pips, -1);
    EXPECT_EQ(AvailableViceLeaders(ann()).size(), 3u);
}

TEST_F(PlayersWork, SeveralViceLeaderChoicesInOneOpeningAreChargedFromWhereTheSheetOpened)
{
    TViceLeader* cheap = AddVice("Cheap", 1);
    TViceLeader* dear = AddVice("Dear", 5);
    TViceLeader* middle = AddVice("Middle", 3);
    // Ten PIPs cover even the dearest choice at 5, so energy should stay out of it at each step.
    world.ann->relations->AddPIPs(world.ann, 10);
    TViceLeaderCharge charge;
    ASSERT_EQ(SwapViceLeader(ann(), cheap, charge, 0), TViceLeaderSwap::Taken);
    // Read once and kept, since the cost of the present running mate changes with each choice made
    // while the sheet is open.
    const int atOpening = ViceLeaderCost(ann());
    ASSERT_EQ(atOpening, 1);

    // The expected PIPs are the cost of the choice less the 1 held at the opening: Dear 5 - 1 = 4,
    // Middle 3 - 1 = 2, none 0 - 1 = -1, and Cheap again 1 - 1 = 0.
    struct Step {
        TViceLeader* chosen;
        int pips;
    };
    // Cheap -> Dear -> Middle -> Dear -> None -> Cheap, all before the sheet closes.
    for (const Step& step : {Step{dear, 4}, Step{middle, 2}, Step{dear, 4}, Step{nullptr, -1}, Step{cheap, 0}}) {
        // Passing the current cost instead would make Middle after Dear come to 3 - 5 = -2, a
        // refund for a player who in fact owes 2.
        SwapViceLeader(ann(), step.chosen, charge, atOpening);
        EXPECT_EQ(charge.pips, step.pips) << (step.chosen ? step.chosen->firstname : "None");
        EXPECT_EQ(charge.energy, 0);
    }
}

TEST_F(PlayersWork, ALeaderTheListGivesNoPipsPaysAViceLeaderInEnergyOnly)
{
    TViceLeader* cheap = AddVice("Cheap", 1);
    // PIPs given to someone else: the list exists but has no line for the leader.
    world.ann->relations->AddPIPs(world.bob, 3);
    // -1 is the answer for a leader without a line, which is not the same as holding 0.
    ASSERT_EQ(world.ann->relations->GetPIPs(world.ann), -1);
    TViceLeaderCharge charge;
    EXPECT_NE(ViceLeaderSwapQuestion(ann(), cheap, 0), "");
    ASSERT_EQ(SwapViceLeader(ann(), cheap, charge, 0), TViceLeaderSwap::Taken);
    EXPECT_EQ(charge.pips, 0);
    // The missing line counts as nothing held: one PIP short gives 50 energy. Using the -1 as a
    // balance would make it two short and charge 100.
    EXPECT_EQ(charge.energy, 50);
}

TEST_F(PlayersWork, OnlyANomineeWithAnOpenChoiceInAPrimariesGameMayChange)
{
    // Starts from the state that allows the change and then breaks one condition at a time,
    // restoring it before the next, so each refusal has a single cause.
    game().primariesOn = true;
    world.ann->nominationLocked = true;
    EXPECT_TRUE(MayChangeViceLeader(game(), ann()));
    ann().runningMateChosen = true;
    EXPECT_FALSE(MayChangeViceLeader(game(), ann()));
    ann().runningMateChosen = false;
    world.ann->nominationLocked = false;
    EXPECT_FALSE(MayChangeViceLeader(game(), ann()));
    world.ann->nominationLocked = true;
    game().primariesOn = false;
    EXPECT_FALSE(MayChangeViceLeader(game(), ann()));
}

TEST_F(PlayersWork, APlayerMayGoWithoutAViceLeaderOnlyWhileItsNominationIsOpen)
{
    const struct {
        bool settled;
        bool party;
        bool may;
    } cases[] = {{false, true, true}, {true, true, false}, {false, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "settled " << c.settled << ", party " << c.party);
        // A world of its own for each case, because one of them takes the party away from Ann.
        TTestWorld fresh;
        fresh.blue->nominationSettled = c.settled;
        // A leader without a party has no nomination that could be open, so the answer must be no,
        // and the missing party must not be read.
        if (!c.party) fresh.ann->party = nullptr;
        EXPECT_EQ(MayGoWithoutViceLeader(*fresh.ann->player), c.may);
    }
}

TEST_F(PlayersWork, OnlyANomineeInThePrimariesWhoHasNotFastForwardedMayFastForward)
{
    struct Case {
        bool primaries;
        bool locked;
        bool ended;
        bool may;
    };
    // The first row meets the three conditions, and each of the others fails exactly one of them,
    // so dropping any single check would show up here.
    const Case cases[] = {{true, true, false, true},
                          {false, true, false, false},
                          {true, false, false, false},
                          {true, true, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.primaries << c.locked << c.ended);
        game().primariesOn = c.primaries;
        world.ann->nominationLocked = c.locked;
        ann().fastForwardEnded = c.ended;
        EXPECT_EQ(MayFastForward(game(), &ann()), c.may);
    }
    // No current player is a valid input and gives a plain no.
    EXPECT_FALSE(MayFastForward(game(), nullptr));
}
