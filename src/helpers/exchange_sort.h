/** @file The orders TNumberList::Sort gives, alone and after each Add to a sorted list, without its n x n compares. */
#pragma once

#include <algorithm>
#include <cstddef>
#include <deque>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "helpers/number_list.h"

/**
 * Puts the pairs in the order TNumberList<T>::Sort(direction) puts its entries, equal numbers
 * included: rankings depend on that order, so it is reached exactly, only sooner.
 *
 * The exchange sort's first pass brings the number that sorts last to the front. Each later pass
 * i inserts entry i into the sorted front part: it goes behind the numbers equal to it, and every
 * run of equal numbers that sorts after it moves its first entry to its own end. So the runs are
 * kept as queues with a count of the moves still owed to each, and a pass costs no more than the
 * moves it makes. Whole numbers only: the exchange sort's order of unordered numbers (NaN) is
 * another matter.
 *
 * Pairs already in order come out with every run of equal numbers but the last turned by one
 * (its first entry moved to its end): the first pass carries each run's first entry to the next
 * run's front, and the later passes put each back behind its run. True for those: their numbers
 * stay where they were.
 */
template <typename T>
bool ExchangeSortPairs(std::vector<std::pair<T, void*>>& items, TSortDirection direction)
{
    static_assert(std::is_integral_v<T>, "the order of unordered numbers is not reproduced");
    const std::size_t n = items.size();
    if (n < 2) return true;
    const auto swaps = [direction](T x, T y) { return direction == TSortDirection::Ascending ? x < y : x > y; };
    // A list sorted once and not changed since is the common case: a day's weights mostly stay.
    const auto inOrder = [&items, n](auto before) {
        for (std::size_t i = 1; i < n; ++i)
            if (before(items[i].first, items[i - 1].first)) return false;
        return true;
    };
    if (direction == TSortDirection::Ascending ? inOrder(std::less<T>()) : inOrder(std::greater<T>())) {
        for (std::size_t start = 0; start < n;) {
            std::size_t end = start + 1;
            while (end < n && items[end].first == items[start].first) ++end;
            if (end < n && end - start > 1) {
                const std::pair<T, void*> first = items[start];
                std::move(items.begin() + static_cast<std::ptrdiff_t>(start) + 1,
                          items.begin() + static_cast<std::ptrdiff_t>(end), items.begin() + static_cast<std::ptrdiff_t>(start));
                items[end - 1] = first;
            }
            start = end;
        }
        return true;
    }
    for (std::size_t j = 0; j < n; ++j)
        if (swaps(items[0].first, items[j].first)) std::swap(items[0], items[j]);

    // The working lists are kept from one call to the next for their room: every player's
    // strategy is sorted each round.
    struct TRun {
        std::size_t offset = 0;
        std::size_t capacity = 0;
        std::size_t front = 0;
        std::size_t length = 0;
        /** The passes before the run that its ring has been turned for. */
        std::size_t settled = 0;
    };
    struct TScratch {
        std::vector<std::size_t> runOf;
        std::vector<std::size_t> slot;
        std::vector<std::size_t> sizes;
        std::vector<std::size_t> counts;
        std::vector<TRun> runs;
        std::vector<std::pair<T, void*>> ring;
        std::vector<T> values;
    };
    static thread_local TScratch scratch;
    std::vector<std::size_t>& runOf = scratch.runOf;
    std::vector<std::size_t>& sizes = scratch.sizes;
    runOf.resize(n);
    sizes.clear();

    // Each item's run (its number's place among the distinct numbers, in the final order) and the
    // size of each run. Numbers within a small span (weights are 0 .. 100) are placed by a table;
    // others by a search among the distinct numbers sorted.
    using U = std::make_unsigned_t<T>;
    const auto [low, high] = std::minmax_element(items.begin(), items.end(),
                                                 [](const auto& x, const auto& y) { return x.first < y.first; });
    const U span = static_cast<U>(static_cast<U>(high->first) - static_cast<U>(low->first));
    if (span < static_cast<U>(4 * n + 256)) {
        const T base = low->first;
        const std::size_t width = static_cast<std::size_t>(span) + 1;
        std::vector<std::size_t>& slot = scratch.slot;
        slot.assign(width, 0);
        const bool ascending = direction == TSortDirection::Ascending;
        for (std::size_t i = 0; i < n; ++i) {
            const auto offset =
                static_cast<std::size_t>(static_cast<U>(static_cast<U>(items[i].first) - static_cast<U>(base)));
            runOf[i] = ascending ? offset : width - 1 - offset;
            ++slot[runOf[i]];
        }
        for (std::size_t k = 0; k < width; ++k)
            if (slot[k] > 0) {
                sizes.push_back(slot[k]);
                slot[k] = sizes.size() - 1;
            }
        for (std::size_t i = 0; i < n; ++i) runOf[i] = slot[runOf[i]];
    } else {
        std::vector<T>& values = scratch.values;
        values.clear();
        for (const auto& item : items) values.push_back(item.first);
        std::sort(values.begin(), values.end(), [&](T x, T y) { return swaps(x, y); });
        values.erase(std::unique(values.begin(), values.end()), values.end());
        sizes.assign(values.size(), 0);
        for (std::size_t i = 0; i < n; ++i) {
            runOf[i] = static_cast<std::size_t>(
                std::lower_bound(values.begin(), values.end(), items[i].first, [&](T x, T y) { return swaps(x, y); }) -
                values.begin());
            ++sizes[runOf[i]];
        }
    }

    // The passes that inserted into the runs before each run: with few runs a count per run,
    // raised for every run after the pass's own; with many, a tree of counts per run.
    const std::size_t runs = sizes.size();
    const bool direct = runs <= 16;
    scratch.counts.assign(runs + 1, 0);
    std::size_t* const counts = scratch.counts.data();
    const auto passesBefore = [&](std::size_t run) {
        if (direct) return counts[run];
        std::size_t sum = 0;
        for (std::size_t k = run; k > 0; k -= k & (~k + 1)) sum += counts[k];
        return sum;
    };
    const auto countPass = [&](std::size_t run) {
        if (direct) {
            for (std::size_t k = run + 1; k < runs; ++k) ++counts[k];
            return;
        }
        for (std::size_t k = run + 1; k <= runs; k += k & (~k + 1)) ++counts[k];
    };
    // Each run is a ring in one shared buffer, as large as the run will be: a move takes the
    // front entry to the back, and a full ring turns by moving its front alone.
    scratch.runs.resize(runs);
    TRun* const state = scratch.runs.data();
    for (std::size_t run = 0, at = 0; run < runs; at += sizes[run], ++run) state[run] = {at, sizes[run], 0, 0, 0};
    if (scratch.ring.size() < n) scratch.ring.resize(n);
    std::pair<T, void*>* const ring = scratch.ring.data();
    // A place in a ring of that capacity, for places below twice the capacity.
    const auto wrap = [](std::size_t place, std::size_t capacity) {
        return place < capacity ? place : place - capacity;
    };
    const auto settle = [&](TRun& r, std::size_t run) {
        const std::size_t before = passesBefore(run);
        const std::size_t owed = before - r.settled;
        r.settled = before;
        const std::size_t size = r.length;
        if (size == 0 || owed == 0) return;
        std::size_t moves = owed < size ? owed : owed % size;
        if (size == r.capacity) {
            r.front = wrap(r.front + moves, r.capacity);
            return;
        }
        auto* at = ring + r.offset;
        for (; moves > 0; --moves) {
            at[wrap(r.front + size, r.capacity)] = at[r.front];
            r.front = wrap(r.front + 1, r.capacity);
        }
    };
    const auto push = [&](TRun& r, const std::pair<T, void*>& item) {
        ring[r.offset + wrap(r.front + r.length, r.capacity)] = item;
        ++r.length;
    };

    const std::size_t* const runOfItem = runOf.data();
    const std::pair<T, void*>* const in = items.data();
    push(state[runOfItem[0]], in[0]);
    for (std::size_t i = 1; i < n; ++i) {
        const std::size_t run = runOfItem[i];
        TRun& r = state[run];
        settle(r, run);
        push(r, in[i]);
        countPass(run);
    }
    // Every ring is full now: its entries from the front to the ring's end, then the rest.
    auto* out = items.data();
    for (std::size_t run = 0; run < runs; ++run) {
        TRun& r = state[run];
        settle(r, run);
        const auto* begin = ring + r.offset;
        const auto* middle = begin + r.front;
        out = std::copy(middle, begin + r.capacity, out);
        out = std::copy(begin, middle, out);
    }
    return false;
}

