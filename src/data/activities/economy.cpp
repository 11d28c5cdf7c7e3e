/** @file The economy: weighted targets, the daily step and saved lines. */
#include "data/activities/economy.h"

#include <algorithm>
#include <cstdint>

#include "data/entities/field_ranges.h"
#include "helpers/number_helpers.h"
#include "helpers/saved_lines.h"
#include "platform/string_list.h"
#include "platform/text.h"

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
    for (int k = 0; k < GetTargetCount(); ++k)
        if (GetTarget(k) == currentTarget) return k;
    return -1;
}

void TEconomy::PickState()
{
    currentTarget = nullptr;
    if (!targets) return;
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
        totalWeight -= (*it)->weight;
        targets->erase(it);
    }
    currentTarget = nullptr;
}

void TEconomy::DailyStep()
{
    if (!currentTarget) PickState();
    // A target the value already stands at would never be left: drop it and draw another.
    while (currentTarget && currentTarget->value == value) {
        RemoveReachedTarget();
        PickState();
    }
    if (!currentTarget) return;
    step = RandomChance(0.01) ? 1 : 0;
    if (currentTarget->value > value) value += step;
    else value -= step;
    if (step > 0) {
        RemoveReachedTarget();
        step = 0;
    }
}

void TEconomy::Save(TStringList& lines) const
{
    TLineWriter out(lines);
    out.Int(step);
    out.Int(totalWeight);
    out.Int(GetTargetCount());
    for (int k = 0; k < GetTargetCount(); ++k) {
        const TEconomyTarget* target = GetTarget(k);
        out.Int(target->value);
        out.Int(target->weight);
        out.Int(target->speed);
    }
    out.Int(GetCurrentTargetIndex());
    out.Int(value);
}

int TEconomy::Load(const TStringList& lines, int i)
{
    TLineCursor in(lines, i);
    step = in.Int();
    totalWeight = in.Int(DrawWeightRange);
    targets.reset();
    currentTarget = nullptr;
    const int count = in.Count(3);
    if (count > 0) targets.emplace();
    for (int k = 0; k < count; ++k) {
        auto target = std::make_unique<TEconomyTarget>();
        target->value = in.Int();
        target->weight = in.Int(DrawWeightRange);
        target->speed = in.Int();
        targets->push_back(std::move(target));
    }
    // A draw runs through the weights in int.
    std::int64_t weights = 0;
    if (targets)
        for (const auto& target : *targets) weights += target->weight;
    if (weights > DrawWeightRange.high) in.Fail("the economy's weights add up to more than a draw can take");
    currentTarget = GetTarget(in.Int());
    value = in.Int();
    return in.Index();
}
