/** @file The daily creation and upgrade tasks: strength upgrades, polling set-up, footsoldiers, ballot drives and research. */
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "data/activities/research.h"
#include "data/entities/election_event.h"
#include "data/entities/leader.h"
#include "data/entities/player.h"
#include "support/scripted_draws.h"
#include "support/test_world.h"

namespace {

// Runs the engine's daily task methods on a small campaign and checks the summary lines, money and
// progress they leave behind. Each test switches work on by setting fields of a leader or a ballot
// entry, calls the task once per day, and clears the summaries in between so that a day's lines
// stand alone. The last test follows several scandal projects over ten days, feeding every roll
// from a script.
class Tasks : public ::testing::Test {
protected:
    void SetUp() override
    {
        world.GiveCampaign();
        game().settings.currencySymbol = "$";
        game().settings.upgradeCostPerTime = 100;
        // Ample for every cost charged in these tests, so work goes unpaid only where a test sets
        // the funds to 0 itself.
        Ann()->funds = 1e6;
    }
    TGameXml& game() { return world.game; }
    TLeader* Ann() const { return world.ann; }
    TPlayer* AnnPlayer() const { return world.ann->player; }
    // The game's date does not move; a new day here means only that each player's summary is empty
    // again. Without it, lines from earlier calls would show up in the next comparison.
    void NextDay()
    {
        for (const auto& player : game().players) player->dailySummary.Clear();
    }

    TTestWorld world;
};

TEST_F(Tasks, EachStrengthUpgradeHasItsCategoryAndTexts)
{
    // Pointers to members let one loop drive every kind of upgrade: the task to call, the strength
    // it raises, the expense category it is booked under and the name it uses in the summary.
    struct Kind {
        void (TGameXml::*upgrade)();
        double TLeader::*strength;
        const char* category;
        const char* title;
    };
    // The position of a row is also its index in strengthUpgrades, so the rows must keep this
    // order; swapping two would start one upgrade and call the task of another.
    const Kind kinds[] = {
        {&TGameXml::UpgradeCommandStrength, &TLeader::command_strength, "Command Strength - Create",
         "Command Strength"},
        {&TGameXml::UpgradeStrategicStrength, &TLeader::strategic_strength, "Strategic Strength - Create",
         "Strategic Strength"},
        {&TGameXml::UpgradeAdStrength, &TLeader::ads_strength, "Ad Strength - Create", "Ad Strength"},
        {&TGameXml::UpgradeSpinStrength, &TLeader::spin_strength, "Spin Strength - Create", "Spin Strength"},
        {&TGameXml::UpgradeFundraisingStrength, &TLeader::fundraising_strength, "Fundraising Strength - Create",
         "Fundraising Strength"},
        {&TGameXml::UpgradeResearchStrength, &TLeader::research_strength, "Research Strength - Create",
         "Research Strength"},
        {&TGameXml::UpgradePollingStrength, &TLeader::polling_strength, "Polling Strength - Create",
         "Polling Strength"},
        {&TGameXml::UpgradeGroundStrength, &TLeader::ground_strength, "Ground Strength - Create", "Ground Strength"},
    };
    // With one unit of time per level, level 1 needs a single point, so the first call completes
    // the work and the second raises the strength.
    game().settings.upgradeTime = 1;
    for (std::size_t k = 0; k < std::size(kinds); ++k) {
        const Kind& kind = kinds[k];
        SCOPED_TRACE(kind.title);
        // The values are the in-progress flag, the points added per day and the progress so far.
        Ann()->strengthUpgrades[k] = {true, 1, 0};
        NextDay();
        (game().*kind.upgrade)();
        EXPECT_EQ(TTestWorld::SummaryLines(AnnPlayer()),
                  (std::vector<std::string>{std::string(kind.title) + " to level 1 is 1/1. (cost $ 100)"}));
        // Expenses are booked as negative amounts and read back as text.
        EXPECT_EQ(AnnPlayer()->expenses.Values(kind.category), "-100");
        NextDay();
        (game().*kind.upgrade)();
        EXPECT_EQ(TTestWorld::SummaryLines(AnnPlayer()),
                  (std::vector<std::string>{std::string(kind.title) + " level increased to 1!"}));
        EXPECT_DOUBLE_EQ(Ann()->*kind.strength, 1.0);
        // The rise also clears the flag and the daily points, so the finished upgrade does not
        // carry on the next day.
        EXPECT_FALSE(Ann()->strengthUpgrades[k].inProgress);
        EXPECT_EQ(Ann()->strengthUpgrades[k].pointsPerDay, 0);
    }
}

// Level 3 at 4 units of time per level needs 3 x 4 = 12 points. At 3 points a day that takes four
// days, each charged 3 x 100 = 300, and the fifth day raises the level without a charge: 1200 in
// all.
TEST_F(Tasks, AnUpgradeIsChargedOnEveryDayBeforeItRisesAndAdvancesWithoutMoney)
{
    game().settings.upgradeTime = 4;
    Ann()->command_strength = 2;
    Ann()->strengthUpgrades[0] = {true, 3, 0};
    std::vector<std::string> lines;
    for (int day = 1; day <= 5; ++day) {
        NextDay();
        game().UpgradeCommandStrength();
        for (const std::string& line : TTestWorld::SummaryLines(AnnPlayer())) lines.push_back(line);
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"Command Strength to level 3 is 3/12. (cost $ 300)",
                                               "Command Strength to level 3 is 6/12. (cost $ 300)",
                                               "Command Strength to level 3 is 9/12. (cost $ 300)",
                                               "Command Strength to level 3 is 12/12. (cost $ 300)",
                                               "Command Strength level increased to 3!"}));
    EXPECT_DOUBLE_EQ(Ann()->funds, 1e6 - 1200);

    // Without money the work goes on, unpaid and unreported.
    Ann()->funds = 0;
    // Starts a new upgrade from zero progress, because the first one was finished and cleared by
    // the loop above.
    Ann()->strengthUpgrades[0] = {true, 3, 0};
    NextDay();
    game().UpgradeCommandStrength();
    EXPECT_TRUE(TTestWorld::SummaryLines(AnnPlayer()).empty());
    // A full day's 3 points are added although nothing could be paid, and the funds stay at 0
    // instead of going negative.
    EXPECT_EQ(Ann()->strengthUpgrades[0].progress, 3);
    EXPECT_DOUBLE_EQ(Ann()->funds, 0);
}

