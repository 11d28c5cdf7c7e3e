/** @file Whether a list holds each of its items once. */
#pragma once

#include <algorithm>
#include <functional>
#include <vector>

/**
 * True when no item comes twice. A short list (a game's players, mostly) is compared pair by
 * pair; a long one is sorted in a copy, so a game of a thousand parties does not pay the square.
 */
template <typename T>
bool Distinct(const std::vector<T>& items)
{
    constexpr std::size_t ShortList = 32;
    if (items.size() <= ShortList) {
        for (std::size_t i = 0; i < items.size(); ++i)
            for (std::size_t k = 0; k < i; ++k)
                if (items[i] == items[k]) return false;
        return true;
    }
    std::vector<T> sorted(items);
    std::sort(sorted.begin(), sorted.end(), std::less<>());
    return std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end();
}
