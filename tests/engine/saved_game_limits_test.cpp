/** @file Saved games at the limits of their folder and of the load: every game saved is one that loads. */
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/entities/leader.h"
#include "data/entities/player.h"
#include "data/entities/poll_data.h"
#include "data/game/game_creation.h"
#include "data/game/game_xml.h"
#include "data/game/saved_game_file.h"
#include "platform/files.h"
#include "platform/string_list.h"
#include "platform/text.h"
#include "platform/write_leftovers.h"
#include "support/scenario_folder.h"

namespace {

namespace fs = std::filesystem;

/** A name of that many bytes, of Latin letters. */
std::string LatinName(std::size_t bytes)
{
    // The phrase is 21 bytes long and is appended until the name is long enough, then cut: 200
    // bytes come from ten copies, 210 bytes, less ten. Each letter is one byte, so the cut cannot
    // split one.
    std::string name;
    while (name.size() < bytes) name += "Annabel Ostrova-Lind ";
    name.resize(bytes);
    return name;
}

/** A name of CJK letters (three bytes each), at least that many bytes. */
std::string CjkName(std::size_t bytes)
{
    // Only whole letters are appended, so the length rounds up to a multiple of three: asking for
    // 200 gives 201 bytes, and 214 gives 216.
    const std::string letters[] = {"\xE9\x81\xB8", "\xE6\x8C\x99", "\xE5\x80\x99", "\xE8\xA3\x9C"};
    std::string name;
    for (int k = 0; name.size() < bytes; ++k) name += letters[k % 4];
    return name;
}

// Joins the recorded texts for a failure's output, so a failed save or load shows what the player
// would have been told.
std::string MessagesShown(const TRecordingSink& sink)
{
    std::string shown;
    for (const auto& message : sink.messages) shown += " | " + message.text;
    return shown;
}

/** The minimal scenario among the program's scenarios, made into a game on its first day. */
class SavedGameLimits : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The documents folder is set before the game is made, so nothing done while making it
        // uses the real one.
        SetDocumentsFolder(scenario.temp / "documents");
        scenario.temp.MakeDir("documents");
        game = CreateGameFromFolder(scenario.temp.CopyTree(scenario.folder, "program/scenarios/minimal"));
        ASSERT_NE(game, nullptr);
        game->SetupFirstDay();
        // One test gives players 0 and 1 names of their own, so there must be two.
        ASSERT_GE(game->GetPlayerCount(), 2);
        // With empty histories, the size comparisons after a load would pass even if nothing had
        // been read back.
        for (const auto& player : game->players) ASSERT_FALSE(player->generalPollHistory.empty());
    }
    // The setting lives outside the fixture and would otherwise still point at this test's folder
    // in the next one.
    void TearDown() override { SetDocumentsFolder(std::nullopt); }

    /** Saves the game twice (the second save replaces a whole set) and reads it back. */
    std::unique_ptr<TGameXml> SaveTwiceAndLoad(const std::string& path)
    {
        EXPECT_TRUE(WriteSavedGameFile(*game, path)) << MessagesShown(*sink);
        EXPECT_TRUE(WriteSavedGameFile(*game, path)) << MessagesShown(*sink);
        // Cleared after the saves, so the check for silence below is about the load alone.
        sink->messages.clear();
        auto loaded = ReadSavedGameFile(path);
        EXPECT_NE(loaded, nullptr) << MessagesShown(*sink);
        EXPECT_TRUE(sink->messages.empty()) << MessagesShown(*sink);
        return loaded;
    }

    /** Each player read back has the histories it was saved with. */
    void ExpectHistoriesBack(const TGameXml& loaded) const
    {
        // This assertion leaves only this helper, not the calling test; it keeps the loop from
        // asking either game for a player it lacks.
        ASSERT_EQ(loaded.GetPlayerCount(), game->GetPlayerCount());
        for (int k = 0; k < loaded.GetPlayerCount(); ++k) {
            SCOPED_TRACE(k);
            // A size of 0 cannot tell an empty history from one whose file was not found; this
            // flag can.
            EXPECT_FALSE(loaded.getPlayer(k)->pollHistoryMissing);
            EXPECT_EQ(loaded.getPlayer(k)->generalPollHistory.size(), game->getPlayer(k)->generalPollHistory.size());
            EXPECT_EQ(loaded.getPlayer(k)->primaryPollHistory.size(), game->getPlayer(k)->primaryPollHistory.size());
        }
    }

    // Members are destroyed in reverse order, so the sink still records while the game and the
    // scenario's folder are taken down.
    TScopedRecordingSink sink;
    TScenarioFolder scenario;
    std::unique_ptr<TGameXml> game;
};

