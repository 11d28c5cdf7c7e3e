/** @file Holding file writes until a test lets them through. */
#include "support/held_writes.h"

#include <chrono>

TScopedHeldWrites::TScopedHeldWrites(int deadlineSeconds) : deadlineSeconds_(deadlineSeconds)
{
    // The earlier probe is kept for the destructor and is not consulted while this one is
    // installed.
    previous_ = SetFileWriteProbe([this](TFileWriteStep step, const std::string&) {
        if (step != TFileWriteStep::Write) return true;
        std::unique_lock lock(mutex_);
        ++asked_;
        // Waiting gives up the mutex, so Asked and Release can run meanwhile. The result is false
        // only if the gate is still shut at the deadline.
        if (!released_.wait_for(lock, std::chrono::seconds(deadlineSeconds_), [this] { return open_; })) ++timedOut_;
        return true;
    });
}

TScopedHeldWrites::~TScopedHeldWrites()
{
    // Opening the gate first wakes held writes at once.
    Release();
    SetFileWriteProbe(std::move(previous_));
}

void TScopedHeldWrites::Release()
{
    {
        std::lock_guard lock(mutex_);
        open_ = true;
    }
    released_.notify_all();
}

int TScopedHeldWrites::Asked() const
{
    std::lock_guard lock(mutex_);
    return asked_;
}

int TScopedHeldWrites::TimedOut() const
{
    std::lock_guard lock(mutex_);
    return timedOut_;
}
