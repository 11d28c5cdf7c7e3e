// The game's programs allocate through mimalloc, not the C library: each way of getting memory
// the engine uses must hand out a block of mimalloc's heap. A link that loses the library (an
// as-needed link, a static C library) would fall back silently, and only the round's speed show it.
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <mimalloc.h>

#include "platform/allocator.h"

namespace {

struct TAllocationCase {
    const char* name;
    std::function<void(const std::function<void(const void*)>&)> allocate;
};

}  // namespace

TEST(Allocator, EveryKindOfAllocationComesFromTheLinkedAllocator)
{
    const TAllocationCase cases[] = {
        {"malloc", [](auto check) { void* p = std::malloc(24); check(p); std::free(p); }},
        {"calloc", [](auto check) { void* p = std::calloc(8, 8); check(p); std::free(p); }},
        {"realloc", [](auto check) {
             void* p = std::realloc(std::malloc(16), 4096);
             check(p);
             std::free(p);
         }},
        {"strdup", [](auto check) { char* p = strdup("a line of a saved game"); check(p); std::free(p); }},
        {"new", [](auto check) { auto p = std::make_unique<double>(1.0); check(p.get()); }},
        {"new[]", [](auto check) { auto p = std::make_unique<int[]>(1000); check(p.get()); }},
        {"aligned new", [](auto check) {
             struct alignas(64) TLine { char bytes[64]; };
             auto p = std::make_unique<TLine>();
             check(p.get());
         }},
        {"large block", [](auto check) { std::vector<char> v(8 << 20); check(v.data()); }},
        {"string", [](auto check) { std::string s(100, 'x'); check(s.data()); }},
    };
    for (const TAllocationCase& c : cases) {
        SCOPED_TRACE(c.name);
        int checked = 0;
        c.allocate([&](const void* p) {
            ASSERT_NE(p, nullptr);
            EXPECT_TRUE(mi_is_in_heap_region(p));
            ++checked;
        });
        EXPECT_EQ(checked, 1);
    }
}

// Loading a large saved game and the round's sweeps lean on the allocator's large pages: a
// program that lost its settings would only be slower, so the settings are checked here.
TEST(Allocator, AsksTheSystemForLargePages)
{
    EXPECT_EQ(hustings_allocator_settings, 1);
    if (!std::getenv("MIMALLOC_LARGE_OS_PAGES")) {
        EXPECT_TRUE(mi_option_is_enabled(mi_option_large_os_pages));
    }
}
