/** @file Scenario events: vocabularies, the weighted outcome draw, occurrences and saved lines. */
#include <gtest/gtest.h>

#include "data/activities/scenario_events.h"
#include "support/saved_lines_check.h"
#include "support/scripted_draws.h"
#include "support/test_world.h"

namespace {

// Checks how scenario event words are parsed, how an outcome is drawn by weight, how occurrences
// are remembered and how the whole set is saved. Outcomes and effects are built first and moved
// into an event, which then goes into a TScenarioEvents that owns it. Adding outcomes builds up
// the total chance that PickOutcome draws against. Lists that were never filled stay absent and
// must come back absent, and issues are looked up again in the world given to Load.
std::unique_ptr<TEventOutcome> Outcome(int chance, const std::string& headline)
{
    auto outcome = std::make_unique<TEventOutcome>();
    outcome->chance = chance;
    outcome->headline = headline;
    return outcome;
}

// Case and surrounding blanks are ignored, but the word must match whole: "whom" is not "who".
// Unknown or empty words give -1, which is no valid code.
TEST(EventWords, ParseIgnoringCaseAndUnknownWords)
{
    EXPECT_EQ(TEventCondition::ParseType("who"), 0);
    EXPECT_EQ(TEventCondition::ParseType("EVENT_OCCURRED"), 1);
    EXPECT_EQ(TEventCondition::ParseType(" Event_Not_Occurred "), 2);
    EXPECT_EQ(TEventCondition::ParseType("whom"), -1);
    EXPECT_EQ(TEventOutcomeEffect::ParseTarget("Party"), 0);
    EXPECT_EQ(TEventOutcomeEffect::ParseTarget("LEADER"), 1);
    EXPECT_EQ(TEventOutcomeEffect::ParseTarget("viceleader"), 2);
    EXPECT_EQ(TEventOutcomeEffect::ParseTarget("issue_position"), 3);
    EXPECT_EQ(TEventOutcomeEffect::ParseTarget("candidate"), -1);
    EXPECT_EQ(TEventOutcomeEffect::ParseKind("Momentum"), 0);
    EXPECT_EQ(TEventOutcomeEffect::ParseKind("FINANCIAL"), 1);
    EXPECT_EQ(TEventOutcomeEffect::ParseKind(""), -1);
}

TEST(ScenarioEvent, OutcomeDrawGivesEachOutcomeItsWeight)
{
    struct Case {
        std::vector<int> chances;
        int draw;
        int picked;
    };
    const Case cases[] = {
        {{30, 70}, 0, 0},  {{30, 70}, 29, 0}, {{30, 70}, 30, 1}, {{30, 70}, 99, 1},
        {{0, 10}, 0, 1},   {{0, 10}, 9, 1},   {{5, 0, 5}, 5, 2}, {{5, 0, 5}, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "draw " << c.draw << " over " << c.chances.size() << " outcomes");
        TScenarioEvent event;
        // The count is read before the outcome is added, so the headlines run h0, h1, h2.
        for (int chance : c.chances) event.AddOutcome(Outcome(chance, "h" + std::to_string(event.OutcomeCount())));
        TScriptedDraws draws({c.draw});
        EXPECT_EQ(event.PickOutcome(), event.GetOutcome(c.picked));
    }
}

// No draw is scripted here: with a total chance of 0 the pick returns null, whether there are no
// outcomes or only a weightless one, so callers must expect null.
TEST(ScenarioEvent, NoOutcomeWithoutWeight)
{
    TScenarioEvent empty;
    EXPECT_EQ(empty.PickOutcome(), nullptr);
    TScenarioEvent weightless;
    weightless.AddOutcome(Outcome(0, "never"));
    EXPECT_EQ(weightless.totalChance, 0);
    EXPECT_EQ(weightless.PickOutcome(), nullptr);
}

TEST(ScenarioEvents, OccurrencesAreRecordedOnce)
{
    TScenarioEvents events(nullptr);
    EXPECT_FALSE(events.HasOccurred("Strike"));
    TScenarioEvent strike;
    strike.name = "Strike";
    events.MarkOccurred(strike);
    events.MarkOccurred(strike);
    TScenarioEvent shouted;
    shouted.name = "STRIKE";
    // Recording treats "STRIKE" as the "Strike" already there and adds nothing, while the look-up
    // compares exactly. Only the spelling recorded first is therefore found.
    events.MarkOccurred(shouted);
    EXPECT_EQ(events.occurred->Count(), 1);
    EXPECT_TRUE(events.HasOccurred("Strike"));
    EXPECT_FALSE(events.HasOccurred("STRIKE")) << "the test is exact";
}

TEST(ScenarioEvents, RoundTripKeepsAbsentListsAsNull)
{
    TTestWorld world;
    TScenarioEvents events(&world.game);
    auto bare = std::make_unique<TScenarioEvent>();
    bare->name = "Quiet";
    events.AddScriptedEvent(std::move(bare));
    auto full = std::make_unique<TScenarioEvent>();
    full->name = "Strike";
    full->times_can_occur = 2;
    full->will_occur = true;
    full->chance_occurs = 15;
    full->startDate = 40000;
    full->endDate = 40010.5;
    // Code 1 is what ParseType gives for "event_occurred"; the text names the event it asks about.
    auto condition = std::make_unique<TEventCondition>(1);
    condition->text = "Quiet";
    full->AddCondition(std::move(condition));
    auto outcome = Outcome(60, "Workers walk out");
    outcome->issueAffected = world.root->issues->FindIssue("taxes");
    outcome->profile_change = 1;
    // By the parse functions, 1 stands for a leader among the targets and for financial among the
    // kinds.
    auto effect = std::make_unique<TEventOutcomeEffect>(1, 1);
    effect->id = "Ann Able";
    effect->amount = -500;
    outcome->AddEffect(std::move(effect));
    full->AddOutcome(std::move(outcome));
    full->AddOutcome(Outcome(40, "Talks succeed"));
    events.AddScriptedEvent(std::move(full));
    // The added events now belong to the set, so they are reached through it; the local pointers
    // were emptied by the moves.
    events.MarkOccurred(*events.GetScriptedEvent(0));

    TStringList lines;
    events.Save(lines);
    EXPECT_EQ(lines[0], "NULL") << "no random issue events";
    EXPECT_EQ(lines[8], "NULL") << "the quiet event has no conditions";
    EXPECT_EQ(lines[9], "NULL") << "nor outcomes";

    TScenarioEvents loaded(&world.game);
    ExpectRoundTrip(events, loaded,
                    [&](TScenarioEvents& e, const TStringList& l, int i) { return e.Load(l, i, &world.game); });
    // An absent list must load as no value, not as an empty list, or saving it again would no
    // longer write NULL.
    EXPECT_FALSE(loaded.simpleEvents.has_value());
    EXPECT_FALSE(loaded.GetScriptedEvent(0)->conditions.has_value());
    const TScenarioEvent* strike = loaded.GetScriptedEvent(1);
    // The total is 60 + 40 from the two outcomes. The end date loses its half day, since dates are
    // saved as whole days.
    EXPECT_EQ(strike->totalChance, 100);
    EXPECT_DOUBLE_EQ(strike->endDate, 40010);
    EXPECT_EQ(strike->GetOutcome(0)->issueAffected, world.root->issues->FindIssue("taxes"));
    EXPECT_EQ(strike->GetOutcome(0)->GetEffect(0)->amount, -500);
    EXPECT_FALSE(strike->GetOutcome(1)->effects.has_value());
    EXPECT_TRUE(loaded.HasOccurred("Quiet"));
}

TEST(ScenarioEvents, SimpleEventsRoundTrip)
{
    TTestWorld world;
    TScenarioEvents events(&world.game);
    auto simple = std::make_unique<TSSimpleEvent>();
    simple->issue = world.root->issues->FindIssue("honesty");
    simple->AddHeadline("Lies!");
    simple->AddHeadline("More lies!");
    events.AddSimpleEvent(std::move(simple));
    events.AddSimpleEvent(std::make_unique<TSSimpleEvent>());
    TScenarioEvents loaded(&world.game);
    const TStringList lines = ExpectRoundTrip(
        events, loaded, [&](TScenarioEvents& e, const TStringList& l, int i) { return e.Load(l, i, &world.game); });
    // The count 2 is followed by the first event: its issue id, the headline count 2 and both
    // headlines. The second has neither issue nor headlines and takes two NULL lines. The last two
    // stand for the scripted events and the occurrences, both absent.
    EXPECT_EQ(lines.Lines(), (std::vector<std::string>{"2", "honesty", "2", "Lies!", "More lies!", "NULL", "NULL",
                                                       "NULL", "NULL"}));
    EXPECT_EQ(loaded.GetSimpleEvent(0)->issue, world.root->issues->FindIssue("honesty"));
}

}  // namespace
