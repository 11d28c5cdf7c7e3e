/** @file The crusaders' day: barnstorming and fundraising where they were sent, running out of days, automatic orders. */
#include <deque>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/activities/crusader.h"
#include "data/entities/election_event.h"
#include "platform/string_list.h"
#include "support/scripted_draws.h"
#include "support/trail_world.h"

namespace {

using enum TCrusaderActivity;

// Sets up one active crusader working for Ann in the trail world and runs its days with scripted
// random draws. The first test sends it to N2 for a single day per table row and compares money,
// orders, remaining days and summary lines with the row. The second leaves the orders to the
// engine, calling MoveAutomaticCrusaders before RunSurrogates each day, because a day's work uses
// up the orders it was given. The tests reach the crusader through a borrowed pointer while the
// game owns it.
class Surrogates : public ::testing::Test, public TTrailWorld {
protected:
    Surrogates()
    {
        game().settings.crusaderName = "Crusader";
        game().settings.crusaderBarnstormCost = 100.0;
        game().settings.crusaderBarnstormsWithoutPenalty = 3;
        TStringList leaves;
        world.root->AddLeafNamesToList(leaves);
        auto made = std::make_unique<TCrusader>(leaves);
        made->id = "dot";
        made->name = "Dot Drum";
        made->owner = ann()->name;
        made->active = true;
        made->homeUnit = world.n1;
        made->homeUnitId = "N1";
        // A crusader that runs out of days gets this number back in daysLeft as it is stood down,
        // which is why the stopped rows below expect 5.
        made->lastsForDays = 5;
        made->barnstormingPower = 3;
        made->fundraisingPower = 1;
        // Taken before the move on the next line, which empties the local pointer and gives the
        // crusader to the game.
        crusader = made.get();
        game().crusaders.push_back(std::move(made));
    }

    TCrusader* crusader = nullptr;
};

// One barnstorm by the crusader, every roll of the event scripted: the slot's roll succeeds, nothing else happens.
const std::deque<int> QuietSuccessfulBarnstorm = {ChanceYes, 0, ChanceNo, ChanceNo, 0, ChanceNo, ChanceNo};

TEST_F(Surrogates, ACrusadersDay)
{
    const std::string barnstormed =
        "Successful barnstorming for Crusader Dot Drum (BLU) on Taxation in N2! +1 to Able's momentum";
    const std::string stopped =
        "Used all Surrogate Points for Dot Drum - has stopped active work as a Crusader for us!";
    // One row holds the state before the day, the draws it uses up and the state after it. A
    // daysLeft of -1 stands for no limit and is still -1 after a day's work.
    struct Case {
        const char* name;
        TCrusaderActivity activity;
        double funds;
        int daysLeft;
        std::deque<int> draws;
        double fundsAfter;
        TCrusaderActivity activityAfter;
        int daysAfter;
        bool active;
        std::vector<std::string> summary;
        // Equal to the value every row starts from, so only a row whose work lowers the potential
        // has to name a figure, as fundraising does with 95.
        int potentialAfter = 100;
    };
    // A barnstorm costs 100, so 500 becomes 400 and a day is used up. With no money nothing is
    // rolled and both the orders and the day are kept. Fundraising needs no money: it brings in
    // 12.6, reported as 13, and its one day drops to nothing, so the crusader is stood down the
    // same day.
    const std::vector<Case> cases = {
        // Power 3 + organisation 1: one roll at 40 %.
        {"barnstorming", Barnstorming, 500, 2, QuietSuccessfulBarnstorm, 400, Resting, 1, true, {barnstormed}},
        {"barnstorming without money keeps its orders", Barnstorming, 0, 2, {}, 0, Barnstorming, 2, true, {}},
        {"barnstorming with no days left", Barnstorming, 500, 0, {}, 500, Barnstorming, 5, false, {stopped}},
        // (30 + 5) x 0.09 x 0.02 x 1000 = 63, then a tenth x (1 + 1) of it.
        {"fundraising on its last day, without money", Fundraising, 0, 1, {0, 0, ChanceNo, 50}, 12.6, Resting, 5,
         false, {"Dot Drum fundraising brought in $ 13.", stopped}, 95},
        {"without a limit it never runs out", Barnstorming, 500, -1, QuietSuccessfulBarnstorm, 400, Resting, -1, true,
         {barnstormed}},
    };
    // The rows share one crusader and one game, so everything an earlier row may have changed is
    // set again before the day is run.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player()->dailySummary.Clear();
        ann()->funds = c.funds;
        ann()->fundraising_strength = 10.0;
        crusader->active = true;
        crusader->activity = c.activity;
        crusader->workUnit = "N2";
        crusader->daysLeft = c.daysLeft;
        crusader->ResetTimesBarnstormed(0);
        game().GetOnBallot(player(), world.n2)->fundraisingPotential = 100;
        TScriptedDraws draws(c.draws);
        game().RunSurrogates();
        // Each scripted roll must have been used, which catches a step that was skipped even when
        // the figures happen to agree.
        EXPECT_EQ(draws.Remaining(), 0);
        EXPECT_NEAR(ann()->funds, c.fundsAfter, 1e-9);
        EXPECT_EQ(crusader->activity, c.activityAfter);
        EXPECT_EQ(crusader->daysLeft, c.daysAfter);
        EXPECT_EQ(crusader->active, c.active);
        EXPECT_EQ(Summary(), c.summary);
        // Resting afterwards is the sign that the work was done; the rows that could not work
        // still hold their Barnstorming orders and their region.
        const bool worked = c.activityAfter == Resting;
        // Work done, the crusader is home again with no orders.
        EXPECT_EQ(crusader->workUnit, worked ? "" : "N2");
        EXPECT_EQ(crusader->GetTimesBarnstormed("N2"), worked && c.activity == Barnstorming ? 1 : 0);
        EXPECT_EQ(game().GetOnBallot(player(), world.n2)->fundraisingPotential, c.potentialAfter);
    }
}

// Two paid days at 100 each take the funds from 1000 to 800, and a third pass shows that a
// crusader without days neither works nor spends.
TEST_F(Surrogates, AnAutomaticCrusaderCampaignsEveryDayUntilItsDaysRunOut)
{
    ann()->funds = 1000.0;
    crusader->automatic = true;
    crusader->daysLeft = 2;
    TScriptedDraws draws;
    for (int day = 0; day < 3; ++day) {
        game().MoveAutomaticCrusaders();
        // The orders are checked only while the crusader is active, since its two days are used up
        // before the three passes are over.
        if (crusader->active) {
            // With no strategy weights yet, the strategy's first region is drawn.
            EXPECT_EQ(crusader->workUnit, "N1");
            EXPECT_EQ(crusader->activity, Barnstorming);
        }
        game().RunSurrogates();
    }
    EXPECT_EQ(crusader->GetTimesBarnstormed("N1"), 2);
    EXPECT_FALSE(crusader->active);
    EXPECT_DOUBLE_EQ(ann()->funds, 800.0);
    EXPECT_EQ(Summary().back(),
              "Used all Surrogate Points for Dot Drum - has stopped active work as a Crusader for us!");
}

}  // namespace
