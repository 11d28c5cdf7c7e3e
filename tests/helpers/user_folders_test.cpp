/** @file The game's folders: created once, and a "File Error" box for each failure. */
#include "helpers/user_folders.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "helpers/edition.h"
#include "platform/files.h"
#include "support/recording_sink.h"
#include "support/temp_folder.h"

namespace {

// Names the game's folder under the documents folder and also under the program's text/specific
// folder, so the expected paths and messages are built from it.
const std::string Title = edition::TitleDashed;

struct TSubFolder {
    const char* name;
    std::function<std::string()> get;
};

// Each name serves twice, as the last part of the expected path and in the error text, so it must
// match what its function uses.
const TSubFolder SubFolders[] = {
    {"savegames", GetSaveGamesFolder},
    {"user_scenarios", GetUserScenariosFolder},
    {"options", GetOptionsFolder},
};

// The documents and program folders are settings shared by the whole process. Each test starts
// with a documents folder of its own, and both settings are put back afterwards so that no test
// sees another's paths.
class UserFoldersTest : public ::testing::Test {
protected:
    void SetUp() override { SetDocumentsFolder(temp_.MakeDir("documents")); }
    void TearDown() override
    {
        SetDocumentsFolder(std::nullopt);
        SetProgramFolder("");
    }

    // Only builds the path; the folder appears when one of the functions under test creates it.
    std::string GameFolder() const { return temp_ / ("documents/" + Title); }

    TTempFolder temp_;
};

TEST_F(UserFoldersTest, FoldersAreCreatedOnFirstUseOnly)
{
    for (const TSubFolder& sub : SubFolders) {
        SCOPED_TRACE(sub.name);
        // A fresh documents folder for each function, so each has to create the game's folder as
        // well as its own sub-folder.
        TTempFolder documents;
        SetDocumentsFolder(documents.Path());
        TScopedRecordingSink sink;
        const std::string expected = documents / (Title + "/" + sub.name);
        EXPECT_EQ(sub.get(), expected);
        EXPECT_TRUE(DirectoryExists(expected));
        // The file must survive the second call, which shows that an existing folder is neither
        // emptied nor made anew.
        documents.Write(Title + "/" + sub.name + "/kept.txt", "x");
        EXPECT_EQ(sub.get(), expected);
        EXPECT_TRUE(FileExists(expected + "/kept.txt"));
        EXPECT_TRUE(sink->messages.empty());
    }
    SetDocumentsFolder(temp_ / "documents");
    TScopedRecordingSink sink;
    EXPECT_EQ(GetProductDocumentsFolder(), GameFolder());
    EXPECT_TRUE(DirectoryExists(GameFolder()));
}

TEST_F(UserFoldersTest, WithoutADocumentsFolderEachGivesOneFileError)
{
    // An empty path stands for a documents folder that could not be found, unlike nullopt in
    // TearDown, which withdraws the setting.
    SetDocumentsFolder("");
    for (const TSubFolder& sub : SubFolders) {
        SCOPED_TRACE(sub.name);
        // A new sink each time round, so the count of one message belongs to this call alone.
        TScopedRecordingSink sink;
        EXPECT_EQ(sub.get(), "");
        ASSERT_EQ(sink->messages.size(), 1U);
        EXPECT_EQ(sink->messages[0].text, "Unable to get CSIDL_PERSONAL folder path.");
        EXPECT_EQ(sink->messages[0].caption, "File Error");
        EXPECT_EQ(sink->messages[0].kind, TRecordedMessage::Kind::Plain);
    }
    TScopedRecordingSink sink;
    EXPECT_EQ(GetProductDocumentsFolder(), "");
    EXPECT_EQ(sink->messages.size(), 1U);
}

TEST_F(UserFoldersTest, AFolderThatCannotBeCreatedIsNamed)
{
    // A plain file where the game's folder should be.
    SetDocumentsFolder(temp_.MakeDir("blocked"));
    // With the name taken by a file the game's folder cannot be made, so the error names that
    // folder and not options below it.
    temp_.Write("blocked/" + Title, "not a folder");
    {
        TScopedRecordingSink sink;
        EXPECT_EQ(GetOptionsFolder(), "");
        ASSERT_EQ(sink->messages.size(), 1U);
        EXPECT_EQ(sink->messages[0].text, "Unable to create CSIDL_PERSONAL\\" + Title + " folder.");
    }
    // Plain files where the sub-folders should be.
    SetDocumentsFolder(temp_ / "documents");
    for (const TSubFolder& sub : SubFolders) {
        SCOPED_TRACE(sub.name);
        // Here only the sub-folder's name is taken, so the message goes one level deeper.
        temp_.Write("documents/" + Title + "/" + sub.name, "not a folder");
        TScopedRecordingSink sink;
        EXPECT_EQ(sub.get(), "");
        ASSERT_EQ(sink->messages.size(), 1U);
        EXPECT_EQ(sink->messages[0].text,
                  "Unable to create CSIDL_PERSONAL\\" + Title + "\\" + sub.name + " folder.");
        EXPECT_EQ(sink->messages[0].caption, "File Error");
    }
}

TEST_F(UserFoldersTest, ShippedFilesLieBesideTheProgram)
{
    // The slash at the end matters: the expected paths follow from adding names directly to this
    // setting. The test creates none of these folders, so the functions must answer without their
    // existing.
    SetProgramFolder(temp_ / "program/");
    EXPECT_EQ(GetScenariosFolder(), temp_ / "program/scenarios");
    EXPECT_EQ(GetScenarioListFileName(), temp_ / ("program/text/specific/" + Title + "/scenarios.txt"));
}

}  // namespace
