/** @file Recording stand-ins for the sound player and the web opener. */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/sound.h"
#include "platform/ui/web.h"

/* Records requests to play sounds and open addresses without carrying them out. A scoped recorder
   installs itself in place of the current object, keeps what the install function returns, and
   puts that back when the scope ends. Tests read the recorded lists through its arrow operator. */
struct TPlayedSound {
    std::string fileName;
    bool wait;
    bool looping = false;
};

class TRecordingSoundPlayer : public TSoundPlayer {
public:
    void Play(const std::string& fileName, bool wait) override { played.push_back({fileName, wait}); }
    /* Looping sounds join the same list with wait false, so the order among all sounds is kept. */
    void PlayLooping(const std::string& fileName) override { played.push_back({fileName, false, true}); }
    void Stop() override { ++stops; }
    std::vector<TPlayedSound> played;
    int stops = 0;
};

class TRecordingWebOpener : public TWebOpener {
public:
    bool Open(const std::string& address) override
    {
        /* Recorded before the answer is given, so refused addresses are listed too. */
        opened.push_back(address);
        return accepts;
    }
    std::vector<std::string> opened;
    /** False: as a desktop without a browser, every address is refused. */
    bool accepts = true;
};

/** Installs a recorder for one scope. */
template <typename Recorder, typename Base, std::unique_ptr<Base> (*Install)(std::unique_ptr<Base>)>
class TScopedRecorder {
public:
    TScopedRecorder()
    {
        auto recorder = std::make_unique<Recorder>();
        /* The plain pointer is taken before the move, which empties the unique_ptr; it is valid
           only while the recorder stays installed. */
        recorder_ = recorder.get();
        previous_ = Install(std::move(recorder));
    }
    /* Nested scopes must end in reverse order, or an outer one would replace the inner recorder
       too early. */
    ~TScopedRecorder() { Install(std::move(previous_)); }
    TScopedRecorder(const TScopedRecorder&) = delete;
    TScopedRecorder& operator=(const TScopedRecorder&) = delete;
    Recorder* operator->() const { return recorder_; }

private:
    Recorder* recorder_;
    std::unique_ptr<Base> previous_;
};

using TScopedSoundRecorder = TScopedRecorder<TRecordingSoundPlayer, TSoundPlayer, &SetSoundPlayer>;
using TScopedWebRecorder = TScopedRecorder<TRecordingWebOpener, TWebOpener, &SetWebOpener>;
