/** @file Starts Xvfb and runs the set-up walk under it; skipped where Xvfb is not installed. */
#include <string>

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

#include <gtest/gtest.h>

#include "virtual_display.h"

TEST(UnderXvfb, StartScreenToTheFirstTurnWithTwoPeopleAndOneComputer)
{
    const TVirtualDisplay display(1024, 768);
    if (!display.Ready()) GTEST_SKIP() << display.Problem() << "; the walk needs a real X server";

    QProcess walk;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", QString::fromStdString(display.Name()));
    environment.insert("QT_QPA_PLATFORM", "xcb");
    walk.setProcessEnvironment(environment);
    walk.setProcessChannelMode(QProcess::MergedChannels);
    walk.start(QString::fromStdString(HUSTINGS_XVFB_SETUP), {});
    const bool finished = walk.waitForFinished(90000);
    const std::string output = walk.readAll().toStdString();
    if (!finished) walk.kill();

    ASSERT_TRUE(finished) << output;
    EXPECT_EQ(walk.exitCode(), 0) << output;
}
