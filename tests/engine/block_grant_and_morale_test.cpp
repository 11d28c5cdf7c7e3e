/** @file The convention's block-grant question and the daily morale bonus, on the minimal scenario. */
#include <gtest/gtest.h>

#include "data/activities/hq.h"
#include "data/entities/leader.h"
#include "data/entities/party.h"
#include "data/entities/player.h"
#include "data/entities/political_unit.h"
#include "support/scenario_folder.h"

namespace {

// Each test gets a newly created game with its first day set up. The fixture owns the game, and
// the player pointer is valid only as long as that game.
class EngineServices : public ::testing::Test {
protected:
    void SetUp() override
    {
        game = scenario.Create();
        ASSERT_NE(game, nullptr);
        game->SetupFirstDay();
        player = game->getPlayer(0);
        ASSERT_NE(player, nullptr);
    }

    TScopedRecordingSink sink;
    TScenarioFolder scenario;
    std::unique_ptr<TGameXml> game;
    TPlayer* player = nullptr;
};

// The comparison is strict: 500 against 500 is not worth more, 501 is. A missing leader gives
// false.
TEST_F(EngineServices, TheBlockGrantMustBeatTheProjectedFunds)
{
    TLeader* leader = player->candidate.get();
    TParty* party = leader->party;
    // Without background fundraising the projection is the funds given.
    leader->mayFundraise = false;
    const struct {
        double grant;
        double funds;
        bool worthMore;
    } cases[] = {{0, 0, false}, {0, -100, false}, {500, 500, false}, {501, 500, true}, {400, 500, false}};
    for (const auto& c : cases) {
        party->blockGrant = c.grant;
        EXPECT_EQ(game->IsBlockGrantWorthMore(leader, party, c.funds), c.worthMore) << c.grant << " vs " << c.funds;
    }
    EXPECT_FALSE(game->IsBlockGrantWorthMore(nullptr, party, 0));
}

// Halving cuts towards zero on both sides: 7 gives 3.5 and so 3, while -7 gives -3 and not -4.
TEST_F(EngineServices, MoraleBonusIsHalfTheNationalMomentumTruncated)
{
    TLeader* leader = player->candidate.get();
    const struct {
        double momentum;
        int bonus;
    } cases[] = {{7.0, 3}, {-7.0, -3}, {1.5, 0}, {10.0, 5}};
    for (const auto& c : cases) {
        // Every seat gets the same momentum, so the national figure equals it however the seats
        // are weighted.
        for (int k = 0; k < game->root->GetLeafUnitCount(); ++k)
            game->root->GetLeafUnit(k)->issues->SetLocalMomentum(leader, c.momentum);
        game->SetHqSupportLevel();
        EXPECT_EQ(player->headquarters->moraleBonus, c.bonus) << c.momentum;
    }
    player->outOfRace = true;
    // The last row left a bonus of 5, so a 9 that survives shows that a player out of the race is
    // skipped.
    player->headquarters->moraleBonus = 9;
    game->SetHqSupportLevel();
    EXPECT_EQ(player->headquarters->moraleBonus, 9);
}

}  // namespace
