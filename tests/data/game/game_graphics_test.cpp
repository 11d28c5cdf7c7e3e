/** @file The players' graphics strip and drawing one player's graphic. */
#include <gtest/gtest.h>

#include "data/entities/leader.h"
#include "data/entities/party.h"
#include "data/entities/player.h"
#include "helpers/number_helpers.h"
#include "support/scenario_folder.h"

namespace {

// Checks how a game turns candidate portraits and party colours into player graphics. The fixture
// writes two plain portraits, one red and one white, builds a game from them and prepares a green
// 60 by 60 target, so a sampled colour tells whether a pixel came from a portrait, a flag or the
// untouched background. The tests read the game's strip directly, or let the game draw on the
// target and then sample it.
class PlayerGraphics : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The pictures have to exist before Create, since the strip already shows their colours
        // when it returns.
        scenario.Picture("party_images/candidates/reed_small.bmp", 32, 32, Qt::red);
        scenario.Picture("party_images/candidates/vale_small.bmp", 32, 32, Qt::white);
        game = scenario.Create();
        ASSERT_NE(game, nullptr);
        target = QImage(60, 60, QImage::Format_RGB32);
        target.fill(Qt::green);
    }

    // Red sits in the low byte of the result: Qt::red reads back as 0x0000FF.
    static int At(const QImage& image, int x, int y) { return ColourOfPixel(image, x, y); }

    TScopedRecordingSink sink;
    TScenarioFolder scenario;
    std::unique_ptr<TGameXml> game;
    QImage target;
};

TEST_F(PlayerGraphics, StripHoldsFiveBandsOfOneCellPerPlayer)
{
    // Two players: 2 x (17 + 75 + 32 + 101 + 17) wide, as high as a party picture.
    EXPECT_EQ(game->bitmap.width(), 484);
    EXPECT_EQ(game->bitmap.height(), 101);
    // The second player's small portrait starts at 2 x 17 + 2 x 75 + 32.
    EXPECT_EQ(At(game->bitmap, 216, 0), 0x0000FF);
    EXPECT_EQ(At(game->bitmap, 215, 0), 0xFFFFFF);
}

TEST_F(PlayerGraphics, CopiesACellWithOrWithoutWhite)
{
    game->DrawPlayerGraphicSimple(TPlayerGraphic::SmallPortrait, game->getPlayer(1), target, 10, 10, false);
    EXPECT_EQ(At(target, 10, 10), 0x0000FF);
    // A 32-pixel cell drawn at 10 covers 10 to 41, so 42 is still background.
    EXPECT_EQ(At(target, 41, 41), 0x0000FF);
    EXPECT_EQ(At(target, 42, 42), 0x00FF00);
    // Player 0's portrait is all white, so with true the red of the earlier copy stays visible.
    game->DrawPlayerGraphicSimple(TPlayerGraphic::SmallPortrait, game->getPlayer(0), target, 10, 10, true);
    EXPECT_EQ(At(target, 20, 20), 0x0000FF);  // white is not copied
    game->DrawPlayerGraphicSimple(TPlayerGraphic::SmallPortrait, game->getPlayer(0), target, 10, 10, false);
    EXPECT_EQ(At(target, 20, 20), 0xFFFFFF);
}

TEST_F(PlayerGraphics, DrawnFlagsInThePartysColourAndAPole)
{
    const TPlayer* player = game->getPlayer(1);
    game->DrawPlayerGraphic(TPlayerGraphic::LeaderFlag, player, target, 0, 0, true, true);
    // A party with one candidate in the race flies its own medium colour.
    const int flag = player->candidate->party->mediumColour;
    EXPECT_EQ(At(target, 8, 5), flag);
    EXPECT_EQ(At(target, 8, 0), static_cast<int>(AdjustColour(static_cast<TColor>(flag), false, 100)));
    EXPECT_EQ(At(target, 17, 10), 0x808080);
    EXPECT_EQ(At(target, 18, 10), 0xFFFFFF);

    // Without this the leader flag would still be there, and the last check needs bare background
    // at (2, 2).
    target.fill(Qt::green);
    game->DrawPlayerGraphic(TPlayerGraphic::ViceLeaderFlag, player, target, 0, 0, true, true);
    EXPECT_EQ(At(target, 8, 8), flag);
    EXPECT_EQ(At(target, 16, 2), static_cast<int>(AdjustColour(static_cast<TColor>(flag), false, 100)));
    EXPECT_EQ(At(target, 2, 2), 0x00FF00);
}

TEST_F(PlayerGraphics, AnUnknownKindIsReportedAndDrawsNothing)
{
    game->DrawPlayerGraphicSimple(static_cast<TPlayerGraphic>(5), game->getPlayer(0), target, 0, 0, false);
    ASSERT_EQ(sink->messages.size(), 1u);
    EXPECT_EQ(sink->messages[0].text, "error in TGameXml::DrawPlayerGraphic");
    EXPECT_EQ(At(target, 0, 0), 0x00FF00);
}

}  // namespace
