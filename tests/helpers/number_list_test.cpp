/** @file The number lists: growth and storage, misses, sorted adds and the exchange sort's order, deletes, copies and sums. */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "helpers/exchange_sort.h"
#include "helpers/number_list.h"

namespace {
std::string Order(const TNumberList<int>& list)
{
    std::string order;
    for (int k = 0; k < list.Count; ++k) order += *static_cast<const char*>(list.GetObject(k));
    return order;
}
}  // namespace

TEST(NumberList, GrowsInStepsOfTen)
{
    TNumberList<int> list;
    int capacities[3] = {};
    for (int k = 0; k < 21; ++k) {
        list.Add(k, nullptr);
        if (k == 0) capacities[0] = list.Capacity;
        if (k == 10) capacities[1] = list.Capacity;
        if (k == 20) capacities[2] = list.Capacity;
    }
    EXPECT_EQ(capacities[0], 10);
    EXPECT_EQ(capacities[1], 20);
    EXPECT_EQ(capacities[2], 30);
    EXPECT_EQ(list.Sum(), 210);
}

// A list as long as a country (a candidate's visits, one entry a seat) outgrows its storage many
// times: its capacity still moves in steps of ten and every entry stays where it was added.
TEST(NumberList, LongListKeepsItsStepsAndEntries)
{
    TNumberList<int> list;
    std::vector<int> objects(5000);
    for (int k = 0; k < 5000; ++k) {
        list.Add(k * 3, &objects[static_cast<std::size_t>(k)]);
        ASSERT_EQ(list.Capacity, (k / 10 + 1) * 10);
    }
    list.Delete(0);
    list.Clear();
    for (int k = 0; k < 5000; ++k) list.Add(k * 3, &objects[static_cast<std::size_t>(k)]);
    for (int k = 0; k < 5000; ++k) {
        ASSERT_EQ(list.GetNumber(k), k * 3);
        ASSERT_EQ(list.GetObject(k), &objects[static_cast<std::size_t>(k)]);
    }
    EXPECT_EQ(list.IndexOfObject(&objects[4999]), 4999);
    EXPECT_EQ(list.Capacity, 5000);
}

// Storage made to a size (a seat's lists, one entry a player) is only room: a list grows past it
// and reads, counts and copies exactly as a list that never had it.
TEST(NumberList, StorageMadeToSizeChangesNothingTheListShows)
{
    for (const int reserved : {0, 1, 6, 10, 25}) {
        SCOPED_TRACE(reserved);
        TNumberList<double> sized;
        TNumberList<double> plain;
        sized.ReserveStorage(reserved);
        int objects[24] = {};
        for (int k = 0; k < 24; ++k) {
            sized.Add(k * 0.5, &objects[k]);
            plain.Add(k * 0.5, &objects[k]);
            ASSERT_EQ(sized.Count, plain.Count);
            ASSERT_EQ(sized.Capacity, plain.Capacity);
            for (int i = 0; i <= k; ++i) {
                ASSERT_EQ(sized.GetNumber(i), plain.GetNumber(i));
                ASSERT_EQ(sized.GetObject(i), plain.GetObject(i));
            }
            if (k == 7) {
                // Emptied and refilled, as the daily recount does.
                sized.Clear();
                plain.Clear();
                for (int i = 0; i <= k; ++i) {
                    sized.AddNumber(i * 2.0);
                    plain.AddNumber(i * 2.0);
                }
            }
        }
        TNumberList<double> copy;
        copy.Assign(sized);
        EXPECT_EQ(copy.Capacity, plain.Capacity);
        EXPECT_EQ(copy.Sum(), plain.Sum());
    }
}

