/** @file Scripted and random scenario events: vocabularies, the outcome draw, occurrences and saved lines. */
#include "data/activities/scenario_events.h"

#include <algorithm>

#include "data/activities/activity_links.h"
#include "data/entities/field_ranges.h"
#include "helpers/number_helpers.h"
#include "helpers/saved_lines.h"
#include "platform/string_list.h"
#include "platform/text.h"

namespace links = activity_links;

namespace {

int ParseWord(std::string_view text, std::initializer_list<const char*> words)
{
    const std::string word = LowerCase(Trim(text));
    int number = 0;
    for (const char* known : words) {
        if (word == known) return number;
        ++number;
    }
    return -1;
}

template <typename T>
T* ItemAt(const std::optional<std::vector<std::unique_ptr<T>>>& list, int index)
{
    if (!list || index < 0 || index >= static_cast<int>(list->size())) return nullptr;
    return (*list)[static_cast<std::size_t>(index)].get();
}

template <typename T>
void Append(std::optional<std::vector<std::unique_ptr<T>>>& list, std::unique_ptr<T> item)
{
    if (!list) list.emplace();
    list->push_back(std::move(item));
}

/** An absent list saves as "NULL" in place of its count. */
template <typename T>
void WriteCount(TLineWriter& out, const std::optional<T>& list, int count)
{
    if (list) out.Int(count);
    else out.Text(NullReference);
}

}  // namespace

int TEventCondition::ParseType(std::string_view text)
{
    return ParseWord(text, {"who", "event_occurred", "event_not_occurred"});
}

int TEventOutcomeEffect::ParseTarget(std::string_view text)
{
    return ParseWord(text, {"party", "leader", "viceleader", "issue_position"});
}

int TEventOutcomeEffect::ParseKind(std::string_view text)
{
    return ParseWord(text, {"momentum", "financial"});
}

void TEventOutcome::AddEffect(std::unique_ptr<TEventOutcomeEffect> effect)
{
    Append(effects, std::move(effect));
}

TEventOutcomeEffect* TEventOutcome::GetEffect(int index) const
{
    return ItemAt(effects, index);
}

void TEventOutcome::Save(TStringList& lines) const
{
    TLineWriter out(lines);
    out.Int(chance);
    out.Int(profile_change);
    out.Int(chance_issue_center_moves);
    out.Int(distance_issue_center_moves);
    out.Int(target_issue_center);
    out.Int(momentum_change);
    out.Text(headline);
    out.Ref(links::IssueKey(issueAffected));
    WriteCount(out, effects, EffectCount());
    if (!effects) return;
    for (const auto& effect : *effects) {
        out.Int(effect->target);
        out.Int(effect->kind);
        out.Text(effect->id);
        out.Int(effect->amount);
    }
}

int TEventOutcome::Load(const TStringList& lines, int i, const TGameXml* game)
{
    TLineCursor in(lines, i);
    chance = in.Int();
    profile_change = in.Int();
    chance_issue_center_moves = in.Int();
    distance_issue_center_moves = in.Int();
    target_issue_center = in.Int();
    momentum_change = in.Int();
    headline = in.Text();
    issueAffected = links::FindRootIssue(game, in.Ref());
    effects.reset();
    if (const auto count = in.CountOrNull(4)) {
        effects.emplace();
        for (int k = 0; k < *count; ++k) {
            auto effect = std::make_unique<TEventOutcomeEffect>();
            effect->target = in.Int();
            effect->kind = in.Int();
            effect->id = in.Text();
            effect->amount = in.Int();
            effects->push_back(std::move(effect));
        }
    }
    return in.Index();
}

void TScenarioEvent::AddCondition(std::unique_ptr<TEventCondition> condition)
{
    Append(conditions, std::move(condition));
}

TEventCondition* TScenarioEvent::GetCondition(int index) const
{
    return ItemAt(conditions, index);
}

void TScenarioEvent::AddOutcome(std::unique_ptr<TEventOutcome> outcome)
{
    totalChance += outcome->chance;
    Append(outcomes, std::move(outcome));
}

TEventOutcome* TScenarioEvent::GetOutcome(int index) const
{
    return ItemAt(outcomes, index);
}

TEventOutcome* TScenarioEvent::PickOutcome() const
{
    if (!outcomes) return nullptr;
    const int r = random(totalChance);
    // The first outcome whose running sum exceeds the draw: each outcome gets exactly its
    // weight's share and an outcome of weight 0 is never drawn.
    int sum = 0;
    for (const auto& outcome : *outcomes) {
        sum += outcome->chance;
        if (sum > r) return outcome.get();
    }
    return nullptr;
}

void TScenarioEvent::Save(TStringList& lines) const
{
    TLineWriter out(lines);
    out.Text(name);
    out.Int(times_can_occur);
    out.Flag(will_occur);
    out.Int(chance_occurs);
    out.Date(startDate);
    out.Date(endDate);
    WriteCount(out, conditions, ConditionCount());
    if (conditions)
        for (const auto& condition : *conditions) {
            out.Int(condition->type);
            out.Text(condition->text);
        }
    WriteCount(out, outcomes, OutcomeCount());
    if (outcomes)
        for (const auto& outcome : *outcomes) outcome->Save(lines);
    out.Int(totalChance);
}

