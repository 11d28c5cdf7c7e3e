/** @file Energy from rest, stamina and unused command points, and the cost of overspending them. */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/activities/hq.h"
#include "data/entities/activities_schedule.h"
#include "engine/summary_tags.h"
#include "support/test_world.h"

namespace {

// Each test sets stamina, energy and command points by hand, calls the daily energy steps it is
// about and checks the new energy and the line in the summary. The world is given schedules first,
// because an empty schedule is what makes a leader rest.
class Energy : public ::testing::Test {
protected:
    Energy() { world.GiveSchedules(); }

    TGameXml& game() { return world.game; }
    TLeader* ann() { return world.ann; }
    // The lines belong to the leader's player, so what a running mate gains is reported here as
    // well.
    std::vector<std::string> Summary(TLeader* leader) { return leader->player->dailySummary.Lines(); }

    TTestWorld world;
};

TEST_F(Energy, UnusedPointsTopTheLeaderUpToAHundred)
{
    ann()->startOfDayStamina = 5;
    ann()->energy = 82;
    // 12 - 2 = 10 points are unused, each worth 5 energy. Three would only reach 97, so a fourth
    // is spent and its surplus is cut off; the summary gives the 18 really gained.
    world.ann->player->headquarters->cpsTotal = 12;
    world.ann->player->headquarters->cpsUsed = 2;
    game().AddUnusedCpEnergy();
    EXPECT_EQ(ann()->energy, 100);
    // Four of the ten unused points were converted (82 to 102, cut back to 100); six stay unused.
    EXPECT_EQ(world.ann->player->headquarters->GetRemainingCPs(), 6);
    EXPECT_EQ(Summary(world.ann), std::vector<std::string>{"+18 Energy Points from unused CPs (82 to 100)."});
    EXPECT_EQ(SummaryTag(world.ann->player->dailySummary, 0), TSummaryTag::Progress);
    EXPECT_TRUE(world.bob->player->dailySummary.Empty());
}

TEST_F(Energy, AFullLeaderGainsNothingButStillPaysForOverspending)
{
    ann()->startOfDayStamina = 5;
    ann()->energy = 100;
    world.ann->player->headquarters->cpsTotal = 4;
    world.ann->player->headquarters->cpsUsed = 2;
    // All three sources of energy run in turn at 100, and none may raise it or write a line.
    game().RestIdleLeaders();
    game().AddStaminaEnergy();
    game().AddUnusedCpEnergy();
    EXPECT_EQ(ann()->energy, 100);
    EXPECT_TRUE(world.ann->player->dailySummary.Empty());

    // Three points beyond the turn's cost 30 energy, even below 0.
    ann()->energy = 20;
    // 7 used of 4 is 3 too many at 10 energy each: 20 - 30 = -10, with no stop at 0.
    world.ann->player->headquarters->cpsUsed = 7;
    game().ApplyCpOverspendPenalty();
    EXPECT_EQ(ann()->energy, -10);
}

TEST_F(Energy, StaminaGivesFivePointsAPointForLeaderAndVice)
{
    ann()->startOfDayStamina = 5;
    ann()->energy = 50;
    TViceLeader* vice = world.AddRunningMate(world.ann);
    // 4 x 5 = 20 would take the running mate from 90 to 110. The energy stops at 100 and the
    // summary names only the 10 gained.
    vice->startOfDayStamina = 4;
    vice->energy = 90;
    game().AddStaminaEnergy();
    EXPECT_EQ(ann()->energy, 75);
    EXPECT_EQ(vice->energy, 100);
    EXPECT_EQ(Summary(world.ann), (std::vector<std::string>{"+25 Energy Points from Stamina (50 to 75).",
                                                            "Vance +10 Energy Points from Stamina (90 to 100)."}));
}

TEST_F(Energy, AnIdleDayIsRestWithABonusAtHome)
{
    // With a stamina of 0 the rest itself gives nothing, so the 2 points Ann gains are the home
    // bonus alone.
    ann()->startOfDayStamina = 0;
    ann()->energy = 60;
    ann()->home_political_unit = "N1";
    ann()->location = "N1";
    TLeader* bob = world.bob;
    // Rest gives one energy for each point of stamina. Bob is away from home, so he gets 60 + 3 =
    // 63 and no bonus.
    bob->startOfDayStamina = 3;
    bob->energy = 60;
    bob->home_political_unit = "N1";
    bob->location = "N2";
    TLeader* cy = world.cy;
    cy->startOfDayStamina = 3;
    cy->energy = 60;
    cy->schedule->AddActivity()->barnstorm = true;  // busy: no rest
    game().RestIdleLeaders();
    EXPECT_EQ(ann()->energy, 62);
    EXPECT_EQ(Summary(world.ann),
              std::vector<std::string>{"Your leader had no activities scheduled, and so rested. +2 extra Energy Points "
                                       "(60 to 62, +2 bonus for being in home state)."});
    EXPECT_EQ(SummaryTag(world.ann->player->dailySummary, 0), TSummaryTag::Activity);
    EXPECT_EQ(bob->energy, 63);
    EXPECT_EQ(Summary(world.bob), std::vector<std::string>{"Your leader had no activities scheduled, and so rested. +3 "
                                                           "extra Energy Points (60 to 63)."});
    EXPECT_EQ(cy->energy, 60);

    TViceLeader* vice = world.AddRunningMate(world.bob);
    // 1 for stamina and 2 for being at home would make 101; the cut to 100 leaves a gain of 2.
    vice->startOfDayStamina = 1;
    vice->energy = 98;
    // A running mate's home is a pointer to the unit, while a leader's is the unit's id. The
    // location is an id for both.
    vice->homeUnit = world.n2;
    vice->location = "N2";
    // Bob's own line from resting is still in his summary and would stand before the running
    // mate's.
    world.bob->player->dailySummary.Clear();
    game().RestIdleViceLeaders();
    EXPECT_EQ(vice->energy, 100);
    EXPECT_EQ(Summary(world.bob), std::vector<std::string>{"Vance had no activities scheduled, and so rested. +2 "
                                                           "Energy Points (98 to 100, +2 bonus for being in home "
                                                           "state)."});
}

}  // namespace