// A copy takes room for the entries it copies alone; entries added to it after that must land
// as they do on the list it copies, wherever the copy's storage ends (a full list's included),
// and a copy into a list with room to spare keeps using that room.
TEST(NumberList, ACopyGrowsAsTheListItCopies)
{
    int objects[40] = {};
    for (const int entries : {0, 1, 6, 10, 11, 20}) {
        for (const int before : {0, 3, 30}) {
            SCOPED_TRACE(std::to_string(entries) + " entries copied over " + std::to_string(before));
            TNumberList<double> source;
            for (int k = 0; k < entries; ++k) source.Add(k + 0.25, &objects[k]);
            TNumberList<double> copy;
            for (int k = 0; k < before; ++k) copy.AddNumber(-1.0);
            copy.Assign(source);
            for (int k = entries; k < 40; ++k) {
                source.Add(k + 0.25, &objects[k]);
                copy.Add(k + 0.25, &objects[k]);
                ASSERT_EQ(copy.Count, source.Count);
                ASSERT_EQ(copy.Capacity, source.Capacity);
            }
            for (int k = 0; k < 40; ++k) {
                ASSERT_EQ(copy.GetNumber(k), source.GetNumber(k));
                ASSERT_EQ(copy.GetObject(k), source.GetObject(k));
            }
        }
    }
}

TEST(NumberList, MissesGiveTheNeutralValues)
{
    TNumberList<int> ints;
    TNumberList<double> doubles;
    TNumberList<bool> bools;
    int x = 0, y = 0;
    ints.Add(5, &x);
    doubles.Add(2.5, &x);
    bools.Add(false, &x);
    for (int index : {-1, 1}) {
        EXPECT_EQ(ints.GetNumber(index), -1);
        EXPECT_EQ(doubles.GetNumber(index), -1.0);
        EXPECT_EQ(bools.GetNumber(index), true);
        EXPECT_EQ(ints.GetObject(index), nullptr);
    }
    // The map idiom: an object not in the list reads -1 and its write is ignored.
    EXPECT_EQ(ints.GetNumber(ints.IndexOfObject(&y)), -1);
    ints.SetNumber(ints.IndexOfObject(&y), 9);
    EXPECT_EQ(ints.GetNumber(0), 5);
    EXPECT_EQ(ints.Count, 1);
    EXPECT_EQ(TNumberList<double>().Sum(), 0.0);
}

TEST(NumberList, KeptSortedAddReturnsTheIndexBeforeSorting)
{
    TNumberList<int> list;
    int a = 0, b = 0, x = 0;
    list.Add(5, &a);
    list.Add(9, &b);
    list.Sort(TSortDirection::Ascending);
    EXPECT_EQ(list.Add(7, &x), 2);
    EXPECT_EQ(list.IndexOfObject(&x), 1);
    list.Clear();
    list.Add(3, &a);
    list.Add(1, &b);
    EXPECT_EQ(list.GetNumber(0), 3);  // Clear left kept-sorted mode
}

TEST(NumberList, TheExchangeSortsTieOrderIsKept)
{
    // Rankings depend on exactly this order of equal numbers.
    static const char names[] = "abcde";
    struct Case {
        TSortDirection direction;
        const char* order;
    } cases[] = {{TSortDirection::Ascending, "bdcae"}, {TSortDirection::Descending, "acedb"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order);
        TNumberList<int> list;
        const int numbers[] = {1, 0, 1, 0, 1};
        for (int k = 0; k < 5; ++k) list.Add(numbers[k], const_cast<char*>(&names[k]));
        list.Sort(c.direction);
        EXPECT_EQ(Order(list), c.order);
    }
}

TEST(NumberList, AddNumberLeavesEntriesWithoutObjects)
{
    TNumberList<int> list;
    int x = 0;
    list.AddNumber(4);
    EXPECT_FALSE(list.HasObjects());
    list.Add(6, &x);
    EXPECT_EQ(list.GetObject(0), nullptr);
    EXPECT_EQ(list.GetObject(1), &x);
    list.AddNumber(8);
    EXPECT_EQ(list.GetObject(2), nullptr);
    EXPECT_EQ(list.IndexOfNumber(8, 0), 2);
    EXPECT_EQ(list.IndexOfNumber(4, 1), -1);
}

TEST(NumberList, DeleteMovesLaterEntriesDown)
{
    TNumberList<int> list;
    int a = 0, b = 0, c = 0;
    list.Add(1, &a);
    list.Add(2, &b);
    list.Add(3, &c);
    list.Delete(3);
    EXPECT_EQ(list.Count, 3);
    list.Delete(0);
    EXPECT_EQ(list.Count, 2);
    EXPECT_EQ(list.Capacity, 10);
    EXPECT_EQ(list.GetNumber(0), 2);
    EXPECT_EQ(list.GetObject(1), &c);
}

