/** @file Xvfb started with -displayfd: it writes its display number once it takes connections. */
#include "virtual_display.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

// Each way out sets exactly one of the two strings: problem_ on a failure, name_ on success.
// Ready() only looks at name_, so it must stay empty until the display number is known.
TVirtualDisplay::TVirtualDisplay(int width, int height)
{
    const QString xvfb = QStandardPaths::findExecutable("Xvfb");
    if (xvfb.isEmpty()) {
        problem_ = "Xvfb is not installed (scripts/install-deps installs it)";
        return;
    }
    server_.start(xvfb, {"-displayfd", "1", "-screen", "0", QString("%1x%2x24").arg(width).arg(height), "-nolisten",
                         "tcp"});
    if (!server_.waitForStarted(10000)) {
        problem_ = "Xvfb did not start";
        return;
    }
    QByteArray number;
    const QDeadlineTimer deadline(30000);
    // The number can arrive in pieces, so output is gathered until its newline. The loop also ends
    // after 30 seconds in all, or when the server exits; the number then fails to parse if nothing
    // came.
    while (!number.contains('\n') && !deadline.hasExpired() && server_.state() == QProcess::Running) {
        server_.waitForReadyRead(static_cast<int>(deadline.remainingTime()));
        number += server_.readAllStandardOutput();
    }
    bool read = false;
    // "99\n" is trimmed to "99" and gives the name ":99".
    const int display = number.trimmed().toInt(&read);
    if (!read) {
        problem_ = "Xvfb started but offered no display";
        return;
    }
    name_ = ":" + std::to_string(display);
}

TVirtualDisplay::~TVirtualDisplay()
{
    if (server_.state() == QProcess::NotRunning) return;
    server_.terminate();
    if (!server_.waitForFinished(5000)) {
        server_.kill();
        server_.waitForFinished(5000);
    }
}

TVirtualDisplay::TRun TVirtualDisplay::Run(const std::string& program, int timeoutMs) const
{
    QProcess check;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", QString::fromStdString(name_));
    environment.insert("QT_QPA_PLATFORM", "xcb");
    check.setProcessEnvironment(environment);
    check.setProcessChannelMode(QProcess::MergedChannels);
    check.start(QString::fromStdString(program), {});
    TRun run;
    run.finished = check.waitForFinished(timeoutMs);
    // Output is read before the kill, so a run that timed out still shows how far it got. Its
    // exitCode means nothing then; look at finished first.
    run.output = check.readAll().toStdString();
    if (!run.finished) check.kill();
    run.exitCode = check.exitCode();
    return run;
}
