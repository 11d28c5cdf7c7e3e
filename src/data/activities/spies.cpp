/** @file Spies: infiltration rolls, the per-target limit and saved lines. */
#include "data/activities/spies.h"

#include "data/activities/activity_links.h"
#include "data/entities/field_ranges.h"
#include "data/entities/leader.h"
#include "helpers/number_helpers.h"
#include "helpers/saved_fields.h"
#include "helpers/saved_lines.h"
#include "platform/string_list.h"

namespace links = activity_links;

// Keeps a player's planted spies and rolls whether each gets into its target's headquarters. A spy
// starts pending and stays in the box after it succeeds, so the limit per target counts pending
// and infiltrated spies alike. Callers find a pending spy by index or pointer, and ProcessSpy
// rolls it and words the result. Saving writes the number of spies, their fields and then the
// box's cost, and loading reads them in that order.
TSpy::TSpy(double spyCostPerTurn, TPlayer* spyTarget) : costPerTurn(spyCostPerTurn), target(spyTarget) {}

// The raised chance is kept after a failed roll, so successive tries from a new spy roll at 2, 4,
// 6 and so on. The infiltrated flag is not checked here, so choosing a pending spy is up to the
// caller.
bool TSpy::TryInfiltrate()
{
    chance += chance == 1 ? 1 : 2;
    if (!RandomChance(chance)) return false;
    ++infiltrations;
    infiltrated = true;
    return true;
}

namespace {

using TSpyCursor = TContextCursor<const TGameXml*>;
using TSpyField = TSavedField<TSpy, TSpyCursor>;

// The row order is the order of the saved lines. SpiesBox::Load passes the number of rows as a
// plain 5, so adding or removing a row means changing that too.
constexpr TSpyField SpyFields[] = {
    TSpyField::Ref<&TSpy::target, links::TPlayerByName>("target"),
    TSpyField::Int("infiltrations", &TSpy::infiltrations),
    TSpyField::Whole("costPerTurn", &TSpy::costPerTurn, FigureRange),
    TSpyField::Flag("infiltrated", &TSpy::infiltrated),
    TSpyField::Int("chance", &TSpy::chance),
};

}  // namespace

void TSpy::Save(TStringList& lines) const { SaveFields(lines, *this, SpyFields); }

int TSpy::Load(const TStringList& lines, int i, TGameXml* game)
{
    TSpyCursor in(lines, i, game);
    LoadFields(in, *this, SpyFields);
    return in.Index();
}

SpiesBox::SpiesBox(int spyCostPerTurn) : costPerTurn(spyCostPerTurn) {}

SpiesBox::~SpiesBox() = default;

TSpy* SpiesBox::GetSpy(int index) const
{
    if (index < 0 || index >= GetSpyCount()) return nullptr;
    return spies[static_cast<std::size_t>(index)].get();
}

int SpiesBox::CountAt(const TPlayer* target) const
{
    int count = 0;
    for (const auto& spy : spies)
        if (spy->target == target) ++count;
    return count;
}

bool SpiesBox::AddSpy(TPlayer* target)
{
    if (CountAt(target) >= MaxSpiesPerTarget) return false;
    // The spy takes its own copy of the cost, so a later change to the box's costPerTurn leaves it
    // as it was.
    spies.push_back(std::make_unique<TSpy>(costPerTurn, target));
    return true;
}

void SpiesBox::RemoveSpy(int index)
{
    if (index < 0 || index >= GetSpyCount()) return;
    // Later spies move down by one, so indexes past this one go stale, while pointers to the other
    // spies stay valid.
    spies.erase(spies.begin() + index);
}

bool SpiesBox::HasPendingSpyAt(const TPlayer* target) const
{
    return IndexOfPendingSpyAt(target) >= 0;
}

int SpiesBox::IndexOfPendingSpyAt(const TPlayer* target) const
{
    for (int k = 0; k < GetSpyCount(); ++k)
        if (spies[static_cast<std::size_t>(k)]->target == target && !spies[static_cast<std::size_t>(k)]->infiltrated)
            return k;
    return -1;
}

bool SpiesBox::HasPendingSpy() const
{
    for (const auto& spy : spies)
        if (!spy->infiltrated) return true;
    return false;
}

TSpy* SpiesBox::LastPendingSpy() const
{
    // Searches from the newest spy back, unlike IndexOfPendingSpyAt, which finds the oldest.
    for (auto it = spies.rbegin(); it != spies.rend(); ++it)
        if (!(*it)->infiltrated && (*it)->chance >= 0) return it->get();
    return nullptr;
}

std::string SpiesBox::ProcessSpy(int index)
{
    TSpy* spy = GetSpy(index);
    // A bad index and a failed roll both give the empty text.
    if (!spy || !spy->TryInfiltrate()) return std::string();
    const TLeader* leader = links::PlayerLeader(spy->target);
    return "Our spy has infiltrated " + (leader ? leader->lastname : std::string()) + "'s headquarters!";
}

void SpiesBox::Save(TStringList& lines) const
{
    TLineWriter out(lines);
    out.Int(GetSpyCount());
    for (const auto& spy : spies) spy->Save(lines);
    out.Int(costPerTurn);
}

int SpiesBox::Load(const TStringList& lines, int i, TGameXml* game)
{
    spies.clear();
    TLineCursor in(lines, i);
    const int count = in.Count(5);
    for (int k = 0; k < count; ++k) {
        auto spy = std::make_unique<TSpy>();
        // The spy reads its own lines from the given position and returns the index after them,
        // where this cursor goes on to the next spy or the cost.
        in.Nested([&](const TStringList& all, int at) { return spy->Load(all, at, game); });
        spies.push_back(std::move(spy));
    }
    costPerTurn = in.Int();
    return in.Index();
}
