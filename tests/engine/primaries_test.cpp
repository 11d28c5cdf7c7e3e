/** @file The primaries' countdown, their results, the headlines of the day's winners and the nomination lock. */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/activities/news.h"
#include "data/entities/leader.h"
#include "data/entities/poll_data.h"
#include "platform/random_source.h"
#include "support/test_world.h"

namespace {

// Plays out a small election calendar in a test world: Ann leads Cy in blue's primaries in N1 (day
// 10) and N2 (day 20), and Bob stands for red. The tests set currentDate and call
// ReportElectionCountdown, or hand winners straight to CheckNominationLock, then read back the
// players' summaries, the stories in the current news box and the flags on races and leaders.
// Voters, totals, percentages and seats are prepared in that order, because the poll that the
// leaders' primary polls are filled from is computed last.
class Primaries : public ::testing::Test {
protected:
    void SetUp() override
    {
        Randomize(3);
        game().primariesOn = true;
        game().newsHistory.push_back(std::make_unique<TNewsBox>(&game()));
        // newsHistory owns the box and this is a plain pointer into it, so the box has to stay in
        // the history while the tests read stories through currentNewsBox.
        game().currentNewsBox = game().newsHistory.back().get();
        world.AddStandardVoters();
        // Ann is far ahead of Cy in both primaries.
        for (TPoliticalUnit* leaf : {world.n1, world.n2}) world.AddBlock(leaf, world.ann, 0, 2000);
        world.UpdateTotals();
        world.root->CalcRacePercentages();
        world.root->CalcRaceSeats();
        auto poll = std::make_unique<TPollData>(&game(), nullptr);
        // The poll is filled while this function still owns it; after the move below, the local
        // pointer is null and the poll is reached through GetLatestPollData.
        game().ComputePollSeats(poll.get(), 0, world.blue);
        world.blue->AddPollData(std::move(poll));
        for (TLeader* leader : {world.ann, world.cy, world.bob}) {
            leader->player->primaryPoll = std::make_unique<TPollData>(&game(), leader->player);
            // Cy and Bob get a primary poll of their own just as Ann does, so a declared result
            // can be checked in the poll of a player who did not win it.
            leader->player->primaryPoll->Assign(*world.blue->GetLatestPollData());
            leader->spin_strength = 4.0;
        }
        game().settings.electionDay = 100;
    }
    TGameXml& game() { return world.game; }

