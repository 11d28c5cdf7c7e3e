/** @file Ad kinds and advertising campaigns: costs, production, power and saved lines. */
#include <gtest/gtest.h>

#include "data/activities/ad_box.h"
#include "data/activities/ad_types.h"
#include "data/entities/theme.h"
#include "helpers/saved_lines.h"
#include "support/saved_lines_check.h"
#include "support/scripted_draws.h"
#include "support/test_world.h"

namespace {

// Builds the kind most tests here share. Its three qualities, at indexes 0 to 2, have budgets of
// 1000, 2000 and 3000 and highly successful chances of 10, 140 and 60. The 140 lies above 100 on
// purpose for the capping checks, and the names mix upper and lower case for the lookup check.
std::unique_ptr<TAdType> MakeKind(const std::string& id, int turnsToMake = 3)
{
    auto kind = std::make_unique<TAdType>();
    kind->id = id;
    kind->name = "Kind " + id;
    kind->description = "An ad";
    kind->AddQuality("low", 1000, turnsToMake, 10);
    kind->AddQuality("Med", 2000, turnsToMake, 140);
    kind->AddQuality("HIGH", 3000, turnsToMake, 60);
    kind->base_power = 2;
    kind->attack_power_bonus = 4;
    kind->attack_backfire_chance = 15;
    kind->max_turns_can_run = 5;
    kind->broadcast_cost_default = 50000;
    kind->population = 1000000;
    kind->broadcast_cost_universal_political_unit = 70000;
    return kind;
}

// Walks through the order in which a price is chosen: an entry in broadcastCosts comes first, then
// the universal price for the root, then the price by population. The root costs 70000 until its
// entry of 123 is added.
TEST(AdType, BroadcastCostByPopulationRootPriceAndOverride)
{
    TTestWorld world;
    auto kind = MakeKind("tv");
    EXPECT_DOUBLE_EQ(kind->GetCostInUnit(world.n1), 1000);
    EXPECT_DOUBLE_EQ(kind->GetCostInUnit(world.root), 70000);
    kind->broadcastCosts.Add(123, world.root);
    kind->broadcastCosts.Add(5, world.n2);
    EXPECT_DOUBLE_EQ(kind->GetCostInUnit(world.root), 123);
    EXPECT_DOUBLE_EQ(kind->GetCostInUnit(world.n2), 5);
    // N1 has no entry of its own, so it shows the fallback: with a population of 0 there is
    // nothing to scale by, and the price becomes the default of 50000 instead of 1000.
    kind->population = 0;
    EXPECT_DOUBLE_EQ(kind->GetCostInUnit(world.n1), 50000) << "a kind priced for no population costs its default";
}

TEST(AdType, QualitiesFoundByUpperCaseName)
{
    auto kind = MakeKind("tv");
    ASSERT_NE(kind->GetQuality(1), nullptr);
    EXPECT_EQ(kind->GetQuality(1)->name, "Med");
    EXPECT_EQ(kind->GetQuality(0)->budget, 1000);
    EXPECT_EQ(kind->FindQuality("med"), nullptr) << "the given text is not converted";
    // Indexes 0 to 2 exist. One past the end gives null, so callers can probe an index without
    // checking the count first.
    EXPECT_EQ(kind->GetQuality(3), nullptr);
}

TEST(AdCampaign, TheUnitFactorIsOne)
{
    TTestWorld world;
    EXPECT_EQ(1.0, TAdCampaign(&world.game).GetUnitFactor());
}

// GetNext gives null on an empty list, the same kind on a list of one, and goes from the last back
// to the first.
TEST(AdTypes, NextWrapsAndChanceIsCapped)
{
    TAdTypes kinds;
    EXPECT_EQ(kinds.GetNext(nullptr), nullptr);
    kinds.Add(MakeKind("a"));
    EXPECT_EQ(kinds.GetNext(kinds.Get(0)), kinds.Get(0));
    kinds.Add(MakeKind("b"));
    EXPECT_EQ(kinds.GetNext(kinds.Get(0)), kinds.Get(1));
    EXPECT_EQ(kinds.GetNext(kinds.Get(1)), kinds.Get(0));
    TAdType stranger;
    // A kind that is not in the list has no successor, so stepping starts again at the first.
    EXPECT_EQ(kinds.GetNext(&stranger), kinds.Get(0));
    EXPECT_EQ(kinds.FindById("b"), kinds.Get(1));
    // Ids are matched with their case, unlike a lookup that folds it: "b" is found and "B" is not.
    EXPECT_EQ(kinds.FindById("B"), nullptr);
    // Quality 1 stores 140, which this query cuts to 100, while quality 2 passes its 60 through. A
    // campaign's constructor copies the 140 uncut, as a later test shows.
    EXPECT_EQ(kinds.GetHighlySuccessfulChance(kinds.Get(0), 1), 100);
    EXPECT_EQ(kinds.GetHighlySuccessfulChance(kinds.Get(0), 2), 60);
    EXPECT_EQ(kinds.GetHighlySuccessfulChance(nullptr, 2), 0);
    EXPECT_EQ(kinds.Get(2), nullptr);
}

TEST(AdTypes, RoundTripKeepsCostEntries)
{
    TTestWorld world;
    TAdTypes kinds;
    auto kind = MakeKind("tv");
    kind->universal_distribution = true;
    // One entry names a region and one the root, so the reload has to find units at different
    // levels of the tree.
    kind->broadcastCosts.Add(2.5, world.south);
    kind->broadcastCosts.Add(99, world.root);
    // The pointer is empty after the move, so all changes to the kind have to come before this
    // line.
    kinds.Add(std::move(kind));
    kinds.Add(MakeKind("radio"));
    TAdTypes loaded;
    // The lambda hands Load the unit tree, which it needs to turn saved cost entries back into
    // pointers to units.
    ExpectRoundTrip(kinds, loaded, [&](TAdTypes& k, const TStringList& l, int i) { return k.Load(l, i, world.root); });
    ASSERT_EQ(loaded.Count(), 2);
    // Compares pointers: the loaded entry must refer to the very unit in this world. South was
    // added first, so it is also first after loading.
    EXPECT_EQ(loaded.Get(0)->broadcastCosts.GetObject(0), world.south);
    EXPECT_DOUBLE_EQ(loaded.Get(0)->GetCostInUnit(world.root), 99);
}

// Gives each campaign test its own world, kind, list of units and box. Members are built in the
// order written and destroyed in reverse, so the world has to stay first: the unit list and the
// box take pointers from it. The kind also outlives the box whose ads refer to it.
class AdCampaignTest : public ::testing::Test {
protected:
    TTestWorld world;
    std::unique_ptr<TAdType> kind = MakeKind("tv");
    // The order matters to the tests, which expect N2 at index 3 and South at index 4 of an ad's
    // lists.
    std::vector<TPoliticalUnit*> allUnits{world.root, world.north, world.n1, world.n2, world.south};
    AdBox box{&world.game};
};

TEST_F(AdCampaignTest, ConstructorCopiesKindAndQuality)
{
    TAdCampaign* ad = box.AddAd(world.ann->player, kind.get(), 1, allUnits, world.n1, true);
    EXPECT_EQ(ad->budget, 2000);
    // Making the kind takes 3 turns, and both countdowns start one lower, at 3 - 1 = 2.
    EXPECT_EQ(ad->productionCountdown, 2);
    EXPECT_EQ(ad->restartCountdown, 2);
    EXPECT_EQ(ad->chance_highly_successful, 140) << "copied as stored";
    EXPECT_EQ(ad->focusPlayer, world.ann->player);
    EXPECT_EQ(ad->targetUnits.Count, 5);
    // The run counts are kept parallel to the target units, so index 4 stands for South in both
    // lists.
    EXPECT_EQ(ad->runCounts.GetObject(4), world.south);
    EXPECT_TRUE(ad->inDesign);
    EXPECT_EQ(ad->state, TAdOutcome::Successful);
}

TEST_F(AdCampaignTest, ProductionDelayedThenSucceeds)
{
    TAdCampaign* ad = box.AddAd(world.ann->player, kind.get(), 0, allUnits, world.n1, false);
    TStringList messages;
    // The roll on the third step fails (5 %); three more steps and the roll passes, then the
    // quality chance of 10 % misses: a normal result.
    TScriptedDraws draws({ChanceYes, ChanceNo, ChanceNo});
    for (int step = 0; step < 3; ++step) box.ProcessTurn(messages);
    // The failed roll sets the countdown to 3, so the three steps that follow lead to the second
    // roll.
    EXPECT_EQ(ad->productionCountdown, 3);
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(messages[0], "Ad production delayed.");
    EXPECT_FALSE(ad->productionReady);
    for (int step = 0; step < 3; ++step) box.ProcessTurn(messages);
    EXPECT_EQ(ad->productionCountdown, 0);
    EXPECT_TRUE(ad->productionReady);
    EXPECT_EQ(ad->state, TAdOutcome::Successful);
    // Still the one message about the delay: finishing with a normal result adds none.
    EXPECT_EQ(messages.Count(), 1);
    // All three values are used: one for the delay, one for the roll that passes and one for the
    // quality chance.
    EXPECT_EQ(draws.Remaining(), 0);
}

// One turn to make gives a countdown of 1 - 1 = 0 from the start. The step pays for the production
// but takes no draw, so the scripted yes, which would have meant a delay, is still unused at the
// end.
TEST_F(AdCampaignTest, FastOneTurnProductionNeverRolls)
{
    auto quick = MakeKind("quick", 1);
    TAdCampaign* ad = box.AddAd(world.ann->player, quick.get(), 2, allUnits, world.n1, true);
    TScriptedDraws draws({ChanceYes});
    TStringList messages;
    ad->AdvanceProduction(messages);
    EXPECT_EQ(ad->productionCountdown, 0);
    EXPECT_TRUE(ad->productionPaid);
    EXPECT_FALSE(ad->productionReady);
    EXPECT_EQ(ad->state, TAdOutcome::Successful);
    EXPECT_EQ(draws.Remaining(), 1);
}

// The parts add up to 60 + 30 + 20 = 110. From 100 upwards the result is certain, even with a draw
// as high as the second one here. The first draw goes to the delay roll, which must miss for the
// production to finish.
TEST_F(AdCampaignTest, ChanceSumOfHundredAlwaysHighlySuccessful)
{
    TAdCampaign* ad = box.AddAd(world.ann->player, kind.get(), 2, allUnits, world.n1, false);
    ad->chance_highly_successful = 60;
    ad->researchChanceBonus = 30;
    ad->strengthChanceBonus = 20;
    TScriptedDraws draws({ChanceNo, ChanceNo - 1});
    EXPECT_TRUE(ad->RollProduction());
    EXPECT_EQ(ad->state, TAdOutcome::HighlySuccessful);
}

TEST_F(AdCampaignTest, TheHighlySuccessfulChanceAddsTheBudgetsTheInsightsAndTheStrengthsParts)
{
    // The advertising screen shows this sum; the result roll draws against it.
    struct Case {
        int budget;
        int insight;
        int strength;
        int adsOwn;
        int chance;
    };
    // The ad's own chance is budget plus insight, and the full chance adds strength: 150 + 15 =
    // 165, then 165 + 6 = 171. Neither sum is cut at 100.
    const Case cases[] = {
        {10, 0, 0, 10, 10}, {10, 15, 0, 25, 25}, {20, 0, 6, 20, 26}, {150, 15, 6, 165, 171}, {0, 0, 0, 0, 0}};
    TAdCampaign* ad = box.AddAd(world.ann->player, kind.get(), 0, allUnits, world.n1, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.budget);
        ad->chance_highly_successful = c.budget;
        ad->researchChanceBonus = c.insight;
        ad->strengthChanceBonus = c.strength;
        EXPECT_EQ(ad->GetAdsOwnHighlySuccessfulChance(), c.adsOwn);
        EXPECT_EQ(ad->GetHighlySuccessfulChance(), c.chance);
    }
}

