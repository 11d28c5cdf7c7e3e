/** @file The day's news steps: plank changes, momentum news, running out of money, skill drift, news effects and spies. */
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "data/activities/news.h"
#include "data/activities/spies.h"
#include "data/entities/election_event.h"
#include "data/entities/issue.h"
#include "data/entities/leader.h"
#include "data/entities/people.h"
#include "data/entities/percentages.h"
#include "data/entities/political_unit.h"
#include "data/entities/player.h"
#include "data/entities/relations.h"
#include "data/entities/seats.h"
#include "support/scripted_draws.h"
#include "support/test_world.h"

namespace {

// Runs single steps of the game's day on a small world and checks the summary lines, the headlines
// and the figures they change. Each test prepares leaders, regions or spies, calls a step directly
// and reads the results. Several script the random draws to try a chance just on either side of
// its limit: a percentage draw succeeds when it is below the chance in hundredths of a percent, so
// 20 % succeeds up to 1999. Summaries and the news box keep their contents between calls, so tests
// empty them to see one step alone.
class DailyNews : public ::testing::Test {
protected:
    void SetUp() override { world.GiveCampaign(); }
    TGameXml& game() { return world.game; }
    TLeader* Ann() const { return world.ann; }
    TPlayer* AnnPlayer() const { return world.ann->player; }
    std::vector<std::string> Headlines() const { return world.Headlines(); }