/**
 * The order a TNumberList<T> kept sorted in that direction holds after these pairs were added to
 * it, empty and sorted, one by one (each Add sorting the whole list again), reached without the
 * sorts. Numbers that compare unordered (NaN) are not allowed.
 *
 * An Add to a sorted list turns runs of equal numbers: when the new number sorts after every
 * number held, each run moves its first entry to its own end; otherwise each run before the
 * last does, and so, once more, does each run that sorts after the new number, which then goes
 * behind the numbers equal to it. So each run is a queue with a count of the turns owed to it,
 * paid when the run is next added to, and the counts are kept as sums over ranges of runs.
 */
template <typename T>
void OrderOfSortedAdds(std::vector<std::pair<T, void*>>& items, TSortDirection direction)
{
    const std::size_t n = items.size();
    if (n < 2) return;
    const auto before = [direction](T x, T y) { return direction == TSortDirection::Ascending ? x < y : x > y; };
    std::vector<T> values;
    values.reserve(n);
    for (const auto& item : items) values.push_back(item.first);
    std::sort(values.begin(), values.end(), before);
    values.erase(std::unique(values.begin(), values.end(), [](T x, T y) { return !(x < y) && !(y < x); }),
                 values.end());
    const std::size_t runs = values.size();
    const auto runOf = [&](T value) {
        return static_cast<std::size_t>(std::lower_bound(values.begin(), values.end(), value, before) - values.begin());
    };

    // turns: the differences of the turns owed to the runs, in a tree of sums over ranges.
    std::vector<long long> turns(runs + 1, 0);
    const auto addFrom = [&](std::size_t run, long long amount) {
        for (std::size_t k = run + 1; k <= runs; k += k & (~k + 1)) turns[k] += amount;
    };
    const auto turnRuns = [&](std::size_t first, std::size_t end) {
        if (first >= end) return;
        addFrom(first, 1);
        if (end < runs) addFrom(end, -1);
    };
    const auto owedTo = [&](std::size_t run) {
        long long sum = 0;
        for (std::size_t k = run + 1; k > 0; k -= k & (~k + 1)) sum += turns[k];
        return sum;
    };
    std::vector<std::deque<std::pair<T, void*>>> queues(runs);
    std::vector<long long> paid(runs, 0);
    const auto settle = [&](std::size_t run) {
        const long long owed = owedTo(run);
        std::deque<std::pair<T, void*>>& queue = queues[run];
        if (!queue.empty())
            for (auto moves = static_cast<std::size_t>(owed - paid[run]) % queue.size(); moves > 0; --moves) {
                queue.push_back(queue.front());
                queue.pop_front();
            }
        paid[run] = owed;
    };

    std::size_t last = runOf(items[0].first);
    queues[last].push_back(items[0]);
    paid[last] = owedTo(last);
    for (std::size_t i = 1; i < n; ++i) {
        const std::size_t run = runOf(items[i].first);
        if (run > last) {
            turnRuns(0, last + 1);
            last = run;
        } else {
            turnRuns(0, last);
            turnRuns(run + 1, runs);
        }
        settle(run);
        queues[run].push_back(items[i]);
    }
    auto out = items.begin();
    for (std::size_t run = 0; run < runs; ++run) {
        settle(run);
        out = std::copy(queues[run].begin(), queues[run].end(), out);
    }
}
