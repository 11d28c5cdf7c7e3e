/** @file An ordered list of object pointers that does not own them. */
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "platform/errors.h"

/**
 * The untyped pointer list of the game's model, typed for safety. It never owns what it holds.
 * Items() and Delete() check the index and raise EListError, as callers expect.
 */
template <typename T = void>
class TList {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    bool Empty() const { return items_.empty(); }

    T* Items(int index) const
    {
        Check(index);
        return items_[static_cast<std::size_t>(index)];
    }
    T* operator[](int index) const { return Items(index); }
    /** The item at an index, or null when the index is out of range. */
    T* ItemOrNull(int index) const
    {
        return index >= 0 && index < Count() ? items_[static_cast<std::size_t>(index)] : nullptr;
    }
    T* Last() const { return Items(Count() - 1); }

    int Add(T* item)
    {
        items_.push_back(item);
        return Count() - 1;
    }
    void Insert(int index, T* item)
    {
        if (index < 0 || index > Count()) ThrowIndex(index);
        items_.insert(items_.begin() + index, item);
    }
    void Delete(int index)
    {
        Check(index);
        items_.erase(items_.begin() + index);
    }
    /** Removes the first occurrence; returns its former index or -1. */
    int Remove(const T* item)
    {
        const int index = IndexOf(item);
        if (index >= 0) items_.erase(items_.begin() + index);
        return index;
    }
    void Clear() { items_.clear(); }
    void Exchange(int a, int b)
    {
        Check(a);
        Check(b);
        std::swap(items_[static_cast<std::size_t>(a)], items_[static_cast<std::size_t>(b)]);
    }
    int IndexOf(const T* item) const
    {
        const auto it = std::find(items_.begin(), items_.end(), item);
        return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
    }

    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    void Check(int index) const
    {
        if (index < 0 || index >= Count()) ThrowIndex(index);
    }
    [[noreturn]] static void ThrowIndex(int index)
    {
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    }

    std::vector<T*> items_;
};
