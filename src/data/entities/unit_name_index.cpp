/** @file The region tree's units by name, in the order a walk of the tree finds them, while a saved game is read. */
#include "data/entities/unit_name_index.h"

#include "data/entities/political_unit.h"

namespace {

thread_local TUnitNameIndex* living = nullptr;

}  // namespace

TUnitNameIndex::TUnitNameIndex(TPoliticalUnit* root) : root_(root), previous_(living)
{
    // The order of TPoliticalUnit::FindUnit: the unit itself, its sub-units, then each sub-unit's
    // own search in turn; the first unit of a name is the one kept.
    if (root_) {
        units_.emplace(root_->name, root_);
        AddChildren(*root_);
    }
    living = this;
}

TUnitNameIndex::~TUnitNameIndex() { living = previous_; }

void TUnitNameIndex::AddChildren(TPoliticalUnit& unit)
{
    for (const auto& sub : unit.subUnits) units_.emplace(sub->name, sub.get());
    for (const auto& sub : unit.subUnits) AddChildren(*sub);
}

const TUnitNameIndex* TUnitNameIndex::For(const TPoliticalUnit* root)
{
    for (const TUnitNameIndex* index = living; index; index = index->previous_)
        if (index->root_ == root) return index->current_ ? index : nullptr;
    return nullptr;
}

void TUnitNameIndex::TreeChanged()
{
    for (TUnitNameIndex* index = living; index; index = index->previous_) index->current_ = false;
}

TPoliticalUnit* TUnitNameIndex::Find(const std::string& name) const
{
    const auto it = units_.find(name);
    return it == units_.end() ? nullptr : it->second;
}
