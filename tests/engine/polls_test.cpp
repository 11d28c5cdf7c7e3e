/** @file Poll errors, the poll-lead headline, the daily polls' histories and charges, and the national private poll. */
#include <memory>
#include <vector>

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

// Polling run on a small campaign, from the error of a single figure up to whole days of public
// and private polls. Set-up gives the parties the nouns the headlines use and looks up the
// national general race, whose figures AddPublicPoll overwrites before taking a snapshot into the
// public history.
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
        // Emptied first, so each poll holds only the two shares given and nothing from the poll
        // before it.
        national.figures->Clear();
        national.figures->AddVotes(ann, world.ann, 0, true, -1, true);
        national.figures->AddVotes(bob, world.bob, 0, true, -1, true);
        auto poll = std::make_unique<TPollData>(&game(), nullptr);
        poll->TakeSnapshot({&national});
        // The newest poll goes to the back of the history; the headline test relies on that order
        // to tell the previous leader from the present one.
        game().pollHistory.push_back(std::move(poll));
    }

    TTestWorld world;
    TElectionEvent* nationalRace = nullptr;
};

TEST_F(Polls, TheErrorShrinksWithPollingStrengthAndVanishesWithoutFog)
{
    game().settings.initialSeatMargin = 3;
    world.ann->polling_strength = 1.5;
    world.bob->polling_strength = 4;
    // Without fog of war the error is 0 whatever the margin and the polling strength.
    EXPECT_EQ(game().GetPollError(world.ann->player), 0);
    game().settings.fogOfWarOn = true;
    // With no player there is no polling strength to take off, so the whole margin of 3 applies.
    // Ann gets 3 - 1.5 = 1.5, cut to 1, and Bob's 3 - 4 stops at 0.
    EXPECT_EQ(game().GetPollError(nullptr), 3);
    EXPECT_EQ(game().GetPollError(world.ann->player), 1);
    EXPECT_EQ(game().GetPollError(world.bob->player), 0);
}

TEST_F(Polls, TheErrorAtAPollingStrengthIsTheMarginLessItsWholePartNeverBelowNothing)
{
    game().settings.initialSeatMargin = 6;
    // The strength comes off before the fraction is dropped: 6 - 1.5 = 4.5 gives 4, while dropping
    // the fraction of 1.5 first would give 5. Results below zero become 0, but a negative strength
    // does raise the error above the margin, 6 + 1 = 7.
    const struct {
        double strength;
        int error;
    } cases[] = {{0, 6}, {1.5, 4}, {2.9, 3}, {6, 0}, {7.5, 0}, {-1, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.strength);
        EXPECT_EQ(game().PollErrorAt(c.strength), c.error);
    }
    // Fog of war or not, the region screen's promise is the error the player's polls get.
    game().settings.fogOfWarOn = true;
    world.ann->polling_strength = 2.9;
    EXPECT_EQ(game().GetPollError(world.ann->player), game().PollErrorAt(2.9));
}