    TTestWorld world;
};

// Prepares a one-step move: the position is 5 against a starting position of 4, and the plank step
// judges the difference between the two. The 1.5 given to the issue scales the flip-flop chance.
class Planks : public DailyNews {
protected:
    void SetUp() override
    {
        DailyNews::SetUp();
        TTestWorld::SetRegionalIssue(world.root, "taxes", 1.5, 4.0, {});
        taxes = Ann()->FindPlatformIssue("taxes");
        taxes->position = 5;
        taxes->startingPosition = 4;
    }
    TIssue* taxes = nullptr;
};

// The first draw, 2000, just misses the 20 % for lost support in both cases. The second decides
// the story: 2999 falls under 30 % and 3000 does not. Either way the new position becomes the
// starting one, so a move is judged once.
TEST_F(Planks, AMoveMayCostSupportMakeAFlipFlopStoryOrGoUnnoticed)
{
    struct Case {
        std::deque<int> draws;
        std::vector<std::string> lines;
        std::vector<std::string> headlines;
    };
    const Case cases[] = {
        // A one-step move: 20 % for the base, then 1.5 x 20 = 30 % for a flip-flop.
        {{2000, 2999},
         {"Your plank position change has caused a negative news story."},
         {"Able Flip-Flops On Taxation Issue!"}},
        {{2000, 3000}, {"We have gotten away with changing our Taxation plank position!"}, {}},
    };
    for (const Case& c : cases) {
        // The step sets this to 5, so without the reset the second case would have no move to
        // judge.
        taxes->startingPosition = 4;
        AnnPlayer()->dailySummary.Clear();
        game().currentNewsBox->Clear();
        TScriptedDraws draws(c.draws);
        game().ProcessPlankChanges();
        EXPECT_EQ(TTestWorld::SummaryLines(AnnPlayer()), c.lines);
        EXPECT_EQ(Headlines(), c.headlines);
        EXPECT_EQ(taxes->startingPosition, 5);
        EXPECT_EQ(draws.Remaining(), 0);
    }
    // Moved and moved back: nothing to judge, nothing drawn.
    TScriptedDraws draws({77});
    game().ProcessPlankChanges();
    EXPECT_EQ(draws.Remaining(), 1);
}

// Able has 1.5 committed and 3.0 leaning points in N1, and the loss of 1 point is taken from the
// leaning ones. One point of the 100 voters is 1 voter, so 99 stay and 1 goes to Bob's leaning
// voters.
TEST_F(Planks, LostSupportComesFromTheLeaningColumnWhenTheCommittedOneIsThin)
{
    // Bob stands farthest from Ann on taxes, so he is the rival who gains.
    TIssue* bobsTaxes = world.bob->FindPlatformIssue("taxes");
    bobsTaxes->position = 1;
    // Equal to the position, so that Bob has made no move of his own, which would use up scripted
    // draws.
    bobsTaxes->startingPosition = 1;
    TSeats& seats = *TTestWorld::General(world.n1)->seats;
    seats.figures->AddVotes(1.5, Ann(), 0, true, -1, true);
    seats.figures->AddVotes(3.0, Ann(), 1, true, -1, true);
    seats.figures->AddVotes(95.5, world.bob, 0, true, -1, true);
    world.AddBlock(world.n1, Ann(), 1, 100);
    world.UpdateTotals();
    // The base roll, then in N1 r1 = 3 - random(3) = 1: the whole loss of 1 point to the rival's
    // leaning voters, and r2 = 2 ends the split; N2 and South have no figures and nothing to lose.
    TScriptedDraws draws({0, 2, 0});
    game().ProcessPlankChanges();
    EXPECT_EQ(Headlines(),
              (std::vector<std::string>{"Able Loses Base Support On Taxation Issue Due To Position Switch!"}));
    EXPECT_DOUBLE_EQ(world.n1->people->SumFor(Ann(), 1, nullptr), 99);
    EXPECT_DOUBLE_EQ(world.n1->people->SumFor(world.bob, 1, nullptr), 1);
}

// The limits are 5 and 10, and values right at them count. The series 5, 10, -5, -10 gives four
// stories; the second 10 and the closing 12 add nothing, as the Big Mo' has already been reported.
// The summaries carry just the two big ones, told as "we" to Able's player and by name to the
// rival.
TEST_F(DailyNews, MomentumNewsComesOnceEachWithTheBoundsIncluded)
{
    game().settings.momentumForBigMo = 10;
    game().settings.momentumForMediumMo = 5;
    std::vector<std::string> headlines;
    for (double m : {5.0, 10.0, 10.0, -5.0, -10.0, 12.0}) {
        for (TPoliticalUnit* leaf : {world.n1, world.n2, world.south}) leaf->issues->SetLocalMomentum(Ann(), m);
        game().currentNewsBox->Clear();
        game().ReportBigMomentum();
        game().ReportCollapse();
        game().ReportMomentum();
        game().ReportNegativeMomentum();
        for (const std::string& headline : Headlines()) headlines.push_back(headline);
    }
    EXPECT_EQ(headlines, (std::vector<std::string>{"Able has momentum!", "Able has the Big Mo'!",
                                                   "Able has negative momentum", "Able campaign in collapse!"}));
    EXPECT_EQ(TTestWorld::SummaryLines(AnnPlayer()),
              (std::vector<std::string>{"We have the Big Mo' (Big Momentum)!",
                                        "Our campaign is in collapse (Big Negative Momentum)!"}));
    EXPECT_EQ(TTestWorld::SummaryLines(world.bob->player),
              (std::vector<std::string>{"Able has achieved Big Mo' (Big Momentum).",
                                        "Able's campaign is in collapse (Big Negative Momentum)."}));
}

// Funds of 0 are not yet out of money; -1 is. The first day below zero brings the notice, the
// headline and the halts, the next day the halts alone.
TEST_F(DailyNews, OutOfMoneyIsReportedOnceAndTheHaltsComeEveryDay)
{
    Ann()->startingFunds = 1000;
    TOnBallot* entry = TTestWorld::PrimaryEntry(world.n1, Ann());
    const std::vector<std::string> halts = {"All ads running are halted!", "All private polling halted!"};
    Ann()->funds = 0;
    game().ProcessOutOfFunds();
    EXPECT_TRUE(TTestWorld::SummaryLines(AnnPlayer()).empty());

    Ann()->funds = -1;
    // A running poll, to show that the halt switches it off and does not just announce it.
    entry->pollingActive = true;
    game().ProcessOutOfFunds();
    std::vector<std::string> first = {"Our campaign is out of money!"};
    first.insert(first.end(), halts.begin(), halts.end());
    EXPECT_EQ(TTestWorld::SummaryLines(AnnPlayer()), first);
    EXPECT_EQ(Headlines(), (std::vector<std::string>{"Able's Campaign Out Of Funds!"}));
    EXPECT_FALSE(entry->pollingActive);
    AnnPlayer()->dailySummary.Clear();
    game().ProcessOutOfFunds();
    EXPECT_EQ(TTestWorld::SummaryLines(AnnPlayer()), halts);

    // A computer player with two days to go is not told, and never makes the news.
    world.bob->player->controller = TController::Computer;
    world.bob->startingFunds = 1000;
    world.bob->funds = -1;
    game().currentDate = IncDay(game().settings.electionDay, -2);
    game().ProcessOutOfFunds();
    EXPECT_EQ(TTestWorld::SummaryLines(world.bob->player), halts);
    EXPECT_EQ(Headlines().size(), 1u);
}

// A day takes 1 from the progress before a rise is judged. From 2/61 it falls to 60, enough for
// level 3 with 10; at 3/0 there is nothing left to take, so the level drops to 2 with 50. Level 1
// can't drop. At the top level, 7 for familiarity and 5 for debating, progress is held to 160 and
// 120, so 125 becomes 120.
TEST_F(DailyNews, SkillsFadeWithoutPracticeWithinTheirLevels)
{
    struct Case {
        bool familiarity;
        int level, progress;
        int newLevel, newProgress;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {true, 3, 0, 2, 50, {"Your Issue Familiarity has decreased."}},
        {true, 1, 0, 1, 0, {}},
        {true, 3, 5, 3, 4, {"You are becoming out of touch with the issues. You should do Issue Knowledge soon."}},
        {true, 2, 61, 3, 10, {"Your Issue Familiarity has increased! (2 to 3)"}},
        {true, 7, 161, 7, 160, {}},
        {false, 3, 0, 2, 50, {"Your Debating Skill has decreased."}},
        {false, 4, 101, 5, 10, {"Your Debating Skill has increased! (4 to 5)"}},
        {false, 5, 121, 5, 120, {}},
        {false, 5, 125, 5, 120, {}},
    };
    auto plank = std::make_unique<TIssue>();
    plank->id = "issue_familiarity";
    TIssue* familiarityPlank = plank.get();
    Ann()->AddPlatformIssue(std::move(plank));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.familiarity ? "familiarity " : "debating ") << c.level << "/"
                                        << c.progress);
        int& level = c.familiarity ? Ann()->issue_familiarity : Ann()->debating;
        int& progress = c.familiarity ? Ann()->issueFamiliarityProgress : Ann()->debatingProgress;
        level = c.level;
        progress = c.progress;
        AnnPlayer()->dailySummary.Clear();
        if (c.familiarity)
            game().DriftIssueFamiliarity();
        else
            game().DriftDebatingSkill();
        EXPECT_EQ(level, c.newLevel);
        EXPECT_EQ(progress, c.newProgress);
        EXPECT_EQ(TTestWorld::SummaryLines(AnnPlayer()), c.lines);
    }
    // The platform's entry follows the familiarity level and is never a plank change.
    EXPECT_EQ(familiarityPlank->position, 7);
    // Equal to the position, so the plank step finds no difference to judge. The 7 is the level
    // the last familiarity case left, and the debating cases after it do not touch it.
    EXPECT_EQ(familiarityPlank->startingPosition, 7);
}

