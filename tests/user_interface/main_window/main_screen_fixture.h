/**
 * @file The main screen's small game: the shared test world's nation (North with leaves N1 and N2,
 * and the leaf South) plus a region R2 with one leaf L4 whose race is off-year, on a synthetic map of
 * black-bordered boxes in a white sea; North is two islands.
 */
#pragma once

#include <gtest/gtest.h>

#include "data/entities/poll_data.h"
#include "support/test_world.h"
#include "user_interface/kit/map_drawer.h"
#include "user_interface/kit/main_screen_state.h"

inline constexpr TColor BlueLight = 0x9999FF, BlueMedium = 0x0000CC, BlueDark = 0x000066;
inline constexpr TColor RedLight = 0xFFBBBB, RedMedium = 0xCC0000, RedDark = 0x660000;

class MainScreenTest : public ::testing::Test {
protected:
    MainScreenTest();

    /** Committed voters of Ann and Bob in a leaf (every other block removed first). */
    void Vote(TPoliticalUnit* leaf, double annVotes, double bobVotes);
    /** Counts every race and takes the result as each player's general poll (one more history entry). */
    void TakePoll();
    /** A fresh copy of the base map with the regions filled and the overlays drawn. */
    TBitmap DrawnMap(TViewingMode viewingMode);

    TTestWorld world;
    TPoliticalUnit* r2 = nullptr;
    TPoliticalUnit* l4 = nullptr;
    TBitmap baseMap;
    TMainScreenState state;
    main_map drawer{&state};
};
