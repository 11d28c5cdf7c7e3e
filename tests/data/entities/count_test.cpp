/** @file Voter moves, momentum, the tree's daily recount and the election-day count. */
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "data/entities/race_walks.h"
#include "platform/random_source.h"
#include "support/recording_sink.h"
#include "support/saved_lines_check.h"
#include "support/scripted_draws.h"
#include "support/test_world.h"

namespace {

double Sum(const TPeople& people, const TLeader* leader, int kind) { return people.SumFor(leader, kind, nullptr); }

/** The same blocks in the same order: kind, size to the bit, candidate and electorate. */
void ExpectSameBlocks(const TPeople& expected, const TPeople& actual)
{
    ASSERT_EQ(expected.GetPersonCount(), actual.GetPersonCount());
    for (int k = 0; k < expected.GetPersonCount(); ++k) {
        const TPerson& a = *expected.GetPerson(k);
        const TPerson& b = *actual.GetPerson(k);
        EXPECT_EQ(a.kind, b.kind) << k;
        EXPECT_EQ(a.size, b.size) << k;
        EXPECT_EQ(a.candidate ? a.candidate->name : "", b.candidate ? b.candidate->name : "") << k;
        EXPECT_EQ(a.party ? a.party->id : "", b.party ? b.party->id : "") << k;
    }
}

}  // namespace

// ---- Voter moves and momentum -------------------------------------------------------------------

TEST(VoterMoves, TakesFromBlocksInOrderAndReportsTheShareOfTheUnit)
{
    TTestWorld world;
    TPerson* first = world.AddBlock(world.n1, world.ann, 0, 300);
    TPerson* second = world.AddBlock(world.n1, world.ann, 0, 100);
    world.n1->people->total = 1000;
    const double moved = world.n1->ShiftSupport(world.ann, world.ann, 1, 0, 50.0, nullptr, false, nullptr);
    EXPECT_DOUBLE_EQ(20.0, moved);
    EXPECT_DOUBLE_EQ(100.0, first->size);
    EXPECT_DOUBLE_EQ(100.0, second->size);
    TPerson* leaning = world.n1->people->FindBlock(world.ann, 1, nullptr);
    ASSERT_NE(nullptr, leaning);
    EXPECT_DOUBLE_EQ(200.0, leaning->size);
    EXPECT_EQ(world.blue, leaning->party);  // a new block takes the giver's party
}

TEST(VoterMoves, ReceiverSkipsRivalsOutOfTheRaceOrOffTheBallot)
{
    TTestWorld world;
    world.SetDistances(1, 2, 3);
    world.AddBlock(world.n1, world.ann, 0, 100);
    world.n1->people->total = 100;
    world.cy->player->outOfRace = true;
    world.n1->ShiftSupport(nullptr, world.ann, 0, 0, 10.0, nullptr, false, nullptr);
    EXPECT_DOUBLE_EQ(0.0, Sum(*world.n1->people, world.cy, 0));
    EXPECT_DOUBLE_EQ(10.0, Sum(*world.n1->people, world.bob, 0));

    // With on-ballot only, red off the general ballot leaves no receiver at all.
    TTestWorld::General(world.n1)->ballot->FindEntry("red")->onBallot = false;
    EXPECT_DOUBLE_EQ(0.0, world.n1->ShiftSupport(nullptr, world.ann, 0, 0, 10.0, nullptr, true, nullptr));
    EXPECT_DOUBLE_EQ(90.0, Sum(*world.n1->people, world.ann, 0));
}

TEST(VoterMoves, AggregateSumsItsSubUnitsShares)
{
    TTestWorld world;
    for (TPoliticalUnit* leaf : {world.n1, world.n2}) {
        world.AddBlock(leaf, world.ann, 0, 100);
        leaf->people->total = 100;
    }
    EXPECT_DOUBLE_EQ(20.0, world.north->ShiftSupport(world.ann, world.ann, 1, 0, 10.0, nullptr, false, nullptr));
}

