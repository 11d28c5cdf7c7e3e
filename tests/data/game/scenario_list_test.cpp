/** @file The scenario list over a program folder and a documents folder made for the test. */
#include "data/game/scenario_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "data/game/tinyxml_navigation.h"
#include "helpers/edition.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/string_list.h"
#include "support/recording_sink.h"
#include "support/temp_folder.h"

namespace {

// Checks how the list of scenarios is gathered from the list file, the shipped folders and the
// user's own folder, and how their names are read. Before each test the fixture builds a program
// folder and a documents folder inside a temporary one and points the program's settings at them;
// afterwards it clears those settings. Some of the shipped folders are unfit on purpose: one has
// unclosed XML, one an empty name, one no scenario file. Tests add folders or links and compare
// the list line by line, order included. The last test stands apart and checks the helpers for
// walking TinyXML elements.
std::string ScenarioXml(const std::string& name) { return "<scenario>\n  <name>" + name + "</name>\n</scenario>\n"; }

class ScenarioListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetProgramFolder(temp_ / "program/");
        SetDocumentsFolder(temp_.MakeDir("documents"));
        temp_.Write("program/scenarios/first/scenario.xml", ScenarioXml("First"));
        temp_.Write("program/scenarios/second/scenario.xml", ScenarioXml("Second"));
        temp_.Write("program/scenarios/extra/scenario.xml", ScenarioXml("Extra"));
        temp_.Write("program/scenarios/broken/scenario.xml", "<scenario><name>Broken</name>");
        temp_.Write("program/scenarios/nameless/scenario.xml", ScenarioXml(""));
        temp_.Write("program/scenarios/nofile/readme.txt", "no scenario here");
        temp_.Write("program/scenarios/upper/SCENARIO.xml", ScenarioXml("Upper"));
        // The lines try what the reader must cope with: a comment, a blank line, a name with
        // spaces and a slash around it, a name in another case, and a folder that does not exist.
        // Only first and second should come out, in the spelling used on disk.
        listFile_ = temp_.Write("program/text/specific/" + std::string(edition::TitleDashed) + "/scenarios.txt",
                                "// shipped scenarios, in order\n"
                                "\n"
                                "  first/  \n"
                                "SECOND\n"
                                "missing\n");
    }

    // The two folders are settings shared by the whole program, so they must not go on pointing
    // into a temporary folder after the test. The documents folder is unset with nullopt; the
    // empty string is what a test below uses for having none.
    void TearDown() override
    {
        SetProgramFolder("");
        SetDocumentsFolder(std::nullopt);
    }

    std::string Shipped(const std::string& name) const { return temp_ / ("program/scenarios/" + name); }
    // Gives the path only; a test that needs the folder has to make it or write a file below it.
    std::string UserFolder() const { return temp_ / ("documents/" + std::string(edition::TitleDashed) + "/user_scenarios"); }

    TTempFolder temp_;
    std::string listFile_;
};

TEST_F(ScenarioListTest, ListFileOrderThenOtherFoldersThenTheUsersOwn)
{
    temp_.Write("documents/" + std::string(edition::TitleDashed) + "/user_scenarios/mine/scenario.xml",
                ScenarioXml("Mine"));
    temp_.Write("documents/" + std::string(edition::TitleDashed) + "/user_scenarios/empty/scenario.xml",
                "<scenario><name></name></scenario>");

    // Another spelling of a listed folder counts as the same folder.
    temp_.Write("program/scenarios/FIRST/scenario.xml", ScenarioXml("First again"));

    TScopedRecordingSink sink;
    TStringList folders;
    // Must be gone from the result: building starts the list afresh instead of adding to it.
    folders.Add("stale entry");
    BuildScenarioList(folders, listFile_);

    // The list file gives first and second, the remaining shipped folders follow by name, and the
    // user's come last. The broken and nameless folders, the one without a scenario file and the
    // user's empty-named one drop out.
    const std::vector<std::string> expected = {Shipped("first"), Shipped("second"), Shipped("extra"),
                                               Shipped("upper"), UserFolder() + "/mine"};
    EXPECT_EQ(folders.Lines(), expected);
    // Unfit folders and the listed name that is missing are passed over without a message.
    EXPECT_TRUE(sink->messages.empty());

    TStringList names;
    GetScenarioDisplayName(folders, names);
    // Names stand in the order of the folders, and one from the user's folder is marked as such.
    const std::vector<std::string> expectedNames = {"First", "Second", "Extra", "Upper", "Mine (User)"};
    EXPECT_EQ(names.Lines(), expectedNames);
}

TEST_F(ScenarioListTest, WithoutADocumentsFolderTheUsersScenariosAreLeftOut)
{
    SetDocumentsFolder("");
    TScopedRecordingSink sink;
    TStringList folders;
    BuildScenarioList(folders, listFile_);

    const std::vector<std::string> expected = {Shipped("first"), Shipped("second"), Shipped("extra"), Shipped("upper")};
    EXPECT_EQ(folders.Lines(), expected);
    // Losing the documents folder costs one message but not the shipped scenarios.
    ASSERT_EQ(sink->messages.size(), 1U);
    EXPECT_EQ(sink->messages[0].text, "Unable to get CSIDL_PERSONAL folder path.");
    EXPECT_EQ(sink->messages[0].caption, "File Error");
}