TEST_F(SavedGameLimits, EveryGameSavesAndLoadsWhateverItsCandidatesAndSaveAreCalled)
{
    // A save's own name as long as a file's name can be.
    const std::string longSave = std::string(251, 's') + ".sav";
    // Beside autosave.sav a side file's name is 12 + 1 + the candidate's name + 18 bytes. A name
    // of 212 bytes gives 243 and is kept whole; 213 gives 244 and is cut. With the long save even
    // a short name does not fit. The whole field says which outcome to expect.
    const struct {
        const char* what;
        std::string save;
        std::string name;
        bool whole;
    } cases[] = {
        {"Latin 200", "autosave.sav", LatinName(200), true},
        {"Latin 212, the longest kept whole", "autosave.sav", LatinName(212), true},
        {"Latin 213", "autosave.sav", LatinName(213), false},
        {"Latin 214", "autosave.sav", LatinName(214), false},
        {"Latin 300", "autosave.sav", LatinName(300), false},
        {"Latin 1000", "autosave.sav", LatinName(1000), false},
        {"CJK 200", "autosave.sav", CjkName(200), true},
        {"CJK 214", "autosave.sav", CjkName(214), false},
        {"CJK 300", "autosave.sav", CjkName(300), false},
        {"CJK 1000", "autosave.sav", CjkName(1000), false},
        {"short name, long save", longSave, "Anna Vale", false},
        {"Latin 1000, long save", longSave, LatinName(1000), false},
        {"CJK 1000, long save", longSave, CjkName(1000), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string folder = scenario.temp.MakeDir("saves");
        const std::string path = folder + "/" + c.save;
        TPlayer* first = game->getPlayer(0);
        first->candidate->name = c.name;
        // Worked out before anything is saved, then compared with the file on disk and with the
        // name the loaded game works out.
        const std::string side = first->PollHistoryFileName(path);
        // A cut name is not spelled out here; it only has to be valid UTF-8, so the cut may not
        // fall inside a three-byte letter.
        if (c.whole) EXPECT_EQ(side, path + "_" + c.name + "_poll_data_history");
        else EXPECT_TRUE(IsValidUtf8(ExtractFileName(side))) << side;
        EXPECT_EQ(ExtractFilePath(side), folder + "/");

        auto loaded = SaveTwiceAndLoad(path);
        ASSERT_NE(loaded, nullptr);
        EXPECT_TRUE(FileExists(side));
        // The load finds a side file through the candidate's name, so the full name must survive
        // in the saved game and be shortened the same way again.
        EXPECT_EQ(loaded->getPlayer(0)->PollHistoryFileName(path), side);
        ExpectHistoriesBack(*loaded);
        // Removed so that the next case does not find files from this one.
        fs::remove_all(folder);
    }
}

TEST_F(SavedGameLimits, EveryNameAFileCanHaveSavesAndIsSavedOverWithNothingLeftBeside)
{
    for (const bool cjk : {false, true}) {
        // The range ends at the longest name a file can have, so it includes names that leave no
        // room to append anything for a side file or a temporary one.
        for (std::size_t bytes = 239; bytes <= LongestFileName; ++bytes) {
            // The whole file name, ".sav" included, of exactly that many bytes.
            std::string name = cjk ? CjkName((bytes - 4) / 3 * 3) : std::string();
            // Letters of a single byte fill what whole CJK letters leave over. For 239 bytes, 235
            // come before the extension: 78 CJK letters make 234, and one more letter completes
            // it.
            name += std::string(bytes - 4 - name.size(), 'a') + ".sav";
            ASSERT_EQ(name.size(), bytes);
            SCOPED_TRACE(std::string(cjk ? "CJK " : "Latin ") + std::to_string(bytes));
            const std::string folder = scenario.temp.MakeDir("saves");
            auto loaded = SaveTwiceAndLoad(folder + "/" + name);
            ASSERT_NE(loaded, nullptr);
            ExpectHistoriesBack(*loaded);
            std::vector<std::string> files;
            for (const auto& entry : fs::directory_iterator(folder)) files.push_back(entry.path().filename().string());
            // One saved game and one side file per player. Any more would be a temporary file left
            // behind by one of the two saves.
            EXPECT_EQ(static_cast<int>(files.size()), 1 + game->GetPlayerCount());
            EXPECT_NE(std::find(files.begin(), files.end(), name), files.end());
            fs::remove_all(folder);
        }
    }
    // One byte more is a name no folder holds: the player is told why nothing was saved.
    const std::string folder = scenario.temp.MakeDir("saves");
    sink->messages.clear();
    // The name has LongestFileName - 3 letters and four bytes of extension, exactly one byte over
    // the limit.
    EXPECT_FALSE(WriteSavedGameFile(*game, folder + "/" + std::string(LongestFileName - 3, 'a') + ".sav"));
    // Stops the test here if nothing was shown, since the next check reads the first message.
    ASSERT_EQ(sink->messages.size(), 1u);
    EXPECT_EQ(sink->messages[0].text,
              std::string(SavedGameWriteFailure) + "\n\nThe name is too long for a file: a shorter one saves.");
    EXPECT_TRUE(fs::is_empty(folder));
}

TEST_F(SavedGameLimits, TwoNamesCutToTheSamePrefixKeepTheirOwnFiles)
{
    // The names differ only in their last byte, far beyond the point where they are cut. A
    // shortened name made of the prefix alone would be the same for both, and one player's history
    // would overwrite the other's.
    const std::string prefix = LatinName(1000);
    game->getPlayer(0)->candidate->name = prefix + "A";
    game->getPlayer(1)->candidate->name = prefix + "B";
    // Told apart by what they hold as well as by name.
    game->getPlayer(1)->generalPollHistory.clear();
    const std::string folder = scenario.temp.MakeDir("saves");
    const std::string path = folder + "/autosave.sav";
    EXPECT_NE(game->getPlayer(0)->PollHistoryFileName(path), game->getPlayer(1)->PollHistoryFileName(path));

    auto loaded = SaveTwiceAndLoad(path);
    ASSERT_NE(loaded, nullptr);
    // Player 0 has polls and player 1 has none, so swapped or shared files show up as wrong sizes.
    ExpectHistoriesBack(*loaded);
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(folder)) files.push_back(entry.path().string());
    EXPECT_EQ(static_cast<int>(files.size()), 1 + game->GetPlayerCount());
}

