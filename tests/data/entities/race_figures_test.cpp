/** @file A race's figures (sums, shares, the preference count, leads, ties, saved values) and its seats by each method. */
#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "data/entities/race_walks.h"
#include "support/saved_lines_check.h"
#include "support/scripted_draws.h"
#include "support/test_world.h"

namespace {

/** Figures with committed/leaning/undecided amounts per candidate, added the way the tree adds them. */
void Fill(TPercentages& figures, const std::vector<std::tuple<TLeader*, double, double, double>>& rows)
{
    // Clearing first lets a test call Fill again on figures that already hold amounts, as the
    // seats tests do with one race; without it the new rows would add to the old ones.
    figures.Clear();
    for (const auto& [leader, committed, leaning, undecided] : rows) {
        // The last argument is false in these three adds because one Recompute after the loop
        // brings the derived figures up to date. A zero amount is still passed on, so a
        // candidate's row is added in full.
        figures.AddVotes(committed, leader, 0, true, -1, false);
        figures.AddVotes(leaning, leader, 1, true, -1, false);
        figures.AddVotes(undecided, leader, 2, true, -1, false);
    }
    // Recompute runs in the mode the figures hold at this moment, so a test that wants the
    // preference count has to set mode before it calls Fill.
    figures.Recompute(figures.mode);
}

}  // namespace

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
    // Near 1e16 neighbouring doubles are 2 apart, so a 1.0 added there is lost. Ann's committed
    // blocks in this order give 1e16, 1e16, 0, 1, while adding the two large amounts first would
    // give 2. The 50.0 of kind 3 belongs to none of the compared columns, and the column sum
    // expected below leaves it out.
    const Block blocks[] = {
        {world.ann, 0, 1e16, nullptr}, {world.bob, 2, 0.3, nullptr},       {world.ann, 0, 1.0, world.red},
        {world.cy, 1, 0.1, nullptr},   {world.ann, 0, -1e16, nullptr},     {world.bob, 2, 1e-17, world.blue},
        {world.ann, 1, 0.7, world.red}, {world.cy, 3, 50.0, nullptr},      {world.ann, 0, 1.0, nullptr},
        {world.cy, 1, 0.2, world.red}, {world.bob, 0, 5.0, world.blue},    {world.cy, 0, 3.0, nullptr},
    };
    for (const Block& b : blocks) world.AddBlock(world.n1, b.who, b.kind, b.size, b.party);
    world.UpdateTotals();
    // NaN compares unequal to every number, so a candidate missing from a list fails the check
    // even where the expected sum is 0.
    auto raw = [](const TNumberList<double>& list, TLeader* leader) {
        const int k = list.IndexOfObject(leader);
        return k < 0 ? std::nan("") : list.GetNumber(k);
    };
    struct Race {
        TElectionEvent* race;
        std::vector<TLeader*> candidates;
        TParty* electorate;
    };
    // Two of Bob's blocks carry blue, yet he is not among the candidates expected in blue's race;
    // the Count check below fails if those blocks give him an entry.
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
                // The expected sums come from the people directly, one candidate, kind and
                // electorate at a time. They are compared with EXPECT_EQ and not with a tolerance,
                // because the order of the additions is part of what is tested.
                const double committed = people.SumFor(leader, 0, r.electorate);
                const double leaning = people.SumFor(leader, 1, r.electorate);
                EXPECT_EQ(committed, raw(figures.rawCommitted, leader));
                EXPECT_EQ(leaning, raw(figures.rawLeaning, leader));
                EXPECT_EQ(people.SumFor(leader, 2, r.electorate), raw(figures.rawUndecided, leader));
                // The total is committed plus leaning; undecided voters stay out of it and count
                // only in the column sum.
                EXPECT_EQ(committed + leaning, raw(figures.rawTotal, leader));
            }
            EXPECT_EQ(static_cast<int>(r.candidates.size()), figures.rawTotal.Count);
            // The order committed, undecided, leaning is deliberate: the comparison is exact, and
            // another grouping of the same three sums may differ in the last bits.
            EXPECT_EQ(figures.rawCommitted.Sum() + figures.rawUndecided.Sum() + figures.rawLeaning.Sum(),
                      figures.columnSum);
        }
        // Every size changes between the days (5.0 becomes 15.1), so an amount left over from the
        // first day shows up as a wrong sum on the second.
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
    // Each change runs after the first day's figures are made and before the second day's, so it
    // decides how far yesterday's lists still fit the ballot.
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
             // In the case before, the repeated candidate stands on the ballot alone; here
             // yesterday's lists repeat one too. The 1, 2 and 3 put in by hand are leftovers that
             // the second day must replace.
             primary(w)->SetCandidateName(*primary(w)->entries[1], primary(w)->entries[0]->candidateName);
             TPercentages& figures = *w.n1->FindRace(w.blue)->seats->figures;
             figures.Clear();
             for (int k = 0; k < 2; ++k) figures.AppendRawColumns(w.ann, {1.0, 2.0, 3.0});
         }},
        {"a reader sorted the computed total",
         [](TTestWorld& w) { TTestWorld::General(w.n1)->seats->figures->computedTotal.Sort(TSortDirection::Descending); }},
        {"the computed lists lost an entry",
         [](TTestWorld& w) { TTestWorld::General(w.n1)->seats->figures->computedLeaning.Delete(0); }},
    };
    // The position in this vector is the first number of a failure message: 0 to 3 are the raw
    // lists, 4 to 7 the computed ones, so 5 means computedTotal. The pointers lead into f and hold
    // as long as f does.
    auto lists = [](const TPercentages& f) {
        return std::vector<const TNumberList<double>*>{&f.rawCommitted,  &f.rawTotal,          &f.rawLeaning,
                                                       &f.rawUndecided,  &f.computedCommitted, &f.computedTotal,
                                                       &f.computedLeaning, &f.computedUndecided};
    };
    // The twin worlds have leaders of their own, so entries are matched by name and not by
    // address; an entry without a leader reads as "-".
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
        // Clearing is the one step in which the twins differ. It comes after the change and the
        // new sizes, so both start the second day with the same ballot and the same blocks.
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
                // The inner loop reads both lists up to x.Count, so the test has to stop here when
                // the lengths differ.
                ASSERT_EQ(y.Count, x.Count) << l;
                // Capacity and Sorted are compared besides the entries, because a list written
                // over in place could hold the right numbers and still keep yesterday's growth or
                // sorting flag.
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
        // The races are marked as counted before the first day, so both days run with them in that
        // state.
        world->n1->FindRace(world->blue)->counted = true;
        // The guard keeps an existing race list of the region from being built a second time; the
        // loop after it needs the list to be there.
        if (!world->north->hasRaceList) world->north->BuildAggregateRaces();
        for (const auto& race : world->north->races) race->counted = true;
    }
    // A world becomes lines of text, because leaders of different worlds cannot be compared by
    // address. std::to_string writes six decimals, so figures agree here to that precision and not
    // to the last bit.
    auto record = [&](TTestWorld& world) {
        std::vector<std::string> lines;
        // The walk calls itself for the sub-units, so it needs a named std::function captured by
        // reference; a plain lambda held in auto cannot refer to itself this way. A unit's races
        // come before those of its sub-units.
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
        // The two walks stay in this order: the first makes the figures and the leaf seats, and
        // the second adds up the seats of the regions.
        CalcRaceFiguresAndLeafSeats(*walked.root);
        SumRegionSeats(*walked.root);
        EXPECT_EQ(record(separate), record(walked));
        // The same block goes into both worlds after the comparison, so the second day starts from
        // the first day's figures but has other votes to count.
        for (TTestWorld* world : {&separate, &walked}) world->AddBlock(world->n1, world->cy, 0, 40.0);
    }
}

