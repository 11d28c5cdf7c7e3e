/** @file Conventions: their countdown and opening, the ballots' outcome for the losers, and a computer nominee's running mate. */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/activities/convention.h"
#include "data/activities/news.h"
#include "data/entities/leader.h"
#include "data/entities/party.h"
#include "data/entities/people.h"
#include "data/entities/poll_data.h"
#include "data/entities/relations.h"
#include "platform/date_time.h"
#include "platform/random_source.h"
#include "support/test_world.h"

namespace {

// Plays a party convention from the week before it opens to its closing day and checks what the
// players are told and what becomes of the nominee, the losers and their voters. The fixture gives
// Blue four candidates with split delegates and fixes the random seed. Tests then set the game's
// date and call the round-end or announcement step, which acts on that date. Computer nominees
// replay the closing day with and without a running mate in place, and the last test measures,
// loser by loser, how the nominee's leaning voters become committed.
class Conventions : public ::testing::Test {
protected:
    void SetUp() override
    {
        Randomize(5);
        game().primariesOn = true;
        game().newsHistory.push_back(std::make_unique<TNewsBox>(&game()));
        // The history owns the box and this is a bare pointer to it; growth of the history moves
        // the owning pointers, not the box.
        game().currentNewsBox = game().newsHistory.back().get();
        dee = world.AddCandidate(world.blue, "Dee", "Dunn");
        eve = world.AddCandidate(world.blue, "Eve", "Eyre");
        world.GiveSchedules();
        auto convention = std::make_unique<TConvention>(world.blue);
        convention->startDate = start;
        convention->endDate = IncDay(start, 2);
        world.blue->SetConvention(std::move(convention));
        world.red->SetConvention(std::make_unique<TConvention>(world.red));
        world.red->convention->startDate = start;
        world.red->convention->endDate = IncDay(start, 2);

        // Delegates without a majority: Dunn is close to Able and endorses; Eyre is far from both and withdraws.
        for (TLeader* leader : {world.ann, world.cy, dee, eve}) leader->spin_strength = 3.0;
        Distance(world.ann, world.cy, 3.0);
        Distance(dee, world.ann, 0.5);
        Distance(dee, world.cy, 3.0);
        Distance(eve, world.ann, 5.0);
        Distance(eve, world.cy, 4.0);
        auto poll = std::make_unique<TPollData>(&game(), world.ann->player);
        poll->TakeSnapshot({world.root->FindRace(world.blue)->seats.get()});
        TSeats* delegates = poll->EditSeats(world.root);
        // The four holdings add up to the 10 seats: 4 + 3 + 2 + 1. Able leads with 4, but a
        // majority takes 6, so other candidates' delegates have to decide.
        delegates->seatTotal = 10;
        delegates->SetSeats(4, world.ann);
        delegates->SetSeats(3, world.cy);
        delegates->SetSeats(2, dee);
        delegates->SetSeats(1, eve);
        world.ann->player->primaryPoll = std::move(poll);
        // Cole's voters, which are to rally to the nominee.
        for (TPoliticalUnit* leaf : {world.n1, world.n2, world.south}) {
            world.AddBlock(leaf, world.cy, 0, 300);
            world.AddBlock(leaf, world.cy, 1, 100);
            world.AddBlock(leaf, world.ann, 1, 100);
        }
        world.UpdateTotals();
    }
    TGameXml& game() { return world.game; }

    // Writes the distance on both leaders, since each keeps its own figure for the other.
    static void Distance(TLeader* a, TLeader* b, double d)
    {
        a->SetPlatformDistance(b, d);
        b->SetPlatformDistance(a, d);
    }
    std::vector<std::string> Headlines(const TNewsBox* box) const
    {
        std::vector<std::string> list;
        for (int k = 0; k < box->Count(); ++k) list.push_back(box->GetStory(k)->headline);
        return list;
    }
    static std::vector<std::string> TurnSummary(const TPlayer* player)
    {
        std::vector<std::string> lines;
        for (int k = 0; k < player->turnSummary.Count(); ++k) lines.push_back(player->turnSummary[k]);
        return lines;
    }
    // Jumps straight to the closing day, start + 2, without playing the opening day. Red's
    // convention has the same dates, so this one call covers its closing day too.
    void HoldBlueConvention()
    {
        game().currentDate = IncDay(start, 2);
        game().AnnounceConventions();
    }

