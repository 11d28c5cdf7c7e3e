/**
 * @file The main screen's small game: the data fixture's nation (R1 with leaves L1 and L2, and
 * the leaf L3) plus a region R2 with one leaf L4 whose race is off-year, on a synthetic map of
 * black-bordered boxes in a white sea; R1 is two islands.
 */
#pragma once

#include <gtest/gtest.h>

#include "data/entities/poll_data.h"
#include "support/game_fixture.h"
#include "user_interface/main_window/main_map_drawer.h"
#include "user_interface/main_window/main_screen_state.h"

inline constexpr TColor ALight = 0x9999FF, AMedium = 0x0000CC, ADark = 0x000066;
inline constexpr TColor BLight = 0xFFBBBB, BMedium = 0xCC0000, BDark = 0x660000;

class MainScreenTest : public ::testing::Test {
protected:
    MainScreenTest();

    /** Committed voters of A1 and B1 in a leaf (every other block removed first). */
    void Vote(TPoliticalUnit* leaf, double a, double b);
    /** Counts every race and takes the result as each player's general poll (one more history entry). */
    void TakePoll();
    /** A fresh copy of the base map with the regions filled and the overlays drawn. */
    TBitmap DrawnMap(int viewingMode);

    TGameFixture f;
    TPoliticalUnit* r2 = nullptr;
    TPoliticalUnit* l4 = nullptr;
    TBitmap baseMap;
    TMainScreenState state;
    main_map drawer{&state};
};
