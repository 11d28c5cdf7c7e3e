/** @file events.xml: random issue events and scripted events with conditions, outcomes and effects. */
#include "data/activities/scenario_events.h"
#include "data/entities/issue.h"
#include "data/entities/political_unit.h"
#include "data/game/game_xml.h"
#include "data/game/scenario_data.h"
#include "data/game/scenario_readers.h"
#include "platform/text.h"

using namespace scenario_read;

namespace {

/** An issue an event names; issues are fixed by the scenario, so an unknown one is an error. */
TIssue* RequireIssue(const TGameXml& game, const std::string& id, const std::string& field, const TPlace& at)
{
    // The lookup goes through the issues held by the root unit, so these must be loaded before any
    // event is read. Callers use the result unchecked, as Fail does not return.
    TIssue* issue = game.root->issues->FindIssue(id);
    if (!issue) at.Fail(field, "there is no issue \"" + id + "\"");
    return issue;
}

// Appends the conditions to the event in file order. An event without the element simply has none.
void ReadEventConditions(TScenarioEvent& event, const TXmlNode* element, const TPlace& at)
{
    const TXmlNode* conditions = element->FindChild("conditions");
    if (!conditions) return;
    for (int k = 0; k < conditions->GetChildCount(); ++k) {
        const TXmlNode* child = conditions->GetChild(k);
        const TPlace conditionAt = at.Sub("condition " + std::to_string(k + 1));
        const std::string typeWord = Raw(child, "type", conditionAt);
        // Case and blanks are ignored for the match, while the error quotes the word as the file
        // has it, so that it can be found there.
        const int type = TEventCondition::ParseType(LowerCase(Trim(typeWord)));
        if (type < 0)
            conditionAt.Fail("type", "\"" + typeWord + "\" is no condition (who, event_occurred, event_not_occurred)");
        // What the condition is about stands in its first child; later children are ignored.
        const TXmlNode* subject = child->GetChild(0);
        if (!subject) conditionAt.Fail("", "the condition names nothing (its first element is missing)");
        auto condition = std::make_unique<TEventCondition>(type);
        // The id is kept as text and not looked up here, so a misspelt name raises no error at
        // this point.
        condition->text = Raw(subject, "id", conditionAt);
        event.AddCondition(std::move(condition));
    }
}

// Builds each outcome completely, effects included, before moving it into the event. The game is
// needed only to resolve the issues that outcomes and effects name.
void ReadEventOutcomes(const TGameXml& game, TScenarioEvent& event, const TXmlNode* element, const TPlace& at)
{
    const TXmlNode* outcomes = element->FindChild("outcomes");
    if (!outcomes) return;
    for (int k = 0; k < outcomes->GetChildCount(); ++k) {
        const TXmlNode* child = outcomes->GetChild(k);
        const TPlace outcomeAt = at.Sub("outcome " + std::to_string(k + 1));
        auto outcome = std::make_unique<TEventOutcome>();
        outcome->chance = LenientInt(child, "chance", outcomeAt);
        outcome->profile_change = LenientInt(child, "profile_change", outcomeAt);
        outcome->chance_issue_center_moves = LenientInt(child, "chance_issue_center_moves", outcomeAt);
        outcome->distance_issue_center_moves = LenientInt(child, "distance_issue_center_moves", outcomeAt);
        outcome->target_issue_center = ParseIssueScaleWord(Trim(Text(child, "target_issue_center", outcomeAt)));
        outcome->momentum_change = LenientInt(child, "momentum_change", outcomeAt);
        outcome->headline = Text(child, "headline", outcomeAt);
        // Each outcome must name an issue that exists, even one whose chance of moving the issue's
        // centre is 0.
        const std::string issueId = Raw(Child(child, "issue_affected", outcomeAt), "id", outcomeAt);
        outcome->issueAffected = RequireIssue(game, issueId, "issue_affected@id", outcomeAt);
        if (const TXmlNode* effects = child->FindChild("effects")) {
            for (int e = 0; e < effects->GetChildCount(); ++e) {
                const TXmlNode* effectElement = effects->GetChild(e);
                // An effect is spread over two nested elements. The outer name is the target and
                // its id says which one; the name of its first child is the kind, and that child's
                // content is the amount. A party element holding momentum 5 therefore reads as
                // target party, kind momentum, amount 5.
                const TXmlNode* amount = effectElement->GetChild(0);
                // An effect without an inner element is passed over. It still counts in the
                // numbering, so the numbers in errors match the positions in the file.
                if (!amount) continue;
                const TPlace effectAt = outcomeAt.Sub("effect " + std::to_string(e + 1));
                // Element names are compared in lower case, so their spelling in the file may vary
                // in case only.
                const int target = TEventOutcomeEffect::ParseTarget(LowerCase(effectElement->Name()));
                if (target < 0)
                    effectAt.Fail("effect", "\"" + effectElement->Name() +
                                                "\" is no effect target (party, leader, viceleader, issue_position)");
                const int kind = TEventOutcomeEffect::ParseKind(LowerCase(amount->Name()));
                if (kind < 0) effectAt.Fail("effect", "\"" + amount->Name() + "\" is no effect kind (momentum, financial)");
                auto effect = std::make_unique<TEventOutcomeEffect>(target, kind);
                effect->id = Raw(effectElement, "id", effectAt);
                // Target 3 is the issue position, the one target whose id is checked here. The
                // call is made for its error alone, and the effect keeps the id as text.
                if (target == 3) RequireIssue(game, effect->id, "effect@id", effectAt);
                effect->amount = XmlInt(amount);
                outcome->AddEffect(std::move(effect));
            }
        }
        event.AddOutcome(std::move(outcome));
    }
}

}  // namespace

