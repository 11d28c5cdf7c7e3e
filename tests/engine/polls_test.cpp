// Poll errors, the poll-lead headline and the daily polls' histories and charges.
#include <gtest/gtest.h>

#include "data/activities/news.h"
#include "data/entities/leader.h"
#include "data/entities/percentages.h"
#include "data/entities/player.h"
#include "data/entities/poll_data.h"
#include "data/entities/seats.h"
#include "engine/campaign_flags.h"
#include "support/engine_world.h"
#include "support/scripted_draws.h"

namespace {

class Polls : public ::testing::Test {
protected:
    void SetUp() override
    {
        world.red->nameNoun = "Reds";
        world.blue->nameNoun = "Blues";
        nationalRace = world.root->AddRace(std::make_unique<TElectionEvent>(world.root, TRaceType::General));
        for (const auto& player : game().players) {
            player->generalPoll = std::make_unique<TPollData>(&game(), player.get());
            player->primaryPoll = std::make_unique<TPollData>(&game(), player.get());
        }
    }
    TGameXml& game() { return world.game; }

    /** A national public poll in which Ann's and Bob's committed shares are the figures given. */
    void AddPublicPoll(double red, double blue)
    {
        TSeats& national = *nationalRace->seats;
        national.figures->Clear();
        national.figures->AddVotes(red, world.ann->candidate.get(), 0, true, -1, true);
        national.figures->AddVotes(blue, world.bob->candidate.get(), 0, true, -1, true);
        auto poll = std::make_unique<TPollData>(&game(), nullptr);
        poll->TakeSnapshot({&national});
        game().pollHistory.push_back(std::move(poll));
    }

    TEngineWorld world;
    TElectionEvent* nationalRace = nullptr;
};

TEST_F(Polls, TheErrorShrinksWithPollingStrengthAndVanishesWithoutFog)
{
    game().initialSeatMargin = 3;
    world.ann->candidate->polling_strength = 1.5;
    world.bob->candidate->polling_strength = 4;
    EXPECT_EQ(game().GetPollError(world.ann), 0);
    game().fogOfWarOn = true;
    EXPECT_EQ(game().GetPollError(nullptr), 3);
    EXPECT_EQ(game().GetPollError(world.ann), 1);
    EXPECT_EQ(game().GetPollError(world.bob), 0);
}

TEST_F(Polls, TheLeadHeadlineFollowsTheMarginAndTheChangeOfLeader)
{
    struct Case {
        double previousRed, previousBlue, red, blue;
        const char* headline;
        int spin;
    };
    const Case cases[] = {
        {40, 50, 51, 49, "Reds Takes Lead in Polls!", 1},
        {50, 40, 51, 49, "Reds And Blues Even In Polls", 0},
        {40, 50, 50.5, 49.5, "Reds And Blues Even In Polls", 0},
        {50, 40, 52, 48, "Reds Ahead Of Blues In Polls", 0},
        {50, 40, 54, 46, "Reds Ahead Of Blues In Polls", 0},
        {50, 40, 54.5, 45.5, "Reds Comfortably Ahead Of Blues In Polls", 0},
        {50, 40, 58, 42, "Reds Comfortably Ahead Of Blues In Polls", 0},
        {50, 40, 58.5, 41.5, "Reds Have Commanding Lead In Polls", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.headline);
        game().pollHistory.clear();
        game().currentNewsBox->Clear();
        AddPublicPoll(c.previousRed, c.previousBlue);
        game().ReportPollLeads();
        EXPECT_EQ(game().currentNewsBox->Count(), 0) << "one poll has nothing to compare with";
        AddPublicPoll(c.red, c.blue);
        game().ReportPollLeads();
        ASSERT_EQ(game().currentNewsBox->Count(), 1);
        const TNewsStory& story = *game().currentNewsBox->GetStory(0);
        EXPECT_EQ(story.headline, c.headline);
        EXPECT_EQ(story.spin, c.spin);
        EXPECT_EQ(story.player, world.ann);
        EXPECT_EQ(story.issue, game().FindIssue("leadership"));
        EXPECT_EQ(story.turnsLeft, 3);
    }
}

TEST_F(Polls, HistoriesGrowDailyForHumansAndKeepTwoForTheOthers)
{
    game().pollWeekday = DayOfWeek(game().currentDate) % 7;  // tomorrow: no public poll today
    world.cy->controller = 1;
    world.bob->outOfRace = true;
    for (int day = 0; day < 4; ++day) game().RunDailyPolling();
    EXPECT_EQ(world.ann->generalPollHistory.size(), 4u);
    EXPECT_EQ(world.cy->generalPollHistory.size(), 2u);
    EXPECT_EQ(world.bob->generalPollHistory.size(), 2u);
    // Red's nomination is open: its candidates keep primary histories too; blue's is settled.
    EXPECT_EQ(world.ann->primaryPollHistory.size(), 4u);
    EXPECT_EQ(world.cy->primaryPollHistory.size(), 2u);
    EXPECT_TRUE(world.bob->primaryPollHistory.empty());
}

TEST_F(Polls, PrivatePollingIsChargedTwiceWhileTheNominationIsOpen)
{
    game().pollWeekday = DayOfWeek(game().currentDate) % 7;
    game().pollCostPerSeat = 500;
    PollingActiveFlag(*world.Primary(world.l1, world.ann)) = true;
    PollingActiveFlag(*world.General(world.l1, world.blue)) = true;
    game().RunDailyPolling();
    EXPECT_DOUBLE_EQ(world.ann->candidate->funds, -1000);
    EXPECT_DOUBLE_EQ(world.bob->candidate->funds, -500);
    EXPECT_EQ(world.ann->expenses.Values("Polling"), "-1000");
}

}  // namespace