// The bonus's moves from every rival, seat by seat through each seat's blocks at once, leave every
// block of every seat as the moves made one by one down the tree leave them, to the last bit:
// rivals with several blocks of a kind, none of a kind, a receiver without a block of its own and
// a rival with no candidate.
TEST(VoterMoves, MovesFromRivalsAreTheMovesOneByOne)
{
    const auto build = [](TTestWorld& world) {
        world.AddStandardVoters();
        world.AddBlock(world.n1, world.bob, vcUndecided, 77.7);
        world.AddBlock(world.n1, world.cy, vcLeaning, 12.3, world.red);
        world.AddBlock(world.south, world.bob, vcCommitted, 0.1);
        world.south->people->blocks.erase(world.south->people->blocks.begin());  // Ann has no committed block there
        world.UpdateTotals();
    };
    TTestWorld oneByOne;
    TTestWorld atOnce;
    build(oneByOne);
    build(atOnce);
    const int kinds[] = {vcUndecided, vcLeaning, vcCommitted};
    for (const double percent : {35.0, 100.0, 7.0}) {
        for (TLeader* rival : {oneByOne.bob, oneByOne.cy, static_cast<TLeader*>(nullptr)})
            for (const int kind : kinds)
                oneByOne.root->ShiftSupport(oneByOne.ann, rival, kind, kind, percent, nullptr, false, nullptr);
        ShiftSupportFromRivals(*atOnce.root, atOnce.ann, {atOnce.bob, atOnce.cy, nullptr}, kinds, percent);
    }
    for (const auto& [expected, actual] : {std::pair{oneByOne.n1, atOnce.n1}, std::pair{oneByOne.n2, atOnce.n2},
                                           std::pair{oneByOne.south, atOnce.south}}) {
        SCOPED_TRACE(expected->name);
        ExpectSameBlocks(*expected->people, *actual->people);
    }
}

TEST(Momentum, EffectsOfOneDayAsATable)
{
    struct Case {
        double momentum;
        double committed, leaning, undecided, rivalUndecided;
    };
    const Case cases[] = {
        {-0.9, 1000, 1000, 1000, 1000},
        {-2.4, 997.5, 1000 + 2.5 - 10.025, 1010.025, 1000},
        // +0.75% leaning to committed, +3% undecided to leaning, 1.5% of the rival's undecided (distance = issues).
        {3.0, 1007.5, 1000 - 7.5 + 30 + 15, 970, 985},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.momentum);
        TTestWorld world;
        world.SetDistances(30, 3, 30);
        for (int kind = 0; kind < 3; ++kind) world.AddBlock(world.south, world.ann, kind, 1000);
        world.AddBlock(world.south, world.bob, 2, 1000);
        world.UpdateTotals();
        world.SetMomentum(world.south, c.momentum, 0, 0);
        world.root->DoMomentumEffects(1.0);
        EXPECT_NEAR(c.committed, Sum(*world.south->people, world.ann, 0), 1e-9);
        EXPECT_NEAR(c.leaning, Sum(*world.south->people, world.ann, 1), 1e-9);
        EXPECT_NEAR(c.undecided, Sum(*world.south->people, world.ann, 2), 1e-9);
        EXPECT_NEAR(c.rivalUndecided, Sum(*world.south->people, world.bob, 2), 1e-9);
    }
}

TEST(Momentum, ABlockMadeByOneMoveGivesInTheNextMoveOfTheSameDay)
{
    TTestWorld world;
    world.SetDistances(30, 3, 30);
    world.AddBlock(world.south, world.ann, 0, 1000);
    world.UpdateTotals();
    world.SetMomentum(world.south, -2.4, 0, 0);
    world.root->DoMomentumEffects(1.0);
    // 0.25% of the committed make a new leaning block; 1% of that moves on to undecided.
    EXPECT_NEAR(997.5, Sum(*world.south->people, world.ann, 0), 1e-9);
    EXPECT_NEAR(2.475, Sum(*world.south->people, world.ann, 1), 1e-9);
    EXPECT_NEAR(0.025, Sum(*world.south->people, world.ann, 2), 1e-9);
}

TEST(Momentum, NoIssuesMeansNoRivalDriftAndNoNaN)
{
    TTestWorld world;
    world.SetDistances(1, 1, 1);
    world.south->issues->entries.clear();
    world.AddBlock(world.south, world.ann, 2, 1000);
    world.AddBlock(world.south, world.bob, 2, 1000);
    world.UpdateTotals();
    world.SetMomentum(world.south, 3.0, 0, 0);
    world.south->DoMomentumEffects(1.0);
    EXPECT_DOUBLE_EQ(1000.0, Sum(*world.south->people, world.bob, 2));
    for (const auto& block : world.south->people->blocks) {
        EXPECT_FALSE(std::isnan(block->size));
    }
}