    std::vector<std::string> Headlines() const
    {
        std::vector<std::string> list;
        for (int k = 0; k < world.game.currentNewsBox->Count(); ++k)
            list.push_back(world.game.currentNewsBox->GetStory(k)->headline);
        return list;
    }
    // Matches the whole headline and returns the first hit, or null when there is none, so callers
    // assert on the pointer before reading turnsLeft.
    const TNewsStory* Story(const std::string& headline) const
    {
        for (int k = 0; k < world.game.currentNewsBox->Count(); ++k)
            if (world.game.currentNewsBox->GetStory(k)->headline == headline)
                return world.game.currentNewsBox->GetStory(k);
        return nullptr;
    }
    static bool Has(const std::vector<std::string>& lines, const std::string& line)
    {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    TTestWorld world;
};

TEST_F(Primaries, TheCountdownRunsThirteenDaysAheadForTheParty)
{
    struct Case {
        int today;
        bool told;
    };
    // The N1 primary is on day 10: day -3 is 13 days ahead and is told, day -4 is 14 ahead and is
    // not. Day 9 gives "1 days!", as this line has no singular form.
    for (const Case& c : {Case{-3, true}, Case{-4, false}, Case{9, true}}) {
        SCOPED_TRACE(c.today);
        for (const auto& player : game().players) player->dailySummary.Clear();
        game().currentDate = c.today;
        game().ReportElectionCountdown();
        const std::string line = "Blue Party N1 Primary will occur in " + std::to_string(10 - c.today) + " days!";
        EXPECT_EQ(Has(TTestWorld::SummaryLines(world.ann->player), line), c.told);
        EXPECT_EQ(Has(TTestWorld::SummaryLines(world.cy->player), line), c.told);
        EXPECT_FALSE(Has(TTestWorld::SummaryLines(world.bob->player), line));
        EXPECT_FALSE(TTestWorld::General(world.n1)->counted);
    }
    // A race with no seats is neither announced nor counted.
    world.n1->FindRace(world.blue)->seats->seatTotal = 0;
    world.ann->player->dailySummary.Clear();
    // Day 10 is the race's own date, when it would otherwise be counted. Searching for "N1"
    // anywhere in the lines rules out both a countdown and a win report.
    game().currentDate = 10;
    game().ReportElectionCountdown();
    EXPECT_FALSE(world.n1->FindRace(world.blue)->counted);
    for (const std::string& line : TTestWorld::SummaryLines(world.ann->player))
        EXPECT_EQ(line.find("N1"), std::string::npos);
}

// The countdown keeps where each party's races stand; a race a seat gains is counted down too.
TEST_F(Primaries, ARaceAddedToASeatIsCountedDownFromThen)
{
    game().currentDate = 5;
    // This first call runs before the caucus exists, so whatever it keeps about the races' places
    // lacks South's new one; the second call has to find it all the same.
    game().ReportElectionCountdown();
    auto caucus = std::make_unique<TElectionEvent>(world.south, TRaceType::Caucus);
    caucus->party = world.red;
    // Without a seat the caucus would not be announced at all. Its date, 12, less today's 5 gives
    // the 7 days expected below.
    caucus->seats->seatTotal = 1;
    caucus->date = 12;
    caucus->ballot->AddEntry(world.red, world.bob->name, true, world.bob->name, "1", "", "", "", "", "");
    world.south->AddRace(std::move(caucus));
    world.bob->player->dailySummary.Clear();
    game().ReportElectionCountdown();
    EXPECT_TRUE(Has(TTestWorld::SummaryLines(world.bob->player), "Red Party South Caucuses will occur in 7 days!"));
}

TEST_F(Primaries, AWinIsReportedAndTheNominationLocksOnceTheMajorityIsDeclared)
{
    game().currentDate = 10;
    game().ReportElectionCountdown();
    ASSERT_TRUE(world.n1->FindRace(world.blue)->counted);
    EXPECT_FALSE(world.n2->FindRace(world.blue)->counted);
    EXPECT_TRUE(Has(TTestWorld::SummaryLines(world.bob->player), "Able wins in N1!"));
    ASSERT_GT(world.ann->player->turnSummary.Count(), 0);
    // rfind from position 0 can match only at the start, so this is a prefix test. The exact
    // percentage is left open; the next check picks up again at the "%" after it.
    EXPECT_EQ(world.ann->player->turnSummary[0].rfind("Able wins in N1! Able ", 0), 0u);
    EXPECT_NE(world.ann->player->turnSummary[0].find("% (1), Cole "), std::string::npos);
    EXPECT_EQ(Headlines(), std::vector<std::string>{"Able takes N1!"});
    // One delegate of two is not yet a majority; the primaries polls follow the declared result.
    EXPECT_FALSE(world.ann->nominationLocked);
    EXPECT_EQ(world.cy->player->primaryPoll->GetDeclaredSeats(world.ann, nullptr), 1);
    const TPercentages& counted = *world.n1->FindRace(world.blue)->seats->figures;
    for (TLeader* leader : {world.ann, world.cy})
        EXPECT_NEAR(world.cy->player->primaryPoll->GetShare(leader, world.n1, vcTotal, -1),
                    counted.GetShare(leader, vcTotal, -1), 1e-9);
    // The won races are cleared once the headline is made; otherwise day 20 would name N1 again
    // instead of "Able takes N2!" alone.
    EXPECT_EQ(world.ann->GetWonRaceCount(), 0);

    // N2 votes on day 20. Its delegate makes two of two for Ann, which is the majority that locks
    // the nomination.
    game().currentDate = 20;
    game().ReportElectionCountdown();
    EXPECT_TRUE(world.ann->nominationLocked);
    EXPECT_TRUE(world.ann->nominationNotice);
    EXPECT_FALSE(world.cy->nominationLocked);
    const TNewsStory* lock = Story("Able Locks Up Nomination!");
    ASSERT_NE(lock, nullptr);
    EXPECT_EQ(lock->turnsLeft, 4);
    EXPECT_EQ(lock->player, world.ann->player);
    // A locked race gives the day's headline a single turn.
    ASSERT_NE(Story("Able takes N2!"), nullptr);
    EXPECT_EQ(Story("Able takes N2!")->turnsLeft, 1);

    // The lock-up story is told once, however often the leader wins again.
    TNumberList<int> again;
    again.Add(1, world.ann);
    game().CheckNominationLock(again);
    const std::vector<std::string> headlines = Headlines();
    EXPECT_EQ(std::count(headlines.begin(), headlines.end(), "Able Locks Up Nomination!"), 1);
}

TEST_F(Primaries, TheDaysWinnersShareOneHeadlineEachAndLaterOnesAreShorter)
{
    // Nothing is declared yet, so the stories keep the races' profile.
    TElectionEvent a(world.n1, TRaceType::Primary), b(world.n2, TRaceType::Primary), c(world.south, TRaceType::Primary);
    for (TElectionEvent* race : {&a, &b, &c}) race->profileBonus = 2;
    // These races live on the stack and are passed by address, so they must outlast the
    // CheckNominationLock call that names them in its headlines.
    world.cy->AddWonRace(&a);
    world.cy->AddWonRace(&b);
    world.cy->AddWonRace(&c);
    world.ann->AddWonRace(&a);
    TNumberList<int> winners;
    // Each entry pairs a number of wins with the leader. Cy comes first in the day's list and
    // keeps his full 3 x 2 = 6 turns; Ann, as second, has her story shortened.
    winners.Add(3, world.cy);
    winners.Add(1, world.ann);
    game().CheckNominationLock(winners);
    ASSERT_NE(Story("Cole takes N1, N2 and South!"), nullptr);
    EXPECT_EQ(Story("Cole takes N1, N2 and South!")->turnsLeft, 6);
    // The second winner of the day: 2 - 2, but never below 1.
    ASSERT_NE(Story("Able takes N1!"), nullptr);
    EXPECT_EQ(Story("Able takes N1!")->turnsLeft, 1);
    EXPECT_FALSE(world.ann->nominationLocked);
    EXPECT_EQ(world.cy->GetWonRaceCount(), 0);

    // Two wins on one day make one headline; they lock the nomination, which shortens it.
    world.n2->FindRace(world.blue)->date = 10;
    // Two wins with a profile of 3 would be worth 6 turns by the reckoning above, so the single
    // turn expected below can come only from the lock.
    for (TElectionEvent* race : {world.n1->FindRace(world.blue), world.n2->FindRace(world.blue)})
        race->profileBonus = 3;
    game().currentDate = 10;
    game().ReportElectionCountdown();
    ASSERT_NE(Story("Able takes N1 and N2!"), nullptr);
    EXPECT_EQ(Story("Able takes N1 and N2!")->turnsLeft, 1);
    EXPECT_TRUE(world.ann->nominationLocked);
}

TEST_F(Primaries, ElectionDayCountsTheGeneralRaceAndTheDaysBeforeAreCounted)
{
    // The days left follow from currentDate at each call, so the test may step back from 99 to 90.
    // Unlike the primaries' line, this one has a singular: 100 - 99 gives "1 day!".
    game().currentDate = 99;
    game().ReportElectionCountdown();
    EXPECT_TRUE(Has(TTestWorld::SummaryLines(world.bob->player), "General election is in 1 day!"));
    game().currentDate = 90;
    game().ReportElectionCountdown();
    EXPECT_TRUE(Has(TTestWorld::SummaryLines(world.bob->player), "General election is in 10 days!"));
    game().currentDate = 100;
    game().ReportElectionCountdown();
    EXPECT_TRUE(TTestWorld::General(world.root)->counted);
    EXPECT_TRUE(TTestWorld::General(world.south)->counted);
}

}  // namespace
