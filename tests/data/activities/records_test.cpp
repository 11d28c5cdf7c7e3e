/** @file Interviewers, debates, conventions' saved lines and crusaders. */
#include <iterator>
#include <vector>

#include <gtest/gtest.h>

#include "data/activities/convention.h"
#include "data/activities/crusader.h"
#include "data/activities/debate.h"
#include "data/activities/interviewer.h"
#include "support/saved_lines_check.h"
#include "support/test_world.h"

namespace {

// Checks the small records of the activities: how their words and numbers are parsed, how a
// crusader is made ready and counted, and which lines each type saves. The round trips hand
// ExpectRoundTrip a filled object, a second object to load into and a lambda that forwards to the
// type's Load with the lines and a start index. It gives back the saved lines, so a test can also
// pin their exact text and order. The tests share no fixture; those that need units or parties
// build their own TTestWorld.
TEST(Interviewer, ScaleWords)
{
    struct Case {
        const char* word;
        int visibility;
        int contentiousness;
    };
    // Case does not matter ("Med" and "HIGH" are recognised), but the word must be exact: "medium"
    // falls back to the lowest step. Contentiousness lies one above visibility, so "HIGH" gives 2
    // and 3.
    const Case cases[] = {{"low", 0, 1}, {"Med", 1, 2}, {"HIGH", 2, 3}, {"", 0, 1}, {"medium", 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(TInterviewer::ParseVisibility(c.word), c.visibility);
        EXPECT_EQ(TInterviewer::ParseContentiousness(c.word), c.contentiousness);
    }
}

TEST(Interviewer, NewOneRoundTrips)
{
    TInterviewer interviewer;
    TInterviewer loaded;
    // A name that differs from the saved one makes a Load that leaves the name untouched show up.
    loaded.name = "Someone";
    const TStringList lines = ExpectRoundTrip(
        interviewer, loaded, [](TInterviewer& t, const TStringList& l, int i) { return t.Load(l, i); });
    EXPECT_EQ(lines.Lines(), (std::vector<std::string>{"None", "4", "1", "1"}));
}

TEST(Debate, WordsAndWholeDays)
{
    EXPECT_EQ(TDebate::ParseLanguage("french"), 1);
    EXPECT_EQ(TDebate::ParseLanguage("FRENCH"), 1);
    EXPECT_EQ(TDebate::ParseLanguage(""), 0);
    EXPECT_EQ(TDebate::ParseLanguage("english"), 0);
    // Words that are not recognised give 0 instead of an error, as "leader" does here.
    EXPECT_EQ(TDebate::ParseType("ViceLeader"), 1);
    EXPECT_EQ(TDebate::ParseType("leader"), 0);
    TDebate debate;
    // The fraction is cut off, not rounded: 40123.6 is saved as "40123", where rounding would give
    // 40124.
    debate.date = 40123.6;
    debate.percentToQualify = 15;
    debate.language = 1;
    debate.primary = true;
    TDebate loaded;
    const TStringList lines =
        ExpectRoundTrip(debate, loaded, [](TDebate& d, const TStringList& l, int i) { return d.Load(l, i); });
    EXPECT_EQ(lines.Lines(), (std::vector<std::string>{"40123", "15", "1", "1"}));
    EXPECT_DOUBLE_EQ(loaded.date, 40123);
}

TEST(Convention, SavedLines)
{
    TTestWorld world;
    TConvention none(world.blue);
    // The two conventions start with different parties. The party is not among the five saved
    // lines, so Load has to leave the one it finds.
    TConvention noneLoaded(world.red);
    EXPECT_EQ(ExpectRoundTrip(none, noneLoaded, [](TConvention& c, const TStringList& l, int i) { return c.Load(l, i); })
                  .Lines(),
              (std::vector<std::string>{"0", "0", "0", "", ""}));
    EXPECT_EQ(noneLoaded.party, world.red) << "loading keeps the owner";
    TConvention convention(world.blue);
    // As with debates, the dates are saved as whole days, so 40100.5 becomes "40100".
    convention.startDate = 40100.5;
    convention.endDate = 40103;
    convention.nominationDate = 40050;
    convention.location = "Harbour Hall";
    convention.politicalUnit = "N1";
    TConvention loaded;
    EXPECT_EQ(ExpectRoundTrip(convention, loaded,
                              [](TConvention& c, const TStringList& l, int i) { return c.Load(l, i); })
                  .Lines(),
              (std::vector<std::string>{"40100", "40103", "40050", "Harbour Hall", "N1"}));
}

TEST(Crusader, ActivityTexts)
{
    TCrusader crusader;
    // The texts stand in the numeric order of TCrusaderActivity, since the loop casts 0 to 4 to
    // it. Reordering the enumerators breaks this test.
    const char* texts[] = {"Barnstorming", "Fundraising", "Spinning", "Resting", "None"};
    for (int activity = 0; activity <= 4; ++activity) {
        crusader.activity = static_cast<TCrusaderActivity>(activity);
        EXPECT_EQ(crusader.GetActivityText(), texts[activity]);
    }
    EXPECT_EQ(TCrusader().GetActivityText(), "Resting");
    EXPECT_EQ(TCrusader().name, "Crusader");
}

TEST(Crusader, CreationTakesItsTurns)
{
    // Each pair holds the turns needed and the number of the AdvanceCreation call that must
    // complete the crusader. With 3 turns the first two calls return false and the third true; 0
    // turns behaves like 1.
    for (auto [turnsToMake, activeOnStep] : {std::pair{3, 3}, std::pair{0, 1}, std::pair{1, 1}}) {
        SCOPED_TRACE(turnsToMake);
        TCrusader crusader;
        crusader.turnsToMake = turnsToMake;
        crusader.automatic = true;
        crusader.inCreation = true;
        crusader.creationTurns = 1;
        // Counts the calls that returned false. The limit of 10 turns a crusader that never
        // completes into a failed comparison (11) instead of an endless loop.
        int step = 0;
        while (!crusader.AdvanceCreation() && step < 10) ++step;
        EXPECT_EQ(step + 1, activeOnStep);
        EXPECT_TRUE(crusader.active);
        EXPECT_FALSE(crusader.inCreation);
        // Completion clears the automatic flag too, which was set above for this check.
        EXPECT_FALSE(crusader.automatic);
        EXPECT_EQ(crusader.creationTurns, 0);
    }
    TCrusader idle;
    idle.turnsToMake = 2;
    EXPECT_FALSE(idle.AdvanceCreation());
    EXPECT_EQ(idle.creationTurns, 0) << "a crusader not in creation is not counted up";
}

TEST(Crusader, TimesBarnstormedAndBonuses)
{
    TTestWorld world;
    // The names given here become the first entries of the barnstorm counts, in this order.
    TCrusader crusader(TStringList({"N1", "N2", "South"}));
    crusader.AddTimesBarnstormed("N2", 2);
    crusader.AddTimesBarnstormed("N2", 1);
    // "North" is not among the names given to the constructor, so adding to it appends a new
    // entry.
    crusader.AddTimesBarnstormed("North", 4);
    EXPECT_EQ(crusader.GetTimesBarnstormed("N2"), 3);
    EXPECT_EQ(crusader.GetTimesBarnstormed("n2"), 0) << "names match exactly";
    EXPECT_EQ(crusader.GetTimesBarnstormed("North"), 4);
    // The reset overwrites the values but keeps the entries and their order, including the "North"
    // added later.
    crusader.ResetTimesBarnstormed(0);
    EXPECT_EQ(crusader.timesBarnstormed.Lines(), (std::vector<std::string>{"N1=0", "N2=0", "South=0", "North=0"}));
    crusader.unitBonuses.Add("South=2");
    // The bonus is asked for by unit but stored by name, so "South=2" answers for world.south. A
    // unit without a line gets 0.
    EXPECT_EQ(crusader.GetUnitBonus(world.south), 2);
    EXPECT_EQ(crusader.GetUnitBonus(world.n1), 0);
}

TEST(Crusader, BonusLinesReadAsUnitAndBonus)
{
    // The creation list and the endorsers' details list every line, as the barnstorm reads one.
    struct Case {
        const char* line;
        const char* unitName;
        int bonus;
    };
    // The part before "=" is the unit and the part after it the bonus. A missing or unreadable
    // number counts as 0, and a line without "=" is all name. The two "N2" lines both stay in the
    // result, as nothing is merged.
    const Case cases[] = {
        {"South=2", "South", 2},
        {"N1=-3", "N1", -3},
        {"N2=", "N2", 0},
        {"N2=many", "N2", 0},
        {"North", "North", 0},
        {"=4", "", 4},
    };
    TCrusader crusader;
    for (const Case& c : cases) crusader.unitBonuses.Add(c.line);
    const std::vector<TCrusaderUnitBonus> bonuses = crusader.GetUnitBonuses();
    // Must stop the test on a mismatch, because the loop below indexes cases by the size of
    // bonuses.
    ASSERT_EQ(bonuses.size(), std::size(cases));
    for (std::size_t k = 0; k < bonuses.size(); ++k) {
        SCOPED_TRACE(cases[k].line);
        EXPECT_EQ(bonuses[k].unitName, cases[k].unitName);
        EXPECT_EQ(bonuses[k].bonus, cases[k].bonus);
    }
    TCrusader empty;
    EXPECT_TRUE(empty.GetUnitBonuses().empty());
}

TEST(Crusader, RoundTripWithAndWithoutHomeUnit)
{
    TTestWorld world;
    TCrusader crusader(TStringList({"N1", "South"}));
    crusader.id = "rally_jones";
    crusader.homeUnit = world.south;
    crusader.workUnit = "N1";
    crusader.homeUnitId = "south";
    crusader.title = "Senator";
    crusader.name = "Jo Jones";
    crusader.turnsToMake = 2;
    crusader.lastsForDays = 5;
    crusader.daysLeft = 4;
    crusader.barnstormingPower = 3;
    crusader.activity = TCrusaderActivity::Spinning;
    crusader.spunStory = "17";
    crusader.owner = "Ann Able";
    crusader.active = true;
    crusader.unitBonuses.Add("South=2");
    crusader.AddTimesBarnstormed("N1", 1);
    TCrusader loaded;
    // Load needs the root to turn the saved unit name back into a unit pointer.
    const TStringList lines = ExpectRoundTrip(
        crusader, loaded, [&](TCrusader& c, const TStringList& l, int i) { return c.Load(l, i, world.root); });
    // The home unit is written by its name "South", not by homeUnitId, which is "south".
    EXPECT_EQ(lines[1], "South");
    EXPECT_EQ(loaded.homeUnit, world.south);
    EXPECT_EQ(loaded.GetTimesBarnstormed("N1"), 1);
    EXPECT_EQ(loaded.GetUnitBonus(world.south), 2);

    TCrusader homeless(TStringList({"N1"}));
    TCrusader homelessLoaded;
    const TStringList homelessLines = ExpectRoundTrip(
        homeless, homelessLoaded, [&](TCrusader& c, const TStringList& l, int i) { return c.Load(l, i, world.root); });
    // A missing home unit is written as the word "NULL", which keeps the line count fixed and is
    // read back as a null pointer.
    EXPECT_EQ(homelessLines[1], "NULL");
    EXPECT_EQ(homelessLoaded.homeUnit, nullptr);
}

}  // namespace
