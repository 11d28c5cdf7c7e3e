/** @file Sounds: one channel, a new sound stops the one playing; silent without a file or a device. */
#pragma once

#include <memory>
#include <string>

/** Plays sound files. The user interface uses the desktop's; tests install a recorder. */
class TSoundPlayer {
public:
    virtual ~TSoundPlayer() = default;
    /**
     * Plays a WAV file (a name relative to the program's folder, or a full path). With `wait`
     * set the call returns when the sound ends, but never later than the sound's length.
     */
    virtual void Play(const std::string& fileName, bool wait) = 0;
    /** Plays a WAV file in the background over and over, until the next sound or Stop. */
    virtual void PlayLooping(const std::string& fileName) { Play(fileName, false); }
    virtual void Stop() = 0;
};

/** The current player. */
TSoundPlayer& SoundPlayer();
/** Installs a player (null restores the desktop's) and returns the previous one. */
std::unique_ptr<TSoundPlayer> SetSoundPlayer(std::unique_ptr<TSoundPlayer> player);

/**
 * Lets a sound that is still being read finish loading. Called before the application goes:
 * the multimedia library's sample loader must be idle when the program exits, or the exit
 * can deadlock waiting for it.
 */
void FinishSoundLoading();

/** The length of a WAV file in milliseconds from its header; 0 when it is not a readable WAV. */
int WavDurationMs(const std::string& path);
/** A sound's name as a path: relative names are taken from the program's folder. */
std::string SoundPath(const std::string& fileName);
