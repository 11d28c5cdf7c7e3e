// Voter moves, momentum, race figures, seats, aggregates, the election-day count and polls.
#include <cmath>

#include <gtest/gtest.h>

#include "data/entities/poll_data.h"
#include "support/game_fixture.h"
#include "support/recording_sink.h"
#include "support/saved_lines_check.h"
#include "support/scripted_draws.h"

namespace {

double Sum(const TPeople& people, const TLeader* leader, int kind) { return people.SumFor(leader, kind, nullptr); }

/** Figures with committed/leaning/undecided amounts per candidate, added the way the tree adds them. */
void Fill(TPercentages& figures, const std::vector<std::tuple<TLeader*, double, double, double>>& rows)
{
    figures.Clear();
    for (const auto& [leader, committed, leaning, undecided] : rows) {
        figures.AddVotes(committed, leader, vcCommitted, true, -1, false);
        figures.AddVotes(leaning, leader, vcLeaning, true, -1, false);
        figures.AddVotes(undecided, leader, vcUndecided, true, -1, false);
    }
    figures.Recompute(figures.mode);
}

}  // namespace

// ---- Voter moves and momentum -------------------------------------------------------------------

TEST(VoterMoves, TakesFromBlocksInOrderAndReportsTheShareOfTheUnit)
{
    TGameFixture f;
    TPerson* first = f.AddBlock(f.l1, f.a1, vcCommitted, 300);
    TPerson* second = f.AddBlock(f.l1, f.a1, vcCommitted, 100);
    f.l1->people->total = 1000;
    const double moved = f.l1->ShiftSupport(f.a1, f.a1, vcLeaning, vcCommitted, 50.0, nullptr, false, nullptr);
    EXPECT_DOUBLE_EQ(20.0, moved);
    EXPECT_DOUBLE_EQ(100.0, first->size);
    EXPECT_DOUBLE_EQ(100.0, second->size);
    TPerson* leaning = f.l1->people->FindBlock(f.a1, vcLeaning, nullptr);
    ASSERT_NE(nullptr, leaning);
    EXPECT_DOUBLE_EQ(200.0, leaning->size);
    EXPECT_EQ(f.a, leaning->party);  // a new block takes the giver's party
}

TEST(VoterMoves, ReceiverSkipsRivalsOutOfTheRaceOrOffTheBallot)
{
    TGameFixture f;
    f.SetDistances(1, 2, 3);
    f.AddBlock(f.l1, f.a1, vcCommitted, 100);
    f.l1->people->total = 100;
    f.a2->player->outOfRace = true;
    f.l1->ShiftSupport(nullptr, f.a1, vcCommitted, vcCommitted, 10.0, nullptr, false, nullptr);
    EXPECT_DOUBLE_EQ(0.0, Sum(*f.l1->people, f.a2, 0));
    EXPECT_DOUBLE_EQ(10.0, Sum(*f.l1->people, f.b1, 0));

    // With on-ballot only, B's party off the general ballot leaves no receiver at all.
    TGameFixture::General(f.l1)->ballot->FindEntry("B")->onBallot = false;
    EXPECT_DOUBLE_EQ(0.0, f.l1->ShiftSupport(nullptr, f.a1, vcCommitted, vcCommitted, 10.0, nullptr, true, nullptr));
    EXPECT_DOUBLE_EQ(90.0, Sum(*f.l1->people, f.a1, 0));
}

