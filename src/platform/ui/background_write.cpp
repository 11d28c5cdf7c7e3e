/** @file A set of files written on a thread of its own. */
#include "platform/ui/background_write.h"

#include <atomic>
#include <utility>

#include <QMetaObject>
#include <QObject>

struct TBackgroundWrite::TState {
    /** Set by the writing thread once `written` holds the result. */
    std::atomic<bool> ended{false};
    bool written = false;
    /** The rest belongs to the context's thread. */
    bool told = false;
    std::function<void(bool)> tell;
};

void TBackgroundWrite::Tell(std::shared_ptr<TState> state)
{
    if (!state->ended.load(std::memory_order_acquire) || state->told) return;
    // Told before the call: what it shows may run the event loop, which must not tell it again.
    state->told = true;
    const std::function<void(bool)> tell = state->tell;
    if (tell) tell(state->written);
}

TBackgroundWrite::TBackgroundWrite(QObject* context) : context_(context) {}

TBackgroundWrite::~TBackgroundWrite()
{
    if (thread_.joinable()) thread_.join();
    if (state_) state_->tell = nullptr;
}

void TBackgroundWrite::Start(std::vector<TFileContents> files, std::function<void(bool written)> tell)
{
    // One set at a time, in order: a later set may replace the same files.
    Wait();
    auto state = std::make_shared<TState>();
    state->tell = std::move(tell);
    state_ = state;
    thread_ = std::thread([state, context = context_, files = std::move(files)] {
        state->written = WriteFilesAtomic(files);
        state->ended.store(true, std::memory_order_release);
        // The context outlives the thread (its owner waits for it); an event still queued when
        // the context goes is dropped with it.
        QMetaObject::invokeMethod(context, [state] { Tell(state); }, Qt::QueuedConnection);
    });
}

void TBackgroundWrite::Wait()
{
    if (thread_.joinable()) thread_.join();
    if (state_) Tell(state_);
}

bool TBackgroundWrite::Busy() const
{
    return state_ && !state_->ended.load(std::memory_order_acquire);
}
