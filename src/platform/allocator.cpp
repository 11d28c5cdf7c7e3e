/**
 * @file The allocator's settings, made before anything else of ours runs. Every program on the
 * platform links this file (see CMakeLists.txt), so the game, its tools, tests and benchmarks
 * allocate alike.
 */
#include "platform/allocator.h"

#include <cstdlib>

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

}  // namespace
