/** @file A set of files written on a thread of its own, its result told on the window's thread. */
#pragma once

#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "platform/files.h"

class QObject;

/**
 * Writes one set of files at a time (WriteFilesAtomic) on a thread of its own, so the window's
 * thread does not wait for the disk. Whether the set was written is told once, on the thread of
 * the context object: by its event loop once the write has ended, or by Wait, whichever comes
 * first.
 */
class TBackgroundWrite {
public:
    explicit TBackgroundWrite(QObject* context);
    /** Waits for the write under way; its result is not told any more. */
    ~TBackgroundWrite();
    TBackgroundWrite(const TBackgroundWrite&) = delete;
    TBackgroundWrite& operator=(const TBackgroundWrite&) = delete;

    /** Starts writing the set once the write under way has ended and been told. */
    void Start(std::vector<TFileContents> files, std::function<void(bool written)> tell);
    /**
     * The same for a set whose last bytes are still to be made: `work` makes and writes it on the
     * thread and says whether it was written. The work itself (and what it holds) is let go of on
     * the context's thread, once its result is told.
     */
    void Start(std::function<bool()> work, std::function<void(bool written)> tell);
    /** Waits for the write under way and tells its result when that has not been told yet. */
    void Wait();
    /** A write has been started and has not ended. */
    bool Busy() const;

private:
    struct TState;
    static void Tell(std::shared_ptr<TState> state);

    QObject* context_;
    std::shared_ptr<TState> state_;
    std::thread thread_;
};