TEST(VoterMoves, AggregateSumsItsSubUnitsShares)
{
    TGameFixture f;
    for (TPoliticalUnit* leaf : {f.l1, f.l2}) {
        f.AddBlock(leaf, f.a1, vcCommitted, 100);
        leaf->people->total = 100;
    }
    EXPECT_DOUBLE_EQ(20.0, f.r1->ShiftSupport(f.a1, f.a1, vcLeaning, vcCommitted, 10.0, nullptr, false, nullptr));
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
        TGameFixture f;
        f.SetDistances(30, 3, 30);
        for (int kind = 0; kind < 3; ++kind) f.AddBlock(f.l3, f.a1, kind, 1000);
        f.AddBlock(f.l3, f.b1, vcUndecided, 1000);
        f.UpdateTotals();
        f.SetMomentum(f.l3, c.momentum, 0, 0);
        f.root->DoMomentumEffects(1.0);
        EXPECT_NEAR(c.committed, Sum(*f.l3->people, f.a1, 0), 1e-9);
        EXPECT_NEAR(c.leaning, Sum(*f.l3->people, f.a1, 1), 1e-9);
        EXPECT_NEAR(c.undecided, Sum(*f.l3->people, f.a1, 2), 1e-9);
        EXPECT_NEAR(c.rivalUndecided, Sum(*f.l3->people, f.b1, 2), 1e-9);
    }
}

TEST(Momentum, NoIssuesMeansNoRivalDriftAndNoNaN)
{
    TGameFixture f;
    f.SetDistances(1, 1, 1);
    f.l3->issues->entries.clear();
    f.AddBlock(f.l3, f.a1, vcUndecided, 1000);
    f.AddBlock(f.l3, f.b1, vcUndecided, 1000);
    f.UpdateTotals();
    f.SetMomentum(f.l3, 3.0, 0, 0);
    f.l3->DoMomentumEffects(1.0);
    EXPECT_DOUBLE_EQ(1000.0, Sum(*f.l3->people, f.b1, 2));
    for (const auto& block : f.l3->people->blocks) {
        EXPECT_FALSE(std::isnan(block->size));
    }
}

// ---- Race figures -------------------------------------------------------------------------------

TEST(Figures, SharesOfTheColumnSum)
{
    TGameFixture f;
    TPercentages figures(nullptr);
    Fill(figures, {{f.a1, 30, 10, 20}, {f.b1, 20, 20, 0}});
    EXPECT_DOUBLE_EQ(100.0, figures.columnSum);
    EXPECT_DOUBLE_EQ(40.0, figures.GetShare(f.a1, vcTotal, -1));
    EXPECT_DOUBLE_EQ(20.0, figures.GetShare(f.a1, vcUndecided, -1));
    EXPECT_DOUBLE_EQ(40.0, figures.GetShare(f.b1, vcTotal, 0));
    EXPECT_EQ(-1, figures.AddVotes(5, f.a1, vcAlienated, true, -1, true));
}

TEST(Figures, PreferentialCountPassesOnOwnVotesAndSpreadsTheExhausted)
{
    struct Case {
        double toA, toB, expectA, expectB;
    };
    for (const Case& c : {Case{60, 40, 62, 38}, Case{50, 0, 60 + 60.0 / 90 * 10, 30 + 30.0 / 90 * 10}}) {
        SCOPED_TRACE(c.toA);
        TGameFixture f;
        auto third = std::make_unique<TParty>(&f.game);
        third->id = "C";
        TParty* partyC = f.game.parties->GetParty(f.game.parties->AddParty(std::move(third)));
        TLeader c1;
        c1.name = "C1";
        c1.party = partyC;
        partyC->candidates.push_back(&c1);
        f.game.voterFlows[{"C", "A"}] = c.toA;
        f.game.voterFlows[{"C", "B"}] = c.toB;
        TPercentages& figures = *TGameFixture::General(f.l3)->seats->figures;
        figures.mode = 1;
        Fill(figures, {{f.a1, 50, 0, 0}, {f.b1, 30, 0, 0}, {&c1, 20, 0, 0}});
        EXPECT_NEAR(c.expectA, figures.GetRawShare(f.a1, vcTotal), 1e-9);
        EXPECT_NEAR(c.expectB, figures.GetRawShare(f.b1, vcTotal), 1e-9);
    }
}

