/** @file Holding file writes at the disk, as a slow disk would, until a test lets them through. */
#pragma once

#include <condition_variable>
#include <mutex>

#include "platform/files.h"

/**
 * For one scope, every file write (WriteFileAtomic, WriteFilesAtomic) waits before it writes a
 * file until Release, from whatever thread it runs on. A write held past the deadline goes
 * through anyway, so a program that waits for its own write is slowed, never hung. The writes
 * must have ended before the scope does.
 */
class TScopedHeldWrites {
public:
    explicit TScopedHeldWrites(int deadlineSeconds = 10);
    ~TScopedHeldWrites();
    TScopedHeldWrites(const TScopedHeldWrites&) = delete;
    TScopedHeldWrites& operator=(const TScopedHeldWrites&) = delete;

    void Release();
    /** Files whose writing has begun (held or let through). */
    int Asked() const;
    /** Files held until the deadline instead of released. */
    int TimedOut() const;

private:
    mutable std::mutex mutex_;
    std::condition_variable released_;
    bool open_ = false;
    int asked_ = 0;
    int timedOut_ = 0;
    int deadlineSeconds_;
    TFileWriteProbe previous_;
};
