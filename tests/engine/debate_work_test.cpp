/**
 * @file Debate preparation for the leader or the vice-leader: the debates still to come, the turn's
 * limit and the cancel with its CP, the estimates in order (the round's own preview, no draw),
 * and the focus choices.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/activities/debate.h"
#include "data/activities/hq.h"
#include "data/entities/activities_schedule.h"
#include "engine/debate_work.h"
#include "support/recording_sink.h"
#include "support/scripted_draws.h"
#include "support/test_world.h"

namespace {

// Dates are day numbers with the time of day as the fraction, so Today + 0.5 is still today and
// Today - 1 is past.
constexpr double Today = 40000;

class DebateWork : public ::testing::Test {
protected:
    void SetUp() override
    {
        game().currentDate = Today;
        game().daysPerRound = 1;
        world.GiveSchedules();
        TTestWorld::AddRunningMate(world.ann);
        TTestWorld::AddRunningMate(world.bob);
        // 10 CPs are more than the three preparations of a turn cost at 1 CP each, so a refused
        // fourth one comes from the turn's limit and not from a lack of CPs.
        ann().headquarters->cpsTotal = 10;
    }
    TGameXml& game() { return world.game; }
    TPlayer& ann() { return *world.ann->player; }
    static void AddDebate(std::vector<std::unique_ptr<TDebate>>& list, double inDays, bool primary = false)
    {
        auto debate = std::make_unique<TDebate>();
        debate->date = Today + inDays;
        debate->primary = primary;
        list.push_back(std::move(debate));
    }
    /** The order's result; what it told the player is kept for LastMessage. */
    bool Did(const TWorkResult<bool>& order)
    {
        // Replaced by each order, even with an empty list, so LastMessage never shows a notice
        // left from an earlier one.
        told = order.notices;
        return order.result;
    }
    std::string LastMessage() const { return told.empty() ? std::string() : told.back(); }
    // The orders tell the player through what they return, never through a message box of their own.
    void TearDown() override { EXPECT_TRUE(sink->messages.empty()); }
    std::vector<std::string> told;

    TTestWorld world;
    TScopedRecordingSink sink;
};

std::vector<int> Days(const std::vector<TUpcomingDebate>& debates)
{
    std::vector<int> days;
    for (const TUpcomingDebate& d : debates) days.push_back(d.days);
    return days;
}

std::vector<std::string> Names(const std::vector<TDebater>& debaters)
{
    std::vector<std::string> names;
    for (const TDebater& d : debaters) names.push_back(d.name);
    return names;
}

}  // namespace

TEST_F(DebateWork, TheDebatesToComeSoonestFirstTodayIncluded)
{
    // The debates are added out of order: the result has to be sorted, leave out yesterday's and
    // count half a day ahead as day 0. The primaries debate sits in the blue party's own list, so
    // it shows up for Ann as day 4 but not for Bob.
    AddDebate(game().leaderDebates, 9);
    AddDebate(game().leaderDebates, -1);
    AddDebate(game().leaderDebates, 0.5);
    auto primary = std::make_unique<TDebate>();
    primary->date = Today + 4;
    primary->primary = true;
    world.blue->AddDebate(std::move(primary));
    AddDebate(game().viceLeaderDebates, 2);
    EXPECT_EQ(Days(UpcomingDebates(game(), ann(), false)), (std::vector<int>{0, 4, 9}));
    EXPECT_EQ(Days(UpcomingDebates(game(), ann(), true)), (std::vector<int>{2}));
    EXPECT_EQ(Days(UpcomingDebates(game(), *world.bob->player, false)), (std::vector<int>{0, 9}))
        << "another party's primaries are not its own";
}

