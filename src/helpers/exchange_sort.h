/** @file The order TNumberList::Sort gives a list of whole numbers, reached without its n x n compares. */
#pragma once

#include <algorithm>
#include <cstddef>
#include <type_traits>
#include <utility>
#include <vector>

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
 */
template <typename T>
void ExchangeSortPairs(std::vector<std::pair<T, void*>>& items, int direction)
{
    static_assert(std::is_integral_v<T>, "the order of unordered numbers is not reproduced");
    const std::size_t n = items.size();
    if (n < 2) return;
    const auto swaps = [direction](T x, T y) { return direction == 0 ? x < y : x > y; };
    for (std::size_t j = 0; j < n; ++j)
        if (swaps(items[0].first, items[j].first)) std::swap(items[0], items[j]);

    // Each item's run (its number's place among the distinct numbers, in the final order) and the
    // size of each run. Numbers within a small span (weights are 0 .. 100) are placed by a table;
    // others by a search among the distinct numbers sorted.
    using U = std::make_unsigned_t<T>;
    const auto [low, high] = std::minmax_element(items.begin(), items.end(),
                                                 [](const auto& x, const auto& y) { return x.first < y.first; });
    const U span = static_cast<U>(static_cast<U>(high->first) - static_cast<U>(low->first));
    std::vector<std::size_t> runOf(n);
    std::vector<std::size_t> sizes;
    if (span < static_cast<U>(4 * n + 256)) {
        const T base = low->first;
        const std::size_t width = static_cast<std::size_t>(span) + 1;
        std::vector<std::size_t> slot(width, 0);
        const auto slotOf = [&](T value) {
            const auto offset = static_cast<std::size_t>(static_cast<U>(static_cast<U>(value) - static_cast<U>(base)));
            return direction == 0 ? offset : width - 1 - offset;
        };
        for (const auto& item : items) ++slot[slotOf(item.first)];
        for (std::size_t k = 0; k < width; ++k)
            if (slot[k] > 0) {
                sizes.push_back(slot[k]);
                slot[k] = sizes.size() - 1;
            }
        for (std::size_t i = 0; i < n; ++i) runOf[i] = slot[slotOf(items[i].first)];
    } else {
        std::vector<T> values;
        values.reserve(n);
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

    // inserted: per run, the passes that inserted into it (a tree of counts); a pass owes a move
    // to every run after its own.
    const std::size_t runs = sizes.size();
    std::vector<std::size_t> inserted(runs + 1, 0);
    const auto passesBefore = [&](std::size_t run) {
        std::size_t sum = 0;
        for (std::size_t k = run; k > 0; k -= k & (~k + 1)) sum += inserted[k];
        return sum;
    };
    const auto countPass = [&](std::size_t run) {
        for (std::size_t k = run + 1; k <= runs; k += k & (~k + 1)) ++inserted[k];
    };
    // Each run is a ring in one shared buffer, as large as the run will be: a move takes the
    // front entry to the back, and a full ring turns by moving its front alone.
    std::vector<std::pair<T, void*>> ring(n);
    std::vector<std::size_t> offset(runs, 0);
    for (std::size_t run = 1; run < runs; ++run) offset[run] = offset[run - 1] + sizes[run - 1];
    std::vector<std::size_t> front(runs, 0);
    std::vector<std::size_t> length(runs, 0);
    std::vector<std::size_t> settled(runs, 0);
    // A place in a ring of that capacity, for places below twice the capacity.
    const auto wrap = [](std::size_t place, std::size_t capacity) {
        return place < capacity ? place : place - capacity;
    };
    const auto settle = [&](std::size_t run) {
        const std::size_t owed = passesBefore(run) - settled[run];
        settled[run] += owed;
        const std::size_t size = length[run];
        if (size == 0) return;
        std::size_t moves = owed < size ? owed : owed % size;
        const std::size_t capacity = sizes[run];
        if (size == capacity) {
            front[run] = wrap(front[run] + moves, capacity);
            return;
        }
        auto* at = ring.data() + offset[run];
        for (; moves > 0; --moves) {
            at[wrap(front[run] + size, capacity)] = at[front[run]];
            front[run] = wrap(front[run] + 1, capacity);
        }
    };
    const auto push = [&](std::size_t run, const std::pair<T, void*>& item) {
        ring[offset[run] + wrap(front[run] + length[run], sizes[run])] = item;
        ++length[run];
    };

    push(runOf[0], items[0]);
    for (std::size_t i = 1; i < n; ++i) {
        const std::size_t run = runOf[i];
        settle(run);
        push(run, items[i]);
        countPass(run);
    }
    // Every ring is full now: its entries from the front to the buffer's end, then the rest.
    auto out = items.begin();
    for (std::size_t run = 0; run < runs; ++run) {
        settle(run);
        const auto begin = ring.begin() + static_cast<std::ptrdiff_t>(offset[run]);
        const auto middle = begin + static_cast<std::ptrdiff_t>(front[run]);
        out = std::copy(middle, begin + static_cast<std::ptrdiff_t>(sizes[run]), out);
        out = std::copy(begin, middle, out);
    }
}
