/** @file The economy: weighted targets, the daily step and saved lines. */
#include "data/activities/economy.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "data/entities/field_ranges.h"
#include "helpers/number_helpers.h"
#include "helpers/saved_fields.h"
#include "helpers/saved_lines.h"
#include "platform/string_list.h"
#include "platform/text.h"

// Holds a whole-number level that creeps one point at a time toward a target drawn by weight.
// AddTarget fills the pool and raises totalWeight, the range PickState draws from. DailyStep draws
// a target when there is none, sometimes moves the value, and lets RemoveReachedTarget take a
// reached target out, so the pool shrinks as the game goes on. The pool owns the targets and
// currentTarget only points into it, so the pointer must be cleared or drawn again whenever its
// target is erased.
TEconomy::~TEconomy() = default;

int TEconomy::ParseSpeed(std::string_view word)
{
    const std::string speed = LowerCase(Trim(word));
    if (speed == "slow") return 1;
    if (speed == "fast") return 3;
    return 2;
}

void TEconomy::AddTarget(std::unique_ptr<TEconomyTarget> target)
{
    if (!target) return;
    if (!targets) targets.emplace();
    // Read before the move below, which leaves target empty.
    totalWeight += target->weight;
    targets->push_back(std::move(target));
}

TEconomyTarget* TEconomy::GetTarget(int index) const
{
    if (!targets || index < 0 || index >= GetTargetCount()) return nullptr;
    return (*targets)[static_cast<std::size_t>(index)].get();
}

int TEconomy::GetCurrentTargetIndex() const
{
    // Compares pointers, not levels, so two targets with the same value stay distinct. With no
    // current target nothing matches and the result is -1.
    for (int k = 0; k < GetTargetCount(); ++k)
        if (GetTarget(k) == currentTarget) return k;
    return -1;
}

void TEconomy::PickState()
{
    currentTarget = nullptr;
    if (!targets) return;
    // With weights 1, 0 and 3 the draw is 0 to 3: 0 picks the first target and 1 to 3 pick the
    // third.
    const int d = random(totalWeight);
    // The first target whose running sum exceeds the draw, so a target of weight 0 is never drawn.
    int sum = 0;
    for (const auto& target : *targets) {
        sum += target->weight;
        if (sum > d) {
            currentTarget = target.get();
            return;
        }
    }
}

void TEconomy::RemoveReachedTarget()
{
    if (!currentTarget || !targets || value != currentTarget->value) return;
    const auto it = std::find_if(targets->begin(), targets->end(),
                                 [&](const auto& target) { return target.get() == currentTarget; });
    if (it != targets->end()) {
        // The draw's range shrinks with the pool; otherwise a later draw could pass the last
        // running sum and pick nothing.
        totalWeight -= (*it)->weight;
        targets->erase(it);
    }
    // The erase destroyed the target, so the pointer must not outlive it.
    currentTarget = nullptr;
}

void TEconomy::DailyStep()
{
    if (!currentTarget) PickState();
    // A target the value already stands at would never be left: drop it and draw another.
    while (currentTarget && currentTarget->value == value) {
        // Each pass takes one target out of the pool, so the loop ends at the latest when the pool
        // is empty and PickState leaves no target.
        RemoveReachedTarget();
        PickState();
    }
    if (!currentTarget) return;
    // When the chance fails, step is 0 and either branch below leaves the value as it was.
    step = RandomChance(0.01) ? 1 : 0;
    // The loop above has ruled out equality, so a move of one point can reach the target but not
    // overshoot it.
    if (currentTarget->value > value) value += step;
    else value -= step;
    if (step > 0) {
        RemoveReachedTarget();
        step = 0;
    }
}

namespace {

using TEconomyField = TSavedField<TEconomy>;
using TTargetField = TSavedField<TEconomyTarget>;

constexpr TTargetField TargetFields[] = {
    TTargetField::Int("value", &TEconomyTarget::value),
    TTargetField::Int("weight", &TEconomyTarget::weight, DrawWeightRange),
    TTargetField::Int("speed", &TEconomyTarget::speed),
};

// The targets must come before currentTarget, which is saved as an index and can only be resolved
// once the list has been read.
constexpr TEconomyField EconomyFields[] = {
    TEconomyField::Int("step", &TEconomy::step),
    TEconomyField::Int("totalWeight", &TEconomy::totalWeight, DrawWeightRange),
    TEconomyField::Part(
        "targets",
        [](const TEconomy& e, TStringList& l) {
            TLineWriter(l).Int(e.GetTargetCount());
            for (int k = 0; k < e.GetTargetCount(); ++k) SaveFields(l, *e.GetTarget(k), TargetFields);
        },
        [](TEconomy& e, TLineCursor& in) {
            // The old pool goes first, and the pointer into it with it.
            e.targets.reset();
            e.currentTarget = nullptr;
            const int count = in.Count(static_cast<int>(std::size(TargetFields)));
            if (count > 0) e.targets.emplace();
            for (int k = 0; k < count; ++k) {
                auto target = std::make_unique<TEconomyTarget>();
                LoadFields(in, *target, TargetFields);
                e.targets->push_back(std::move(target));
            }
            // A draw runs through the weights in int.
            std::int64_t weights = 0;
            // Added up in 64 bits so that the sum itself cannot wrap before it is compared with
            // the limit.
            if (e.targets)
                for (const auto& target : *e.targets) weights += target->weight;
            if (weights > DrawWeightRange.high) in.Fail("the economy's weights add up to more than a draw can take");
        }),
    // The current target by its place in the list; none outside it.
    TEconomyField::Part(
        "currentTarget", [](const TEconomy& e, TStringList& l) { TLineWriter(l).Int(e.GetCurrentTargetIndex()); },
        [](TEconomy& e, TLineCursor& in) { e.currentTarget = e.GetTarget(in.Int()); }),
    TEconomyField::Int("value", &TEconomy::value),
};

}  // namespace

void TEconomy::Save(TStringList& lines) const { SaveFields(lines, *this, EconomyFields); }

int TEconomy::Load(const TStringList& lines, int i)
{
    TLineCursor in(lines, i);
    LoadFields(in, *this, EconomyFields);
    return in.Index();
}