// The amounts add up to 100, so each share equals its amount: Ann's column 4 is 30 + 10 = 40 and
// her column 2 is the undecided 20; Bob's column 4 is 20 + 20 = 40.
TEST(Figures, SharesOfTheColumnSum)
{
    TTestWorld world;
    TPercentages figures(nullptr);
    Fill(figures, {{world.ann, 30, 10, 20}, {world.bob, 20, 20, 0}});
    EXPECT_DOUBLE_EQ(100.0, figures.columnSum);
    EXPECT_DOUBLE_EQ(40.0, figures.GetShare(world.ann, 4, -1));
    EXPECT_DOUBLE_EQ(20.0, figures.GetShare(world.ann, 2, -1));
    EXPECT_DOUBLE_EQ(40.0, figures.GetShare(world.bob, 4, 0));
    // Kind 3 has no column in the figures, so the add is turned down and returns -1 in place of an
    // index.
    EXPECT_EQ(-1, figures.AddVotes(5, world.ann, 3, true, -1, true));
}

TEST(Figures, PreferentialCountPassesOnOwnVotesAndSpreadsTheExhausted)
{
    struct Case {
        double toBlue, toRed, expectBlue, expectRed;
    };
    // With flows of 60 and 40, Gil's 20 split into 12 and 8, giving 62 and 38. With 50 and 0, Ann
    // gets 10 and the other 10 are exhausted; they are spread by the standing 60 to 30, so Ann
    // ends at about 66.67 and Bob at about 33.33.
    for (const Case& c : {Case{60, 40, 62, 38}, Case{50, 0, 60 + 60.0 / 90 * 10, 30 + 30.0 / 90 * 10}}) {
        SCOPED_TRACE(c.toBlue);
        TTestWorld world;
        auto third = std::make_unique<TParty>(&world.game);
        third->id = "green";
        // The party is moved into the game's list, so third is empty afterwards and the pointer
        // has to be fetched back through the index that AddParty returns.
        TParty* green = world.game.parties->GetParty(world.game.parties->AddParty(std::move(third)));
        TLeader gil;
        gil.name = "Gil Green";
        gil.party = green;
        green->candidates.push_back(&gil);
        // Flows are keyed by the ids of the giving and the receiving party, so the id given to the
        // new party must be the same text as in these keys.
        world.game.settings.voterFlows[{"green", "blue"}] = c.toBlue;
        world.game.settings.voterFlows[{"green", "red"}] = c.toRed;
        TPercentages& figures = *TTestWorld::General(world.south)->seats->figures;
        // The mode is set before Fill because Fill recomputes in the mode it finds.
        figures.mode = TFiguresMode::Preferential;
        Fill(figures, {{world.ann, 50, 0, 0}, {world.bob, 30, 0, 0}, {&gil, 20, 0, 0}});
        EXPECT_NEAR(c.expectBlue, figures.GetRawShare(world.ann, 4), 1e-9);
        EXPECT_NEAR(c.expectRed, figures.GetRawShare(world.bob, 4), 1e-9);
    }
}