TEST_F(SavedGameLimits, ASideFileWrittenUnderItsWholeNameIsStillFound)
{
    // 244 bytes: a first save wrote it whole; the cut name is what a save writes now.
    const std::string name = LatinName(213);
    game->getPlayer(0)->candidate->name = name;
    const std::string folder = scenario.temp.MakeDir("saves");
    const std::string path = folder + "/autosave.sav";
    ASSERT_TRUE(WriteSavedGameFile(*game, path));
    const std::string whole = path + "_" + name + "_poll_data_history";
    // Confirms the arithmetic: 12 + 1 + 213 + 18 = 244, one byte over what a save now keeps whole.
    ASSERT_EQ(ExtractFileName(whole).size(), 244u);
    // Renaming removes the cut name, so the load can only succeed by trying the whole one as well.
    fs::rename(game->getPlayer(0)->PollHistoryFileName(path), whole);

    sink->messages.clear();
    auto loaded = ReadSavedGameFile(path);
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(sink->messages.empty()) << MessagesShown(*sink);
    // Loading without an error is not enough: a side file that was not found would show in
    // pollHistoryMissing.
    ExpectHistoriesBack(*loaded);
}

TEST_F(SavedGameLimits, AGameTheLoadWouldRefuseAsTooLargeIsNotSaved)
{
    const std::string folder = scenario.temp.MakeDir("saves");
    const std::string path = folder + "/game.sav";
    TSavedGameHeader header;
    header.scenarioFolder = game->scenarioFolder;
    // This builds the contents of the saved game and its side files in memory, so sizes can be
    // measured before anything reaches the disk.
    const auto files = MakeSavedGameFiles(*game, path, header);
    ASSERT_TRUE(files.has_value());
    std::uintmax_t largest = 0;
    // The limit applies to each file and not to their sum, so the largest file decides. The type
    // is given to std::max because size() may return a different one.
    for (const TFileContents& file : *files) largest = std::max<std::uintmax_t>(largest, file.bytes.size());

    // The load reads a file of its limit and refuses one byte more: so does the save.
    EXPECT_TRUE(MakeSavedGameFiles(*game, path, header, largest).has_value());
    EXPECT_TRUE(sink->messages.empty()) << MessagesShown(*sink);
    // One byte less than the largest file needs refuses the whole set, not just that file.
    EXPECT_FALSE(MakeSavedGameFiles(*game, path, header, largest - 1).has_value());
    ASSERT_EQ(sink->messages.size(), 1u);
    EXPECT_EQ(sink->messages[0].text, std::string(SavedGameWriteFailure) +
                                          "\n\nThis game is too large to be saved: its saved game would be larger "
                                          "than " + std::to_string(largest - 1) +
                                          " bytes, more than a saved game can be read back from.");
    EXPECT_TRUE(fs::is_empty(folder));
    // A plain file of exactly the largest size puts the reader to the same test: it accepts that
    // limit and throws at one byte less. Save and load therefore agree on the boundary.
    const std::string written = scenario.temp.Write("largest", std::string(largest, '0'));
    TStringList lines;
    EXPECT_NO_THROW(lines.LoadTextFromFile(written, largest));
    EXPECT_ANY_THROW(lines.LoadTextFromFile(written, largest - 1));
}

}  // namespace