// The figure needed grows by 20 a level, from 40 at level 1. Because of the day's decay, 40
// becomes 39 and the level stays, while 41 becomes 40 and the level rises to 2.
TEST_F(DailyNews, ASkillRisesOnceItsProgressPassesTheFigureTheScreensShow)
{
    // The screens show "progress/needed"; the day's decay takes a point before the rise is judged.
    struct Case {
        int level;
        int needed;
    };
    const Case cases[] = {{1, 40}, {2, 60}, {3, 80}, {4, 100}};
    for (const bool familiarity : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << (familiarity ? "familiarity " : "debating ") << c.level);
            EXPECT_EQ(SkillProgressNeeded(c.level), c.needed);
            int& level = familiarity ? Ann()->issue_familiarity : Ann()->debating;
            int& progress = familiarity ? Ann()->issueFamiliarityProgress : Ann()->debatingProgress;
            for (const auto& [before, risen] : {std::pair{c.needed, false}, std::pair{c.needed + 1, true}}) {
                level = c.level;
                progress = before;
                if (familiarity)
                    game().DriftIssueFamiliarity();
                else
                    game().DriftDebatingSkill();
                EXPECT_EQ(level, risen ? c.level + 1 : c.level) << "from " << before;
            }
        }
    }
}

// A story's weight times 10 % is its chance to move a leaf by 1 point in the direction of its
// spin. Weight 3 gives 30 %, so 2999 moves N1 while 3000 leaves N2 and South as they were.
TEST_F(DailyNews, StoriesMoveTheRegionsByTheirWeightAndOnlyGoodOnesMakeACandidateKnown)
{
    TIssue* n1 = TTestWorld::SetRegionalIssue(world.n1, "taxes", 2.0, 4.0, {Ann()});
    TIssue* n2 = TTestWorld::SetRegionalIssue(world.n2, "taxes", 2.0, 4.0, {Ann()});
    TIssue* south = TTestWorld::SetRegionalIssue(world.south, "taxes", 2.0, 4.0, {Ann()});
    TIssue* taxes = game().FindIssue("taxes");
    TNewsBox& box = *game().currentNewsBox;
    box.AddStory(AnnPlayer(), taxes, 3, 1, "weight 3", TStoryKind::General);
    box.AddStory(AnnPlayer(), taxes, 3, 0, "spin 0", TStoryKind::General);
    box.AddStory(AnnPlayer(), nullptr, 2, 1, "no issue", TStoryKind::General);
    box.AddStory(nullptr, taxes, 3, 1, "nobody's", TStoryKind::General);
    // Weight 3 rolls once per leaf at 30 %; spin 0 rolls at 0 %; the others roll nothing.
    TScriptedDraws draws({2999, 3000, 3000, 0, 0, 0, 77});
    game().ApplyNewsToRegions();
    EXPECT_EQ(draws.Remaining(), 1);
    EXPECT_DOUBLE_EQ(n1->GetLeaderMomentum(Ann()), 1);
    EXPECT_DOUBLE_EQ(n2->GetLeaderMomentum(Ann()), 0);
    EXPECT_DOUBLE_EQ(south->GetLeaderMomentum(Ann()), 0);

    game().ApplyNewsToHowWellKnown();
    // The good stories of weight 3 and 2 count, the latter even without an issue; the one with
    // spin 0 and the one without a player add nothing.
    EXPECT_EQ(Ann()->howWellKnownProgress, 3 + 2);

    box.Clear();
    box.AddStory(AnnPlayer(), taxes, 15, -1, "weight -15", TStoryKind::General);
    // Takes away the point N1 gained above, so that the fall is measured from 0 in each leaf.
    n1->SetLeaderMomentum(Ann(), 0);
    // Weight 15 makes 150 %: one roll at 100 %, which even 9999 passes, then one at 50 %. N1 draws
    // 4999 and falls by 2; N2 and South draw 5000 and fall by 1.
    TScriptedDraws more({9999, 4999, 9999, 5000, 9999, 5000});
    game().ApplyNewsToRegions();
    EXPECT_DOUBLE_EQ(n1->GetLeaderMomentum(Ann()), -2);
    EXPECT_DOUBLE_EQ(n2->GetLeaderMomentum(Ann()), -1);
    EXPECT_DOUBLE_EQ(south->GetLeaderMomentum(Ann()), -1);
}