// The rows hold 100 votes: Ann 40 and 5 undecided, Bob 35, Gil 15 and Hal 5. A vote passed on
// twice, or dropped on the way, would move the final sum away from 100.
TEST(Figures, PreferentialCountCountsEachVoteOnce)
{
    // Hal goes out first and passes all to Gil; Gil goes out next, holding what Hal gave him.
    TTestWorld world;
    // The leaders are held through unique_ptr, so the pointers given to the parties and to the
    // test stay valid when the vector grows.
    std::vector<std::unique_ptr<TLeader>> extra;
    auto standFor = [&](const std::string& partyId, const std::string& name) {
        auto party = std::make_unique<TParty>(&world.game);
        party->id = partyId;
        TParty* p = world.game.parties->GetParty(world.game.parties->AddParty(std::move(party)));
        // emplace_back returns the new element, so the plain pointer is taken from it at once
        // while the vector keeps ownership.
        TLeader* leader = extra.emplace_back(std::make_unique<TLeader>()).get();
        leader->name = name;
        leader->party = p;
        p->candidates.push_back(leader);
        return leader;
    };
    TLeader* gil = standFor("green", "Gil Green");
    TLeader* hal = standFor("yellow", "Hal Yellow");
    // Hal's whole 5 go to Gil, raising him to 20, but the 50 to 50 flow of green is expected to
    // act on Gil's own 15 alone.
    world.game.settings.voterFlows[{"yellow", "green"}] = 100;
    world.game.settings.voterFlows[{"green", "blue"}] = 50;
    world.game.settings.voterFlows[{"green", "red"}] = 50;
    TPercentages& figures = *TTestWorld::General(world.south)->seats->figures;
    figures.mode = TFiguresMode::Preferential;
    Fill(figures, {{world.ann, 40, 0, 5}, {world.bob, 30, 5, 0}, {gil, 10, 5, 0}, {hal, 5, 0, 0}});
    double sum = 0.0;
    // Totals and undecided are added together, so votes moved from one to the other do not change
    // the sum.
    for (const TLeader* leader : {world.ann, world.bob, gil, hal})
        sum += figures.GetShare(leader, vcTotal, -1) + figures.GetShare(leader, vcUndecided, -1);
    EXPECT_NEAR(sum, 100.0, 1e-9);
    // A candidate who went out must end with nothing; a remainder here would mean that votes were
    // both passed on and kept.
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
    // The target's mode is set beforehand and the source's is left at its start value, so a copy
    // that took the mode along would show in the check.
    target.mode = TFiguresMode::Preferential;
    Fill(source, {{world.ann, 10, 5, 1}});
    target.Assign(source);
    EXPECT_EQ(TFiguresMode::Preferential, target.mode);

    TPercentages sum(nullptr);
    Fill(sum, {{world.ann, 1, 2, 3}});
    TPercentages more(nullptr);
    Fill(more, {{world.bob, 10, 20, 30}, {world.ann, 1, 1, 1}});
    // Ann is already in the sum and gets the amounts on top, 1 + 1 = 2 committed; Bob is new and
    // is appended. The order of the rows in more, Bob first, must not mix the two up.
    sum.AddFrom(more);
    ASSERT_EQ(2, sum.rawCommitted.Count);
    // The lists are parallel: place k must mean the same candidate in every one of them, or
    // reading columns by place would combine different people.
    for (const auto* list : {&sum.rawTotal, &sum.rawLeaning, &sum.rawUndecided}) {
        for (int k = 0; k < 2; ++k) {
            EXPECT_EQ(sum.rawCommitted.GetObject(k), list->GetObject(k));
        }
    }
    EXPECT_DOUBLE_EQ(2.0, sum.GetRawShare(world.ann, 0));
    EXPECT_DOUBLE_EQ(30.0, sum.GetRawShare(world.bob, 4));
    // The sum held 1 + 2 + 3 = 6, and the added figures hold 60 for Bob and 3 for Ann, which makes
    // 69.
    EXPECT_DOUBLE_EQ(69.0, sum.columnSum);
}