TEST(Figures, AssignKeepsTheModeAndAddFromAppendsCandidates)
{
    TGameFixture f;
    TPercentages target(nullptr);
    TPercentages source(nullptr);
    target.mode = 1;
    Fill(source, {{f.a1, 10, 5, 1}});
    target.Assign(source);
    EXPECT_EQ(1, target.mode);

    TPercentages sum(nullptr);
    Fill(sum, {{f.a1, 1, 2, 3}});
    TPercentages more(nullptr);
    Fill(more, {{f.b1, 10, 20, 30}, {f.a1, 1, 1, 1}});
    sum.AddFrom(more);
    ASSERT_EQ(2, sum.rawCommitted.Count);
    for (const auto* list : {&sum.rawTotal, &sum.rawLeaning, &sum.rawUndecided}) {
        for (int k = 0; k < 2; ++k) {
            EXPECT_EQ(sum.rawCommitted.GetObject(k), list->GetObject(k));
        }
    }
    EXPECT_DOUBLE_EQ(2.0, sum.GetRawShare(f.a1, vcCommitted));
    EXPECT_DOUBLE_EQ(30.0, sum.GetRawShare(f.b1, vcTotal));
    EXPECT_DOUBLE_EQ(69.0, sum.columnSum);
}

TEST(Figures, TiedLeadersAsATable)
{
    struct Case {
        const char* name;
        double first, second, third;
        bool final, secondOut;
        int expected;  // entries in the list
    };
    const Case cases[] = {
        {"within margin", 40, 38.5, 30, false, false, 2},
        {"final, not equal", 40, 38.5, 30, true, false, 0},
        {"final, equal", 40, 40, 20, true, false, 2},
        {"out-of-race second skipped", 40, 39, 38.5, false, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TGameFixture f;
        f.a2->player->outOfRace = c.secondOut;
        TPercentages& figures = *TGameFixture::General(f.l3)->seats->figures;
        Fill(figures, {{f.a1, c.first, 0, 0}, {f.a2, c.second, 0, 0}, {f.b1, c.third, 0, 0}});
        std::vector<TLeader*> tied;
        EXPECT_EQ(c.expected > 0, figures.FindTiedLeaders(tied, c.final, -1));
        ASSERT_EQ(static_cast<std::size_t>(c.expected), tied.size());
        if (c.expected > 0 && c.first != c.second) {
            EXPECT_EQ(f.a1, tied[0]);
        }
        if (c.secondOut) {
            EXPECT_EQ(f.b1, tied[1]);
        }
    }
}

TEST(Figures, BestRivalIsNeverTheCandidateItself)
{
    TGameFixture f;
    TPercentages figures(nullptr);
    Fill(figures, {{f.a1, 50, 0, 0}, {f.a2, 30, 0, 0}, {f.b1, 20, 0, 0}});
    EXPECT_EQ(f.a2, figures.GetBestRival(f.a1, -1));
    f.a1->player->outOfRace = true;
    EXPECT_EQ(f.b1, figures.GetBestRival(f.a2, -1));
}

TEST(Figures, PollingErrorOfBoundOneMovesEachValueByTwoPercentAndKeepsTheSum)
{
    TGameFixture f;
    TPercentages figures(nullptr);
    Fill(figures, {{f.a1, 100, 0, 0}, {f.b1, 100, 0, 0}});
    figures.AddRandomFluctuation(0);
    EXPECT_DOUBLE_EQ(100.0, figures.GetRawShare(f.a1, vcCommitted));
    {
        // One sign draw per value: committed A1 down, B1 up; leaning and undecided are 0.
        TScriptedDraws draws({1, 0, 0, 0, 0, 0});
        figures.AddRandomFluctuation(1);
    }
    EXPECT_DOUBLE_EQ(98.0, figures.GetRawShare(f.a1, vcCommitted));
    EXPECT_DOUBLE_EQ(102.0, figures.GetRawShare(f.b1, vcTotal));
    EXPECT_DOUBLE_EQ(200.0, figures.columnSum);
}

TEST(Figures, LargeBoundNeverMakesFiguresNegative)
{
    TGameFixture f;
    TPercentages figures(nullptr);
    Fill(figures, {{f.a1, 100, 0, 0}, {f.b1, 100, 0, 0}});
    TScriptedDraws draws({98, 1, 98, 1, 0, 0, 0, 0, 0, 0, 0, 0});  // both down by 198%
    figures.AddRandomFluctuation(99);
    for (const TLeader* leader : {f.a1, f.b1}) {
        EXPECT_GE(figures.GetRawShare(leader, vcCommitted), 0.0);
        EXPECT_FALSE(std::isnan(figures.GetRawShare(leader, vcCommitted)));
    }
}

TEST(Figures, SavedValuesAreRoundedToOneDecimal)
{
    TGameFixture f;
    TPercentages figures(nullptr);
    // A national figure beyond the 32-bit range keeps its value through the rounding.
    Fill(figures, {{f.a1, 12.345, 0, 0}, {f.b1, 512345678.26, 0, 0}});
    TPercentages read(nullptr);
    read.Load(SavedLines(figures), 0, f.game.parties.get());
    EXPECT_DOUBLE_EQ(12.3, read.GetRawShare(f.a1, vcCommitted));
    EXPECT_DOUBLE_EQ(512345678.3, read.GetRawShare(f.b1, vcCommitted));
    EXPECT_EQ(f.a1, read.GetCandidate(0, vcTotal));
}

// ---- Seats --------------------------------------------------------------------------------------

TEST(Seats, ProportionalAsATable)
{
    struct Case {
        const char* name;
        int seatTotal;
        double threshold;
        std::vector<double> shares;
        std::vector<int> expected;
    };
    const std::vector<Case> cases = {
        {"threshold 5", 10, 5, {47, 33, 16, 4}, {5, 3, 2, 0}},
        {"threshold 0", 100, 0, {47, 33, 20}, {44, 33, 23}},
        {"share equal to the threshold", 10, 5, {50, 45, 5}, {5, 5, 0}},
        {"threshold above every share", 10, 60, {50, 30, 20}, {10, 0, 0}},
        {"one seat", 1, 0, {30, 50, 20}, {0, 1, 0}},
        {"negative threshold", 10, -1, {30, 70}, {0, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::unique_ptr<TLeader>> leaders;
        TSeats seats(nullptr);
        seats.method = TSeatMethod::Proportional;
        seats.seatTotal = c.seatTotal;
        seats.threshold = c.threshold;
        for (double share : c.shares) {
            leaders.push_back(std::make_unique<TLeader>());
            seats.figures->AddVotes(share, leaders.back().get(), 0, true, -1, true);
        }
        seats.AllocateSeats(false, -1);
        int sum = 0;
        for (std::size_t k = 0; k < leaders.size(); ++k) {
            EXPECT_EQ(c.expected[k], seats.GetSeats(leaders[k].get())) << k;
            sum += c.expected[k];
        }
        EXPECT_EQ(sum, seats.allocated);
        EXPECT_EQ(c.seatTotal - sum, seats.remaining);
    }
}

TEST(Seats, ProportionalWithoutCandidatesAllocatesNothingAndEnds)
{
    TSeats seats(nullptr);
    seats.method = TSeatMethod::Proportional;
    seats.seatTotal = 5;
    seats.AllocateSeats(false, -1);
    EXPECT_EQ(0, seats.allocated);
    EXPECT_EQ(5, seats.remaining);
    EXPECT_EQ(0, seats.GetCandidateCount());
}

TEST(Seats, FirstPastThePostTiesAndTheFinalDraw)
{
    TGameFixture f;
    TElectionEvent& race = *TGameFixture::General(f.l3);
    TSeats& seats = *race.seats;
    seats.seatTotal = 3;
    Fill(*seats.figures, {{f.a1, 40, 0, 0}, {f.b1, 38.5, 0, 0}, {f.a2, 21.5, 0, 0}});
    seats.AllocateSeats(false, -1);
    EXPECT_EQ(3, seats.GetSeatsTied(f.a1));
    EXPECT_EQ(3, seats.GetSeatsTied(f.b1));
    EXPECT_EQ(0, seats.GetSeats(f.a1));
    EXPECT_EQ(0, seats.allocated);
    EXPECT_EQ(3, seats.remaining);

    seats.AllocateSeats(true, -1);
    EXPECT_EQ(3, seats.GetSeats(f.a1));
    EXPECT_EQ(0, seats.GetSeatsTied(f.b1));

    Fill(*seats.figures, {{f.a1, 35, 0, 0}, {f.b1, 35, 0, 0}, {f.a2, 30, 0, 0}});
    std::vector<TLeader*> tied;
    ASSERT_TRUE(seats.figures->FindTiedLeaders(tied, true, -1));
    ASSERT_EQ(2u, tied.size());
    {
        TScriptedDraws draws({1});
        seats.AllocateSeats(true, -1);
    }
    EXPECT_EQ(3, seats.GetSeats(tied[1]));
    EXPECT_EQ(0, seats.GetSeats(tied[0]));
    EXPECT_DOUBLE_EQ(36.0, seats.figures->GetRawShare(tied[1], vcCommitted));

    race.counted = true;
    Fill(*seats.figures, {{f.a1, 90, 0, 0}, {f.b1, 10, 0, 0}});
    seats.AllocateSeats(true, -1);
    EXPECT_EQ(3, seats.GetSeats(tied[1]));
}

TEST(Seats, MajorityAndRanks)
{
    TSeats seats(nullptr);
    for (auto [total, majority] : {std::pair{5, 3}, std::pair{4, 3}, std::pair{1, 1}}) {
        seats.seatTotal = total;
        EXPECT_EQ(majority, seats.GetMajority()) << total;
    }
    TLeader a, b, c;
    seats.SetSeats(3, &a);
    seats.SetSeats(5, &b);
    seats.SetSeats(2, &c);
    EXPECT_EQ(&b, seats.GetCandidateAtRank(1));
    EXPECT_EQ(3, seats.GetRankOfCandidate(&c));
    EXPECT_EQ(nullptr, seats.GetCandidateAtRank(4));
}

TEST(Seats, PreferenceCountGoesToTheLeader)
{
    TGameFixture f;
    TSeats& seats = *TGameFixture::General(f.l3)->seats;
    seats.method = TSeatMethod::Preferential;
    seats.seatTotal = 2;
    Fill(*seats.figures, {{f.a1, 20, 0, 0}, {f.b1, 45, 0, 0}, {f.a2, 35, 0, 0}});
    seats.AllocateSeats(false, -1);
    EXPECT_EQ(2, seats.GetSeats(f.b1));
    TSeats empty(nullptr);
    EXPECT_EQ(nullptr, f.game.GetPreferenceWinner(&empty, false, -1));
}

// ---- The tree's daily recount --------------------------------------------------------------------

TEST(Recount, AggregatesGetOneRacePerMethodAndParty)
{
    TGameFixture f;
    f.AddStandardVoters();
    f.root->CalcRacePercentages();
    ASSERT_EQ(2, f.r1->GetRaceCount());
    EXPECT_EQ(nullptr, f.r1->GetRace(0)->party);
    EXPECT_EQ(f.a, f.r1->GetRace(1)->party);
    EXPECT_EQ(2, f.root->GetRaceCount());
    EXPECT_EQ(2, f.r1->FindRace(nullptr)->seats->seatTotal);
    EXPECT_EQ(3, f.root->FindRace(nullptr)->seats->seatTotal);
    // The general race lists every leader of each party on the ballot.
    EXPECT_DOUBLE_EQ(900.0, f.root->FindRace(nullptr)->seats->figures->GetRawShare(f.a1, vcCommitted));
}

TEST(Recount, ClosedPrimaryCountsOnlyTheRacePartysElectorate)
{
    TGameFixture f;
    f.AddStandardVoters();
    f.AddBlock(f.l1, f.a1, vcUndecided, 50, f.b);
    TElectionEvent* primary = f.l1->FindRace(f.a);
    f.l1->CalcRacePercentages();
    EXPECT_DOUBLE_EQ(100.0, primary->seats->figures->GetRawShare(f.a1, vcUndecided));
    primary->closed = 0;
    f.l1->CalcRacePercentages();
    EXPECT_DOUBLE_EQ(150.0, primary->seats->figures->GetRawShare(f.a1, vcUndecided));
}

TEST(Recount, PrimarySeatsAreSummedOncePerCandidate)
{
    TGameFixture f;
    f.AddStandardVoters();
    f.AddBlock(f.l1, f.a1, vcCommitted, 100);
    f.AddBlock(f.l2, f.a1, vcCommitted, 100);
    f.root->CalcRacePercentages();
    f.root->CalcRaceSeats();
    const TSeats& regional = *f.r1->FindRace(f.a)->seats;
    EXPECT_EQ(2, regional.GetSeats(f.a1));
    EXPECT_EQ(0, regional.GetSeats(f.a2));
    EXPECT_EQ(2, regional.seatTotal);
    EXPECT_EQ(2, f.root->FindRace(f.a)->seats->GetSeats(f.a1));
}

TEST(Recount, CountedRaceKeepsItsFiguresButListsEveryCandidate)
{
    TGameFixture f;
    f.AddStandardVoters();
    TElectionEvent* general = TGameFixture::General(f.l3);
    general->counted = true;
    f.l3->CalcRacePercentages();
    EXPECT_DOUBLE_EQ(0.0, general->seats->figures->GetRawShare(f.a1, vcCommitted));
    EXPECT_EQ(3, general->seats->figures->GetCandidateCount(vcTotal));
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
    TGameFixture f;
    f.SetDistances(1, 2, 3);
    f.AddStandardVoters();
    f.a2->player->outOfRace = true;
    TElectionEvent* primary = f.l1->FindRace(f.a);
    primary->CountVotes();
    const TPeople& people = *f.l1->people;
    for (int kind = 0; kind < 3; ++kind) {
        EXPECT_DOUBLE_EQ(0.0, Sum(people, f.a2, kind)) << kind;
    }
    EXPECT_DOUBLE_EQ(600.0, Sum(people, f.a1, 0));
    EXPECT_DOUBLE_EQ(400.0, Sum(people, f.a1, 1));
    EXPECT_DOUBLE_EQ(0.0, Sum(people, f.a1, 2));
    EXPECT_DOUBLE_EQ(100.0, Sum(people, f.b1, 2));  // another party's voters stay
    EXPECT_TRUE(primary->counted);
    EXPECT_EQ(1, primary->seats->GetSeats(f.a1));
}

TEST(Count, UndecidedSplitByShareThenCountingAgainChangesNothing)
{
    TGameFixture f;
    f.SetDistances(1, 2, 3);
    f.AddStandardVoters();
    TElectionEvent* primary = f.l2->FindRace(f.a);
    {
        TScriptedDraws draws({0});  // the final tie goes to the first tied candidate
        primary->CountVotes();
    }
    const TPeople& people = *f.l2->people;
    EXPECT_DOUBLE_EQ(200.0, Sum(people, f.a1, 1));
    EXPECT_DOUBLE_EQ(200.0, Sum(people, f.a2, 1));
    EXPECT_DOUBLE_EQ(0.0, Sum(people, f.a1, 2));
    EXPECT_EQ(1, primary->seats->GetSeats(f.a1) + primary->seats->GetSeats(f.a2));
    const TStringList before = SavedLines(*f.l2);
    primary->CountVotes();
    EXPECT_EQ(before.Lines(), SavedLines(*f.l2).Lines());
}

TEST(Count, AggregateCountsTheSubUnitsThatHoldTheRace)
{
    TGameFixture f;
    f.SetDistances(1, 2, 3);
    f.AddStandardVoters();
    f.AddBlock(f.l1, f.a1, vcCommitted, 100);
    f.AddBlock(f.l2, f.a1, vcCommitted, 100);
    f.root->CalcRacePercentages();
    TElectionEvent* national = f.root->FindRace(f.a);
    national->CountVotes();
    EXPECT_TRUE(national->counted);
    EXPECT_TRUE(f.l1->FindRace(f.a)->counted);
    EXPECT_TRUE(f.l2->FindRace(f.a)->counted);
    EXPECT_FALSE(TGameFixture::General(f.l3)->counted);
}

TEST(Count, GeneralRacePullsFromTheNearestRival)
{
    TGameFixture f;
    f.SetDistances(1, 2, 3);
    f.AddBlock(f.l3, f.a1, vcCommitted, 500);
    f.AddBlock(f.l3, f.b1, vcCommitted, 400);
    f.AddBlock(f.l3, f.b1, vcUndecided, 1000, f.a);  // undecided near B1 in A's electorate
    f.UpdateTotals();
    TOnBallot* entryA = TGameFixture::General(f.l3)->ballot->FindEntry("A");
    entryA->groundLevel = 5;  // strength 1: 0.5% per candidate of A
    TGameFixture::General(f.l3)->CountVotes();
    EXPECT_TRUE(TGameFixture::General(f.l3)->counted);
    EXPECT_EQ(1, TGameFixture::General(f.l3)->seats->GetSeats(f.a1));
    EXPECT_DOUBLE_EQ(0.0, Sum(*f.l3->people, f.b1, 2));
}

// ---- Polls --------------------------------------------------------------------------------------

TEST(Polls, ComputePollSeatsWithoutErrorEqualsTheLiveTotals)
{
    TGameFixture f;
    f.AddStandardVoters();
    f.AddBlock(f.l3, f.b1, vcCommitted, 500);
    f.root->CalcRacePercentages();
    f.root->CalcRaceSeats();
    TPollData poll(&f.game, nullptr);
    f.game.ComputePollSeats(&poll, 0, nullptr);
    ASSERT_EQ(5, poll.GetCopyCount());  // three leaves, R1, the nation
    const TSeats* national = poll.FindSeats(nullptr);
    const TSeats& live = *f.root->FindRace(nullptr)->seats;
    for (TLeader* leader : {f.a1, f.a2, f.b1}) {
        EXPECT_DOUBLE_EQ(live.figures->GetRawShare(leader, vcTotal), national->figures->GetRawShare(leader, vcTotal));
        EXPECT_EQ(live.GetSeats(leader), national->GetSeats(leader));
    }
    EXPECT_EQ(live.seatTotal, national->seatTotal);
    // Polling again from the same snapshot does not double anything.
    f.game.ComputePollSeats(&poll, 0, nullptr);
    EXPECT_DOUBLE_EQ(live.figures->GetRawShare(f.b1, vcTotal), poll.FindSeats(nullptr)->figures->GetRawShare(f.b1, vcTotal));
}

TEST(Polls, SnapshotQueries)
{
    TGameFixture f;
    f.AddStandardVoters();
    f.AddBlock(f.l1, f.a1, vcCommitted, 1000);
    f.root->CalcRacePercentages();
    f.root->CalcRaceSeats();
    TPollData poll(&f.game, nullptr);
    f.game.ComputePollSeats(&poll, 0, nullptr);
    EXPECT_EQ(f.root, poll.FindSeats(nullptr)->race->unit);
    EXPECT_EQ(f.l2, poll.FindSeats(f.l2)->race->unit);

    // L2 and L3 are three-way ties (toss-ups); L1 is A1's.
    EXPECT_EQ(2, poll.CountSeatsWon(f.b1, f.root, 0, false, false));
    EXPECT_EQ(1, poll.CountSeatsWon(f.a1, f.root, 4, false, false));

    // By party, A's two candidates together lead everywhere.
    std::string text;
    EXPECT_EQ(4, poll.GetPollMargin(f.l2, 0, &text));
    EXPECT_EQ("This is A-ist country.", text);
    EXPECT_EQ(3, poll.CountSeatsLed(f.a, f.root, 1, true));
    EXPECT_EQ(0, poll.CountSeatsLed(f.a, f.root, 1, false));
    EXPECT_EQ(f.a, poll.GetPartyAtSeatRank(1, f.root));
    std::vector<TParty*> most;
    poll.ListPartiesWithMostSeats(most, f.root);
    EXPECT_EQ(std::vector<TParty*>{f.a}, most);
    std::vector<TLeader*> leaders;
    poll.ListLeadersBySeats(leaders, f.l1);
    EXPECT_EQ(std::vector<TLeader*>{f.a1}, leaders);

    poll.FindSeats(f.l1)->SetSeats(1, f.a1);
    poll.FindSeats(f.l2)->SetSeats(2, f.a1);
    poll.RollUpUnit(f.r1);
    EXPECT_EQ(3, poll.FindSeats(f.r1)->GetSeats(f.a1));
    EXPECT_EQ(2, poll.FindSeats(f.r1)->seatTotal);

    f.a->lightColour = 1;
    f.a->mediumColour = 2;
    f.a->darkColour = 3;
    EXPECT_EQ(0xFFFFFFu, poll.GetMarginColour(0, f.a, nullptr));
    EXPECT_EQ(2u, poll.GetMarginColour(3, f.a, nullptr));
    EXPECT_EQ(3u, poll.GetMarginColour(4, f.a, nullptr));

    poll.TakeSnapshot({TGameFixture::General(f.l3)->seats.get()});
    EXPECT_EQ(1, poll.GetCopyCount());
}

TEST(Polls, AssignBetweenSnapshotsOfDifferentSizes)
{
    TGameFixture f;
    TPollData big(&f.game, nullptr);
    TPollData small(&f.game, nullptr);
    big.TakeSnapshot({TGameFixture::General(f.l1)->seats.get(), TGameFixture::General(f.l2)->seats.get(),
                      TGameFixture::General(f.l3)->seats.get()});
    small.TakeSnapshot({TGameFixture::General(f.l3)->seats.get()});
    small.tag = 1;
    big.Assign(small);
    EXPECT_EQ(1, big.GetCopyCount());
    EXPECT_EQ(1, big.tag);
    EXPECT_EQ(f.l3, big.FindSeats(nullptr)->race->unit);
    small.TakeSnapshot({TGameFixture::General(f.l1)->seats.get(), TGameFixture::General(f.l2)->seats.get()});
    big.Assign(small);
    ASSERT_EQ(2, big.GetCopyCount());
    EXPECT_EQ(f.l2, big.FindSeats(nullptr)->race->unit);
}

TEST(Polls, RelinkFallsBackToTheRoot)
{
    TGameFixture f;
    f.root->CalcRacePercentages();
    TPollData poll(&f.game, nullptr);
    poll.TakeSnapshot({TGameFixture::General(f.l1)->seats.get()});
    TStringList lines = SavedLines(poll);
    lines.SetString(1, "Atlantis");  // the copy's unit name
    TPollData read(&f.game, nullptr);
    read.Load(lines, 0, f.game.parties.get());
    read.Relink(f.root, f.game.parties.get());
    EXPECT_EQ(f.root->FindRace(nullptr), read.FindSeats(nullptr)->race);
}

TEST(Polls, GameSnapshotIsTaggedAndParticipantsPolled)
{
    TGameFixture f;
    f.AddStandardVoters();
    f.root->CalcRacePercentages();
    f.root->CalcRaceSeats();
    f.game.AddPollSnapshot();
    ASSERT_EQ(1u, f.game.pollHistory.size());
    EXPECT_EQ(1, f.game.pollHistory.back()->tag);
    f.a->TakePoll(0);
    ASSERT_EQ(1, f.a->GetPollHistoryCount());
    EXPECT_EQ(f.a, f.a->GetLatestPollData()->FindSeats(nullptr)->race->party);
    EXPECT_EQ(f.a->GetLatestPollData(), f.a->GetPreviousPollData());
}
