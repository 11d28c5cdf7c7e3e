/** @file A party's goals: the one reader of a `goals` element, the goal kinds, and the two sentences. */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/game/party_goals.h"
#include "data/game/xml_dom.h"

namespace {

// Turns a piece of XML text into a list of goals, the input for all the checks here. The reader
// keeps the elements whose names are goal kinds, in file order, with their text and the out_of
// attribute left as strings. Two functions then put such a list into words, one for the running
// game and one for the candidate selection, and they judge odd values and order differently. The
// table of cases sets both sentences side by side.
std::vector<PlayerGoal> Read(const std::string& xml)
{
    TXmlDom dom;
    dom.ParseText(xml);
    return ReadGoals(dom.Root());
}

}  // namespace

TEST(PartyGoals, TheReaderKeepsTheGoalKindsInFileOrder)
{
    const std::vector<PlayerGoal> goals =
        Read("<goals><seats out_of=\"150\">60</seats><wins>3</wins><percentage>35</percentage>"
             "<Majority_Government>1</Majority_Government><majority_government>1</majority_government></goals>");
    // The wins element and the capitalised Majority_Government are the two of five that drop out.
    ASSERT_EQ(goals.size(), 3u) << "names of no goal kind, compared exactly, are left out";
    EXPECT_EQ(goals[0].kind, TGoalKind::Seats);
    EXPECT_EQ(goals[0].value, "60");
    EXPECT_EQ(goals[0].out_of, "150");
    EXPECT_EQ(goals[1].kind, TGoalKind::Percentage);
    EXPECT_EQ(goals[1].out_of, "");
    EXPECT_EQ(goals[2].kind, TGoalKind::MajorityGovernment);
    // A party without a goals element is no error; it simply has no goals.
    EXPECT_TRUE(ReadGoals(nullptr).empty());
    // Each kind must survive the way to its name and back, so a kind added to one function only
    // would show here.
    for (TGoalKind kind : {TGoalKind::MajorityGovernment, TGoalKind::MinorityGovernment, TGoalKind::OfficialOpposition,
                           TGoalKind::Percentage, TGoalKind::Seats})
        EXPECT_EQ(GoalKindNamed(GoalKindName(kind)), kind) << GoalKindName(kind);
}

TEST(PartyGoals, TheGameAndTheCandidateSelectionStateTheGoals)
{
    // The game states the records in order; the selection states the kinds in a fixed order, the
    // first record of each, the government kinds short.
    const struct {
        // A government goal of 0 and a percentage or seat count of -1 ask for nothing, while a
        // percentage of 0 is still a goal and is stated.
        const char* goals;
        // Follows the file order: percentage before seats is joined by "and", and a numeric goal
        // after a government goal by "with at least". Here "yes" counts as a wanted majority.
        const char* inGame;
        // The order is fixed: seats 60, percentage 35, majority in the file become the majority
        // first, then 35%, then the seats. Of two percentages, 20 and 30, only the 20 is stated,
        // and "yes" does not count as a wanted majority.
        const char* beforeTheGame;
    } cases[] = {
        {"<percentage>35</percentage><seats out_of=\"150\">60</seats>",
         "Win at least 35% Nationally and 60 out of 150 Seats", "Win at least 35% Nationally and 60 out of 150 Seats"},
        {"<majority_government>1</majority_government>", "Win a Majority Government", "Win a Majority"},
        {"<majority_government>0</majority_government><percentage>-1</percentage><seats out_of=\"150\">-1</seats>", "",
         ""},
        {"<percentage>0</percentage>", "Win at least 0% Nationally", "Win at least 0% Nationally"},
        {"<official_opposition>1</official_opposition><seats out_of=\"150\">20</seats>",
         "Become the Official Opposition, with at least 20 out of 150 Seats",
         "Become the Official Opposition, with at least 20 out of 150 Seats"},
        {"<minority_government>1</minority_government><percentage>30</percentage>",
         "Win a Minority Government, with at least 30% Nationally", "Win a Minority, with at least 30% Nationally"},
        {"<seats out_of=\"150\">60</seats><percentage>35</percentage><majority_government>1</majority_government>",
         "Win at least 60 out of 150 Seats, with at least 35% NationallyWin a Majority Government",
         "Win a Majority, with at least 35% Nationally and 60 out of 150 Seats"},
        {"<minority_government>1</minority_government><majority_government>1</majority_government>",
         "Win a Minority GovernmentWin a Majority Government", "Win a MajorityWin a Minority"},
        {"<percentage>20</percentage><percentage>30</percentage>",
         "Win at least 20% Nationally, with at least 30% Nationally", "Win at least 20% Nationally"},
        // A number of seats that is no whole number asks for nothing in the game, for 0 before it.
        {"<seats out_of=\"150\">many</seats>", "", "Win at least 0 out of 150 Seats"},
        {"<majority_government>yes</majority_government>", "Win a Majority Government", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.goals);
        const std::vector<PlayerGoal> goals = Read(std::string("<goals>") + c.goals + "</goals>");
        // The seat word is passed in the singular, and both sentences add the plural themselves.
        EXPECT_EQ(PlayerGoalSentence(goals, "Seat"), c.inGame);
        EXPECT_EQ(ScenarioGoalSentence(goals, "Seat"), c.beforeTheGame);
    }
}
