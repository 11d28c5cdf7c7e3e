/** @file The economy: weighted targets, the daily step and saved lines. */
#include <gtest/gtest.h>

#include "data/activities/economy.h"
#include "support/saved_lines_check.h"
#include "support/scripted_draws.h"

namespace {

// Checks how an economy draws a weighted target, moves its value one point at a time toward it and
// drops it on arrival. This helper builds the targets; AddTarget takes ownership and adds their
// weight to the pool's total. The random results are scripted through TScriptedDraws, which is
// created before the call that consumes them and is not passed to the economy. They must stand in
// the order the step asks for them: the target draw first, then the chance roll.
std::unique_ptr<TEconomyTarget> Target(int value, int weight, int speed = 2)
{
    auto target = std::make_unique<TEconomyTarget>();
    target->value = value;
    target->weight = weight;
    target->speed = speed;
    return target;
}

TEST(Economy, SpeedWords)
{
    EXPECT_EQ(TEconomy::ParseSpeed("slow"), 1);
    EXPECT_EQ(TEconomy::ParseSpeed("Normal"), 2);
    EXPECT_EQ(TEconomy::ParseSpeed("FAST"), 3);
    EXPECT_EQ(TEconomy::ParseSpeed("brisk"), 2) << "an unknown speed reads as normal";
}

// With weights 0, 5 and 5, draws 0 to 4 belong to index 1 and 5 to 9 to index 2. The draw has to
// be strictly below the running sum, or a draw of 0 would pick the weightless first target.
TEST(Economy, DrawNeverPicksAWeightOfZero)
{
    const std::pair<int, int> cases[] = {{0, 1}, {4, 1}, {5, 2}, {9, 2}};
    for (auto [draw, picked] : cases) {
        SCOPED_TRACE(draw);
        TEconomy economy;
        economy.AddTarget(Target(1, 0));
        economy.AddTarget(Target(4, 5));
        economy.AddTarget(Target(5, 5));
        EXPECT_EQ(economy.totalWeight, 10);
        TScriptedDraws draws({draw});
        economy.PickState();
        EXPECT_EQ(economy.currentTarget, economy.GetTarget(picked));
    }
}

TEST(Economy, StepsTowardTargetAndRemovesItWhenReached)
{
    TEconomy economy;
    economy.AddTarget(Target(5, 5));
    economy.AddTarget(Target(1, 3));
    // Draw the first target, then: one failed step roll, two successful ones.
    TScriptedDraws draws({0, ChanceNo, ChanceYes, ChanceYes});
    economy.DailyStep();
    EXPECT_EQ(economy.value, 3);
    economy.DailyStep();
    EXPECT_EQ(economy.value, 4);
    EXPECT_EQ(economy.GetTargetCount(), 2);
    // Moving from 4 to 5 reaches the target, which leaves the pool the same day. The total weight
    // falls from 8 to 3, and the cleared current target makes the next step draw again.
    economy.DailyStep();
    EXPECT_EQ(economy.value, 5);
    EXPECT_EQ(economy.GetTargetCount(), 1);
    EXPECT_EQ(economy.totalWeight, 3);
    EXPECT_EQ(economy.currentTarget, nullptr);
    EXPECT_EQ(economy.step, 0);
    // The next day draws the remaining target, below the value.
    TScriptedDraws down({0, ChanceYes});
    economy.DailyStep();
    EXPECT_EQ(economy.value, 4);
}

TEST(Economy, TargetAlreadyReachedIsReplaced)
{
    TEconomy economy;
    economy.AddTarget(Target(3, 5));
    economy.AddTarget(Target(2, 5));
    // The first draw takes the target the value already stands at; it leaves the pool and the
    // other target is drawn at once, so the economy does not stall.
    TScriptedDraws draws({0, 0, ChanceYes});
    economy.DailyStep();
    EXPECT_EQ(economy.GetTargetCount(), 0);
    EXPECT_EQ(economy.value, 2);
}

TEST(Economy, EmptyPoolNeverMoves)
{
    TEconomy economy;
    TScriptedDraws draws({ChanceYes, ChanceYes});
    economy.DailyStep();
    EXPECT_EQ(economy.value, 3);
    EXPECT_EQ(economy.currentTarget, nullptr);
    // A single target of weight 0 leaves nothing to draw from, so the value stays at its starting
    // 3 just as with no targets.
    TEconomy weightless;
    weightless.AddTarget(Target(9, 0));
    weightless.DailyStep();
    EXPECT_EQ(weightless.value, 3);
}

TEST(Economy, RoundTripKeepsCurrentTargetByIndex)
{
    TEconomy economy;
    economy.value = 2;
    economy.AddTarget(Target(1, 2, 1));
    economy.AddTarget(Target(4, 6, 3));
    economy.currentTarget = economy.GetTarget(1);
    TEconomy loaded;
    const TStringList lines =
        ExpectRoundTrip(economy, loaded, [](TEconomy& e, const TStringList& l, int i) { return e.Load(l, i); });
    // After the total weight 8 and the count 2, a target takes three lines: value, weight, speed.
    // The current target follows as its index 1, then the economy's value 2. With no current
    // target the index is -1.
    EXPECT_EQ(lines.Lines(), (std::vector<std::string>{"0", "8", "2", "1", "2", "1", "4", "6", "3", "1", "2"}));
    EXPECT_EQ(loaded.currentTarget, loaded.GetTarget(1));
    TEconomy none;
    TEconomy noneLoaded;
    EXPECT_EQ(ExpectRoundTrip(none, noneLoaded, [](TEconomy& e, const TStringList& l, int i) { return e.Load(l, i); })
                  .Lines(),
              (std::vector<std::string>{"0", "0", "0", "-1", "3"}));
}

}  // namespace
