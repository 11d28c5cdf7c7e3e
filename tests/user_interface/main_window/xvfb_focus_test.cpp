/**
 * @file Starts Xvfb (no window manager) and runs the keyboard check after a screen closes;
 * skipped where Xvfb or xdotool is missing.
 */
#include <string>

#include <QStandardPaths>

#include <gtest/gtest.h>

#include "virtual_display.h"

TEST(UnderXvfb, AfterAScreenClosesTheMainWindowHasTheKeysAndF1OpensTheHelp)
{
    if (QStandardPaths::findExecutable("xdotool").isEmpty()) GTEST_SKIP() << "xdotool is not installed";
    const TVirtualDisplay display(1024, 768);
    if (!display.Ready()) GTEST_SKIP() << display.Problem() << "; the check needs a real X server";

    const TVirtualDisplay::TRun check = display.Run(HUSTINGS_XVFB_FOCUS, 60000);
    ASSERT_TRUE(check.finished) << check.output;
    EXPECT_EQ(check.exitCode, 0) << check.output;
}