TEST_F(DebateWork, ThreePreparationsATurnAndACancelGivesTheCpBackInBothModes)
{
    for (bool vice : {false, true}) {
        SCOPED_TRACE(vice ? "vice-leader" : "leader");
        // The first pass leaves 2 CPs in use, so the count starts again from 0. The leader's
        // preparations stay scheduled and must not count towards the vice-leader's three.
        ann().headquarters->cpsUsed = 0;
        for (int k = 0; k < 3; ++k) EXPECT_TRUE(Did(ScheduleDebatePrep(game(), ann(), vice)));
        EXPECT_EQ(LastMessage(), std::string(vice ? "Vice-Leader" : "Leader") +
                                     " working on Debate Preparation, takes 1 CP, 5 EPs.");
        EXPECT_FALSE(Did(ScheduleDebatePrep(game(), ann(), vice)));
        EXPECT_EQ(LastMessage(), "3 is max. number of times can do Debate Prep. in a turn!");
        EXPECT_EQ(ann().headquarters->cpsUsed, 3);
        // The question changes nothing; CancelDebatePrep does the work, taking off one preparation
        // and its CP: 3 - 1 = 2 for both.
        EXPECT_EQ(CancelDebatePrepQuestion(ann(), vice), "This will cancel a Debate Prep. activity. Are you sure?");
        EXPECT_TRUE(CancelDebatePrep(ann(), vice));
        EXPECT_EQ(ScheduledDebatePreps(ann(), vice), 2);
        EXPECT_EQ(ann().headquarters->cpsUsed, 2);
    }
    EXPECT_EQ(ScheduledDebatePreps(ann(), false), 2) << "each candidate keeps its own schedule";
    EXPECT_EQ(CancelDebatePrepQuestion(*world.bob->player, false), "") << "nothing scheduled, nothing to ask";
}

TEST_F(DebateWork, EstimatesComeHighestFirstAndChangeNothing)
{
    // Cy's 5 is the highest, but Cy isn't blue's first leader, so the general debate ranks Bob's 4
    // over Ann's 2. With the primaries flag Cy comes in, ahead of Ann.
    world.ann->debating = 2;
    world.cy->debating = 5;
    world.bob->debating = 4;
    const int energy = world.ann->energy;
    std::vector<TDebater> estimates;
    {
        TScriptedDraws none;
        estimates = DebateEstimates(game(), ann(), false, false);
    }
    // The first leader of each party: Ann for blue, Bob for red.
    EXPECT_EQ(Names(estimates), (std::vector<std::string>{"Bob Baker", "Ann Able"}));
    EXPECT_GT(estimates[0].score, estimates[1].score);
    EXPECT_EQ(world.ann->energy, energy);
    EXPECT_EQ(Names(DebateEstimates(game(), ann(), false, true)), (std::vector<std::string>{"Cy Cole", "Ann Able"}))
        << "a primaries debate: the own party's candidates";
}

TEST_F(DebateWork, TheFocusListNamesTheOwnLeaderOnceInPartyOrder)
{
    // Dan gives red a second leader: the general list takes both of red's but just Ann from blue,
    // while Cy turns up in the primaries list.
    world.AddCandidate(world.red, "Dan", "Dunn");
    EXPECT_EQ(Names(DebateFocusChoices(game(), ann(), false, false)),
              (std::vector<std::string>{"Ann Able", "Bob Baker", "Dan Dunn"}));
    EXPECT_EQ(Names(DebateFocusChoices(game(), ann(), false, true)), (std::vector<std::string>{"Ann Able", "Cy Cole"}));
    // Both running mates come from AddRunningMate and bear the same name, so this checks that
    // there are two entries, not which comes first.
    EXPECT_EQ(Names(DebateFocusChoices(game(), ann(), true, false)), (std::vector<std::string>{"Vance", "Vance"}));
    // The focus is a player even for a vice-leader; nullptr means none has been set.
    SetDebateFocus(ann(), true, world.bob->player);
    EXPECT_EQ(DebateFocus(ann(), true), world.bob->player);
    EXPECT_EQ(DebateFocus(ann(), false), nullptr) << "the leader's focus is its own";
}
