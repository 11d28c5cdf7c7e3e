/** @file The shipped scenario and the large-scenario generator's output pass the structural check. */
#include "asset_test_support.h"
#include "scenario_checker.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace assets_test {
namespace {

// Puts a newline after each entry, so an empty list gives an empty string. The tests print the
// result when a check fails, and the broken-reference test also searches it for the expected
// problem.
std::string Joined(const std::vector<std::string>& lines)
{
    std::string out;
    for (const std::string& l : lines)
        out += l + "\n";
    return out;
}

TEST(ShippedScenario, PassesTheStructuralCheck)
{
    for (const std::string& name : ShippedScenarios()) {
        // Names the scenario in the output of a failure, since the loop runs the same check on
        // every shipped one.
        SCOPED_TRACE(name);
        const std::vector<std::string> problems = CheckScenario(ProgramDir + "/scenarios/" + name);
        EXPECT_TRUE(problems.empty()) << Joined(problems);
    }
}

TEST(ShippedScenario, IsAParliamentOfFourPartiesWithAClosePreferentialRace)
{
    const TScenarioFacts f = ReadScenarioFacts(ProgramDir + "/scenarios/Solvenna");
    EXPECT_EQ(f.parties, 4);
    // Stops the test on a wrong size, because the next lines index entries 0 and 1 and would
    // otherwise read past a shorter vector.
    ASSERT_EQ(f.leadersPerParty.size(), 4u);
    EXPECT_GE(f.leadersPerParty[0], 2) << "the large parties choose between leaders";
    EXPECT_GE(f.leadersPerParty[1], 2);
    EXPECT_GE(f.policyIssues, 8);
    EXPECT_LE(f.policyIssues, 12);
    EXPECT_EQ(f.attributeIssues, 4);
    EXPECT_GE(f.firstLevelUnits, 8);
    EXPECT_LE(f.firstLevelUnits, 12);
    EXPECT_GE(f.fundamentalUnits, 40);
    EXPECT_LE(f.fundamentalUnits, 80);
    EXPECT_GE(f.campaignDays, 35);
    EXPECT_LE(f.campaignDays, 49);
    EXPECT_TRUE(f.preferences);
    // The pairs are ordered, so A to B and B to A count separately: 4 parties give 4 * 3 = 12
    // flows.
    EXPECT_EQ(f.preferenceFlows, f.parties * (f.parties - 1)) << "flows between every pair of parties";
}

TEST(ShippedScenario, TheCheckCatchesABrokenReference)
{
    // A copy of the scenario with a ballot naming a party that does not exist.
    TTempFolder temp;
    // Works on a copy in the temporary folder, so the edit below leaves the shipped files as they
    // are.
    const std::string folder = temp.CopyTree(ProgramDir + "/scenarios/Solvenna", "Broken");
    const std::string path = folder + "/political_units.xml";
    std::ifstream in(path);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    const auto at = text.find("<party id=\"GF\"");
    // Must stop here on a miss: replacing at npos would throw instead of giving a plain test
    // failure.
    ASSERT_NE(at, std::string::npos);
    // The count 14 is the length of <party id="GF" with its quotes. The new text is just as long,
    // and only the first match in the file changes.
    text.replace(at, 14, "<party id=\"XX\"");
    temp.Write("Broken/political_units.xml", text);
    const std::vector<std::string> problems = CheckScenario(folder);
    ASSERT_FALSE(problems.empty());
    // Looks for the exact complaint, so a copy rejected for some other reason does not pass the
    // test.
    EXPECT_NE(Joined(problems).find("unknown party XX"), std::string::npos) << Joined(problems);
}

TEST(LargeScenarioGenerator, WritesAValidScenarioOfTheSizeAsked)
{
    TTempFolder temp;
    const std::string out = temp / "Large";
    // The single quotes keep the output folder one shell argument even when its path holds spaces.
    const std::string command = std::string(HUSTINGS_SCENARIO_GENERATOR) + " --out '" + out
                                + "' --units 650 --regions 12 --parties 6 --seed 7";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const std::vector<std::string> problems = CheckScenario(out);
    EXPECT_TRUE(problems.empty()) << Joined(problems);
    const TScenarioFacts f = ReadScenarioFacts(out);
    EXPECT_EQ(f.fundamentalUnits, 650);
    EXPECT_EQ(f.firstLevelUnits, 12);
    EXPECT_EQ(f.parties, 6);
    ExpectMapFollowsTheRules(out);
}

TEST(LargeScenarioGenerator, TheSameSeedWritesTheSameFiles)
{
    TTempFolder temp;
    // The two runs differ only in their output folder, so a difference in the files cannot come
    // from the options.
    for (const char* name : {"A", "B"}) {
        const std::string command = std::string(HUSTINGS_SCENARIO_GENERATOR) + " --out '" + (temp / name)
                                    + "' --units 60 --regions 5 --parties 3 --seed 11";
        ASSERT_EQ(std::system(command.c_str()), 0);
    }
    for (const char* file : {"political_units.xml", "percentages.xml", "parties.xml"}) {
        std::ifstream a(temp / (std::string("A/") + file));
        std::ifstream b(temp / (std::string("B/") + file));
        const std::string ta((std::istreambuf_iterator<char>(a)), {});
        const std::string tb((std::istreambuf_iterator<char>(b)), {});
        // Streams that failed to open would both read as empty text and compare equal, so the
        // first text must hold something.
        EXPECT_FALSE(ta.empty());
        EXPECT_EQ(ta, tb) << file;
    }
}

}  // namespace
}  // namespace assets_test
