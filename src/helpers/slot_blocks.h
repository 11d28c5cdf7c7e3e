/** @file TSlotBlocks: objects of one class made side by side, in the order they are made. */
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>
#include <vector>

#include "platform/allocator.h"

/**
 * The blocks a class's objects are made in, for a class whose objects the daily sweeps read one
 * after another (a seat's issues, its voter blocks): a seat's objects, made in one go, then lie
 * side by side, so that a sweep reads straight through memory instead of following each pointer
 * to wherever the heap put it. Each block holds slots of `SlotBytes`; an object goes to the first
 * block with room, first to a slot freed there, else to the next one never used. A block whose
 * objects are all gone starts again from its beginning, so every new game lays its tables out in
 * the order it makes them. Blocks are kept for reuse.
 *
 * A build under a sanitizer with a heap of its own allocates each object from that heap instead,
 * so that a slot read after it was given back is still caught.
 */
template <std::size_t SlotBytes>
class TSlotBlocks {
public:
    static_assert(SlotBytes >= sizeof(void*) && SlotBytes % alignof(std::max_align_t) == 0);

    void* Take(std::size_t size)
    {
        if (size > SlotBytes) throw std::bad_alloc();
        if constexpr (HUSTINGS_SANITIZER_ALLOCATES) return ::operator new(size);
        const std::lock_guard<std::mutex> lock(mutex_);
        for (; firstWithRoom_ < blocks_.size(); ++firstWithRoom_) {
            if (void* at = blocks_[firstWithRoom_]->Take()) return at;
        }
        blocks_.push_back(new (NewBlockMemory()) TBlock{blocks_.size()});
        return blocks_.back()->Take();
    }

    void Give(void* at) noexcept
    {
        if (!at) return;
        if constexpr (HUSTINGS_SANITIZER_ALLOCATES) return ::operator delete(at);
        const std::lock_guard<std::mutex> lock(mutex_);
        auto* block = reinterpret_cast<TBlock*>(reinterpret_cast<std::uintptr_t>(at) & ~(BlockBytes - 1));
        block->Give(at);
        firstWithRoom_ = std::min(firstWithRoom_, block->place);
    }

private:
    static constexpr std::size_t LineBytes = 64;
    static constexpr std::size_t BlockBytes = 64 * 1024;

    struct TBlock {
        std::size_t place;
        std::size_t live = 0;
        std::size_t used = 0;
        void* freed = nullptr;

        static constexpr std::size_t HeadBytes = LineBytes;
        static constexpr std::size_t Slots = (BlockBytes - HeadBytes) / SlotBytes;

        void* Take()
        {
            void* at = freed;
            if (at) freed = *static_cast<void**>(at);
            else if (used < Slots) at = reinterpret_cast<char*>(this) + HeadBytes + SlotBytes * used++;
            else return nullptr;
            ++live;
            return at;
        }

        void Give(void* at)
        {
            if (--live == 0) {
                used = 0;
                freed = nullptr;
                return;
            }
            *static_cast<void**>(at) = freed;
            freed = at;
        }
    };
    static_assert(sizeof(TBlock) <= TBlock::HeadBytes);
    static_assert(TBlock::Slots > 0);

    // Blocks are made several at a time: memory aligned to a block's size costs up to a block's
    // size again in padding each time it is asked for.
    static constexpr std::size_t BlocksAtOnce = 16;

    void* NewBlockMemory()
    {
        if (sparesLeft_ == 0) {
            void* memory = std::aligned_alloc(BlockBytes, BlockBytes * BlocksAtOnce);
            if (!memory) throw std::bad_alloc();
            nextSpare_ = static_cast<char*>(memory);
            sparesLeft_ = BlocksAtOnce;
        }
        void* at = nextSpare_;
        nextSpare_ += BlockBytes;
        --sparesLeft_;
        return at;
    }

    std::mutex mutex_;
    std::vector<TBlock*> blocks_;
    std::size_t firstWithRoom_ = 0;
    char* nextSpare_ = nullptr;
    std::size_t sparesLeft_ = 0;
};

/**
 * The blocks of one class's objects, `Owner`'s alone (two classes of one slot size still keep
 * apart, each its own run of memory). Never destroyed: objects held by other statics may outlive
 * any order of teardown.
 */
template <typename Owner, std::size_t SlotBytes>
TSlotBlocks<SlotBytes>& SlotBlocksOf()
{
    static auto* blocks = new TSlotBlocks<SlotBytes>;
    return *blocks;
}
