/** @file Starts Xvfb and runs the drag check under it; skipped where Xvfb is not installed. */
#include <filesystem>
#include <string>

#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QThread>

#include <gtest/gtest.h>

TEST(UnderXvfb, ShapedWindowIsDraggedByItsStripAndMovesOnceOnRelease)
{
    const QString xvfb = QStandardPaths::findExecutable("Xvfb");
    if (xvfb.isEmpty()) GTEST_SKIP() << "Xvfb is not installed (scripts/install-deps installs it); the drag check needs a real X server";

    int display = 73;
    auto taken = [](int n) {
        return std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n)) ||
               std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock");
    };
    while (display < 200 && taken(display)) ++display;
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

    QProcess check;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", QString(":%1").arg(display));
    environment.insert("QT_QPA_PLATFORM", "xcb");
    check.setProcessEnvironment(environment);
    check.setProcessChannelMode(QProcess::MergedChannels);
    check.start(QString::fromStdString(HUSTINGS_XVFB_DRAG), {});
    const bool finished = check.waitForFinished(60000);
    const std::string output = check.readAll().toStdString();
    if (!finished) check.kill();
    server.terminate();
    if (!server.waitForFinished(3000)) server.kill();

    ASSERT_TRUE(finished) << output;
    EXPECT_EQ(check.exitCode(), 0) << output;
}
