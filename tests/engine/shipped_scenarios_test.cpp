/** @file Every scenario shipped in scenarios/ makes a game whose counts and figures hold together. */
#include <filesystem>
#include <set>

#include <gtest/gtest.h>

#include "data/entities/election_event.h"
#include "data/entities/issue.h"
#include "data/entities/leader.h"
#include "data/entities/party.h"
#include "data/entities/people.h"
#include "data/entities/player.h"
#include "data/entities/political_unit.h"
#include "data/entities/seats.h"
#include "data/game/game_creation.h"
#include "data/game/game_xml.h"
#include "data/game/scenario_data.h"
#include "platform/files.h"
#include "support/recording_sink.h"

namespace {

// Lists the folders directly under scenarios/ in the source tree; plain files are skipped and
// nothing deeper is searched. The order is whatever the directory iterator gives, so no test may
// rely on it. A missing scenarios folder makes the iterator throw, which fails the test.
std::vector<std::string> ShippedScenarios()
{
    std::vector<std::string> folders;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(HUSTINGS_SOURCE_DIR) + "/scenarios"))
        if (entry.is_directory()) folders.push_back(entry.path().string());
    return folders;
}

TEST(ShippedScenarios, EachMakesAConsistentGame)
{
    const auto folders = ShippedScenarios();
    // Without this an empty list would pass, since the loop would check nothing.
    ASSERT_FALSE(folders.empty());
    for (const std::string& folder : folders) {
        SCOPED_TRACE(folder);
        // A new sink for each folder keeps one scenario's messages from being charged to the next.
        TScopedRecordingSink sink;
        auto game = CreateGameFromFolder(folder);
        // The pictures are drawn into the program folder by the build, so here they may be
        // missing (reported and blank); nothing else may be reported.
        for (const auto& message : sink->messages)
            EXPECT_EQ(message.text.find("Error:"), std::string::npos) << message.text;
        // The game is dereferenced from here on, so a null one has to end the test, and the
        // folders after it go unchecked.
        ASSERT_NE(game, nullptr);

        ASSERT_GE(game->parties->GetCount(), 2);
        EXPECT_GE(game->GetPlayerCount(), 2);
        int candidates = 0;
        for (const auto& party : game->parties->parties) {
            EXPECT_GE(party->GetLeaderCount(), 1) << party->id;
            candidates += party->GetLeaderCount();
        }
        // Each party leader must be exactly one player: parties with 1 and 3 leaders need 4
        // players.
        EXPECT_EQ(candidates, game->GetPlayerCount());
        std::set<std::string> names;
        for (const auto& player : game->players) {
            // insert gives false in second when the name is already there, so two candidates with
            // one name fail here.
            EXPECT_TRUE(names.insert(player->candidate->name).second) << player->candidate->name;
            EXPECT_EQ(player->candidate->player, player.get());
            // A missing running mate is accepted only while primaries are on.
            if (!game->primariesOn) {
                EXPECT_NE(player->runningMate, nullptr) << player->candidate->name;
            }
        }
        EXPECT_GE(game->GetIssueCount(), 3);

        std::vector<TPoliticalUnit*> units;
        game->root->CollectUnits(units);
        int leaves = 0;
        double population = 0.0;
        for (TPoliticalUnit* unit : units) {
            SCOPED_TRACE(unit->name);
            for (const auto& issue : unit->issues->entries) {
                if (issue->type == TIssueType::Policy) {
                    EXPECT_GE(issue->positionValue, 1.0) << issue->id;
                    EXPECT_LE(issue->positionValue, 7.0) << issue->id;
                }
                EXPECT_GE(issue->weight, 1.0) << issue->id;
                EXPECT_LE(issue->weight, 4.0) << issue->id;
            }
            EXPECT_EQ(unit->issues->GetIssueCount(), game->GetIssueCount());
            // Units above the leaves need at least one sub-unit and skip the checks below, so
            // population and voters are counted from leaves alone.
            if (unit->kind != TUnitKind::Fundamental) {
                EXPECT_GT(unit->GetSubUnitCount(), 0);
                continue;
            }
            ++leaves;
            population += unit->description->population;
            const TElectionEvent* general = unit->FindRace(nullptr);
            ASSERT_NE(general, nullptr);
            EXPECT_GT(general->seats->seatTotal, 0);
            EXPECT_EQ(general->ballot->GetEntryCount(), game->parties->GetCount());
            // The parties' totals share the eligible voters: the blocks never hold more.
            ASSERT_NE(unit->people, nullptr);
            EXPECT_GT(unit->people->GetPersonCount(), 0);
            double voters = 0.0;
            for (const auto& block : unit->people->blocks) {
                EXPECT_GE(block->size, 0.0);
                voters += block->size;
            }
            // The factor leaves room for rounding in the sum: 1,000,000 eligible voters allow
            // blocks of up to 1,000,001.
            EXPECT_LE(voters, unit->description->eligibleVoters * 1.000001);
            // The lower bound catches blocks that are lost or scaled down: of 1,000,000 eligible
            // voters, more than 500,000 must be in blocks.
            EXPECT_GT(voters, unit->description->eligibleVoters * 0.5);
        }
        EXPECT_EQ(leaves, game->root->GetLeafUnitCount());
        EXPECT_DOUBLE_EQ(population, game->root->description->population);

        // The seat and poll checks below look at the state this call leaves, including the single
        // entry in the poll history.
        game->SetupFirstDay();
        int seats = 0;
        int allocated = 0;
        for (const auto& race : game->root->races) {
            int held = 0;
            // A race that belongs to a party is left out, because the leaf seats it would be
            // compared with come from the general race only.
            if (race->party) continue;
            seats += race->seats->seatTotal;
            // A seat whose race stands exactly tied stays open until the count.
            allocated += race->seats->allocated + race->seats->remaining;
            // Counting by player shows that no allocated seat is held by somebody who is not
            // playing.
            for (const auto& player : game->players) held += race->seats->GetSeats(player->candidate.get());
            EXPECT_EQ(held, race->seats->allocated);
        }
        int leafSeats = 0;
        for (int k = 0; k < game->root->GetLeafUnitCount(); ++k)
            leafSeats += game->root->GetLeafUnit(k)->FindRace(nullptr)->seats->seatTotal;
        EXPECT_EQ(seats, leafSeats);
        EXPECT_EQ(allocated, seats);
        EXPECT_EQ(game->pollHistory.size(), 1u);
    }
}

}  // namespace