TEST_F(Polls, TheViewsRecountEverySeatOfThePollAndItsHistoryAndSumTheNation)
{
    // Bob leads on first preferences in every seat. With preferences Cy is out first (blue's
    // voters pass on to nobody), then red's Dee, whose voters go 60 % to blue: Ann overtakes Bob.
    TLeader* dee = world.AddCandidate(world.red, "Dee", "Dunn");
    // The seats of the nation and the north go in beside the three leaves, so the snapshot has
    // places for the sums made later.
    std::vector<TSeats*> seats;
    for (TPoliticalUnit* unit : {world.root, world.north}) seats.push_back(TTestWorld::General(unit)->seats.get());
    for (TPoliticalUnit* leaf : {world.n1, world.n2, world.south}) {
        TSeats& race = *TTestWorld::General(leaf)->seats;
        // Each leaf gets the same figures. Plainly counted, Bob's 320 beat Ann's 300; with
        // preferences Ann receives 60 of Dee's 100 and has 360.
        race.figures->Clear();
        race.figures->AddVotes(300, world.ann, vcCommitted, true, -1, true);
        race.figures->AddVotes(50, world.cy, vcCommitted, true, -1, true);
        race.figures->AddVotes(320, world.bob, vcCommitted, true, -1, true);
        race.figures->AddVotes(100, dee, vcCommitted, true, -1, true);
        seats.push_back(&race);
    }
    TPlayer& ann = *world.ann->player;
    // North and the nation are their seats' sums, as the daily polls make them.
    const auto sumUp = [&](TPollData& poll) {
        poll.TakeSnapshot(seats);
        // The north is summed before the nation that contains it, so the national sum does not
        // rest on an old figure for the north.
        poll.RollUpUnit(world.north);
        poll.RollUpUnit(world.root);
    };
    sumUp(*ann.generalPoll);
    auto older = std::make_unique<TPollData>(&game(), &ann);
    sumUp(*older);
    // The plain pointer is taken before the history receives the ownership, so the same poll can
    // still be checked after the recount.
    TPollData* history = older.get();
    ann.generalPollHistory.push_back(std::move(older));
    // Preferential counting is asked for again after the plain one, to show that a recount starts
    // from the votes and not from the result of the previous count. The three seats all change
    // hands each time.
    const struct {
        bool preferential;
        int annSeats;
        int bobSeats;
    } cases[] = {{true, 3, 0}, {false, 0, 3}, {true, 3, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.preferential);
        game().RecountPollsInView(&ann, c.preferential);
        // The latest poll and the older one in the history are both recounted, so a view that
        // compares them does not mix two ways of counting.
        for (TPollData* poll : {ann.generalPoll.get(), history}) {
            for (TPoliticalUnit* leaf : {world.n1, world.n2, world.south})
                EXPECT_EQ(poll->FindSeats(leaf)->figures->mode,
                          c.preferential ? TFiguresMode::Preferential : TFiguresMode::Plain);
            EXPECT_EQ(poll->FindSeats(world.root)->GetSeats(world.ann), c.annSeats);
            EXPECT_EQ(poll->FindSeats(world.root)->GetSeats(world.bob), c.bobSeats);
            EXPECT_EQ(poll->FindSeats(world.north)->GetSeats(c.preferential ? world.ann : world.bob), 2);
        }
    }
    game().RecountPollsInView(nullptr, true);  // nobody's polls: nothing to count
}

TEST_F(Polls, TheLeadHeadlineFollowsTheMarginAndTheChangeOfLeader)
{
    // Without a change of leader, a gap of 2 points is even, 4 and 8 are ahead, 9 and 16
    // comfortable, and 17 commanding. After a change, a gap of 2 is already news of a new lead
    // with a spin of 1, but a gap of 1 is still called even.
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
    // The story is filed under this issue, so it has to be in the game before the leads are
    // reported.
    const TIssue* leadership = world.AddGameIssue("leadership", TIssueType::Attribute);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.headline);
        // The polls and stories of the previous case are cleared; a leftover poll would give the
        // first report something to compare with.
        game().pollHistory.clear();
        game().currentNewsBox->Clear();
        AddPublicPoll(c.previousAnn, c.previousBob);
        game().ReportPollLeads();
        EXPECT_EQ(game().currentNewsBox->Count(), 0) << "one poll has nothing to compare with";
        AddPublicPoll(c.ann, c.bob);
        game().ReportPollLeads();
        // Asserted, because the story is read by its index right after.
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
    // DayOfWeek counts from 1 to 7 and the setting from 0 to 6, so the same number means the
    // following day. The remainder turns a Saturday, 7, into 0 for Sunday.
    game().settings.pollWeekday = DayOfWeek(game().currentDate) % 7;  // tomorrow: no public poll today
    TPlayer* ann = world.ann->player;
    TPlayer* cy = world.cy->player;
    TPlayer* bob = world.bob->player;
    // Cy and Bob are limited for different reasons, one as a computer player and the other as out
    // of the race, and both keep two polls.
    cy->controller = TController::Computer;
    bob->outOfRace = true;
    // The date is not moved on, so none of the four runs falls on the public poll day.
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
    game().settings.pollWeekday = DayOfWeek(game().currentDate) % 7;
    game().settings.pollCostPerSeat = 500;
    // Ann has polling switched on in one unit only. Her party's nomination is open, so that unit
    // is polled for the general election and for the primary, 2 x 500 = 1000; Bob's party has
    // settled and he pays 500 once.
    TTestWorld::PrimaryEntry(world.n1, world.ann)->pollingActive = true;
    TTestWorld::GeneralEntry(world.n1, world.red)->pollingActive = true;
    game().RunDailyPolling();
    EXPECT_DOUBLE_EQ(world.ann->funds, -1000);
    EXPECT_DOUBLE_EQ(world.bob->funds, -500);
    // Expenses are recorded with a minus sign, and the two charges appear as one sum.
    EXPECT_EQ(world.ann->player->expenses.Values("Polling"), "-1000");
}