TEST(Momentum, MovesFindTheirBlocksByCandidateAndKindWhereverTheyStand)
{
    // Ann's blocks are not in a run and two of each kind stand in different electorates: the
    // first leaning block receives, the committed blocks give in block order, and a missing
    // undecided block is made in the giver's party.
    TTestWorld world;
    world.SetDistances(30, 3, 30);
    TPerson* committedBlue = world.AddBlock(world.south, world.ann, 0, 1000);
    TPerson* bobs = world.AddBlock(world.south, world.bob, 2, 500);
    TPerson* leaningRed = world.AddBlock(world.south, world.ann, 1, 200, world.red);
    TPerson* committedRed = world.AddBlock(world.south, world.ann, 0, 400, world.red);
    TPerson* leaningBlue = world.AddBlock(world.south, world.ann, 1, 100);
    world.UpdateTotals();
    world.SetMomentum(world.south, -2.4, 0, 0);
    world.root->DoMomentumEffects(1.0);
    // 0.25 % of all committed (3.5) taken from the first; then 1 % of all leaning (3.035).
    EXPECT_NEAR(996.5, committedBlue->size, 1e-9);
    EXPECT_NEAR(400.0, committedRed->size, 1e-9);
    EXPECT_NEAR(203.5 - 3.035, leaningRed->size, 1e-9);
    EXPECT_NEAR(100.0, leaningBlue->size, 1e-9);
    EXPECT_DOUBLE_EQ(500.0, bobs->size);
    TPerson* undecided = world.south->people->FindBlock(world.ann, 2, nullptr);
    ASSERT_NE(nullptr, undecided);
    EXPECT_NEAR(3.035, undecided->size, 1e-9);
    EXPECT_EQ(world.blue, undecided->party);
    EXPECT_EQ(6, world.south->people->GetPersonCount());
}

TEST(Momentum, ASeatsMovesAreTheSameWhicheverSeatsWentBefore)
{
    // The day's moves remember where each candidate's blocks stood in the seat before. Three
    // seats hold their candidates in three orders (one with two blocks of a kind, one with a kind
    // missing); walked forwards in one world and backwards in its twin, each seat ends the same.
    struct Block {
        int who;  // ann, cy, bob
        int kind;
        double size;
    };
    const std::vector<Block> seats[] = {
        {{0, 0, 500}, {0, 1, 300}, {0, 2, 200}, {1, 0, 400}, {1, 1, 100}, {1, 2, 50}, {2, 0, 600}, {2, 2, 90}},
        {{2, 2, 80}, {2, 1, 70}, {2, 0, 700}, {0, 2, 310}, {0, 0, 220}, {0, 1, 1e-3}, {1, 1, 130}, {1, 2, 60}},
        {{1, 0, 900}, {2, 1, 40}, {0, 1, 150}, {0, 0, 120}, {2, 2, 75}, {0, 1, 33}, {1, 2, 20}, {0, 2, 5}},
    };
    auto build = [&](TTestWorld& w) {
        w.SetDistances(30, 3, 12);
        TLeader* leaders[] = {w.ann, w.cy, w.bob};
        TPoliticalUnit* leaves[] = {w.n1, w.n2, w.south};
        for (int u = 0; u < 3; ++u) {
            for (const Block& b : seats[u]) w.AddBlock(leaves[u], leaders[b.who], b.kind, b.size);
            w.SetMomentum(leaves[u], 3.0 - u, -2.4 + u, 1.5);
        }
        w.UpdateTotals();
    };
    TTestWorld forwards;
    TTestWorld backwards;
    build(forwards);
    build(backwards);
    for (TPoliticalUnit* leaf : {forwards.n1, forwards.n2, forwards.south}) leaf->DoMomentumEffects(1.0);
    for (TPoliticalUnit* leaf : {backwards.south, backwards.n2, backwards.n1}) leaf->DoMomentumEffects(1.0);
    const std::pair<TPoliticalUnit*, TPoliticalUnit*> twins[] = {
        {forwards.n1, backwards.n1}, {forwards.n2, backwards.n2}, {forwards.south, backwards.south}};
    for (const auto& [a, b] : twins) {
        SCOPED_TRACE(a->name);
        ASSERT_EQ(a->people->GetPersonCount(), b->people->GetPersonCount());
        for (int k = 0; k < a->people->GetPersonCount(); ++k) {
            const TPerson& x = *a->people->GetPerson(k);
            const TPerson& y = *b->people->GetPerson(k);
            EXPECT_EQ(x.candidate->name, y.candidate->name) << k;
            EXPECT_EQ(x.kind, y.kind) << k;
            EXPECT_EQ(x.size, y.size) << k;
        }
    }
    // The moves did move voters (the twins are not equal by standing still).
    EXPECT_NE(500.0, forwards.n1->people->GetPerson(0)->size);
}