// Changes the order, number or ids of N1's issue entries, posts one sure story for each issue and
// compares each entry's momentum with what the lookup by id predicts. An issue without an entry
// moves nothing; of two entries with one id, just the one the lookup returns moves.
TEST(DailyNewsLayouts, AStoryMovesTheEntryAFindByItsIdGivesInASeatOfAnyLayout)
{
    // The stories read a seat's entries by place where they follow the nation's: every other
    // layout must still move the entry a find by id gives, and no other.
    const struct Layout {
        const char* what;
        std::function<void(std::vector<std::unique_ptr<TIssue>>&)> apply;
    } layouts[] = {
        {"as the nation's", [](auto&) {}},
        {"the first two swapped", [](auto& entries) { std::swap(entries[0], entries[1]); }},
        {"the first issue missing", [](auto& entries) { entries.erase(entries.begin()); }},
        {"the last issue missing", [](auto& entries) { entries.pop_back(); }},
        {"a first entry repeating the second's id", [](auto& entries) { entries[0]->id = "health"; }},
        {"a second entry repeating the first's id", [](auto& entries) { entries[1]->id = "taxes"; }},
    };
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.what);
        // A fresh world for each layout, as a layout changes the seat's entries for good.
        TTestWorld world;
        world.GiveCampaign();
        TPoliticalUnitIssues& seat = *world.n1->issues;
        layout.apply(seat.entries);
        for (const auto& entry : seat.entries) entry->SetOrAddLeaderMomentum(world.ann, 0.0);
        // A power of 10 rolls once, and always moves.
        for (TIssue* issue : {world.taxes, world.health, world.honesty})
            world.game.currentNewsBox->AddStory(world.ann->player, issue, 10, 1, issue->id.Text(), TStoryKind::General);
        // Built from the seat's own lookup, so it holds for repeated ids too. With taxes missing,
        // the entries for health and honesty expect 1 each.
        std::vector<double> expected(seat.entries.size(), 0.0);
        for (TIssue* issue : {world.taxes, world.health, world.honesty})
            for (std::size_t j = 0; j < seat.entries.size(); ++j)
                if (seat.entries[j].get() == seat.FindIssue(issue->id)) expected[j] += 1.0;
        world.game.ApplyNewsToRegions();
        std::vector<double> moved;
        for (const auto& entry : seat.entries) moved.push_back(entry->GetLeaderMomentum(world.ann));
        EXPECT_EQ(moved, expected);
    }
}

