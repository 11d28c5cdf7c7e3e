/**
 * @file A human player's crusaders: the creation list with its bonus lines, the PIP and CP checks of a
 * creation (undone when the CPs run short) and stopping a creation with everything given back.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "data/activities/crusader.h"
#include "data/activities/hq.h"
#include "data/entities/relations.h"
#include "engine/crusader_work.h"
#include "support/recording_sink.h"
#include "support/test_world.h"

namespace {

// Checks the orders a human player gives about crusaders: listing those on offer, starting and
// stopping a creation, and finding where one works. The fixture gives Able two crusaders and known
// stocks of 3 PIPs and 10 CPs, with a creation costing 2 CPs a turn. Starting takes the PIPs, then
// the CPs, and puts the crusader in creation; stopping gives both back. The list leaves out a
// crusader that is active or in creation.
class CrusaderWork : public ::testing::Test {
protected:
    void SetUp() override
    {
        game().settings.crusaderName = "Crusader";
        game().settings.crusaderCommandPointsPerTurnToCreate = 2;
        dot = Add("dot", "Dot Drum", 3, -1);
        // A bonus is a line of region name = points, listed with its sign: 2 as +2 and -1 as -1.
        dot->unitBonuses.Add("N2=2");
        dot->unitBonuses.Add("South=-1");
        eve = Add("eve", "Eve Elm", 2, 4);
        Pips(3);
        Cps(10);
    }
    // Assigns the crusader to Able by name and hands it to the game, which owns it. The returned
    // pointer stays good as more are added, since the list holds owning pointers and not the
    // crusaders themselves. Points of -1 are listed as "unl.", 4 as 4.
    TCrusader* Add(const std::string& id, const std::string& name, int pips, int points)
    {
        TStringList leaves;
        world.root->AddLeafNamesToList(leaves);
        auto made = std::make_unique<TCrusader>(leaves);
        made->id = id;
        made->name = name;
        made->owner = world.ann->name;
        made->politicalPointsCost = pips;
        made->turnsToMake = 3;
        made->daysLeft = points;
        made->barnstormingPower = 3;
        made->fundraisingPower = 1;
        made->spinPower = 2;
        game().crusaders.push_back(std::move(made));
        return game().crusaders.back().get();
    }
    TGameXml& game() { return world.game; }
    TPlayer& ann() { return *world.ann->player; }
    int Pips() const { return world.ann->relations->GetPIPs(world.ann); }
    // Sets the stock by adding the difference: from 3, a count of 2 adds -1. A negative reading is
    // taken as 0, so from -1 a count of 3 adds 3 and not 4.
    void Pips(int count) { world.ann->relations->AddPIPs(world.ann, count - std::max(Pips(), 0)); }
    // The total is fixed at 10, so what is left is set through the used figure: 1 left means 9
    // used.
    void Cps(int left)
    {
        ann().headquarters->cpsTotal = 10;
        ann().headquarters->cpsUsed = 10 - left;
    }
    int CpsLeft() const { return world.ann->player->headquarters->GetRemainingCPs(); }
    // The orders tell the player through what they return, never through a message box of their own.
    void TearDown() override { EXPECT_TRUE(sink->messages.empty()); }

    TTestWorld world;
    TCrusader* dot = nullptr;
    TCrusader* eve = nullptr;
    TScopedRecordingSink sink;
};

}  // namespace

// With Elm active the list holds Drum's own line and its two bonus lines. Once Elm is inactive
// again its line comes last, as it has no bonuses to follow it.
TEST_F(CrusaderWork, TheCreationListShowsEachCrusaderWithItsBonusesBelowIt)
{
    eve->active = true;
    const std::vector<TCrusaderLine> lines = CrusaderCreationLines(game(), ann());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, "Dot Drum   (3/1/2)   PIPs : 3   Turns To Make : 3   Crusader Points : unl.");
    EXPECT_EQ(lines[1].text, "  N2 Barnstorming +2");
    EXPECT_EQ(lines[2].text, "  South Barnstorming -1");
    for (const TCrusaderLine& line : lines) EXPECT_EQ(line.crusader, dot) << "a bonus line stands for the one above";
    eve->active = false;
    EXPECT_EQ(CrusaderCreationLines(game(), ann()).back().text,
              "Eve Elm   (3/1/2)   PIPs : 2   Turns To Make : 3   Crusader Points : 4");
}

// Drum costs 3 PIPs and 2 CPs. With enough of both, 3 and 10 become 0 and 8; with 1 CP the 3 PIPs
// are taken and then returned, so the player ends where it began.
TEST_F(CrusaderWork, ACreationTakesPipsThenCpsAndIsUndoneWithoutThem)
{
    struct Case {
        const char* name;
        int pips;
        int cps;
        TCrusaderCreation outcome;
        const char* message;
        int pipsAfter;
        int cpsAfter;
    };
    const Case cases[] = {
        {"exactly the PIPs it costs", 3, 10, TCrusaderCreation::Started, nullptr, 0, 8},
        {"a PIP short", 2, 10, TCrusaderCreation::TooFewPips, "Insufficient Political Influence Points to create Drum",
         2, 10},
        {"CPs short after the PIPs were taken", 3, 1, TCrusaderCreation::NotEnoughCps, "Not enough CPs!", 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pips(c.pips);
        Cps(c.cps);
        const TWorkResult<TCrusaderCreation> creation = StartCreatingCrusader(game(), ann(), *dot);
        EXPECT_EQ(creation.result, c.outcome);
        EXPECT_EQ(creation.notices, c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
        EXPECT_EQ(Pips(), c.pipsAfter);
        EXPECT_EQ(CpsLeft(), c.cpsAfter);
        EXPECT_EQ(game().GetCrusaderInCreation(&ann()), c.outcome == TCrusaderCreation::Started ? dot : nullptr);
        // Ends the creation that a successful case leaves behind, so that the next case starts
        // with none under way.
        StopCreatingCrusader(game(), ann());
    }
}

// The first stop returns what the start took, 3 PIPs and 2 CPs. The second finds nothing in
// creation and must not refund again, or the CPs left would pass 10.
TEST_F(CrusaderWork, StoppingACreationGivesThePipsAndTheTurnsCpsBack)
{
    ASSERT_EQ(StartCreatingCrusader(game(), ann(), *dot).result, TCrusaderCreation::Started);
    EXPECT_EQ(Pips(), 0);
    EXPECT_EQ(CpsLeft(), 8);
    EXPECT_TRUE(CrusaderCreationLines(game(), ann()).back().crusader == eve) << "in creation: no longer offered";
    StopCreatingCrusader(game(), ann());
    EXPECT_EQ(Pips(), 3);
    EXPECT_EQ(CpsLeft(), 10);
    EXPECT_EQ(game().GetCrusaderInCreation(&ann()), nullptr);
    StopCreatingCrusader(game(), ann());
    EXPECT_EQ(CpsLeft(), 10) << "nothing in creation, nothing given back";
}

// An empty work unit means not sent, and the home stands in for it. A name the map lacks gives no
// work region, while the shown region falls back to the home.
TEST_F(CrusaderWork, ACrusaderWorksAtHomeUntilSentAndNowhereWhenSentOffTheMap)
{
    // The day's work uses the work region; the crusaders screen names the shown one.
    struct Case {
        const char* name;
        TPoliticalUnit* home;
        const char* workUnit;
        TPoliticalUnit* region;
        TPoliticalUnit* shown;
    };
    const Case cases[] = {
        {"not sent anywhere: at home", world.south, "", world.south, world.south},
        {"sent to a region", world.south, "N2", world.n2, world.n2},
        {"sent to an aggregate", world.south, "North", world.north, world.north},
        {"not sent and without a home", nullptr, "", nullptr, nullptr},
        // No work there, nor anywhere; the screen still names where the crusader is: at home.
        {"sent to a region the map does not hold", world.south, "Atlantis", nullptr, world.south},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dot->homeUnit = c.home;
        dot->workUnit = c.workUnit;
        EXPECT_EQ(CrusaderWorkRegion(game(), *dot), c.region);
        EXPECT_EQ(CrusaderShownRegion(game(), *dot), c.shown);
    }
}

TEST_F(CrusaderWork, TheSpinBonusIsFivePointsAPowerAndTheAutomaticSwitchFlips)
{
    for (const auto& [power, bonus] : {std::pair{0, 0}, std::pair{1, 5}, std::pair{4, 20}}) {
        dot->spinPower = power;
        EXPECT_EQ(CrusaderSpinBonus(*dot), bonus) << "spin power " << power;
    }
    ToggleCrusaderAutomatic(*dot);
    EXPECT_TRUE(dot->automatic);
    ToggleCrusaderAutomatic(*dot);
    EXPECT_FALSE(dot->automatic);
}
