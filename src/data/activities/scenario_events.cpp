/** @file Scripted and random scenario events: vocabularies, the outcome draw, occurrences and saved lines. */
#include "data/activities/scenario_events.h"

#include <algorithm>
#include <iterator>

#include "data/activities/activity_links.h"
#include "data/entities/field_ranges.h"
#include "helpers/number_helpers.h"
#include "helpers/saved_fields.h"
#include "helpers/saved_lines.h"
#include "platform/string_list.h"
#include "platform/text.h"

namespace links = activity_links;

namespace {

// The position of the word in the list is the number returned, so reordering a caller's words
// changes its results; new words belong at the end. Case and outer spaces are ignored, which
// requires the listed words to be lower case: " Event_Occurred " gives 1 in ParseType. An unknown
// word gives -1.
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
    // An absent list and an index outside an existing one look the same to the caller: null.
    if (!list || index < 0 || index >= static_cast<int>(list->size())) return nullptr;
    return (*list)[static_cast<std::size_t>(index)].get();
}

template <typename T>
void Append(std::optional<std::vector<std::unique_ptr<T>>>& list, std::unique_ptr<T> item)
{
    // The list comes into being with its first item. Until then it is absent, which is saved
    // differently from a list that exists with no items.
    if (!list) list.emplace();
    list->push_back(std::move(item));
}

