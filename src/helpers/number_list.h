/** @file TNumberList: a growable list of numbers with a parallel list of untyped objects. */
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <type_traits>
#include <utility>

/** The order TNumberList::Sort puts its numbers in. */
enum class TSortDirection : int {
    Ascending = 0,
    Descending = 1,
};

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

    // The fields lie so that a list takes 32 bytes, half a cache line: the seats' issues hold
    // two each, read by every daily sweep.
    int Count = 0;
    int Capacity = 0;
    TSortDirection Direction = TSortDirection::Ascending;
    const int GrowStep = 10;
    bool Sorted = false;

    int Add(T number, void* object)
    {
        if (!MakeRoomForOne()) return -1;
        hasObjects_ = true;
        entries_[Count] = {number, object};
        const int index = Count++;
        if (Sorted) Sort(Direction);
        return index;
    }

    int AddNumber(T number)
    {
        if (!MakeRoomForOne()) return -1;
        entries_[Count] = {number, nullptr};
        const int index = Count++;
        if (Sorted) Sort(Direction);
        return index;
    }

    void Sort(TSortDirection direction)
    {
        Sorted = true;
        Direction = direction;
        for (int i = 0; i < Count; ++i) {
            for (int j = 0; j < Count; ++j) {
                const bool swap = Direction == TSortDirection::Ascending ? entries_[i].number < entries_[j].number
                                                 : entries_[i].number > entries_[j].number;
                if (swap) std::swap(entries_[i], entries_[j]);
            }
        }
    }

    T GetNumber(int index) const
    {
        if (index < 0 || index >= Count) return Missing();
        return entries_[index].number;
    }

    void* GetObject(int index) const
    {
        if (index < 0 || index >= Count || !hasObjects_) return nullptr;
        return entries_[index].object;
    }

    void SetNumber(int index, T number)
    {
        if (index < 0 || index >= Count) return;
        entries_[index].number = number;
    }

    void Delete(int index)
    {
        if (index < 0 || index >= Count) return;
        for (int k = index; k < Count - 1; ++k) entries_[k] = entries_[k + 1];
        --Count;
    }

    int IndexOfObject(const void* object) const
    {
        if (!hasObjects_) return -1;
        for (int k = 0; k < Count; ++k)
            if (entries_[k].object == object) return k;
        return -1;
    }

    int IndexOfNumber(T number, int start = 0) const
    {
        for (int k = start < 0 ? 0 : start; k < Count; ++k)
            if (entries_[k].number == number) return k;
        return -1;
    }

    T Sum() const
    {
        if constexpr (std::is_same_v<T, int>) {
            // Sums wrap in 32 bits; adding unsigned keeps the wrap defined.
            std::uint32_t sum = 0;
            for (int k = 0; k < Count; ++k) sum += static_cast<std::uint32_t>(entries_[k].number);
            return static_cast<int>(sum);
        } else {
            T sum{};
            for (int k = 0; k < Count; ++k) sum = sum + entries_[k].number;
            return sum;
        }
    }

    /** Empties the list; the storage stays for the next entries (the recount refills lists daily). */
    void Clear()
    {
        hasObjects_ = false;
        Count = 0;
        Capacity = 0;
        Sorted = false;
    }

    /**
     * Copies entries, capacity and mode; the storage is reused when it is large enough, and made
     * for the entries alone when it is not (a copy seldom grows; one that does makes more).
     */
    void Assign(const TNumberList& other)
    {
        if (&other == this) return;
        Clear();
        if (other.Count == 0) return;
        Reserve(other.Count);
        Capacity = other.Capacity;
        Count = other.Count;
        Sorted = other.Sorted;
        Direction = other.Direction;
        hasObjects_ = other.hasObjects_;
        std::copy(other.entries_.get(), other.entries_.get() + Count, entries_.get());
    }

    /** Exchanges the whole state of two lists, storage included: an Assign that copies nothing. */
    void Swap(TNumberList& other) noexcept
    {
        std::swap(Count, other.Count);
        std::swap(Capacity, other.Capacity);
        std::swap(Sorted, other.Sorted);
        std::swap(Direction, other.Direction);
        std::swap(entries_, other.entries_);
        std::swap(storage_, other.storage_);
        std::swap(hasObjects_, other.hasObjects_);
    }

    /**
     * Storage for that many entries, made now, where a list is known to stay that short: the
     * seats' issue lists, one entry a player, would otherwise take room for ten. The list's
     * entries, Count and Capacity are as they were; an entry past the storage makes more.
     */
    void ReserveStorage(int entries) { Reserve(entries); }

    /** Whether the list holds objects (it does after the first Add). */
    bool HasObjects() const { return hasObjects_; }

    /** A number and its object side by side, so a list is one allocation. */
    struct TEntry {
        T number;
        void* object;
    };

    /**
     * The first Count entries as they are stored, for copies and comparisons that would
     * otherwise go through the checked accessors entry by entry. Each entry's number and object
     * are what GetNumber and GetObject give: a list without objects holds null ones.
     */
    std::span<const TEntry> Entries() const
    {
        return {entries_.get(), static_cast<std::size_t>(Count)};
    }

    /** Entries() to write numbers through, for sums that keep every entry's place and object. */
    std::span<TEntry> EntriesForWriting() { return {entries_.get(), static_cast<std::size_t>(Count)}; }

private:

    static T Missing()
    {
        if constexpr (std::is_same_v<T, bool>) return true;
        else return static_cast<T>(-1);
    }

    /**
     * Room for one more entry: the list's own growth in steps of ten when it is full, and the
     * storage made when the entry needs it. False when there is none. The storage grows by half
     * at least, so a list as long as the country is not copied once every ten entries.
     */
    bool MakeRoomForOne()
    {
        if (Count == Capacity) Capacity = (Count / GrowStep + 1) * GrowStep;
        if (Capacity <= Count) return false;
        if (Count == storage_) Reserve(std::max(Capacity, storage_ + storage_ / 2));
        return true;
    }

    /** Makes room for that many entries, keeping the first Count. */
    void Reserve(int wanted)
    {
        if (wanted <= storage_) return;
        auto entries = std::make_unique_for_overwrite<TEntry[]>(static_cast<std::size_t>(wanted));
        if (Count > 0) std::copy(entries_.get(), entries_.get() + Count, entries.get());
        entries_ = std::move(entries);
        storage_ = wanted;
    }

    // Capacity is the list's own growth in steps of ten; storage_ is what is allocated, at least
    // Count: Capacity or more once the list grew past its storage, unless ReserveStorage or a copy
    // asked for less. It survives Clear. Without objects, every entry's object is null.
    bool hasObjects_ = false;
    int storage_ = 0;
    std::unique_ptr<TEntry[]> entries_;
};

static_assert(sizeof(TNumberList<double>) == 32);