// A folder the list offers is one a game can be made from, and so one its saves can name again.
TEST_F(ScenarioListTest, FoldersThatAreLinksOrDeclareEntitiesAreLeftOut)
{
    temp_.Write("program/scenarios/entities/scenario.xml",
                "<!DOCTYPE scenario [<!ENTITY n \"Entities\">]>\n<scenario><name>&n;</name></scenario>\n");
    const std::string elsewhere = temp_.MakeDir("elsewhere/theirs");
    temp_.Write("elsewhere/theirs/scenario.xml", ScenarioXml("Theirs"));
    // The target is a scenario that is itself listed, so being a link is the only reason to leave
    // this one out.
    std::filesystem::create_symlink(Shipped("extra"), Shipped("linked"));
    // The parent has to exist before a link can be created in it.
    temp_.MakeDir("documents/" + std::string(edition::TitleDashed) + "/user_scenarios");
    std::filesystem::create_symlink(elsewhere, UserFolder() + "/theirs");
    // A listed name that is a link is left out as well.
    temp_.Write("program/text/specific/" + std::string(edition::TitleDashed) + "/scenarios.txt", "linked\nfirst\n");

    TScopedRecordingSink sink;
    TStringList folders;
    BuildScenarioList(folders, listFile_);
    // Only first is usable from the new list file, so second loses its early place and falls in by
    // name after extra.
    const std::vector<std::string> expected = {Shipped("first"), Shipped("extra"), Shipped("second"), Shipped("upper")};
    EXPECT_EQ(folders.Lines(), expected);

    TStringList added;
    AddScenarioFolders(UserFolder(), added);
    EXPECT_EQ(added.Count(), 0);
    // With a slash at the end a path normally resolves to the link's target, so the check has to
    // see the link itself in spite of it.
    EXPECT_TRUE(IsScenarioFolderLink(Shipped("linked") + "/"));
    EXPECT_FALSE(IsScenarioFolderLink(Shipped("extra") + "/"));
}

TEST_F(ScenarioListTest, AMissingListFileIsAnOpenError)
{
    TStringList folders;
    // The list file is required: its absence throws, where a missing documents folder is only
    // reported.
    EXPECT_THROW(BuildScenarioList(folders, temp_ / "program/none.txt"), EFOpenError);
}

TEST_F(ScenarioListTest, AddScenarioFoldersSkipsWhatTheListHolds)
{
    TStringList folders;
    folders.Add(Shipped("EXTRA"));
    AddScenarioFolders(temp_ / "program/scenarios", folders);
    // One entry held already and six added: of the seven shipped folders extra is skipped, as
    // EXTRA counts as the same. Unfit folders such as broken are added here, so this step does not
    // look at the contents.
    ASSERT_EQ(folders.Count(), 7);
    EXPECT_EQ(folders[0], Shipped("EXTRA"));
    EXPECT_EQ(folders[1], Shipped("broken"));  // then in name order
    EXPECT_EQ(folders[6], Shipped("upper"));
}

TEST_F(ScenarioListTest, ReadScenarioName)
{
    struct TCase {
        const char* folder;
        const char* name;
    };
    // Unclosed XML, an empty name, a missing file and a missing folder all give the same empty
    // name, without an exception; SCENARIO.xml is found in spite of its case.
    const TCase cases[] = {
        {"first", "First"}, {"upper", "Upper"}, {"broken", ""}, {"nameless", ""}, {"nofile", ""}, {"absent", ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.folder);
        EXPECT_EQ(ReadScenarioName(Shipped(c.folder)), c.name);
    }
    // Only a direct child of the root counts.
    temp_.Write("program/scenarios/nested/scenario.xml", "<scenario><info><name>Deep</name></info></scenario>");
    EXPECT_EQ(ReadScenarioName(Shipped("nested")), "");
}

TEST_F(ScenarioListTest, ShippedFoldersAreThoseInTheScenariosFolder)
{
    EXPECT_TRUE(IsShippedScenarioFolder(Shipped("first")));
    EXPECT_FALSE(IsShippedScenarioFolder(UserFolder() + "/mine"));
}

TEST(TinyXmlNavigationTest, ForwardsToTheElementNavigation)
{
    tinyxml2::XMLDocument document;
    ASSERT_EQ(document.Parse("<scores><score v='1'/><other/><score v='2'/></scores>"), tinyxml2::XML_SUCCESS);
    tinyxml2::XMLElement* root = document.RootElement();
    tinyxml2::XMLElement* first = XmlFirstChildElement(root, "score");
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first->Attribute("v"), "1");
    // The element between the two scores has another name and must be stepped over.
    tinyxml2::XMLElement* second = XmlNextSiblingElement(first, "score");
    ASSERT_NE(second, nullptr);
    EXPECT_STREQ(second->Attribute("v"), "2");
    EXPECT_EQ(XmlNextSiblingElement(second, "score"), nullptr);
    // A null parent gives null, so a lookup can be passed straight on to the next without a check
    // between.
    EXPECT_EQ(XmlFirstChildElement(static_cast<tinyxml2::XMLElement*>(nullptr), "score"), nullptr);
}

}  // namespace
