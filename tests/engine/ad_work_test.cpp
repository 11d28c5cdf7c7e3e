/**
 * @file A human player's advertising orders: which ads a view lists, the run button's refusals and
 * switches, halting and deleting with their costs, and the design of a new ad down to the power
 * breakdown, which must add up to the power the round uses.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/activities/ad_box.h"
#include "data/activities/ad_types.h"
#include "data/activities/hq.h"
#include "data/activities/research.h"
#include "data/entities/theme.h"
#include "engine/ad_work.h"
#include "support/recording_sink.h"
#include "support/test_world.h"

namespace {

// Every test starts from the same state: two ad types with equal numbers, room for three ads, a
// candidate with charisma 5 and ad strength 1.6, and 10 free CPs. The helpers put ads straight
// into Ann's box, the tests call the order functions on them, and the shared sink fails a test at
// its end if an order opened a message box.
class AdWork : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both types carry the same numbers, so a test that steps from one type to the next sees
        // the type change and nothing else.
        for (const char* id : {"spot", "poster"}) {
            auto type = std::make_unique<TAdType>();
            type->id = type->name = id;
            type->base_power = 4;
            type->attack_power_bonus = 2;
            type->attack_backfire_chance = 10;
            type->max_turns_can_run = 3;
            // The arguments after the name are the budget, the production turns and the chance of
            // high success. HIGH has 150, above any real percentage, so that a test can tell a
            // stored chance from a capped one.
            type->AddQuality("LOW", 1000, 3, 10);
            type->AddQuality("MED", 2000, 4, 20);
            type->AddQuality("HIGH", 3000, 5, 150);
            // The plain pointer is taken before the move, because afterwards the unique_ptr is
            // empty. The game owns the type from then on.
            types.push_back(type.get());
            game().adTypes->Add(std::move(type));
        }
        game().settings.adsPerPlayer = 3;
        game().settings.highlySuccessfulMultiple = 4;
        game().settings.highlySuccessfulInsightBonus = 15;
        game().settings.bonusLocalizedRegion = 1;
        game().settings.bonusLocalizedConstituency = 2;
        world.ann->charisma = 5;
        world.ann->ads_strength = 1.6;
        Cps(10);
    }
    TGameXml& game() { return world.game; }
    TPlayer& ann() { return *world.ann->player; }
    TPlayer* bob() { return world.bob->player; }
    AdBox& box() { return *ann().adCampaigns; }
    HQ& hq() { return *ann().headquarters; }
    // Sets both total and used, so whatever a test has spent before is wiped out: Cps(4) gives 10
    // in total and 6 used, whatever was there.
    void Cps(int left)
    {
        hq().cpsTotal = 10;
        hq().cpsUsed = 10 - left;
    }
    /** A made, successful ad of the first type localised to the unit. */
    TAdCampaign* MadeAd(TPoliticalUnit* focus, bool nationwide = false)
    {
        // The units are collected from the root, not from the focus, so an ad localised to the
        // north can still be switched on in the south or for the nation itself.
        std::vector<TPoliticalUnit*> units;
        world.root->CollectUnits(units);
        TAdCampaign* ad = box().AddAd(&ann(), types[0], 0, units, focus, false);
        ad->inDesign = false;
        ad->issue = world.taxes;
        ad->nationwide = nationwide;
        ad->CompleteProduction();
        return ad;
    }
    /** A design begun for the viewed unit about the focus player. */
    TAdCampaign* Design(TPoliticalUnit* viewed, TPlayer* focus)
    {
        // The two calls are separate stages: adding puts the design in the box without charge, and
        // beginning it with an issue and a person is what costs the CP. Tests that need an unpaid
        // design call AddAdDesign alone.
        TAdCampaign* ad = AddAdDesign(game(), ann(), viewed);
        BeginAdDesign(game(), ann(), *ad, world.taxes, focus);
        return ad;
    }

    TTestWorld world;
    // Not owned; the pointers are valid as long as the world's game keeps its ad types. Index 0 is
    // the type that MadeAd uses and that a new design starts with.
    std::vector<TAdType*> types;
    TScopedRecordingSink sink;
    // The orders tell the player through what they return, never through a message box of their own.
    void TearDown() override { EXPECT_TRUE(sink->messages.empty()); }
};

}  // namespace

