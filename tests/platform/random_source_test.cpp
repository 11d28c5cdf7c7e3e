/** @file The random source: seeded sequences repeat, and scripted draws replace the source and give it back. */
#include <gtest/gtest.h>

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
