/** @file Starts Xvfb and runs the set-up walk under it; skipped where Xvfb is not installed. */
#include <string>

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>

#include <gtest/gtest.h>

TEST(UnderXvfb, StartScreenToTheFirstTurnWithTwoPeopleAndOneComputer)
{
    const QString xvfb = QStandardPaths::findExecutable("Xvfb");
    if (xvfb.isEmpty()) GTEST_SKIP() << "Xvfb is not installed (scripts/install-deps installs it); the walk needs a real X server";

    // Xvfb picks a free display itself and writes its number, so parallel runs never collide.
    QProcess server;
    server.start(xvfb, {"-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
    ASSERT_TRUE(server.waitForStarted(5000)) << "Xvfb did not start";
    QByteArray number;
    for (int i = 0; i < 100 && !number.contains('\n'); ++i) {
        server.waitForReadyRead(100);
        number += server.readAllStandardOutput();
    }
    bool read = false;
    const int display = number.trimmed().toInt(&read);
    if (!read) {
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
