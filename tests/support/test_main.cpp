/** @file The one main of every test executable. */
#include <cstdlib>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Window tests paint offscreen; set it before anything can create a Qt application, so
    // test discovery works without a display as well.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
