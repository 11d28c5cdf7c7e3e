// Voter moves, momentum, race figures, seats, aggregates, the election-day count and polls.
#include <cmath>
#include <cstring>
#include <functional>
#include <set>

#include <gtest/gtest.h>

#include "data/entities/poll_data.h"
#include "data/entities/race_walks.h"
#include "support/recording_sink.h"
#include "support/saved_lines_check.h"
#include "support/scripted_draws.h"
#include "support/test_world.h"

namespace {

double Sum(const TPeople& people, const TLeader* leader, int kind) { return people.SumFor(leader, kind, nullptr); }

/** Figures with committed/leaning/undecided amounts per candidate, added the way the tree adds them. */
void Fill(TPercentages& figures, const std::vector<std::tuple<TLeader*, double, double, double>>& rows)
{
    figures.Clear();
    for (const auto& [leader, committed, leaning, undecided] : rows) {
        figures.AddVotes(committed, leader, 0, true, -1, false);
        figures.AddVotes(leaning, leader, 1, true, -1, false);
        figures.AddVotes(undecided, leader, 2, true, -1, false);
    }
    figures.Recompute(figures.mode);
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

// ---- Race figures -------------------------------------------------------------------------------

TEST(Figures, ALeafsFiguresAreItsBlocksSummedInBlockOrder)
{
    // Candidates interleaved, a candidate's kind met again after others, both electorates, an
    // alienated block, and amounts whose sum depends on the order of the adds.
    TTestWorld world;
    struct Block {
        TLeader* who;
        int kind;
        double size;
        TParty* party;
    };
    const Block blocks[] = {
        {world.ann, 0, 1e16, nullptr}, {world.bob, 2, 0.3, nullptr},       {world.ann, 0, 1.0, world.red},
        {world.cy, 1, 0.1, nullptr},   {world.ann, 0, -1e16, nullptr},     {world.bob, 2, 1e-17, world.blue},
        {world.ann, 1, 0.7, world.red}, {world.cy, 3, 50.0, nullptr},      {world.ann, 0, 1.0, nullptr},
        {world.cy, 1, 0.2, world.red}, {world.bob, 0, 5.0, world.blue},    {world.cy, 0, 3.0, nullptr},
    };
    for (const Block& b : blocks) world.AddBlock(world.n1, b.who, b.kind, b.size, b.party);
    world.UpdateTotals();
    auto raw = [](const TNumberList<double>& list, TLeader* leader) {
        const int k = list.IndexOfObject(leader);
        return k < 0 ? std::nan("") : list.GetNumber(k);
    };
    struct Race {
        TElectionEvent* race;
        std::vector<TLeader*> candidates;
        TParty* electorate;
    };
    const Race races[] = {Race{TTestWorld::General(world.n1), {world.ann, world.cy, world.bob}, nullptr},
                          Race{world.n1->FindRace(world.blue), {world.ann, world.cy}, world.blue}};
    // The second day finds the figures of the first and writes over them.
    for (const char* day : {"first day", "next day"}) {
        SCOPED_TRACE(day);
        world.n1->CalcRacePercentages();
        for (const Race& r : races) {
            SCOPED_TRACE(r.electorate ? "primary" : "general");
            const TPercentages& figures = *r.race->seats->figures;
            const TPeople& people = *world.n1->people;
            for (TLeader* leader : r.candidates) {
                SCOPED_TRACE(leader->name);
                const double committed = people.SumFor(leader, 0, r.electorate);
                const double leaning = people.SumFor(leader, 1, r.electorate);
                EXPECT_EQ(committed, raw(figures.rawCommitted, leader));
                EXPECT_EQ(leaning, raw(figures.rawLeaning, leader));
                EXPECT_EQ(people.SumFor(leader, 2, r.electorate), raw(figures.rawUndecided, leader));
                EXPECT_EQ(committed + leaning, raw(figures.rawTotal, leader));
            }
            EXPECT_EQ(static_cast<int>(r.candidates.size()), figures.rawTotal.Count);
            EXPECT_EQ(figures.rawCommitted.Sum() + figures.rawUndecided.Sum() + figures.rawLeaning.Sum(),
                      figures.columnSum);
        }
        for (const auto& block : world.n1->people->blocks) block->size = block->size * 3 + 0.1;
    }
}

TEST(Figures, ListsWrittenOverFromYesterdayAreTheListsMadeAfresh)
{
    // Twin worlds over two days with the ballots changed in between: one keeps yesterday's lists
    // (written over where they still fit), the other starts from cleared figures. Every list
    // comes out the same to the last bit, with the same growth state.
    using TChange = std::function<void(TTestWorld&)>;
    auto general = [](TTestWorld& w) { return TTestWorld::General(w.n1)->ballot.get(); };
    auto primary = [](TTestWorld& w) { return w.n1->FindRace(w.blue)->ballot.get(); };
    const std::pair<const char*, TChange> changes[] = {
        {"unchanged", [](TTestWorld&) {}},
        {"entries swapped",
         [&](TTestWorld& w) {
             general(w)->SwapEntries(0, 1);
             primary(w)->SwapEntries(0, 1);
         }},
        {"entry dropped", [&](TTestWorld& w) { general(w)->RemoveEntry(general(w)->GetEntryCount() - 1); }},
        {"party entered twice",
         [&](TTestWorld& w) { general(w)->AddEntry(w.blue, "", true, "", "", "", "", "", "", ""); }},
        {"candidate joins a party", [](TTestWorld& w) { w.AddCandidate(w.red, "Dee", "Dunn"); }},
        {"a primary candidate twice",
         [&](TTestWorld& w) {
             primary(w)->SetCandidateName(*primary(w)->entries[1], primary(w)->entries[0]->candidateName);
         }},
        {"yesterday's lists name that candidate twice",
         [&](TTestWorld& w) {
             primary(w)->SetCandidateName(*primary(w)->entries[1], primary(w)->entries[0]->candidateName);
             TPercentages& figures = *w.n1->FindRace(w.blue)->seats->figures;
             figures.Clear();
             for (int k = 0; k < 2; ++k) figures.AppendRawColumns(w.ann, {1.0, 2.0, 3.0});
         }},
    };
    auto lists = [](const TPercentages& f) {
        return std::vector<const TNumberList<double>*>{&f.rawCommitted,  &f.rawTotal,          &f.rawLeaning,
                                                       &f.rawUndecided,  &f.computedCommitted, &f.computedTotal,
                                                       &f.computedLeaning, &f.computedUndecided};
    };
    auto name = [](void* leader) { return leader ? static_cast<TLeader*>(leader)->name : std::string("-"); };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        TTestWorld kept;
        TTestWorld fresh;
        for (TTestWorld* w : {&kept, &fresh}) {
            w->AddStandardVoters();
            w->AddBlock(w->n1, w->ann, 0, 1e16, w->red);
            w->AddBlock(w->n1, w->cy, 1, 0.1);
            w->AddBlock(w->n1, w->ann, 0, -1e16);
            w->AddBlock(w->n1, w->bob, 2, 0.7, w->blue);
            w->n1->CalcRacePercentages();
            change(*w);
            for (const auto& block : w->n1->people->blocks) block->size = block->size * 3 + 1.0;
        }
        for (const auto& race : fresh.n1->races) race->seats->figures->Clear();
        kept.n1->CalcRacePercentages();
        fresh.n1->CalcRacePercentages();
        for (std::size_t r = 0; r < kept.n1->races.size(); ++r) {
            SCOPED_TRACE(r);
            const TPercentages& a = *kept.n1->races[r]->seats->figures;
            const TPercentages& b = *fresh.n1->races[r]->seats->figures;
            EXPECT_EQ(b.columnSum, a.columnSum);
            for (std::size_t l = 0; l < lists(a).size(); ++l) {
                const TNumberList<double>& x = *lists(a)[l];
                const TNumberList<double>& y = *lists(b)[l];
                ASSERT_EQ(y.Count, x.Count) << l;
                EXPECT_EQ(y.Capacity, x.Capacity) << l;
                EXPECT_EQ(y.Sorted, x.Sorted) << l;
                for (int k = 0; k < x.Count; ++k) {
                    EXPECT_EQ(name(y.GetObject(k)), name(x.GetObject(k))) << l << " " << k;
                    EXPECT_EQ(y.GetNumber(k), x.GetNumber(k)) << l << " " << k;
                }
            }
        }
    }
}

TEST(Figures, TheDaysWalksMakeTheFiguresAndSeatsOfPercentagesThenSeats)
{
    // Two days in twin worlds: one made by CalcRacePercentages and CalcRaceSeats, one by the
    // round's walks. Ties, a counted primary, a region whose races are all counted (its seats'
    // figures stay, their seats are allocated again).
    TTestWorld separate;
    TTestWorld walked;
    for (TTestWorld* world : {&separate, &walked}) {
        world->AddStandardVoters();
        world->AddBlock(world->n2, world->bob, 0, 250.5);
        world->UpdateTotals();
        world->n1->FindRace(world->blue)->counted = true;
        if (!world->north->hasRaceList) world->north->BuildAggregateRaces();
        for (const auto& race : world->north->races) race->counted = true;
    }
    auto record = [&](TTestWorld& world) {
        std::vector<std::string> lines;
        std::function<void(const TPoliticalUnit&)> walk = [&](const TPoliticalUnit& unit) {
            for (const auto& race : unit.races) {
                const TSeats& seats = *race->seats;
                std::string line = unit.name + " " + std::to_string(seats.seatTotal) + " " +
                                   std::to_string(seats.allocated) + " " + std::to_string(seats.remaining);
                for (TLeader* leader : {world.ann, world.cy, world.bob})
                    line += " " + std::to_string(seats.GetSeats(leader)) + "/" +
                            std::to_string(seats.GetSeatsTied(leader));
                for (const TNumberList<double>* list : {&seats.figures->rawTotal, &seats.figures->rawCommitted})
                    for (int k = 0; k < list->Count; ++k) line += " " + std::to_string(list->GetNumber(k));
                line += " " + std::to_string(seats.figures->columnSum);
                lines.push_back(line);
            }
            for (const auto& sub : unit.subUnits) walk(*sub);
        };
        walk(*world.root);
        return lines;
    };
    for (int day = 0; day < 2; ++day) {
        SCOPED_TRACE(day);
        separate.root->CalcRacePercentages();
        separate.root->CalcRaceSeats();
        CalcRaceFiguresAndLeafSeats(*walked.root);
        SumRegionSeats(*walked.root);
        EXPECT_EQ(record(separate), record(walked));
        for (TTestWorld* world : {&separate, &walked}) world->AddBlock(world->n1, world->cy, 0, 40.0);
    }
}

TEST(Figures, SharesOfTheColumnSum)
{
    TTestWorld world;
    TPercentages figures(nullptr);
    Fill(figures, {{world.ann, 30, 10, 20}, {world.bob, 20, 20, 0}});
    EXPECT_DOUBLE_EQ(100.0, figures.columnSum);
    EXPECT_DOUBLE_EQ(40.0, figures.GetShare(world.ann, 4, -1));
    EXPECT_DOUBLE_EQ(20.0, figures.GetShare(world.ann, 2, -1));
    EXPECT_DOUBLE_EQ(40.0, figures.GetShare(world.bob, 4, 0));
    EXPECT_EQ(-1, figures.AddVotes(5, world.ann, 3, true, -1, true));
}

TEST(Figures, PreferentialCountPassesOnOwnVotesAndSpreadsTheExhausted)
{
    struct Case {
        double toBlue, toRed, expectBlue, expectRed;
    };
    for (const Case& c : {Case{60, 40, 62, 38}, Case{50, 0, 60 + 60.0 / 90 * 10, 30 + 30.0 / 90 * 10}}) {
        SCOPED_TRACE(c.toBlue);
        TTestWorld world;
        auto third = std::make_unique<TParty>(&world.game);
        third->id = "green";
        TParty* green = world.game.parties->GetParty(world.game.parties->AddParty(std::move(third)));
        TLeader gil;
        gil.name = "Gil Green";
        gil.party = green;
        green->candidates.push_back(&gil);
        world.game.voterFlows[{"green", "blue"}] = c.toBlue;
        world.game.voterFlows[{"green", "red"}] = c.toRed;
        TPercentages& figures = *TTestWorld::General(world.south)->seats->figures;
        figures.mode = 1;
        Fill(figures, {{world.ann, 50, 0, 0}, {world.bob, 30, 0, 0}, {&gil, 20, 0, 0}});
        EXPECT_NEAR(c.expectBlue, figures.GetRawShare(world.ann, 4), 1e-9);
        EXPECT_NEAR(c.expectRed, figures.GetRawShare(world.bob, 4), 1e-9);
    }
}

TEST(Figures, PreferentialCountCountsEachVoteOnce)
{
    // Hal goes out first and passes all to Gil; Gil goes out next, holding what Hal gave him.
    TTestWorld world;
    std::vector<std::unique_ptr<TLeader>> extra;
    auto standFor = [&](const std::string& partyId, const std::string& name) {
        auto party = std::make_unique<TParty>(&world.game);
        party->id = partyId;
        TParty* p = world.game.parties->GetParty(world.game.parties->AddParty(std::move(party)));
        TLeader* leader = extra.emplace_back(std::make_unique<TLeader>()).get();
        leader->name = name;
        leader->party = p;
        p->candidates.push_back(leader);
        return leader;
    };
    TLeader* gil = standFor("green", "Gil Green");
    TLeader* hal = standFor("yellow", "Hal Yellow");
    world.game.voterFlows[{"yellow", "green"}] = 100;
    world.game.voterFlows[{"green", "blue"}] = 50;
    world.game.voterFlows[{"green", "red"}] = 50;
    TPercentages& figures = *TTestWorld::General(world.south)->seats->figures;
    figures.mode = 1;
    Fill(figures, {{world.ann, 40, 0, 5}, {world.bob, 30, 5, 0}, {gil, 10, 5, 0}, {hal, 5, 0, 0}});
    double sum = 0.0;
    for (const TLeader* leader : {world.ann, world.bob, gil, hal})
        sum += figures.GetShare(leader, vcTotal, -1) + figures.GetShare(leader, vcUndecided, -1);
    EXPECT_NEAR(sum, 100.0, 1e-9);
    EXPECT_EQ(figures.GetRawShare(gil, vcTotal), 0.0);
    EXPECT_EQ(figures.GetRawShare(hal, vcTotal), 0.0);
    // Gil's own 15 go half and half; Hal's 5, which Gil held, are spread like any exhausted vote.
    EXPECT_NEAR(figures.GetRawShare(world.ann, vcTotal), 40 + 7.5 + 5 * 47.5 / 90 + 5 * 47.5 / 90, 1e-9);
}

TEST(Figures, AssignKeepsTheModeAndAddFromAppendsCandidates)
{
    TTestWorld world;
    TPercentages target(nullptr);
    TPercentages source(nullptr);
    target.mode = 1;
    Fill(source, {{world.ann, 10, 5, 1}});
    target.Assign(source);
    EXPECT_EQ(1, target.mode);

    TPercentages sum(nullptr);
    Fill(sum, {{world.ann, 1, 2, 3}});
    TPercentages more(nullptr);
    Fill(more, {{world.bob, 10, 20, 30}, {world.ann, 1, 1, 1}});
    sum.AddFrom(more);
    ASSERT_EQ(2, sum.rawCommitted.Count);
    for (const auto* list : {&sum.rawTotal, &sum.rawLeaning, &sum.rawUndecided}) {
        for (int k = 0; k < 2; ++k) {
            EXPECT_EQ(sum.rawCommitted.GetObject(k), list->GetObject(k));
        }
    }
    EXPECT_DOUBLE_EQ(2.0, sum.GetRawShare(world.ann, 0));
    EXPECT_DOUBLE_EQ(30.0, sum.GetRawShare(world.bob, 4));
    EXPECT_DOUBLE_EQ(69.0, sum.columnSum);
}

TEST(Figures, RawSumsOfAlignedFiguresAreTheMergedSumsToTheLastBit)
{
    // Amounts whose sums depend on the order of the additions: lists holding the candidates in
    // the same order are summed in place, and must give what the merge of a shuffled order gives.
    TTestWorld world;
    TPercentages aligned(nullptr);
    TPercentages merged(nullptr);
    for (TPercentages* sum : {&aligned, &merged})
        Fill(*sum, {{world.ann, 1.0, 1e16, 0.7}, {world.bob, 1e-3, 0.3, 1.0 / 3.0}});
    TPercentages same(nullptr);
    Fill(same, {{world.ann, 1.0, 0.0, 0.9}, {world.bob, 2.0 / 7.0, 0.6, 1e-17}});
    TPercentages shuffled(nullptr);
    Fill(shuffled, {{world.bob, 2.0 / 7.0, 0.6, 1e-17}, {world.ann, 1.0, 0.0, 0.9}});
    aligned.AddRawFrom(same);
    merged.AddRawFrom(shuffled);
    const auto lists = [](const TPercentages& f) {
        return std::vector<const TNumberList<double>*>{&f.rawCommitted, &f.rawLeaning, &f.rawUndecided, &f.rawTotal};
    };
    const auto alignedLists = lists(aligned);
    const auto mergedLists = lists(merged);
    for (std::size_t c = 0; c < alignedLists.size(); ++c) {
        const TNumberList<double>& list = *alignedLists[c];
        ASSERT_EQ(2, list.Count);
        EXPECT_EQ(world.ann, list.GetObject(0));
        EXPECT_EQ(world.bob, list.GetObject(1));
        for (int k = 0; k < 2; ++k) {
            const TNumberList<double>& other = *mergedLists[c];
            EXPECT_EQ(other.GetNumber(other.IndexOfObject(list.GetObject(k))), list.GetNumber(k)) << c << " " << k;
        }
    }
    EXPECT_EQ(merged.columnSum, aligned.columnSum);
}

TEST(Figures, SumsAddedAsARunAreTheColumnAddsToTheLastBit)
{
    // Amounts whose sums depend on the order of the additions, candidates met again and new
    // ones met late; and a sum whose lists an undecided-only add left out of step.
    TTestWorld world;
    TLeader cal;
    cal.name = "Cal";
    struct Add {
        TLeader* candidate;
        double amounts[3];
    };
    const std::vector<Add> adds = {{world.ann, {1.0, 1e16, 0.7}},   {world.bob, {1e-3, 0.3, 1.0 / 3.0}},
                                   {world.ann, {2.0 / 7.0, 1.0, 0}}, {&cal, {1e16, 3.0, 1e-17}},
                                   {world.bob, {0.1, 0.2, 0.3}},     {&cal, {1.0, -1e16, 5}}};
    for (const bool outOfStep : {false, true}) {
        SCOPED_TRACE(outOfStep ? "lists out of step" : "lists in step");
        TPercentages columns(nullptr);
        TPercentages run(nullptr);
        for (TPercentages* sum : {&columns, &run})
            if (outOfStep) sum->AddVotes(0.25, world.bob, vcUndecided, true, -1, false);
        for (const Add& add : adds) {
            columns.AddRawColumns(add.candidate, add.amounts);
            run.AddRawColumnsToSum(add.candidate, add.amounts);
        }
        run.FinishSum();
        const auto lists = [](const TPercentages& f) {
            return std::vector<const TNumberList<double>*>{&f.rawCommitted, &f.rawLeaning, &f.rawUndecided, &f.rawTotal};
        };
        const auto expected = lists(columns);
        const auto actual = lists(run);
        for (std::size_t c = 0; c < expected.size(); ++c) {
            ASSERT_EQ(expected[c]->Count, actual[c]->Count) << c;
            for (int k = 0; k < expected[c]->Count; ++k) {
                EXPECT_EQ(expected[c]->GetObject(k), actual[c]->GetObject(k)) << c << " " << k;
                EXPECT_EQ(expected[c]->GetNumber(k), actual[c]->GetNumber(k)) << c << " " << k;
            }
        }
        EXPECT_EQ(columns.columnSum, run.columnSum);
    }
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
        TTestWorld world;
        world.cy->player->outOfRace = c.secondOut;
        TPercentages& figures = *TTestWorld::General(world.south)->seats->figures;
        Fill(figures, {{world.ann, c.first, 0, 0}, {world.cy, c.second, 0, 0}, {world.bob, c.third, 0, 0}});
        std::vector<TLeader*> tied;
        EXPECT_EQ(c.expected > 0, figures.FindTiedLeaders(tied, c.final, -1));
        ASSERT_EQ(static_cast<std::size_t>(c.expected), tied.size());
        if (c.expected > 0 && c.first != c.second) {
            EXPECT_EQ(world.ann, tied[0]);
        }
        if (c.secondOut) {
            EXPECT_EQ(world.bob, tied[1]);
        }
    }
}