TEST_F(Polls, AnOrderedNationalPollTakesEverySeatAtThePrivateErrorOnThePublicPollDayOnce)
{
    // The public poll is off by 5 points and more; the private one is exact.
    game().settings.fogOfWarOn = true;
    game().settings.initialSeatMargin = 5;
    // Set apart from the public margin of 5, so the error a figure carries shows which of the two
    // polls it came from.
    game().settings.privatePollMargin = 0;
    game().settings.pollCostNational = 5000;
    game().settings.pollWeekday = DayOfWeek(game().currentDate) - 1;  // today is the public poll day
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
    // Loads 400 rounds of four values, so the blurring follows a fixed pattern and the outcome
    // does not depend on chance.
    for (int k = 0; k < 400; ++k)
        for (int value : {0, 0, 0, 1}) draws.Push(value);
    game().AddPollSnapshot();
    world.blue->AddPollData(std::make_unique<TPollData>(&game(), nullptr));
    world.blue->ComputePoll(world.blue->GetLatestPollData(), 0);
    TPlayer& ann = *world.ann->player;
    TPlayer& bob = *world.bob->player;
    for (TPlayer* player : {&ann, &bob}) {
        // Both players start with exact polls. The last argument picks the race: none for the
        // general election, a party for its primary.
        game().ComputePollSeats(player->generalPoll.get(), 0, nullptr);
        game().ComputePollSeats(player->primaryPoll.get(), 0, world.blue);
    }
    // Exact polls kept aside as the yardstick. They are computed before the day is run, and belong
    // to no player, so the polling below does not overwrite them.
    TPollData exact(&game(), nullptr);
    game().ComputePollSeats(&exact, 0, nullptr);
    TPollData exactPrimary(&game(), nullptr);
    game().ComputePollSeats(&exactPrimary, 0, world.blue);

    ann.privateNationalPollOrdered = true;
    game().RunDailyPolling();
    const TPollData& published = *game().getLatestPublicPoll();
    bool publicMissed = false;
    for (TPoliticalUnit* leaf : {world.n1, world.n2, world.south}) {
        SCOPED_TRACE(leaf->name);
        for (TLeader* candidate : {world.ann, world.bob}) {
            const double share = exact.GetShare(candidate, leaf, 4, -1);
            // Ann, who ordered, gets the exact figures, while Bob on the same day gets just what
            // was published.
            EXPECT_DOUBLE_EQ(ann.generalPoll->GetShare(candidate, leaf, 4, -1), share);
            EXPECT_DOUBLE_EQ(bob.generalPoll->GetShare(candidate, leaf, 4, -1),
                             published.GetShare(candidate, leaf, 4, -1));
            // One differing share in any seat is enough, since a blurred figure may by chance
            // equal the exact one elsewhere.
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
    // Bob has only the public poll, which costs him nothing.
    EXPECT_DOUBLE_EQ(world.bob->funds, 0);
    // The order is used up by the poll, so the next day does not buy another. That a private poll
    // is on show is kept in a separate flag, which outlasts the order.
    EXPECT_FALSE(ann.privateNationalPollOrdered);
    EXPECT_TRUE(ann.privateNationalPollShown);
    EXPECT_FALSE(bob.privateNationalPollShown);

    // It stays the player's latest until the next public poll, which takes the public figures again.
    game().currentDate = IncDay(game().currentDate, 1);
    game().RunDailyPolling();
    EXPECT_TRUE(ann.privateNationalPollShown);
    // One day and six more make a week, so this is the public poll's weekday again.
    game().currentDate = IncDay(game().currentDate, 6);
    game().RunDailyPolling();
    EXPECT_FALSE(ann.privateNationalPollShown);
    // Neither the day between nor the new public poll is charged to Ann.
    EXPECT_DOUBLE_EQ(world.ann->funds, -5000);
    const TPollData& next = *game().getLatestPublicPoll();
    EXPECT_DOUBLE_EQ(ann.generalPoll->GetShare(world.ann, world.n1, 4, -1), next.GetShare(world.ann, world.n1, 4, -1));
}

}  // namespace
