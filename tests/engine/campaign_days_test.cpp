/** @file Whole days of the minimal scenario through the round: polls, money and regional values stay sound. */
#include <gtest/gtest.h>

#include "data/activities/hq.h"
#include "data/entities/election_event.h"
#include "data/entities/issue.h"
#include "data/entities/leader.h"
#include "data/entities/party.h"
#include "data/entities/player.h"
#include "data/entities/political_unit.h"
#include "support/scenario_folder.h"
#include "platform/random_source.h"

namespace {

// Runs 14 rounds with one human and one computer player and checks the ranges after each round, so
// a failure shows on the first day a value leaves its range.
TEST(CampaignDays, TwoWeeksKeepEveryValueInItsRangeAndTheHistoriesTheirLength)
{
    // Keeps the messages raised while the scenario is created, so a failed creation can print the
    // first one.
    TScopedRecordingSink sink;
    TScenarioFolder scenario;
    auto game = scenario.Create();
    ASSERT_NE(game, nullptr) << (sink->messages.empty() ? "" : sink->messages.front().text);
    // Seeded before the first day is set up, so that the setup and all rounds draw from the same
    // repeatable sequence.
    Randomize(7);
    game->SetupFirstDay();
    TPlayer* human = game->getPlayer(0);
    TPlayer* computer = game->getPlayer(1);
    // The controllers decide how much poll history is kept: the human's grows by one entry a day,
    // the computer's stays at two or fewer.
    human->controller = TController::Human;
    computer->controller = TController::Computer;
    // Work in progress everywhere, so the tasks and upkeep have something to do.
    for (const auto& player : game->players) {
        player->candidate->strengthUpgrades[0] = {true, 2, 0};
        for (int k = 0; k < game->root->GetLeafUnitCount(); ++k) {
            TOnBallot* entry = game->GetOnBallot(player.get(), game->root->GetLeafUnit(k));
            if (!entry) continue;
            entry->groundOperation = true;
            entry->strengthUpgrade = true;
            entry->pollingSetUp = true;
            entry->strength = 2;
        }
    }

    // Both starting values are taken after the setup, so the checks measure only what the rounds
    // add.
    const double commandStrength = human->candidate->command_strength;
    const std::size_t humanHistory = human->generalPollHistory.size();
    for (int day = 1; day <= 14; ++day) {
        game->ProcessEndOfRoundServer();
        EXPECT_EQ(human->generalPollHistory.size(), humanHistory + static_cast<std::size_t>(day));
        EXPECT_LE(computer->generalPollHistory.size(), 2u);
        for (int k = 0; k < game->root->GetLeafUnitCount(); ++k) {
            TPoliticalUnit* leaf = game->root->GetLeafUnit(k);
            for (const auto& entry : leaf->issues->entries) {
                // The small tolerance lets a weight that rounding has pushed just under 1 pass;
                // the upper bound has none.
                EXPECT_GE(entry->weight, 1.0 - 1e-9);
                EXPECT_LE(entry->weight, 4.0);
                EXPECT_GE(entry->levelProgress, 0.0);
                EXPECT_LE(entry->levelProgress, 100.0);
                for (const auto& player : game->players) {
                    const double m = entry->GetLeaderMomentum(player->candidate.get());
                    EXPECT_GE(m, -2.0);
                    EXPECT_LE(m, 2.0);
                }
            }
            for (const auto& player : game->players)
                if (const TOnBallot* entry = game->GetOnBallot(player.get(), leaf)) {
                    EXPECT_LE(entry->groundLevel, 5);
                }
        }
    }
    // The weekly public poll came twice in two weeks, after the first day's.
    EXPECT_EQ(game->pollHistory.size(), 3u);
    // The upgrade put in progress above must have paid off within the two weeks.
    EXPECT_GT(human->candidate->command_strength, commandStrength);
    // Footsoldiers take two days and one more to rise, once; the polling set up became active.
    for (int k = 0; k < game->root->GetLeafUnitCount(); ++k) {
        TOnBallot* entry = game->GetOnBallot(human, game->root->GetLeafUnit(k));
        ASSERT_NE(entry, nullptr);
        // A level of exactly 1 after 14 days shows that the order was carried out once and then
        // cleared, not repeated every few days.
        EXPECT_EQ(entry->groundLevel, 1);
        EXPECT_FALSE(entry->groundOperation);
        EXPECT_TRUE(entry->pollingActive);
    }
}

}  // namespace