// A seat remembers from one day to the next where its candidates' blocks stand: blocks added,
// read back in another order or dropped in between are found where they now stand, as by a seat
// that never saw the day before.
TEST(Momentum, TheNextDayFindsTheBlocksWhereTheyNowStand)
{
    const auto build = [](TTestWorld& w) {
        w.SetDistances(30, 3, 12);
        w.SetMomentum(w.south, 3.0, -2.4, 1.5);
    };
    // The edits all keep Ann's committed block first, as a reload of the lines keeps the blocks.
    const std::pair<const char*, void (*)(TTestWorld&)> edits[] = {
        {"a block added", [](TTestWorld& w) { w.AddBlock(w.south, w.bob, vcLeaning, 250.0); }},
        {"read back in another order",
         [](TTestWorld& w) {
             TPeople reordered(w.south);
             auto& blocks = w.south->people->blocks;
             reordered.AddPerson(std::move(blocks.front()));
             for (auto k = blocks.size() - 1; k > 0; --k) reordered.AddPerson(std::move(blocks[k]));
             TStringList lines;
             reordered.Save(lines);
             w.south->people->Load(lines, 0, w.game.parties.get(), w.south);
         }},
        {"a block dropped",
         [](TTestWorld& w) { w.south->people->blocks.erase(w.south->people->blocks.begin() + 1); }},
    };
    for (const auto& [name, edit] : edits) {
        SCOPED_TRACE(name);
        TTestWorld seen;
        build(seen);
        seen.AddStandardVoters();
        seen.south->DoMomentumEffects(1.0);
        edit(seen);
        // A twin that holds the same blocks and has moved no one yet.
        TTestWorld fresh;
        build(fresh);
        const std::map<std::string, TLeader*> leaders{{"Ann Able", fresh.ann}, {"Cy Cole", fresh.cy}, {"Bob Baker", fresh.bob}};
        for (const auto& block : seen.south->people->blocks)
            fresh.AddBlock(fresh.south, leaders.at(block->candidate->name), block->kind, block->size,
                           block->party == seen.blue ? fresh.blue : fresh.red);
        seen.south->DoMomentumEffects(1.0);
        fresh.south->DoMomentumEffects(1.0);
        ASSERT_EQ(fresh.south->people->GetPersonCount(), seen.south->people->GetPersonCount());
        for (int k = 0; k < fresh.south->people->GetPersonCount(); ++k) {
            const TPerson& x = *fresh.south->people->GetPerson(k);
            const TPerson& y = *seen.south->people->GetPerson(k);
            EXPECT_EQ(x.candidate->name, y.candidate->name) << k;
            EXPECT_EQ(x.kind, y.kind) << k;
            EXPECT_EQ(x.size, y.size) << k;
        }
    }
}

// ---- The tree's daily recount --------------------------------------------------------------------

TEST(Recount, AggregatesGetOneRacePerMethodAndParty)
{
    TTestWorld world;
    world.AddStandardVoters();
    world.root->CalcRacePercentages();
    ASSERT_EQ(2, world.north->GetRaceCount());
    EXPECT_EQ(nullptr, world.north->GetRace(0)->party);
    EXPECT_EQ(world.blue, world.north->GetRace(1)->party);
    EXPECT_EQ(2, world.root->GetRaceCount());
    EXPECT_EQ(2, world.north->FindRace(nullptr)->seats->seatTotal);
    EXPECT_EQ(3, world.root->FindRace(nullptr)->seats->seatTotal);
    // The general race lists every leader of each party on the ballot.
    EXPECT_DOUBLE_EQ(900.0, world.root->FindRace(nullptr)->seats->figures->GetRawShare(world.ann, 0));
}

TEST(Recount, FiguresFollowBlocksChangedAddedAndDroppedBetweenRecounts)
{
    TTestWorld world;
    TPerson* block = world.AddBlock(world.south, world.ann, 0, 400);
    world.AddBlock(world.south, world.bob, 1, 100);
    const TPercentages& figures = *TTestWorld::General(world.south)->seats->figures;
    world.root->CalcRacePercentages();
    world.root->CalcRaceSeats();
    EXPECT_DOUBLE_EQ(400.0, figures.GetRawShare(world.ann, 0));
    EXPECT_EQ(1, TTestWorld::General(world.south)->seats->GetSeats(world.ann));

    // The block changes hands and column: the next recount counts it for its new candidate.
    block->candidate = world.bob;
    block->party = world.red;
    block->kind = vcUndecided;
    world.root->CalcRacePercentages();
    world.root->CalcRaceSeats();
    EXPECT_DOUBLE_EQ(0.0, figures.GetRawShare(world.ann, 0));
    EXPECT_DOUBLE_EQ(400.0, figures.GetRawShare(world.bob, 2));
    EXPECT_DOUBLE_EQ(100.0, figures.GetRawShare(world.bob, 4));

    // A block added, then the whole list replaced.
    world.AddBlock(world.south, world.ann, 1, 250);
    world.root->CalcRacePercentages();
    world.root->CalcRaceSeats();
    EXPECT_DOUBLE_EQ(250.0, figures.GetRawShare(world.ann, 4));
    EXPECT_EQ(1, TTestWorld::General(world.south)->seats->GetSeats(world.ann));
    world.south->people->blocks.clear();
    world.AddBlock(world.south, world.cy, 0, 30);
    world.root->CalcRacePercentages();
    EXPECT_DOUBLE_EQ(0.0, figures.GetRawShare(world.ann, 4));
    EXPECT_DOUBLE_EQ(0.0, figures.GetRawShare(world.bob, 4));
    EXPECT_DOUBLE_EQ(30.0, figures.GetRawShare(world.cy, 4));
}

