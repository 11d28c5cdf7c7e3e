/**
 * @file Asking ahead for the memory a walk over every seat reads. Such a walk waits mostly for each
 * seat's memory, reached pointer by pointer; before the k-th seat, the seats a few places ahead are
 * asked for, each step of the chain one place nearer than the step before, so that each step finds
 * the pointer it follows arrived already. Asking changes nothing but the waiting.
 *
 * Everything here is written out where it is asked (always inline): the compiler takes a function
 * whose only work is asking for memory to have no effect, and drops every call to it.
 */
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "data/entities/issue.h"
#include "data/entities/political_unit.h"

/** Asks for the line that holds `at`; nothing for none. */
[[gnu::always_inline]] inline void Ask(const void* at)
{
    if (at) __builtin_prefetch(at);
}

/** Asks for every line an object lies on: a small object still often straddles two. */
template <typename T>
[[gnu::always_inline]] inline void AskForWhole(const T* object)
{
    if (!object) return;
    const char* at = reinterpret_cast<const char*>(object);
    for (std::size_t b = 0; b < sizeof(T); b += 64) __builtin_prefetch(at + b);
    __builtin_prefetch(at + sizeof(T) - 1);
}

/** What a walk reads of each issue of a seat's table. */
enum class TIssueReads {
    /** The id, weight, level progress and position: an issue's first line. */
    Values,
    /** Those, and the momentum list with its change counts. */
    Momentum,
};

/**
 * Asks for the issue tables of the units some places after the k-th of `units` (pointers or
 * owners of units, walked in order).
 */
template <typename Units>
[[gnu::always_inline]] inline void AskForIssueTablesAhead(const Units& units, std::size_t k, TIssueReads reads)
{
    const std::size_t count = units.size();
    const auto ahead = [&](std::size_t places) -> const TPoliticalUnit* {
        return k + places < count ? &*units[k + places] : nullptr;
    };
    const bool momentum = reads == TIssueReads::Momentum;
    if (const TPoliticalUnit* unit = ahead(5)) {
        Ask(&unit->issues);
        Ask(&unit->description);
    }
    if (const TPoliticalUnit* unit = ahead(4)) {
        if (unit->issues) Ask(&unit->issues->entries);
        if (unit->description) Ask(&unit->description->population);
    }
    if (const TPoliticalUnit* unit = ahead(3)) {
        if (unit->issues && !unit->issues->entries.empty()) {
            Ask(unit->issues->entries.data());
            Ask(&unit->issues->entries.back());
        }
    }
    if (const TPoliticalUnit* unit = ahead(2)) {
        if (unit->issues) {
            for (const auto& entry : unit->issues->entries) {
                Ask(entry.get());
                if (momentum) Ask(&entry->momentum);
            }
        }
    }
    if (!momentum) return;
    if (const TPoliticalUnit* unit = ahead(1)) {
        if (unit->issues)
            for (const auto& entry : unit->issues->entries) Ask(entry->momentum.Entries().data());
    }
}
