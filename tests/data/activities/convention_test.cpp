/** @file Convention ballots: first-vote majorities, eliminations with delegate transfers, the final coin. */
#include <gtest/gtest.h>

#include "data/activities/convention.h"
#include "data/entities/relations.h"
#include "data/entities/seats.h"
#include "support/scripted_draws.h"
#include "support/test_world.h"

namespace {

// Sets up one party's convention with up to five candidates. Able and Cole come with the world,
// and SetUp adds Dunn, Egan and Ford to the same party. A test fills the seat result through
// Delegates, runs the ballots and compares the lines collected in Bob's summary.
class ConventionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ann = world.ann;
        cy = world.cy;
        dee = world.AddCandidate(world.blue, "Dee", "Dunn");
        eve = world.AddCandidate(world.blue, "Eve", "Egan");
        fay = world.AddCandidate(world.blue, "Fay", "Ford");
        // A majority is measured against this total, not against the delegates handed out: with
        // 600 it takes 301.
        seats.seatTotal = 600;
    }

    // Sets the count only for the leaders named. Others keep what they had, so a test that runs
    // the ballots twice has to name everyone whose count the first run changed.
    void Delegates(std::initializer_list<std::pair<TLeader*, int>> entries)
    {
        for (auto [leader, count] : entries) seats.SetSeats(count, leader);
    }

    /** Every human player's summary gets the narrative; Bob's is as good as any. */
    std::vector<std::string> Narrative() const { return world.bob->player->turnSummary.Lines(); }

    TTestWorld world;
    /** As the turn engine reports the ballots. */
    const TBallotReport report = [this](const std::string& line) { world.game.AddSummaryLineForHumans(line); };
    TSeats seats{nullptr};
    TLeader* ann = nullptr;
    TLeader* cy = nullptr;
    TLeader* dee = nullptr;
    TLeader* eve = nullptr;
    TLeader* fay = nullptr;
};

// Able's 301 of 600 is just over half, so no one is eliminated and the vote ends with two lines of
// narrative.
TEST_F(ConventionTest, MajorityOnTheFirstVoteWinsAtOnce)
{
    Delegates({{cy, 200}, {ann, 301}, {dee, 99}});
    bool firstBallot = false;
    EXPECT_EQ(RunConventionBallots(seats, firstBallot, world.root, report), ann);
    // The flag is an output here: it starts false and is set to true because the first vote
    // decided.
    EXPECT_TRUE(firstBallot);
    EXPECT_EQ(Narrative(), (std::vector<std::string>{
                               "Final Results For Blue Convention: Able - 301 Delegates with a majority!",
                               "Ann Able has won the Blue party convention! Able is the Blue party nominee for "
                               "President of The Nation!",
                           }));
    // Losing to a first-vote majority does not take a candidate out of the race.
    EXPECT_FALSE(world.cy->player->outOfRace);
}

// The lines go only to the function passed in. Bob's summary fills in the other tests because the
// fixture's report writes there.
TEST_F(ConventionTest, TheNarrativeGoesToTheCallersReportAlone)
{
    Delegates({{ann, 301}, {cy, 200}});
    std::vector<std::string> lines;
    bool firstBallot = false;
    const TBallotReport record = [&](const std::string& line) { lines.push_back(line); };
    EXPECT_EQ(RunConventionBallots(seats, firstBallot, world.root, record), ann);
    EXPECT_EQ(lines.size(), 2u);
    EXPECT_TRUE(Narrative().empty());
}

TEST_F(ConventionTest, SingleCandidateWithoutMajorityIsReturnedSilently)
{
    Delegates({{cy, 120}});
    // Tries both starting values to show that a lone candidate leaves the flag untouched. Cole's
    // 120 are far below 301, yet he wins because there is no one to run against.
    for (bool flag : {false, true}) {
        bool firstBallot = flag;
        EXPECT_EQ(RunConventionBallots(seats, firstBallot, world.root, report), cy);
        EXPECT_EQ(firstBallot, flag);
    }
    EXPECT_TRUE(Narrative().empty());
    TSeats empty(nullptr);
    bool firstBallot = true;
    // With no candidates at all the result is null, which callers have to expect.
    EXPECT_EQ(RunConventionBallots(empty, firstBallot, world.root, report), nullptr);
}

