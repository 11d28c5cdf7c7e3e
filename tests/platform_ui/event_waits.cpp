/** @file Event-loop waits for the window tests. */
#include "event_waits.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QObject>
#include <QTimer>

void ProcessPendingEvents()
{
    // A show posts a layout request, which posts an update, and so on: a few rounds drain them.
    for (int round = 0; round < 8; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

bool ProcessEventsUntil(const std::function<bool()>& condition, int deadlineMilliseconds)
{
    if (condition()) return true;
    // The loop sleeps between events; a short timer wakes it to look at the condition again.
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        if (condition() || clock.elapsed() >= deadlineMilliseconds) loop.quit();
    });
    look.start(2);
    loop.exec();
    return condition();
}