TEST(Recount, ClosedPrimaryCountsOnlyTheRacePartysElectorate)
{
    TTestWorld world;
    world.AddStandardVoters();
    world.AddBlock(world.n1, world.ann, 2, 50, world.red);
    TElectionEvent* primary = world.n1->FindRace(world.blue);
    world.n1->CalcRacePercentages();
    EXPECT_DOUBLE_EQ(100.0, primary->seats->figures->GetRawShare(world.ann, 2));
    primary->closed = 0;
    world.n1->CalcRacePercentages();
    EXPECT_DOUBLE_EQ(150.0, primary->seats->figures->GetRawShare(world.ann, 2));
}

TEST(Recount, PrimarySeatsAreSummedOncePerCandidate)
{
    TTestWorld world;
    world.AddStandardVoters();
    world.AddBlock(world.n1, world.ann, 0, 100);
    world.AddBlock(world.n2, world.ann, 0, 100);
    world.root->CalcRacePercentages();
    world.root->CalcRaceSeats();
    const TSeats& regional = *world.north->FindRace(world.blue)->seats;
    EXPECT_EQ(2, regional.GetSeats(world.ann));
    EXPECT_EQ(0, regional.GetSeats(world.cy));
    EXPECT_EQ(2, regional.seatTotal);
    EXPECT_EQ(2, world.root->FindRace(world.blue)->seats->GetSeats(world.ann));
}

TEST(Recount, CountedRaceKeepsItsFiguresButListsEveryCandidate)
{
    TTestWorld world;
    world.AddStandardVoters();
    TElectionEvent* general = TTestWorld::General(world.south);
    general->counted = true;
    world.south->CalcRacePercentages();
    EXPECT_DOUBLE_EQ(0.0, general->seats->figures->GetRawShare(world.ann, 0));
    EXPECT_EQ(3, general->seats->figures->GetCandidateCount(4));
}

// ---- Election-day count ---------------------------------------------------------------------------

TEST(Count, PullAndSplitWeights)
{
    TOnBallot entry;
    entry.strength = 2;
    entry.groundLevel = 3;
    EXPECT_NEAR(0.6, TElectionEvent::GetPullPercent(entry, 0.4, false), 1e-12);
    EXPECT_NEAR(1.2, TElectionEvent::GetPullPercent(entry, 1.7, false), 1e-12);
    EXPECT_NEAR(1.8, TElectionEvent::GetPullPercent(entry, 0.4, true), 1e-12);
    EXPECT_NEAR(3.6, TElectionEvent::GetPullPercent(entry, 1.7, true), 1e-12);
    EXPECT_NEAR(0.6, TElectionEvent::GetPullPercent(entry, -3.0, false), 1e-12);
    entry.groundLevel = 0;
    EXPECT_DOUBLE_EQ(0.0, TElectionEvent::GetPullPercent(entry, 5.0, false));
    EXPECT_DOUBLE_EQ(1.0, TElectionEvent::GetSplitWeight(0.0, 0.3));
    EXPECT_DOUBLE_EQ(85.0, TElectionEvent::GetSplitWeight(0.5, 40.0));
}

TEST(Count, CandidateOutOfTheRaceHandsAllItsVotersOver)
{
    TTestWorld world;
    world.SetDistances(1, 2, 3);
    world.AddStandardVoters();
    world.cy->player->outOfRace = true;
    TElectionEvent* primary = world.n1->FindRace(world.blue);
    primary->CountVotes();
    const TPeople& people = *world.n1->people;
    for (int kind = 0; kind < 3; ++kind) {
        EXPECT_DOUBLE_EQ(0.0, Sum(people, world.cy, kind)) << kind;
    }
    EXPECT_DOUBLE_EQ(600.0, Sum(people, world.ann, 0));
    EXPECT_DOUBLE_EQ(400.0, Sum(people, world.ann, 1));
    EXPECT_DOUBLE_EQ(0.0, Sum(people, world.ann, 2));
    EXPECT_DOUBLE_EQ(100.0, Sum(people, world.bob, 2));  // another party's voters stay
    EXPECT_TRUE(primary->counted);
    EXPECT_EQ(1, primary->seats->GetSeats(world.ann));
}

