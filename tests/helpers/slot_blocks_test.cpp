/** @file TSlotBlocks: objects made in turn lie side by side, and a slot given back is taken again. */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "helpers/slot_blocks.h"

namespace {

constexpr std::size_t Slot = 32;
// Each test its own blocks, as the game's classes each have theirs.
using TBlocks = TSlotBlocks<Slot>;

std::uintptr_t Address(const void* at) { return reinterpret_cast<std::uintptr_t>(at); }

TEST(SlotBlocks, ObjectsMadeInTurnLieSideBySideAcrossBlocks)
{
    if (HUSTINGS_SANITIZER_ALLOCATES) GTEST_SKIP() << "a sanitizer's heap makes every object";
    TBlocks blocks;
    // 5,000 objects fill three blocks: only the two steps from one block to the next are not
    // to the very next slot.
    std::vector<void*> made;
    for (int k = 0; k < 5000; ++k) made.push_back(blocks.Take(Slot));
    int elsewhere = 0;
    for (std::size_t k = 1; k < made.size(); ++k)
        if (Address(made[k]) != Address(made[k - 1]) + Slot) ++elsewhere;
    EXPECT_EQ(elsewhere, 2);
    for (void* at : made) blocks.Give(at);
}

TEST(SlotBlocks, AGivenSlotIsTakenAgainAndAnEmptiedBlockStartsOver)
{
    if (HUSTINGS_SANITIZER_ALLOCATES) GTEST_SKIP() << "a sanitizer's heap makes every object";
    TBlocks blocks;
    void* first = blocks.Take(Slot);
    void* second = blocks.Take(Slot);
    void* third = blocks.Take(Slot);
    blocks.Give(second);
    EXPECT_EQ(blocks.Take(Slot), second) << "the freed slot comes before one never used";
    EXPECT_EQ(Address(blocks.Take(Slot)), Address(third) + Slot);
    // Every object of the block gone: the next one made is at the block's start again, so a new
    // game lays its tables out afresh.
    blocks.Give(first);
    blocks.Give(second);
    blocks.Give(third);
    blocks.Give(static_cast<char*>(third) + Slot);
    EXPECT_EQ(blocks.Take(Slot), first);
}

TEST(SlotBlocks, AnObjectLargerThanASlotIsRefused)
{
    TBlocks blocks;
    EXPECT_THROW(blocks.Take(Slot + 1), std::bad_alloc);
}

}  // namespace
