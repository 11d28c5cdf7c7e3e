/**
 * @file The game's programs allocate through mimalloc, not the C library: each way of getting memory
 * the engine uses must hand out a block of mimalloc's heap. A link that loses the library (an
 * as-needed link, a static C library) would fall back silently, and only the round's speed show it.
 */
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
#include "support/child_process.h"

namespace {

struct TAllocationCase {
    const char* name;
    std::function<void(const std::function<void(const void*)>&)> allocate;
};

}  // namespace

TEST(Allocator, EveryKindOfAllocationComesFromTheLinkedAllocator)
{
    if (HUSTINGS_SANITIZER_ALLOCATES) GTEST_SKIP() << "the sanitizer allocates";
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
    if (HUSTINGS_SANITIZER_ALLOCATES) GTEST_SKIP() << "the sanitizer allocates";
    EXPECT_EQ(hustings_allocator_settings, 1);
    if (!std::getenv("MIMALLOC_LARGE_OS_PAGES")) {
        EXPECT_TRUE(mi_option_is_enabled(mi_option_large_os_pages));
    }
}

// Out of memory, every way of getting it raises std::bad_alloc, so a caller that gives up (a
// load of a saved game) can: the allocator's own operator new ends the program instead. Each
// kind runs in a child process whose memory is limited, until it fails.
namespace {

struct TBlock {
    char bytes[1 << 20];
};
struct alignas(64) TAlignedBlock {
    char bytes[1 << 20];
};

/** Allocates blocks (far more than the child may have) until one fails. */
template <typename Pointer, typename Make>
std::string AllocateUntilBadAlloc(Make make)
{
    std::vector<Pointer> kept;
    kept.reserve(1 << 12);
    try {
        while (kept.size() < kept.capacity()) kept.emplace_back(make());
    } catch (const std::bad_alloc&) {
        return "bad_alloc";
    }
    return "never ran out";
}

}  // namespace

TEST(Allocator, RunningOutOfMemoryRaisesBadAlloc)
{
    if (HUSTINGS_SANITIZER_ALLOCATES) GTEST_SKIP() << "the sanitizer's operator new ends the program instead";
    const struct {
        const char* name;
        std::function<std::string()> run;
    } cases[] = {
        {"new", [] { return AllocateUntilBadAlloc<std::unique_ptr<TBlock>>([] { return new TBlock; }); }},
        {"new[]", [] { return AllocateUntilBadAlloc<std::unique_ptr<char[]>>([] { return new char[1 << 20]; }); }},
        {"aligned new",
         [] { return AllocateUntilBadAlloc<std::unique_ptr<TAlignedBlock>>([] { return new TAlignedBlock; }); }},
        {"a growing string", [] {
             try {
                 std::string text;
                 for (int k = 0; k < (1 << 12); ++k) text.append(1 << 20, 'x');
             } catch (const std::bad_alloc&) {
                 return std::string("bad_alloc");
             }
             return std::string("never ran out");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TChildOutcome outcome = RunInChildWithMemoryLimit(64 << 20, c.run);
        EXPECT_TRUE(outcome.exited && outcome.status == 0 && outcome.report == "bad_alloc") << outcome.Describe();
    }
}