    TTestWorld world;
    TLeader* dee = nullptr;
    TLeader* eve = nullptr;
    // A Tuesday, the weekday that the expected lines and headlines name.
    const TDateTime start = EncodeDate(2026, 3, 3);
};

// Walks the date from eight days before the start to the day itself. Eight and seven days ahead
// give no line, six down to one name the weekday, and zero says today, so the weekday is named
// just when it can mean one date.
TEST_F(Conventions, TheLastWeekIsCountedDownAndTheStartIsAnnounced)
{
    for (int before = 8; before >= 0; --before) {
        SCOPED_TRACE(before);
        world.bob->player->dailySummary.Clear();
        game().currentDate = IncDay(start, -before);
        game().ConventionsAtRoundEnd();
        std::vector<std::string> expected;
        if (before == 0)
            expected = {"Blue Party Convention starts today!", "Red Party Convention starts today!"};
        else if (before < 7)
            expected = {"Blue Party Convention starts on Tuesday!", "Red Party Convention starts on Tuesday!"};
        EXPECT_EQ(TTestWorld::SummaryLines(world.bob->player), expected);
    }
    // The date is still the start day, which gave two lines a moment ago, so the empty summary is
    // due to this switch alone.
    game().primariesOn = false;
    world.bob->player->dailySummary.Clear();
    game().ConventionsAtRoundEnd();
    EXPECT_TRUE(TTestWorld::SummaryLines(world.bob->player).empty());

    game().primariesOn = true;
    game().currentDate = start;
    game().AnnounceConventions();
    EXPECT_EQ(Headlines(game().currentNewsBox),
              (std::vector<std::string>{"Blue Party Convention starts! Tue 03 Mar 2026",
                                        "Red Party Convention starts! Tue 03 Mar 2026"}));
    // Opening and settling are separate flags: the first day opens the convention and leaves the
    // nomination undecided.
    EXPECT_TRUE(world.blue->conventionOpened);
    EXPECT_FALSE(world.blue->nominationSettled);
}

// Able starts with 4 delegates, gets Dunn's 2 by endorsement and Eyre's 1 on withdrawal, and so
// reaches 7 of 10 against Cole's 3. Each of the three losers leaves the race and joins the party's
// pool of possible running mates.
TEST_F(Conventions, AnEndorserAndAWithdrawnCandidateLeaveTheNomineeToUniteTheParty)
{
    HoldBlueConvention();
    EXPECT_TRUE(world.ann->nominee);
    EXPECT_TRUE(world.blue->nominationSettled);
    for (TLeader* loser : {world.cy, dee, eve}) {
        EXPECT_TRUE(loser->player->outOfRace) << loser->name;
        EXPECT_NE(world.blue->FindViceLeaderById(loser->name), nullptr) << loser->name;
    }
    EXPECT_FALSE(world.ann->player->outOfRace);
    // Bob is not of this party, so rivals hear of the ballots too. Those lines are in the turn
    // summary, while the final result closes his daily summary.
    const std::vector<std::string> told = TurnSummary(world.bob->player);
    const auto has = [&](const std::string& line) { return std::find(told.begin(), told.end(), line) != told.end(); };
    EXPECT_TRUE(has("Dunn endorses Able. Able gains 2 Delegates. Cole gains 0 Delegates."));
    EXPECT_TRUE(has("Eyre withdraws from race. Able gains 1 Delegates. Cole gains 0 Delegates."));
    const std::vector<std::string> headlines = Headlines(game().currentNewsBox);
    EXPECT_NE(std::find(headlines.begin(), headlines.end(), "Able Wins Blue Party Convention!"), headlines.end());
    EXPECT_EQ(TTestWorld::SummaryLines(world.bob->player).back(), "Able Wins Blue Party Convention!");
    // Cole's voters all went over: within the party to Able, the rest to the nearest platforms.
    for (TPoliticalUnit* leaf : {world.n1, world.n2, world.south})
        EXPECT_DOUBLE_EQ(leaf->people->GetTotalFor(world.cy), 0.0);
    // Red has no national nomination race: its convention day passes with nothing decided.
    EXPECT_FALSE(world.red->nominationSettled);
    // A human nominee chooses a running mate on the main window.
    EXPECT_EQ(world.ann->player->runningMate, nullptr);
    EXPECT_FALSE(world.ann->nominationHandled);
}

/** A computer nominee, with a running mate already or not, after its convention. */
class ComputerNominee : public Conventions, public ::testing::WithParamInterface<bool> {};

// In both runs the three losers go into the vice pool. Without a running mate the nominee takes
// one of them, leaving 2, and the choice makes a story; with one already set it keeps that one and
// the pool stays at 3.
TEST_P(ComputerNominee, TakesARunningMateFromThePoolOnlyWhenItHasNone)
{
    const bool hasOne = GetParam();
    world.ann->player->controller = TController::Computer;
    // Gives trunc(5 x 2.0) = 10 PIPs; the run that takes a running mate ends with 9, so the pick
    // costs 1 here.
    world.ann->command_strength = 2.0;
    world.blue->funds = 500;
    world.ann->funds = 100;
    if (hasOne) {
        TTestWorld::AddRunningMate(world.ann);
        world.ann->player->runningMateChosen = true;
    }
    HoldBlueConvention();
    TPlayer* player = world.ann->player;
    EXPECT_TRUE(world.ann->nominationHandled);
    // No block grant is on offer, so the party's money is added.
    EXPECT_DOUBLE_EQ(world.ann->funds, 600);
    ASSERT_NE(player->runningMate, nullptr);
    EXPECT_TRUE(player->runningMateChosen);
    EXPECT_EQ(player->runningMate->player, player);
    // trunc(5 x command strength) PIPs, less the running mate's cost when one is taken.
    EXPECT_EQ(world.ann->relations->GetPIPs(world.ann), hasOne ? 10 : 9);
    EXPECT_EQ(world.blue->viceLeaders.size(), hasOne ? 3u : 2u);
    if (hasOne) {
        EXPECT_EQ(player->runningMate->lastname, "Vance");
        EXPECT_EQ(game().pendingNewsBox->Count(), 0);
    } else {
        // The pick has left the pool, so it is not on offer a second time.
        EXPECT_EQ(world.blue->FindViceLeaderById(player->runningMate->id), nullptr);
        const std::string headline =
            "Able Chooses " + player->runningMate->lastname + " As Vice-Presidential Candidate!";
        EXPECT_EQ(Headlines(game().pendingNewsBox.get()), std::vector<std::string>{headline});
        EXPECT_EQ(game().pendingNewsBox->GetStory(0)->turnsLeft, 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Conventions, ComputerNominee, ::testing::Bool());

// Calls the preparation step directly, without ballots, so no loser has filled the pool. The PIPs
// are still granted, and in full, as there is no running mate to pay for.
TEST_F(Conventions, AComputerNomineeWithAnEmptyPoolRunsAlone)
{
    world.ann->player->controller = TController::Computer;
    world.ann->command_strength = 2.0;
    game().PrepareComputerNominee(world.ann, world.blue);
    EXPECT_EQ(world.ann->player->runningMate, nullptr);
    EXPECT_FALSE(world.ann->player->runningMateChosen);
    EXPECT_EQ(world.ann->relations->GetPIPs(world.ann), 10);
}

// Each loser turns 80 % of the voters still leaning to the nominee into committed ones. From 100
// leaning, one loser gives 80 committed and 20 leaning; a second takes 80 % of those 20, giving 96
// and 4.
TEST(UniteBehindNominee, EachLoserConvertsFourFifthsOfTheNomineesLeaningVotersOnceMore)
{
    for (const int losers : {1, 2}) {
        SCOPED_TRACE(losers);
        TTestWorld world;
        // Cole is already a loser in the basic world, so one added candidate makes two.
        if (losers == 2) world.AddCandidate(world.blue, "Dee", "Dunn");
        world.AddBlock(world.n1, world.ann, 1, 100);
        world.UpdateTotals();
        world.game.UniteBehindNominee(world.ann, world.blue);
        double committed = 0.0;
        double leaning = 0.0;
        for (const auto& block : world.n1->people->blocks) {
            if (block->candidate == world.ann && block->kind == vcCommitted) committed += block->size;
            if (block->candidate == world.ann && block->kind == vcLeaning) leaning += block->size;
        }
        EXPECT_NEAR(committed, losers == 1 ? 80.0 : 96.0, 1e-9);
        EXPECT_NEAR(leaning, losers == 1 ? 20.0 : 4.0, 1e-9);
    }
}

}  // namespace
