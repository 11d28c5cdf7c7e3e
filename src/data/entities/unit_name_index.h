/** @file TUnitNameIndex: the region tree's units by name, for the many look-ups of reading a saved game. */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

class TPoliticalUnit;

/**
 * While one lives, FindUnit on its root takes the unit from a table made once instead of walking
 * the tree: a saved game names units thousands of times after its tree is read. The table holds
 * for each name the unit the walk finds first. A tree that gains or reloads a unit meanwhile is
 * walked again.
 */
class TUnitNameIndex {
public:
    explicit TUnitNameIndex(TPoliticalUnit* root);
    ~TUnitNameIndex();
    TUnitNameIndex(const TUnitNameIndex&) = delete;
    TUnitNameIndex& operator=(const TUnitNameIndex&) = delete;

    /** The living index for this root, or none. */
    static const TUnitNameIndex* For(const TPoliticalUnit* root);
    /** A unit was added, read or let go of: the living index no longer answers, nor does any kept one. */
    static void TreeChanged();

    /** The unit the walk from the root finds first; none when no unit has the name. */
    TPoliticalUnit* Find(const std::string& name) const;

private:
    TPoliticalUnit* root_;
    bool current_ = true;
    std::unordered_map<std::string, TPoliticalUnit*> units_;
    TUnitNameIndex* previous_;
};

/**
 * The names of the units under one unit, kept from one FindUnit to the next while no tree
 * changes: the round looks units up by name thousands of times a day. Made only once a few
 * walks have been asked for since the last change, so a tree being built is not indexed anew
 * after each unit. The answers are the walk's, the first unit of a name included.
 */
class TKeptUnitNames {
public:
    /**
     * The unit of that name under (or being) `top`, from the table kept in `kept` (made or made
     * again there when needed); false when the table has no answer yet and the walk must go.
     */
    static bool Find(TPoliticalUnit& top, std::unique_ptr<TKeptUnitNames>& kept, const std::string& name,
                     TPoliticalUnit*& found);
    ~TKeptUnitNames();

private:
    std::uint64_t madeAt_ = 0;
    int walksSince_ = 0;
    bool built_ = false;
    std::unordered_map<std::string, TPoliticalUnit*> units_;
};
