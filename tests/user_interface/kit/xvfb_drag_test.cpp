/** @file Starts Xvfb and runs the drag check under it; skipped where Xvfb is not installed. */
#include <string>


#include <gtest/gtest.h>

#include "virtual_display.h"

TEST(UnderXvfb, ShapedWindowIsDraggedByItsStripAndMovesOnceOnRelease)
{
    const TVirtualDisplay display(1024, 768);
    if (!display.Ready()) GTEST_SKIP() << display.Problem() << "; the drag check needs a real X server";

    const TVirtualDisplay::TRun check = display.Run(HUSTINGS_XVFB_DRAG, 60000);
    ASSERT_TRUE(check.finished) << check.output;
    EXPECT_EQ(check.exitCode, 0) << check.output;
}