TEST(NumberList, AssignCopiesModeOrClearsIt)
{
    TNumberList<double> source;
    int a = 0, b = 0;
    source.Add(1.5, &a);
    source.Add(2.5, &b);
    source.Sort(TSortDirection::Descending);
    TNumberList<double> copy;
    copy.Assign(source);
    EXPECT_TRUE(copy.Sorted);
    EXPECT_EQ(copy.Direction, TSortDirection::Descending);
    EXPECT_EQ(copy.Count, 2);
    EXPECT_EQ(copy.Capacity, source.Capacity);
    EXPECT_EQ(copy.GetNumber(0), 2.5);
    EXPECT_EQ(copy.GetObject(0), &b);

    TNumberList<double> empty;
    copy.Assign(empty);
    EXPECT_EQ(copy.Count, 0);
    EXPECT_FALSE(copy.Sorted);
}

TEST(NumberList, IntSumsWrapIn32Bits)
{
    TNumberList<int> list;
    list.AddNumber(2147483647);
    list.AddNumber(1);
    EXPECT_EQ(list.Sum(), -2147483647 - 1);
}

TEST(NumberList, ReusedStorageKeepsNoTraceOfEarlierEntries)
{
    int a = 0, b = 0;
    TNumberList<double> withObjects;
    withObjects.Add(1.0, &a);
    withObjects.Add(2.0, &b);
    withObjects.Sort(TSortDirection::Descending);

    // Cleared and refilled with bare numbers: no object is left behind, and the growth starts over.
    withObjects.Clear();
    EXPECT_FALSE(withObjects.HasObjects());
    EXPECT_EQ(withObjects.Capacity, 0);
    withObjects.AddNumber(5.0);
    EXPECT_EQ(withObjects.Capacity, 10);
    EXPECT_FALSE(withObjects.HasObjects());
    EXPECT_EQ(withObjects.GetObject(0), nullptr);
    EXPECT_EQ(withObjects.IndexOfObject(nullptr), -1);
    // The first object makes the earlier bare numbers hold none.
    withObjects.Add(6.0, &b);
    EXPECT_EQ(withObjects.IndexOfObject(nullptr), 0);
    EXPECT_EQ(withObjects.IndexOfObject(&b), 1);

    // Assigned over a list with objects, a list of bare numbers brings none along.
    TNumberList<double> bare;
    for (int k = 0; k < 12; ++k) bare.AddNumber(k);
    TNumberList<double> target;
    target.Add(9.0, &a);
    target.Assign(bare);
    EXPECT_FALSE(target.HasObjects());
    EXPECT_EQ(target.Count, 12);
    EXPECT_EQ(target.Capacity, 20);
    EXPECT_EQ(target.IndexOfObject(&a), -1);
    EXPECT_EQ(target.GetNumber(11), 11.0);
    // And a shorter list over a longer one leaves only its own entries.
    target.Assign(withObjects);
    EXPECT_EQ(target.Count, 2);
    EXPECT_EQ(target.Capacity, 10);
    EXPECT_EQ(target.GetObject(1), &b);
    EXPECT_EQ(target.GetNumber(2), -1.0);
}

// The plain view feeds the polls' record comparisons: it must hold exactly what the checked
// accessors give, a null object for every bare number included, whatever the list went through.
TEST(NumberList, EntriesAreWhatTheAccessorsGive)
{
    int a = 0, b = 0, c = 0;
    void* objects[] = {nullptr, &a, &b, &c};
    std::mt19937 random(11);
    TNumberList<int> list;
    TNumberList<int> other;
    for (int step = 0; step < 400; ++step) {
        const int number = static_cast<int>(random() % 7) - 3;
        void* object = objects[random() % 4];
        switch (random() % 8) {
        case 0: list.Add(number, object); break;
        case 1: list.AddNumber(number); break;
        case 2: list.Delete(static_cast<int>(random() % 12)); break;
        case 3: list.Sort(static_cast<TSortDirection>(random() % 2)); break;
        case 4: if (random() % 4 == 0) list.Clear(); break;
        case 5: list.SetNumber(static_cast<int>(random() % 12), number); break;
        case 6: other.Assign(list); other.AddNumber(number); break;
        default: if (random() % 3 == 0) list.Assign(other); else list.Swap(other); break;
        }
        for (const TNumberList<int>* seen : {&list, &other}) {
            const auto entries = seen->Entries();
            ASSERT_EQ(entries.size(), static_cast<std::size_t>(seen->Count)) << "step " << step;
            for (int k = 0; k < seen->Count; ++k) {
                ASSERT_EQ(entries[k].number, seen->GetNumber(k)) << "step " << step;
                ASSERT_EQ(entries[k].object, seen->GetObject(k)) << "step " << step;
            }
        }
    }
}

