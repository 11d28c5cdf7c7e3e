/** @file Files and folders: existence, creation, listing, safe resolution and atomic writes. */
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/**
 * Paths in the game's texts use "\"; every function here takes either separator and gives "/".
 * Folder results of ProgramFolder() end with "/".
 */
std::string NormalisePath(std::string_view path);
/** Joins a folder and a relative name with exactly one "/" between them. */
std::string PathJoin(std::string_view folder, std::string_view name);
/** The last component of a path. */
std::string ExtractFileName(std::string_view path);
/** Everything before the last component, with its trailing "/". */
std::string ExtractFilePath(std::string_view path);

bool FileExists(const std::string& path);
bool DirectoryExists(const std::string& path);
/** Creates one folder level; false when it cannot be made (or the parent is missing). */
bool CreateDir(const std::string& path);
bool DeleteFile(const std::string& path);

/** Names (not paths) of the sub-folders of a folder, "." and ".." left out, sorted without regard to case. */
std::vector<std::string> FindDirectories(const std::string& folder);
/** Names of the plain files of a folder, sorted without regard to case. */
std::vector<std::string> FindFiles(const std::string& folder);

/**
 * Resolves a relative name (components separated by "/" or "\") inside a folder, matching each
 * component without regard to case. Returns the existing path, or nullopt when the name is
 * absolute, holds "..", ":" or an empty component, or names nothing inside the folder.
 * A name from outside input therefore never leaves its folder.
 */
std::optional<std::string> ResolveInFolder(const std::string& folder, std::string_view relativeName);
/** True when a relative name stays inside its folder (no absolute path, "..", ":" or empty part). */
bool IsSafeRelativeName(std::string_view relativeName);

/** Why a file was not read. */
enum class TFileReadError { None, Missing, NotRegularFile, TooLarge, Unreadable };

/** The most bytes a file is read up to unless its reader allows more: far more than any scenario file holds. */
inline constexpr std::uintmax_t DefaultFileSizeLimit = std::uintmax_t{64} << 20;

/**
 * Reads a whole regular file's bytes (a link to one is followed). Nullopt when the file is
 * missing, is no regular file (a folder, a device, a pipe: never opened for reading, so nothing
 * blocks or runs without end), holds more than `sizeLimit` bytes, or fails on the way; `error`,
 * when given, then says which.
 */
std::optional<std::string> ReadFileBytes(const std::string& path, std::uintmax_t sizeLimit = DefaultFileSizeLimit,
                                         TFileReadError* error = nullptr);
/** What was wrong with the file, in words for a message ("the file is not a regular file"). */
std::string FileReadErrorText(TFileReadError error, std::uintmax_t sizeLimit = DefaultFileSizeLimit);
/**
 * Writes bytes through a temporary file beside the target and renames it over the target only
 * when the whole write succeeded. False (old file untouched) on failure, or when the folder
 * part is empty (nothing is ever written to the file-system root by accident).
 */
bool WriteFileAtomic(const std::string& path, std::string_view bytes);

/** One file of a set written together: where it goes and its whole bytes. */
struct TFileContents {
    std::string path;
    std::string bytes;
};
/**
 * Writes a set of files as WriteFileAtomic writes one: every file to a temporary file first, and
 * the renames over the old files only when all of them were written, each old file kept beside
 * until the whole set is in place. False on any failure, and then the previous set is exactly as
 * it was (a file that was not there is not there) with nothing left beside it.
 */
bool WriteFilesAtomic(const std::vector<TFileContents>& files);

/** The steps of a set's write, per file: its temporary file, keeping its old file, the rename. */
enum class TFileWriteStep { Write, Keep, Replace };
/** Asked before each step of each file; false makes that step fail. For tests of failures. */
using TFileWriteProbe = std::function<bool(TFileWriteStep step, const std::string& path)>;
/** Installs a probe (none: every step goes ahead) and returns the one before. */
TFileWriteProbe SetFileWriteProbe(TFileWriteProbe probe);

/** The folder of the running program, ending with "/" (or the override). */
std::string ProgramFolder();
/** Tests and tools point the program folder elsewhere; an empty text restores the default. */
void SetProgramFolder(const std::string& folder);

/**
 * The user's documents folder (the desktop's documents location, else the home folder), without
 * a trailing "/"; the empty text when there is none.
 */
std::string DocumentsFolder();
/** Tests point the documents folder elsewhere; nullopt restores the default, "" means none. */
void SetDocumentsFolder(std::optional<std::string> folder);

/**
 * An exclusive lock of a lock file, held for as long as the object lives, so that two copies of
 * the program that read, change and write the same file take turns instead of writing over each
 * other's change. It waits while another holds the lock. The lock file is made when missing and
 * left in place (removing it would let a third copy lock a new file while the first holds the old
 * one); the lock ends with its holder, however that ends. Within one process only one lock of a
 * file may be held at a time: a second would wait for the first.
 */
class TFileLock {
public:
    explicit TFileLock(const std::string& lockFileName);
    ~TFileLock();
    TFileLock(const TFileLock&) = delete;
    TFileLock& operator=(const TFileLock&) = delete;

    /** False when the lock file could not be made or locked (a folder that cannot be written, say). */
    bool Locked() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};
