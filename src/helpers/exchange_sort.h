/** @file The order TNumberList::Sort gives a list of whole numbers, reached without its n x n compares. */
#pragma once

#include <algorithm>
#include <cstddef>
#include <deque>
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

    // The runs in their final order: the first sorts first.
    std::vector<T> values;
    values.reserve(n);
    for (const auto& item : items) values.push_back(item.first);
    std::sort(values.begin(), values.end(), [&](T x, T y) { return swaps(x, y); });
    values.erase(std::unique(values.begin(), values.end()), values.end());
    const auto runOf = [&](T value) {
        return static_cast<std::size_t>(
            std::lower_bound(values.begin(), values.end(), value, [&](T x, T y) { return swaps(x, y); }) -
            values.begin());
    };

    // inserted: per run, the passes that inserted into it (a tree of counts); a pass owes a move
    // to every run after its own.
    const std::size_t runs = values.size();
    std::vector<std::size_t> inserted(runs + 1, 0);
    const auto passesBefore = [&](std::size_t run) {
        std::size_t sum = 0;
        for (std::size_t k = run; k > 0; k -= k & (~k + 1)) sum += inserted[k];
        return sum;
    };
    const auto countPass = [&](std::size_t run) {
        for (std::size_t k = run + 1; k <= runs; k += k & (~k + 1)) ++inserted[k];
    };
    std::vector<std::deque<std::pair<T, void*>>> queues(runs);
    std::vector<std::size_t> settled(runs, 0);
    const auto settle = [&](std::size_t run) {
        auto& queue = queues[run];
        const std::size_t owed = passesBefore(run) - settled[run];
        settled[run] += owed;
        if (queue.empty()) return;
        for (std::size_t k = owed % queue.size(); k > 0; --k) {
            queue.push_back(queue.front());
            queue.pop_front();
        }
    };

    queues[runOf(items[0].first)].push_back(items[0]);
    for (std::size_t i = 1; i < n; ++i) {
        const std::size_t run = runOf(items[i].first);
        settle(run);
        queues[run].push_back(items[i]);
        countPass(run);
    }
    std::size_t at = 0;
    for (std::size_t run = 0; run < runs; ++run) {
        settle(run);
        for (const auto& item : queues[run]) items[at++] = item;
    }
}
