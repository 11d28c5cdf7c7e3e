/** @file Election night: the clock, the reporting of votes, the seats led, the calls and the government. */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "data/entities/relations.h"
#include "engine/election_night.h"
#include "helpers/number_helpers.h"
#include "platform/date_time.h"
#include "platform/random_source.h"
#include "platform/string_list.h"
#include "support/scripted_draws.h"
#include "support/test_world.h"

namespace {

// Drives an election night from the first closing of polls to the settled government, and checks
// what it reports on the way. Each test fills the seats' counted figures and closing times first,
// then creates a night, initialises it, ticks it or runs it to the end, and closes it with
// EndOfNight where a government or results are needed. As the clock passes a seat's closing time,
// its votes move from pending to reported figures. The seats led, the coalition totals and the
// call follow from those. The array fixes the column order that SetSeat's vote triples use.
constexpr int Components[] = {vcCommitted, vcLeaning, vcUndecided};

// Reads the raw votes of one candidate in one column, or 0 if the candidate has no entry there.
// Any column other than committed and leaning is taken from the undecided list, so pass only
// values from Components.
double Raw(TPercentages& figures, const TLeader* candidate, int column)
{
    TNumberList<double>& list = column == vcCommitted  ? figures.rawCommitted
                                : column == vcLeaning ? figures.rawLeaning
                                                      : figures.rawUndecided;
    const int k = list.IndexOfObject(candidate);
    return k < 0 ? 0.0 : list.GetNumber(k);
}

/**
 * The test world with Cy standing for a third party, "green", on every ballot, closing times on
 * every unit and the office's texts.
 */
class TNightWorld : public TTestWorld {
public:
    // Cy's move has to be complete on all sides: out of Blue's candidates, into Green's, his own
    // party pointer changed, and Green on each leaf's ballot. Left in both lists, he would stand
    // for two parties.
    TNightWorld()
    {
        auto party = std::make_unique<TParty>(&game);
        party->id = "green";
        party->name = "Green Party";
        party->nameNoun = "Green";
        party->abbreviation = "grn";
        // The plain pointer is taken before the move below, which leaves the local unique_ptr
        // empty.
        green = party.get();
        green->index = game.parties->AddParty(std::move(party));
        // Relies on the base world listing cy among Blue's candidates, as erase needs a valid
        // position.
        blue->candidates.erase(std::find(blue->candidates.begin(), blue->candidates.end(), cy));
        cy->party = green;
        green->candidates.push_back(cy);
        for (TPoliticalUnit* leaf : {n1, n2, south})
            General(leaf)->ballot->AddEntry(green, "", true, "green", "1", "", "", "", "", "");
        // Closing times are written as hour times 100 plus minutes, so 1900 is 7:00 PM. North and
        // the nation get one as well as the three seats.
        for (TPoliticalUnit* unit : {root, north, n1, n2, south}) unit->description->pollCloseTime = 1900;
        // These words turn up in the night's messages, as in "The Council must select the next
        // Premier of the Assembly ...".
        game.settings.politicalNames = {"Premier", "the Assembly", "Council", ""};
        game.currentDate = EncodeDate(2026, 5, 7);
    }

    /** A seat's seats and its counted figures: committed, leaning, undecided per candidate. */
    void SetSeat(TPoliticalUnit* leaf, int seats, std::array<double, 3> annVotes, std::array<double, 3> bobVotes,
                 std::array<double, 3> cyVotes)
    {
        TSeats& result = *General(leaf)->seats;
        result.seatTotal = seats;
        // Clearing first lets a test call SetSeat again on the same seat and replace its figures
        // rather than add to them.
        result.figures->Clear();
        const std::array<std::pair<TLeader*, std::array<double, 3>>, 3> rows{
            {{ann, annVotes}, {bob, bobVotes}, {cy, cyVotes}}};
        for (const auto& [candidate, votes] : rows)
            for (int c = 0; c < 3; ++c)
                result.figures->AddVotes(votes[static_cast<std::size_t>(c)], candidate, Components[c], true, 0, false);
        // The sums and shares are brought up to date once, after all nine entries are in.
        result.figures->Recompute(TFiguresMode::Plain);
        // The nation's seats are summed again on each call, so they are right once the last leaf
        // has been set: 60 + 10 + 65 = 135 for the coalition cases. North's total is not written
        // here.
        int total = 0;
        for (TPoliticalUnit* seat : {n1, n2, south}) total += General(seat)->seats->seatTotal;
        General(root)->seats->seatTotal = total;
    }

