/**
 * @file The orders the research and spin screens give, the player's report of the day, and the
 * prediction tool's what-if count, on the small hand-built world.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/activities/crusader.h"
#include "data/activities/hq.h"
#include "data/activities/news.h"
#include "data/activities/research.h"
#include "data/entities/percentages.h"
#include "data/entities/poll_data.h"
#include "data/entities/relations.h"
#include "data/entities/seats.h"
#include "engine/prediction.h"
#include "engine/research_work.h"
#include "engine/spin_work.h"
#include "engine/turn_summary.h"
#include "support/recording_sink.h"
#include "support/test_world.h"

namespace {

// Gives the orders of the research and spin screens to players of a hand-built world and checks
// three things together: the result code, the notices returned, and the command points (CPs) and
// records that changed. Later tests cover how the report of the day is put together and how the
// prediction tool turns percentages into votes and seats on a poll of its own. ScreenOrders
// supplies the campaign and a recording sink, and Prediction adds voters and a poll with known
// figures. The helper here compares lists of numbers and stops at a size mismatch, so it does not
// read past the shorter list.
void ExpectValues(const std::vector<double>& actual, const std::vector<double>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t k = 0; k < actual.size(); ++k) EXPECT_DOUBLE_EQ(actual[k], expected[k]) << k;
}

// The campaign of Ann, Cy and Bob, in which Ann gives the orders and Bob is the usual rival. Each
// test also ends with the check in TearDown, so an order that opens a message box fails even where
// the test itself does not look for one.
class ScreenOrders : public ::testing::Test {
protected:
    void SetUp() override
    {
        world.GiveCampaign();
        // A round total of ten, so that one order shows as one CP used and setting cpsUsed to the
        // total leaves nothing to spend.
        for (TLeader* leader : {world.ann, world.cy, world.bob}) leader->player->headquarters->cpsTotal = 10;
        // The notice about a missing local candidate names the party by this abbreviation.
        world.red->abbreviation = "RED";
    }
    TGameXml& game() { return world.game; }
    TPlayer& ann() { return *world.ann->player; }
    TPlayer& bob() { return *world.bob->player; }
    HQ& hq() { return *ann().headquarters; }
    // The orders tell the player through what they return, never through a message box of their own.
    void TearDown() override { EXPECT_TRUE(sink->messages.empty()); }

    TTestWorld world;
    // Declared after the world, so it starts recording once the world has been built and is gone
    // before the world is torn down.
    TScopedRecordingSink sink;
};

// ---- Research ------------------------------------------------------------------------------------

TEST_F(ScreenOrders, AStartedProjectIsPaidAndAStoppedOneRefunded)
{
    TResearch& research = *ann().research;
    // An insight is not aimed at a rival, hence the null player.
    TBreakthrough* project = StartResearch(game(), ann(), world.taxes, nullptr, TResearchKind::Insight, world.n1);
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(hq().cpsUsed, 1);
    EXPECT_EQ(project->status, TResearchStatus::BeingResearched);
    // The insight of N1 also runs as far as its parent is concerned.
    EXPECT_TRUE(research.IsResearching(world.north));
    // Stopping is asked for on the region, not on N1 where the project was started, and still
    // finds it. The CP comes back and the project is marked as stopped rather than removed.
    StopResearch(game(), ann(), world.north);
    EXPECT_EQ(hq().cpsUsed, 0);
    EXPECT_EQ(project->status, TResearchStatus::Stopped);
    EXPECT_FALSE(research.IsResearching(world.n1));

    // With no CPs left, the question and the order have to agree: MayStartResearch explains the
    // refusal, and StartResearch returns null without adding a project. The count of 1 is the
    // stopped project from above.
    hq().cpsUsed = hq().cpsTotal;
    const TWorkResult<bool> affordable = MayStartResearch(game(), ann());
    EXPECT_FALSE(affordable.result);
    EXPECT_EQ(affordable.notices, std::vector<std::string>{"Not enough CPs to do research."});
    EXPECT_EQ(StartResearch(game(), ann(), world.taxes, nullptr, TResearchKind::Insight, world.n1), nullptr);
    EXPECT_EQ(research.GetProjectCount(), 1);
}

TEST_F(ScreenOrders, ScandalsAreDugUpOnRivalsInTheRaceOnIssuesThatAllowThem)
{
    // Cy is listed although he shares Ann's party, since candidates of one party are rivals too;
    // Ann herself is not.
    EXPECT_EQ(ScandalOpponents(game(), ann()), (std::vector<TPlayer*>{world.cy->player, &bob()}));
    bob().outOfRace = true;
    EXPECT_EQ(ScandalOpponents(game(), ann()), std::vector<TPlayer*>{world.cy->player});

    // One issue for each outcome: taxes allows scandals, health allows them but is a local issue,
    // and honesty does not allow them. Only taxes may remain.
    world.taxes->scandalsApply = true;
    world.health->scandalsApply = true;
    world.health->localIssue = true;
    world.honesty->scandalsApply = false;
    EXPECT_EQ(ScandalIssues(game()), std::vector<TIssue*>{world.taxes});
}

TEST_F(ScreenOrders, AScandalNeedsTheRivalsCandidateOnTheLocalBallot)
{
    const TWorkResult<bool> there = HasLocalCandidate(*world.n1, bob());
    EXPECT_TRUE(there.result);
    EXPECT_TRUE(there.notices.empty());
    // Only the red entry in N1 changes, so the refusal that follows comes from the ballot and not
    // from the state of the race.
    TTestWorld::GeneralEntry(world.n1, world.red)->onBallot = false;
    const TWorkResult<bool> missing = HasLocalCandidate(*world.n1, bob());
    EXPECT_FALSE(missing.result);
    EXPECT_EQ(missing.notices, std::vector<std::string>{"The RED do not have a local candidate to research a scandal on! Pick "
                                                "another district or party."});
}

TEST_F(ScreenOrders, AFoundScandalLeaksUnlessItsTargetIsAPactPartner)
{
    TResearch& research = *ann().research;
    TBreakthrough* scandal = research.AddFoundBreakthrough(world.taxes, &bob(), TResearchKind::Scandal, world.south);
    scandal->useState = TResearchUse::Available;
    // The pact is checked before anything is spent: the refused scandal stays available, so the
    // same one can be leaked once the pact is gone.
    world.ann->relations->AddPact(world.bob);
    const TWorkResult<TLeakOrder> refused = LeakScandal(ann(), scandal);
    EXPECT_EQ(refused.result, TLeakOrder::Pact);
    EXPECT_EQ(scandal->useState, TResearchUse::Available);
    EXPECT_EQ(refused.notices, std::vector<std::string>{"You are in a Non-Aggression Pact with Bob Baker. Please select a "
                                                "different scandal to release."});
    world.ann->relations->pacts.clear();
    EXPECT_EQ(LeakScandal(ann(), scandal).result, TLeakOrder::Leaking);
    EXPECT_EQ(scandal->useState, TResearchUse::Used);
    // Leaking with nothing selected is answered with a result of its own, not treated as an error.
    EXPECT_EQ(LeakScandal(ann(), nullptr).result, TLeakOrder::NoScandal);
}

// ---- Spin ----------------------------------------------------------------------------------------

TEST_F(ScreenOrders, SpinChecksComeInTheirOrderAndOnlyASpinCostsACommandPoint)
{
    // A null message means that the order returns no notices at all.
    struct Case {
        const char* name;
        std::function<void(TTestWorld&, TNewsStory&)> arrange;
        TSpinOrder order;
        const char* message;
    };
    // The rows follow the order of the checks. The first arranges two obstacles at once, the cap
    // and a lack of CPs, to show that the cap is reported first. A story that cannot be spun gives
    // the same answer as having no CPs, so a caller cannot tell the two apart by the result.
    const Case cases[] = {
        {"primaries cap",
         [](TTestWorld& w, TNewsStory& story) {
             HQ& own = *w.ann->player->headquarters;
             w.game.primariesOn = true;
             own.cpsUsed = own.cpsTotal;  // the cap is checked before the CPs
             // Puts on as many points as may be spent in one turn, which is exactly the cap.
             w.ann->player->AddStorySpinPoints(
                 &story, own.GetCPsPerTurn(std::nullopt, w.game.settings.commandPointsPerCommandStrength));
         },
         TSpinOrder::CapReached, "You have reached the maximum number of CPs you can use to spin per turn!"},
        {"no CPs left", [](TTestWorld& w, TNewsStory&) { w.ann->player->headquarters->cpsUsed = 10; },
         TSpinOrder::NotEnoughCPs, "Not enough CPs!"},
        {"not spinnable", [](TTestWorld&, TNewsStory& story) { story.spinnable = false; }, TSpinOrder::NotEnoughCPs,
         "Not enough CPs!"},
        {"nobody's story", [](TTestWorld&, TNewsStory& story) { story.player = nullptr; }, TSpinOrder::NoPlayer,
         nullptr},
        {"pact", [](TTestWorld& w, TNewsStory&) { w.ann->relations->AddPact(w.bob); }, TSpinOrder::Pact,
         "You are in a Non-Aggression Pact with Bob Baker. Please select a different story to spin."},
        {"full power",
         [](TTestWorld& w, TNewsStory& story) {
             // At this strength the four points already bring the chance to its maximum, so a
             // fifth would be wasted and is refused.
             w.ann->spin_strength = 3.0;
             w.ann->player->AddStorySpinPoints(&story, 4);
         },
         TSpinOrder::FullPower, "Already at 100% chance of success!"},
        {"spun", [](TTestWorld&, TNewsStory&) {}, TSpinOrder::Spun, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case on a world of its own, so nothing one arranges reaches the next.
        TTestWorld w;
        w.GiveCampaign();
        TPlayer& player = *w.ann->player;
        player.headquarters->cpsTotal = 10;
        TNewsStory& story = *w.game.currentNewsBox->AddStory(w.bob->player, w.taxes, 3, -1, "Baker Slips", TStoryKind::General);
        c.arrange(w, story);
        // Read after arrange, which may itself use up CPs or put points on the story; only what
        // SpinStory adds should count.
        const int usedBefore = player.headquarters->cpsUsed;
        const int pointsBefore = player.GetStorySpinPoints(&story);
        const TWorkResult<TSpinOrder> order = SpinStory(w.game, player, *w.game.currentNewsBox, story, nullptr);
        EXPECT_EQ(order.result, c.order);
        const bool spun = c.order == TSpinOrder::Spun;
        // A refusal must be free: the CP and the point on the story move together, by one when the
        // spin goes through and not at all otherwise.
        EXPECT_EQ(player.headquarters->cpsUsed, usedBefore + (spun ? 1 : 0));
        EXPECT_EQ(player.GetStorySpinPoints(&story), pointsBefore + (spun ? 1 : 0));
        EXPECT_EQ(order.notices, c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
    }
}

TEST_F(ScreenOrders, TakingBackRefundsOnlyWhatWasPutOn)
{
    TNewsStory& story = *game().currentNewsBox->AddStory(&bob(), world.taxes, 3, -1, "Baker Slips", TStoryKind::General);
    // With no points on the story there is nothing to refund, so the used CPs stay at 0 and do not
    // fall below it.
    TakeBackSpin(ann(), story, nullptr);
    EXPECT_EQ(hq().cpsUsed, 0);
    EXPECT_EQ(ann().GetStorySpinPoints(&story), 0);
    // Asserted, because the refund below has a meaning only if both spins went through: two put on
    // and one taken back leaves one CP used and one point.
    ASSERT_EQ(SpinStory(game(), ann(), *game().currentNewsBox, story, nullptr).result, TSpinOrder::Spun);
    ASSERT_EQ(SpinStory(game(), ann(), *game().currentNewsBox, story, nullptr).result, TSpinOrder::Spun);
    TakeBackSpin(ann(), story, nullptr);
    EXPECT_EQ(hq().cpsUsed, 1);
    EXPECT_EQ(ann().GetStorySpinPoints(&story), 1);
}

TEST_F(ScreenOrders, ACrusaderSpinsForNothingAndIsCalledOffOnlyItsOwnStory)
{
    TNewsBox& box = *game().currentNewsBox;
    TNewsStory& first = *box.AddStory(&bob(), world.taxes, 3, -1, "Baker Slips", TStoryKind::General);
    TNewsStory& second = *box.AddStory(&bob(), world.health, 2, -1, "Baker Stumbles", TStoryKind::General);
    TCrusader crusader;
    hq().cpsUsed = hq().cpsTotal;  // a crusader needs no CPs
    EXPECT_EQ(SpinStory(game(), ann(), box, first, &crusader).result, TSpinOrder::CrusaderSpins);
    EXPECT_EQ(crusader.activity, TCrusaderActivity::Spinning);
    // The crusader remembers the story by its id, which is how a later call can tell its own story
    // from another.
    EXPECT_EQ(crusader.spunStory, first.id);
    // The crusader's work is kept on the crusader, so no point appears on the story and no CP
    // would be refunded for it.
    EXPECT_EQ(ann().GetStorySpinPoints(&first), 0);
    // Taking back a different story must not call the crusader off; only the call for the first
    // story sends it to rest.
    TakeBackSpin(ann(), second, &crusader);
    EXPECT_EQ(crusader.activity, TCrusaderActivity::Spinning);
    TakeBackSpin(ann(), first, &crusader);
    EXPECT_EQ(crusader.activity, TCrusaderActivity::Resting);
    EXPECT_EQ(crusader.spunStory, "");
    EXPECT_TRUE(sink->messages.empty());
}

TEST_F(ScreenOrders, TheSpinCellsMarkTheOwnNegativeStoriesNotSpunYet)
{
    struct Case {
        const char* name;
        bool ownStory;
        int spin;
        int pointsOn;
        int cell;
    };
    // A cell becomes 0 for the player's own story with negative spin and 1 for the other stories
    // without points, a spin of exactly 0 included. Once the player has points on a story its cell
    // is not written, so the 7 filled in beforehand survives.
    const Case cases[] = {
        {"own story, negative spin", true, -1, 0, 0},
        {"own story, positive spin", true, 2, 0, 1},
        {"own story, no spin", true, 0, 0, 1},
        {"a rival's negative story", false, -1, 0, 1},
        {"a story with the player's CPs keeps its cell", true, -1, 1, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TTestWorld w;
        w.GiveCampaign();
        TPlayer& player = *w.ann->player;
        TNewsBox& box = *w.game.currentNewsBox;
        TNewsStory& story =
            *box.AddStory(c.ownStory ? &player : w.bob->player, w.taxes, 3, c.spin, "Story", TStoryKind::General);
        // A value that marking does not write itself, so a cell that still holds 7 was left
        // untouched.
        player.spinScreenCells->setAllValues(7);
        if (c.pointsOn) player.AddStorySpinPoints(&story, c.pointsOn);
        MarkSpinCells(player, box, 3);
        EXPECT_EQ(player.spinScreenCells->getValue(0), c.cell);
        EXPECT_EQ(player.spinScreenCells->getValue(1), 7) << "a cell with no story is left alone";
    }
}

TEST_F(ScreenOrders, TheSpinCellsCoverOnlyTheRowsShown)
{
    TNewsBox& box = *game().currentNewsBox;
    // More stories than rows shown: four stories and two rows mean that cells 0 and 1 are marked
    // and cell 2 keeps its 7, although a third story exists.
    for (int k = 0; k < 4; ++k) box.AddStory(&ann(), world.taxes, 3, -1, "Story", TStoryKind::General);
    ann().spinScreenCells->setAllValues(7);
    MarkSpinCells(ann(), box, 2);
    EXPECT_EQ(ann().spinScreenCells->getValue(0), 0);
    EXPECT_EQ(ann().spinScreenCells->getValue(1), 0);
    EXPECT_EQ(ann().spinScreenCells->getValue(2), 7);
    EXPECT_TRUE(sink->messages.empty());
}

// ---- The report of the day -----------------------------------------------------------------------

TEST_F(ScreenOrders, TheReportIsTheQueuedLinesThenTheDaysSummaryAndEndsWithTheTurn)
{
    TPlayer& player = ann();
    EXPECT_TRUE(TurnSummaryLines(player).empty());
    player.dailySummary.Add("Summary for : Mon September 01, 2031");
    player.dailySummary.Add("Alerts");
    EXPECT_EQ(TurnSummaryLines(player), player.dailySummary.Lines());
    // This line goes to a separate queue and not into the daily summary. In the report the queue
    // comes first, with an empty line between the two; without queued lines there is no such
    // separator, as the check above shows.
    player.AddSummaryLine("Non-Aggression Pact with Baker has expired.");
    EXPECT_EQ(TurnSummaryLines(player),
              (std::vector<std::string>{"Non-Aggression Pact with Baker has expired.", "",
                                        "Summary for : Mon September 01, 2031", "Alerts"}));
    // Ending the turn clears the queue but keeps the day's summary, so an expired pact is not
    // reported twice.
    EndTurnSummary(player);
    EXPECT_EQ(TurnSummaryLines(player), player.dailySummary.Lines());
}

// ---- The prediction tool -------------------------------------------------------------------------

class Prediction : public ScreenOrders {
protected:
    void SetUp() override
    {
        // The base set-up comes first, as the voters and the poll below belong to the campaign it
        // creates.
        ScreenOrders::SetUp();
        world.AddStandardVoters();
        world.UpdateTotals();
        std::vector<TSeats*> results;
        for (TPoliticalUnit* unit : {world.root, world.north, world.n1, world.n2, world.south})
            results.push_back(TTestWorld::General(unit)->seats.get());
        for (TPoliticalUnit* leaf : {world.n1, world.n2, world.south}) {
            TSeats& seats = *TTestWorld::General(leaf)->seats;
            // The standard voters are replaced by round figures: Ann has 200 committed and 50
            // undecided in each of the three districts, Bob has none in N1, 100 in N2 and 300 in
            // South. That makes 250, 350 and 550 voters.
            seats.figures->Clear();
            // N1 has no Bob voters at all; South a few more.
            if (leaf != world.n1) seats.figures->AddVotes(leaf == world.south ? 300 : 100, world.bob, vcCommitted, true, -1, true);
            seats.figures->AddVotes(200, world.ann, vcCommitted, true, -1, true);
            seats.figures->AddVotes(50, world.ann, vcUndecided, true, -1, true);
            // Seats follow from the votes, so they are allocated after the last votes have been
            // added.
            seats.AllocateSeats(false, -1);
        }
        ann().generalPoll->TakeSnapshot(results);
        // Only the districts were given new figures, so the sums above them are rebuilt here, the
        // region before the nation that contains it.
        for (TPoliticalUnit* unit : {world.north, world.root}) ann().generalPoll->RollUpUnit(unit);
    }
    // Despite the name of the call, the tests read a number of votes here and not a fraction.
    static double Value(const TPollData& poll, const TPoliticalUnit* unit, const TLeader* who, int column)
    {
        return poll.GetPercentages(unit)->GetRawShare(who, column);
    }
};

TEST(PredictionCommit, ThePercentagesMustAddUpToAHundredAtOneDecimal)
{
    // The sum is judged after rounding to one decimal: 59.96 + 40 is 99.96 and counts as 100.0,
    // while 59.9 + 40 stays at 99.9 and 60 + 30.1 + 10 comes to 100.1. Going over is refused just
    // like falling short. With no party percentages, the undecided alone may make up the hundred.
    const struct {
        const char* what;
        std::vector<double> percent;
        double undecided;
        bool commits;
    } cases[] = {
        {"exactly a hundred", {60, 30}, 10, true},
        {"a hundred at one decimal", {33.3, 33.3, 33.4}, 0, true},
        {"rounds up to a hundred", {59.96}, 40, true},
        {"just short", {59.9}, 40, false},
        {"too much", {60, 30.1}, 10, false},
        {"all undecided", {}, 100, true},
        {"nothing", {}, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(TPrediction::MayCommit(c.percent, c.undecided), c.commits);
    }
    EXPECT_DOUBLE_EQ(TPrediction::PercentSum({60, 30.5}, 9.5), 100);
}

TEST_F(Prediction, PercentagesBecomeVotesSharedAmongAPartysCandidates)
{
    // Of 100000 votes the blues get 60 percent, 60000, which Ann and Cy share at 30000 each; the
    // reds' 30000 all go to Bob.
    const TPredictedVotes votes = TPrediction::PartyVotes(game(), 100000, {60, 30}, 10);
    ASSERT_EQ(votes.candidates, (std::vector<TLeader*>{world.ann, world.cy, world.bob}));
    ExpectValues(votes.decided, {30000, 30000, 30000});
    // The undecided tenth goes half to each party, then alike to a party's candidates.
    ExpectValues(votes.undecided, {2500, 2500, 5000});
    // In primaries the percentages belong to candidates of one party, so nothing is shared out
    // further: 70 and 20 percent of 1000 are 700 and 200, and the undecided 100 are halved.
    const TPredictedVotes primaries = TPrediction::CandidateVotes(*world.blue, 1000, {70, 20}, 10);
    ExpectValues(primaries.decided, {700, 200});
    ExpectValues(primaries.undecided, {50, 50});
}

TEST_F(Prediction, VotesSpreadByTheSupportBelowAndTheSeatsAddUpToTheNation)
{
    TPrediction prediction(game(), ann(), TPollView::General);
    const TPollData& poll = prediction.Poll();
    TPredictedVotes votes;
    votes.candidates = {world.ann, world.bob};
    // Votes for the whole region, in the order of the candidates above. The commit has to divide
    // them between N1 and N2.
    votes.decided = {100, 800};
    votes.undecided = {0, 0};
    prediction.Commit(world.north, votes);
    // Ann's support was alike in N1 and N2; Bob had none in N1, so N1 gets none of his.
    EXPECT_DOUBLE_EQ(Value(poll, world.n1, world.ann, vcTotal), 50);
    EXPECT_DOUBLE_EQ(Value(poll, world.n2, world.ann, vcTotal), 50);
    EXPECT_DOUBLE_EQ(Value(poll, world.n1, world.bob, vcTotal), 0);
    EXPECT_DOUBLE_EQ(Value(poll, world.n2, world.bob, vcTotal), 800);
    // South was not predicted and keeps its figures; the nation is the sum of its seats.
    EXPECT_DOUBLE_EQ(Value(poll, world.south, world.bob, vcTotal), 300);
    int seats = 0;
    for (TPoliticalUnit* leaf : {world.n1, world.n2, world.south}) {
        EXPECT_EQ(poll.FindSeats(leaf)->seatTotal, 1);
        // Summed from the districts to compare with the nation's own figure. N1 goes to Ann with
        // 50 votes against none, N2 to Bob with 800 against 50, and South to Bob with 300 against
        // Ann's 250, hence two seats.
        seats += poll.FindSeats(leaf)->GetSeats(world.bob);
    }
    EXPECT_EQ(poll.FindSeats(world.root)->seatTotal, 3);
    EXPECT_EQ(poll.FindSeats(world.root)->GetSeats(world.bob), seats);
    EXPECT_EQ(seats, 2);
    // 0 from N1, 800 from N2 and 300 from South.
    EXPECT_DOUBLE_EQ(Value(poll, world.root, world.bob, vcTotal), 1100);
    // The game's own poll is left as it was.
    EXPECT_DOUBLE_EQ(Value(*ann().generalPoll, world.n2, world.bob, vcTotal), 100);
}

TEST_F(Prediction, WithoutSupportBelowVotesFollowTheVoteBaseOrShareAlike)
{
    TPrediction prediction(game(), ann(), TPollView::General);
    TPredictedVotes votes;
    votes.candidates = {world.cy};
    votes.decided = {300};
    votes.undecided = {0};
    // Cy has no support anywhere: N1 (250 voters) and N2 (350) share by their bases.
    prediction.Commit(world.north, votes);
    // The base counts decided and undecided voters of any candidate: 200 + 50 in N1, and 100 more
    // for Bob in N2. Cy's 300 votes therefore split into 125 and 175.
    EXPECT_DOUBLE_EQ(Value(prediction.Poll(), world.n1, world.cy, vcTotal), 300.0 * 250 / 600);
    EXPECT_DOUBLE_EQ(Value(prediction.Poll(), world.n2, world.cy, vcTotal), 300.0 * 350 / 600);

    // An empty region (no voters, no support) shares alike rather than dividing by nothing.
    TPrediction empty(game(), ann(), TPollView::General);
    // A second prediction, since the first already holds Cy's votes, which would count as support
    // below.
    for (TPoliticalUnit* leaf : {world.n1, world.n2}) empty.Poll().EditPercentages(leaf)->Clear();
    // The region's sums have to be rebuilt before the commit, or they would still show the voters
    // just cleared from its districts.
    empty.Poll().RollUpUnit(world.north);
    empty.Commit(world.north, votes);
    EXPECT_DOUBLE_EQ(Value(empty.Poll(), world.n1, world.cy, vcTotal), 150);
    EXPECT_DOUBLE_EQ(Value(empty.Poll(), world.n2, world.cy, vcTotal), 150);
}

}  // namespace
