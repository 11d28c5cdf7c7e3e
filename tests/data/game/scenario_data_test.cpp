/** @file The scenario document set: eleven files, all required, loaded whole or not at all. */
#include "data/game/scenario_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/game/scenario_error.h"
#include "support/temp_folder.h"

namespace {

// Checks that a scenario folder loads as a whole set of XML trees, or is refused with the file at
// fault. WriteScenario fills a temporary folder with a tiny document for each name in this list;
// the root is named after the file and its name element holds the folder's name, so a test can
// tell both which document and which folder a tree came from. The tests load such folders, swap
// one for another, and leave out or spoil a file. The last test needs no folder: it parses party
// snippets and checks the funds figure shown for them.
const std::vector<std::string> ScenarioFiles = {
    "scenario.xml",    "activities.xml",  "ads.xml",         "endorsers.xml",
    "events.xml",      "issues.xml",      "parties.xml",     "percentages.xml",
    "political_units.xml", "relations.xml", "preference_voting.xml",
};

// Each file's root is named after the file, so a test sees which document a getter returns.
std::string RootName(const std::string& file) { return file.substr(0, file.find('.')); }

// The name is used twice, as the folder below the temporary one and as the text in each document;
// skip must match an entry of the list exactly to leave that file out.
void WriteScenario(const TTempFolder& folder, const std::string& name, const std::string& skip = "")
{
    for (const std::string& file : ScenarioFiles) {
        if (file == skip) continue;
        folder.Write(name + "/" + file, "<" + RootName(file) + "><name>" + name + "</name></" + RootName(file) + ">\n");
    }
}

TEST(ScenarioDataTest, EachGetterGivesTheRootOfItsFile)
{
    TTempFolder folder;
    WriteScenario(folder, "alpha");
    // A folder may be given bare, with a slash or with a backslash; Folder() must end in one
    // forward slash for all three.
    for (const std::string& given : {folder / "alpha", folder / "alpha/", folder / "alpha\\"}) {
        SCOPED_TRACE(given);
        TScenarioData data(given);
        EXPECT_EQ(data.Folder(), folder / "alpha/");
        // Ten getters stand against eleven files: activities.xml has none in this table, so here
        // it only has to be present for the load to succeed.
        const std::pair<TXmlNode*, const char*> roots[] = {
            {data.GetAdsRoot(), "ads"},
            {data.GetEndorsersRoot(), "endorsers"},
            {data.GetEventsRoot(), "events"},
            {data.GetIssuesRoot(), "issues"},
            {data.GetPartiesRoot(), "parties"},
            {data.GetPercentagesRoot(), "percentages"},
            {data.GetPoliticalUnitsRoot(), "political_units"},
            {data.GetRelationsRoot(), "relations"},
            {data.GetScenarioRoot(), "scenario"},
            {data.GetPreferenceVotingRoot(), "preference_voting"},
        };
        for (const auto& [root, name] : roots) {
            // Asserted, because the next check reads through the pointer.
            ASSERT_NE(root, nullptr) << name;
            EXPECT_EQ(root->Name(), name);
        }
    }
}

TEST(ScenarioDataTest, EveryFileIsRequiredAndAMissingOneIsNamed)
{
    for (const std::string& missing : ScenarioFiles) {
        SCOPED_TRACE(missing);
        TTempFolder folder;
        // A fresh folder on each pass keeps exactly one file missing.
        WriteScenario(folder, "s", missing);
        try {
            TScenarioData data(folder / "s");
            ADD_FAILURE() << "no error";
        } catch (const EScenarioError& e) {
            EXPECT_EQ(e.File(), folder / ("s/" + missing));
            EXPECT_NE(std::string(e.what()).find(missing), std::string::npos) << e.what();
        }
    }
}

// The figures' file is made a tree only when it is read, but a fault in it is found at the load.
TEST(ScenarioDataTest, AMalformedFileIsNamedWithItsLine)
{
    for (const std::string file : {"issues", "percentages"}) {
        SCOPED_TRACE(file);
        TTempFolder folder;
        WriteScenario(folder, "s");
        folder.Write("s/" + file + ".xml", "<" + file + ">\n  <issue id=\"tax\">\n</" + file + ">\n");
        try {
            TScenarioData data(folder / "s");
            ADD_FAILURE() << "no error";
        } catch (const EScenarioError& e) {
            EXPECT_EQ(e.File(), folder / ("s/" + file + ".xml"));
            EXPECT_EQ(e.Line(), 3);
        }
    }
}

TEST(ScenarioDataTest, TheFiguresTreeIsTheLastLoadedFoldersUntilItIsReleased)
{
    TTempFolder folder;
    WriteScenario(folder, "first");
    WriteScenario(folder, "second");
    TScenarioData data(folder / "first");
    // The figures are not asked for between the two loads, so a tree built late must still come
    // from the second folder.
    data.LoadFiles(folder / "second");
    ASSERT_NE(data.GetPercentagesRoot(), nullptr);
    EXPECT_EQ(XmlText(data.GetPercentagesRoot()->FindChild("name")), "second");
    data.LoadFiles(folder / "first");
    // Released before it was read, the tree must not be built on demand afterwards: the getter
    // gives null.
    data.Release(TScenarioData::Percentages);
    EXPECT_EQ(data.GetPercentagesRoot(), nullptr);
}

TEST(ScenarioDataTest, AFailedLoadLeavesTheSetAsItWas)
{
    TTempFolder folder;
    WriteScenario(folder, "good");
    WriteScenario(folder, "bad", "preference_voting.xml");
    TScenarioData data(folder / "good");
    TXmlNode* parties = data.GetPartiesRoot();
    EXPECT_THROW(data.LoadFiles(folder / "bad"), EScenarioError);
    EXPECT_EQ(data.Folder(), folder / "good/");
    // The same pointer, not just equal content: trees fetched before a failed load stay usable
    // after it.
    EXPECT_EQ(data.GetPartiesRoot(), parties);
    EXPECT_EQ(XmlText(data.GetPartiesRoot()->FindChild("name")), "good");
}

TEST(ScenarioDataTest, FileNamesAreMatchedWithoutRegardToCase)
{
    TTempFolder folder;
    // The usual spelling is left out, so only the file written next can satisfy the load.
    WriteScenario(folder, "s", "scenario.xml");
    folder.Write("s/Scenario.XML", "<scenario><name>Upper</name></scenario>");
    TScenarioData data(folder / "s");
    EXPECT_EQ(XmlText(data.GetScenarioRoot()->FindChild("name")), "Upper");
}

TEST(ScenarioDataTest, AnEmptyFolderLoadsNothing)
{
    TScenarioData data("");
    EXPECT_EQ(data.Folder(), "");
    EXPECT_EQ(data.GetScenarioRoot(), nullptr);
    EXPECT_EQ(data.GetPreferenceVotingRoot(), nullptr);
}

TEST(ScenarioDataTest, APartyShowsTheLargerOfItsFundsAndItsBlockGrant)
{
    // An absent or unreadable amount counts as 0, and spaces around a number are ignored. The
    // larger amount wins: 5000 against 80000 shows 80000, while "lots" against -5 compares 0 with
    // -5 and shows 0.
    const struct {
        const char* party;
        double shown;
    } cases[] = {
        {"<party><funds>5000</funds><general_election_block_grant>0</general_election_block_grant></party>", 5000},
        {"<party><funds>5000</funds><general_election_block_grant>80000</general_election_block_grant></party>", 80000},
        {"<party><funds> 7500 </funds></party>", 7500},
        {"<party><general_election_block_grant>1200</general_election_block_grant></party>", 1200},
        {"<party><funds>lots</funds><general_election_block_grant>-5</general_election_block_grant></party>", 0},
        {"<party/>", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.party);
        TXmlDom dom;
        dom.ParseText(c.party);
        EXPECT_EQ(PartyShownFunds(dom.Root()), c.shown);
    }
    // No party at all is accepted and shows 0.
    EXPECT_EQ(PartyShownFunds(nullptr), 0);
}

}  // namespace