TEST(Count, UndecidedSplitByShareThenCountingAgainChangesNothing)
{
    TTestWorld world;
    world.SetDistances(1, 2, 3);
    world.AddStandardVoters();
    TElectionEvent* primary = world.n2->FindRace(world.blue);
    {
        TScriptedDraws draws({0});  // the final tie goes to the first tied candidate
        primary->CountVotes();
    }
    const TPeople& people = *world.n2->people;
    EXPECT_DOUBLE_EQ(200.0, Sum(people, world.ann, 1));
    EXPECT_DOUBLE_EQ(200.0, Sum(people, world.cy, 1));
    EXPECT_DOUBLE_EQ(0.0, Sum(people, world.ann, 2));
    EXPECT_EQ(1, primary->seats->GetSeats(world.ann) + primary->seats->GetSeats(world.cy));
    const TStringList before = SavedLines(*world.n2);
    primary->CountVotes();
    EXPECT_EQ(before.Lines(), SavedLines(*world.n2).Lines());
}

TEST(Count, AggregateCountsTheSubUnitsThatHoldTheRace)
{
    TTestWorld world;
    world.SetDistances(1, 2, 3);
    world.AddStandardVoters();
    world.AddBlock(world.n1, world.ann, 0, 100);
    world.AddBlock(world.n2, world.ann, 0, 100);
    world.root->CalcRacePercentages();
    TElectionEvent* national = world.root->FindRace(world.blue);
    national->CountVotes();
    EXPECT_TRUE(national->counted);
    EXPECT_TRUE(world.n1->FindRace(world.blue)->counted);
    EXPECT_TRUE(world.n2->FindRace(world.blue)->counted);
    EXPECT_FALSE(TTestWorld::General(world.south)->counted);
}

TEST(Count, ACountedAggregateHoldsWhatItsSeatsCounted)
{
    TTestWorld world;
    world.SetDistances(1, 2, 3);
    world.AddStandardVoters();
    world.root->CalcRacePercentages();
    world.root->CalcRaceSeats();
    TElectionEvent* national = TTestWorld::General(world.root);
    // Every seat is tied on the day; the count settles each, and the nation and the region take
    // the settled seats and the counted votes in.
    ASSERT_EQ(0, national->seats->allocated);
    national->CountVotes();
    EXPECT_EQ(3, national->seats->allocated);
    EXPECT_EQ(3, national->seats->GetSeats(world.ann) + national->seats->GetSeats(world.cy) +
                     national->seats->GetSeats(world.bob));
    EXPECT_EQ(2, TTestWorld::General(world.north)->seats->allocated);
    for (TLeader* candidate : {world.ann, world.cy, world.bob}) {
        double counted = 0.0;
        for (TPoliticalUnit* leaf : {world.n1, world.n2, world.south})
            counted += TTestWorld::General(leaf)->seats->figures->GetRawShare(candidate, vcTotal);
        EXPECT_NEAR(counted, national->seats->figures->GetRawShare(candidate, vcTotal), 1e-9) << candidate->name;
    }
}