// The order matters for Ann's total: 1.0 + 1e16 rounds to 1e16, and adding another 1.0 is lost
// again, whereas 2.0 + 1e16 is kept as 1e16 + 2. The short way and the merging way must therefore
// add in the same sequence.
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
    // The amounts are those of same, with Bob in front, so the candidates' order is the one thing
    // that sends this addition down the merging way.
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
        // Adding in place must leave the candidates where they were; the merged side has no fixed
        // order here and is searched by candidate below.
        EXPECT_EQ(world.ann, list.GetObject(0));
        EXPECT_EQ(world.bob, list.GetObject(1));
        for (int k = 0; k < 2; ++k) {
            const TNumberList<double>& other = *mergedLists[c];
            EXPECT_EQ(other.GetNumber(other.IndexOfObject(list.GetObject(k))), list.GetNumber(k)) << c << " " << k;
        }
    }
    EXPECT_EQ(merged.columnSum, aligned.columnSum);
}

// AddRawColumnsToSum has to give what AddRawColumns gives for the same sequence of adds, provided
// that FinishSum closes the run.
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
    // Each candidate comes twice and not in one block. Cal enters late with 1e16, so the 1.0 that
    // follows is lost in rounding, and his leaning of 3.0 meets -1e16.
    const std::vector<Add> adds = {{world.ann, {1.0, 1e16, 0.7}},   {world.bob, {1e-3, 0.3, 1.0 / 3.0}},
                                   {world.ann, {2.0 / 7.0, 1.0, 0}}, {&cal, {1e16, 3.0, 1e-17}},
                                   {world.bob, {0.1, 0.2, 0.3}},     {&cal, {1.0, -1e16, 5}}};
    for (const bool outOfStep : {false, true}) {
        SCOPED_TRACE(outOfStep ? "lists out of step" : "lists in step");
        TPercentages columns(nullptr);
        TPercentages run(nullptr);
        // In the out-of-step pass both sums first get an undecided amount for Bob, so he leads
        // that list while Ann is the first to enter the others. Places then differ between the
        // lists and cannot be shared.
        for (TPercentages* sum : {&columns, &run})
            if (outOfStep) sum->AddVotes(0.25, world.bob, vcUndecided, true, -1, false);
        for (const Add& add : adds) {
            columns.AddRawColumns(add.candidate, add.amounts);
            run.AddRawColumnsToSum(add.candidate, add.amounts);
        }
        // FinishSum ends the run and comes before any reading; the lists and columnSum are looked
        // at only after it.
        run.FinishSum();
        const auto lists = [](const TPercentages& f) {
            return std::vector<const TNumberList<double>*>{&f.rawCommitted, &f.rawLeaning, &f.rawUndecided, &f.rawTotal};
        };
        const auto expected = lists(columns);
        const auto actual = lists(run);
        for (std::size_t c = 0; c < expected.size(); ++c) {
            ASSERT_EQ(expected[c]->Count, actual[c]->Count) << c;
            for (int k = 0; k < expected[c]->Count; ++k) {
                // Both sums belong to the same world, so the leaders' addresses can be compared
                // directly, and the order of the entries has to agree as well.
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
        // The count is 0 and not 1 when there is no tie, since a leader standing alone is not
        // listed.
        int expected;  // entries in the list
    };
    // A gap of 1.5 counts as a tie before the final count and one of 10 does not; in the final
    // count only equal figures tie. In the last row Cy's 39 lies between Ann and Bob, but he is
    // out, so the tie is between Ann and Bob.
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
        // The return value must agree with the list: true exactly when somebody is in it.
        EXPECT_EQ(c.expected > 0, figures.FindTiedLeaders(tied, c.final, -1));
        // This has to stop the test on a wrong length, because tied[0] and tied[1] are read
        // afterwards.
        ASSERT_EQ(static_cast<std::size_t>(c.expected), tied.size());
        // For equal totals the order of the two is left open, so the leader's place is checked
        // only when the totals differ.
        if (c.expected > 0 && c.first != c.second) {
            EXPECT_EQ(world.ann, tied[0]);
        }
        if (c.secondOut) {
            EXPECT_EQ(world.bob, tied[1]);
        }
    }
}

