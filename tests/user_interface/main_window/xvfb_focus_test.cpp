/**
 * @file Starts Xvfb (no window manager) and runs the keyboard check after a screen closes;
 * skipped where Xvfb or xdotool is missing.
 */
#include <string>

#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>

#include <gtest/gtest.h>

#include "virtual_display.h"

TEST(UnderXvfb, AfterAScreenClosesTheMainWindowHasTheKeysAndF1OpensTheHelp)
{
    if (QStandardPaths::findExecutable("xdotool").isEmpty()) GTEST_SKIP() << "xdotool is not installed";
    const TVirtualDisplay display(1024, 768);
    if (!display.Ready()) GTEST_SKIP() << display.Problem() << "; the check needs a real X server";

    QProcess check;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", QString::fromStdString(display.Name()));
    environment.insert("QT_QPA_PLATFORM", "xcb");
    check.setProcessEnvironment(environment);
    check.setProcessChannelMode(QProcess::MergedChannels);
    check.start(QString::fromStdString(HUSTINGS_XVFB_FOCUS), {});
    const bool finished = check.waitForFinished(60000);
    const std::string output = check.readAll().toStdString();
    if (!finished) check.kill();

    ASSERT_TRUE(finished) << output;
    EXPECT_EQ(check.exitCode(), 0) << output;
}
