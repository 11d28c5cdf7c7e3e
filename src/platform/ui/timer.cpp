/** @file Timers. */
#include "platform/ui/timer.h"

#include <QTimer>

// Wraps a QTimer that runs only while enabled_ is set and interval_ is above 0; both setters go
// through Apply, and OnTimer is looked up at each tick, so it may be assigned later.
TTimer::TTimer() : timer_(std::make_unique<QTimer>())
{
    QObject::connect(timer_.get(), &QTimer::timeout, [this] {
        if (enabled_ && interval_ > 0 && OnTimer) OnTimer();
    });
}

TTimer::~TTimer() = default;

void TTimer::SetEnabled(bool enabled)
{
    if (enabled == enabled_) return;
    enabled_ = enabled;
    Apply();
}

void TTimer::SetInterval(int milliseconds)
{
    if (milliseconds == interval_) return;
    interval_ = milliseconds < 0 ? 0 : milliseconds;
    Apply();
}

void TTimer::Apply()
{
    if (enabled_ && interval_ > 0) {
        timer_->start(interval_);
    } else {
        timer_->stop();
    }
}