TEST(Figures, BestRivalIsNeverTheCandidateItself)
{
    TTestWorld world;
    TPercentages figures(nullptr);
    Fill(figures, {{world.ann, 50, 0, 0}, {world.cy, 30, 0, 0}, {world.bob, 20, 0, 0}});
    EXPECT_EQ(world.cy, figures.GetBestRival(world.ann, -1));
    world.ann->player->outOfRace = true;
    EXPECT_EQ(world.bob, figures.GetBestRival(world.cy, -1));
}

TEST(Figures, PollingErrorOfBoundOneMovesEachValueByTwoPercentAndKeepsTheSum)
{
    TTestWorld world;
    TPercentages figures(nullptr);
    Fill(figures, {{world.ann, 100, 0, 0}, {world.bob, 100, 0, 0}});
    figures.AddRandomFluctuation(0);
    EXPECT_DOUBLE_EQ(100.0, figures.GetRawShare(world.ann, 0));
    {
        // One sign draw per value: committed Ann down, Bob up; leaning and undecided are 0.
        TScriptedDraws draws({1, 0, 0, 0, 0, 0});
        figures.AddRandomFluctuation(1);
    }
    EXPECT_DOUBLE_EQ(98.0, figures.GetRawShare(world.ann, 0));
    EXPECT_DOUBLE_EQ(102.0, figures.GetRawShare(world.bob, 4));
    EXPECT_DOUBLE_EQ(200.0, figures.columnSum);
}

