/** @file Scripted scenario events, their conditions, outcomes and effects, and random issue events. */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "helpers/saved_lines.h"
#include "platform/date_time.h"
#include "platform/string_list.h"

class TGameXml;
class TIssue;

/** A condition of a scripted event. */
struct TEventCondition {
    explicit TEventCondition(int conditionType = 0) : type(conditionType) {}
    /** "who" 0, "event_occurred" 1, "event_not_occurred" 2, ignoring case; -1 for any other word. */
    static int ParseType(std::string_view text);

    int type = 0;
    /** A candidate's name for "who", else a scripted event's name. */
    std::string text;
};

/** What an outcome's effect reaches, as stored. */
enum class TEffectTarget : int {
    Party = 0,
    Leader = 1,
    ViceLeader = 2,
    IssuePosition = 3,
};
constexpr TStoredValues<TEffectTarget> StoredValues(TEffectTarget)
{
    return {TEffectTarget::Party, TEffectTarget::IssuePosition};
}

/** What an outcome's effect moves, as stored. */
enum class TEffectKind : int {
    Momentum = 0,
    Financial = 1,
};
constexpr TStoredValues<TEffectKind> StoredValues(TEffectKind)
{
    return {TEffectKind::Momentum, TEffectKind::Financial};
}

/** One effect of an outcome on a party, candidate, vice-leader or issue position. */
struct TEventOutcomeEffect {
    /** Takes the parsed words' numbers (ParseTarget, ParseKind). */
    TEventOutcomeEffect(int effectTarget = 0, int effectKind = 0)
        : target(static_cast<TEffectTarget>(effectTarget)), kind(static_cast<TEffectKind>(effectKind))
    {
    }
    /** "party" 0, "leader" 1, "viceleader" 2, "issue_position" 3, ignoring case; -1 otherwise. */
    static int ParseTarget(std::string_view text);
    /** "momentum" 0, "financial" 1, ignoring case; -1 otherwise. */
    static int ParseKind(std::string_view text);

    TEffectTarget target = TEffectTarget::Party;
    TEffectKind kind = TEffectKind::Momentum;
    std::string id;
    int amount = 0;
};

/** One possible outcome of a scripted event. */
class TEventOutcome {
public:
    void AddEffect(std::unique_ptr<TEventOutcomeEffect> effect);
    int EffectCount() const { return effects ? static_cast<int>(effects->size()) : 0; }
    TEventOutcomeEffect* GetEffect(int index) const;

    void Save(TStringList& lines) const;
    int Load(const TStringList& lines, int i, const TGameXml* game);

    int chance = 0;
    int profile_change = 0;
    int chance_issue_center_moves = 0;
    int distance_issue_center_moves = 0;
    int target_issue_center = 0;
    int momentum_change = 0;
    std::string headline;
    TIssue* issueAffected = nullptr;
    /** Absent until the first effect is added (saved as "NULL"). */
    std::optional<std::vector<std::unique_ptr<TEventOutcomeEffect>>> effects;
};

/** A scripted event: a date window, a daily chance, conditions and weighted outcomes. */
class TScenarioEvent {
public:
    void AddCondition(std::unique_ptr<TEventCondition> condition);
    int ConditionCount() const { return conditions ? static_cast<int>(conditions->size()) : 0; }
    TEventCondition* GetCondition(int index) const;
    /** Appends and adds the outcome's chance to the total. */
    void AddOutcome(std::unique_ptr<TEventOutcome> outcome);
    int OutcomeCount() const { return outcomes ? static_cast<int>(outcomes->size()) : 0; }
    TEventOutcome* GetOutcome(int index) const;
    /** Draws an outcome by weight; an outcome of weight 0 is never drawn; null when none can be. */
    TEventOutcome* PickOutcome() const;

    void Save(TStringList& lines) const;
    int Load(const TStringList& lines, int i, const TGameXml* game);

    std::string name;
    int times_can_occur = 0;
    bool will_occur = false;
    int chance_occurs = 0;
    TDateTime startDate = 0;
    TDateTime endDate = 0;
    std::optional<std::vector<std::unique_ptr<TEventCondition>>> conditions;
    std::optional<std::vector<std::unique_ptr<TEventOutcome>>> outcomes;
    int totalChance = 0;
};

/** A random issue event: an issue and its headlines. */
class TSSimpleEvent {
public:
    void AddHeadline(const std::string& headline);

    void Save(TStringList& lines) const;
    int Load(const TStringList& lines, int i, const TGameXml* game);

    std::optional<TStringList> headlines;
    TIssue* issue = nullptr;
};

/** The scenario's random issue events, scripted events and the names of those that happened. */
class TScenarioEvents {
public:
    explicit TScenarioEvents(TGameXml* game);
    ~TScenarioEvents();
    TScenarioEvents(const TScenarioEvents&) = delete;
    TScenarioEvents& operator=(const TScenarioEvents&) = delete;

    void AddSimpleEvent(std::unique_ptr<TSSimpleEvent> event);
    void AddScriptedEvent(std::unique_ptr<TScenarioEvent> event);
    int SimpleEventCount() const { return simpleEvents ? static_cast<int>(simpleEvents->size()) : 0; }
    TSSimpleEvent* GetSimpleEvent(int index) const;
    int ScriptedEventCount() const { return scriptedEvents ? static_cast<int>(scriptedEvents->size()) : 0; }
    TScenarioEvent* GetScriptedEvent(int index) const;
    /** Exact comparison. */
    bool HasOccurred(std::string_view eventName) const;
    /** Records the event's name once (the list's own look-up ignores case). */
    void MarkOccurred(const TScenarioEvent& event);

    void Save(TStringList& lines) const;
    /** Issues are found by id among the root unit's issues of the game. */
    int Load(const TStringList& lines, int i, const TGameXml* gameXml);

    TGameXml* game = nullptr;
    std::optional<std::vector<std::unique_ptr<TSSimpleEvent>>> simpleEvents;
    std::optional<std::vector<std::unique_ptr<TScenarioEvent>>> scriptedEvents;
    std::optional<TStringList> occurred;
};
