/**
 * @file What a saved game's load accepts from outside: the files it reads, the folder it names and
 * the picture names it holds; and games made from scenarios near the limits still load once saved.
 */
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <QImage>
#include <gtest/gtest.h>

#include "data/entities/leader.h"
#include "data/entities/party.h"
#include "data/entities/player.h"
#include "data/entities/political_unit.h"
#include "data/entities/vice_leader.h"
#include "data/game/game_creation.h"
#include "data/game/game_xml.h"
#include "data/game/party_goals.h"
#include "data/game/saved_game_file.h"
#include "helpers/edition.h"
#include "helpers/saved_lines.h"
#include "platform/files.h"
#include "platform/string_list.h"
#include "support/scenario_folder.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* ReadFailure = "Unable to read from specified save game file.";

/** The minimal scenario among the program's shipped scenarios, and a folder for saved games. */
class SavedGameInputs : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetDocumentsFolder(scenario.temp.MakeDir("documents"));
        shipped = scenario.temp.CopyTree(scenario.folder, "program/scenarios/minimal");
        saves = scenario.temp.MakeDir("saves");
    }
    void TearDown() override { SetDocumentsFolder(std::nullopt); }

    std::unique_ptr<TGameXml> NewGame(const std::string& folder) const
    {
        auto game = CreateGameFromFolder(folder);
        if (game) game->SetupFirstDay();
        return game;
    }

    /** Saves the game; the saved game's path. */
    std::string Save(const TGameXml& game) const
    {
        const std::string path = saves + "/game.sav";
        EXPECT_TRUE(WriteSavedGameFile(game, path));
        return path;
    }

    /** Whether the load was refused: the refusal, alone or with the reason under it. */
    bool Refused() const
    {
        for (const TRecordedMessage& message : sink->messages)
            if (message.text.starts_with(ReadFailure)) return true;
        return false;
    }

    TScopedRecordingSink sink;
    TScenarioFolder scenario;
    std::string shipped;
    std::string saves;
};

TEST_F(SavedGameInputs, AGameWithAPictureTooLargeToKeepIsSavedAndLoaded)
{
    QImage wide(1100, 10, QImage::Format_RGB32);
    wide.fill(Qt::red);
    ASSERT_TRUE(wide.save(QString::fromStdString(shipped + "/party_images/unity.bmp"), "BMP"));
    const auto game = NewGame(shipped);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->parties->GetParty(0)->picture.width(), 101);

    sink->messages.clear();
    const auto loaded = ReadSavedGameFile(Save(*game));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->parties->GetParty(0)->picture.width(), 101);
    EXPECT_TRUE(sink->messages.empty());
}

