/** @file Poll snapshots: their seats and shares, repeated polls, queries, roll-ups, history entries and relinking. */
#include <cmath>
#include <cstring>
#include <functional>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "data/entities/poll_data.h"
#include "platform/random_source.h"
#include "support/saved_lines_check.h"
#include "support/test_world.h"

// Builds small electoral worlds of a root, the region North with seats N1 and N2, and South
// directly under the root, and checks what poll snapshots taken from them hold. Votes are counted
// first, by CalcRacePercentages and then CalcRaceSeats, or written straight into a race's figures;
// a snapshot then copies those results, and queries, edits and roll-ups work on the copies. The
// later tests drive two polls through the same writes, one by a path that remembers or shares its
// copies and one that works them out afresh, and compare the two bit by bit. Those twins draw from
// one global random source, so it is reseeded before each blurred write.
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
    // A null unit asks for the national copy, just as FindRace with null gives the root's general
    // race on the next line.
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

// The reused snapshot goes through a primary poll, a general poll and a change in the electorate
// before the poll that counts, so anything left over from those rounds would show up against the
// fresh snapshot.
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
    // Polling blue's own race first and the general race next makes the second poll refill a
    // snapshot that last described other races.
    world.game.ComputePollSeats(&reused, 4, world.blue);
    world.game.ComputePollSeats(&reused, 4, nullptr);
    // The addresses are noted after the second poll. Finding the same addresses after the third
    // shows that the copies were refilled in place, so the comparison with the fresh snapshot
    // really tests refilling and not new copies.
    std::set<const TSeats*> earlier;
    for (int k = 0; k < reused.GetCopyCount(); ++k) earlier.insert(&reused.CopyAt(k));
    // The new block moves the live results between polls, so figures kept from the earlier general
    // poll would be wrong and not just old.
    world.AddBlock(world.n1, world.cy, 1, 70);
    world.root->CalcRacePercentages();
    world.root->CalcRaceSeats();

    Randomize(11);
    world.game.ComputePollSeats(&reused, 3, nullptr);
    TPollData fresh(&world.game, nullptr);
    // Both polls must start from the same seed. With an error of 3 they draw random changes, and
    // without the second reseeding the fresh poll would continue the sequence and differ for that
    // reason alone.
    Randomize(11);
    world.game.ComputePollSeats(&fresh, 3, nullptr);
    for (int k = 0; k < reused.GetCopyCount(); ++k)
        EXPECT_TRUE(earlier.count(&reused.CopyAt(k))) << "the copies are meant to be reused";
    TStringList reusedLines, freshLines;
    reused.Save(reusedLines);
    fresh.Save(freshLines);
    // The saved text compares what the two snapshots write out; the loop further down compares the
    // race pointers themselves, so the copies must also belong to the same race objects.
    EXPECT_EQ(freshLines.Text(), reusedLines.Text());
    EXPECT_EQ(fresh.GetCopyCount(), reused.GetCopyCount());
    for (TPoliticalUnit* unit : {world.n1, world.south, world.north})
        EXPECT_EQ(fresh.FindSeats(unit)->race, reused.FindSeats(unit)->race);
}

