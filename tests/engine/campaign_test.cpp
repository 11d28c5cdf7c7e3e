// A whole campaign of the shipped scenario among computer players, day by day to election day.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/activities/hq.h"
#include "data/entities/election_event.h"
#include "data/entities/leader.h"
#include "data/entities/party.h"
#include "data/entities/player.h"
#include "data/entities/political_unit.h"
#include "data/game/game_creation.h"
#include "data/entities/election_event.h"
#include "data/entities/political_unit.h"
#include "data/entities/seats.h"
#include "data/entities/percentages.h"
#include "data/game/game_xml.h"
#include "engine/election_night.h"
#include "platform/conversions.h"
#include "platform/date_time.h"
#include "platform/random_source.h"
#include "platform/string_list.h"
#include "support/recording_host.h"
#include "support/recording_sink.h"
#include "support/temp_folder.h"

namespace {

std::unique_ptr<TGameXml> ComputerGame(TRecordingHost& host)
{
    auto game = CreateGameFromFolder(std::string(HUSTINGS_SOURCE_DIR) + "/scenarios/Solvenna");
    if (!game) return nullptr;
    game->host = &host;
    game->SetupFirstDay();
    for (const auto& player : game->players) {
        player->controller = 1;
        player->candidate->computerControlled = 1;
    }
    return game;
}

TEST(Campaign, ComputerPlayersPlayTheShippedScenarioToElectionDay)
{
    TScopedRecordingSink sink;
    Randomize(2031);
    TRecordingHost host;
    auto game = ComputerGame(host);
    ASSERT_NE(game, nullptr);
    const int days = DaysBetween(game->currentDate, game->electionDay) + 1;
    ASSERT_GT(days, 1);

    game->NextPlayer();
    EXPECT_EQ(game->currentPlayer, nullptr);
    EXPECT_EQ(game->currentPlayerIndex, -1);
    EXPECT_EQ(DayNumber(game->currentDate), DayNumber(game->electionDay) + 1);
    // One processing-turn notice before each round and one after the last.
    EXPECT_EQ(host.processingTurnShown, days + 1);
    EXPECT_TRUE(host.internalErrors.empty());
    EXPECT_TRUE(host.errorBoxes.empty());
    EXPECT_EQ(game->GetNewsBoxCount(), 1);
    EXPECT_EQ(game->currentNewsBox, game->GetNewsBox(0));
    for (const auto& player : game->players) {
        ASSERT_FALSE(player->dailySummary.Empty());
        EXPECT_EQ(player->dailySummary[0].rfind("Summary for : ", 0), 0u) << player->dailySummary[0];
        EXPECT_GE(player->headquarters->cpsTotal, 1);
    }
    // Election day counted the national race, so every player's final score can be had.
    ASSERT_NE(game->root->FindRace(nullptr), nullptr);
    EXPECT_TRUE(game->root->FindRace(nullptr)->counted);
    for (const auto& player : game->players) {
        TStringList lines;
        const double score = game->CalculateScore(player.get(), false, &lines);
        EXPECT_GE(score, 0.0);
        ASSERT_FALSE(lines.Empty());
        EXPECT_EQ(lines[lines.Count() - 1], "Total: " + FloatToStr(score));
    }

    // The campaign runs on into election night: every seat reports what its race counted.
    TElectionNight night(*game);
    night.InitElectionNight();
    night.RunToEnd();
    ASSERT_TRUE(night.CountComplete());
    int seatsLed = 0;
    for (TLeader* candidate : night.Candidates()) seatsLed += night.GetSeatsLed(game->root.get(), candidate);
    EXPECT_EQ(seatsLed, night.FindReportedSeats(game->root.get())->seatTotal);
    for (int k = 0; k < game->root->GetLeafUnitCount(); ++k) {
        TPoliticalUnit* seat = game->root->GetLeafUnit(k);
        EXPECT_LT(night.TicksLeft(seat), 1);
        EXPECT_DOUBLE_EQ(night.FindPendingVotes(seat)->columnSum, 0.0) << seat->name;
        EXPECT_DOUBLE_EQ(night.FindReportedSeats(seat)->figures->columnSum, seat->FindRace(nullptr)->seats->figures->columnSum);
    }
    const std::vector<std::string> messages = night.EndOfNight();
    EXPECT_EQ(messages.back(), "Election night is now over. Click the close button to quit.");
    EXPECT_TRUE(night.ElectionCalled() || messages.size() == 4u);
}

TEST(Campaign, EveryComputerPartySpendsItsMoneyOnTheCampaign)
{
    // The day's expenses are cleared when the next day starts, so they are read as it is announced.
    struct TSpendingHost : TRecordingHost {
        TGameXml* game = nullptr;
        std::map<std::string, std::set<std::string>> spentOn;
        void ShowProcessingTurn(bool show) override
        {
            TRecordingHost::ShowProcessingTurn(show);
            if (!show || !game) return;
            for (const auto& player : game->players)
                for (int k = 0; k < player->expenses.Count(); ++k)
                    spentOn[player->candidate->party->id].insert(player->expenses.Names(k));
        }
    };
    TScopedRecordingSink sink;
    for (const int seed : {2031, 7, 123}) {
        Randomize(seed);
        TSpendingHost host;
        auto game = ComputerGame(host);
        ASSERT_NE(game, nullptr);
        host.game = game.get();
        game->NextPlayer();
        for (const auto& player : game->players) {
            const TLeader& leader = *player->candidate;
            const std::set<std::string>& spent = host.spentOn[leader.party->id];
            SCOPED_TRACE(leader.party->id + " seed " + std::to_string(seed));
            for (const char* category : {"Ads - Create", "Ads - Run", "Transfer Funds"})
                EXPECT_EQ(spent.count(category), 1u) << category;
            EXPECT_GT(player->fundsRaised, leader.startingFunds * 0.5);
            // The money is spent by election day, without running deep into debt.
            EXPECT_GT(leader.funds, -0.1 * leader.startingFunds);
            EXPECT_LT(leader.funds, 0.25 * leader.startingFunds);
        }
    }
}

TEST(Campaign, TheSameSeedPlaysTheSameCampaign)
{
    TScopedRecordingSink sink;
    TTempFolder folder;
    TStringList saved[2];
    for (int run = 0; run < 2; ++run) {
        Randomize(77);
        TRecordingHost host;
        auto game = ComputerGame(host);
        ASSERT_NE(game, nullptr);
        game->NextPlayer();
        game->SaveGame(saved[run], folder / ("run" + std::to_string(run) + ".sav"));
    }
    EXPECT_EQ(saved[0].Lines(), saved[1].Lines());
}

}  // namespace
