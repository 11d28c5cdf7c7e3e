/** @file Scripted scenario events: when they happen, their conditions, and what each kind of effect does. */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/activities/news.h"
#include "data/activities/scenario_events.h"
#include "data/entities/policy_speeches.h"
#include "data/entities/relations.h"
#include "platform/date_time.h"
#include "support/scenario_folder.h"
#include "support/scripted_draws.h"
#include "support/test_world.h"

namespace {

// Builds a small hand-made world whose current day is 50, puts scripted events into it and checks
// what they leave behind: the record of occurred events, the news box, momentum, funds, and the
// players' summary lines. Some tests run ProcessScenarioEvents from end to end, while others call
// one step directly (conditions, issue effect, centre shift, outcome) so that a failure points at
// that step. The last test leaves the fixture aside and plays dated events read from a scenario
// folder. Tables of cases share one world, so what a case changes has to be reset before the next.
class ScenarioEvents : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The history owns the box and currentNewsBox is a plain pointer into it, so the box has
        // to be pushed first.
        game().newsHistory.push_back(std::make_unique<TNewsBox>(&game()));
        game().currentNewsBox = game().newsHistory.back().get();
        // The windows in the tests below are chosen around this day: 40 to 60 is open, 51 to 60 is
        // still ahead and 40 to 49 is past.
        game().currentDate = 50;
    }
    TGameXml& game() { return world.game; }

    /** An event of one outcome on taxes, in the window given, always drawn when rolled for. */
    TScenarioEvent* AddEvent(const std::string& name, int start, int end, int times, bool willOccur, int chance)
    {
        auto event = std::make_unique<TScenarioEvent>();
        event->name = name;
        event->startDate = start;
        event->endDate = end;
        event->times_can_occur = times;
        event->will_occur = willOccur;
        event->chance_occurs = chance;
        auto outcome = std::make_unique<TEventOutcome>();
        outcome->chance = 1;
        outcome->headline = name + " happens";
        outcome->issueAffected = world.taxes;
        event->AddOutcome(std::move(outcome));
        // Taken before the move, because the unique_ptr is empty afterwards. The event itself
        // stays where it is, so the pointer serves as long as the game's list keeps the event.
        TScenarioEvent* added = event.get();
        game().events->AddScriptedEvent(std::move(event));
        return added;
    }

    static TEventOutcome& Outcome(TScenarioEvent* event) { return *event->GetOutcome(0); }

    // Target and kind are plain codes. The cases below use target 0 for a party, 1 for a leader, 2
    // for a vice-leader and 3 for an issue or one of its positions. For the first three, kind 0 is
    // momentum and 1 is money; for target 3, kind 1 names a position and kind 0 the issue itself.
    static void AddEffect(TEventOutcome& outcome, int target, int kind, const std::string& id, int amount)
    {
        auto effect = std::make_unique<TEventOutcomeEffect>(target, kind);
        effect->id = id;
        effect->amount = amount;
        outcome.AddEffect(std::move(effect));
    }

    static double Momentum(TPoliticalUnit* leaf, TLeader* leader)
    {
        return leaf->issues->FindIssue("taxes")->GetLeaderMomentum(leader);
    }

    TTestWorld world;
};