TEST(Figures, RanksFollowTheListsOwnSortEqualFiguresIncluded)
{
    // The list's own sort puts equal figures in an order of its own ({10, 10, 20} ranks the
    // third, the second, the first): saved seat ties follow it.
    TTestWorld world;
    TLeader dee;
    TLeader eve;
    const std::vector<TLeader*> who = {world.ann, world.cy, world.bob, &dee, &eve};
    // Besides plain orders the rows hold repeated figures, zeros of both signs and a NaN. A
    // ranking that compares in another way than the list's sort could agree on distinct figures
    // and part from it on these.
    const std::vector<std::vector<double>> cases = {
        {10, 10, 20}, {5, 4, 3, 2, 1}, {1, 2, 3, 4, 5}, {3, 1, 4, 1, 5}, {2, 2, 2, 2, 2}, {0, -0.0, 1, 0, -0.0},
        {7, 3, 7, 3, 9}, {std::nan(""), 2, 1}};
    for (const auto& totals : cases) {
        TPercentages figures(nullptr);
        std::vector<std::tuple<TLeader*, double, double, double>> rows;
        // Leaning is 0 in every row, so the committed figure alone decides the candidate's total.
        for (std::size_t k = 0; k < totals.size(); ++k) rows.emplace_back(who[k], totals[k], 0.0, 0.0);
        Fill(figures, rows);
        TNumberList<double> sorted;
        // The expected order comes from a copy sorted by the list itself, not from a table written
        // by hand. Sorting the copy leaves the order inside the figures untouched.
        sorted.Assign(figures.computedTotal);
        sorted.Sort(TSortDirection::Descending);
        // Ranks start at 1 and list places at 0, hence the difference of one.
        for (int rank = 1; rank <= sorted.Count; ++rank)
            EXPECT_EQ(sorted.GetObject(rank - 1), figures.GetCandidateAtRank(rank)) << totals.size() << " " << rank;
    }
}

TEST(Figures, BestRivalIsNeverTheCandidateItself)
{
    TTestWorld world;
    TPercentages figures(nullptr);
    Fill(figures, {{world.ann, 50, 0, 0}, {world.cy, 30, 0, 0}, {world.bob, 20, 0, 0}});
    EXPECT_EQ(world.cy, figures.GetBestRival(world.ann, -1));
    // With Ann out of the race her 50 no longer makes her a rival. Cy, who then stands highest,
    // must not be given as his own rival either, so Bob's 20 is the answer.
    world.ann->player->outOfRace = true;
    EXPECT_EQ(world.bob, figures.GetBestRival(world.cy, -1));
}

