/** @file Timers on the user-interface thread; they fire inside modal windows too. */
#pragma once

#include <functional>
#include <memory>

class QTimer;

/**
 * The class library's timer: Interval in milliseconds (1000 by default), Enabled, OnTimer.
 * An interval of 0 means paused while Enabled stays set; changing the interval of a running
 * timer starts its count again.
 */
class TTimer {
public:
    TTimer();
    ~TTimer();
    TTimer(const TTimer&) = delete;
    TTimer& operator=(const TTimer&) = delete;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    int Interval() const { return interval_; }
    void SetInterval(int milliseconds);

    std::function<void()> OnTimer;

private:
    void Apply();

    std::unique_ptr<QTimer> timer_;
    bool enabled_ = false;
    int interval_ = 1000;
};