TEST(Figures, LargeBoundNeverMakesFiguresNegative)
{
    TTestWorld world;
    TPercentages figures(nullptr);
    Fill(figures, {{world.ann, 100, 0, 0}, {world.bob, 100, 0, 0}});
    TScriptedDraws draws({98, 1, 98, 1, 0, 0, 0, 0, 0, 0, 0, 0});  // both down by 198%
    figures.AddRandomFluctuation(99);
    for (const TLeader* leader : {world.ann, world.bob}) {
        EXPECT_GE(figures.GetRawShare(leader, 0), 0.0);
        EXPECT_FALSE(std::isnan(figures.GetRawShare(leader, 0)));
    }
}

TEST(Figures, SavedValuesAreRoundedToOneDecimal)
{
    TTestWorld world;
    TPercentages figures(nullptr);
    // A national figure beyond the 32-bit range keeps its value through the rounding.
    Fill(figures, {{world.ann, 12.345, 0, 0}, {world.bob, 512345678.26, 0, 0}});
    TPercentages read(nullptr);
    read.Load(SavedLines(figures), 0, world.game.parties.get());
    EXPECT_DOUBLE_EQ(12.3, read.GetRawShare(world.ann, 0));
    EXPECT_DOUBLE_EQ(512345678.3, read.GetRawShare(world.bob, 0));
    EXPECT_EQ(world.ann, read.GetCandidate(0, 4));
}

