/** @file Sounds through QSoundEffect. */
#include "platform/ui/sound.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include <QCoreApplication>
#include <QAudioDevice>
#include <QEventLoop>
#include <QMediaDevices>
#include <QPointer>
#include <QSoundEffect>
#include <QString>
#include <QTimer>
#include <QUrl>

#include "platform/files.h"

namespace {

// Plays one sound at a time through a replaceable player, and works out file paths and WAV lengths
// for it. SoundPlayer creates the desktop player on demand; its Start stops the old sound,
// resolves the path, plays, and for a waiting call runs a local event loop bounded by
// WavDurationMs. SoundPath and WavDurationMs need no player. This helper joins four little-endian
// bytes, and its caller must make sure that at + 3 lies inside the string.
std::uint32_t Read32(const std::string& b, std::size_t at)
{
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24);
}

class TDesktopSoundPlayer : public TSoundPlayer {
public:
    void Play(const std::string& fileName, bool wait) override { Start(fileName, wait, 1); }
    void PlayLooping(const std::string& fileName) override { Start(fileName, false, QSoundEffect::Infinite); }

private:
    void Start(const std::string& fileName, bool wait, int loops)
    {
        // Stopping comes before the checks, so a request for a missing file still silences the
        // previous sound.
        Stop();
        const std::string path = SoundPath(fileName);
        // The order matters: the audio device is queried only once an application object is known
        // to exist.
        if (!FileExists(path) || !QCoreApplication::instance() || !HasOutput()) return;
        // The effect belongs to the application object, so it goes before the application does.
        if (!effect_) effect_ = new QSoundEffect(QCoreApplication::instance());
        effect_->setSource(QUrl::fromLocalFile(QString::fromStdString(path)));
        effect_->setLoopCount(loops);
        effect_->play();
        if (!wait) return;
        const int length = WavDurationMs(path);
        if (length <= 0) return;
        // Wait for the end, but never longer than the sound lasts: without an audio device the
        // effect may never report anything. User input waits meanwhile, as with a blocking player.
        QEventLoop loop;
        // The loop is the context object of the timer and of both connections, so they end with it
        // and cannot fire after this call returns.
        QTimer::singleShot(length, &loop, &QEventLoop::quit);
        QObject::connect(effect_.data(), &QSoundEffect::playingChanged, &loop, [&loop, this] {
            // playingChanged also fires when playback starts, so the state is checked before
            // leaving the loop.
            if (!effect_ || !effect_->isPlaying()) loop.quit();
        });
        QObject::connect(effect_.data(), &QSoundEffect::statusChanged, &loop, [&loop, this] {
            if (!effect_ || effect_->status() == QSoundEffect::Error) loop.quit();
        });
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }

public:
    void Stop() override
    {
        if (effect_) effect_->stop();
    }

    void FinishLoading()
    {
        // Only an effect still loading is waited for; the first status change or 2000 ms ends the
        // wait, whichever comes first.
        if (!effect_ || effect_->status() != QSoundEffect::Loading) return;
        QEventLoop loop;
        QTimer::singleShot(2000, &loop, &QEventLoop::quit);
        QObject::connect(effect_.data(), &QSoundEffect::statusChanged, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }

private:
    /**
     * Whether the desktop has somewhere to play a sound. Without one the game is silent and never
     * waits for a sound to end: the effect would only time out. Asked once, at the first sound.
     */
    bool HasOutput()
    {
        // An empty optional means not asked yet, which keeps a stored "no" from being asked again.
        if (!hasOutput_) hasOutput_ = !QMediaDevices::defaultAudioOutput().isNull();
        return *hasOutput_;
    }

    // Becomes null when the application object deletes the effect, so later calls see that it is
    // gone instead of using a dangling pointer.
    QPointer<QSoundEffect> effect_;
    std::optional<bool> hasOutput_;
};

std::unique_ptr<TSoundPlayer>& Current()
{
    static std::unique_ptr<TSoundPlayer> player;
    return player;
}

}  // namespace

TSoundPlayer& SoundPlayer()
{
    // Also runs after a null player was installed, which is how the desktop player comes back. The
    // reference lasts only as long as that player is kept.
    if (!Current()) Current() = std::make_unique<TDesktopSoundPlayer>();
    return *Current();
}

void FinishSoundLoading()
{
    // Looks at Current() directly so that no player is created just to finish loading; the cast
    // gives null for an empty slot or another kind of player.
    if (auto* desktop = dynamic_cast<TDesktopSoundPlayer*>(Current().get())) desktop->FinishLoading();
}

std::unique_ptr<TSoundPlayer> SetSoundPlayer(std::unique_ptr<TSoundPlayer> player)
{
    std::unique_ptr<TSoundPlayer> previous = std::move(Current());
    Current() = std::move(player);
    return previous;
}

std::string SoundPath(const std::string& fileName)
{
    const std::string name = NormalisePath(fileName);
    if (!name.empty() && name.front() == '/') return name;
    std::string relative = name;
    // "./a/b.wav" becomes "a/b.wav" before it is looked up in the program's folder.
    if (relative.rfind("./", 0) == 0) relative = relative.substr(2);
    const auto found = ResolveInFolder(ProgramFolder(), relative);
    // A name that cannot be resolved still yields a path, which the FileExists check in Start then
    // turns into silence.
    return found ? *found : PathJoin(ProgramFolder(), relative);
}

int WavDurationMs(const std::string& path)
{
    const auto bytes = ReadFileBytes(path);
    if (!bytes || bytes->size() < 12 || bytes->compare(0, 4, "RIFF") != 0 || bytes->compare(8, 4, "WAVE") != 0) {
        return 0;
    }
    const std::string& b = *bytes;
    std::uint32_t byteRate = 0;
    std::size_t at = 12;
    while (at + 8 <= b.size()) {
        const std::string id = b.substr(at, 4);
        const std::uint32_t size = Read32(b, at + 4);
        // The byte rate sits 8 bytes into the "fmt " body, hence the need for 12 body bytes.
        if (id == "fmt " && at + 8 + 12 <= b.size()) byteRate = Read32(b, at + 8 + 8);
        if (id == "data") {
            if (byteRate == 0) return 0;
            // A data size larger than the file is cut to the bytes present. The 64-bit type keeps
            // the multiplication by 1000 from overflowing: 88200 bytes at 44100 per second give
            // 2000 ms.
            const std::uint64_t available = std::min<std::uint64_t>(size, b.size() - (at + 8));
            return static_cast<int>(available * 1000 / byteRate);
        }
        // Chunk bodies are padded to an even length: a size of 5 moves on by 8 + 5 + 1 = 14 bytes.
        at += 8 + size + (size & 1);
    }
    return 0;
}