// Polling reports five days of progress and goes live only on the sixth call, when the set-up flag
// gives way to the active one.
TEST_F(Tasks, PollingTakesFiveDaysToSetUpAndFootsoldiersStopAtFive)
{
    TOnBallot* entry = TTestWorld::PrimaryEntry(world.n1, world.ann);
    entry->pollingSetUp = true;
    std::vector<std::string> lines;
    for (int day = 1; day <= 6; ++day) {
        NextDay();
        game().ProgressPolling();
        for (const std::string& line : TTestWorld::SummaryLines(AnnPlayer())) lines.push_back(line);
    }
    EXPECT_EQ(lines,
              (std::vector<std::string>{"Polling is 1/5 in N1.", "Polling is 2/5 in N1.", "Polling is 3/5 in N1.",
                                        "Polling is 4/5 in N1.", "Polling is 5/5 in N1.",
                                        "N1 polling complete! Now tracking results on a turn by turn basis ..."}));
    EXPECT_TRUE(entry->pollingActive);
    EXPECT_FALSE(entry->pollingSetUp);

    game().settings.groundTurnsToCreate = 1;
    game().settings.groundCostPerTurn = 50;
    // Starting at the top level shows the cap: the work is still charged and announced as going to
    // 6, but the level reported and stored at the end is 5.
    entry->groundLevel = 5;
    entry->groundOperation = true;
    NextDay();
    game().UpgradeFootsoldiers();
    // Called twice with no NextDay in between, so the progress line and the completion line land
    // in the same summary.
    game().UpgradeFootsoldiers();
    EXPECT_EQ(TTestWorld::SummaryLines(AnnPlayer()),
              (std::vector<std::string>{"Footsoldiers to 6 is 1/1 in N1. (cost $ 50)",
                                        "Footsoldiers increased to 5 in N1."}));
    EXPECT_EQ(entry->groundLevel, 5);
}

TEST_F(Tasks, TheDaysTasksReachEveryEntryWithWorkOfTheirs)
{
    // A primary entry of Ann's and a general entry of Bob's, each with one kind of work at a time.
    struct Case {
        // Names the kind of work for the trace, the flag that switches it on and the counter that
        // a day's work should move.
        const char* what;
        bool TOnBallot::*flag;
        int TOnBallot::*progress;  // none: the flag is only cleared
    };
    const Case cases[] = {
        {"polling", &TOnBallot::pollingSetUp, &TOnBallot::pollingProgress},
        {"targeting", &TOnBallot::targeting, &TOnBallot::targetingProgress},
        {"organisation", &TOnBallot::strengthUpgrade, &TOnBallot::strengthUpgradeProgress},
        {"footsoldiers", &TOnBallot::groundOperation, &TOnBallot::groundProgress},
        {"watchlist", &TOnBallot::watchlistAdded, nullptr},
    };
    // Five turns keep targeting and footsoldiers from finishing in a day, so the counters can be
    // read as exactly 1 after one pass.
    game().settings.targetingTurnsToCreate = 5;
    game().settings.groundTurnsToCreate = 5;
    // Two entries of different kinds, regions and players show that the daily pass is not limited
    // to one race or one candidate.
    TOnBallot* primary = TTestWorld::PrimaryEntry(world.n2, world.ann);
    TOnBallot* general = TTestWorld::GeneralEntry(world.south, world.red);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (TOnBallot* entry : {primary, general}) entry->*c.flag = true;
        NextDay();
        game().ProgressCreationTasks();
        for (TOnBallot* entry : {primary, general}) {
            if (c.progress)
                EXPECT_EQ(entry->*c.progress, 1);
            else
                EXPECT_FALSE(entry->*c.flag);
            // Switching the flag off again keeps this kind of work from running on during the
            // later cases.
            entry->*c.flag = false;
        }
    }
}