// Nations mixing methods (N2 a district of three) whose seats hold whole numbers of voters, which
// the count moves in fractions. Every race of every aggregate, of either method, is counted and
// holds the sums of its seats' counted races; voters that make a whole number stay that number.
TEST(Count, EveryRaceOfAMixedNationHoldsItsSeatsCountedSums)
{
    struct TSeatVoters {
        // Committed, leaning and undecided voters of Ann, Cy and Bob; then their local momentum.
        double voters[3][3];
        double momentum[3];
    };
    struct TCountry {
        const char* name;
        double annCy, annBob, cyBob;
        TSeatVoters n1, n2, south;
    };
    const TCountry countries[] = {
        {"a seat's sum came out a fraction off",
         2, 4, 5,
         {{{1800, 900, 3000}, {2400, 2200, 1700}, {1800, 900, 2500}}, {1.2, 1.2, -0.6}},
         {{{300, 1200, 1900}, {1900, 2900, 1200}, {600, 2900, 200}}, {-0.5, -0.2, 1.4}},
         {{{1600, 300, 600}, {2800, 700, 2400}, {2300, 1700, 2300}}, {-0.6, 1.5, 0.6}}},
        {"the nation's sum came out a fraction off",
         5, 4, 3,
         {{{1500, 700, 1400}, {1200, 3000, 500}, {2900, 1200, 400}}, {0.7, -1.0, -0.9}},
         {{{100, 1700, 100}, {1500, 3000, 1700}, {1900, 900, 1900}}, {0.5, 0.6, 1.6}},
         {{{1100, 400, 2100}, {100, 800, 1700}, {300, 1000, 900}}, {-0.4, 1.4, 1.0}}},
    };
    for (const TCountry& country : countries) {
        SCOPED_TRACE(country.name);
        TTestWorld world;
        TTestWorld::MakeProportional(world.n2, 3, 5.0);
        world.SetDistances(country.annCy, country.annBob, country.cyBob);
        TLeader* const candidates[] = {world.ann, world.cy, world.bob};
        const std::pair<TPoliticalUnit*, const TSeatVoters*> seats[] = {
            {world.n1, &country.n1}, {world.n2, &country.n2}, {world.south, &country.south}};
        std::map<const TPoliticalUnit*, double> everyone;
        for (const auto& [leaf, seat] : seats) {
            for (int c = 0; c < 3; ++c)
                for (int kind = vcCommitted; kind <= vcUndecided; ++kind) {
                    world.AddBlock(leaf, candidates[c], kind, seat->voters[c][kind]);
                    everyone[leaf] += seat->voters[c][kind];
                }
            world.SetMomentum(leaf, seat->momentum[0], seat->momentum[1], seat->momentum[2]);
        }
        world.UpdateTotals();
        world.root->CalcRacePercentages();
        world.root->CalcRaceSeats();
        Randomize(7);
        TTestWorld::General(world.root)->CountVotes();

        for (const auto& [leaf, seat] : seats) {
            SCOPED_TRACE(leaf->name);
            const TElectionEvent* race = TTestWorld::General(leaf);
            EXPECT_TRUE(race->counted);
            EXPECT_EQ(race->seats->figures->columnSum, everyone[leaf]);
        }
        int methods = 0;
        for (TPoliticalUnit* unit : {world.north, world.root}) {
            for (const auto& race : unit->races) {
                if (race->party) continue;
                ++methods;
                const TSeatMethod method = race->seats->method;
                SCOPED_TRACE(unit->name + (method == TSeatMethod::Proportional ? " proportional" : " single seats"));
                EXPECT_TRUE(race->counted);
                double voters = 0.0;
                int seatTotal = 0;
                double values[3][3] = {};
                int won[3] = {};
                for (const auto& sub : unit->subUnits) {
                    const TSeats* below = sub->FindSeatsByMethodAndParty(method, nullptr);
                    if (!below) continue;
                    voters += below->figures->columnSum;
                    seatTotal += below->seatTotal;
                    for (int c = 0; c < 3; ++c) {
                        for (int kind = vcCommitted; kind <= vcUndecided; ++kind)
                            values[c][kind] += below->figures->GetRawShare(candidates[c], kind);
                        won[c] += below->GetSeats(candidates[c]);
                    }
                }
                const TSeats& counted = *race->seats;
                EXPECT_EQ(counted.figures->columnSum, voters);
                EXPECT_EQ(voters, std::floor(voters));
                EXPECT_EQ(counted.seatTotal, seatTotal);
                for (int c = 0; c < 3; ++c) {
                    SCOPED_TRACE(candidates[c]->name);
                    for (int kind = vcCommitted; kind <= vcUndecided; ++kind)
                        EXPECT_DOUBLE_EQ(counted.figures->GetRawShare(candidates[c], kind), values[c][kind]);
                    EXPECT_EQ(counted.GetSeats(candidates[c]), won[c]);
                }
            }
        }
        EXPECT_EQ(methods, 4) << "both aggregates keep a race of each method";
    }
}

TEST(Count, GeneralRacePullsFromTheNearestRival)
{
    TTestWorld world;
    world.SetDistances(1, 2, 3);
    world.AddBlock(world.south, world.ann, 0, 500);
    world.AddBlock(world.south, world.bob, 0, 400);
    world.AddBlock(world.south, world.bob, 2, 1000, world.blue);  // undecided near Bob in blue's electorate
    world.UpdateTotals();
    TOnBallot* entryBlue = TTestWorld::General(world.south)->ballot->FindEntry("blue");
    entryBlue->groundLevel = 5;  // strength 1: 0.5% per candidate of blue
    TTestWorld::General(world.south)->CountVotes();
    EXPECT_TRUE(TTestWorld::General(world.south)->counted);
    EXPECT_EQ(1, TTestWorld::General(world.south)->seats->GetSeats(world.ann));
    EXPECT_DOUBLE_EQ(0.0, Sum(*world.south->people, world.bob, 2));
}