// Fills the two groups of events, each of them optional. The switch for random events governs only
// the simple issue events; scripted events are read whether it is on or off.
void TGameXml::ReadEvents()
{
    const TPlace at{"events.xml", ""};
    const TXmlNode* file = scenarioData->GetEventsRoot();
    if (!file) at.Fail("", "the file holds no element");
    if (!events) events = std::make_unique<TScenarioEvents>(this);

    // Off unless the file turns it on, so a file without the random part cannot leave an earlier
    // setting standing.
    settings.randomEventsOn = false;
    if (const TXmlNode* random = file->FindChild("random_events")) {
        settings.randomEventsOn = StrictIntAttr(random, "on", at) != 0;
        const TXmlNode* simple = random->FindChild("simple_issue_events");
        // With random events off the simple events are not read at all, so mistakes in them go
        // unreported.
        if (settings.randomEventsOn && simple) {
            for (int k = 0; k < simple->GetChildCount(); ++k) {
                const TXmlNode* child = simple->GetChild(k);
                const TPlace eventAt = at.Sub("simple_issue_events");
                // The issue is checked before the headlines are looked for, so an unknown one is
                // an error even in an entry that would be skipped for having no headlines.
                TIssue* issue = RequireIssue(*this, Raw(child, "id", eventAt), "id", eventAt);
                const TXmlNode* headlines = child->FindChild("headlines");
                if (!headlines) continue;
                auto event = std::make_unique<TSSimpleEvent>();
                event->issue = issue;
                for (int h = 0; h < headlines->GetChildCount(); ++h) event->AddHeadline(XmlText(headlines->GetChild(h)));
                events->AddSimpleEvent(std::move(event));
            }
        }
    }

    const TXmlNode* scripted = file->FindChild("scripted_events");
    if (!scripted) return;
    for (int k = 0; k < scripted->GetChildCount(); ++k) {
        const TXmlNode* element = scripted->GetChild(k);
        auto event = std::make_unique<TScenarioEvent>();
        event->name = Raw(element, "id", at);
        // Built from the id just read, so every later error inside this event names it.
        const TPlace eventAt = at.Sub("event " + event->name);
        event->times_can_occur = LenientInt(element, "times_can_occur", eventAt);
        event->will_occur = LenientInt(element, "will_occur", eventAt) != 0;
        event->chance_occurs = LenientInt(element, "chance_occurs", eventAt);
        // Both dates are required here; unlike the endorsers' dates they have no "-1" for none.
        event->startDate = Date(element, "start_date", eventAt);
        event->endDate = Date(element, "end_date", eventAt);
        // Conditions and outcomes are filled in through a reference while the event is still owned
        // here; after the move below, event is null.
        ReadEventConditions(*event, element, eventAt);
        ReadEventOutcomes(*this, *event, element, eventAt);
        events->AddScriptedEvent(std::move(event));
    }
}
