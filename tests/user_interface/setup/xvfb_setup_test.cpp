/** @file Starts Xvfb and runs the set-up walk under it; skipped where Xvfb is not installed. */
#include <string>


#include <gtest/gtest.h>

#include "virtual_display.h"

TEST(UnderXvfb, StartScreenToTheFirstTurnWithTwoPeopleAndOneComputer)
{
    const TVirtualDisplay display(1024, 768);
    if (!display.Ready()) GTEST_SKIP() << display.Problem() << "; the walk needs a real X server";

    const TVirtualDisplay::TRun walk = display.Run(HUSTINGS_XVFB_SETUP, 90000);
    ASSERT_TRUE(walk.finished) << walk.output;
    EXPECT_EQ(walk.exitCode, 0) << walk.output;
}
