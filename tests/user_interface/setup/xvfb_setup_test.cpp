/** @file Starts Xvfb and runs the set-up walk under it; skipped where Xvfb is not installed. */
#include <filesystem>
#include <string>

#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QThread>

#include <gtest/gtest.h>

TEST(UnderXvfb, StartScreenToTheFirstTurnWithTwoPeopleAndOneComputer)
{
    const QString xvfb = QStandardPaths::findExecutable("Xvfb");
    if (xvfb.isEmpty()) GTEST_SKIP() << "Xvfb is not installed (scripts/install-deps installs it); the walk needs a real X server";

    int display = 91;
    auto taken = [](int n) {
        return std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n)) ||
               std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock");
    };
    while (display < 250 && taken(display)) ++display;
    QProcess server;
    server.start(xvfb, {QString(":%1").arg(display), "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
    ASSERT_TRUE(server.waitForStarted(5000)) << "Xvfb did not start";
    const std::string socket = "/tmp/.X11-unix/X" + std::to_string(display);
    for (int i = 0; i < 100 && !std::filesystem::exists(socket); ++i) QThread::msleep(50);
    if (!std::filesystem::exists(socket)) {
        server.kill();
        server.waitForFinished(2000);
        GTEST_SKIP() << "Xvfb started but offered no display";
    }

    QProcess walk;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", QString(":%1").arg(display));
    environment.insert("QT_QPA_PLATFORM", "xcb");
    walk.setProcessEnvironment(environment);
    walk.setProcessChannelMode(QProcess::MergedChannels);
    walk.start(QString::fromStdString(HUSTINGS_XVFB_SETUP), {});
    const bool finished = walk.waitForFinished(90000);
    const std::string output = walk.readAll().toStdString();
    if (!finished) walk.kill();
    server.terminate();
    if (!server.waitForFinished(3000)) server.kill();

    ASSERT_TRUE(finished) << output;
    EXPECT_EQ(walk.exitCode(), 0) << output;
}
