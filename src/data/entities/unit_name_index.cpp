/** @file The region tree's units by name, in the order a walk of the tree finds them, while a saved game is read. */
#include "data/entities/unit_name_index.h"

#include <atomic>
#include <mutex>

#include "data/entities/political_unit.h"

namespace {

thread_local TUnitNameIndex* living = nullptr;

/** Moves on with every change of any tree: a kept table made at another count is out of date. */
std::atomic<std::uint64_t> treeChanges{1};
/** Kept tables are made on first need, and a saved game may be read on another thread. */
std::mutex keptTables;
/** The walks a changed tree answers before its names are indexed. */
constexpr int WalksBeforeTable = 4;

/** The order of the walk: a unit's sub-units, then each sub-unit's own in turn; the first of a name is kept. */
void AddChildrenInWalkOrder(TPoliticalUnit& unit, std::unordered_map<std::string, TPoliticalUnit*>& units)
{
    for (const auto& sub : unit.subUnits) units.emplace(sub->name, sub.get());
    for (const auto& sub : unit.subUnits) AddChildrenInWalkOrder(*sub, units);
}

}  // namespace

TUnitNameIndex::TUnitNameIndex(TPoliticalUnit* root) : root_(root), previous_(living)
{
    // The order of TPoliticalUnit::FindUnit: the unit itself, its sub-units, then each sub-unit's
    // own search in turn; the first unit of a name is the one kept.
    if (root_) {
        units_.emplace(root_->name, root_);
        AddChildrenInWalkOrder(*root_, units_);
    }
    living = this;
}

TUnitNameIndex::~TUnitNameIndex() { living = previous_; }

const TUnitNameIndex* TUnitNameIndex::For(const TPoliticalUnit* root)
{
    for (const TUnitNameIndex* index = living; index; index = index->previous_)
        if (index->root_ == root) return index->current_ ? index : nullptr;
    return nullptr;
}

void TUnitNameIndex::TreeChanged()
{
    treeChanges.fetch_add(1, std::memory_order_relaxed);
    for (TUnitNameIndex* index = living; index; index = index->previous_) index->current_ = false;
}

TPoliticalUnit* TUnitNameIndex::Find(const std::string& name) const
{
    const auto it = units_.find(name);
    return it == units_.end() ? nullptr : it->second;
}

TKeptUnitNames::~TKeptUnitNames() = default;

bool TKeptUnitNames::Find(TPoliticalUnit& top, std::unique_ptr<TKeptUnitNames>& kept, const std::string& name,
                          TPoliticalUnit*& found)
{
    const std::lock_guard<std::mutex> lock(keptTables);
    const std::uint64_t now = treeChanges.load(std::memory_order_relaxed);
    if (!kept) kept = std::make_unique<TKeptUnitNames>();
    TKeptUnitNames& table = *kept;
    if (table.madeAt_ != now) {
        table.madeAt_ = now;
        table.walksSince_ = 0;
        table.built_ = false;
        table.units_.clear();
    }
    if (!table.built_) {
        if (++table.walksSince_ <= WalksBeforeTable) return false;
        table.units_.emplace(top.name, &top);
        AddChildrenInWalkOrder(top, table.units_);
        table.built_ = true;
    }
    const auto it = table.units_.find(name);
    found = it == table.units_.end() ? nullptr : it->second;
    // A unit renamed since is found by the walk.
    return !found || found->name == name;
}