int TScenarioEvent::Load(const TStringList& lines, int i, const TGameXml* game)
{
    TLineCursor in(lines, i);
    name = in.Text();
    times_can_occur = in.Int();
    will_occur = in.Flag();
    chance_occurs = in.Int();
    startDate = in.Date(DateRange);
    endDate = in.Date(DateRange);
    conditions.reset();
    if (const auto count = in.CountOrNull(2)) {
        conditions.emplace();
        for (int k = 0; k < *count; ++k) {
            auto condition = std::make_unique<TEventCondition>(in.Int());
            condition->text = in.Text();
            conditions->push_back(std::move(condition));
        }
    }
    outcomes.reset();
    // An outcome takes at least nine lines.
    if (const auto count = in.CountOrNull(9)) {
        outcomes.emplace();
        for (int k = 0; k < *count; ++k) {
            auto outcome = std::make_unique<TEventOutcome>();
            in.Nested([&](const TStringList& all, int at) { return outcome->Load(all, at, game); });
            outcomes->push_back(std::move(outcome));
        }
    }
    totalChance = in.Int();
    return in.Index();
}

void TSSimpleEvent::AddHeadline(const std::string& headline)
{
    if (!headlines) headlines.emplace();
    headlines->Add(headline);
}

void TSSimpleEvent::Save(TStringList& lines) const
{
    TLineWriter out(lines);
    out.Ref(links::IssueKey(issue));
    WriteCount(out, headlines, headlines ? headlines->Count() : 0);
    if (headlines)
        for (const auto& headline : headlines->Lines()) out.Text(headline);
}

int TSSimpleEvent::Load(const TStringList& lines, int i, const TGameXml* game)
{
    TLineCursor in(lines, i);
    issue = links::FindRootIssue(game, in.Ref());
    headlines.reset();
    if (const auto count = in.CountOrNull()) {
        headlines.emplace();
        for (int k = 0; k < *count; ++k) headlines->Add(in.Text());
    }
    return in.Index();
}

TScenarioEvents::TScenarioEvents(TGameXml* gameXml) : game(gameXml) {}

TScenarioEvents::~TScenarioEvents() = default;

void TScenarioEvents::AddSimpleEvent(std::unique_ptr<TSSimpleEvent> event)
{
    Append(simpleEvents, std::move(event));
}

void TScenarioEvents::AddScriptedEvent(std::unique_ptr<TScenarioEvent> event)
{
    Append(scriptedEvents, std::move(event));
}

TSSimpleEvent* TScenarioEvents::GetSimpleEvent(int index) const
{
    return ItemAt(simpleEvents, index);
}

TScenarioEvent* TScenarioEvents::GetScriptedEvent(int index) const
{
    return ItemAt(scriptedEvents, index);
}

bool TScenarioEvents::HasOccurred(std::string_view eventName) const
{
    if (!occurred) return false;
    const auto& names = occurred->Lines();
    return std::find(names.begin(), names.end(), eventName) != names.end();
}

void TScenarioEvents::MarkOccurred(const TScenarioEvent& event)
{
    if (!occurred) occurred.emplace();
    if (occurred->IndexOf(event.name) < 0) occurred->Add(event.name);
}

void TScenarioEvents::Save(TStringList& lines) const
{
    TLineWriter out(lines);
    WriteCount(out, simpleEvents, SimpleEventCount());
    if (simpleEvents)
        for (const auto& event : *simpleEvents) event->Save(lines);
    WriteCount(out, scriptedEvents, ScriptedEventCount());
    if (scriptedEvents)
        for (const auto& event : *scriptedEvents) event->Save(lines);
    WriteCount(out, occurred, occurred ? occurred->Count() : 0);
    if (occurred)
        for (const auto& eventName : occurred->Lines()) out.Text(eventName);
}

int TScenarioEvents::Load(const TStringList& lines, int i, const TGameXml* gameXml)
{
    TLineCursor in(lines, i);
    simpleEvents.reset();
    if (const auto count = in.CountOrNull(2)) {
        simpleEvents.emplace();
        for (int k = 0; k < *count; ++k) {
            auto event = std::make_unique<TSSimpleEvent>();
            in.Nested([&](const TStringList& all, int at) { return event->Load(all, at, gameXml); });
            simpleEvents->push_back(std::move(event));
        }
    }
    scriptedEvents.reset();
    // A scripted event takes at least nine lines.
    if (const auto count = in.CountOrNull(9)) {
        scriptedEvents.emplace();
        for (int k = 0; k < *count; ++k) {
            auto event = std::make_unique<TScenarioEvent>();
            in.Nested([&](const TStringList& all, int at) { return event->Load(all, at, gameXml); });
            scriptedEvents->push_back(std::move(event));
        }
    }
    occurred.reset();
    if (const auto count = in.CountOrNull()) {
        occurred.emplace();
        for (int k = 0; k < *count; ++k) occurred->Add(in.Text());
    }
    return in.Index();
}