TEST_F(ScenarioEvents, TheWindowTheChanceAndTheCountDecideWhetherAnEventHappens)
{
    // timesAfter is the count left after one processing: it drops by one when the event happens
    // and stays put otherwise.
    struct Case {
        const char* name;
        int start, end, times;
        bool willOccur;
        int chance;
        bool happens;
        int timesAfter;
    };
    // A sure event ignores its chance but waits for the last day of its window: with chance 0 it
    // happens when the end is 50 and not when the end is 60. A count of 0 blocks even a sure event
    // at chance 100. A negative count does not block, yet it is still counted down, from -1 to -2.
    const Case cases[] = {
        {"sure on its one day", 50, 50, 1, true, 0, true, 0},
        {"sure but used up", 50, 50, 0, true, 100, false, 0},
        {"never used up", 40, 60, -1, false, 100, true, -2},
        {"unlucky", 40, 60, 1, false, 0, false, 1},
        {"lucky", 40, 60, 1, false, 100, true, 0},
        {"sure only on the last day", 40, 60, 1, true, 0, false, 1},
        {"not yet", 51, 60, 1, false, 100, false, 1},
        {"over", 40, 49, 1, false, 100, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Events of earlier cases have to go: the one that is never used up has its window still
        // open and would put a story into the box of a case that expects none.
        world.game.events->scriptedEvents.reset();
        world.game.events->occurred.reset();
        TScenarioEvent* event = AddEvent(c.name, c.start, c.end, c.times, c.willOccur, c.chance);
        game().ProcessScenarioEvents();
        EXPECT_EQ(game().events->HasOccurred(c.name), c.happens);
        EXPECT_EQ(event->times_can_occur, c.timesAfter);
        EXPECT_EQ(game().currentNewsBox->Count() > 0, c.happens);
        // A new box for the next case, since a story left in the old one would make the count
        // check fail for events that must not happen.
        game().currentNewsBox = game().newsHistory.emplace_back(std::make_unique<TNewsBox>(&game())).get();
    }
}

TEST_F(ScenarioEvents, EachConditionKindIsTestedInOrder)
{
    // Its window of 0 to 0 is long past on day 50, so the event is entered as occurred by hand
    // instead of being processed.
    TScenarioEvent* earlier = AddEvent("earlier", 0, 0, 1, false, 0);
    game().events->MarkOccurred(*earlier);
    world.cy->player->outOfRace = true;
    struct Case {
        int type;
        const char* text;
        bool holds;
    };
    // Type 0 holds for a leader still in the race, and fails both for Cy, who has left it, and for
    // a name nobody bears. Type 1 holds when the named event has occurred, type 2 when it has not,
    // so the two give opposite answers for the same name.
    const Case cases[] = {
        {0, "Ann Able", true}, {0, "Cy Cole", false}, {0, "Nobody", false}, {1, "earlier", true},
        {1, "later", false},   {2, "earlier", false}, {2, "later", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " " + c.text);
        TScenarioEvent event;
        auto condition = std::make_unique<TEventCondition>(c.type);
        condition->text = c.text;
        event.AddCondition(std::move(condition));
        EXPECT_EQ(game().TestEventConditions(&event), c.holds);
    }
    // An event with no conditions is free to happen.
    TScenarioEvent none;
    EXPECT_TRUE(game().TestEventConditions(&none));
    // The first condition that fails decides.
    TScenarioEvent both;
    // Cy's condition fails and Ann's would pass. The failing one is put first to show that a later
    // success does not make up for it.
    for (const char* who : {"Cy Cole", "Ann Able"}) {
        auto condition = std::make_unique<TEventCondition>(0);
        condition->text = who;
        both.AddCondition(std::move(condition));
    }
    EXPECT_FALSE(game().TestEventConditions(&both));
}

TEST_F(ScenarioEvents, ImportanceStaysWithinOneAndFourAndSpeechesComeBack)
{
    // From 3.5, a change of 2 would give 5.5 and is held at 4; a change of -5 would give -1.5 and
    // is held at 1. A change of 0 leaves the weight alone but still brings the speeches back.
    for (const auto& [change, expected] : std::vector<std::pair<int, double>>{{2, 4.0}, {-5, 1.0}, {0, 3.5}}) {
        SCOPED_TRACE(change);
        for (TPoliticalUnit* leaf : {world.n1, world.n2, world.south}) leaf->issues->FindIssue("taxes")->weight = 3.5;
        // Made unavailable anew in each round, so that finding the speech available afterwards can
        // only come from the effect.
        world.ann->player->policySpeeches->SetAvailable(world.taxes, false);
        TEventOutcome outcome;
        outcome.issueAffected = world.taxes;
        outcome.profile_change = change;
        game().ApplyEventIssueEffect(&outcome);
        for (TPoliticalUnit* leaf : {world.n1, world.n2, world.south})
            EXPECT_DOUBLE_EQ(leaf->issues->FindIssue("taxes")->weight, expected);
        EXPECT_TRUE(world.ann->player->policySpeeches->IsIssueAvailable("taxes"));
        // The summary grows from round to round, so the last line is the one this round added.
        EXPECT_EQ(TTestWorld::SummaryLines(world.bob->player).back(),
                  "Event affects issue Taxation, speeches replenished.");
    }
}

TEST_F(ScenarioEvents, CentresMoveByTheDistanceOrStopAtTheTarget)
{
    struct Case {
        double centre;
        int target, distance;
        double expected;
        const char* line;
    };
    // The expected values count from the whole part of the centre: 2.7 counts as 2, so one step
    // gives 3.0, and 6.2 less three steps gives 3.0. Five steps from 2 would pass the target and
    // stop at 5.0. At 5.4 the centre already counts as being on 5 and keeps its fraction.
    const Case cases[] = {
        {2.7, 5, 1, 3.0, "Event moves all regional issue centers for Taxation 1 position towards "},
        {2.7, 5, 5, 5.0, "Event moves all regional issue centers for Taxation 5 positions towards "},
        {6.2, 2, 3, 3.0, "Event moves all regional issue centers for Taxation 3 positions towards "},
        {5.4, 5, 2, 5.4, "Event moves all regional issue centers for Taxation 2 positions towards "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.centre);
        for (TPoliticalUnit* leaf : {world.n1, world.n2, world.south})
            leaf->issues->FindIssue("taxes")->positionValue = c.centre;
        TEventOutcome outcome;
        outcome.issueAffected = world.taxes;
        // A chance of 100 makes the shift certain, so no draw has to be arranged.
        outcome.chance_issue_center_moves = 100;
        outcome.target_issue_center = c.target;
        outcome.distance_issue_center_moves = c.distance;
        game().ApplyEventCentreShift(&outcome);
        for (TPoliticalUnit* leaf : {world.n1, world.n2, world.south})
            EXPECT_DOUBLE_EQ(leaf->issues->FindIssue("taxes")->positionValue, c.expected);
        // The line gives the distance asked for, not the distance covered: it says 5 positions
        // where the centre stopped early, and 2 where it did not move.
        EXPECT_EQ(TTestWorld::SummaryLines(world.ann->player).back(),
                  c.line + GetIssueScaleText(c.target, TIssueType::Policy) + ".");
    }
    // Without its chance nothing moves and nothing is said.
    const int lines = world.ann->player->dailySummary.Count();
    TEventOutcome outcome;
    outcome.issueAffected = world.taxes;
    outcome.target_issue_center = 1;
    outcome.distance_issue_center_moves = 1;
    game().ApplyEventCentreShift(&outcome);
    // 5.4 is left over from the last row of the table; a shift of one towards 1 would have changed
    // it.
    EXPECT_DOUBLE_EQ(world.n1->issues->FindIssue("taxes")->positionValue, 5.4);
    EXPECT_EQ(world.ann->player->dailySummary.Count(), lines);
}

TEST_F(ScenarioEvents, EachEffectReachesItsTargetsOnly)
{
    for (TPoliticalUnit* leaf : {world.n1, world.n2, world.south})
        for (TLeader* leader : {world.ann, world.cy, world.bob})
            leaf->issues->FindIssue("taxes")->SetOrAddLeaderMomentum(leader, 0.5);
    // Cy is put on this position below, so an effect that names "low_taxes" should move his
    // momentum and leave Ann's and Bob's alone.
    world.taxes->AddPositionRecord(std::make_unique<TIssuePosition>(2, TIssueType::Policy));
    world.taxes->GetPositionRecord(0)->id = "low_taxes";
    world.cy->FindPlatformIssue("taxes")->position = 2;
    for (TLeader* leader : {world.ann, world.cy, world.bob}) leader->command_strength = 5.0;
    // A running mate has no momentum of his own in these checks: what is aimed at "vic" shows up
    // on Bob.
    TViceLeader* vice = TTestWorld::AddRunningMate(world.bob);
    vice->id = "vic";

    struct Case {
        const char* name;
        int target, kind;
        const char* id;
        int amount;
        double ann, cy, bob;
        double annFunds, cyFunds, bobFunds;
    };
    // Momentum starts at 0.5 and is held between -2 and 2, so +3 for the blues ends at 2.0 and not
    // 3.5, and -3 on the issue ends at -2.0 and not -2.5. Party money is not split: Ann and Cy
    // lose 200 apiece. An id that matches nothing changes nothing.
    const Case cases[] = {
        {"party momentum", 0, 0, "blue", 3, 2.0, 2.0, 0.5, 0, 0, 0},
        {"party money", 0, 1, "blue", -200, 0.5, 0.5, 0.5, -200, -200, 0},
        {"leader momentum", 1, 0, "Bob Baker", -1, 0.5, 0.5, -0.5, 0, 0, 0},
        {"leader money", 1, 1, "Ann Able", 300, 0.5, 0.5, 0.5, 300, 0, 0},
        {"vice-leader momentum", 2, 0, "vic", 1, 0.5, 0.5, 1.5, 0, 0, 0},
        {"vice-leader money does nothing", 2, 1, "vic", 500, 0.5, 0.5, 0.5, 0, 0, 0},
        {"a position of the issue", 3, 1, "low_taxes", 1, 0.5, 1.5, 0.5, 0, 0, 0},
        {"an issue", 3, 0, "taxes", -3, -2.0, -2.0, -2.0, 0, 0, 0},
        {"unknown party", 0, 0, "green", 1, 0.5, 0.5, 0.5, 0, 0, 0},
        {"unknown leader", 1, 1, "Nobody", 1, 0.5, 0.5, 0.5, 0, 0, 0},
        {"unknown position", 3, 0, "middle", 1, 0.5, 0.5, 0.5, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Back to the starting values, since the effects of one case would otherwise add to those
        // of the next.
        for (TPoliticalUnit* leaf : {world.n1, world.n2, world.south})
            for (TLeader* leader : {world.ann, world.cy, world.bob})
                leaf->issues->FindIssue("taxes")->SetLeaderMomentum(leader, 0.5);
        for (TLeader* leader : {world.ann, world.cy, world.bob}) leader->funds = 0;
        TEventOutcome outcome;
        outcome.issueAffected = world.taxes;
        // Sure for the named targets; a position's chance is scaled by command strength (100 x 5 x 0.2).
        outcome.momentum_change = 100;
        AddEffect(outcome, c.target, c.kind, c.id, c.amount);
        game().ApplyEventOutcome(&outcome);
        for (TPoliticalUnit* leaf : {world.n1, world.n2, world.south}) {
            EXPECT_DOUBLE_EQ(Momentum(leaf, world.ann), c.ann);
            EXPECT_DOUBLE_EQ(Momentum(leaf, world.cy), c.cy);
            EXPECT_DOUBLE_EQ(Momentum(leaf, world.bob), c.bob);
        }
        EXPECT_DOUBLE_EQ(world.ann->funds, c.annFunds);
        EXPECT_DOUBLE_EQ(world.cy->funds, c.cyFunds);
        EXPECT_DOUBLE_EQ(world.bob->funds, c.bobFunds);
    }
}

TEST_F(ScenarioEvents, AnOutcomeWithoutAnIssueStillPaysAndTellsEveryone)
{
    TScenarioEvent* event = AddEvent("windfall", 50, 50, 1, true, 0);
    // Importance, centre and momentum all work on an issue, so without one the settings below must
    // come to nothing and only the money arrives.
    Outcome(event).issueAffected = nullptr;
    Outcome(event).profile_change = 2;
    Outcome(event).chance_issue_center_moves = 100;
    AddEffect(Outcome(event), 1, 1, "Cy Cole", 1000);
    AddEffect(Outcome(event), 1, 0, "Cy Cole", 2);
    game().ProcessScenarioEvents();
    EXPECT_DOUBLE_EQ(world.cy->funds, 1000);
    EXPECT_DOUBLE_EQ(world.n1->issues->FindIssue("taxes")->weight, 1.0);
    EXPECT_DOUBLE_EQ(Momentum(world.n1, world.cy), 0.0);
    // Comparing the whole list also shows that neither the importance change nor the centre shift
    // added a line of its own.
    for (TLeader* leader : {world.ann, world.cy, world.bob})
        EXPECT_EQ(TTestWorld::SummaryLines(leader->player),
                  std::vector<std::string>{"Event \"windfall happens\" has occurred."});
    ASSERT_EQ(game().currentNewsBox->Count(), 1);
    const TNewsStory* story = game().currentNewsBox->GetStory(0);
    EXPECT_EQ(story->headline, "windfall happens");
    EXPECT_EQ(story->kind, TStoryKind::Economy);
    EXPECT_EQ(story->turnsLeft, 3);
}

TEST(ScenarioEventsOfAScenario, AnEventDueOnItsLastDayHappensAndOneWithoutOutcomesDoesNot)
{
    TScopedRecordingSink sink;
    TScenarioFolder scenario;
    // Makes the events sure, so that the strike on its last day does not depend on a draw.
    scenario.Edit("events.xml", "<will_occur>0</will_occur>", "<will_occur>1</will_occur>");
    auto game = scenario.Create();
    ASSERT_NE(game, nullptr);
    game->SetupFirstDay();
    ASSERT_NE(game->currentNewsBox, nullptr);
    // Setting up the first day may already have filed stories, so later counts are taken relative
    // to this one.
    const int stories = game->currentNewsBox->Count();

    game->currentDate = StrToDate("09/09/2031");
    game->ProcessScenarioEvents();
    EXPECT_FALSE(game->events->HasOccurred("Quiet week"));
    EXPECT_EQ(game->currentNewsBox->Count(), stories);

    game->currentDate = StrToDate("10/05/2031");
    game->ProcessScenarioEvents();
    EXPECT_TRUE(game->events->HasOccurred("Hospital strike"));
    EXPECT_EQ(game->events->GetScriptedEvent(0)->times_can_occur, 0);
    ASSERT_EQ(game->currentNewsBox->Count(), stories + 1);
    // Stories are indexed from 0, so the old count is the index of the story just added.
    const TNewsStory* story = game->currentNewsBox->GetStory(stories);
    // Which of the two outcomes is drawn is left open, so either headline will do.
    EXPECT_TRUE(story->headline == "Nurses walk out" || story->headline == "Strike averted") << story->headline;
    EXPECT_EQ(story->issue, game->FindIssue("Health"));
    // Used up: it does not happen again.
    game->ProcessScenarioEvents();
    EXPECT_EQ(game->currentNewsBox->Count(), stories + 1);
}

}  // namespace
