/** @file The shipped scenario and a generated large one load into games without a message. */
#include "asset_test_support.h"

#include "data/game/game_creation.h"
#include "data/game/game_xml.h"
#include "platform/files.h"
#include "support/recording_sink.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace assets_test {
namespace {

/** Points the program folder at the laid-out one (the map flags live there) for one scope. */
class TProgramFolderScope {
public:
    // The member initialiser reads the old folder before the body replaces it. The slash is added
    // because ProgramDir is written without one.
    TProgramFolderScope() : previous_(ProgramFolder()) { SetProgramFolder(ProgramDir + "/"); }
    ~TProgramFolderScope() { SetProgramFolder(previous_); }
    // A copy would set the old folder back a second time, perhaps while another scope still needs
    // the new one, so copying is ruled out.
    TProgramFolderScope(const TProgramFolderScope&) = delete;
    TProgramFolderScope& operator=(const TProgramFolderScope&) = delete;

private:
    std::string previous_;
};

std::string Messages(const TScopedRecordingSink& sink)
{
    std::string out;
    for (const TRecordedMessage& m : sink->messages)
        out += m.caption + ": " + m.text + "\n";
    return out;
}

TEST(ShippedScenarioGame, LoadsIntoAGameWithAPlayerPerParty)
{
    TProgramFolderScope folder;
    for (const std::string& name : ShippedScenarios()) {
        SCOPED_TRACE(name);
        // A new sink for each scenario keeps the messages of one load out of the next one's check.
        TScopedRecordingSink sink;
        const auto game = CreateGameFromFolder(ProgramDir + "/scenarios/" + name + "/");
        // The pointer is used below, so a failed load has to end the test here, printing the
        // messages that explain it.
        ASSERT_TRUE(game) << Messages(sink);
        EXPECT_TRUE(sink->messages.empty()) << Messages(sink);
        EXPECT_EQ(game->GetPlayerCount(), 4) << "one leader in play per party";
        EXPECT_EQ(game->GetIssueCount(), 14);
    }
}

TEST(LargeScenarioGame, LoadsIntoAGame)
{
    // Locals are destroyed in reverse order: the game goes first, then the sink, the temporary
    // files and last this scope. The game therefore never outlives the folders it was loaded from.
    TProgramFolderScope folder;
    TTempFolder temp;
    const std::string out = temp / "Large";
    const std::string command = std::string(HUSTINGS_SCENARIO_GENERATOR) + " --out '" + out
                                + "' --units 650 --regions 12 --parties 6 --seed 5";
    ASSERT_EQ(std::system(command.c_str()), 0);
    TScopedRecordingSink sink;
    const auto game = CreateGameFromFolder(out + "/");
    ASSERT_TRUE(game) << Messages(sink);
    EXPECT_TRUE(sink->messages.empty()) << Messages(sink);
    EXPECT_EQ(game->GetPlayerCount(), 6);
}

}  // namespace
}  // namespace assets_test