TEST(Figures, PollingErrorOfBoundOneMovesEachValueByTwoPercentAndKeepsTheSum)
{
    TTestWorld world;
    TPercentages figures(nullptr);
    Fill(figures, {{world.ann, 100, 0, 0}, {world.bob, 100, 0, 0}});
    // A bound of 0 leaves the figures as they are, so the following step starts from 100 each.
    figures.AddRandomFluctuation(0);
    EXPECT_DOUBLE_EQ(100.0, figures.GetRawShare(world.ann, 0));
    {
        // One sign draw per value: committed Ann down, Bob up; leaning and undecided are 0.
        TScriptedDraws draws({1, 0, 0, 0, 0, 0});
        // Drawing 1 moves a value down and 0 moves it up, so 100 becomes 98 for Ann and 102 for
        // Bob. The three values of two candidates account for the six scripted draws.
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
    // Each value takes two draws here, a size and a sign: 98 stands for (98 + 1) times 2 percent,
    // which is 198, and 1 means down. Without a floor 100 would become -98.
    TScriptedDraws draws({98, 1, 98, 1, 0, 0, 0, 0, 0, 0, 0, 0});  // both down by 198%
    figures.AddRandomFluctuation(99);
    for (const TLeader* leader : {world.ann, world.bob}) {
        EXPECT_GE(figures.GetRawShare(leader, 0), 0.0);
        // When both candidates fall to nothing at once, a division by their new sum would be 0 /
        // 0; the figures must still be numbers.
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
    // Load gets the game's parties so that it can find the candidates again from the saved text.
    read.Load(SavedLines(figures), 0, world.game.parties.get());
    EXPECT_DOUBLE_EQ(12.3, read.GetRawShare(world.ann, 0));
    // Rounding to tenths through an integer means holding 5123456782.6, well above the 32-bit
    // limit of 2147483647, although the figure itself would fit.
    EXPECT_DOUBLE_EQ(512345678.3, read.GetRawShare(world.bob, 0));
    // The candidate read back is the world's own leader object, not another one with the same
    // name.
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
    // These checks settle the rounding of negative figures: -1 stays "-1", whereas adding a half
    // to -10 tenths and cutting off would give "-0.9". -2.25 is -22.5 tenths and goes away from
    // zero to "-2.3", and -12.34 goes to "-12.3".
    EXPECT_GE(lines.IndexOf("-1"), 0);
    EXPECT_EQ(lines.IndexOf("-0.9"), -1);
    EXPECT_GE(lines.IndexOf("-2.3"), 0);
    EXPECT_GE(lines.IndexOf("-12.3"), 0);
}

TEST(Figures, TheModeIsSavedAsItsNumberAndReadOnlyWithinItsValues)
{
    TTestWorld world;
    TPercentages figures(nullptr);
    Fill(figures, {{world.ann, 10, 0, 0}});
    figures.mode = TFiguresMode::Preferential;
    TStringList lines = SavedLines(figures);
    // The mode is the last line of the saved figures, so this place is also the one that is
    // damaged below.
    const int last = lines.Count() - 1;
    // The enumerator's number is part of the save format; renumbering the modes would change the
    // meaning of existing files.
    EXPECT_EQ(lines[last], "1");
    TPercentages read(nullptr);
    read.Load(lines, 0, world.game.parties.get());
    EXPECT_EQ(read.mode, TFiguresMode::Preferential);
    // The two values lie just outside the range on either side. Load must refuse them with an
    // exception and not fall back to some mode.
    for (const char* damaged : {"2", "-1"}) {
        SCOPED_TRACE(damaged);
        lines.SetString(last, damaged);
        EXPECT_THROW(read.Load(lines, 0, world.game.parties.get()), ESavedGameError);
    }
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
    // A share must exceed the threshold: 5 against 5 gets no seat. When no share passes, or the
    // threshold is negative, the leader takes everything, so 30 and 70 give 0 and 10, not 3 and 7.
    // The row with 100 seats expects 44, 33 and 23, which differs from the shares themselves.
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
            // The last argument is true in this add, and no Recompute follows before the seats are
            // allocated.
            seats.figures->AddVotes(share, leaders.back().get(), 0, true, -1, true);
        }
        seats.AllocateSeats(false, -1);
        int sum = 0;
        for (std::size_t k = 0; k < leaders.size(); ++k) {
            EXPECT_EQ(c.expected[k], seats.GetSeats(leaders[k].get())) << k;
            sum += c.expected[k];
        }
        // Seats given out and seats left over must add up to the seat total, so no seat may vanish
        // or be given twice.
        EXPECT_EQ(sum, seats.allocated);
        EXPECT_EQ(c.seatTotal - sum, seats.remaining);
    }
}

TEST(Seats, ProportionalWithoutCandidatesAllocatesNothingAndEnds)
{
    TSeats seats(nullptr);
    seats.method = TSeatMethod::Proportional;
    seats.seatTotal = 5;
    // A loop that hands out seats until none remain would not end without candidates, so this call
    // must return with all 5 seats still open.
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
    // Before the final count 40 and 38.5 are close enough for a tie: both leaders are marked with
    // all 3 seats, nobody is seated, and the seats count as remaining.
    seats.AllocateSeats(false, -1);
    EXPECT_EQ(3, seats.GetSeatsTied(world.ann));
    EXPECT_EQ(3, seats.GetSeatsTied(world.bob));
    EXPECT_EQ(0, seats.GetSeats(world.ann));
    EXPECT_EQ(0, seats.allocated);
    EXPECT_EQ(3, seats.remaining);

    // In the final count only equal figures tie, so Ann's 40 wins outright and the tie marks of
    // the earlier call have to disappear.
    seats.AllocateSeats(true, -1);
    EXPECT_EQ(3, seats.GetSeats(world.ann));
    EXPECT_EQ(0, seats.GetSeatsTied(world.bob));

    Fill(*seats.figures, {{world.ann, 35, 0, 0}, {world.bob, 35, 0, 0}, {world.cy, 30, 0, 0}});
    std::vector<TLeader*> tied;
    // The order of equal leaders does not follow from the rows, so the test asks for the list
    // first; the draw picks a place in it.
    ASSERT_TRUE(seats.figures->FindTiedLeaders(tied, true, -1));
    ASSERT_EQ(2u, tied.size());
    {
        // The scripted draws are not handed to anyone and act through the object's lifetime, which
        // is why it stands in a block of its own. Drawing 1 selects the second of the tied
        // leaders.
        TScriptedDraws draws({1});
        seats.AllocateSeats(true, -1);
    }
    EXPECT_EQ(3, seats.GetSeats(tied[1]));
    EXPECT_EQ(0, seats.GetSeats(tied[0]));
    // The winner of the draw gets one vote on top, 35 becoming 36, so the figures themselves now
    // name the winner.
    EXPECT_DOUBLE_EQ(36.0, seats.figures->GetRawShare(tied[1], 0));

    // Once a race is counted its seats stand: allocating again with new figures must not take them
    // from the winner.
    race.counted = true;
    Fill(*seats.figures, {{world.ann, 90, 0, 0}, {world.bob, 10, 0, 0}});
    seats.AllocateSeats(true, -1);
    EXPECT_EQ(3, seats.GetSeats(tied[1]));
}

