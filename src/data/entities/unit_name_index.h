/** @file TUnitNameIndex: the region tree's units by name, for the many look-ups of reading a saved game. */
#pragma once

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
    /** A unit was added or read: the living index no longer answers. */
    static void TreeChanged();

    /** The unit the walk from the root finds first; none when no unit has the name. */
    TPoliticalUnit* Find(const std::string& name) const;

private:
    void AddChildren(TPoliticalUnit& unit);

    TPoliticalUnit* root_;
    bool current_ = true;
    std::unordered_map<std::string, TPoliticalUnit*> units_;
    TUnitNameIndex* previous_;
};