    // A plain pointer for the tests' use; the party itself was handed over to the game's party
    // list.
    TParty* green = nullptr;
};

/** The three seats of the coalition cases: Ann leads N1 (60), Cy N2 (10), Bob South (65). */
void CoalitionSeats(TNightWorld& w)
{
    // The three seats add up to 135, so a majority is 68. Nobody reaches it alone; Ann and Cy
    // together have 70, Bob and Cy 75.
    w.SetSeat(w.n1, 60, {500, 100, 50}, {200, 50, 0}, {100, 0, 0});
    w.SetSeat(w.n2, 10, {100, 0, 0}, {100, 0, 0}, {400, 50, 0});
    w.SetSeat(w.south, 65, {300, 0, 0}, {900, 100, 10}, {100, 0, 0});
}

TEST(ElectionNightTest, ClockStepFromTheLastCloseAndTheTimerInterval)
{
    struct Case {
        // The interval is the timer's, in milliseconds. The whole count is planned for 300
        // seconds, so 200 ms gives 1,500 ticks, and 10,800 / 1,500 = 7.2 is cut to 7 seconds a
        // tick. From 7:00 to 7:10 PM it would be 600 / 1,500 = 0.4, which is raised to 1.
        int nationClose, lastClose, interval, secondsPerTick;
    };
    const Case cases[] = {
        {1900, 2200, 200, 7},  // 10,800 s over 1,500 ticks
        {1900, 2200, 15, 1},   // 20,000 ticks: the clock still moves a second a tick
        {1900, 1910, 200, 1},  // less than a second a tick would leave the clock standing
        {1900, 1800, 200, 0},  // a last close before the nation's: the clock stays, everything is closed
        {1900, 1900, 200, 0},
    };
    for (const Case& c : cases) {
        TNightWorld w;
        CoalitionSeats(w);
        w.root->description->pollCloseTime = c.nationClose;
        w.n1->description->pollCloseTime = c.lastClose;
        // Neither of the other two seats may close after N1, or N1 would no longer set the last
        // close. Taking the smaller time also keeps them at 1800 in the case where the last close
        // precedes the nation's.
        w.n2->description->pollCloseTime = w.south->description->pollCloseTime = std::min(c.lastClose, c.nationClose);
        TElectionNight night(w.game);
        night.InitElectionNight();
        night.Tick(c.interval);
        EXPECT_EQ(night.SecondsPerTick(), c.secondsPerTick) << c.nationClose << "-" << c.lastClose;
        // The clock starts at the nation's closing time and has moved one step: 7:00 PM is 68,400
        // seconds, so the first case stands at 68,407.
        EXPECT_EQ(night.Clock(), TElectionNight::CloseTimeToSeconds(c.nationClose) + c.secondsPerTick);
        // The count must finish even in the cases where the clock does not move at all.
        night.RunToEnd();
        EXPECT_TRUE(night.CountComplete());
    }
}

TEST(ElectionNightTest, TheFirstSeatInLeafOrderIsTheLastClosingOneOnATie)
{
    TNightWorld w;
    CoalitionSeats(w);
    w.n2->description->pollCloseTime = 2100;
    w.south->description->pollCloseTime = 2100;
    TElectionNight night(w.game);
    night.InitElectionNight();
    night.Tick();
    // The leaves run N1, N2, South. N2 and South share the latest time, and the earlier of them is
    // kept.
    EXPECT_EQ(night.LastClosingSeat(), w.n2);
    night.RunToEnd();
    EXPECT_LT(night.TicksLeft(w.n2), 1);
    // Seats with the same closing time also finish their count on the same tick.
    EXPECT_EQ(night.TicksLeft(w.n2), night.TicksLeft(w.south));
}

TEST(ElectionNightTest, ANightWithoutClosingTimesReportsEverythingOnItsFirstTick)
{
    TNightWorld w;
    CoalitionSeats(w);
    // Zero stands for no closing time, and it is set on the upper units too, so that none of them
    // supplies one.
    for (TPoliticalUnit* unit : {w.root, w.north, w.n1, w.n2, w.south}) unit->description->pollCloseTime = 0;
    TElectionNight night(w.game);
    night.InitElectionNight();
    night.Tick();
    EXPECT_TRUE(night.CountComplete());
    EXPECT_EQ(night.GetSeatsLed(w.root, w.bob), 65);
    // Equal sums show that the whole vote was reported in a single tick and not just a first
    // portion.
    for (TPoliticalUnit* seat : {w.n1, w.n2, w.south})
        EXPECT_EQ(night.FindReportedSeats(seat)->figures->columnSum, TTestWorld::General(seat)->seats->figures->columnSum);
}

TEST(ElectionNightTest, ReportingKeepsItsInvariantsOverSeeds)
{
    // The portions reported are random, so the rules are checked on each tick for several fixed
    // seeds. A failure names its seed and can be replayed.
    for (std::uint32_t seed : {1u, 7u, 42u, 1234u, 99991u}) {
        Randomize(seed);
        TNightWorld w;
        CoalitionSeats(w);
        // Three different closing times make the seats start one after another, so open and
        // counting seats exist side by side.
        w.n1->description->pollCloseTime = 1900;
        w.n2->description->pollCloseTime = 2000;
        w.south->description->pollCloseTime = 2130;
        TElectionNight night(w.game);
        night.InitElectionNight();
        // Holds each seat's reported sum from the previous tick, in the order of the seats list
        // below.
        std::vector<double> before(3, 0.0);
        const std::vector<TPoliticalUnit*> seats{w.n1, w.n2, w.south};
        int ticks = 0;
        // The limit makes a count that never finishes fail at the check after the loop, rather
        // than hang the test run.
        while (!night.CountComplete() && ticks < 5000) {
            night.Tick();
            ++ticks;
            double northSum = 0.0, allSum = 0.0;
            for (std::size_t k = 0; k < seats.size(); ++k) {
                TSeats& reported = *night.FindReportedSeats(seats[k]);
                // Until its polls close, a seat shows no votes and no leader.
                if (!night.PollsClosed(seats[k])) {
                    ASSERT_EQ(reported.figures->columnSum, 0.0) << "seed " << seed << " tick " << ticks;
                    for (TLeader* c : night.Candidates()) ASSERT_EQ(night.GetSeatsLed(seats[k], c), 0);
                }
                // Reported votes may stand still from one tick to the next but never go down.
                ASSERT_GE(reported.figures->columnSum, before[k]) << "seed " << seed << " tick " << ticks;
                before[k] = reported.figures->columnSum;
                // Nothing is made or lost between the pending and the reported figures.
                ASSERT_DOUBLE_EQ(reported.figures->columnSum + night.FindPendingVotes(seats[k])->columnSum,
                                 TTestWorld::General(seats[k])->seats->figures->columnSum);
                // North holds N1 and N2 only; South counts towards the nation alone. The two upper
                // units must match these sums on each tick, not just at the end.
                if (seats[k] != w.south) northSum += reported.figures->columnSum;
                allSum += reported.figures->columnSum;
            }
            ASSERT_DOUBLE_EQ(night.FindReportedSeats(w.north)->figures->columnSum, northSum);
            ASSERT_DOUBLE_EQ(night.FindReportedSeats(w.root)->figures->columnSum, allSum);
            // The seat total is the full 135 from the first tick, whatever has been reported so
            // far.
            ASSERT_EQ(night.FindReportedSeats(w.root)->seatTotal, 135);
        }
        ASSERT_TRUE(night.CountComplete()) << "seed " << seed;
        for (TPoliticalUnit* seat : seats) {
            EXPECT_LT(night.TicksLeft(seat), 1);
            // The loop above compares sums, which could hide votes landing under the wrong
            // candidate or column. Here each figure must match exactly, so the last portion has to
            // carry over whatever remains, with no rounding residue.
            for (TLeader* c : night.Candidates())
                for (int column : Components) {
                    EXPECT_EQ(Raw(*night.FindReportedSeats(seat)->figures, c, column),
                              Raw(*TTestWorld::General(seat)->seats->figures, c, column))
                        << "seed " << seed << " " << seat->name << " " << c->lastname;
                    EXPECT_EQ(Raw(*night.FindPendingVotes(seat), c, column), 0.0);
                }
        }
        EXPECT_EQ(night.GetSeatsLed(w.north, w.ann), 60);
        EXPECT_EQ(night.GetSeatsLed(w.north, w.cy), 10);
        EXPECT_EQ(night.GetSeatsLed(w.root, w.bob), 65);
        // The game's own results are only read.
        EXPECT_EQ(Raw(*TTestWorld::General(w.south)->seats->figures, w.bob, vcCommitted), 900.0);
    }
    // Puts the shared generator back on a fixed seed, so that tests running later in the same
    // process do not depend on the last seed above.
    Randomize(1);
}

TEST(ElectionNightTest, ASeatIsLedFromTheTickItsPollsCloseEvenBeforeAnyVoteMoves)
{
    TNightWorld w;
    CoalitionSeats(w);
    // South stays open on the first tick, which gives the nation one seat that must not count yet.
    w.south->description->pollCloseTime = 2100;
    // Every portion drawn is nothing: no vote moves on the first tick.
    TScriptedDraws draws(std::deque<int>(9, 0));
    TElectionNight night(w.game);
    night.InitElectionNight();
    night.Tick();
    EXPECT_EQ(night.FindReportedSeats(w.n1)->figures->columnSum, 0.0);
    // It does not matter here who leads while no vote is in, only that the seat's full number is
    // given out: 60 in N1 and 10 in N2.
    for (TPoliticalUnit* seat : {w.n1, w.n2}) {
        int led = 0;
        for (TLeader* c : night.Candidates()) led += night.GetSeatsLed(seat, c);
        EXPECT_EQ(led, TTestWorld::General(seat)->seats->seatTotal) << seat->name;
    }
    // The nation adds up the closed seats only: 60 + 10 = 70, without South's 65.
    int nation = 0;
    for (TLeader* c : night.Candidates()) nation += night.GetSeatsLed(w.root, c);
    // South's polls are still open: nobody leads it yet.
    EXPECT_EQ(nation, 70);
}

TEST(ElectionNightTest, APartyOffTheBallotNeverReports)
{
    TNightWorld w;
    CoalitionSeats(w);
    // Cy keeps his 100 counted votes in N1; only the ballot entry is switched off.
    TTestWorld::General(w.n1)->ballot->FindEntry("green")->onBallot = false;
    TElectionNight night(w.game);
    night.InitElectionNight();
    night.RunToEnd();
    // The votes stay pending for good, so a complete count does not mean that every pending figure
    // is 0.
    EXPECT_EQ(Raw(*night.FindReportedSeats(w.n1)->figures, w.cy, vcCommitted), 0.0);
    EXPECT_EQ(Raw(*night.FindPendingVotes(w.n1), w.cy, vcCommitted), 100.0);
}

TEST(ElectionNightTest, StatusLinesFollowTheCount)
{
    TNightWorld w;
    CoalitionSeats(w);
    w.n2->description->pollCloseTime = 2100;
    TElectionNight night(w.game);
    night.InitElectionNight();
    night.Tick();
    // A seat with open polls shows its closing time rather than a share of votes reported.
    EXPECT_EQ(night.StatusLine(w.n2), "POLLS STILL OPEN.  Polls Close @ 9:00 PM");
    // The percentage comes from random portions, so only the fixed part of the text is looked for.
    EXPECT_NE(night.StatusLine(w.n1).find("% REPORTING"), std::string::npos);
    night.RunToEnd();
    // A finished seat is won by the party leading it, named by its abbreviation in capitals. The
    // nation says only "winning", because Bob's 65 seats are short of the 68 for a majority.
    EXPECT_EQ(night.StatusLine(w.south), "RED WON");
    EXPECT_EQ(night.StatusLine(w.n2), "GRN WON");
    EXPECT_EQ(night.StatusLine(w.root), "RED WINNING");
    TTestWorld::General(w.n1)->seats->seatTotal = 0;
    // A second night on the same world, never initialised, with N1 now holding no seats: the
    // status line is empty instead of naming a winner.
    TElectionNight empty(w.game);
    EXPECT_EQ(empty.StatusLine(w.n1), "");
    // Seconds beyond a full day wrap around: 68,400 + 86,400 + 5 reads as 7:00:05 PM. The flag
    // adds the seconds to the text, and midnight is written as 12.
    EXPECT_EQ(TElectionNight::FormatClock(TElectionNight::CloseTimeToSeconds(1900) + 86400 + 5, true), "7:00:05 PM");
    EXPECT_EQ(TElectionNight::FormatClock(0, false), "12:00 AM");
}

TEST(ElectionNightTest, CallsCoalitionsAndHungParliaments)
{
    struct Case {
        const char* name;
        bool annCyCoalition;
        // Says for each leader whether the other two would make a minority government of his
        // workable. In the second case both Bob and Ann could govern, and Bob's 65 seats put him
        // ahead of Ann's 60.
        bool bobWorkable, annWorkable, cyWorkable;
        // Ann leads N1 (50) and N2 (10), Bob South (60): Cy has no seat, and nobody a majority of 61.
        bool cyWithoutSeats;
        const char* governs;  // last name, or "" for nobody
        // True only when a majority was found during the count. A minority government is settled
        // afterwards by EndOfNight and does not count as a call.
        bool called;
    };
    const Case cases[] = {
        {"coalition reaches the majority", true, true, true, false, false, "Able", true},
        {"largest party finds a workable minority", false, true, true, false, false, "Baker", false},
        {"second party when the first finds none", false, false, true, false, false, "Able", false},
        {"nobody finds a government", false, false, false, false, false, "", false},
        {"a party without seats leads none, whoever it would work with", false, false, false, true, true, "", false},
    };
    for (const Case& c : cases) {
        TNightWorld w;
        CoalitionSeats(w);
        // These calls replace the standard seats. The total becomes 120, so the majority is 61,
        // and Ann and Bob are level at 60 with Cy at none.
        if (c.cyWithoutSeats) {
            w.SetSeat(w.n1, 50, {500, 100, 50}, {200, 50, 0}, {100, 0, 0});
            w.SetSeat(w.n2, 10, {400, 50, 0}, {100, 0, 0}, {100, 0, 0});
            w.SetSeat(w.south, 60, {300, 0, 0}, {900, 100, 10}, {100, 0, 0});
        }
        if (c.annCyCoalition) {
            // The coalition is recorded on both sides, each partner naming the other.
            w.ann->relations->SetInCoalition(w.cy->player, true);
            w.cy->relations->SetInCoalition(w.ann->player, true);
        }
        for (TLeader* other : {w.ann, w.cy}) w.bob->relations->SetWorkableMinority(other->player, c.bobWorkable);
        for (TLeader* other : {w.bob, w.cy}) w.ann->relations->SetWorkableMinority(other->player, c.annWorkable);
        for (TLeader* other : {w.bob, w.ann}) w.cy->relations->SetWorkableMinority(other->player, c.cyWorkable);
        TElectionNight night(w.game);
        night.InitElectionNight();
        EXPECT_EQ(night.Majority(), c.cyWithoutSeats ? 61 : 68) << c.name;
        // In the loop below Tick stands on the left of the "or" so that it runs on every pass.
        // With the operands swapped, the first call would stop the ticking and the loop would
        // never end.
        bool called = false;
        while (!night.CountComplete()) called = night.Tick() || called;
        EXPECT_EQ(called, c.called) << c.name;
        // This comes before the governing player is read: without a majority, the government is
        // chosen only here.
        const std::vector<std::string> messages = night.EndOfNight();
        // Null when nobody finds a government, which the next check turns into an empty name.
        const TPlayer* governing = night.GoverningPlayer();
        EXPECT_EQ(governing ? governing->candidate->lastname : std::string(), c.governs) << c.name;
        EXPECT_EQ(messages.back(), "Election night is now over. Click the close button to quit.");
        // After a call only the closing line is left. Otherwise the announcement of no majority
        // and the Council's choice come before it.
        if (c.called) {
            EXPECT_EQ(messages.size(), 1u);
            EXPECT_EQ(night.CallAnnouncement(), "ABLE IS THE NEXT PREMIER OF NATION!");
            // Ann's entry is the first and carries the coalition's 60 + 10 seats, while Cy's own
            // entry still shows his 10.
            EXPECT_EQ(night.CoalitionTotals().GetNumber(0), 70);
            EXPECT_EQ(night.CoalitionTotal(w.cy), 10);
        } else {
            EXPECT_EQ(messages[0], "No one has an absolute majority of seats!");
            EXPECT_EQ(messages[1], "The Council must select the next Premier of the Assembly ...");
            // An empty name starts with a zero character, so this tells the cases with a
            // government from those without. The message is checked by its opening only.
            if (*c.governs)
                EXPECT_EQ(messages[2].rfind("The " + governing->candidate->party->nameNoun + " party prevails! The "
                                            "Council selects ", 0), 0u);
            else
                EXPECT_EQ(messages[2], "The Council is unable to find a leader for a workable government! Therefore, "
                                       "another election is called!");
        }
    }
}

TEST(ElectionNightTest, ANationMixingMethodsCountsEverySeatAndADistrictSharesItsSeatsByItsCutOff)
{
    // N1 and South are single seats (Ann's, Bob's); N2 a district of five where Ann, Bob and Cy
    // poll 52, 31 and 17 percent.
    struct Case {
        const char* name;
        // The cut-off in percent. Cy's 17 percent passes at 5 and earns one of the five seats; at
        // 20 he drops out and that seat goes to Bob, turning 3-1-1 into 3-2-0.
        double threshold;
        int ann, bob, cy;
    };
    const Case cases[] = {{"every party over the cut-off", 5.0, 3, 1, 1}, {"the third under it", 20.0, 3, 2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TNightWorld w;
        TTestWorld::MakeProportional(w.n2, 5, c.threshold);
        w.SetSeat(w.n1, 1, {500, 0, 0}, {200, 0, 0}, {100, 0, 0});
        w.SetSeat(w.n2, 5, {520, 0, 0}, {310, 0, 0}, {170, 0, 0});
        w.SetSeat(w.south, 1, {100, 0, 0}, {600, 0, 0}, {100, 0, 0});
        // Splits the nation's seats by voting method, replacing the plain sum of 7 that SetSeat
        // left in its first race.
        w.root->CalcRaceSeats();
        // The nation's first race holds only the seats of its method.
        ASSERT_EQ(TTestWorld::General(w.root)->seats->seatTotal, 2);
        TNightScoring saved = NightScoring();
        NightScoring().goalReached = [](TGameXml&, TPlayer&, const TGovernment&) { return true; };
        NightScoring().score = [](TGameXml&, TPlayer&, const TGovernment&) { return 60.0; };
        TElectionNight night(w.game);
        night.InitElectionNight();
        // The night counts 1 + 5 + 1 = 7 seats across both methods, so 4 are needed; the first
        // race alone would give only 2.
        EXPECT_EQ(night.Majority(), 4);
        night.RunToEnd();
        EXPECT_EQ(night.GetSeatsLed(w.n2, w.ann), c.ann);
        EXPECT_EQ(night.GetSeatsLed(w.n2, w.bob), c.bob);
        EXPECT_EQ(night.GetSeatsLed(w.n2, w.cy), c.cy);
        // North mixes both methods: Ann's single seat in N1 plus her share of the district.
        EXPECT_EQ(night.GetSeatsLed(w.north, w.ann), 1 + c.ann);
        EXPECT_EQ(night.GetSeatsLed(w.root, w.bob), c.bob + 1);
        EXPECT_EQ(night.FindReportedSeats(w.root)->seatTotal, 7);
        // Ann's 4 of 7 seats are the majority.
        EXPECT_TRUE(night.ElectionCalled());
        EXPECT_EQ(night.GoverningPlayer(), w.ann->player);
        night.EndOfNight();
        const std::vector<TNightResult> results = night.Results();
        // The hooks go back before the assertion below, which would leave the test early if it
        // failed.
        NightScoring() = saved;
        ASSERT_FALSE(results.empty());
        EXPECT_EQ(results[0].player, w.ann->player);
        EXPECT_EQ(results[0].seats, 4);
        EXPECT_EQ(results[0].totalSeats, 7);
    }
}

TEST(ElectionNightTest, AnEarlierPartnerAbsorbsALaterOneAndKeepsItsOwnSeatsShown)
{
    TNightWorld w;
    CoalitionSeats(w);
    // Bob (65) and Cy (10) in coalition: Bob's entry comes first and absorbs Cy's.
    w.bob->relations->SetInCoalition(w.cy->player, true);
    // Together Bob and Cy hold 65 + 10 = 75 seats, over the majority of 68.
    w.cy->relations->SetInCoalition(w.bob->player, true);
    TElectionNight night(w.game);
    night.InitElectionNight();
    night.RunToEnd();
    // Cy's 10 seats appear both in Bob's total and in his own, so the three totals add up to 145,
    // not 135. They must not be summed to get the nation's seats.
    EXPECT_EQ(night.CoalitionTotal(w.bob), 75);
    EXPECT_EQ(night.CoalitionTotal(w.cy), 10);
    EXPECT_EQ(night.CoalitionTotal(w.ann), 60);
    EXPECT_TRUE(night.ElectionCalled());
    EXPECT_EQ(night.GoverningPlayer(), w.bob->player);
}

TEST(ElectionNightTest, PreferencesDecideTheSeatsWhateverTheViewShows)
{
    TNightWorld w;
    // Has to be set before a night is created, as both passes below count with it.
    w.game.settings.preferences = true;
    // N1: Cy 40, Ann 35, Bob 25 on first preferences; Bob's voters flow 60 % to Ann, who then leads.
    w.SetSeat(w.n1, 60, {350, 0, 0}, {250, 0, 0}, {400, 0, 0});
    w.SetSeat(w.n2, 10, {100, 0, 0}, {100, 0, 0}, {400, 50, 0});
    w.SetSeat(w.south, 65, {300, 0, 0}, {900, 100, 10}, {100, 0, 0});
    // Both passes share one world. That works because a night only reads the game's results and
    // keeps its own figures.
    for (bool viewOn : {false, true}) {
        TElectionNight night(w.game);
        night.InitElectionNight();
        night.SetViewOn(viewOn);
        night.RunToEnd();
        // The view changes only what GetSeatsLed answers: N1 goes to Cy on first preferences and
        // to Ann once they are distributed.
        EXPECT_EQ(night.GetSeatsLed(w.n1, viewOn ? w.ann : w.cy), 60) << viewOn;
        // The parties and the government always count preferential seats.
        EXPECT_EQ(night.CoalitionTotal(w.ann), 60) << viewOn;
        EXPECT_EQ(night.CoalitionTotal(w.cy), 10) << viewOn;
        night.EndOfNight();
        // Bob's 65 seats are no majority, so the government is known only after EndOfNight, and it
        // is the same with either view.
        EXPECT_EQ(night.GoverningPlayer(), w.bob->player) << viewOn;
    }
}

TEST(ElectionNightTest, ResultsGoToQualifyingHumansOnly)
{
    TNightWorld w;
    CoalitionSeats(w);
    w.ann->relations->SetInCoalition(w.cy->player, true);
    w.cy->relations->SetInCoalition(w.ann->player, true);
    // The file name and the scenario folder below are the two variable parts of the portrait path
    // checked at the end.
    w.ann->image_small = "ann_small.bmp";
    w.ann->sex = 1;
    w.game.scenarioFolder = "/scenarios/Test/";
    w.bob->player->controller = TController::Computer;  // a computer player gets nothing
    TNightScoring saved = NightScoring();
    // Refuses only Cy, who is human and in the winning coalition, so the goal alone keeps him out
    // of the results. The lambda refers to the local world, which is one more reason to restore
    // the hooks before the test ends.
    NightScoring().goalReached = [&](TGameXml&, TPlayer& player, const TGovernment&) {
        return &player != w.cy->player;
    };
    // The fraction shows how the score becomes a whole number: 57.8 is cut to 57, not rounded to
    // 58.
    NightScoring().score = [](TGameXml&, TPlayer&, const TGovernment&) { return 57.8; };
    TElectionNight night(w.game);
    night.InitElectionNight();
    // Before the night is over there are no results to hand out.
    EXPECT_TRUE(night.Results().empty());
    night.RunToEnd();
    night.EndOfNight();
    const std::vector<TNightResult> results = night.Results();
    NightScoring() = saved;
    ASSERT_EQ(results.size(), 1u);
    const TNightResult& r = results[0];
    EXPECT_EQ(r.player, w.ann->player);
    EXPECT_EQ(r.score, 57);
    EXPECT_TRUE(r.female);
    EXPECT_EQ(r.name, "Ann Able");
    // The seats are the coalition's 60 + 10, not Ann's alone, and the vote share checked below is
    // likewise for both partners.
    EXPECT_EQ(r.seats, 70);
    EXPECT_EQ(r.totalSeats, 135);
    EXPECT_TRUE(r.governs);
    EXPECT_EQ(r.portraitPath, "/scenarios/Test/party_images/candidates/ann_small.bmp");
    // Ann's and Cy's shares of the 3,810 votes together.
    TPercentages& nation = *night.FindReportedSeats(w.root)->figures;
    // The undecided share is added to the total share for each partner, and rounding to whole
    // percent comes last, on the sum.
    const double vote = nation.GetShare(w.ann, vcTotal, 1) + nation.GetShare(w.ann, vcUndecided, 1) +
                        nation.GetShare(w.cy, vcTotal, 1) + nation.GetShare(w.cy, vcUndecided, 1);
    EXPECT_EQ(r.votePercent, static_cast<int>(RoundToDecimals(vote, 0)));
}

TEST(ElectionNightTest, OnlyAPartyThatReachedItsGoalOnTheNightsGovernmentGetsAResult)
{
    // Bob's 65 seats govern without a majority of 68; Ann's 60 lead the opposition.
    TNightWorld w;
    CoalitionSeats(w);
    // Without this Bob could not form a minority government, and the goals below would be judged
    // on a different outcome.
    for (TLeader* other : {w.ann, w.cy}) w.bob->relations->SetWorkableMinority(other->player, true);
    // One goal is met and two are missed: Bob governs but has no majority, Ann leads the
    // opposition as she wanted, and Cy does not govern.
    w.bob->player->goals = {{TGoalKind::MajorityGovernment, "1", ""}};
    w.ann->player->goals = {{TGoalKind::OfficialOpposition, "1", ""}};
    w.cy->player->goals = {{TGoalKind::MinorityGovernment, "1", ""}};
    TElectionNight night(w.game);
    night.InitElectionNight();
    night.RunToEnd();
    night.EndOfNight();
    // Read after EndOfNight, since no majority was reached and the government is settled there.
    const TGovernment settled = night.Government();
    EXPECT_EQ(settled.governing, w.bob->player);
    EXPECT_FALSE(settled.majority);
    EXPECT_EQ(settled.opposition, w.ann->player);

    std::vector<std::string> names;
    for (const TNightResult& result : night.Results()) names.push_back(result.name);
    // Bob governs, so he hears how it went; Cy neither governs nor met his goal.
    EXPECT_EQ(names, (std::vector<std::string>{"Ann Able", "Bob Baker"}));
    // The exact line that the score's breakdown gains when a goal is reached.
    const std::string bonus = "+50 for reaching party goal";
    for (const auto& [leader, reached] : {std::pair{w.ann, true}, std::pair{w.bob, false}, std::pair{w.cy, false}}) {
        TStringList lines;
        // Passing the settled government makes the score judge the goals on this night's outcome,
        // and the breakdown is collected in lines.
        w.game.CalculateScore(leader->player, false, &lines, &settled);
        // IndexOf gives a negative number for a missing line, so Ann alone must have the bonus.
        // Bob gets a result above without it, because he governs.
        EXPECT_EQ(lines.IndexOf(bonus) >= 0, reached) << leader->lastname;
    }
}

TEST(ElectionNightTest, TheWelcomeTextNamesTheYear)
{
    TNightWorld w;
    // The welcome text needs no initialised night; its year comes from the game's date, set to
    // 2026 by the test world.
    TElectionNight night(w.game);
    EXPECT_EQ(night.WelcomeText(), "WELCOME TO ELECTION NIGHT  -  2026  -  CLICK ON A REGION TO VIEW INFORMATION");
}

}  // namespace