// No one has 301, so the top two stay and the others drop out in turn. Dunn is 1.0 from Able,
// close enough to endorse, and all 100 delegates follow: 250 + 100 = 350. Egan is 1.01 from both,
// too far to endorse, so the 51 are split 26 to 25, giving 350 + 26 = 376 and 200 + 25 = 225. Ford
// has no delegates and gets no line.
TEST_F(ConventionTest, EliminatedCandidatesEndorseOrWithdrawAndTheirDelegatesMove)
{
    Delegates({{ann, 250}, {cy, 200}, {dee, 100}, {eve, 51}, {fay, 0}});
    dee->SetPlatformDistance(ann, 1.0);
    dee->SetPlatformDistance(cy, 3.0);
    eve->SetPlatformDistance(ann, 1.01);
    eve->SetPlatformDistance(cy, 1.01);
    TScriptedDraws draws({1});
    bool firstBallot = true;
    EXPECT_EQ(RunConventionBallots(seats, firstBallot, world.root, report), ann);
    EXPECT_FALSE(firstBallot);
    EXPECT_EQ(Narrative(),
              (std::vector<std::string>{
                  "For the Blue party convention, no one has an absolute majority of votes on the first vote!",
                  "All candidates are eliminated except for Able and Cole. There is a struggle for the remaining "
                  "voters' allegiances ...",
                  "Dunn endorses Able. Able gains 100 Delegates. Cole gains 0 Delegates.",
                  "Current results for Blue Convention: Able - 350 Delegates, Cole - 200 Delegates.",
                  "Egan withdraws from race. Able gains 26 Delegates. Cole gains 25 Delegates.",
                  "Current results for Blue Convention: Able - 376 Delegates, Cole - 225 Delegates.",
                  "Final Results For Blue Convention: Able - 376 Delegates, Cole - 225 Delegates",
                  "Ann Able has won the Blue party convention! Able is the Blue party nominee for President of The "
                  "Nation!",
              }));
    EXPECT_EQ(seats.GetSeats(dee), 0);
    EXPECT_EQ(seats.GetSeats(eve), 0);
    // All three eliminated players are out of the race, Ford included. The beaten finalist, Cole,
    // is not.
    for (TPlayer* player : {dee->player, eve->player, fay->player}) EXPECT_TRUE(player->outOfRace);
    EXPECT_FALSE(world.ann->player->outOfRace);
    EXPECT_FALSE(world.cy->player->outOfRace);
}

// Dunn is 0.5 from both finalists, so distance cannot decide. With no relations set, the choice
// falls to Able, who leads 250 to 200. In the second run the better relation, 60 against 40, sends
// the 40 delegates to Cole instead.
TEST_F(ConventionTest, EqualDistancesLeanByRelationThenToTop)
{
    Delegates({{ann, 250}, {cy, 200}, {dee, 40}});
    dee->SetPlatformDistance(ann, 0.5);
    dee->SetPlatformDistance(cy, 0.5);
    {
        TScriptedDraws draws({1});
        bool firstBallot = false;
        RunConventionBallots(seats, firstBallot, world.root, report);
        EXPECT_EQ(Narrative()[2], "Dunn endorses Able. Able gains 40 Delegates. Cole gains 0 Delegates.");
    }
    world.bob->player->turnSummary.Clear();
    Delegates({{ann, 250}, {cy, 200}, {dee, 40}});
    dee->relations->SetRelation(world.ann->player, 40);
    dee->relations->SetRelation(world.cy->player, 60);
    TScriptedDraws draws({1});
    bool firstBallot = false;
    RunConventionBallots(seats, firstBallot, world.root, report);
    EXPECT_EQ(Narrative()[2], "Dunn endorses Cole. Able gains 0 Delegates. Cole gains 40 Delegates.");
}

TEST_F(ConventionTest, TiedFinalistsAreDecidedByACoin)
{
    for (int coin : {0, 1}) {
        SCOPED_TRACE(coin);
        world.bob->player->turnSummary.Clear();
        // The previous pass left 301 and 299, so the tie has to be restored before the next coin.
        Delegates({{ann, 300}, {cy, 300}, {dee, 0}});
        seats.seatTotal = 601;
        // Which of the two ranks first is the seat result's own ranking of equal numbers.
        TLeader* top = seats.GetCandidateAtRank(1);
        // Both ranks are read before the ballots, because the run changes the counts and with them
        // the ranking.
        TLeader* second = seats.GetCandidateAtRank(2);
        TLeader* winner = coin == 0 ? top : second;
        TLeader* loser = coin == 0 ? second : top;
        // The second value is the coin: 0 lets the first-ranked finalist win and 1 the other.
        TScriptedDraws draws({0, coin});
        bool firstBallot = true;
        EXPECT_EQ(RunConventionBallots(seats, firstBallot, world.root, report), winner);
        const auto lines = Narrative();
        ASSERT_EQ(lines.size(), 4u);
        // This line names the second-ranked finalist before the first.
        EXPECT_EQ(lines[1], "All candidates are eliminated except for " + second->lastname + " and " + top->lastname +
                                ". There is a struggle for the remaining voters' allegiances ...");
        EXPECT_EQ(lines[2], "Final Results For Blue Convention: " + winner->lastname + " - 301 Delegates, " +
                                loser->lastname + " - 299 Delegates");
        // The winner gets one delegate from the loser, 300 + 1 and 300 - 1, so the final result is
        // no longer a tie.
        EXPECT_EQ(seats.GetSeats(winner), 301);
        EXPECT_EQ(seats.GetSeats(loser), 299);
        EXPECT_FALSE(firstBallot);
    }
}

}  // namespace