// The drive belongs to blue's general entry, so Ann and Cy both hear of it while Bob, the red
// candidate, does not.
TEST_F(Tasks, APartyBallotDriveReportsToEveryCandidateOfTheParty)
{
    TOnBallot* entry = TTestWorld::GeneralEntry(world.n2, world.blue);
    entry->onBallot = false;
    entry->ballotDrive = true;
    // Two points at one a day: the first call reports 1/2, and the second reaches 2 and puts the
    // party on the ballot at once, with no 2/2 line and no extra day.
    entry->pointsRequired = 2;
    game().ProgressBallotAccess();
    for (TLeader* leader : {world.ann, world.cy})
        EXPECT_EQ(TTestWorld::SummaryLines(leader->player),
                  (std::vector<std::string>{"Party ballot progress is 1/2 for N2."}));
    EXPECT_TRUE(TTestWorld::SummaryLines(world.bob->player).empty());
    NextDay();
    game().ProgressBallotAccess();
    for (TLeader* leader : {world.ann, world.cy})
        EXPECT_EQ(TTestWorld::SummaryLines(leader->player), (std::vector<std::string>{"Party is on ballot in N2!"}));
    EXPECT_TRUE(entry->onBallot);
    EXPECT_FALSE(entry->ballotDrive);
    // An entry without a drive is left alone.
    NextDay();
    game().ProgressBallotAccess();
    EXPECT_TRUE(TTestWorld::SummaryLines(AnnPlayer()).empty());
}

}  // namespace

namespace {

// Ten days of scandal research on rivals of low and high scandal potential. A project's chance
// starts at 1 % and, on each day its find fails, grows by one only when a second roll of
// 10 x the researcher's research strength + 25 x (the target's corruption - 3) percent succeeds;
// the percentages below are that formula worked out. Every find fails here; the growth rolls
// draw the same ten values for every project.
TEST_F(Tasks, ScandalResearchGrowsByTheResearchersStrengthAndTheTargetsCorruption)
{
    // A second red candidate gives Ann another rival, so each project has a target of its own and
    // can have its own corruption value.
    TLeader* dee = world.AddCandidate(world.red, "Dee", "Dunn");
    struct TProject {
        const char* what;
        TLeader* researcher;
        TLeader* target;
        TPoliticalUnit* unit;
        int strength, corruption;
        int percent;  // 10 x strength + 25 x (corruption - 3)
        // The chance expected after each of the ten days, starting from 1 before the first.
        int chances[10];
    };
    const TProject projects[] = {
        // The researcher's projects roll in the order they were started, the players in player order.
        {"low potential", Ann(), world.bob, world.n1, 3, 1, -20, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {"two, as the shipped Prime Minister", Ann(), dee, world.n2, 3, 2, 5, {2, 3, 4, 4, 4, 4, 4, 4, 4, 5}},
        {"high potential", Ann(), world.cy, world.south, 3, 5, 80, {2, 3, 4, 5, 6, 7, 8, 8, 8, 9}},
        {"a weak researcher", world.bob, Ann(), world.n1, 1, 4, 35, {2, 3, 4, 5, 6, 6, 6, 6, 6, 7}},
    };
    // A growth roll succeeds when the draw is below the percentage times 100. At 5 percent the
    // limit is 500, so 0, 450 and 499 raise the chance to 4, 500 and the larger draws fail, and
    // the closing 100 makes it 5. The values sit on both sides of the limits 500, 3500 and 8000.
    const int growthDraws[10] = {0, 450, 499, 500, 3400, 3500, 7999, 8000, 9999, 100};
    std::vector<TBreakthrough*> started;
    for (const TProject& p : projects) {
        // These values stay on the leaders once set, so rows that share a researcher must give the
        // same strength, as Ann's three do with 3.
        p.researcher->research_strength = p.strength;
        p.target->corruption = p.corruption;
        started.push_back(p.researcher->player->research->StartProject(world.taxes, p.target->player,
                                                                       TResearchKind::Scandal, p.unit));
    }
    // Each project takes two draws a day, the failing find and then the growth roll, which makes
    // eight per day. Even the project at -20 percent uses up its growth draw, so the script stays
    // in step for the projects after it.
    for (int day = 0; day < 10; ++day) {
        TScriptedDraws draws;
        for (std::size_t k = 0; k < std::size(projects); ++k) {
            draws.Push(ChanceNo);
            draws.Push(growthDraws[day]);
        }
        game().CompleteResearch();
        EXPECT_EQ(draws.Remaining(), 0);
        for (std::size_t k = 0; k < std::size(projects); ++k) {
            SCOPED_TRACE(std::string(projects[k].what) + ", day " + std::to_string(day + 1));
            // As each find fails, the project must still be open, and only its chance may have
            // moved.
            EXPECT_EQ(started[k]->status, TResearchStatus::BeingResearched);
            EXPECT_EQ(started[k]->chance, projects[k].chances[day]);
        }
    }
}

}  // namespace
