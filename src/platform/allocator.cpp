/**
 * @file The allocator's settings, made before anything else of ours runs, and operator new. Every
 * program on the platform links this file (see CMakeLists.txt), so the game, its tools, tests and
 * benchmarks allocate alike. A build under a sanitizer with a heap of its own leaves operator new
 * to the sanitizer (see allocator.h).
 */
#include "platform/allocator.h"

#include <cstdlib>
#include <new>

#include <mimalloc.h>

int hustings_allocator_settings = 0;

namespace {

/**
 * The allocator asks the system for 2 MiB pages where it offers them (transparent huge pages).
 * A saved game is read into, and a round works over, hundreds of megabytes of model: with 4 KiB
 * pages each first touch is a fault, and on a virtual machine a fault costs tens of
 * microseconds, so loading a large game spent more time in faults than in reading. Larger pages
 * also take fewer address translations in the round's sweeps over every seat. A system without
 * them gives ordinary pages, and the setting in the environment, when there is one, is kept.
 */
[[gnu::constructor(101)]] void MakeAllocatorSettings()
{
    if (!std::getenv("MIMALLOC_LARGE_OS_PAGES")) mi_option_enable(mi_option_large_os_pages);
    hustings_allocator_settings = 1;
}

/**
 * A block from the allocator, or std::bad_alloc once the new-handler (when one is installed)
 * can free nothing more. The allocator's own operator new, built as C, aborts the program
 * instead: a load that ran out of memory would take the game in play with it, where the
 * exception lets the load give up and the game go on.
 */
template <typename Allocate>
void* AllocateOrThrow(Allocate allocate)
{
    for (;;) {
        if (void* block = allocate()) return block;
        const std::new_handler handler = std::get_new_handler();
        if (!handler) throw std::bad_alloc();
        handler();
    }
}

}  // namespace

#if !HUSTINGS_SANITIZER_ALLOCATES

// These take the allocator's place for the whole process: the program's own definitions come
// before any shared library's. Deleting, and the forms that never throw, stay the allocator's.
void* operator new(std::size_t size)
{
    return AllocateOrThrow([size] { return mi_malloc(size); });
}

void* operator new[](std::size_t size)
{
    return AllocateOrThrow([size] { return mi_malloc(size); });
}

void* operator new(std::size_t size, std::align_val_t alignment)
{
    return AllocateOrThrow([=] { return mi_malloc_aligned(size, static_cast<std::size_t>(alignment)); });
}

void* operator new[](std::size_t size, std::align_val_t alignment)
{
    return AllocateOrThrow([=] { return mi_malloc_aligned(size, static_cast<std::size_t>(alignment)); });
}

#endif  // !HUSTINGS_SANITIZER_ALLOCATES