TEST_F(SavedGameInputs, APictureNameThatLeavesItsFolderIsADamagedFile)
{
    using TChange = std::function<void(TGameXml&)>;
    const struct {
        const char* field;
        TChange change;
    } cases[] = {
        {"candidate's portrait", [](TGameXml& g) { g.getPlayer(0)->candidate->image_large = "../../../../secret.bmp"; }},
        {"candidate's small portrait", [](TGameXml& g) { g.getPlayer(0)->candidate->image_small = "/etc/passwd"; }},
        {"vice-leader's portrait",
         [](TGameXml& g) {
             for (const auto& player : g.players)
                 if (player->runningMate) player->runningMate->image_large = "../../../secret.bmp";
         }},
        {"region's logo", [](TGameXml& g) { g.root->GetLeafUnit(0)->description->logo = "../../../../../secret.bmp"; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        const auto game = NewGame(shipped);
        ASSERT_NE(game, nullptr);
        c.change(*game);
        const std::string path = Save(*game);
        sink->messages.clear();
        EXPECT_EQ(ReadSavedGameFile(path), nullptr);
        EXPECT_TRUE(Refused());
    }
    // A name inside its folder still loads.
    const auto game = NewGame(shipped);
    ASSERT_NE(game, nullptr);
    game->root->GetLeafUnit(0)->description->logo = "logos/westmark.bmp";
    EXPECT_NE(ReadSavedGameFile(Save(*game)), nullptr);
}

TEST_F(SavedGameInputs, OnlyRegularFilesOfASavedGamesSizeAreRead)
{
    const auto game = NewGame(shipped);
    ASSERT_NE(game, nullptr);
    const std::string sideFile = game->getPlayer(0)->PollHistoryFileName(saves + "/game.sav");
    const auto pipe = [](const std::string& path) {
        fs::remove(path);
        ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    };
    // Sparse: larger than any saved game, taking no room on disk.
    const auto huge = [](const std::string& path) { fs::resize_file(path, SavedGameFileSizeLimit + 1); };
    const struct {
        const char* what;
        std::function<void(const std::string& save)> damage;
    } cases[] = {
        {"the saved game a pipe", [&](const std::string& save) { pipe(save); }},
        {"a side file a pipe", [&](const std::string&) { pipe(sideFile); }},
        {"the saved game a link to a device", [&](const std::string& save) {
             fs::remove(save);
             fs::create_symlink("/dev/zero", save);
         }},
        {"the saved game too large", [&](const std::string& save) { huge(save); }},
        {"a side file too large", [&](const std::string&) { huge(sideFile); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = Save(*game);
        ASSERT_TRUE(FileExists(sideFile));
        c.damage(path);
        sink->messages.clear();
        EXPECT_EQ(ReadSavedGameFile(path), nullptr);
        EXPECT_TRUE(Refused());
        // The next save replaces whatever is there.
        fs::remove(path);
        fs::remove(sideFile);
    }
}

// A scenario folder that is a link is neither played nor loaded, so a game is only ever made from
// a folder its saves can name again.
TEST_F(SavedGameInputs, AScenarioFolderThatIsALinkIsNeitherPlayedNorLoaded)
{
    const std::string theirs = scenario.temp.CopyTree(scenario.folder, "elsewhere/theirs");
    const std::string user = scenario.temp / ("documents/" + std::string(edition::TitleDashed) + "/user_scenarios");
    fs::create_directories(user);
    fs::create_symlink(theirs, user + "/theirs");
    EXPECT_EQ(NewGame(user + "/theirs"), nullptr);
    ASSERT_EQ(sink->messages.size(), 1u);
    EXPECT_NE(sink->messages[0].text.find("symbolic link"), std::string::npos) << sink->messages[0].text;

    // A saved game naming a link beside the shipped folder, to the shipped folder itself.
    const auto game = NewGame(shipped);
    ASSERT_NE(game, nullptr);
    const std::string path = Save(*game);
    const std::string linked = shipped + "-linked";
    fs::create_symlink(shipped, linked);
    TStringList lines;
    lines.LoadFromFile(path);
    ASSERT_EQ(lines[3], game->scenarioFolder);
    int named = 0;
    for (int k = 0; k < lines.Count(); ++k) {
        if (lines[k] != game->scenarioFolder) continue;
        lines.SetString(k, linked + "/");
        ++named;
    }
    ASSERT_GE(named, 2);  // the header's line and the game's own
    lines.SaveToFile(path);
    sink->messages.clear();
    EXPECT_EQ(ReadSavedGameFile(path), nullptr);
    EXPECT_TRUE(Refused());
}

// The preference-voting file is read again on a load, before the scenario's other files.
TEST_F(SavedGameInputs, AScenarioFileThatNowDeclaresEntitiesIsNotLoaded)
{
    const auto game = NewGame(shipped);
    ASSERT_NE(game, nullptr);
    const std::string path = Save(*game);
    std::ofstream(shipped + "/preference_voting.xml", std::ios::trunc)
        << "<?xml version=\"1.0\"?>\n<!DOCTYPE preference_voting [<!ENTITY a \"x\">]>\n<preference_voting/>\n";
    sink->messages.clear();
    EXPECT_EQ(ReadSavedGameFile(path), nullptr);
    EXPECT_TRUE(Refused());
    EXPECT_FALSE(sink->Shows("Error reading preference_voting.xml"));
}

}  // namespace

TEST_F(SavedGameInputs, ASeatsGoalIsOutOfTheScenariosSeatsAgainOnceLoaded)
{
    const auto game = NewGame(shipped);
    ASSERT_NE(game, nullptr);
    const std::string made = PlayerGoalSentence(game->getPlayer(0)->goals, "Seat");
    ASSERT_NE(made.find("2 out of 3 Seats"), std::string::npos) << made;

    const auto loaded = ReadSavedGameFile(Save(*game));
    ASSERT_NE(loaded, nullptr);
    for (int k = 0; k < loaded->GetPlayerCount(); ++k)
        EXPECT_EQ(PlayerGoalSentence(loaded->getPlayer(k)->goals, "Seat"),
                  PlayerGoalSentence(game->getPlayer(k)->goals, "Seat"))
            << k;
}