namespace {

TEST(ShippedScenarios, TheBuiltCopiesFindEveryPicture)
{
    // The build lays the scenarios out in the program folder with the pictures it draws.
    const std::string programFolder = HUSTINGS_PROGRAM_DIR;
    const std::string scenarios = programFolder + "/scenarios";
    // A build that has not laid out its scenarios yet is a skip, not a failure.
    if (!std::filesystem::is_directory(scenarios)) GTEST_SKIP() << "the program folder holds no scenarios yet";
    // The program folder is shared by the whole process, so it is emptied again at the end. The
    // checks in between are non-fatal ones, so that a failed check still reaches that line.
    SetProgramFolder(programFolder + "/");
    for (const auto& entry : std::filesystem::directory_iterator(scenarios)) {
        if (!entry.is_directory() || !std::filesystem::exists(entry.path() / "party_images")) continue;
        SCOPED_TRACE(entry.path().string());
        TScopedRecordingSink sink;
        const auto game = CreateGameFromFolder(entry.path().string());
        EXPECT_NE(game, nullptr);
        // Stricter than the test on the source folders: here a single message of whatever kind is
        // a failure.
        for (const auto& message : sink->messages) ADD_FAILURE() << message.text;
    }
    SetProgramFolder("");
}

}  // namespace
