/** @file Playing the program's sound files. */
#pragma once

#include <string>

/** Sound flags: 0 waits for the end, 1 plays in the background, 8 (with 1) repeats until the next sound. */
inline constexpr int sndSync = 0;
inline constexpr int sndAsync = 1;
inline constexpr int sndLoop = 8;
/** Plays a sound file (relative to the program's folder) when enabled. */
void PlaySoundFile(const std::string& fileName, int flags, bool enabled);