// The count finds each seat's blocks by candidate and kind once, and its moves must leave every
// block as the moves made one by one through the seat's whole list leave it, to the last bit: a
// candidate's undecided voters in two electorates apart, a rival's in another party's electorate
// for the pull, and a candidate without leaning voters, whose block the pull makes and the split
// then fills. Both kinds of race: the general race, and the closed primary that splits within its
// party's electorate only.
TEST(Count, MovesAreTheMovesOneByOneThroughTheSeatsBlocks)
{
    struct TBlock {
        int who;  // ann, cy, bob
        int kind;
        double size;
        bool red;
    };
    const TBlock blocks[] = {
        {0, vcCommitted, 500, false}, {0, vcUndecided, 300, false}, {2, vcUndecided, 200, false},
        {1, vcCommitted, 100, false}, {0, vcUndecided, 150, true},  {2, vcLeaning, 50, true},
        {2, vcUndecided, 400, true},  {1, vcUndecided, 80, false},
    };
    const auto build = [&](TTestWorld& world, TPoliticalUnit* seat) {
        world.SetDistances(1, 2, 3);
        TLeader* const who[] = {world.ann, world.cy, world.bob};
        for (const TBlock& b : blocks) world.AddBlock(seat, who[b.who], b.kind, b.size, b.red ? world.red : world.blue);
        world.UpdateTotals();
        world.SetMomentum(seat, 0.8, 0.0, 1.3);
        world.root->CalcRacePercentages();
    };
    // What the count does, move by move, as ShiftSupport and SumFor do it.
    const auto countOneByOne = [](TPoliticalUnit& seat, const TPercentages& figures,
                                  const std::vector<std::pair<TLeader*, const TOnBallot*>>& pulls,
                                  const std::vector<TLeader*>& givers, const std::vector<TLeader*>& among,
                                  TParty* electorate) {
        seat.DoMomentumEffects(2.0);
        for (const auto& [leader, entry] : pulls) {
            const double pull = TElectionEvent::GetPullPercent(*entry, seat.issues->GetLocalMomentum(leader), false);
            seat.ShiftSupport(leader, nullptr, vcLeaning, vcUndecided, pull, leader->party, true, leader->party);
        }
        seat.CalcRacePercentages();
        for (TLeader* a : givers) {
            std::vector<double> weights;
            double sum = 0.0;
            for (TLeader* c : among) {
                weights.push_back(TElectionEvent::GetSplitWeight(seat.issues->GetLocalMomentum(c),
                                                                 figures.GetShare(c, vcTotal, -1)));
                sum += weights.back();
            }
            const double undecided = seat.people->SumFor(a, vcUndecided, nullptr);
            for (std::size_t k = 0; k < among.size(); ++k) {
                const double amount = sum == 0.0 ? 0.0 : undecided * weights[k] / sum;
                const double current = seat.people->SumFor(a, vcUndecided, nullptr);
                const double percent = current > 0.0 ? 100.0 * amount / current : 0.0;
                seat.ShiftSupport(among[k], a, vcLeaning, vcUndecided, percent, electorate, true, nullptr);
            }
            seat.ShiftSupport(a, a, vcLeaning, vcUndecided, 100.0, electorate, true, nullptr);
        }
        seat.CalcRacePercentages();
    };
    for (const bool primary : {false, true}) {
        SCOPED_TRACE(primary ? "primary" : "general");
        TTestWorld counted;
        TTestWorld oneByOne;
        TPoliticalUnit* const seat = primary ? counted.n1 : counted.south;
        TPoliticalUnit* const twin = primary ? oneByOne.n1 : oneByOne.south;
        build(counted, seat);
        build(oneByOne, twin);
        TElectionEvent* race = primary ? seat->FindRace(counted.blue) : TTestWorld::General(seat);
        race->CountVotes();

        TTestWorld& w = oneByOne;
        if (primary) {
            countOneByOne(*twin, *twin->FindRace(w.blue)->seats->figures,
                          {{w.ann, TTestWorld::PrimaryEntry(twin, w.ann)}, {w.cy, TTestWorld::PrimaryEntry(twin, w.cy)}},
                          {w.ann, w.cy}, {w.ann, w.cy}, w.blue);
        } else {
            const TBallot& ballot = *TTestWorld::General(twin)->ballot;
            const TOnBallot* blueEntry = ballot.FindEntry("blue");
            const TOnBallot* redEntry = ballot.FindEntry("red");
            countOneByOne(*twin, *TTestWorld::General(twin)->seats->figures,
                          {{w.ann, blueEntry}, {w.cy, blueEntry}, {w.bob, redEntry}}, {w.ann, w.bob},
                          {w.ann, w.cy, w.bob}, nullptr);
        }
        ExpectSameBlocks(*twin->people, *seat->people);
    }
}