TEST(Polls, TheSeatsLedCountTheLeadersSeatsByMarginClassAndTheTiedSeatsWhoeverLeads)
{
    // By party: N1 blue by 1 point (a tie), N2 blue by 4 (an edge), South red by 30 (red country);
    // the seats are 1, 2 and 4.
    TTestWorld world;
    // The margins are 50.5 - 49.5 = 1, 52 - 48 = 4 and 65 - 35 = 30 points. The seat numbers 1, 2
    // and 4 make every sum of them distinct, so a wrong total tells which seats were counted.
    const struct {
        TPoliticalUnit* leaf;
        double blue;
        double red;
        int seats;
    } leaves[] = {{world.n1, 50.5, 49.5, 1}, {world.n2, 52, 48, 2}, {world.south, 35, 65, 4}};
    std::vector<TSeats*> seats;
    for (TPoliticalUnit* unit : {world.root, world.north}) seats.push_back(TTestWorld::General(unit)->seats.get());
    for (const auto& l : leaves) {
        TSeats& race = *TTestWorld::General(l.leaf)->seats;
        // The figures are cleared first so that the two shares added here are the whole of the
        // race and the margins come out as listed in the table.
        race.figures->Clear();
        race.figures->AddVotes(l.blue, world.ann, vcCommitted, true, -1, true);
        race.figures->AddVotes(l.red, world.bob, vcCommitted, true, -1, true);
        race.seatTotal = l.seats;
        seats.push_back(&race);
    }
    TPollData poll(&world.game, nullptr);
    poll.TakeSnapshot(seats);
    // Party and unit are held as pointers to members of the world, so the table names which field
    // to use and the loop looks it up in the actual world with the .* operator.
    struct Case {
        const char* what;
        TParty* TTestWorld::*party;
        TPoliticalUnit* TTestWorld::*unit;
        TMarginClass marginClass;
        bool orBetter;
        int seats;
    };
    // "Or better" climbs from edge to country but does not reach down to ties: blue's edges or
    // better give N2's 2 seats, not 3 with N1. Asking for ties gives the tied seats alone even
    // with "or better" set, so North answers 1 and not 1 + 2 = 3. The first case asks for red
    // although blue leads N1, and still gets that seat.
    const Case cases[] = {
        {"tied seats, whoever leads", &TTestWorld::red, &TTestWorld::root, TMarginClass::Tie, false, 1},
        {"blue's edges", &TTestWorld::blue, &TTestWorld::root, TMarginClass::Edge, false, 2},
        {"blue's edges or better", &TTestWorld::blue, &TTestWorld::root, TMarginClass::Edge, true, 2},
        {"red's country", &TTestWorld::red, &TTestWorld::root, TMarginClass::Country, false, 4},
        {"red's edges or better", &TTestWorld::red, &TTestWorld::root, TMarginClass::Edge, true, 4},
        {"red's edges alone", &TTestWorld::red, &TTestWorld::root, TMarginClass::Edge, false, 0},
        {"within a region", &TTestWorld::blue, &TTestWorld::north, TMarginClass::Edge, true, 2},
        {"a tie within a region", &TTestWorld::blue, &TTestWorld::north, TMarginClass::Tie, true, 1},
        {"nothing in another region", &TTestWorld::red, &TTestWorld::north, TMarginClass::Edge, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TPoliticalUnit* unit = world.*c.unit;
        EXPECT_EQ(poll.CountSeatsLed(world.*c.party, unit, c.marginClass, c.orBetter), c.seats);
        // The tally object must give the same answer as the poll's own query, so a change to how
        // seats are classed has to reach both.
        EXPECT_EQ(TSeatTally(&poll, unit).CountLed(world.*c.party, c.marginClass, c.orBetter), c.seats);
    }
    // A tally without a poll, or without a unit, counts nothing and answers 0 instead of failing.
    EXPECT_EQ(TSeatTally(nullptr, world.root).CountLed(world.red, TMarginClass::Tie, false), 0);
    EXPECT_EQ(TSeatTally(&poll, nullptr).CountLed(world.red, TMarginClass::Tie, false), 0);
}

TEST(Polls, AProportionalSeatIsLedByItsOwnAllocationAndARegionThatIsOneSeatByItself)
{
    // N1 blue 70-30 (one seat), N2 a district of five sharing its seats, South (a region that is
    // one seat) red 60-40. First past the post would give N2's five seats all to blue.
    struct Case {
        const char* what;
        double threshold;
        double blue, red;
        int blueShare, redShare;
    };
    const Case cases[] = {
        {"both over the cut-off", 5.0, 62.0, 38.0, 3, 2},
        {"red under the cut-off", 40.0, 62.0, 38.0, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new world for each case keeps the cut-off and figures of one case out of the next.
        TTestWorld world;
        TTestWorld::MakeProportional(world.n2, 5, c.threshold);
        const struct {
            TPoliticalUnit* leaf;
            double blue, red;
        } leaves[] = {{world.n1, 70, 30}, {world.n2, c.blue, c.red}, {world.south, 40, 60}};
        for (const auto& l : leaves) {
            TPercentages& figures = *TTestWorld::General(l.leaf)->seats->figures;
            figures.Clear();
            figures.AddVotes(l.blue, world.ann, vcCommitted, true, -1, true);
            figures.AddVotes(l.red, world.bob, vcCommitted, true, -1, true);
        }
        TPollData poll(&world.game, nullptr);
        // CalcRaceSeats is not called in this test, so the allocation read below has to come out
        // of the poll itself, worked out from the figures just written. The zero error keeps those
        // figures exact.
        world.game.ComputePollSeats(&poll, 0, nullptr);
        ASSERT_EQ(poll.FindSeats(world.n2)->GetSeats(world.ann), c.blueShare);
        // The North, mixing methods, is the sum of both its seats.
        EXPECT_EQ(poll.FindSeats(world.north)->seatTotal, 6);
        // N1 and N2 each hold 100 votes, so the region's share is the plain mean of the two: (30 +
        // 38) / 2 = 34 for red. N2's five seats give it no greater weight in the votes.
        EXPECT_DOUBLE_EQ(poll.GetPartyShare(world.red, world.north, vcTotal, -1), (30 + c.red) / 2);

        const TSeatTally nation(&poll, world.root);
        // In the first case blue has N1 plus three of N2's seats, 4 in all, and red has two of
        // N2's seats plus South, 3 in all. Together they make the country's 7.
        EXPECT_EQ(nation.CountLed(world.blue, TMarginClass::Edge, true), 1 + c.blueShare);
        EXPECT_EQ(nation.CountLed(world.red, TMarginClass::Edge, true), c.redShare + 1);
        EXPECT_EQ(poll.CountSeatsLed(world.red, world.root, TMarginClass::Edge, true), c.redShare + 1);
        // The shared seats are the narrowest leads: never tied, never solid.
        EXPECT_EQ(nation.CountLed(world.blue, TMarginClass::Edge, false), c.blueShare);
        EXPECT_EQ(nation.CountLed(nullptr, TMarginClass::Tie, false), 0);
        // Only N1, led by 40 points, counts as blue's country here. N2 is led by 62 - 38 = 24
        // points, yet its shared seats are classed as edges whatever the margin in votes.
        EXPECT_EQ(TSeatTally(&poll, world.north).CountLed(world.blue, TMarginClass::Country, false), 1);
        EXPECT_EQ(poll.CountSeatsWon(world.ann, world.root, TMarginClass::Edge, true, false), 1 + c.blueShare);
        // Every seat of the country is somebody's.
        EXPECT_EQ(nation.CountLed(world.blue, TMarginClass::Edge, true) +
                      nation.CountLed(world.red, TMarginClass::Edge, true),
                  poll.FindSeats(nullptr)->seatTotal);

        // South has no sub-units: it is counted as the seat it is.
        EXPECT_EQ(TSeatTally(&poll, world.south).CountLed(world.red, TMarginClass::Edge, true), 1);
        EXPECT_EQ(poll.CountSeatsLed(world.red, world.south, TMarginClass::Country, false), 1);
        EXPECT_EQ(poll.CountSeatsWon(world.bob, world.south, TMarginClass::Edge, true, false), 1);
        std::vector<TParty*> most;
        poll.ListPartiesWithMostSeats(most, world.south);
        // Comparing whole lists also proves that blue, with no seat in South, is left out.
        EXPECT_EQ(most, std::vector<TParty*>{world.red});
    }
}

TEST(Polls, SnapshotQueries)
{
    TTestWorld world;
    world.AddStandardVoters();
    // The extra voters for Ann break the tie in N1, so the world has one clear seat beside two
    // tied ones and both kinds of answer can be checked.
    world.AddBlock(world.n1, world.ann, 0, 1000);
    world.root->CalcRacePercentages();
    world.root->CalcRaceSeats();
    TPollData poll(&world.game, nullptr);
    world.game.ComputePollSeats(&poll, 0, nullptr);
    EXPECT_EQ(world.root, poll.FindSeats(nullptr)->race->unit);
    EXPECT_EQ(world.n2, poll.FindSeats(world.n2)->race->unit);

    // N2 and South are three-way ties (toss-ups); N1 is Ann's.
    EXPECT_EQ(2, poll.CountSeatsWon(world.bob, world.root, TMarginClass::Tie, false, false));
    EXPECT_EQ(1, poll.CountSeatsWon(world.ann, world.root, TMarginClass::Country, false, false));

    // By party, blue's two candidates together lead everywhere.
    std::string text;
    // The same N2 that is tied between candidates is a clear lead between parties. The margin
    // query works by party here and hands back the wording through the last argument, which may
    // also be null, as in the next query.
    EXPECT_EQ(TMarginClass::Country, poll.GetPollMargin(world.n2, TPollView::General, &text));
    EXPECT_EQ("This is Blue country.", text);
    EXPECT_FALSE(poll.IsTossUp(world.n2, TPollView::General, nullptr));
    // The seats led by blue are all wider than an edge: asking for edges or better finds 3, while
    // asking for edges alone finds 0.
    EXPECT_EQ(3, poll.CountSeatsLed(world.blue, world.root, TMarginClass::Edge, true));
    EXPECT_EQ(0, poll.CountSeatsLed(world.blue, world.root, TMarginClass::Edge, false));
    // Ranks start at 1, so this is the party with the most seats.
    EXPECT_EQ(world.blue, poll.GetPartyAtSeatRank(1, world.root));
    std::vector<TParty*> most;
    poll.ListPartiesWithMostSeats(most, world.root);
    EXPECT_EQ(std::vector<TParty*>{world.blue}, most);
    std::vector<TLeader*> leaders;
    poll.ListLeadersBySeats(leaders, world.n1);
    EXPECT_EQ(std::vector<TLeader*>{world.ann}, leaders);

    // The count comes first and the leader second. These writes go to the poll's copies, and North
    // does not follow until it is rolled up.
    poll.EditSeats(world.n1)->SetSeats(1, world.ann);
    poll.EditSeats(world.n2)->SetSeats(2, world.ann);
    poll.RollUpUnit(world.north);
    // The roll-up adds leaders' seats and seat totals separately. Ann gets 1 + 2 = 3, while the
    // total stays 1 + 1 = 2, because setting a leader's seats by hand does not change the leaf's
    // own total.
    EXPECT_EQ(3, poll.FindSeats(world.north)->GetSeats(world.ann));
    EXPECT_EQ(2, poll.FindSeats(world.north)->seatTotal);

    world.blue->lightColour = 1;
    world.blue->mediumColour = 2;
    world.blue->darkColour = 3;
    // A tie is shown white whichever party is passed. Solid takes the party's medium colour and
    // country its dark one, so the three fields get different values to tell them apart.
    EXPECT_EQ(0xFFFFFFu, poll.GetMarginColour(TMarginClass::Tie, world.blue, nullptr));
    EXPECT_EQ(2u, poll.GetMarginColour(TMarginClass::Solid, world.blue, nullptr));
    EXPECT_EQ(3u, poll.GetMarginColour(TMarginClass::Country, world.blue, nullptr));

    // A new snapshot replaces the old contents instead of adding to them: the five copies from
    // before give way to this one.
    poll.TakeSnapshot({TTestWorld::General(world.south)->seats.get()});
    EXPECT_EQ(1, poll.GetCopyCount());
}

// The target goes from three copies to one and then from one to two, so assigning has to drop
// surplus copies as well as make missing ones, and carry the age of the poll along.
TEST(Polls, AssignBetweenSnapshotsOfDifferentSizes)
{
    TTestWorld world;
    TPollData big(&world.game, nullptr);
    TPollData small(&world.game, nullptr);
    big.TakeSnapshot({TTestWorld::General(world.n1)->seats.get(), TTestWorld::General(world.n2)->seats.get(),
                      TTestWorld::General(world.south)->seats.get()});
    small.TakeSnapshot({TTestWorld::General(world.south)->seats.get()});
    small.daysSincePoll = 1;
    big.Assign(small);
    EXPECT_EQ(1, big.GetCopyCount());
    EXPECT_EQ(1, big.daysSincePoll);
    EXPECT_EQ(world.south, big.FindSeats(nullptr)->race->unit);
    small.TakeSnapshot({TTestWorld::General(world.n1)->seats.get(), TTestWorld::General(world.n2)->seats.get()});
    big.Assign(small);
    ASSERT_EQ(2, big.GetCopyCount());
    // Without a root in the snapshot, a null unit finds the last copy, N2 here and not N1.
    // Snapshots that are to answer national queries therefore put the root last.
    EXPECT_EQ(world.n2, big.FindSeats(nullptr)->race->unit);
}

namespace {

/** The two copies hold the same sums: every list entry's bits and object, totals and margin. */
void ExpectSameSums(const TSeats& expected, const TSeats& actual, const std::string& what)
{
    // The lambda is generic because the lists hold different number types. A failed count check
    // returns from the lambda only, which avoids reading past the shorter list while the remaining
    // lists are still compared.
    const auto sameList = [&](const auto& a, const auto& b, const char* name) {
        ASSERT_EQ(a.Count, b.Count) << what << ": " << name;
        for (int k = 0; k < a.Count; ++k) {
            EXPECT_EQ(a.GetObject(k), b.GetObject(k)) << what << ": " << name << " " << k;
            // The numbers are copied into locals so that their bytes can be compared. A plain ==
            // would accept 0.0 for -0.0, and some of the steps below depend on telling those
            // apart.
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

// What is at risk is a remembered sum that outlives its inputs. Each step therefore changes one
// kind of input, or nothing, and the poll that keeps no memory supplies the expected sums.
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
    // Access goes through EditPercentages, the poll's call for writing, and not through a pointer
    // kept from earlier, so the poll has a chance to notice that the copy may change.
    const auto figures = [](TPollData& poll, TPoliticalUnit* unit) -> TPercentages& {
        return *poll.EditPercentages(unit);
    };
    const auto nudge = [](TNumberList<double>& list, int k, double to) { list.SetNumber(k, to); };
    struct TStep {
        const char* what;
        std::function<void(TPollData&)> change;
        // The units rolled up after the change. One step rolls up the root alone, which leaves
        // North behind; the next step changes nothing and must still bring North up to date.
        std::vector<TPoliticalUnit*> units;
    };
    // The root stands before its region, and the twin below rolls the units up one by one in this
    // same order, so both polls meet the same state at each point.
    const std::vector<TPoliticalUnit*> both{world.root, world.north};
    const std::vector<TStep> steps = {
        {"the first roll-up", [](TPollData&) {}, both},
        {"nothing changed", [](TPollData&) {}, both},
        {"a committed figure one bit up",
         [&](TPollData& p) {
             auto& list = figures(p, world.n1).rawCommitted;
             // This is the smallest possible change to a double. A test for changes that allowed
             // any tolerance would miss it and hand back the old sum.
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
             // Bob gains a seat and nobody loses one, while the seat total stays as it was, so
             // this step shows whether the leaders' seats are watched in their own right.
             seats.SetSeats(seats.GetSeats(world.bob) + 1, world.bob);
         },
         both},
        {"a tied seat", [&](TPollData& p) { p.EditSeats(world.n2)->SetSeatsTied(1, world.cy); }, both},
        {"the seat total", [&](TPollData& p) { p.EditSeats(world.n1)->seatTotal += 2; }, both},
        {"a new candidate's votes",
         [&](TPollData& p) { figures(p, world.n2).AddVotes(5.0, world.cy, vcUndecided, true, -1, true); }, both},
        {"a list in another order",
         [&](TPollData& p) { figures(p, world.n1).rawLeaning.Sort(TSortDirection::Descending); }, both},
        {"the root alone, after a change", [&](TPollData& p) { nudge(figures(p, world.n2).rawCommitted, 0, 0.1); },
         {world.root}},
        {"both again, nothing changed since", [](TPollData&) {}, both},
        {"the region's own copy written over",
         [&](TPollData& p) {
             // Here the result of a roll-up is overwritten while the seats under it stand still.
             // Remembering only the inputs would leave these values in place; the twin adds North
             // up again and shows what must be there.
             figures(p, world.north).AddVotes(7.0, world.ann, vcCommitted, true, -1, true);
             figures(p, world.north).marginClass = TMarginClass::Solid;
             p.EditSeats(world.north)->seatTotal = 9;
         },
         both},
        {"the region counted by preference",
         [&](TPollData& p) { figures(p, world.north).mode = TFiguresMode::Preferential; }, both},
        {"the region counted plainly again", [&](TPollData& p) { figures(p, world.north).mode = TFiguresMode::Plain; },
         both},
        {"nothing changed at the end", [](TPollData&) {}, both},
    };
    for (const TStep& step : steps) {
        step.change(remembering);
        step.change(fresh);
        // The remembering poll gets its units in one call, the twin one unit at a time. The seats
        // are compared as well as the sums, which shows that rolling up left the inputs alike.
        remembering.RollUpUnits(step.units, world.root);
        for (TPoliticalUnit* unit : step.units) fresh.RollUpUnit(unit);
        for (TPoliticalUnit* unit : {world.root, world.north, world.n1, world.n2, world.south})
            ExpectSameSums(*fresh.FindSeats(unit), *remembering.FindSeats(unit), step.what);
    }
}

namespace {

/** The world's standard voters counted, and the general race's results of every unit, seats first. */
std::vector<TSeats*> CountedGeneralResults(TTestWorld& world)
{
    // The order matters: votes must exist before percentages are counted, and seats are given out
    // from the percentages. The returned pointers belong to the world's races, so they are good
    // only as long as the world is.
    world.AddStandardVoters();
    world.root->CalcRacePercentages();
    world.root->CalcRaceSeats();
    std::vector<TSeats*> results;
    for (TPoliticalUnit* unit : {world.n1, world.n2, world.south, world.north, world.root})
        results.push_back(TTestWorld::General(unit)->seats.get());
    return results;
}

}  // namespace

// Taking over the published region is a short cut that holds only if the player's N1 and N2 both
// are the published ones. South lies outside North, so it has no say in whether the region is
// shared.
TEST(Polls, ARollUpTakesThePublishedSumsOnlyWhereEverySeatHoldsThePublishedCopy)
{
    // A player's poll rolled up beside the published poll it copies its seats from, and a poll
    // that adds its sums up every time, take the same writes; their sums agree to the last bit,
    // and the player's region holds the published region's copy exactly where every seat of it does.
    TTestWorld world;
    const std::vector<TSeats*> results = CountedGeneralResults(world);
    TPollData published(&world.game, nullptr);
    TPollData player(&world.game, nullptr);
    TPollData fresh(&world.game, nullptr);
    for (TPollData* poll : {&published, &player, &fresh}) poll->TakeSnapshot(results);
    const std::vector<TPoliticalUnit*> rolled{world.root, world.north};
    // Publishing reseeds, blurs the three seats and rolls them up, so another seed gives another
    // poll. The roll-up has to follow the blurring, or the published region would not be the sum
    // of its seats.
    const auto publish = [&](int seed) {
        Randomize(seed);
        for (TPoliticalUnit* seat : {world.n1, world.n2, world.south})
            published.StoreBlurredCopy(seat, *TTestWorld::General(seat), 4);
        published.RollUpUnits(rolled, world.root);
    };
    const auto copy = [&](std::vector<TPoliticalUnit*> seats) {
        // The list of seats is captured by value because it is a parameter of the outer lambda and
        // is gone by the time a step runs the returned one.
        return [&, seats](TPollData& p) {
            for (TPoliticalUnit* seat : seats) p.StorePlainCopy(seat, published);
        };
    };
    struct TStep {
        const char* what;
        std::function<void(TPollData&)> write;
        /** Whether the player's region is then the published region's copy itself. */
        bool sharesRegion;
        /** Done to the published poll first. */
        std::function<void()> publishFirst = nullptr;
    };
    // After the second publication only N1 is copied over, so the player's North mixes a new N1
    // with an old N2 and must be added up on its own. Once N2 follows, the region can be shared
    // again. A change of view on the player's North also ends the sharing until it is plain again.
    const std::vector<TStep> steps = {
        {"every seat copied from the published poll", copy({world.n1, world.n2, world.south}), true,
         [&] { publish(3); }},
        {"nothing changed", [](TPollData&) {}, true},
        {"one seat polled privately",
         [&](TPollData& p) {
             // Reseeding inside the write gives the player and the fresh poll the same draws,
             // since the step is run once for each of them.
             Randomize(8);
             p.StoreBlurredCopy(world.n2, *TTestWorld::General(world.n2), 2);
         },
         false},
        {"that seat copied from the published poll again", copy({world.n2}), true},
        {"a new published poll, one seat of it copied", copy({world.n1}), false, [&] { publish(5); }},
        {"the other seats copied too", copy({world.n2, world.south}), true},
        {"the region's own copy in the preference view",
         [&](TPollData& p) { p.EditPercentages(world.north)->mode = TFiguresMode::Preferential; }, false},
        {"the region plain again", [&](TPollData& p) { p.EditPercentages(world.north)->mode = TFiguresMode::Plain; },
         true},
    };
    for (const TStep& step : steps) {
        // Publishing happens once, before either poll writes, so both copy their seats from the
        // same published poll.
        if (step.publishFirst) step.publishFirst();
        step.write(player);
        step.write(fresh);
        player.RollUpUnits(rolled, world.root, &published);
        for (TPoliticalUnit* unit : rolled) fresh.RollUpUnit(unit);
        for (TPoliticalUnit* unit : {world.root, world.north, world.n1, world.n2, world.south})
            ExpectSameSums(*fresh.FindSeats(unit), *player.FindSeats(unit), step.what);
        // The addresses are compared, not the contents: equal sums are checked above, and this
        // tells whether the player's poll really took the published copy or made an equal one.
        EXPECT_EQ(step.sharesRegion, player.FindSeats(world.north) == published.FindSeats(world.north)) << step.what;
    }
}

TEST(Polls, ARememberedTallyIsTheTallyAddedAfreshAndComesBackOnlyWhileItsPartsStand)
{
    // A day of a player's poll: the roll-up, a history entry sharing the poll, then the root
    // tallied from its parts. One poll remembers its tally, its twin tallies every time; their
    // sums agree to the last bit, and the remembered tally's copy comes back on days nothing moved.
    TTestWorld world;
    const std::vector<TSeats*> results = CountedGeneralResults(world);
    TPollData remembering(&world.game, nullptr);
    TPollData fresh(&world.game, nullptr);
    remembering.TakeSnapshot(results);
    fresh.TakeSnapshot(results);
    const std::vector<TPoliticalUnit*> rolled{world.root, world.north};
    const std::vector<const TPoliticalUnit*> parts{world.north, world.south};
    // Both polls use this same tally, one through TallyInto and one called directly. It empties
    // the total first, because the root already holds the roll-up and adding to that would count
    // the votes twice.
    const auto tallyOf = [&](TPollData& poll) {
        return [&](TSeats& total) {
            total.Reset();
            total.figures->Clear();
            total.seatTotal = 0;
            for (const TPoliticalUnit* part : parts) {
                total.figures->AddRawFrom(*poll.GetPercentages(part));
                total.seatTotal += poll.FindSeats(part)->seatTotal;
            }
            // Only raw figures were added, so the computed ones must be derived again at the end,
            // in the view the total is already in.
            total.figures->Recompute(total.figures->mode);
        };
    };
    struct TStep {
        const char* what;
        std::function<void(TPollData&)> write;
        // Whether the root's copy is the very object of the day before. It is false for the first
        // step, as there is no earlier tally to match.
        bool sameCopy;
    };
    const std::vector<TStep> steps = {
        {"the first tally", [](TPollData&) {}, false},
        {"nothing moved", [](TPollData&) {}, true},
        {"a seat of the region polled",
         [&](TPollData& p) {
             Randomize(4);
             p.StoreBlurredCopy(world.n1, *TTestWorld::General(world.n1), 3);
         },
         false},
        {"nothing moved again", [](TPollData&) {}, true},
        {"the seat directly under the root polled",
         [&](TPollData& p) {
             Randomize(6);
             p.StoreBlurredCopy(world.south, *TTestWorld::General(world.south), 3);
         },
         false},
        {"the region in the preference view",
         [&](TPollData& p) { p.EditPercentages(world.north)->mode = TFiguresMode::Preferential; }, false},
    };
    std::vector<std::unique_ptr<TPollData>> history;
    const TSeats* lastTally = nullptr;
    for (const TStep& step : steps) {
        step.write(remembering);
        step.write(fresh);
        remembering.RollUpUnits(rolled, world.root);
        for (TPoliticalUnit* unit : rolled) fresh.RollUpUnit(unit);
        history.push_back(std::make_unique<TPollData>(&world.game, nullptr));
        // The history entry is taken between the roll-up and the tally, so the root's copy is
        // shared at the moment the tally is about to write it. The tally must then land in another
        // copy than the one the entry holds.
        history.back()->ShareFrom(remembering);
        remembering.TallyInto(world.root, parts, tallyOf(remembering));
        tallyOf(fresh)(*fresh.EditSeats(world.root));
        for (TPoliticalUnit* unit : {world.root, world.north, world.n1, world.n2, world.south})
            ExpectSameSums(*fresh.FindSeats(unit), *remembering.FindSeats(unit), step.what);
        EXPECT_EQ(step.sameCopy, remembering.FindSeats(world.root) == lastTally) << step.what;
        // Remembered for the next step, which compares addresses to tell a returned tally from one
        // that was made again with equal sums.
        lastTally = remembering.FindSeats(world.root);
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
    // Votes are added to N2 so that the published poll differs from the two polls under test;
    // copying from it then leaves a visible change.
    published.EditPercentages(world.n2)->AddVotes(40.0, world.bob, vcCommitted, true, -1, true);
    // Only the saved text leaves the block. South's 3 seats for Cy set it apart from the other
    // polls, so loading it later really changes something.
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
            // Seats are given out after the random change because they depend on the changed
            // figures; the other way round, the copy would pair new shares with old seats.
            working.AllocateSeats(false, -1);
            // The long way must use the same seed and the same error of 3 as the short one, or the
            // two polls would differ by their draws and not by their method.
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
             // This write goes to the published poll, which both polls copy from, so the twin's
             // turn is empty; running it twice would add Cy's votes twice. The copies already
             // taken of N2 must stay as they were until the later step copies it again.
             published.EditPercentages(world.n2)->AddVotes(3.0, world.cy, vcLeaning, true, -1, true);
             published.EditPercentages(world.south)->Recompute(TFiguresMode::Preferential);
         },
         [](TPollData&) {}},
        {"a plain copy of a published copy in the preference view", plain(world.south), plainAside(world.south)},
        {"the plain copy again, after the published poll's write", plain(world.n2), plainAside(world.n2)},
        {"the remembered roll-up", [&](TPollData& p) { p.RollUpUnits(rolled, world.root); }},
        {"the root tallied from its regions",
         [&](TPollData& p) {
             // The root is written over between two remembered roll-ups, so the next roll-up may
             // not assume that its own last result is still there.
             TSeats& total = *p.EditSeats(world.root);
             total.Reset();
             total.figures->Clear();
             for (TPoliticalUnit* part : {world.north, world.south}) total.figures->AddRawFrom(*p.GetPercentages(part));
             total.figures->Recompute(total.figures->mode);
         }},
        {"the roll-up again, the root tallied since", [&](TPollData& p) { p.RollUpUnits(rolled, world.root); }},
        {"a cleared region", [&](TPollData& p) { p.ClearUnit(world.north); }},
        {"one region rolled up", [&](TPollData& p) { p.RollUpUnit(world.north); }},
        {"a margin read, which stores it", [&](TPollData& p) { p.GetPollMargin(world.n1, TPollView::Primaries, nullptr); }},
        {"a primary's seats set by hand",
         [&](TPollData& p) {
             TSeats& entry = *p.EditSeats(world.south);
             entry.Reset();
             entry.SetSeats(1, world.ann);
             entry.figures->Recompute(entry.figures->mode);
         }},
        {"the preference view",
         [&](TPollData& p) { p.EditPercentages(world.n1)->Recompute(TFiguresMode::Preferential); }},
        {"a blurred copy into a seat in the preference view", blurred(world.n1, 7), blurredAside(world.n1, 7)},
        {"a plain copy into a seat in the preference view", plain(world.n1), plainAside(world.n1)},
        {"the roll-up with a seat in the preference view", [&](TPollData& p) { p.RollUpUnits(rolled, world.root); }},
        {"another whole poll assigned", [&](TPollData& p) { p.Assign(published); }},
        {"a saved poll loaded",
         [&](TPollData& p) {
             // Loading reads the copies from text, and relinking then ties them to this world's
             // races by unit. The roll-up in the next step needs those links.
             p.Load(savedLines, 0, world.game.parties.get());
             p.Relink(world.root, world.game.parties.get());
         }},
        {"the roll-up after the load", [&](TPollData& p) { p.RollUpUnits(rolled, world.root); }},
    };
    std::vector<std::unique_ptr<TPollData>> sharedHistory, twinHistory;
    // The twin's copy is passed as the expected side. The saved lines are compared as well, which
    // covers whatever a poll writes out beyond the sums.
    const auto expectSame = [&](const TPollData& a, const TPollData& b, const std::string& what) {
        ASSERT_EQ(a.GetCopyCount(), b.GetCopyCount()) << what;
        for (int k = 0; k < a.GetCopyCount(); ++k) ExpectSameSums(b.CopyAt(k), a.CopyAt(k), what);
        TStringList aLines, bLines;
        a.Save(aLines);
        b.Save(bLines);
        EXPECT_EQ(bLines.Text(), aLines.Text()) << what;
    };
    // One entry is used again in every round. Taking it anew makes it let go of the copies it
    // shared before, which must not disturb the poll or the other entries still holding them.
    TPollData retaken(&world.game, nullptr);
    for (const TWrite& write : writes) {
        sharedHistory.push_back(std::make_unique<TPollData>(&world.game, nullptr));
        sharedHistory.back()->ShareFrom(shared);
        twinHistory.push_back(std::make_unique<TPollData>(&world.game, nullptr));
        // The twin's entries are full copies, so later writes to the twin cannot reach them; they
        // serve as the record of what the shared entries should still hold.
        twinHistory.back()->Assign(twin);
        retaken.ShareFrom(shared);
        write.write(shared);
        (write.twinWrite ? write.twinWrite : write.write)(twin);
        expectSame(shared, twin, std::string(write.what) + ": the poll");
        expectSame(retaken, *twinHistory.back(), std::string(write.what) + ": the entry taken again");
        // All entries made so far are checked after each write, three of them after the third for
        // example, so a write that leaks into an old shared copy is reported at the step that
        // caused it.
        for (std::size_t j = 0; j < sharedHistory.size(); ++j)
            expectSame(*sharedHistory[j], *twinHistory[j], std::string(write.what) + ": history entry " + std::to_string(j));
    }
}

// A saved copy knows its unit by name, so a name that the world does not have leaves it without a
// race. Relinking then gives it the root's general race, and queries still find something to point
// to.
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
    EXPECT_EQ(1, world.game.pollHistory.back()->daysSincePoll);
    // Blue's poll is of its own race: the result checked below belongs to blue, whereas the game's
    // snapshot went into a separate history.
    world.blue->TakePoll(0);
    ASSERT_EQ(1, world.blue->GetPollHistoryCount());
    EXPECT_EQ(world.blue, world.blue->GetLatestPollData()->FindSeats(nullptr)->race->party);
    // With a single poll taken there is no earlier one, and the previous poll is the latest
    // itself, not null.
    EXPECT_EQ(world.blue->GetLatestPollData(), world.blue->GetPreviousPollData());
}
