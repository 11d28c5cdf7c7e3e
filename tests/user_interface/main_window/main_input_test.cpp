/**
 * @file Clicks on the map: the hit test on regions, borders and the sea, selection, the second click
 * that asks for the region or strategy screen, redraws that keep the selection, the view buttons.
 */
#include <gtest/gtest.h>

#include "main_screen_fixture.h"
#include "user_interface/main_window/main_input.h"

// A null result covers three different cases, a border pixel, the sea and a point outside the
// picture, so callers can't tell them apart.
TEST_F(MainScreenTest, HitTestFindsTheRegionUnderThePoint)
{
    EXPECT_EQ(HitTestMap(baseMap, world.root, 70, 70), world.north);
    EXPECT_EQ(HitTestMap(baseMap, world.root, 225, 30), world.north) << "North's second island";
    EXPECT_EQ(HitTestMap(baseMap, world.root, 30, 230), world.south);
    EXPECT_EQ(HitTestMap(baseMap, world.root, 150, 150), r2);
    EXPECT_EQ(HitTestMap(baseMap, world.root, 20, 50), nullptr) << "a border";
    EXPECT_EQ(HitTestMap(baseMap, world.root, 300, 300), nullptr) << "the sea";
    EXPECT_EQ(HitTestMap(baseMap, world.root, 0, 0), nullptr);
    EXPECT_EQ(HitTestMap(baseMap, world.root, -5, 600), nullptr) << "outside the picture";
}

TEST_F(MainScreenTest, ClicksSelectAndSecondClicksAskForAScreen)
{
    TBitmap picture;
    // Cleared first, so that the true value below can only come from this click.
    state.regionChanged = false;
    TMapClickResult click = MapImageMouseUp(state, baseMap, picture, drawer, 70, 70);
    EXPECT_EQ(state.selectedRegion, world.north);
    EXPECT_TRUE(state.regionChanged);
    EXPECT_FALSE(click.secondClick);
    EXPECT_EQ(click.screen, TMapScreen::None);
    EXPECT_EQ(click.mapHint, MapHintRegion);

    // North has two constituencies: the strategy screen; R2 has one: the region screen; South none.
    state.regionChanged = false;
    // This point is on North's other island, not where the first click fell: a second click is
    // judged by the region hit, not by the same spot. The selection does not move, so
    // regionChanged has to stay false.
    click = MapImageMouseUp(state, baseMap, picture, drawer, 200, 100);
    EXPECT_TRUE(click.secondClick);
    EXPECT_EQ(click.screen, TMapScreen::Strategy);
    EXPECT_FALSE(state.regionChanged);
    // The result of this click is dropped because it only moves the selection from North to R2.
    // Without it the next click would merely select R2 and ask for no screen.
    MapImageMouseUp(state, baseMap, picture, drawer, 190, 190);
    EXPECT_EQ(MapImageMouseUp(state, baseMap, picture, drawer, 190, 190).screen, TMapScreen::Region);
    MapImageMouseUp(state, baseMap, picture, drawer, 70, 190);
    click = MapImageMouseUp(state, baseMap, picture, drawer, 70, 190);
    // secondClick and screen are separate answers: a second click on a region without a screen
    // still counts as one.
    EXPECT_TRUE(click.secondClick);
    EXPECT_EQ(click.screen, TMapScreen::None);

    // A click by the program on the selected region is never a second click.
    EXPECT_EQ(MapImageMouseUp(state, baseMap, picture, drawer, 70, 190, true).screen, TMapScreen::None);
}

TEST_F(MainScreenTest, ABorderOrTheSeaSelectsTheNationOnACleanMap)
{
    TBitmap picture;
    MapImageMouseUp(state, baseMap, picture, drawer, 70, 70);
    for (const auto& [x, y] : {std::pair{20, 60}, std::pair{400, 300}}) {
        // Set again in each round, because the first round leaves the root selected and the second
        // would then pass even if the click did nothing.
        state.selectedRegion = world.north;
        const TMapClickResult click = MapImageMouseUp(state, baseMap, picture, drawer, x, y);
        EXPECT_EQ(click.hit, nullptr);
        EXPECT_EQ(state.selectedRegion, world.root);
        EXPECT_EQ(click.mapHint, MapHintNation);
        // Every third pixel in each direction is sampled, and the ASSERT ends the test at the
        // first red one.
        for (int py = 0; py < picture.Height(); py += 3)
            for (int px = 0; px < picture.Width(); px += 3) ASSERT_NE(picture.Pixel(px, py), clRed) << px << "," << py;
    }
}

TEST_F(MainScreenTest, RedrawKeepsTheSelectionAndOpensNothing)
{
    TBitmap picture;
    MapImageMouseUp(state, baseMap, picture, drawer, 150, 150);
    ASSERT_EQ(state.selectedRegion, r2);
    // R2 is selected already, so a redraw handled as an ordinary click on it would count as a
    // second click and ask for the region screen.
    const TMapClickResult redraw = RedrawMap(state, baseMap, picture, drawer);
    EXPECT_EQ(state.selectedRegion, r2);
    EXPECT_EQ(redraw.screen, TMapScreen::None);
    EXPECT_FALSE(redraw.secondClick);

    state.selectedRegion = world.root;
    RedrawMap(state, baseMap, picture, drawer);
    EXPECT_EQ(state.selectedRegion, world.root) << "(0, 0) lies in the sea";
}

TEST(MainInput, MapRectangleIsStrict)
{
    // The limits themselves lie outside: 21 and 522 fail, which leaves columns 22 to 521, 500 in
    // all, and row 421 fails while 420 passes.
    EXPECT_FALSE(IsPointInMap(21, 100));
    EXPECT_TRUE(IsPointInMap(22, 100));
    EXPECT_TRUE(IsPointInMap(521, 420));
    EXPECT_FALSE(IsPointInMap(522, 420));
    EXPECT_FALSE(IsPointInMap(100, 421));
}

TEST(MainInput, ViewButtonsSwitchOnAndBackToNormal)
{
    TMainScreenState state;
    ToggleViewingMode(state, TViewingMode::Ads);
    EXPECT_EQ(state.viewingMode, TViewingMode::Ads);
    ToggleViewingMode(state, TViewingMode::Momentum);
    EXPECT_EQ(state.viewingMode, TViewingMode::Momentum);
    ToggleViewingMode(state, TViewingMode::Momentum);
    EXPECT_EQ(state.viewingMode, TViewingMode::Normal);
    ToggleViewingMode(state, TViewingMode::Ballot);
    ToggleViewingMode(state, TViewingMode::Normal);
    EXPECT_EQ(state.viewingMode, TViewingMode::Normal);

    // One step moves by four rows, so two steps reach row 8. The poll mode decides which of the
    // two offsets moves, and the other keeps its place.
    ScrollPollRows(state, true);
    ScrollPollRows(state, true);
    EXPECT_EQ(state.firstPartyRow, 8);
    state.pollMode = TPollView::Primaries;
    ScrollPollRows(state, true);
    EXPECT_EQ(state.firstCandidateRow, 4);
    EXPECT_EQ(state.firstPartyRow, 8);
}