// Two spies are sent to the same rival. Over three failed days the first one's chance goes 2, 4, 6
// while the second's stays at 1, so one spy tries at a time.
TEST_F(DailyNews, OnePendingSpyTriesEachDayAndCaughtSpiesAreEachChargedAndReported)
{
    game().settings.spyRelationsCostWhenCaught = 20;
    game().settings.spyCaughtChancePerDay = 50;
    AnnPlayer()->spies = std::make_unique<SpiesBox>(300);
    SpiesBox& spies = *AnnPlayer()->spies;
    spies.AddSpy(world.bob->player);
    spies.AddSpy(world.bob->player);
    std::vector<int> chances;
    {
        TScriptedDraws draws({9999, 9999, 9999});
        for (int day = 0; day < 3; ++day) {
            game().ProgressSpies();
            chances.push_back(spies.GetSpy(0)->chance);
        }
    }
    EXPECT_EQ(chances, (std::vector<int>{2, 4, 6}));
    EXPECT_EQ(spies.GetSpy(1)->chance, 1);

    AnnPlayer()->dailySummary.Clear();
    // Two draws a spy: 0 catches the first and 0 makes a scandal; 0 catches the second and 9999
    // makes none.
    TScriptedDraws draws({0, 0, 0, 9999});
    game().ProcessSpiesCaught();
    EXPECT_EQ(spies.GetSpyCount(), 0);
    // Each caught spy costs the 300 the box was made with, and the charge may take the funds below
    // zero.
    EXPECT_DOUBLE_EQ(Ann()->funds, -600);
    const std::string caught = "One of our Baker spies has been caught!Causes relations to decrease by 20.";
    EXPECT_EQ(TTestWorld::SummaryLines(AnnPlayer()),
              (std::vector<std::string>{caught, "Our spy has caused a scandal!", caught,
                                        "No scandal caused by spy being caught."}));
    EXPECT_EQ(TTestWorld::SummaryLines(world.bob->player).size(), 2u);
    EXPECT_EQ(Ann()->relations->GetRelation(world.bob->player), 10);
    EXPECT_EQ(Headlines(), (std::vector<std::string>{"Spy Caught By Baker Campaign!"}));
    EXPECT_EQ(game().currentNewsBox->GetStory(0)->kind, TStoryKind::Scandal);
}

}  // namespace
