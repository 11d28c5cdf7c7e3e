// Poll errors, the poll-lead headline and the daily polls' histories and charges.
#include <gtest/gtest.h>

#include "data/activities/news.h"
#include "data/entities/election_event.h"
#include "data/entities/leader.h"
#include "data/entities/percentages.h"
#include "data/entities/player.h"
#include "data/entities/poll_data.h"
#include "data/entities/seats.h"
#include "support/scripted_draws.h"
#include "support/test_world.h"

namespace {

class Polls : public ::testing::Test {
protected:
    void SetUp() override
    {
        world.GiveCampaign();
        world.blue->nameNoun = "Blues";
        world.red->nameNoun = "Reds";
        nationalRace = TTestWorld::General(world.root);
    }
    TGameXml& game() { return world.game; }

    /** A national public poll in which Ann's and Bob's committed shares are the figures given. */
    void AddPublicPoll(double ann, double bob)
    {
        TSeats& national = *nationalRace->seats;
        national.figures->Clear();
        national.figures->AddVotes(ann, world.ann, 0, true, -1, true);
        national.figures->AddVotes(bob, world.bob, 0, true, -1, true);
        auto poll = std::make_unique<TPollData>(&game(), nullptr);
        poll->TakeSnapshot({&national});
        game().pollHistory.push_back(std::move(poll));
    }

    TTestWorld world;
    TElectionEvent* nationalRace = nullptr;
};

TEST_F(Polls, TheErrorShrinksWithPollingStrengthAndVanishesWithoutFog)
{
    game().initialSeatMargin = 3;
    world.ann->polling_strength = 1.5;
    world.bob->polling_strength = 4;
    EXPECT_EQ(game().GetPollError(world.ann->player), 0);
    game().fogOfWarOn = true;
    EXPECT_EQ(game().GetPollError(nullptr), 3);
    EXPECT_EQ(game().GetPollError(world.ann->player), 1);
    EXPECT_EQ(game().GetPollError(world.bob->player), 0);
}

TEST_F(Polls, TheLeadHeadlineFollowsTheMarginAndTheChangeOfLeader)
{
    struct Case {
        double previousAnn, previousBob, ann, bob;
        const char* headline;
        int spin;
    };
    // Ann runs for the Blues, Bob for the Reds.
    const Case cases[] = {
        {40, 50, 51, 49, "Blues Takes Lead in Polls!", 1},
        {50, 40, 51, 49, "Blues And Reds Even In Polls", 0},
        {40, 50, 50.5, 49.5, "Blues And Reds Even In Polls", 0},
        {50, 40, 52, 48, "Blues Ahead Of Reds In Polls", 0},
        {50, 40, 54, 46, "Blues Ahead Of Reds In Polls", 0},
        {50, 40, 54.5, 45.5, "Blues Comfortably Ahead Of Reds In Polls", 0},
        {50, 40, 58, 42, "Blues Comfortably Ahead Of Reds In Polls", 0},
        {50, 40, 58.5, 41.5, "Blues Have Commanding Lead In Polls", 0},
    };
    const TIssue* leadership = world.AddGameIssue("leadership", 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.headline);
        game().pollHistory.clear();
        game().currentNewsBox->Clear();
        AddPublicPoll(c.previousAnn, c.previousBob);
        game().ReportPollLeads();
        EXPECT_EQ(game().currentNewsBox->Count(), 0) << "one poll has nothing to compare with";
        AddPublicPoll(c.ann, c.bob);
        game().ReportPollLeads();
        ASSERT_EQ(game().currentNewsBox->Count(), 1);
        const TNewsStory& story = *game().currentNewsBox->GetStory(0);
        EXPECT_EQ(story.headline, c.headline);
        EXPECT_EQ(story.spin, c.spin);
        EXPECT_EQ(story.player, world.ann->player);
        EXPECT_EQ(story.issue, leadership);
        EXPECT_EQ(story.turnsLeft, 3);
    }
}

TEST_F(Polls, HistoriesGrowDailyForHumansAndKeepTwoForTheOthers)
{
    game().pollWeekday = DayOfWeek(game().currentDate) % 7;  // tomorrow: no public poll today
    TPlayer* ann = world.ann->player;
    TPlayer* cy = world.cy->player;
    TPlayer* bob = world.bob->player;
    cy->controller = TController::Computer;
    bob->outOfRace = true;
    for (int day = 0; day < 4; ++day) game().RunDailyPolling();
    EXPECT_EQ(ann->generalPollHistory.size(), 4u);
    EXPECT_EQ(cy->generalPollHistory.size(), 2u);
    EXPECT_EQ(bob->generalPollHistory.size(), 2u);
    // Blue's nomination is open: its candidates keep primary histories too; red's is settled.
    EXPECT_EQ(ann->primaryPollHistory.size(), 4u);
    EXPECT_EQ(cy->primaryPollHistory.size(), 2u);
    EXPECT_TRUE(bob->primaryPollHistory.empty());
}

TEST_F(Polls, PrivatePollingIsChargedTwiceWhileTheNominationIsOpen)
{
    game().pollWeekday = DayOfWeek(game().currentDate) % 7;
    game().pollCostPerSeat = 500;
    TTestWorld::PrimaryEntry(world.n1, world.ann)->pollingActive = true;
    TTestWorld::GeneralEntry(world.n1, world.red)->pollingActive = true;
    game().RunDailyPolling();
    EXPECT_DOUBLE_EQ(world.ann->funds, -1000);
    EXPECT_DOUBLE_EQ(world.bob->funds, -500);
    EXPECT_EQ(world.ann->player->expenses.Values("Polling"), "-1000");
}

}  // namespace