TEST(Figures, SavedFiguresBelowZeroReadBackAsTheSameText)
{
    // A damaged file may hold such figures; saving them again must not move them.
    TTestWorld world;
    TPercentages figures(nullptr);
    Fill(figures, {{world.ann, -1, -2.25, 0}, {world.bob, 20, 0, -12.34}});
    TPercentages read(nullptr);
    const TStringList lines = ExpectRoundTrip(figures, read, [&](TPercentages& f, const TStringList& l, int at) {
        return f.Load(l, at, world.game.parties.get());
    });
    EXPECT_GE(lines.IndexOf("-1"), 0);
    EXPECT_EQ(lines.IndexOf("-0.9"), -1);
    EXPECT_GE(lines.IndexOf("-2.3"), 0);
    EXPECT_GE(lines.IndexOf("-12.3"), 0);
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
    TTestWorld world;
    TElectionEvent& race = *TTestWorld::General(world.south);
    TSeats& seats = *race.seats;
    seats.seatTotal = 3;
    Fill(*seats.figures, {{world.ann, 40, 0, 0}, {world.bob, 38.5, 0, 0}, {world.cy, 21.5, 0, 0}});
    seats.AllocateSeats(false, -1);
    EXPECT_EQ(3, seats.GetSeatsTied(world.ann));
    EXPECT_EQ(3, seats.GetSeatsTied(world.bob));
    EXPECT_EQ(0, seats.GetSeats(world.ann));
    EXPECT_EQ(0, seats.allocated);
    EXPECT_EQ(3, seats.remaining);

    seats.AllocateSeats(true, -1);
    EXPECT_EQ(3, seats.GetSeats(world.ann));
    EXPECT_EQ(0, seats.GetSeatsTied(world.bob));

    Fill(*seats.figures, {{world.ann, 35, 0, 0}, {world.bob, 35, 0, 0}, {world.cy, 30, 0, 0}});
    std::vector<TLeader*> tied;
    ASSERT_TRUE(seats.figures->FindTiedLeaders(tied, true, -1));
    ASSERT_EQ(2u, tied.size());
    {
        TScriptedDraws draws({1});
        seats.AllocateSeats(true, -1);
    }
    EXPECT_EQ(3, seats.GetSeats(tied[1]));
    EXPECT_EQ(0, seats.GetSeats(tied[0]));
    EXPECT_DOUBLE_EQ(36.0, seats.figures->GetRawShare(tied[1], 0));

    race.counted = true;
    Fill(*seats.figures, {{world.ann, 90, 0, 0}, {world.bob, 10, 0, 0}});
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
    TTestWorld world;
    TSeats& seats = *TTestWorld::General(world.south)->seats;
    seats.method = TSeatMethod::Preferential;
    seats.seatTotal = 2;
    Fill(*seats.figures, {{world.ann, 20, 0, 0}, {world.bob, 45, 0, 0}, {world.cy, 35, 0, 0}});
    seats.AllocateSeats(false, -1);
    EXPECT_EQ(2, seats.GetSeats(world.bob));
    TSeats empty(nullptr);
    EXPECT_EQ(nullptr, world.game.GetPreferenceWinner(&empty, false, -1));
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
    block->kind = 2;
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

// ---- Polls --------------------------------------------------------------------------------------

TEST(Polls, ComputePollSeatsWithoutErrorEqualsTheLiveTotals)
{
    TTestWorld world;
    world.AddStandardVoters();
    world.AddBlock(world.south, world.bob, 0, 500);
    world.root->CalcRacePercentages();
    world.root->CalcRaceSeats();
    TPollData poll(&world.game, nullptr);
    world.game.ComputePollSeats(&poll, 0, nullptr);
    ASSERT_EQ(5, poll.GetCopyCount());  // three leaves, North, the nation
    const TSeats* national = poll.FindSeats(nullptr);
    const TSeats& live = *world.root->FindRace(nullptr)->seats;
    for (TLeader* leader : {world.ann, world.cy, world.bob}) {
        EXPECT_DOUBLE_EQ(live.figures->GetRawShare(leader, 4), national->figures->GetRawShare(leader, 4));
        EXPECT_EQ(live.GetSeats(leader), national->GetSeats(leader));
    }
    EXPECT_EQ(live.seatTotal, national->seatTotal);
    // Polling again from the same snapshot does not double anything.
    world.game.ComputePollSeats(&poll, 0, nullptr);
    EXPECT_DOUBLE_EQ(live.figures->GetRawShare(world.bob, 4),
                     poll.FindSeats(nullptr)->figures->GetRawShare(world.bob, 4));
}

TEST(Polls, ARepeatedPollSavesAsAPollIntoAFreshSnapshot)
{
    // A snapshot refills the copies of its last poll; they must hold just what new copies would.
    TTestWorld world;
    world.AddStandardVoters();
    world.AddBlock(world.south, world.bob, 0, 500);
    world.root->CalcRacePercentages();
    world.root->CalcRaceSeats();
    TPollData reused(&world.game, nullptr);
    Randomize(3);
    world.game.ComputePollSeats(&reused, 4, world.blue);
    world.game.ComputePollSeats(&reused, 4, nullptr);
    std::set<const TSeats*> earlier;
    for (int k = 0; k < reused.GetCopyCount(); ++k) earlier.insert(&reused.CopyAt(k));
    world.AddBlock(world.n1, world.cy, 1, 70);
    world.root->CalcRacePercentages();
    world.root->CalcRaceSeats();

    Randomize(11);
    world.game.ComputePollSeats(&reused, 3, nullptr);
    TPollData fresh(&world.game, nullptr);
    Randomize(11);
    world.game.ComputePollSeats(&fresh, 3, nullptr);
    for (int k = 0; k < reused.GetCopyCount(); ++k)
        EXPECT_TRUE(earlier.count(&reused.CopyAt(k))) << "the copies are meant to be reused";
    TStringList reusedLines, freshLines;
    reused.Save(reusedLines);
    fresh.Save(freshLines);
    EXPECT_EQ(freshLines.Text(), reusedLines.Text());
    EXPECT_EQ(fresh.GetCopyCount(), reused.GetCopyCount());
    for (TPoliticalUnit* unit : {world.n1, world.south, world.north})
        EXPECT_EQ(fresh.FindSeats(unit)->race, reused.FindSeats(unit)->race);
}

TEST(Polls, SnapshotQueries)
{
    TTestWorld world;
    world.AddStandardVoters();
    world.AddBlock(world.n1, world.ann, 0, 1000);
    world.root->CalcRacePercentages();
    world.root->CalcRaceSeats();
    TPollData poll(&world.game, nullptr);
    world.game.ComputePollSeats(&poll, 0, nullptr);
    EXPECT_EQ(world.root, poll.FindSeats(nullptr)->race->unit);
    EXPECT_EQ(world.n2, poll.FindSeats(world.n2)->race->unit);

    // N2 and South are three-way ties (toss-ups); N1 is Ann's.
    EXPECT_EQ(2, poll.CountSeatsWon(world.bob, world.root, 0, false, false));
    EXPECT_EQ(1, poll.CountSeatsWon(world.ann, world.root, 4, false, false));

    // By party, blue's two candidates together lead everywhere.
    std::string text;
    EXPECT_EQ(4, poll.GetPollMargin(world.n2, TPollView::General, &text));
    EXPECT_EQ("This is Blue country.", text);
    EXPECT_EQ(3, poll.CountSeatsLed(world.blue, world.root, 1, true));
    EXPECT_EQ(0, poll.CountSeatsLed(world.blue, world.root, 1, false));
    EXPECT_EQ(world.blue, poll.GetPartyAtSeatRank(1, world.root));
    std::vector<TParty*> most;
    poll.ListPartiesWithMostSeats(most, world.root);
    EXPECT_EQ(std::vector<TParty*>{world.blue}, most);
    std::vector<TLeader*> leaders;
    poll.ListLeadersBySeats(leaders, world.n1);
    EXPECT_EQ(std::vector<TLeader*>{world.ann}, leaders);

    poll.EditSeats(world.n1)->SetSeats(1, world.ann);
    poll.EditSeats(world.n2)->SetSeats(2, world.ann);
    poll.RollUpUnit(world.north);
    EXPECT_EQ(3, poll.FindSeats(world.north)->GetSeats(world.ann));
    EXPECT_EQ(2, poll.FindSeats(world.north)->seatTotal);

    world.blue->lightColour = 1;
    world.blue->mediumColour = 2;
    world.blue->darkColour = 3;
    EXPECT_EQ(0xFFFFFFu, poll.GetMarginColour(0, world.blue, nullptr));
    EXPECT_EQ(2u, poll.GetMarginColour(3, world.blue, nullptr));
    EXPECT_EQ(3u, poll.GetMarginColour(4, world.blue, nullptr));

    poll.TakeSnapshot({TTestWorld::General(world.south)->seats.get()});
    EXPECT_EQ(1, poll.GetCopyCount());
}

TEST(Polls, AssignBetweenSnapshotsOfDifferentSizes)
{
    TTestWorld world;
    TPollData big(&world.game, nullptr);
    TPollData small(&world.game, nullptr);
    big.TakeSnapshot({TTestWorld::General(world.n1)->seats.get(), TTestWorld::General(world.n2)->seats.get(),
                      TTestWorld::General(world.south)->seats.get()});
    small.TakeSnapshot({TTestWorld::General(world.south)->seats.get()});
    small.tag = 1;
    big.Assign(small);
    EXPECT_EQ(1, big.GetCopyCount());
    EXPECT_EQ(1, big.tag);
    EXPECT_EQ(world.south, big.FindSeats(nullptr)->race->unit);
    small.TakeSnapshot({TTestWorld::General(world.n1)->seats.get(), TTestWorld::General(world.n2)->seats.get()});
    big.Assign(small);
    ASSERT_EQ(2, big.GetCopyCount());
    EXPECT_EQ(world.n2, big.FindSeats(nullptr)->race->unit);
}

namespace {

/** The two copies hold the same sums: every list entry's bits and object, totals and margin. */
void ExpectSameSums(const TSeats& expected, const TSeats& actual, const std::string& what)
{
    const auto sameList = [&](const auto& a, const auto& b, const char* name) {
        ASSERT_EQ(a.Count, b.Count) << what << ": " << name;
        for (int k = 0; k < a.Count; ++k) {
            EXPECT_EQ(a.GetObject(k), b.GetObject(k)) << what << ": " << name << " " << k;
            const auto x = a.GetNumber(k);
            const auto y = b.GetNumber(k);
            EXPECT_EQ(0, std::memcmp(&x, &y, sizeof x)) << what << ": " << name << " " << k << " " << x << " " << y;
        }
    };
    const TPercentages& e = *expected.figures;
    const TPercentages& a = *actual.figures;
    sameList(e.computedTotal, a.computedTotal, "computed total");
    sameList(e.computedUndecided, a.computedUndecided, "computed undecided");
    sameList(e.computedLeaning, a.computedLeaning, "computed leaning");
    sameList(e.computedCommitted, a.computedCommitted, "computed committed");
    sameList(e.rawTotal, a.rawTotal, "raw total");
    sameList(e.rawUndecided, a.rawUndecided, "raw undecided");
    sameList(e.rawLeaning, a.rawLeaning, "raw leaning");
    sameList(e.rawCommitted, a.rawCommitted, "raw committed");
    sameList(expected.seats, actual.seats, "seats");
    sameList(expected.tiedSeats, actual.tiedSeats, "tied seats");
    EXPECT_EQ(0, std::memcmp(&e.columnSum, &a.columnSum, sizeof e.columnSum)) << what;
    EXPECT_EQ(e.marginClass, a.marginClass) << what;
    EXPECT_EQ(e.marginText, a.marginText) << what;
    EXPECT_EQ(e.mode, a.mode) << what;
    EXPECT_EQ(expected.seatTotal, actual.seatTotal) << what;
    EXPECT_EQ(expected.allocated, actual.allocated) << what;
    EXPECT_EQ(expected.remaining, actual.remaining) << what;
}

}  // namespace

TEST(Polls, RememberedRollUpsAreTheSumsAddedAfreshAfterEveryKindOfChange)
{
    // A poll that remembers its roll-ups and one that adds them up every time take the same
    // changes to their copies; after each, their sums agree to the last bit.
    TTestWorld world;
    world.AddStandardVoters();
    world.root->CalcRacePercentages();
    world.root->CalcRaceSeats();
    TPollData remembering(&world.game, nullptr);
    TPollData fresh(&world.game, nullptr);
    for (TPollData* poll : {&remembering, &fresh}) {
        std::vector<TSeats*> results;
        for (TPoliticalUnit* unit : {world.n1, world.n2, world.south, world.north, world.root})
            results.push_back(TTestWorld::General(unit)->seats.get());
        poll->TakeSnapshot(results);
    }
    const auto figures = [](TPollData& poll, TPoliticalUnit* unit) -> TPercentages& {
        return *poll.EditPercentages(unit);
    };
    const auto nudge = [](TNumberList<double>& list, int k, double to) { list.SetNumber(k, to); };
    struct TStep {
        const char* what;
        std::function<void(TPollData&)> change;
        std::vector<TPoliticalUnit*> units;
    };
    const std::vector<TPoliticalUnit*> both{world.root, world.north};
    const std::vector<TStep> steps = {
        {"the first roll-up", [](TPollData&) {}, both},
        {"nothing changed", [](TPollData&) {}, both},
        {"a committed figure one bit up",
         [&](TPollData& p) {
             auto& list = figures(p, world.n1).rawCommitted;
             nudge(list, 0, std::nextafter(list.GetNumber(0), 1e300));
         },
         both},
        {"an undecided figure zero", [&](TPollData& p) { nudge(figures(p, world.n2).rawUndecided, 0, 0.0); }, both},
        {"the same zero below zero", [&](TPollData& p) { nudge(figures(p, world.n2).rawUndecided, 0, -0.0); }, both},
        {"a leaning figure in the seat under the root",
         [&](TPollData& p) { nudge(figures(p, world.south).rawLeaning, 0, 1.0 / 3.0); }, both},
        {"a seat moved",
         [&](TPollData& p) {
             TSeats& seats = *p.EditSeats(world.n1);
             seats.SetSeats(seats.GetSeats(world.bob) + 1, world.bob);
         },
         both},
        {"a tied seat", [&](TPollData& p) { p.EditSeats(world.n2)->SetSeatsTied(1, world.cy); }, both},
        {"the seat total", [&](TPollData& p) { p.EditSeats(world.n1)->seatTotal += 2; }, both},
        {"a new candidate's votes",
         [&](TPollData& p) { figures(p, world.n2).AddVotes(5.0, world.cy, vcUndecided, true, -1, true); }, both},
        {"a list in another order", [&](TPollData& p) { figures(p, world.n1).rawLeaning.Sort(1); }, both},
        {"the root alone, after a change", [&](TPollData& p) { nudge(figures(p, world.n2).rawCommitted, 0, 0.1); },
         {world.root}},
        {"both again, nothing changed since", [](TPollData&) {}, both},
        {"the region's own copy written over",
         [&](TPollData& p) {
             figures(p, world.north).AddVotes(7.0, world.ann, vcCommitted, true, -1, true);
             figures(p, world.north).marginClass = 3;
             p.EditSeats(world.north)->seatTotal = 9;
         },
         both},
        {"the region counted by preference", [&](TPollData& p) { figures(p, world.north).mode = 1; }, both},
        {"the region counted plainly again", [&](TPollData& p) { figures(p, world.north).mode = 0; }, both},
        {"nothing changed at the end", [](TPollData&) {}, both},
    };
    for (const TStep& step : steps) {
        step.change(remembering);
        step.change(fresh);
        remembering.RollUpUnits(step.units, world.root);
        for (TPoliticalUnit* unit : step.units) fresh.RollUpUnit(unit);
        for (TPoliticalUnit* unit : {world.root, world.north, world.n1, world.n2, world.south})
            ExpectSameSums(*fresh.FindSeats(unit), *remembering.FindSeats(unit), step.what);
    }
}

TEST(Polls, HistoryEntriesKeepWhatTheyHeldThroughEveryKindOfWrite)
{
    // A poll whose history shares its race copies, and a twin whose history is copied whole as
    // new snapshots, take the same writes (the twin the long way where the poll has a short
    // one); a history entry is made before each, and one entry is let go of and taken again.
    // Every entry and both polls agree to the last bit and in their saved lines after every write.
    TTestWorld world;
    world.AddStandardVoters();
    world.root->CalcRacePercentages();
    world.root->CalcRaceSeats();
    const std::vector<TPoliticalUnit*> units{world.n1, world.n2, world.south, world.north, world.root};
    std::vector<TSeats*> results;
    for (TPoliticalUnit* unit : units) results.push_back(TTestWorld::General(unit)->seats.get());
    TPollData shared(&world.game, nullptr);
    TPollData twin(&world.game, nullptr);
    shared.TakeSnapshot(results);
    twin.TakeSnapshot(results);
    TPollData published(&world.game, nullptr);
    published.TakeSnapshot(results);
    published.EditPercentages(world.n2)->AddVotes(40.0, world.bob, vcCommitted, true, -1, true);
    TStringList savedLines;
    {
        TPollData other(&world.game, nullptr);
        other.TakeSnapshot(results);
        other.EditSeats(world.south)->SetSeats(3, world.cy);
        other.Save(savedLines);
    }
    const std::vector<TPoliticalUnit*> rolled{world.root, world.north};
    struct TWrite {
        const char* what;
        std::function<void(TPollData&)> write;
        /** What the twin does instead; none: the same. */
        std::function<void(TPollData&)> twinWrite = nullptr;
    };
    // A blurred copy the long way: worked out aside on a new copy of the race's result, then assigned.
    const auto blurredAside = [&](TPoliticalUnit* unit, int seed) {
        return [&, unit, seed](TPollData& p) {
            TSeats working(nullptr);
            working.Renew(TTestWorld::General(unit)->seats->race);
            working.Assign(*TTestWorld::General(unit)->seats);
            Randomize(seed);
            working.figures->AddRandomFluctuation(3);
            working.AllocateSeats(false, -1);
            p.ReplaceSeats(unit)->Assign(working);
        };
    };
    const auto blurred = [&](TPoliticalUnit* unit, int seed) {
        return [&, unit, seed](TPollData& p) {
            Randomize(seed);
            p.StoreBlurredCopy(unit, *TTestWorld::General(unit), 3);
        };
    };
    const auto plain = [&](TPoliticalUnit* unit) {
        return [&, unit](TPollData& p) { p.StorePlainCopy(unit, published); };
    };
    const auto plainAside = [&](TPoliticalUnit* unit) {
        return [&, unit](TPollData& p) { p.ReplaceSeats(unit)->Assign(*published.FindSeats(unit)); };
    };
    const std::vector<TWrite> writes = {
        {"a blurred copy of a seat's race", blurred(world.n1, 5), blurredAside(world.n1, 5)},
        {"a plain copy from the published poll", plain(world.n2), plainAside(world.n2)},
        {"the published poll written again, the seat copied from too",
         [&](TPollData&) {
             published.EditPercentages(world.n2)->AddVotes(3.0, world.cy, vcLeaning, true, -1, true);
             published.EditPercentages(world.south)->Recompute(1);
         },
         [](TPollData&) {}},
        {"a plain copy of a published copy in the preference view", plain(world.south), plainAside(world.south)},
        {"the plain copy again, after the published poll's write", plain(world.n2), plainAside(world.n2)},
        {"the remembered roll-up", [&](TPollData& p) { p.RollUpUnits(rolled, world.root); }},
        {"the root tallied from its regions",
         [&](TPollData& p) {
             TSeats& total = *p.EditSeats(world.root);
             total.Reset();
             total.figures->Clear();
             for (TPoliticalUnit* part : {world.north, world.south}) total.figures->AddRawFrom(*p.GetPercentages(part));
             total.figures->Recompute(total.figures->mode);
         }},
        {"the roll-up again, the root tallied since", [&](TPollData& p) { p.RollUpUnits(rolled, world.root); }},
        {"a cleared region", [&](TPollData& p) { p.ClearUnit(world.north); }},
        {"one region rolled up", [&](TPollData& p) { p.RollUpUnit(world.north); }},
        {"a margin read, which stores it",
         [&](TPollData& p) { p.GetPollMargin(world.n1, TPollView::Primaries, nullptr); }},
        {"a primary's seats set by hand",
         [&](TPollData& p) {
             TSeats& entry = *p.EditSeats(world.south);
             entry.Reset();
             entry.SetSeats(1, world.ann);
             entry.figures->Recompute(entry.figures->mode);
         }},
        {"the preference view", [&](TPollData& p) { p.EditPercentages(world.n1)->Recompute(1); }},
        {"a blurred copy into a seat in the preference view", blurred(world.n1, 7), blurredAside(world.n1, 7)},
        {"a plain copy into a seat in the preference view", plain(world.n1), plainAside(world.n1)},
        {"the roll-up with a seat in the preference view", [&](TPollData& p) { p.RollUpUnits(rolled, world.root); }},
        {"another whole poll assigned", [&](TPollData& p) { p.Assign(published); }},
        {"a saved poll loaded",
         [&](TPollData& p) {
             p.Load(savedLines, 0, world.game.parties.get());
             p.Relink(world.root, world.game.parties.get());
         }},
        {"the roll-up after the load", [&](TPollData& p) { p.RollUpUnits(rolled, world.root); }},
    };
    std::vector<std::unique_ptr<TPollData>> sharedHistory, twinHistory;
    const auto expectSame = [&](const TPollData& a, const TPollData& b, const std::string& what) {
        ASSERT_EQ(a.GetCopyCount(), b.GetCopyCount()) << what;
        for (int k = 0; k < a.GetCopyCount(); ++k) ExpectSameSums(b.CopyAt(k), a.CopyAt(k), what);
        TStringList aLines, bLines;
        a.Save(aLines);
        b.Save(bLines);
        EXPECT_EQ(bLines.Text(), aLines.Text()) << what;
    };
    TPollData retaken(&world.game, nullptr);
    for (const TWrite& write : writes) {
        sharedHistory.push_back(std::make_unique<TPollData>(&world.game, nullptr));
        sharedHistory.back()->ShareFrom(shared);
        twinHistory.push_back(std::make_unique<TPollData>(&world.game, nullptr));
        twinHistory.back()->Assign(twin);
        retaken.ShareFrom(shared);
        write.write(shared);
        (write.twinWrite ? write.twinWrite : write.write)(twin);
        expectSame(shared, twin, std::string(write.what) + ": the poll");
        expectSame(retaken, *twinHistory.back(), std::string(write.what) + ": the entry taken again");
        for (std::size_t j = 0; j < sharedHistory.size(); ++j)
            expectSame(*sharedHistory[j], *twinHistory[j], std::string(write.what) + ": history entry " + std::to_string(j));
    }
}

TEST(Polls, RelinkFallsBackToTheRoot)
{
    TTestWorld world;
    world.root->CalcRacePercentages();
    TPollData poll(&world.game, nullptr);
    poll.TakeSnapshot({TTestWorld::General(world.n1)->seats.get()});
    TStringList lines = SavedLines(poll);
    lines.SetString(1, "Atlantis");  // the copy's unit name
    TPollData read(&world.game, nullptr);
    read.Load(lines, 0, world.game.parties.get());
    read.Relink(world.root, world.game.parties.get());
    EXPECT_EQ(world.root->FindRace(nullptr), read.FindSeats(nullptr)->race);
}

TEST(Polls, GameSnapshotIsTaggedAndParticipantsPolled)
{
    TTestWorld world;
    world.AddStandardVoters();
    world.root->CalcRacePercentages();
    world.root->CalcRaceSeats();
    world.game.AddPollSnapshot();
    ASSERT_EQ(1u, world.game.pollHistory.size());
    EXPECT_EQ(1, world.game.pollHistory.back()->tag);
    world.blue->TakePoll(0);
    ASSERT_EQ(1, world.blue->GetPollHistoryCount());
    EXPECT_EQ(world.blue, world.blue->GetLatestPollData()->FindSeats(nullptr)->race->party);
    EXPECT_EQ(world.blue->GetLatestPollData(), world.blue->GetPreviousPollData());
}
