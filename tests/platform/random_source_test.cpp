/** @file The random source: seeded sequences repeat, and scripted draws replace the source and give it back. */
#include <gtest/gtest.h>

#include <random>

#include "platform/random_source.h"

TEST(RandomSource, SeededSequencesRepeat)
{
    TSeededRandom a(7), b(7);
    for (int k = 0; k < 100; ++k) {
        const int value = a.Next31();
        EXPECT_EQ(value, b.Next31());
        EXPECT_GE(value, 0);
    }
}

TEST(RandomSource, ScriptsReplaceTheSourceAndRestore)
{
    auto previous = SetRandomSource(std::make_unique<TScriptedRandom>(std::deque<int>{4999, 5000}));
    EXPECT_EQ(RandomSource().Next31(), 4999);
    EXPECT_EQ(RandomSource().Next31(), 5000);
    EXPECT_GE(RandomSource().Next31(), 0);  // past the script: the fixed fallback
    SetRandomSource(std::move(previous));

    Randomize(3);
    const int first = RandomSource().Next31();
    Randomize(3);
    EXPECT_EQ(RandomSource().Next31(), first);
}

TEST(RandomSource, TheSeededSourceIsTheStandardTwisterHalved)
{
    // Saved games and seeded runs depend on every word: across several refills, and after a reseed.
    for (const std::uint32_t seed : {0u, 1u, 7u, 12345u, 0xffffffffu}) {
        SCOPED_TRACE(seed);
        TSeededRandom ours(seed);
        std::mt19937 standard(seed);
        for (int k = 0; k < 2000; ++k) ASSERT_EQ(ours.Next31(), static_cast<int>(standard() >> 1)) << k;
        ours.Seed(seed + 1);
        standard.seed(seed + 1);
        for (int k = 0; k < 700; ++k) ASSERT_EQ(ours.Draw(), static_cast<int>(standard() >> 1)) << k;
    }
}

TEST(RandomSource, TheInlineDrawFollowsTheSourceInForce)
{
    Randomize(5);
    const int first = NextRandom31();
    auto previous = SetRandomSource(std::make_unique<TScriptedRandom>(std::deque<int>{42}));
    EXPECT_EQ(NextRandom31(), 42);
    SetRandomSource(std::move(previous));
    TSeededRandom expected(5);
    expected.Next31();
    EXPECT_EQ(NextRandom31(), expected.Next31());
    Randomize(5);
    EXPECT_EQ(NextRandom31(), first);
}