// The quick exchange order must be the list's own, ties and all: a strategy's ranked regions and
// its weighted draw read it. Lists of many ties (weights of a few values) and of few, sorted
// once and sorted again as they stand (each sort moves equal numbers).
TEST(NumberList, QuickExchangeOrderIsTheSortsOwn)
{
    struct TCase {
        int size;
        int values;
    };
    // Numbers spread wider than a table of them would hold are placed another way: the last two.
    const TCase cases[] = {{2, 2},     {3, 2},       {7, 3},       {40, 4},           {100, 101},
                           {650, 5},   {650, 101},   {300, 300},   {60, 1000000},     {500, 2000000000}};
    std::mt19937 draw(20311);
    std::vector<int> objects(650);
    for (const TCase& c : cases) {
        for (TSortDirection direction : {TSortDirection::Ascending, TSortDirection::Descending}) {
            for (int round = 0; round < 5; ++round) {
                TNumberList<int> list;
                std::vector<std::pair<int, void*>> pairs;
                for (int k = 0; k < c.size; ++k) {
                    const int number = static_cast<int>(draw() % static_cast<unsigned>(c.values)) - c.values / 3;
                    list.Add(number, &objects[static_cast<std::size_t>(k)]);
                    pairs.emplace_back(number, &objects[static_cast<std::size_t>(k)]);
                }
                for (int sorts = 1; sorts <= 3; ++sorts) {
                    // True when the numbers were in order already: they keep their places.
                    const bool wasInOrder = std::is_sorted(pairs.begin(), pairs.end(), [&](const auto& x, const auto& y) {
                        return direction == TSortDirection::Ascending ? x.first < y.first : x.first > y.first;
                    });
                    list.Sort(direction);
                    EXPECT_EQ(ExchangeSortPairs(pairs, direction), wasInOrder);
                    bool same = true;
                    for (int k = 0; k < c.size; ++k)
                        same = same && pairs[static_cast<std::size_t>(k)].first == list.GetNumber(k) &&
                               pairs[static_cast<std::size_t>(k)].second == list.GetObject(k);
                    EXPECT_TRUE(same) << c.size << " entries of " << c.values << " values, direction "
                                      << static_cast<int>(direction) << ", sort " << sorts;
                }
            }
        }
    }
}

// A list kept sorted while it fills (the leaders' nearest rivals) must come out as the Adds leave
// it, ties and all: the nearest rival a voter drifts to is read from it.
TEST(NumberList, OrderOfSortedAddsIsTheAddsOwn)
{
    struct TCase {
        int size;
        int values;
    };
    const TCase cases[] = {{2, 1}, {3, 2}, {9, 3}, {40, 2}, {40, 6}, {60, 12}, {90, 30}, {90, 1000}};
    std::mt19937 draw(4117);
    std::vector<int> objects(90);
    for (const TCase& c : cases) {
        for (TSortDirection direction : {TSortDirection::Ascending, TSortDirection::Descending}) {
            for (int round = 0; round < 6; ++round) {
                TNumberList<double> list;
                list.Sort(direction);
                std::vector<std::pair<double, void*>> pairs;
                for (int k = 0; k < c.size; ++k) {
                    const double number = static_cast<double>(draw() % static_cast<unsigned>(c.values)) * 0.5;
                    list.Add(number, &objects[static_cast<std::size_t>(k)]);
                    pairs.emplace_back(number, &objects[static_cast<std::size_t>(k)]);
                }
                OrderOfSortedAdds(pairs, direction);
                bool same = true;
                for (int k = 0; k < c.size; ++k)
                    same = same && pairs[static_cast<std::size_t>(k)].first == list.GetNumber(k) &&
                           pairs[static_cast<std::size_t>(k)].second == list.GetObject(k);
                EXPECT_TRUE(same) << c.size << " adds of " << c.values << " values, direction "
                                  << static_cast<int>(direction);
            }
        }
    }
}