// AllocateDistinctFirstPastThePost returns whether it did the allocation. If it returns false it
// must have changed nothing, because the caller still has the ranked way to run.
TEST(Seats, FirstPastThePostOfDistinctCandidatesIsTheRankedAllocation)
{
    // The same figures allocated both ways in twin worlds: the seats, the tied seats in their
    // order, and the counts agree; equal totals leave the distinct way to the ranked one.
    struct Case {
        const char* name;
        std::vector<double> totals;  // Ann, Cy, Bob
        bool cyOut;
        bool distinct;
    };
    const Case cases[] = {
        {"clear winner", {40, 30, 20}, false, true},
        {"winner listed last", {10, 20, 45}, false, true},
        {"two within the margin", {40, 38.5, 20}, false, true},
        {"three within the margin", {30, 29, 28.5}, false, true},
        {"the one within the margin is out", {40, 39, 20}, true, true},
        {"out of the race but leading", {30, 40, 39}, true, true},
        {"nobody has a voter", {0, 0, 0}, false, false},
        {"equal runners-up", {50, 20, 20}, false, false},
        {"one candidate", {7}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TTestWorld ranked;
        TTestWorld distinct;
        TSeats* seats[2] = {};
        for (TTestWorld* w : {&ranked, &distinct}) {
            w->cy->player->outOfRace = c.cyOut;
            TSeats& s = *TTestWorld::General(w->south)->seats;
            s.seatTotal = 3;
            std::vector<std::tuple<TLeader*, double, double, double>> rows;
            TLeader* who[] = {w->ann, w->cy, w->bob};
            // The totals are split evenly into committed and leaning, which are exact halves, so
            // their sum is the table's figure again. The undecided 1.0 must not affect the result.
            for (std::size_t k = 0; k < c.totals.size(); ++k) rows.emplace_back(who[k], c.totals[k] / 2, c.totals[k] / 2, 1.0);
            Fill(*s.figures, rows);
            // Yesterday's result, which either way must replace.
            s.SetSeats(3, w->bob);
            s.SetSeatsTied(3, w->ann);
            // The comparison gives 0 for the ranked world and 1 for the distinct one and serves as
            // the index.
            seats[w == &distinct] = &s;
        }
        seats[0]->AllocateSeats(false, -1);
        ASSERT_EQ(c.distinct, seats[1]->AllocateDistinctFirstPastThePost());
        if (!c.distinct) {
            // Bob still has yesterday's 3 seats, which shows that the refused call left the result
            // alone.
            EXPECT_EQ(3, seats[1]->GetSeats(distinct.bob));
            continue;
        }
        // The text keeps the order of the entries and their numbers, so two lists with the same
        // seats in another order do not pass as equal.
        auto names = [](const TNumberList<int>& list) {
            std::string text;
            for (int k = 0; k < list.Count; ++k)
                text += static_cast<TLeader*>(list.GetObject(k))->name + "=" + std::to_string(list.GetNumber(k)) + " ";
            return text;
        };
        EXPECT_EQ(names(seats[0]->seats), names(seats[1]->seats));
        EXPECT_EQ(names(seats[0]->tiedSeats), names(seats[1]->tiedSeats));
        EXPECT_EQ(seats[0]->allocated, seats[1]->allocated);
        EXPECT_EQ(seats[0]->remaining, seats[1]->remaining);
    }
}

TEST(Seats, MajorityAndRanks)
{
    TSeats seats(nullptr);
    // A majority is more than half: 4 seats need 3, since 2 would be exactly half, and a single
    // seat needs 1.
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
    // A rank beyond the number of candidates gives null, so callers have to check before they use
    // the result.
    EXPECT_EQ(nullptr, seats.GetCandidateAtRank(4));
}

TEST(Seats, UnitsAddedUpAllAtOnceGiveTheSumsOfEachCandidateAddedAlone)
{
    // Units whose lists hold a candidate twice (its first entry counts), one who is not asked
    // for, and candidates they lack; the candidates' order is not the units' order.
    TLeader a, b, c, stranger;
    const std::vector<TLeader*> candidates = {&b, &a, &c};
    std::vector<std::unique_ptr<TSeats>> units;
    // The entries are added to the lists directly, so that a candidate can appear twice in one
    // unit.
    const auto unit = [&](std::vector<std::pair<TLeader*, int>> held, std::vector<std::pair<TLeader*, int>> tied) {
        auto made = std::make_unique<TSeats>(nullptr);
        for (auto [who, n] : held) made->seats.Add(n, who);
        for (auto [who, n] : tied) made->tiedSeats.Add(n, who);
        units.push_back(std::move(made));
    };
    unit({{&a, 1}}, {});
    unit({{&c, 2}, {&a, 7}, {&c, 40}, {&stranger, 9}}, {{&b, 3}, {&b, 100}});
    unit({}, {{&a, 5}, {&c, 5}});
    unit({{&b, 4}, {&a, 1}, {&c, 1}}, {});
    std::vector<const TSeats*> all;
    for (const auto& from : units) all.push_back(from.get());
    // The units one at a time and as one run: from empty sums, and from sums that hold the
    // candidates at their places already (one named twice, at both of its places).
    struct Asked {
        std::vector<TLeader*> candidates;
        bool atPlaces;
    };
    for (const Asked& ask : {Asked{candidates, false}, Asked{candidates, true}, Asked{{&b, &a, &c, &a}, true}}) {
        const std::vector<TLeader*>& asked = ask.candidates;
        SCOPED_TRACE(std::to_string(asked.size()) + (ask.atPlaces ? " at places" : " from empty"));
        TSeats eachAlone(nullptr);
        TSeats allAtOnce(nullptr);
        TSeats asOneRun(nullptr);
        // For the "at places" cases each asked candidate gets a zero entry at its own place before
        // anything is added. The other case starts from empty lists, and the entries have to
        // appear during the adding.
        for (TSeats* sum : {&eachAlone, &allAtOnce, &asOneRun})
            for (TLeader* who : asked)
                if (ask.atPlaces) {
                    sum->seats.Add(0, who);
                    sum->tiedSeats.Add(0, who);
                }
        for (const auto& from : units) {
            // This is the reference: one unit and one candidate at a time, with k as the
            // candidate's place in the asked order.
            for (std::size_t k = 0; k < asked.size(); ++k) eachAlone.AddSeatsOf(*from, asked[k], static_cast<int>(k));
            allAtOnce.AddSeatsOfEach(*from, asked);
        }
        // All units go in with one call, which must end in the same lists as the calls made unit
        // by unit.
        asOneRun.AddSeatsOfEachUnit(all, asked);
        for (const TSeats* sum : {&allAtOnce, &asOneRun}) {
            // Pointers to members let the same comparison run over the seats and the tied seats;
            // order, length and numbers all have to agree.
            for (auto lists : {&TSeats::seats, &TSeats::tiedSeats}) {
                const TNumberList<int>& expected = eachAlone.*lists;
                const TNumberList<int>& actual = sum->*lists;
                ASSERT_EQ(expected.Count, actual.Count);
                for (int k = 0; k < expected.Count; ++k) {
                    EXPECT_EQ(expected.GetObject(k), actual.GetObject(k)) << k;
                    EXPECT_EQ(expected.GetNumber(k), actual.GetNumber(k)) << k;
                }
            }
        }
        // Ann's counterpart a has 1, 7 and 1. For c the first entry 2 counts and the 40 behind it
        // does not, plus 1 from the last unit; b's tied seats are 3 and not 103.
        EXPECT_EQ(8 + 1, asOneRun.GetSeats(&a));
        EXPECT_EQ(2 + 1, asOneRun.GetSeats(&c));
        EXPECT_EQ(3, asOneRun.GetSeatsTied(&b));
        if (asked.size() > candidates.size()) {
            // GetSeats can show just one of the two places of a repeated candidate, so the last
            // place is read by its index; it must hold the full 9 as well.
            EXPECT_EQ(8 + 1, asOneRun.seats.GetNumber(3));
        }
    }
}

TEST(Seats, PreferenceCountGoesToTheLeader)
{
    TTestWorld world;
    TSeats& seats = *TTestWorld::General(world.south)->seats;
    // The method is set on the seats, and the mode of the figures is left alone.
    seats.method = TSeatMethod::Preferential;
    seats.seatTotal = 2;
    Fill(*seats.figures, {{world.ann, 20, 0, 0}, {world.bob, 45, 0, 0}, {world.cy, 35, 0, 0}});
    seats.AllocateSeats(false, -1);
    // Both seats go to Bob, who leads with 45 of 100; they are not divided between the candidates.
    EXPECT_EQ(2, seats.GetSeats(world.bob));
    TSeats empty(nullptr);
    // Without candidates there is no winner, and the answer is null.
    EXPECT_EQ(nullptr, empty.GetPreferenceWinner(false, -1));
}