// The rows can be checked against each other. A normal national ad has power 3; a leaf focus adds
// 1 to make 4, and a region focus adds 7 to make 10. Asking for a rival adds the attack bonus, 5 +
// 4 = 9. A backfired ad gives 0 whatever its extra power, and a sum below zero, such as 3 - 20, is
// raised to 0.
TEST_F(AdCampaignTest, PowerTable)
{
    world.game.settings.bonusLocalizedConstituency = 1;
    world.game.settings.bonusLocalizedRegion = 7;
    struct Case {
        const char* what;
        TAdOutcome state;
        int extra;
        TPoliticalUnit* focusUnit;
        bool askFocus;
        int power;
    };
    const Case cases[] = {
        {"leaf focus, asked for the focus player", TAdOutcome::HighlySuccessful, -1, world.n1, true, 5},
        {"leaf focus, asked for a rival", TAdOutcome::HighlySuccessful, -1, world.n1, false, 9},
        {"normal result", TAdOutcome::Successful, 0, world.n1, true, 4},
        {"region focus", TAdOutcome::Successful, 0, world.north, true, 10},
        {"national ad has no local bonus", TAdOutcome::Successful, 0, world.root, true, 3},
        {"backfired", TAdOutcome::Backfired, 10, world.n1, false, 0},
        {"negative sum", TAdOutcome::Successful, -20, world.root, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case gets a new ad, so the state and extra power set below do not carry over.
        // Earlier ads stay in the box, but the power is asked of this ad alone.
        TAdCampaign* ad = box.AddAd(world.ann->player, kind.get(), 0, allUnits, c.focusUnit, false);
        ad->state = c.state;
        ad->extraPower = c.extra;
        EXPECT_EQ(ad->GetPower(c.askFocus ? world.ann->player : world.bob->player, world.n1), c.power);
    }
}

TEST_F(AdCampaignTest, IssueStrengthCountsForTheFocusAndAgainstOthers)
{
    TAdCampaign* ad = box.AddAd(world.ann->player, kind.get(), 0, allUnits, world.root, false);
    ad->issue = world.taxes;
    world.ann->AddIssueStrength("taxes", 2);
    // Ann's taxes plank sits on N1's centre, an appeal of 1: for her own ad 2 + 1, for a rival -(2 + 1).
    EXPECT_EQ(ad->GetIssueBonus(world.ann->player, world.n1), 3);
    EXPECT_EQ(ad->GetIssueBonus(world.bob->player, world.n1), -3);
    // The asking player's theme bonus for the issue adds to either.
    Theme& themes = *world.bob->player->themes;
    // The bonuses are a list indexed by issue, so the slot is found through the issue object.
    // Bob's 2 then lifts his -3 to -1.
    themes.bonuses.SetNumber(themes.bonuses.IndexOfObject(world.taxes), 2);
    EXPECT_EQ(ad->GetIssueBonus(world.bob->player, world.n1), -1);
}

// An ad running in the root reaches every unit, and one running in the unit itself counts again.
// N1 has both and gets twice the power, while N2 has only the root's share and gets it once.
TEST_F(AdCampaignTest, UnitPowerCountsRootAndLocalTwice)
{
    TAdCampaign* ad = box.AddAd(world.ann->player, kind.get(), 0, allUnits, world.root, false);
    ad->SetUnitRunning(world.root, true);
    ad->SetUnitRunning(world.n1, true);
    const int once = ad->GetPower(world.ann->player, world.n1);
    // With a power of 0 the comparisons below would hold without showing anything, so the test
    // needs a positive one.
    ASSERT_GT(once, 0);
    EXPECT_EQ(box.GetUnitPower(world.ann->player, world.n1), 2 * once);
    EXPECT_EQ(box.GetUnitPower(world.ann->player, world.n2), once);
    // For the root the national and the local run are the same one, so it must not be counted
    // twice.
    EXPECT_EQ(box.GetUnitPower(world.ann->player, world.root), ad->GetPower(world.ann->player, world.root));
    EXPECT_EQ(box.CountRunningInUnit(world.n1), 1);
    ad->Halt();
    EXPECT_EQ(box.GetUnitPower(world.ann->player, world.n1), 0);
    EXPECT_FALSE(ad->IsUnitRunning(world.root));
}

// An ad costs the sum over the units where it runs, here 1000 for N1 and 1500 for N2. The
// nationwide flag replaces that sum with the root's price of 70000, but only while at least one
// unit is running.
TEST_F(AdCampaignTest, TotalCostOfRunningUnitsOrNation)
{
    TAdCampaign* ad = box.AddAd(world.ann->player, kind.get(), 0, allUnits, world.n1, false);
    EXPECT_DOUBLE_EQ(ad->GetTotalCost(), 0);
    ad->SetUnitRunning(world.n1, true);
    ad->SetUnitRunning(world.n2, true);
    EXPECT_DOUBLE_EQ(ad->GetTotalCost(), 1000 + 1500);
    ad->nationwide = true;
    EXPECT_DOUBLE_EQ(ad->GetTotalCost(), 70000);
    // Switched off everywhere, a nationwide ad is off the air and is not charged for the day.
    ad->SetUnitRunning(world.n1, false);
    ad->SetUnitRunning(world.n2, false);
    EXPECT_DOUBLE_EQ(ad->GetTotalCost(), 0);
}

TEST_F(AdCampaignTest, ProductionQueriesAndRemoval)
{
    TAdCampaign* first = box.AddAd(world.ann->player, kind.get(), 0, allUnits, world.n1, false);
    TAdCampaign* second = box.AddAd(world.ann->player, kind.get(), 0, allUnits, world.south, false);
    EXPECT_TRUE(box.AnyInProduction());
    // Null stands for no filter on the unit, so both ads count. With a unit given, the queries
    // look at the ads focused on it.
    EXPECT_EQ(box.CountInProduction(nullptr), 2);
    EXPECT_EQ(box.FirstInProduction(world.south), second);
    first->CompleteProduction();
    EXPECT_EQ(box.CountInProduction(world.n1), 0);
    box.RemoveAd(first);
    EXPECT_EQ(box.Count(), 1);
    // Removal closes the gap, so the second ad moves from index 1 to index 0. Indexes held across
    // a removal are out of date.
    EXPECT_EQ(box.GetAd(0), second);
    // An index past the end is ignored, and the one remaining ad stays.
    box.DeleteAd(5);
    EXPECT_EQ(box.Count(), 1);
}

// The ad keeps its quality index, 2, and takes the new kind's values for it: a budget of 3000, a
// countdown of 5 - 1 = 4 and a base power of 9. The chance is the 55 passed by the caller, not the
// 60 stored in the quality.
TEST_F(AdCampaignTest, ChangeAdTypeKeepsQuality)
{
    TAdCampaign* ad = box.AddAd(world.ann->player, kind.get(), 2, allUnits, world.n1, true);
    auto other = MakeKind("radio", 5);
    other->base_power = 9;
    box.ChangeAdType(ad, other.get(), 55);
    EXPECT_EQ(ad->adType, other.get());
    EXPECT_EQ(ad->budget, 3000);
    EXPECT_EQ(ad->productionCountdown, 4);
    EXPECT_EQ(ad->basePower, 9);
    EXPECT_EQ(ad->chance_highly_successful, 55);
}

TEST_F(AdCampaignTest, RoundTripKeepsUnitsAndOwnsKindCopy)
{
    TAdCampaign* ad = box.AddAd(world.ann->player, kind.get(), 1, allUnits, world.north, false);
    ad->issue = world.taxes;
    // Makes the focus player differ from the ad's owner, so a load that mixed up the two would
    // show.
    ad->focusPlayer = world.bob->player;
    ad->SetUnitRunning(world.n2, true);
    ad->IncrementUnitRuns(world.n2);
    ad->IncrementUnitRuns(world.n2);
    ad->extraPower = 2;
    // The second ad has no target units and is still in design, so the round trip also covers an
    // empty unit list.
    box.AddAd(world.bob->player, kind.get(), 0, {}, world.root, true);
    // The box starts without a game, so the players, units and issues of the loaded ads have to
    // come from the game passed to Load.
    AdBox loaded(nullptr);
    ExpectRoundTrip(box, loaded, [&](AdBox& b, const TStringList& l, int i) { return b.Load(l, i, &world.game); });
    ASSERT_EQ(loaded.Count(), 2);
    const TAdCampaign* copy = loaded.GetAd(0);
    // The loaded ad holds its own copy of the kind, so equality is checked by id and not by
    // pointer.
    EXPECT_NE(copy->adType, kind.get());
    EXPECT_EQ(copy->adType->id, "tv");
    EXPECT_EQ(copy->issue, world.taxes);
    EXPECT_EQ(copy->focusPlayer, world.bob->player);
    EXPECT_EQ(copy->focusUnit, world.north);
    EXPECT_EQ(copy->targetUnits.GetObject(3), world.n2);
    EXPECT_TRUE(copy->IsUnitRunning(world.n2));
    EXPECT_EQ(copy->GetUnitRuns(world.n2), 2);
}

TEST(AdBoxLoad, TruncatedLinesAreRejected)
{
    TTestWorld world;
    AdBox box(&world.game);
    auto kind = MakeKind("tv");
    box.AddAd(world.ann->player, kind.get(), 0, {world.n1}, world.n1, false);
    TStringList lines;
    box.Save(lines);
    // Dropping only the last line leaves everything before it well formed, so Load must notice the
    // end of the lines while it is still reading.
    lines.Delete(lines.Count() - 1);
    AdBox loaded(&world.game);
    EXPECT_THROW(loaded.Load(lines, 0, &world.game), ESavedGameError);
    // A huge number with nothing after it must end in the saved-game error as well, not in a long
    // loop or a failed allocation.
    TStringList huge({"1000000"});
    EXPECT_THROW(loaded.Load(huge, 0, &world.game), ESavedGameError);
}

}  // namespace