// A unit's runs are compared with the ad's own limit, and reaching the limit is enough: 3 runs of
// 3 are used up, 2 are not. A limit of -1 means none, while 0 is used up before the first run.
// With no unit given the answer is false, even for a limit of 0.
TEST_F(AdWork, AnAdRunsOutInAUnitAtItsTypesLimit)
{
    const struct {
        const char* name;
        int limit;
        int runs;
        bool usedUp;
    } cases[] = {
        {"below the limit", 3, 2, false},
        {"at the limit", 3, 3, true},
        {"past the limit", 3, 4, true},
        {"no limit", -1, 9, false},
        {"a limit of none at all", 0, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TAdCampaign* ad = MadeAd(world.north);
        ad->max_turns_can_run = c.limit;
        for (int k = 0; k < c.runs; ++k) ad->IncrementUnitRuns(world.n1);
        EXPECT_EQ(AdRunsUsedUp(*ad, world.n1), c.usedUp);
        // N2 has no runs in any row, so it counts as used up only where the limit is 0, however
        // often the ad ran in N1.
        EXPECT_EQ(AdRunsUsedUp(*ad, world.n2), c.limit == 0) << "the count is the unit's own";
        EXPECT_FALSE(AdRunsUsedUp(*ad, nullptr));
        // The next row gets a new ad, whose run counts start at zero again.
        box().RemoveAd(ad);
    }
}

// Ads focused on units below the viewed one stay out: the north's view does not list N1's ad, and
// the nation's view lists only the national one. A sibling's ad is left out too, as N2's view
// shows.
TEST_F(AdWork, AViewListsItsOwnItsParentsAndTheNationsAds)
{
    // Four ads stand in a box meant for three. The limit is asked of NewAdRefusal, and adding to
    // the box directly does not apply it.
    TAdCampaign* national = MadeAd(world.root);
    TAdCampaign* north = MadeAd(world.north);
    TAdCampaign* n1 = MadeAd(world.n1);
    TAdCampaign* south = MadeAd(world.south);
    struct Case {
        TPoliticalUnit* viewed;
        std::vector<TAdCampaign*> shown;
    };
    const Case cases[] = {
        {world.n1, {national, north, n1}},
        {world.n2, {national, north}},
        {world.north, {national, north}},
        {world.root, {national}},
        {world.south, {national, south}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.viewed->name);
        // The vectors are compared element by element, so the ads must also come in the order in
        // which they were added to the box.
        EXPECT_EQ(CollectShownAds(game(), box(), c.viewed), c.shown);
    }
}

// RunAd has three outcomes: it refuses, switches the ad over, or asks for regions to be chosen. A
// halted ad only adds a note and the checks go on, so one call can return two notices, the halt
// note before the limit's refusal.
TEST_F(AdWork, RunRefusesInOrderAndSwitchesWhereItMay)
{
    using Prepare = std::function<void(TAdCampaign&)>;
    struct Case {
        const char* name;
        bool nationwide;
        Prepare prepare;
        TPoliticalUnit* viewed;
        TAdRun outcome;
        std::vector<const char*> messages;
    };
    const auto none = [](TAdCampaign&) {};
    const Case cases[] = {
        {"in production", false, [](TAdCampaign& a) { a.productionCountdown = 1; }, world.n1, TAdRun::Refused,
         {"Ad not completed yet. Wait until ad created first."}},
        {"backfired, even in production", false,
         [](TAdCampaign& a) {
             a.state = TAdOutcome::Backfired;
             a.productionCountdown = 0;
         },
         world.n1, TAdRun::Refused, {"Ad backfired. Click x button to delete ad."}},
        {"halted: a note, then on", false, [](TAdCampaign& a) { a.stopped = true; }, world.n1, TAdRun::Switched,
         {"Note: ad is halted. This will select regions ad will run in, but also need to click Halt button again to "
          "toggle whether halted so will run."}},
        {"run out in the viewed seat", false,
         [this](TAdCampaign& a) {
             // Three runs reach the limit of 3 that the ad has from its type.
             for (int k = 0; k < 3; ++k) a.IncrementUnitRuns(world.n1);
         },
         world.n1, TAdRun::Refused, {"Run max. times in this political unit."}},
        {"halted and run out: the note, then the limit", false,
         [this](TAdCampaign& a) {
             a.stopped = true;
             for (int k = 0; k < 3; ++k) a.IncrementUnitRuns(world.n1);
         },
         world.n1, TAdRun::Refused,
         {"Note: ad is halted. This will select regions ad will run in, but also need to click Halt button again to "
          "toggle whether halted so will run.",
          "Run max. times in this political unit."}},
        {"nationwide run out in the nation's first seat, viewed elsewhere", true,
         [this](TAdCampaign& a) {
             // The runs are put on N1 while the south, which has none, is viewed. The refusal
             // therefore shows that a nationwide ad is judged by the nation's first seat and not
             // by the viewed unit.
             for (int k = 0; k < 3; ++k) a.IncrementUnitRuns(world.n1);
         },
         world.south, TAdRun::Refused, {"Run max. times in this political unit."}},
        {"without a limit an ad never runs out", false,
         [this](TAdCampaign& a) {
             // Nine runs would be three times the type's limit, but -1 lifts it and the ad is
             // switched on without a notice.
             a.max_turns_can_run = -1;
             for (int k = 0; k < 9; ++k) a.IncrementUnitRuns(world.n1);
         },
         world.n1, TAdRun::Switched, {}},
        {"a localised ad seen from the nation", false, none, world.root, TAdRun::ChooseRegions, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TAdCampaign* ad = MadeAd(world.north, c.nationwide);
        c.prepare(*ad);
        const TWorkResult<TAdRun> run = RunAd(game(), *ad, c.viewed);
        EXPECT_EQ(run.result, c.outcome);
        EXPECT_EQ(run.notices, std::vector<std::string>(c.messages.begin(), c.messages.end()));
        // A new ad runs nowhere, so the viewed unit is on afterwards only if the order switched
        // it. A refusal or a request to choose regions must leave it off.
        EXPECT_EQ(ad->IsUnitRunning(c.viewed), c.outcome == TAdRun::Switched);
        box().RemoveAd(ad);
    }

    // A nationwide ad run twice goes on in every seat, then off again; the nation itself is never switched.
    TAdCampaign* ad = MadeAd(world.root, true);
    // N2 is on beforehand to tell switching over from switching on: the first run turns N1 and the
    // south on but N2 off.
    ad->SetUnitRunning(world.n2, true);
    EXPECT_EQ(RunAd(game(), *ad, world.root).result, TAdRun::Switched);
    EXPECT_TRUE(ad->IsUnitRunning(world.n1));
    EXPECT_FALSE(ad->IsUnitRunning(world.n2)) << "each seat is switched over";
    // Brings N2 level with the other seats, so that all three are on and the second run turns all
    // of them off.
    ad->SetUnitRunning(world.n2, true);
    RunAd(game(), *ad, world.root);
    for (TPoliticalUnit* leaf : {world.n1, world.n2, world.south}) EXPECT_FALSE(ad->IsUnitRunning(leaf));
    EXPECT_FALSE(ad->IsUnitRunning(world.root));
}

// Halting changes only the ad's stopped flag. The unit switches stay as they are, so a second
// press lets the ad go on in the same regions.
TEST_F(AdWork, HaltKeepsTheRegionsAndWhereListsThem)
{
    TAdCampaign* ad = MadeAd(world.north);
    ad->SetUnitRunning(world.n2, true);
    ad->SetUnitRunning(world.south, true);
    // The list follows the switches and not the ad's focus: the south is named although the ad is
    // localised to the north.
    EXPECT_EQ(AdRunningUnitNames(game(), *ad), (std::vector<std::string>{"N2", "South"}));
    ad->SetUnitRunning(world.root, true);
    EXPECT_EQ(AdRunningUnitNames(game(), *ad).front(), "The Nation") << "the nation first, by its display name";

    using Told = std::vector<std::string>;
    EXPECT_EQ(ToggleAdHalt(*ad).notices,
              Told{"This ad has been halted for all regions. To start running again, click button again."});
    EXPECT_TRUE(ad->stopped);
    EXPECT_TRUE(ad->IsUnitRunning(world.n2));
    EXPECT_EQ(ToggleAdHalt(*ad).notices, Told{"Ad will now run in any regions set to run in."});
    EXPECT_FALSE(ad->stopped);

    // With production turns left the order only returns its refusal, and the flag must not change.
    ad->productionCountdown = 2;
    EXPECT_EQ(ToggleAdHalt(*ad).notices, Told{"Ad not completed yet. Wait until ad created first."});
    EXPECT_FALSE(ad->stopped);
}

// Only seats strictly below the viewed unit count. The switches of the nation and the north are on
// as well, yet the nation counts 2, N2 and the south, and the north counts 1.
TEST_F(AdWork, AnAggregateCountsTheSeatsBelowItWhereTheAdRuns)
{
    TAdCampaign* ad = MadeAd(world.north);
    ad->SetUnitRunning(world.root, true);
    ad->SetUnitRunning(world.north, true);
    ad->SetUnitRunning(world.n2, true);
    ad->SetUnitRunning(world.south, true);
    struct Case {
        const char* name;
        TPoliticalUnit* viewed;
        int seats;
    };
    const Case cases[] = {
        {"the nation: its seats, not itself", world.root, 2},
        {"a region: its own seats", world.north, 1},
        {"a seat counts as none", world.n2, 0},
        {"nothing viewed", nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AdRunningSeatCount(*ad, c.viewed), c.seats);
    }
    // The north's own switch is still on here, so a count of 0 shows that a region's switch
    // neither counts itself nor stands for its seats.
    ad->SetUnitRunning(world.n2, false);
    EXPECT_EQ(AdRunningSeatCount(*ad, world.north), 0) << "the region's own switch is no seat";
}

// RegionAdReach gives the number of different ads, the number of different seats reached, and the
// power summed over every switch that reaches a seat. Unlike AdRunningSeatCount, it takes a
// region's own switch as running in each of its seats.
TEST_F(AdWork, AMapRegionShowsTheAdsOfItsSeatsAndTheirPowerSummedOverThem)
{
    TAdCampaign* a = MadeAd(world.north);
    TAdCampaign* b = MadeAd(world.south);
    // Different base powers let the sums show which of the two ads was counted.
    a->basePower = 3;
    b->basePower = 5;
    const auto power = [&](const TAdCampaign* ad, TPoliticalUnit* seat) { return ad->GetPower(&ann(), seat); };
    // These two checks guard the table: with a power of zero, or equal powers, a wrong sum could
    // still match the expected one.
    ASSERT_GT(power(a, world.n1), 0);
    ASSERT_NE(power(a, world.n1), power(b, world.n1));
    struct Case {
        const char* name;
        std::function<void()> run;
        TPoliticalUnit* region;
        TRegionAds expected;
    };
    // The expected powers are worked out while the table is built, before any row's setup runs, so
    // the base powers must already be set at this point.
    const Case cases[] = {
        {"two seats of the region", [&] { for (auto* seat : {world.n1, world.n2}) a->SetUnitRunning(seat, true); },
         world.north, {1, 2, power(a, world.n1) + power(a, world.n2)}},
        {"none of the region's seats", [&] { a->SetUnitRunning(world.south, true); }, world.north, {0, 0, 0}},
        {"the region's own switch runs in its seats", [&] { a->SetUnitRunning(world.north, true); }, world.north,
         {1, 2, power(a, world.n1) + power(a, world.n2)}},
        {"the nation's switch on top of a seat's own",
         [&] { for (auto* unit : {world.root, world.n1}) a->SetUnitRunning(unit, true); }, world.north,
         {1, 2, 2 * power(a, world.n1) + power(a, world.n2)}},
        {"a first-level seat is its own region", [&] { b->SetUnitRunning(world.south, true); }, world.south,
         {1, 1, power(b, world.south)}},
        {"two ads in one seat", [&] { for (auto* ad : {a, b}) ad->SetUnitRunning(world.n1, true); }, world.north,
         {2, 1, power(a, world.n1) + power(b, world.n1)}},
        {"halted or still in production, an ad runs nowhere",
         [&] {
             // Both ads are switched on in N1, so the zeros come only from the halt and the
             // production turn still left.
             for (auto* ad : {a, b}) ad->SetUnitRunning(world.n1, true);
             a->stopped = true;
             b->productionCountdown = 1;
         },
         world.north, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All rows share the same two ads, so each starts by clearing every unit's switch, the
        // halt and the countdown. Without this the switches of earlier rows would add to the sums.
        for (TAdCampaign* ad : {a, b}) {
            for (int k = 0; k < ad->targetUnits.Count; ++k) ad->targetUnits.SetNumber(k, 0);
            ad->stopped = false;
            ad->productionCountdown = 0;
        }
        c.run();
        const TRegionAds reach = RegionAdReach(game(), ann(), c.region);
        EXPECT_EQ(reach.ads, c.expected.ads);
        EXPECT_EQ(reach.seats, c.expected.seats);
        EXPECT_EQ(reach.power, c.expected.power);
    }
    EXPECT_EQ(RegionAdReach(game(), *bob(), world.north).ads, 0) << "another player's box";
}

// The CP is charged when a design is begun, not when it is added to the box. A begun design leaves
// 9 of 10, while one discarded before that leaves all 10 and an empty box.
TEST_F(AdWork, ADesignEndsIntoProductionOrIsDiscardedUnpaid)
{
    struct Case {
        const char* name;
        bool begun;
        bool discarded;
        int cpsLeft;
        int ads;
    };
    const Case cases[] = {
        {"begun and ended: produced as any other", true, false, 9, 1},
        {"left before its person and issue: nothing paid, nothing kept", false, true, 10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Cps(10);
        TAdCampaign* ad = c.begun ? Design(world.n1, &ann()) : AddAdDesign(game(), ann(), world.n1);
        if (c.discarded) DiscardAdDesign(ann(), *ad);
        else EndAdDesign(*ad);
        EXPECT_EQ(hq().GetRemainingCPs(), c.cpsLeft);
        ASSERT_EQ(box().Count(), c.ads);
        // The box is empty after a discard, so there is an ad to look at only in the first row.
        if (c.ads > 0) {
            EXPECT_FALSE(box().GetAd(0)->inDesign);
        }
        while (box().Count() > 0) box().RemoveAd(box().GetAd(0));
    }
}

// AddAdDesign alone charges nothing, so the 5 CPs are still 5 when the ad is deleted. The returned
// CP shows as 6, and a deletion without refund leaves 5.
TEST_F(AdWork, DeletingGivesTheCpBackOnlyBeforeAProductionTurn)
{
    struct Case {
        const char* name;
        int turnsPassed;
        int cpsBack;
    };
    const Case cases[] = {
        {"untouched production", 0, 1},
        {"after a production turn", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Cps(5);
        TAdCampaign* ad = AddAdDesign(game(), ann(), world.n1);
        ad->inDesign = false;
        // The lowered countdown is the only difference between the rows, so it alone tells
        // DeleteAd that a production turn has passed.
        ad->productionCountdown -= c.turnsPassed;
        DeleteAd(ann(), *ad);
        EXPECT_EQ(hq().GetRemainingCPs(), 5 + c.cpsBack);
        EXPECT_EQ(box().Count(), 0);
    }
}

// NewAdRefusal returns the text to show, and an empty string means that a new ad is allowed.
TEST_F(AdWork, ANewAdIsRefusedWhenTheBoxIsFullBeforeTheCpsAreLookedAt)
{
    Cps(0);
    EXPECT_EQ(NewAdRefusal(game(), ann()), "Not enough CPs! Creating an ad requires 1 CP.");
    // The CPs are still 0 here, so both refusals apply and the full box must win. The first of the
    // three ads has backfired and still takes up a place.
    for (int k = 0; k < 3; ++k) MadeAd(world.root)->state = k == 0 ? TAdOutcome::Backfired : TAdOutcome::Successful;
    EXPECT_EQ(NewAdRefusal(game(), ann()), "Too many ads! Delete an add first.") << "a backfired ad counts too";
    box().RemoveAd(box().GetAd(0));
    // One place and one CP are just enough.
    Cps(1);
    EXPECT_EQ(NewAdRefusal(game(), ann()), "");
}

TEST_F(AdWork, ADesignTakesItsBonusesAndKeepsTheFastTurnAcrossBudgets)
{
    // Targeting shortens production by one turn, LOW's 3 becoming 2. It is set before the design
    // begins because the first step below already expects the shorter time.
    TTestWorld::GeneralEntry(world.n1, world.blue)->targeted = true;
    world.blue->nominationSettled = true;
    TAdCampaign* ad = Design(world.n1, &ann());
    EXPECT_EQ(hq().GetRemainingCPs(), 9);
    EXPECT_TRUE(ad->inDesign);
    EXPECT_EQ(ad->adType, types[0]);
    EXPECT_EQ(ad->focusUnit, world.n1);
    EXPECT_EQ(ad->extraPower, 2) << "charisma 5 on the own candidate";
    EXPECT_EQ(ad->strengthChanceBonus, 6) << "4 x 1.6, truncated";
    struct Step {
        int quality;
        double budget;
        int turns;
        int chance;
    };
    // Turns are one fewer in a targeted seat; the HIGH chance is taken as stored.
    const Step steps[] = {{0, 1000, 2, 10}, {1, 2000, 3, 20}, {2, 3000, 4, 150}, {0, 1000, 2, 10}};
    // The checks come before each step, so the first row is the state in which the design began
    // and the fourth shows HIGH wrapping round to LOW. The last call moves on once more, which
    // leaves the design at MED.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.quality);
        EXPECT_EQ(ad->qualityIndex, s.quality);
        EXPECT_EQ(ad->budget, s.budget);
        EXPECT_EQ(ad->productionCountdown, s.turns);
        EXPECT_EQ(ad->restartCountdown, s.turns);
        EXPECT_EQ(ad->chance_highly_successful, s.chance);
        StepAdBudget(*ad);
    }

    // An attack ad has no charisma bonus, and turning it back brings it again.
    ChangeAdFocus(ann(), *ad, bob());
    EXPECT_EQ(ad->extraPower, 0);
    ChangeAdFocus(ann(), *ad, &ann());
    EXPECT_EQ(ad->extraPower, 2);
    // N2 gets the full 3 turns of LOW, against the 2 that N1 got for the same quality.
    TAdCampaign* attack = Design(world.n2, bob());
    EXPECT_EQ(attack->extraPower, 0);
    EXPECT_EQ(attack->productionCountdown, 3) << "N2 is not targeted";

    StepAdType(game(), ann(), *ad);
    EXPECT_EQ(ad->adType, types[1]);
    // The MED quality left by the budget loop survives the change of type.
    EXPECT_EQ(ad->qualityIndex, 1);
    StepAdType(game(), ann(), *ad);
    EXPECT_EQ(ad->adType, types[0]) << "wraps to the first type";
}

// An insight is tied to the design that uses it: it is marked used when switched on, and becomes
// available again when the issue changes or the design is stopped.
TEST_F(AdWork, InsightsAreUsedGivenBackAndNeverTouchAScandal)
{
    TResearch& research = *ann().research;
    TBreakthrough* insight = research.AddFoundBreakthrough(world.taxes, nullptr, TResearchKind::Insight, world.n1);
    world.taxes->scandalsApply = true;
    // The scandal shares the insight's issue and unit, so only its kind keeps it out of the count
    // and out of use.
    TBreakthrough* scandal = research.AddFoundBreakthrough(world.taxes, bob(), TResearchKind::Scandal, world.n1);
    // The state is remembered instead of assumed, so the later checks hold whatever state a found
    // scandal starts in.
    const TResearchUse scandalState = scandal->useState;
    TAdCampaign* ad = Design(world.n1, &ann());
    EXPECT_EQ(AdInsightsAvailable(ann(), *ad), 1);

    ToggleAdInsight(game(), ann(), *ad);
    EXPECT_TRUE(ad->usesBreakthrough);
    // The 15 is the insight bonus set in SetUp.
    EXPECT_EQ(ad->researchChanceBonus, 15);
    EXPECT_EQ(insight->useState, TResearchUse::Used);
    EXPECT_EQ(scandal->useState, scandalState);

    // Another issue gives the old issue's insight back; the new issue has none.
    ChangeAdIssue(game(), ann(), *ad, world.health);
    EXPECT_FALSE(ad->usesBreakthrough);
    EXPECT_EQ(ad->researchChanceBonus, 0);
    EXPECT_EQ(insight->useState, TResearchUse::Available);
    EXPECT_EQ(ToggleAdInsight(game(), ann(), *ad).notices,
              std::vector<std::string>{
                  "No Insights available for this issue yet! You need to research an Insight for this issue first."});

    // Stopping the design gives the CP and the insight back.
    ChangeAdIssue(game(), ann(), *ad, world.taxes);
    ToggleAdInsight(game(), ann(), *ad);
    // Set just before stopping, so that the CP given back shows as 4 + 1 = 5.
    Cps(4);
    StopAdDesign(ann(), *ad);
    EXPECT_EQ(box().Count(), 0);
    EXPECT_EQ(hq().GetRemainingCPs(), 5);
    EXPECT_EQ(insight->useState, TResearchUse::Available);
    EXPECT_EQ(scandal->useState, scandalState);
}

// The parts shown to the player must sum to what GetPower returns for the same ad, player and
// viewed unit. A change to the power formula therefore needs the same change in the breakdown.
TEST_F(AdWork, ThePowerBreakdownAddsUpToThePowerTheRoundUses)
{
    ann().themes->SetTheme(world.taxes, 0);
    world.ann->issueNumbers.Add(2, world.taxes);
    world.bob->issueNumbers.Add(1, world.taxes);
    struct Case {
        const char* name;
        TPoliticalUnit* focusUnit;
        TPoliticalUnit* viewed;
        bool attack;
        bool themeCampaigner;
    };
    const Case cases[] = {
        {"own ad in a seat", world.n1, world.n1, false, false},
        {"attack ad in a region", world.north, world.n2, true, false},
        {"nationwide attack, seen from the nation", world.root, world.root, true, false},
        {"theme issue campaigned on by the ad's person", world.n1, world.n1, false, true},
        {"theme issue campaigned on by someone else", world.n1, world.n1, false, false},
        {"attack ad on a theme issue campaigned on against its target", world.n2, world.n2, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TPlayer* focus = c.attack ? bob() : &ann();
        TPlayer* other = c.attack ? &ann() : bob();
        // The slot's person decides the theme bonus: it counts only if that person is the one the
        // ad is about, Bob for an attack ad and Ann otherwise.
        ann().themes->SetSlotWho(c.themeCampaigner ? focus : other, 0);
        // The 3 set here is the value expected in the fourth part when the bonus applies, and 0 is
        // expected when it does not.
        ann().themes->bonuses.SetNumber(ann().themes->bonuses.IndexOfObject(world.taxes), 3);
        TAdCampaign* ad = Design(c.focusUnit, focus);
        const std::vector<TAdPowerPart> parts = AdPowerBreakdown(game(), ann(), *ad, c.viewed);
        ASSERT_EQ(parts.size(), 7u);
        EXPECT_EQ(parts[1].name, "If Successful");
        EXPECT_EQ(parts[1].value, 1);
        EXPECT_EQ(parts[3].value, c.themeCampaigner ? 3 : 0);
        int sum = 0;
        for (const TAdPowerPart& part : parts) sum += part.value;
        EXPECT_EQ(sum, ad->GetPower(&ann(), c.viewed));
        // The ad is removed but its CP stays spent: six designs take 6 of the 10 CPs, so the table
        // could grow by four rows before they run out.
        box().RemoveAd(ad);
    }
}
