/** @file A set of files written on a thread of its own. */
#include "platform/ui/background_write.h"

#include <atomic>
#include <exception>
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
    /** Run by the writing thread alone until `ended`; then the context's thread lets it go. */
    std::function<bool()> work;
};

void TBackgroundWrite::Tell(std::shared_ptr<TState> state)
{
    if (!state->ended.load(std::memory_order_acquire) || state->told) return;
    // Told before the call: what it shows may run the event loop, which must not tell it again.
    state->told = true;
    state->work = nullptr;
    const std::function<void(bool)> tell = state->tell;
    if (tell) tell(state->written);
}

TBackgroundWrite::TBackgroundWrite(QObject* context) : context_(context) {}

TBackgroundWrite::~TBackgroundWrite()
{
    if (thread_.joinable()) thread_.join();
    if (state_) {
        state_->tell = nullptr;
        state_->work = nullptr;
    }
}

void TBackgroundWrite::Start(std::vector<TFileContents> files, std::function<void(bool written)> tell)
{
    Start([files = std::move(files)] { return WriteFilesAtomic(files); }, std::move(tell));
}

void TBackgroundWrite::Start(std::function<bool()> work, std::function<void(bool written)> tell)
{
    // One set at a time, in order: a later set may replace the same files.
    Wait();
    auto state = std::make_shared<TState>();
    state->tell = std::move(tell);
    state->work = std::move(work);
    state_ = state;
    thread_ = std::thread([state, context = context_] {
        try {
            state->written = state->work();
        } catch (const std::exception&) {
            // A set that could not be made is not written, and told as such.
            state->written = false;
        }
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
