/** @file Research projects, breakthroughs and scandals; spies and their infiltration. */
#include <deque>
#include <vector>

#include <gtest/gtest.h>

#include "data/activities/research.h"
#include "data/activities/spies.h"
#include "support/recording_sink.h"
#include "support/saved_lines_check.h"
#include "support/scripted_draws.h"
#include "support/test_world.h"

namespace {

// Drives research projects and spies day by day with scripted draws, so that each chance roll has
// a known result. A project is started with StartProject and rolled by ProgressProject until it is
// found, or it enters the list as found through AddFoundBreakthrough. The counting, listing and
// marking methods then work on that one list, whose indexes follow the order of adding. Spies
// follow the same pattern in SpiesBox, where ProcessSpy raises the chance and rolls. The fixture
// gives each research test a new world and an empty TResearch, while the spy tests build their
// own.
class ResearchTest : public ::testing::Test {
protected:
    TTestWorld world;
    TResearch research;
};

TEST_F(ResearchTest, CoverageOfUnits)
{
    // Bob is passed on purpose: an insight drops the player it is given, which the last check of
    // this test confirms.
    TBreakthrough insightN1(world.taxes, world.bob->player, TResearchKind::Insight, world.n1);
    TBreakthrough insightSouth(world.taxes, nullptr, TResearchKind::Insight, world.south);
    TBreakthrough scandalN1(world.taxes, world.bob->player, TResearchKind::Scandal, world.n1);
    struct Case {
        const char* what;
        const TBreakthrough* project;
        const TPoliticalUnit* unit;
        bool covers;
    };
    // An insight counts for its own unit, its parent and the parent's other children, but the root
    // forms no such group: an insight in N1 does not reach the root, and one in South reaches the
    // root but not North. A scandal counts in its own unit alone. A null unit means no filter.
    const Case cases[] = {
        {"own unit", &insightN1, world.n1, true},
        {"parent of its unit", &insightN1, world.north, true},
        {"sibling below a region", &insightN1, world.n2, true},
        {"another branch", &insightN1, world.south, false},
        {"the root is not its parent", &insightN1, world.root, false},
        {"children of the root do not count for each other", &insightSouth, world.north, false},
        {"child of the root counts for the root", &insightSouth, world.root, true},
        {"a scandal only in its own unit", &scandalN1, world.n2, false},
        {"a scandal not for the parent", &scandalN1, world.north, false},
        {"a scandal in its unit", &scandalN1, world.n1, true},
        {"no unit counts everything", &scandalN1, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(TResearch::CoversUnit(*c.project, c.unit), c.covers);
    }
    EXPECT_EQ(insightN1.target, nullptr) << "an insight has no target";
}

TEST_F(ResearchTest, ScandalChanceGrowsOnlyWithItsSecondRoll)
{
    TStringList messages;
    struct Case {
        int corruption;
        int chanceAfterDay;
    };
    // A new project starts with a chance of 1. With corruption 3 it is still 1 after the day,
    // while corruption 7 adds one point and makes it 2.
    for (const Case c : {Case{3, 1}, Case{7, 2}}) {
        SCOPED_TRACE(c.corruption);
        TBreakthrough* project = research.StartProject(world.taxes, world.bob->player, TResearchKind::Scandal,
                                                       world.n1);
        // The completion roll fails; the growth roll uses the same draw.
        TScriptedDraws draws({ChanceNo, 0});
        EXPECT_FALSE(research.ProgressProject(messages, c.corruption, project, 0));
        EXPECT_EQ(project->chance, c.chanceAfterDay);
    }
    EXPECT_EQ(messages.Count(), 0);
}

TEST_F(ResearchTest, InsightGainsStrengthPlusOneAndStopsAtHundred)
{
    TBreakthrough* project = research.StartProject(world.taxes, nullptr, TResearchKind::Insight, world.n1);
    TStringList messages;
    // Thirty failing draws are more than the 26 calls below, so the project stays unfound and its
    // chance can keep growing.
    TScriptedDraws draws(std::deque<int>(30, ChanceNo));
    research.ProgressProject(messages, 0, project, 4);
    // The start chance of 1 plus strength 4 plus 1 gives 6.
    EXPECT_EQ(project->chance, 6);
    // Another 25 days of 5 points would lead to 131, so the chance must be held at 100.
    for (int day = 0; day < 25; ++day) research.ProgressProject(messages, 0, project, 4);
    EXPECT_EQ(project->chance, 100);
}

TEST_F(ResearchTest, BreakthroughFoundWithMessageAndDamage)
{
    // The message names the unit by its display name, so this is set to something other than the
    // unit's own name.
    world.n1->description->displayName = "North One";
    TBreakthrough* project = research.StartProject(world.taxes, world.bob->player, TResearchKind::Scandal, world.n1);
    TStringList messages;
    // Found; then Medium (25 %) and not High (5 %).
    TScriptedDraws draws({ChanceYes, ChanceYes, ChanceNo});
    EXPECT_TRUE(research.ProgressProject(messages, 3, project, 0));
    EXPECT_EQ(project->status, TResearchStatus::Found);
    EXPECT_EQ(project->damage, 1);
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(messages[0], "Research breakthrough for North One!");
    // Only projects still being researched are rolled. Returning true again would report the same
    // find twice.
    EXPECT_FALSE(research.ProgressProject(messages, 3, project, 0)) << "a found project is not rolled again";
}

TEST_F(ResearchTest, DamageRolls)
{
    struct Case {
        int medium;
        int high;
        int damage;
    };
    // Both rolls are made whatever the first one gives, and High wins over Medium: yes and yes
    // gives 2, and so does no and yes. The check for no remaining draws proves that neither roll
    // is skipped.
    for (const Case c : {Case{ChanceNo, ChanceNo, 0}, Case{ChanceYes, ChanceNo, 1}, Case{ChanceNo, ChanceYes, 2},
                         Case{ChanceYes, ChanceYes, 2}}) {
        TScriptedDraws draws({c.medium, c.high});
        TBreakthrough* found = research.AddFoundBreakthrough(world.taxes, world.bob->player, TResearchKind::Scandal,
                                                             world.n1);
        EXPECT_EQ(found->damage, c.damage);
        EXPECT_EQ(draws.Remaining(), 0);
    }
    TScriptedDraws none({ChanceYes});
    EXPECT_EQ(research.AddFoundBreakthrough(world.taxes, nullptr, TResearchKind::Insight, world.n1)->damage, 0);
    EXPECT_EQ(none.Remaining(), 1) << "an insight rolls no damage";
    // The argument is the index of a project, not a damage value. The loop above left projects 0
    // to 3 with damages 0, 1, 2 and 2.
    EXPECT_EQ(research.GetDamageString(0), "Low");
    EXPECT_EQ(research.GetDamageString(1), "Medium");
    EXPECT_EQ(research.GetDamageString(2), "High");
    // A damage outside 0 to 2 gives an error text instead of a level.
    research.GetProject(0)->damage = 7;
    EXPECT_EQ(research.GetDamageString(0), "error in TResearch::GetDamageString");
}

TEST_F(ResearchTest, NothingBeingResearchedIsAnInternalError)
{
    // Collects the error messages of the three calls below, which each look for a project under
    // way in N1 and find none.
    TScopedRecordingSink sink;
    EXPECT_EQ(research.GetProjectIssue(world.n1), nullptr);
    EXPECT_EQ(research.GetProjectChance(world.n1), 0);
    research.StopProject(world.n1);
    // One message per call. This has to stop the test on a mismatch, since the next checks index
    // the list.
    ASSERT_EQ(sink->messages.size(), 3u);
    EXPECT_EQ(sink->messages[0].text, "error in TResearch::findBreakthroughBeingResearched");
    EXPECT_EQ(sink->messages[0].caption, "error");
    EXPECT_EQ(sink->messages[0].kind, TRecordedMessage::Kind::Plain);
    research.StartProject(world.taxes, world.bob->player, TResearchKind::Scandal, world.n1);
    research.StopProject(world.n1);
    // Stopping changes the status but keeps the project in the list, so its index remains valid.
    EXPECT_EQ(research.GetProject(0)->status, TResearchStatus::Stopped);
    EXPECT_FALSE(research.IsResearching(world.n1));
}

TEST_F(ResearchTest, CountsAndUsableBreakthroughs)
{
    EXPECT_EQ(research.IndexOfUsableBreakthrough(world.taxes, world.bob->player), -1);
    // The list built here is: 0 an insight in progress in N1, 1 a stopped scandal in N2, 2 a found
    // insight in N2, 3 a found scandal in South. The indexes in the checks below refer to this
    // order.
    research.StartProject(world.taxes, nullptr, TResearchKind::Insight, world.n1);
    research.StartProject(world.taxes, world.bob->player, TResearchKind::Scandal,
                          world.n2)->status = TResearchStatus::Stopped;
    // Both draws go to the damage of the scandal in South; the insight added before it takes none.
    TScriptedDraws draws({ChanceNo, ChanceNo});
    research.AddFoundBreakthrough(world.taxes, nullptr, TResearchKind::Insight, world.n2);
    research.AddFoundBreakthrough(world.honesty, world.bob->player, TResearchKind::Scandal, world.south);
    EXPECT_EQ(research.IndexOfUsableBreakthrough(world.taxes, world.bob->player), 2) << "unfound projects are skipped";
    // North counts the found insight of its child N2, but not the one still in progress in N1.
    EXPECT_EQ(research.CountInsights(world.north), 1);
    // The insight found in N2 counts for its sibling N1 as well.
    EXPECT_EQ(research.CountInsightsForIssue("taxes", world.n1), 1);
    // The project under way is in N1 and is counted for N2 by the same sibling rule.
    EXPECT_EQ(research.CountInsightsInProgress(world.n2), 1);
    EXPECT_EQ(research.CountScandals(world.south), 1);
    // Stopped and found scandals both count here, so projects 1 and 3 make 2.
    EXPECT_EQ(research.CountScandalsNotInProgress(), 2);
    // The index runs over the found scandals, not over the project list: number 0 is project 3
    // because the stopped project 1 is passed over. Past the last one the result is null.
    EXPECT_EQ(research.GetScandal(0, nullptr), research.GetProject(3));
    EXPECT_EQ(research.GetScandal(1, nullptr), nullptr);
    EXPECT_EQ(research.CountUnusedBreakthroughs(world.honesty, world.bob->player, world.south), 1);
    research.SetUseState(research.GetProject(3), TResearchUse::Used);
    EXPECT_TRUE(research.HasUsedScandal(world.south));
    research.MarkBreakthroughsUsed("taxes", world.n2);
    EXPECT_EQ(research.GetProject(2)->useState, TResearchUse::Used);
    // The null unit again means no filter, so the insight in N2 becomes available without being
    // named by its unit.
    research.MarkBreakthroughsUnused("taxes", nullptr);
    EXPECT_EQ(research.GetProject(2)->useState, TResearchUse::Available);
    // Using up a breakthrough removes it from the list, so four projects become three and the
    // indexes behind it move down.
    research.ConsumeBreakthrough(world.taxes, nullptr);
    EXPECT_EQ(research.GetProjectCount(), 3);
    // An index of -1, which IndexOfUsableBreakthrough returns when it finds nothing, leaves the
    // list as it is.
    research.DeleteProject(-1);
    EXPECT_EQ(research.GetProjectCount(), 3);
    EXPECT_TRUE(research.IsScandal(1));
    EXPECT_FALSE(research.IsBeingResearched(1));
}

TEST_F(ResearchTest, AProjectsTargetIsAskedOfTheUnitBeingResearched)
{
    EXPECT_EQ(research.GetProjectTarget(world.n1), nullptr);
    research.StartProject(world.taxes, world.bob->player, TResearchKind::Scandal, world.n1);
    EXPECT_EQ(research.GetProjectTarget(world.n1), world.bob->player);
    // The lookup of a running project goes by the exact unit. The sibling rule of the counts does
    // not apply, so N2 does not see the project in N1.
    EXPECT_EQ(research.GetProjectTarget(world.n2), nullptr);
}

TEST_F(ResearchTest, TheFoundListsOfAUnitHoldOnlyItsOwnFinds)
{
    // Two draws for each of the two found scandals; the found insights and the started projects
    // use none.
    TScriptedDraws draws({ChanceNo, ChanceNo, ChanceNo, ChanceNo});
    research.AddFoundBreakthrough(world.taxes, world.bob->player, TResearchKind::Scandal, world.n1);  // 0: scandal in N1
    research.AddFoundBreakthrough(world.taxes, nullptr, TResearchKind::Insight, world.n1);            // 1: insight in N1
    research.StartProject(world.health, world.bob->player, TResearchKind::Scandal, world.n1);       // 2: scandal still searched
    research.StartProject(world.health, nullptr, TResearchKind::Insight, world.n1)->status = TResearchStatus::Stopped;     // 3: insight stopped
    research.AddFoundBreakthrough(world.honesty, nullptr, TResearchKind::Insight, world.north);       // 4: insight in North
    research.AddFoundBreakthrough(world.health, world.bob->player, TResearchKind::Scandal, world.n1); // 5: scandal in N1
    research.AddFoundBreakthrough(world.taxes, nullptr, TResearchKind::Insight, world.n2);            // 6: insight in N2
    struct Case {
        const char* what;
        // True asks for scandals, false for insights.
        bool scandals;
        const TPoliticalUnit* unit;
        std::vector<int> found;
    };
    const Case cases[] = {
        {"the unit's found scandals in project order", true, world.n1, {0, 5}},
        {"the unit's found insights", false, world.n1, {1}},
        // The counts cover the units around (North counts N1's and N2's insights); the lists do not.
        {"a region lists only what was found in it", false, world.north, {4}},
        {"a region without scandals of its own", true, world.north, {}},
        {"a unit with nothing found", true, world.south, {}},
        {"no unit matches no project", false, nullptr, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(research.FoundInUnit(c.scandals, c.unit), c.found);
    }
    // Projects 1, 4 and 6 count for North: the finds in N1, in North itself and in N2. Project 3
    // is stopped and is left out, and the list above holds project 4 alone.
    EXPECT_EQ(research.CountInsights(world.north), 3) << "the count covers the units around, the list does not";
}

TEST_F(ResearchTest, RoundTrips)
{
    TResearch empty;
    TResearch emptyLoaded;
    EXPECT_EQ(ExpectRoundTrip(empty, emptyLoaded,
                              [&](TResearch& r, const TStringList& l, int i) { return r.Load(l, i, &world.game); })
                  .Lines(),
              (std::vector<std::string>{"0", "1"}));
    research.StartProject(world.taxes, world.bob->player, TResearchKind::Scandal, world.n1)->AddChance(12);
    // Issue, target and unit are all null, so the saved lines must be able to express their
    // absence and Load must accept it.
    research.StartProject(nullptr, nullptr, TResearchKind::Insight, nullptr);
    research.cpsPerDay = 3;
    TResearch loaded;
    // The game is handed in because issues, players and units are saved as text and must be found
    // again as pointers.
    ExpectRoundTrip(research, loaded,
                    [&](TResearch& r, const TStringList& l, int i) { return r.Load(l, i, &world.game); });
    EXPECT_EQ(loaded.GetProject(0)->target, world.bob->player);
    EXPECT_EQ(loaded.GetProject(0)->unit, world.n1);
    // The start chance of 1 plus the 12 added above.
    EXPECT_EQ(loaded.GetProject(0)->chance, 13);

    TScandal scandal(world.honesty, world.ann->player, world.south, 6);
    scandal.national = true;
    scandal.daysDeclining = 2;
    TScandal scandalLoaded;
    const TStringList lines = ExpectRoundTrip(
        scandal, scandalLoaded, [&](TScandal& s, const TStringList& l, int i) { return s.Load(l, i, &world.game); });
    // The lines are the unit, the strength given to the constructor, the issue, the target's name,
    // the national flag as 1 and the days declining.
    EXPECT_EQ(lines.Lines(), (std::vector<std::string>{"South", "6", "honesty", "Ann Able", "1", "2"}));
    EXPECT_EQ(scandalLoaded.target, world.ann->player);
}

TEST(Spies, LimitPerTargetAndRolls)
{
    TTestWorld world;
    SpiesBox box(250);
    // At most three spies can be placed with one target. The fourth for Bob is refused, while Cy
    // has his own limit, so his spy gets index 3.
    for (int k = 0; k < 3; ++k) EXPECT_TRUE(box.AddSpy(world.bob->player));
    EXPECT_FALSE(box.AddSpy(world.bob->player));
    EXPECT_TRUE(box.AddSpy(world.cy->player));
    EXPECT_EQ(box.CountAt(world.bob->player), 3);
    EXPECT_DOUBLE_EQ(box.GetSpy(0)->costPerTurn, 250);
    // 2 % fails at 200, then 4 % succeeds at 399.
    TScriptedDraws draws({200, 399});
    EXPECT_EQ(box.ProcessSpy(0), "");
    // The chance rises by 2 before the roll, so the first roll is made at 2 and the second at 4.
    // Draws are in hundredths of a percent and must lie below the chance: 200 is not below 200,
    // but 399 is below 400.
    EXPECT_EQ(box.GetSpy(0)->chance, 2);
    EXPECT_EQ(box.ProcessSpy(0), "Our spy has infiltrated Baker's headquarters!");
    EXPECT_EQ(box.GetSpy(0)->chance, 4);
    EXPECT_TRUE(box.GetSpy(0)->infiltrated);
    // Spy 0 has infiltrated and is no longer pending, so the search finds the next one at Bob.
    EXPECT_EQ(box.IndexOfPendingSpyAt(world.bob->player), 1);
    EXPECT_EQ(box.LastPendingSpy(), box.GetSpy(3));
    // Index 3 is Cy's only spy, so after this nobody is pending with him and the last pending spy
    // is Bob's at index 2.
    box.RemoveSpy(3);
    EXPECT_EQ(box.LastPendingSpy(), box.GetSpy(2));
    EXPECT_EQ(box.IndexOfPendingSpyAt(world.cy->player), -1);
    EXPECT_TRUE(box.HasPendingSpy());
}

TEST(Spies, RoundTrips)
{
    TTestWorld world;
    SpiesBox empty(40);
    SpiesBox emptyLoaded;
    EXPECT_EQ(ExpectRoundTrip(empty, emptyLoaded,
                              [&](SpiesBox& b, const TStringList& l, int i) { return b.Load(l, i, &world.game); })
                  .Lines(),
              (std::vector<std::string>{"0", "40"}));
    SpiesBox box(40);
    box.AddSpy(world.bob->player);
    box.AddSpy(world.ann->player);
    // Set on the second spy only, so flags that end up at the wrong spy would be noticed.
    box.GetSpy(1)->infiltrated = true;
    box.GetSpy(1)->infiltrations = 1;
    SpiesBox loaded;
    const TStringList lines = ExpectRoundTrip(
        box, loaded, [&](SpiesBox& b, const TStringList& l, int i) { return b.Load(l, i, &world.game); });
    // The first spy follows directly after the count and begins with the target's name. Load needs
    // the game to find the player again.
    EXPECT_EQ(lines[1], "Bob Baker");
    EXPECT_EQ(loaded.GetSpy(1)->target, world.ann->player);
    EXPECT_TRUE(loaded.GetSpy(1)->infiltrated);
}

}  // namespace