/** An absent list saves as "NULL" in place of its count. */
template <typename T>
void WriteCount(TLineWriter& out, const std::optional<T>& list, int count)
{
    // An empty list writes 0, so Load can tell it from an absent one and bring back the
    // difference.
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

namespace {

/** The class a member pointer belongs to, and the member's type. */
template <typename Member>
struct TMemberOf;
// Takes a member pointer apart, so TableList can work out its owner and item types from a single
// template argument.
template <typename Owner, typename Type>
struct TMemberOf<Type Owner::*> {
    using TOwner = Owner;
    using TType = Type;
};

using TEventCursor = TContextCursor<const TGameXml*>;
using TOutcomeField = TSavedField<TEventOutcome, TEventCursor>;
using TEffectField = TSavedField<TEventOutcomeEffect, TEventCursor>;
using TSimpleEventField = TSavedField<TSSimpleEvent, TEventCursor>;

// TableList gets its least line count for effects from the size of this table, so a new entry here
// needs no second change.
constexpr TEffectField EffectFields[] = {
    TEffectField::Code<&TEventOutcomeEffect::target>("target"),
    TEffectField::Code<&TEventOutcomeEffect::kind>("kind"),
    TEffectField::Text("id", &TEventOutcomeEffect::id),
    TEffectField::Int("amount", &TEventOutcomeEffect::amount),
};

/**
 * A list that may be absent ("NULL") of items each read by a table of their own: the count, then
 * the items. `leastLines` is the fewest lines an item takes.
 */
template <auto member, const auto& table, int leastLines>
constexpr auto TableList(const char* name)
{
    using TOwner = typename TMemberOf<decltype(member)>::TOwner;
    using TItem = typename TMemberOf<decltype(member)>::TType::value_type::value_type::element_type;
    // Made for an optional vector of unique pointers: TItem is found by unwrapping those three
    // layers. Member and table are template arguments, so the lambdas can use them without a
    // capture.
    return TSavedField<TOwner, TEventCursor>::Part(
        name,
        [](const TOwner& owner, TStringList& l) {
            TLineWriter out(l);
            const auto& list = owner.*member;
            // The count line is written even for an absent list, since Load decides from it
            // whether items follow.
            WriteCount(out, list, list ? static_cast<int>(list->size()) : 0);
            if (!list) return;
            for (const auto& item : *list) SaveFields(l, *item, table);
        },
        [](TOwner& owner, TEventCursor& in) {
            auto& list = owner.*member;
            // The old list goes first, so NULL in the file leaves none here, while a count of 0
            // leaves an existing, empty one.
            list.reset();
            const auto count = in.CountOrNull(leastLines);
            if (!count) return;
            list.emplace();
            for (int k = 0; k < *count; ++k) {
                // Items go straight into the list, not through AddOutcome, so loading outcomes
                // does not touch totalChance, which has to come from its own line.
                auto item = std::make_unique<TItem>();
                LoadFields(in, *item, table);
                list->push_back(std::move(item));
            }
        });
}

// Nine entries, of which effects can shrink to its count line alone. The 9 given for outcomes in
// ScenarioEventFields has to grow with this table.
constexpr TOutcomeField OutcomeFields[] = {
    TOutcomeField::Int("chance", &TEventOutcome::chance),
    TOutcomeField::Int("profile_change", &TEventOutcome::profile_change),
    TOutcomeField::Int("chance_issue_center_moves", &TEventOutcome::chance_issue_center_moves),
    TOutcomeField::Int("distance_issue_center_moves", &TEventOutcome::distance_issue_center_moves),
    TOutcomeField::Int("target_issue_center", &TEventOutcome::target_issue_center),
    TOutcomeField::Int("momentum_change", &TEventOutcome::momentum_change),
    TOutcomeField::Text("headline", &TEventOutcome::headline),
    TOutcomeField::Ref<&TEventOutcome::issueAffected, links::TRootIssueById>("issueAffected"),
    TableList<&TEventOutcome::effects, EffectFields, static_cast<int>(std::size(EffectFields))>("effects"),
};

// An event takes at least two lines, the issue and the headline count, which is the 2 that
// TScenarioEvents::Load passes to CountOrNull.
constexpr TSimpleEventField SimpleEventFields[] = {
    TSimpleEventField::Ref<&TSSimpleEvent::issue, links::TRootIssueById>("issue"),
    TSimpleEventField::Part(
        "headlines",
        [](const TSSimpleEvent& e, TStringList& l) {
            TLineWriter out(l);
            WriteCount(out, e.headlines, e.headlines ? e.headlines->Count() : 0);
            if (e.headlines)
                for (const auto& headline : e.headlines->Lines()) out.Text(headline);
        },
        [](TSSimpleEvent& e, TEventCursor& in) {
            e.headlines.reset();
            if (const auto count = in.CountOrNull()) {
                e.headlines.emplace();
                for (int k = 0; k < *count; ++k) e.headlines->Add(in.Text());
            }
        }),
};

using TScenarioEventField = TSavedField<TScenarioEvent, TEventCursor>;

/** A scripted event's lines: its name and chances, its date window, its conditions and outcomes. */
constexpr TScenarioEventField ScenarioEventFields[] = {
    TScenarioEventField::Text("name", &TScenarioEvent::name),
    TScenarioEventField::Int("times_can_occur", &TScenarioEvent::times_can_occur),
    TScenarioEventField::Flag("will_occur", &TScenarioEvent::will_occur),
    TScenarioEventField::Int("chance_occurs", &TScenarioEvent::chance_occurs),
    TScenarioEventField::Date("startDate", &TScenarioEvent::startDate, DateRange),
    TScenarioEventField::Date("endDate", &TScenarioEvent::endDate, DateRange),
    TScenarioEventField::Part(
        "conditions",
        [](const TScenarioEvent& e, TStringList& l) {
            TLineWriter out(l);
            WriteCount(out, e.conditions, e.ConditionCount());
            if (!e.conditions) return;
            for (const auto& condition : *e.conditions) {
                // Two lines per condition, type then text; the reader below passes the same 2 to
                // CountOrNull and reads in this order.
                out.Int(condition->type);
                out.Text(condition->text);
            }
        },
        [](TScenarioEvent& e, TEventCursor& in) {
            e.conditions.reset();
            const auto count = in.CountOrNull(2);
            if (!count) return;
            e.conditions.emplace();
            for (int k = 0; k < *count; ++k) {
                // Type and text are read in separate statements, which fixes their order. As two
                // arguments of one call they could be read in either order.
                auto condition = std::make_unique<TEventCondition>(in.Int());
                condition->text = in.Text();
                e.conditions->push_back(std::move(condition));
            }
        }),
    // An outcome takes at least nine lines.
    TableList<&TScenarioEvent::outcomes, OutcomeFields, 9>("outcomes"),
    TScenarioEventField::Int("totalChance", &TScenarioEvent::totalChance),
};

}  // namespace

void TEventOutcome::Save(TStringList& lines) const { SaveFields(lines, *this, OutcomeFields); }

int TEventOutcome::Load(const TStringList& lines, int i, const TGameXml* game)
{
    TEventCursor in(lines, i, game);
    LoadFields(in, *this, OutcomeFields);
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
    // Has to come before the move, which leaves outcome null. PickOutcome needs totalChance to be
    // the sum of the chances, so changing the chance of an outcome already added means adjusting
    // the total too.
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
    // With chances 20, 30 and 50 the total is 100: a draw of 0 to 19 takes the first outcome, 20
    // to 49 the second, 50 to 99 the third. For a draw of 20 the sum is first 20, which is not
    // greater, then 50, which is.
    const int r = random(totalChance);
    // The first outcome whose running sum exceeds the draw: each outcome gets exactly its
    // weight's share and an outcome of weight 0 is never drawn.
    int sum = 0;
    for (const auto& outcome : *outcomes) {
        sum += outcome->chance;
        if (sum > r) return outcome.get();
    }
    // Reached when the list is empty, when all chances are 0, or when totalChance is larger than
    // the real sum and the draw lands at or above that sum.
    return nullptr;
}

void TScenarioEvent::Save(TStringList& lines) const { SaveFields(lines, *this, ScenarioEventFields); }

int TScenarioEvent::Load(const TStringList& lines, int i, const TGameXml* game)
{
    TEventCursor in(lines, i, game);
    LoadFields(in, *this, ScenarioEventFields);
    return in.Index();
}

void TSSimpleEvent::AddHeadline(const std::string& headline)
{
    if (!headlines) headlines.emplace();
    headlines->Add(headline);
}

void TSSimpleEvent::Save(TStringList& lines) const { SaveFields(lines, *this, SimpleEventFields); }

int TSSimpleEvent::Load(const TStringList& lines, int i, const TGameXml* game)
{
    TEventCursor in(lines, i, game);
    LoadFields(in, *this, SimpleEventFields);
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
    // No list yet means that no event has been marked.
    if (!occurred) return false;
    const auto& names = occurred->Lines();
    // Names are compared as they stand, so case and spaces count.
    return std::find(names.begin(), names.end(), eventName) != names.end();
}

void TScenarioEvents::MarkOccurred(const TScenarioEvent& event)
{
    if (!occurred) occurred.emplace();
    // A name already in the list is not added again, so the list tells whether an event has
    // occurred but not how often.
    if (occurred->IndexOf(event.name) < 0) occurred->Add(event.name);
}

// Three sections in a fixed order, which Load repeats: simple events, scripted events, names of
// events that occurred. Each opens with its count or NULL, so an absent section still takes a
// line.
void TScenarioEvents::Save(TStringList& lines) const
{
    TLineWriter out(lines);
    WriteCount(out, simpleEvents, SimpleEventCount());
    if (simpleEvents)
        for (const auto& event : *simpleEvents) event->Save(lines);
    WriteCount(out, scriptedEvents, ScriptedEventCount());
    if (scriptedEvents)
        for (const auto& event : *scriptedEvents) event->Save(lines);
    // Occurrences are saved by name alone, so after a scripted event is renamed, HasOccurred no
    // longer finds it under the new name in an older save.
    WriteCount(out, occurred, occurred ? occurred->Count() : 0);
    if (occurred)
        for (const auto& eventName : occurred->Lines()) out.Text(eventName);
}

int TScenarioEvents::Load(const TStringList& lines, int i, const TGameXml* gameXml)
{
    // gameXml serves to resolve references while reading; the member game is not changed by it.
    TLineCursor in(lines, i);
    simpleEvents.reset();
    if (const auto count = in.CountOrNull(2)) {
        simpleEvents.emplace();
        for (int k = 0; k < *count; ++k) {
            auto event = std::make_unique<TSSimpleEvent>();
            // The event reads from the same lines, starting at this cursor's position, and the
            // index it returns tells the cursor where to go on.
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
    // Cleared even if the file holds NULL here; otherwise occurrences from before the Load would
    // carry over.
    occurred.reset();
    if (const auto count = in.CountOrNull()) {
        occurred.emplace();
        for (int k = 0; k < *count; ++k) occurred->Add(in.Text());
    }
    return in.Index();
}
