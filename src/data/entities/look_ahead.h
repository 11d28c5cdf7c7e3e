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
#include <cstdint>
#include <memory>
#include <vector>

#include "data/entities/election_event.h"
#include "data/entities/issue.h"
#include "data/entities/people.h"
#include "data/entities/percentages.h"
#include "data/entities/political_unit.h"
#include "data/entities/seats.h"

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
    /** The table alone: its record of what was written, which tells whether to read it further. */
    Table,
    /** The id, weight, level progress and position: an issue's first line. */
    Values,
    /** The momentum list and its change counts, of the entries whose momentum may not be still. */
    Momentum,
};

/** Calls ask for each entry of the table whose momentum its record does not know to be still. */
template <typename Ask>
[[gnu::always_inline]] inline void ForEachUnsettledEntry(const TPoliticalUnitIssues& table, Ask&& ask)
{
    const TEntryWrites* writes = table.CurrentEntryWrites();
    if (!writes || writes->wide) {
        for (const auto& entry : table.entries) ask(*entry);
        return;
    }
    ForEachWritten(writes->unsettled, table.GetIssueCount(),
                   [&](int j) { ask(*table.entries[static_cast<std::size_t>(j)]); });
}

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
    const auto tableOf = [](const TPoliticalUnit* unit) -> const TPoliticalUnitIssues* {
        return unit ? unit->issues.get() : nullptr;
    };
    const bool values = reads == TIssueReads::Values;
    if (const TPoliticalUnit* unit = ahead(5)) {
        Ask(&unit->issues);
        if (values) Ask(&unit->description);
    }
    if (const TPoliticalUnit* unit = ahead(4)) {
        if (!values) {
            AskForWhole(tableOf(unit));
        } else {
            if (unit->issues) Ask(&unit->issues->entries);
            if (unit->description) Ask(&unit->description->population);
        }
    }
    if (reads == TIssueReads::Table) return;
    if (const TPoliticalUnitIssues* table = tableOf(ahead(3)); table && !table->entries.empty()) {
        Ask(table->entries.data());
        Ask(&table->entries.back());
    }
    if (const TPoliticalUnitIssues* table = tableOf(ahead(2))) {
        if (values) {
            for (const auto& entry : table->entries) Ask(entry.get());
        } else {
            ForEachUnsettledEntry(*table, [](const TIssue& entry) { Ask(&entry.momentum); });
        }
    }
    if (values) return;
    if (const TPoliticalUnitIssues* table = tableOf(ahead(1)))
        ForEachUnsettledEntry(*table, [](const TIssue& entry) { Ask(entry.momentum.Entries().data()); });
}

/** What a walk over the sub-units of a region reads of each. */
enum class TUnitReads {
    /** The voter blocks, and the first race's ballot entries and raw figures: the day's count. */
    Figures,
    /** The first race's seats and figures: the allocation of seats. */
    Seats,
    /** The voter blocks with their index, and the local momentum: the momentum's moves. */
    Momentum,
};

/** Asks for what the walk reads of the units some places after the k-th of `units`. */
template <typename Units>
[[gnu::always_inline]] inline void AskForUnitsAhead(const Units& units, std::size_t k, TUnitReads reads)
{
    const std::size_t count = units.size();
    const auto ahead = [&](std::size_t places) -> const TPoliticalUnit* {
        return k + places < count ? &*units[k + places] : nullptr;
    };
    const auto firstRace = [](const TPoliticalUnit& unit) -> const TElectionEvent* {
        return unit.races.empty() ? nullptr : unit.races.front().get();
    };
    const auto figuresOf = [](const TElectionEvent& race) -> const TPercentages* {
        return race.seats ? race.seats->figures.get() : nullptr;
    };
    const bool blocks = reads == TUnitReads::Figures || reads == TUnitReads::Momentum;
    const bool races = reads != TUnitReads::Momentum;
    const bool ballot = reads == TUnitReads::Figures;
    const bool seats = reads == TUnitReads::Figures || reads == TUnitReads::Seats;
    const bool momentum = reads == TUnitReads::Momentum;
    if (const TPoliticalUnit* unit = ahead(6)) {
        if (blocks) Ask(&unit->people);
        if (races) Ask(&unit->races);
        if (momentum) Ask(&unit->issues);
    }
    if (const TPoliticalUnit* unit = ahead(5)) {
        if (blocks) AskForWhole(unit->people.get());
        if (races) Ask(unit->races.data());
        if (momentum) Ask(unit->issues.get());
    }
    if (const TPoliticalUnit* unit = ahead(4)) {
        if (blocks && unit->people && !unit->people->blocks.empty()) {
            Ask(unit->people->blocks.data());
            Ask(&unit->people->blocks.back());
        }
        if (races) AskForWhole(firstRace(*unit));
        if (momentum && unit->issues) Ask(&unit->issues->localMomentum);
    }
    if (const TPoliticalUnit* unit = ahead(3)) {
        if (blocks && unit->people && !unit->people->blocks.empty()) {
            // A unit's blocks lie side by side: the first and the last asked for, the rest follow.
            Ask(unit->people->blocks.front().get());
            Ask(unit->people->blocks.back().get());
        }
        if (momentum) {
            if (unit->people) Ask(unit->people->blockIndex.kinds.data());
            if (unit->issues) Ask(unit->issues->localMomentum.Entries().data());
        }
        if (const TElectionEvent* race = races ? firstRace(*unit) : nullptr) {
            if (ballot) Ask(race->ballot.get());
            if (seats) Ask(race->seats.get());
        }
    }
    if (!races) return;
    if (const TPoliticalUnit* unit = ahead(2)) {
        if (const TElectionEvent* race = firstRace(*unit)) {
            if (ballot && race->ballot) Ask(race->ballot->entries.data());
            if (seats) AskForWhole(figuresOf(*race));
        }
    }
    if (!ballot) return;
    if (const TPoliticalUnit* unit = ahead(1)) {
        if (const TElectionEvent* race = firstRace(*unit)) {
            if (race->ballot)
                for (const auto& entry : race->ballot->entries) Ask(entry.get());
            if (const TPercentages* figures = seats ? figuresOf(*race) : nullptr) {
                for (const TNumberList<double>* list :
                     {&figures->rawCommitted, &figures->rawTotal, &figures->rawLeaning, &figures->rawUndecided})
                    Ask(list->Entries().data());
            }
        }
    }
}
