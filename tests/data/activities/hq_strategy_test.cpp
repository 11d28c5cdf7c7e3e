/** @file Headquarters command points and the electoral strategy's ordering and weighted draw. */
#include <gtest/gtest.h>

#include <vector>

#include "data/activities/electoral_strategy.h"
#include "data/activities/hq.h"
#include "support/saved_lines_check.h"
#include "support/scripted_draws.h"
#include "support/test_world.h"

namespace {

// Checks the command points of a headquarters and the electoral strategy that ranks the map's leaf
// units by weight and draws one of them. The points per turn come from the leader's figures, the
// base and the morale bonus; spending, refunding and overspending then work on the total and used
// counts. In the strategy, writing a weight leaves the sorting for later, and the next read by
// rank or weight does it. Saving, loading and index look-ups therefore see the order as it stands
// at that moment.
TEST(HQ, CommandPointsPerTurn)
{
    TTestWorld world;
    TLeader* leader = world.ann;
    struct Case {
        const char* what;
        double commandStrength;
        int leadership;
        int baseCPs;
        int morale;
        double n;
        int cps;
    };
    const Case cases[] = {
        {"the worked example", 2.7, 3, 4, 5, 2, 17},
        {"nothing at all gives the minimum", 0, 0, 0, 0, 2, 1},
        {"a negative sum gives the minimum", 0.5, -4, 0, 0, 1, 1},
        {"the product is truncated", 1.9, 0, 0, 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        leader->command_strength = c.commandStrength;
        leader->leadership = c.leadership;
        HQ hq(world.ann->player, 4, c.baseCPs, &world.game);
        hq.moraleBonus = c.morale;
        EXPECT_EQ(hq.GetCPsPerTurn(std::nullopt, c.n), c.cps);
        EXPECT_EQ(hq.GetCPsPerTurn(TDifficulty::Hard, c.n), c.cps) << "the kind has no effect";
        EXPECT_EQ(hq.GetScaledCPsPerTurn(std::nullopt, 2, c.n), 2 * c.cps);
    }
}

TEST(HQ, AffordableSpendRefundAndTargeting)
{
    TTestWorld world;
    HQ hq(world.ann->player, 4, 0, &world.game);
    hq.cpsTotal = 10;
    hq.cpsUsed = 7;
    // Three points remain of 10. A cost of 3 fits; a cost of 4 gives 0 unless part payment is
    // allowed, which then gives the 3 that are left.
    EXPECT_EQ(hq.GetAffordableCPs(3, false), 3);
    EXPECT_EQ(hq.GetAffordableCPs(4, false), 0);
    EXPECT_EQ(hq.GetAffordableCPs(4, true), 3);
    // Both calls return the amount moved, and refunding the same 2 brings the used count back to
    // 7.
    EXPECT_EQ(hq.SpendCPs(2), 2);
    EXPECT_EQ(hq.RefundCPs(2), 2);
    EXPECT_EQ(hq.cpsUsed, 7);
    EXPECT_EQ(hq.GetRemainingCPs(), 3);
    world.ann->command_strength = 2.5;
    hq.AddTargetingCPs(3);
    EXPECT_EQ(hq.GetTargetingPoints(), 32);
    EXPECT_EQ(hq.GetFreeTargetingPoints(), 32);
    EXPECT_EQ(hq.GetUsedTargetingPoints(), 0);
}

TEST(HQ, OnlyCpsBeyondTheTurnsTotalAreOverspent)
{
    TTestWorld world;
    HQ hq(world.ann->player, 4, 0, &world.game);
    struct Case {
        int total;
        int used;
        int overspent;
    };
    // With 7 used of 4, the excess is 3. Unused points do not count negatively: 7 of 10 gives 0,
    // not -3.
    const Case cases[] = {{10, 7, 0}, {10, 10, 0}, {4, 7, 3}, {0, 1, 1}, {0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.used << " of " << c.total);
        hq.cpsTotal = c.total;
        hq.cpsUsed = c.used;
        EXPECT_EQ(hq.GetOverspentCPs(), c.overspent);
    }
}

TEST(HQ, RoundTripIsSixLines)
{
    TTestWorld world;
    HQ hq(world.ann->player, 4, 6, &world.game);
    hq.cpsTotal = 20;
    hq.cpsUsed = 9;
    hq.targetingCPs = 2;
    hq.moraleBonus = -1;
    HQ loaded(nullptr);
    const TStringList lines = ExpectRoundTrip(
        hq, loaded, [&](HQ& h, const TStringList& l, int i) { return h.Load(l, i, world.ann->player, &world.game); });
    // In order: total, used, base, targeting points bought, morale bonus, and the second
    // constructor argument. The player is not among the lines, so Load has to be given it.
    EXPECT_EQ(lines.Lines(), (std::vector<std::string>{"20", "9", "6", "2", "-1", "4"}));
    EXPECT_EQ(loaded.player, world.ann->player);
}

class StrategyTest : public ::testing::Test {
protected:
    TTestWorld world;
    // Must stay below world, because it is built from the world's root and members are initialised
    // in the order of declaration.
    TElectoralStrategy strategy{world.root};
};

TEST_F(StrategyTest, OneEntryPerLeafDepthFirst)
{
    ASSERT_EQ(strategy.Count(), 3);
    EXPECT_EQ(strategy.GetUnitAt(0), world.n1);
    EXPECT_EQ(strategy.GetUnitAt(2), world.south);
    // North has units below it and so no entry of its own. Ranks out of range give null or 0
    // instead of failing.
    EXPECT_EQ(strategy.IndexOfUnit(world.north), -1);
    EXPECT_EQ(strategy.GetUnitAt(3), nullptr);
    EXPECT_EQ(strategy.GetWeightAt(-1), 0);
}

TEST_F(StrategyTest, WeightedDrawTriesHeavierUnitsFirst)
{
    strategy.SetUnitWeight(world.n1, 5);
    strategy.SetUnitWeight(world.n2, 0);
    strategy.SetUnitWeight(world.south, 15);
    EXPECT_EQ(strategy.GetUnitAt(0), world.south);
    EXPECT_EQ(strategy.GetUnitAt(1), world.n1);
    EXPECT_EQ(strategy.GetUnitAt(2), world.n2);
    // The weights add up to 20. Sorted, South holds draws 0 to 14 and N1 15 to 19, which leaves
    // none for N2 with its weight of 0.
    for (int r = 0; r < 20; ++r) {
        SCOPED_TRACE(r);
        TScriptedDraws draws({r});
        EXPECT_EQ(strategy.PickWeightedUnit(), r < 15 ? world.south : world.n1);
    }
}

// Weights kept as they stand are ordered again as weights written again are: each sort moves
// equal weights, and the draw reads the order it leaves.
TEST_F(StrategyTest, WeightsKeptAreOrderedAgainAsWeightsWrittenAgain)
{
    TElectoralStrategy written{world.root};
    // The first two weights are equal on purpose: only a tie can show whether both strategies are
    // sorted the same number of times.
    const int weights[] = {5, 5, 0};
    for (TElectoralStrategy* s : {&strategy, &written})
        s->SetWeightsInMadeOrder([&](std::size_t k, bool) { return weights[k]; });
    for (int day = 0; day < 3; ++day) {
        SCOPED_TRACE(day);
        std::vector<TPoliticalUnit*> kept;
        std::vector<TPoliticalUnit*> again;
        for (int rank = 0; rank < 3; ++rank) {
            kept.push_back(strategy.GetUnitAt(rank));
            again.push_back(written.GetUnitAt(rank));
        }
        EXPECT_EQ(kept, again);
        // Of a total of 10, draw 7 falls to the second entry, so the pick depends on which of the
        // tied units stands there. There are two sevens because each strategy uses one.
        TScriptedDraws draws({7, 7});
        EXPECT_EQ(strategy.PickWeightedUnit(), written.PickWeightedUnit());
        // KeepWeights has to cause a new sort even though no weight changes; otherwise the ties
        // would drift apart from those of the strategy written again.
        strategy.KeepWeights();
        written.SetWeightsInMadeOrder([&](std::size_t k, bool) { return weights[k]; });
    }
}

TEST_F(StrategyTest, AllWeightsZeroGiveRankZero)
{
    TScriptedDraws draws({7});
    EXPECT_EQ(strategy.PickWeightedUnit(), strategy.GetUnitAt(0));
    EXPECT_EQ(draws.Remaining(), 1) << "random(0) draws nothing";
}

TEST_F(StrategyTest, WeightReadAfterPendingSortIsTheUnitsOwn)
{
    strategy.SetUnitWeight(world.n1, 3);
    EXPECT_EQ(strategy.GetUnitWeight(world.n1), 3);
    strategy.SetUnitWeight(world.south, 9);
    EXPECT_EQ(strategy.GetUnitWeight(world.south), 9);
    EXPECT_EQ(strategy.GetUnitWeight(world.n2), 0);
    // The root is no leaf, so its weight reads as 0 like that of a unit never given one.
    EXPECT_EQ(strategy.GetUnitWeight(world.root), 0);
    EXPECT_EQ(strategy.GetWeightAt(0), 9);
}

TEST_F(StrategyTest, LookUpsFollowTheOrderAsItMoves)
{
    // Each step moves the order; every read and write must reach the unit's entry where it is now.
    strategy.SetUnitWeight(world.south, 9);
    strategy.SetUnitFlag(world.n1, true);
    EXPECT_EQ(strategy.GetUnitAt(0), world.south);
    strategy.SetUnitWeight(world.n1, 12);
    EXPECT_EQ(strategy.GetUnitAt(0), world.n1);
    EXPECT_TRUE(strategy.GetUnitFlag(world.n1));
    EXPECT_FALSE(strategy.GetUnitFlag(world.south));
    // N1 still stands first from its weight of 12, and neither write moves it. The read by rank
    // then sorts to South 9, N2 5, N1 1, and N1's flag travels with its entry.
    strategy.SetUnitWeight(world.n1, 1);
    strategy.SetUnitWeight(world.n2, 5);
    EXPECT_EQ(strategy.IndexOfUnit(world.n1), 0) << "places are the list's as it stands until a read orders it";
    EXPECT_EQ(strategy.GetUnitAt(0), world.south);
    EXPECT_EQ(strategy.IndexOfUnit(world.south), 0);
    EXPECT_EQ(strategy.IndexOfUnit(world.n2), 1);
    EXPECT_EQ(strategy.IndexOfUnit(world.n1), 2);
    EXPECT_EQ(strategy.GetUnitWeight(world.n1), 1);
    EXPECT_TRUE(strategy.GetUnitFlag(world.n1));
}

TEST_F(StrategyTest, AUnitListedTwiceIsReadAndWrittenAtItsFirstEntry)
{
    // A saved list may name a unit twice: its first entry in the current order is the one used.
    TStringList lines;
    // After the count 3, an entry is weight, unit, flag. N1 appears with 5 and no flag, then with
    // 2 and the flag set.
    for (const char* line : {"3", "5", "N1", "0", "2", "N1", "1", "0", "South", "0"}) lines.Add(line);
    TElectoralStrategy loaded;
    loaded.Load(lines, 0, world.root);
    EXPECT_EQ(loaded.GetUnitWeight(world.n1), 5);
    EXPECT_FALSE(loaded.GetUnitFlag(world.n1));
    // The write changes the entry of 5 to 1. The next read sorts the entry of 2 ahead of it, so
    // weight and flag both come from that one, and South is pushed to index 2.
    loaded.SetUnitWeight(world.n1, 1);
    EXPECT_EQ(loaded.GetUnitWeight(world.n1), 2) << "the other entry now comes first";
    EXPECT_TRUE(loaded.GetUnitFlag(world.n1));
    EXPECT_EQ(loaded.IndexOfUnit(world.south), 2);
    // Load keeps to the saved entries and does not add leaves that the lines leave out.
    EXPECT_EQ(loaded.IndexOfUnit(world.n2), -1);
}

TEST_F(StrategyTest, FlagsOnlyForUnitsInTheTable)
{
    // North has no entry, so the flag is dropped silently and reads back as false.
    strategy.SetUnitFlag(world.north, true);
    EXPECT_FALSE(strategy.GetUnitFlag(world.north));
    strategy.SetUnitFlag(world.n2, true);
    EXPECT_TRUE(strategy.GetUnitFlag(world.n2));
    strategy.ClearUnitFlags();
    EXPECT_FALSE(strategy.GetUnitFlag(world.n2));
}

TEST_F(StrategyTest, RoundTripThenOrdersOnFirstRead)
{
    strategy.SetUnitWeight(world.n2, 4);
    strategy.SetUnitFlag(world.south, true);
    TElectoralStrategy loaded;
    const TStringList lines = ExpectRoundTrip(strategy, loaded, [&](TElectoralStrategy& s, const TStringList& l, int i) {
        return s.Load(l, i, world.root);
    });
    // Nothing has read the order since the weight was set, so the lines still follow the map: N1,
    // N2, South. The loaded copy sorts on its first read by rank and puts N2 in front.
    EXPECT_EQ(lines.Lines(), (std::vector<std::string>{"3", "0", "N1", "0", "4", "N2", "0", "0", "South", "1"}));
    EXPECT_TRUE(loaded.GetUnitFlag(world.south));
    EXPECT_EQ(loaded.GetUnitAt(0), world.n2);
}

}  // namespace
