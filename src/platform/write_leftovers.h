/** @file Writes that stop part-way: what they leave beside their files, when it goes, and a stop they never make. */
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// A set written whole (WriteFilesAtomic) removes what stopped writes of its files left beside
// them, once stale (RemoveWriteLeftovers). A write probe (SetFileWriteProbe) that throws stops
// the write at that step as a killed program would: nothing is put back or removed, and the
// exception goes on to the caller, so tests see what such a stop leaves.

/**
 * The longest file name the file systems the game writes to hold. The temporary and kept names
 * of a write ("<name>.tmp-XXXXXX", "<name>.keep-XXXXXX") fit it: a name too long for that is cut,
 * at a character, and tagged with a digest of the whole, so every name that can be written can be
 * written over.
 */
inline constexpr std::size_t LongestFileName = 255;

/**
 * The temporary and kept files that stopped writes of `path` left beside it, of any age: only
 * names of the writer's own pattern for that file (its name, cut as the writer cuts it, then
 * ".tmp-" or ".keep-" and six letters or digits).
 */
std::vector<std::string> FindWriteLeftovers(const std::string& path);
/** True when a file name is of the writer's temporary pattern (kept: of its kept pattern). */
bool IsWriteLeftoverName(std::string_view name, bool* kept = nullptr);
/** The name before a leftover's ".tmp-XXXXXX" or ".keep-XXXXXX": its file's, maybe cut. */
std::string WriteLeftoverStem(std::string_view name);
/** The stem a file's leftovers (kept: its kept files) begin with: its name, or cut to fit. */
std::string WriteLeftoverStemOf(std::string_view fileName, bool kept);
/** True when a stem is a long file's name cut to fit ("~" and eight hex digits of the whole name end it). */
bool IsCutWriteLeftoverStem(std::string_view stem);

/**
 * How long a leftover must have stood unchanged (its status change time: a kept file is a new
 * link to an old file) before it is taken for one of a write that stopped. A write renames or
 * removes its files within the seconds a save takes; one untouched for minutes has no writer.
 */
std::chrono::seconds LeftoverWriteAge();
/** Tests set the age (0: every leftover counts); returns the one before. */
std::chrono::seconds SetLeftoverWriteAge(std::chrono::seconds age);
/** True when the file at `path` has stood unchanged for LeftoverWriteAge. */
bool IsStaleLeftover(const std::string& path);
/**
 * Removes the leftovers of `path` (FindWriteLeftovers) that are stale. A set that is written
 * whole does this for each of its files, since then nothing of theirs is needed any more.
 */
void RemoveWriteLeftovers(const std::string& path);

/** Which file is at a path and how it stood: a file renamed over it or written since differs. */
struct TFileStamp {
    unsigned long long device = 0;
    unsigned long long inode = 0;
    long long size = 0;
    long long changedNanoseconds = 0;
    bool operator==(const TFileStamp&) const = default;
};
/** The stamp of the file at a path (links not followed); a stamp of all zeros when there is none. */
TFileStamp FileStamp(const std::string& path);

/**
 * For the program's start: a write that passes the file-size limit fails as on a full disk
 * instead of ending the program in the middle of a save.
 */
void IgnoreFileSizeLimitSignal();
