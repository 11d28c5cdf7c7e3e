/** @file TOwnedList: a list of owned items that anyone may read but only its owner may change. */
#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

/**
 * The items are reached and walked as in a vector of unique pointers, and each item may be
 * changed through them; adding, moving and removing items is left to the owner class, which
 * keeps what it derives from the list (finds by key, counts) up to date as it does so.
 */
template <typename T, typename Owner>
class TOwnedList {
public:
    using TItems = std::vector<std::unique_ptr<T>>;
    using const_iterator = typename TItems::const_iterator;

    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    const std::unique_ptr<T>& operator[](std::size_t index) const { return items_[index]; }
    const std::unique_ptr<T>& front() const { return items_.front(); }
    const std::unique_ptr<T>& back() const { return items_.back(); }
    const std::unique_ptr<T>* data() const { return items_.data(); }
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }

private:
    friend Owner;

    void push_back(std::unique_ptr<T> item) { items_.push_back(std::move(item)); }
    void clear() { items_.clear(); }
    void swap_items(std::size_t a, std::size_t b) { std::swap(items_[a], items_[b]); }
    void erase_at(std::size_t index) { items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index)); }

    TItems items_;
};
