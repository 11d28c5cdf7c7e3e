/** @file TNumberList: a growable list of numbers with a parallel list of untyped objects. */
#pragma once

#include <cstdint>
#include <memory>

/**
 * Used throughout the model as a map from an object (party, candidate, issue...) to a number.
 * A read that misses gives -1, -1.0 or true; a write that misses does nothing. The exchange
 * sort below is kept exactly: rankings depend on its order of equal numbers.
 */
template <typename T>
class TNumberList {
public:
    TNumberList() = default;
    TNumberList(const TNumberList&) = delete;
    TNumberList& operator=(const TNumberList&) = delete;

    int Count = 0;
    int Capacity = 0;
    bool Sorted = false;
    /** 0 ascending, any other value descending. */
    int Direction = 0;
    const int GrowStep = 10;

    int Add(T number, void* object)
    {
        if (Count == Capacity) Grow();
        if (Capacity <= Count) return -1;
        if (!objects_) objects_ = std::make_unique<void*[]>(static_cast<std::size_t>(Capacity));
        numbers_[Count] = number;
        objects_[Count] = object;
        const int index = Count++;
        if (Sorted) Sort(Direction);
        return index;
    }

    int AddNumber(T number)
    {
        if (Count == Capacity) Grow();
        if (Capacity <= Count) return -1;
        numbers_[Count] = number;
        if (objects_) objects_[Count] = nullptr;
        const int index = Count++;
        if (Sorted) Sort(Direction);
        return index;
    }

    void Sort(int direction)
    {
        Sorted = true;
        Direction = direction;
        for (int i = 0; i < Count; ++i) {
            for (int j = 0; j < Count; ++j) {
                const bool swap = Direction == 0 ? numbers_[i] < numbers_[j] : numbers_[i] > numbers_[j];
                if (swap) {
                    std::swap(numbers_[i], numbers_[j]);
                    if (objects_) std::swap(objects_[i], objects_[j]);
                }
            }
        }
    }

    T GetNumber(int index) const
    {
        if (index < 0 || index >= Count) return Missing();
        return numbers_[index];
    }

    void* GetObject(int index) const
    {
        if (index < 0 || index >= Count || !objects_) return nullptr;
        return objects_[index];
    }

    void SetNumber(int index, T number)
    {
        if (index < 0 || index >= Count) return;
        numbers_[index] = number;
    }

    void Delete(int index)
    {
        if (index < 0 || index >= Count) return;
        for (int k = index; k < Count - 1; ++k) {
            numbers_[k] = numbers_[k + 1];
            if (objects_) objects_[k] = objects_[k + 1];
        }
        --Count;
    }

    int IndexOfObject(const void* object) const
    {
        if (!objects_) return -1;
        for (int k = 0; k < Count; ++k)
            if (objects_[k] == object) return k;
        return -1;
    }

    int IndexOfNumber(T number, int start = 0) const
    {
        for (int k = start < 0 ? 0 : start; k < Count; ++k)
            if (numbers_[k] == number) return k;
        return -1;
    }

    T Sum() const
    {
        if constexpr (std::is_same_v<T, int>) {
            // Sums wrap in 32 bits, as the model has always seen them.
            std::uint32_t sum = 0;
            for (int k = 0; k < Count; ++k) sum += static_cast<std::uint32_t>(numbers_[k]);
            return static_cast<int>(sum);
        } else {
            T sum{};
            for (int k = 0; k < Count; ++k) sum = sum + numbers_[k];
            return sum;
        }
    }

    void Clear()
    {
        numbers_.reset();
        objects_.reset();
        Count = 0;
        Capacity = 0;
        Sorted = false;
    }

    void Assign(const TNumberList& other)
    {
        if (&other == this) return;
        Clear();
        if (other.Count == 0) return;
        Capacity = other.Capacity;
        Count = other.Count;
        Sorted = other.Sorted;
        Direction = other.Direction;
        numbers_ = std::make_unique<T[]>(static_cast<std::size_t>(Capacity));
        if (other.objects_) objects_ = std::make_unique<void*[]>(static_cast<std::size_t>(Capacity));
        for (int k = 0; k < Count; ++k) {
            numbers_[k] = other.numbers_[k];
            if (objects_) objects_[k] = other.objects_[k];
        }
    }

    /** Whether the objects array exists (it does after the first Add). */
    bool HasObjects() const { return static_cast<bool>(objects_); }

private:
    static T Missing()
    {
        if constexpr (std::is_same_v<T, bool>) return true;
        else return static_cast<T>(-1);
    }

    void Grow()
    {
        if (Count != Capacity) return;
        const int capacity = (Count / GrowStep + 1) * GrowStep;
        auto numbers = std::make_unique<T[]>(static_cast<std::size_t>(capacity));
        for (int k = 0; k < Count; ++k) numbers[k] = numbers_[k];
        if (objects_) {
            auto objects = std::make_unique<void*[]>(static_cast<std::size_t>(capacity));
            for (int k = 0; k < Count; ++k) objects[k] = objects_[k];
            objects_ = std::move(objects);
        }
        numbers_ = std::move(numbers);
        Capacity = capacity;
    }

    std::unique_ptr<T[]> numbers_;
    std::unique_ptr<void*[]> objects_;
};
