// Poll errors, the poll-lead headline, the daily polls' histories and charges, and the national private poll.
#include <gtest/gtest.h>

#include "data/activities/news.h"
#include "data/entities/election_event.h"
#include "data/entities/leader.h"
#include "data/entities/percentages.h"
#include "data/entities/player.h"
#include "data/entities/poll_data.h"
#include "data/entities/seats.h"
#include "engine/regional_work.h"
#include "platform/date_time.h"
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
    const TIssue* leadership = world.AddGameIssue("leadership", TIssueType::Attribute);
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

TEST_F(Polls, AnOrderedNationalPollTakesEverySeatAtThePrivateErrorOnThePublicPollDayOnce)
{
    // The public poll is off by 5 points and more; the private one is exact.
    game().fogOfWarOn = true;
    game().initialSeatMargin = 5;
    game().privatePollMargin = 0;
    game().pollCostNational = 5000;
    game().pollWeekday = DayOfWeek(game().currentDate) - 1;  // today is the public poll day
    TElectionEvent* primary = world.n1->FindRace(world.blue);
    ASSERT_NE(primary, nullptr);
    struct Seat {
        TPoliticalUnit* leaf;
        double ann, bob;
    };
    for (const Seat& s : {Seat{world.n1, 300, 200}, Seat{world.n2, 100, 400}, Seat{world.south, 250, 240}}) {
        TPercentages& figures = *TTestWorld::General(s.leaf)->seats->figures;
        figures.Clear();
        figures.AddVotes(s.ann, world.ann, 0, true, -1, true);
        figures.AddVotes(s.bob, world.bob, 0, true, -1, true);
    }
    primary->seats->figures->Clear();
    primary->seats->figures->AddVotes(320, world.ann, 0, true, -1, true);
    primary->seats->figures->AddVotes(180, world.cy, 0, true, -1, true);
    // The fluctuations alternate up and down, so a blurred figure always moves.
    TScriptedDraws draws;
    for (int k = 0; k < 400; ++k)
        for (int value : {0, 0, 0, 1}) draws.Push(value);
    game().AddPollSnapshot();
    world.blue->AddPollData(std::make_unique<TPollData>(&game(), nullptr));
    world.blue->ComputePoll(world.blue->GetLatestPollData(), 0);
    TPlayer& ann = *world.ann->player;
    TPlayer& bob = *world.bob->player;
    for (TPlayer* player : {&ann, &bob}) {
        game().ComputePollSeats(player->generalPoll.get(), 0, nullptr);
        game().ComputePollSeats(player->primaryPoll.get(), 0, world.blue);
    }
    TPollData exact(&game(), nullptr);
    game().ComputePollSeats(&exact, 0, nullptr);
    TPollData exactPrimary(&game(), nullptr);
    game().ComputePollSeats(&exactPrimary, 0, world.blue);

    PrivatePollingFlag(ann) = 1;
    game().RunDailyPolling();
    const TPollData& published = *game().getLatestPublicPoll();
    bool publicMissed = false;
    for (TPoliticalUnit* leaf : {world.n1, world.n2, world.south}) {
        SCOPED_TRACE(leaf->name);
        for (TLeader* candidate : {world.ann, world.bob}) {
            const double share = exact.GetShare(candidate, leaf, 4, -1);
            EXPECT_DOUBLE_EQ(ann.generalPoll->GetShare(candidate, leaf, 4, -1), share);
            EXPECT_DOUBLE_EQ(bob.generalPoll->GetShare(candidate, leaf, 4, -1),
                             published.GetShare(candidate, leaf, 4, -1));
            publicMissed = publicMissed || published.GetShare(candidate, leaf, 4, -1) != share;
        }
    }
    EXPECT_TRUE(publicMissed) << "the public poll must differ for the test to tell the polls apart";
    // The primary poll of the open nomination is taken with it.
    EXPECT_DOUBLE_EQ(ann.primaryPoll->GetShare(world.cy, world.n1, 4, -1),
                     exactPrimary.GetShare(world.cy, world.n1, 4, -1));
    // One order buys one poll, paid once from the national poll money.
    EXPECT_DOUBLE_EQ(world.ann->funds, -5000);
    EXPECT_EQ(ann.expenses.Values("Polling"), "-5000");
    EXPECT_DOUBLE_EQ(world.bob->funds, 0);
    EXPECT_EQ(PrivatePollingFlag(ann), 0);
    EXPECT_TRUE(LatestPollIsPrivateNational(ann));
    EXPECT_FALSE(LatestPollIsPrivateNational(bob));

    // It stays the player's latest until the next public poll, which takes the public figures again.
    game().currentDate = IncDay(game().currentDate, 1);
    game().RunDailyPolling();
    EXPECT_TRUE(LatestPollIsPrivateNational(ann));
    game().currentDate = IncDay(game().currentDate, 6);
    game().RunDailyPolling();
    EXPECT_FALSE(LatestPollIsPrivateNational(ann));
    EXPECT_DOUBLE_EQ(world.ann->funds, -5000);
    const TPollData& next = *game().getLatestPublicPoll();
    EXPECT_DOUBLE_EQ(ann.generalPoll->GetShare(world.ann, world.n1, 4, -1), next.GetShare(world.ann, world.n1, 4, -1));
}

}  // namespace
