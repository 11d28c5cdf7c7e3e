/** @file Playing the program's sound files. */
#include "user_interface/kit/sound_files.h"

#include "platform/ui/sound.h"

// Maps the flag bits onto the player: looping needs both 8 and 1, so 8 alone plays once and waits.
void PlaySoundFile(const std::string& fileName, int flags, bool enabled)
{
    if (!enabled) return;
    if ((flags & sndLoop) != 0 && (flags & sndAsync) != 0) SoundPlayer().PlayLooping(fileName);
    else SoundPlayer().Play(fileName, (flags & sndAsync) == 0);
}
