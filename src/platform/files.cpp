/** @file Files and folders over std::filesystem; the documents folder through QtCore. */
#include "platform/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <filesystem>
#include <limits>
#include <mutex>

#include <QStandardPaths>
#include <QString>

#include "platform/text.h"
#include "platform/write_leftovers.h"

namespace fs = std::filesystem;

namespace {

std::optional<std::string>& ProgramFolderOverride()
{
    static std::optional<std::string> folder;
    return folder;
}

std::optional<std::string>& DocumentsFolderOverride()
{
    static std::optional<std::string> folder;
    return folder;
}

void SortByName(std::vector<std::string>& names)
{
    std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const int c = CompareText(a, b);
        return c != 0 ? c < 0 : a < b;
    });
}

std::vector<std::string> ListFolder(const std::string& folder, bool directories)
{
    std::vector<std::string> names;
    std::error_code ec;
    fs::directory_iterator it(NormalisePath(folder), ec);
    if (ec) return names;
    for (const fs::directory_entry& entry : it) {
        std::error_code typeError;
        const bool isDirectory = entry.is_directory(typeError);
        if (typeError) continue;
        if (isDirectory == directories && (directories || entry.is_regular_file(typeError)))
            names.push_back(entry.path().filename().string());
    }
    SortByName(names);
    return names;
}

}  // namespace

std::string NormalisePath(std::string_view path)
{
    std::string result(path);
    std::replace(result.begin(), result.end(), '\\', '/');
    return result;
}

std::string PathJoin(std::string_view folder, std::string_view name)
{
    std::string left = NormalisePath(folder);
    std::string right = NormalisePath(name);
    while (!left.empty() && left.back() == '/' && left.size() > 1) left.pop_back();
    std::size_t start = 0;
    while (start < right.size() && right[start] == '/') ++start;
    right.erase(0, start);
    if (left.empty()) return right;
    if (left == "/") return "/" + right;
    return right.empty() ? left : left + "/" + right;
}

std::string ExtractFileName(std::string_view path)
{
    const std::string p = NormalisePath(path);
    const std::size_t slash = p.rfind('/');
    return slash == std::string::npos ? p : p.substr(slash + 1);
}

std::string ExtractFilePath(std::string_view path)
{
    const std::string p = NormalisePath(path);
    const std::size_t slash = p.rfind('/');
    return slash == std::string::npos ? std::string() : p.substr(0, slash + 1);
}

bool FileExists(const std::string& path)
{
    std::error_code ec;
    return fs::is_regular_file(NormalisePath(path), ec);
}

bool DirectoryExists(const std::string& path)
{
    std::error_code ec;
    return !path.empty() && fs::is_directory(NormalisePath(path), ec);
}

bool CreateDir(const std::string& path)
{
    if (path.empty()) return false;
    std::error_code ec;
    return fs::create_directory(NormalisePath(path), ec) && !ec;
}

bool DeleteFile(const std::string& path)
{
    std::error_code ec;
    return fs::remove(NormalisePath(path), ec) && !ec;
}

std::vector<std::string> FindDirectories(const std::string& folder)
{
    return ListFolder(folder, true);
}

std::vector<std::string> FindFiles(const std::string& folder)
{
    return ListFolder(folder, false);
}

bool IsSafeRelativeName(std::string_view relativeName)
{
    const std::string name = NormalisePath(relativeName);
    if (name.empty() || name[0] == '/' || name.find(':') != std::string::npos) return false;
    for (const std::string& part : SplitText(name, '/'))
        if (part.empty() || part == "." || part == "..") return false;
    return true;
}

std::optional<std::string> ResolveInFolder(const std::string& folder, std::string_view relativeName)
{
    if (!IsSafeRelativeName(relativeName) || folder.empty()) return std::nullopt;
    std::string current = NormalisePath(folder);
    while (current.size() > 1 && current.back() == '/') current.pop_back();
    const std::vector<std::string> parts = SplitText(NormalisePath(relativeName), '/');
    for (std::size_t k = 0; k < parts.size(); ++k) {
        const bool last = k + 1 == parts.size();
        const std::string exact = current + "/" + parts[k];
        std::error_code ec;
        if (fs::exists(exact, ec) && (last || fs::is_directory(exact, ec))) {
            current = exact;
            continue;
        }
        std::optional<std::string> match;
        fs::directory_iterator it(current, ec);
        if (ec) return std::nullopt;
        std::vector<std::string> candidates;
        for (const fs::directory_entry& entry : it) {
            const std::string entryName = entry.path().filename().string();
            if (SameText(entryName, parts[k]) && (last || entry.is_directory(ec))) candidates.push_back(entryName);
        }
        if (candidates.empty()) return std::nullopt;
        SortByName(candidates);  // several spellings: take a fixed one
        current += "/" + candidates.front();
    }
    return current;
}

namespace {

/** Closes a file descriptor when it goes. */
struct TFileDescriptor {
    int fd;
    ~TFileDescriptor()
    {
        if (fd >= 0) ::close(fd);
    }
};

bool IsRegularWithin(const struct stat& info, std::uintmax_t sizeLimit, TFileReadError& error)
{
    if (!S_ISREG(info.st_mode)) error = TFileReadError::NotRegularFile;
    else if (static_cast<std::uintmax_t>(info.st_size) > sizeLimit) error = TFileReadError::TooLarge;
    else return true;
    return false;
}

std::optional<std::string> ReadRegularFile(const std::string& path, std::uintmax_t sizeLimit, TFileReadError& error)
{
    // The kind is checked before the file is opened: opening a pipe to read waits for a writer.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        error = errno == ENOENT || errno == ENOTDIR ? TFileReadError::Missing : TFileReadError::Unreadable;
        return std::nullopt;
    }
    if (!IsRegularWithin(info, sizeLimit, error)) return std::nullopt;
    // Whatever is there by the time it is opened is checked again, and without waiting.
    const TFileDescriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    if (file.fd < 0) {
        error = errno == ENOENT ? TFileReadError::Missing : TFileReadError::Unreadable;
        return std::nullopt;
    }
    if (::fstat(file.fd, &info) != 0) {
        error = TFileReadError::Unreadable;
        return std::nullopt;
    }
    if (!IsRegularWithin(info, sizeLimit, error)) return std::nullopt;
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    // Read in large blocks (a saved game runs to tens of megabytes); a file that grows while it
    // is read stops at the limit.
    char block[1 << 16];
    for (;;) {
        const ssize_t n = ::read(file.fd, block, sizeof block);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            error = TFileReadError::Unreadable;
            return std::nullopt;
        }
        if (bytes.size() + static_cast<std::size_t>(n) > sizeLimit) {
            error = TFileReadError::TooLarge;
            return std::nullopt;
        }
        bytes.append(block, static_cast<std::size_t>(n));
    }
    return bytes;
}

}  // namespace

std::optional<std::string> ReadFileBytes(const std::string& path, std::uintmax_t sizeLimit, TFileReadError* error)
{
    TFileReadError found = TFileReadError::None;
    std::optional<std::string> bytes = ReadRegularFile(NormalisePath(path), sizeLimit, found);
    if (error) *error = found;
    return bytes;
}

std::string FileReadErrorText(TFileReadError error, std::uintmax_t sizeLimit)
{
    switch (error) {
    case TFileReadError::None: return "the file was read";
    case TFileReadError::Missing: return "the file is missing";
    case TFileReadError::NotRegularFile: return "the file is not a regular file";
    case TFileReadError::TooLarge: {
        constexpr std::uintmax_t megabyte = std::uintmax_t{1} << 20;
        const std::string limit = sizeLimit % megabyte == 0 ? std::to_string(sizeLimit / megabyte) + " MB"
                                                            : std::to_string(sizeLimit) + " bytes";
        return "the file is larger than " + limit + ", more than such a file can hold";
    }
    case TFileReadError::Unreadable: break;
    }
    return "the file cannot be read";
}

void IgnoreFileSizeLimitSignal()
{
    // Ignored, the limit makes write() fail with EFBIG, which the writer refuses like a full disk.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGXFSZ, &ignore, nullptr);
}

namespace {

constexpr std::string_view TemporaryMark = ".tmp-";
constexpr std::string_view KeptMark = ".keep-";
/** The letters mkstemp puts in place of "XXXXXX". */
constexpr std::size_t RandomLetters = 6;

/** The text cut to at most `room` bytes, never inside a UTF-8 character. */
std::string CutAtCharacter(std::string_view text, std::size_t room)
{
    if (text.size() <= room) return std::string(text);
    std::size_t cut = room;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return std::string(text.substr(0, cut));
}

/** What a cut stem ends with: "~" and eight hex digits of the whole name. */
constexpr std::size_t CutTagSize = 9;

/**
 * A file's name as it begins its leftovers of that mark: the name itself when the whole fits,
 * else the name cut to fit with a tag of the whole name, so two long names that begin alike keep
 * leftovers of their own.
 */
std::string StemFor(std::string_view fileName, std::string_view mark)
{
    const std::size_t room = LongestFileName - mark.size() - RandomLetters;
    if (fileName.size() <= room) return std::string(fileName);
    std::uint32_t hash = 2166136261u;
    for (char c : fileName) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    constexpr char digits[] = "0123456789abcdef";
    std::string tag = "~";
    for (int shift = 28; shift >= 0; shift -= 4) tag += digits[(hash >> shift) & 15];
    return CutAtCharacter(fileName, room - CutTagSize) + tag;
}

/** The mkstemp template of a leftover of the target (a temporary or a kept file). */
std::string LeftoverTemplate(const std::string& target, std::string_view mark)
{
    return ExtractFilePath(target) + StemFor(ExtractFileName(target), mark) + std::string(mark) +
           std::string(RandomLetters, 'X');
}

/** The mark a leftover's name ends with (with its six letters), or none. */
std::optional<std::string_view> LeftoverMarkOf(std::string_view name)
{
    if (name.size() < RandomLetters) return std::nullopt;
    const std::string_view letters = name.substr(name.size() - RandomLetters);
    for (char c : letters)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return std::nullopt;
    const std::string_view rest = name.substr(0, name.size() - RandomLetters);
    for (std::string_view mark : {TemporaryMark, KeptMark})
        if (rest.size() > mark.size() && rest.ends_with(mark)) return mark;
    return std::nullopt;
}

/** The plain files of a folder, by name, not following links. */
std::vector<std::string> PlainFilesOf(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code ec;
    fs::directory_iterator it(folder.empty() ? std::string(".") : folder, ec);
    if (ec) return names;
    for (const fs::directory_entry& entry : it) {
        std::error_code typeError;
        if (entry.is_regular_file(typeError) && !entry.is_symlink(typeError))
            names.push_back(entry.path().filename().string());
    }
    return names;
}

/** The leftovers of the named files among a folder's files, as paths. */
std::vector<std::string> LeftoversAmong(const std::string& folder, const std::vector<std::string>& present,
                                        const std::vector<std::string>& fileNames)
{
    std::vector<std::string> found;
    for (const std::string& name : present) {
        const std::optional<std::string_view> mark = LeftoverMarkOf(name);
        if (!mark) continue;
        const std::string_view stem = std::string_view(name).substr(0, name.size() - RandomLetters - mark->size());
        for (const std::string& file : fileNames) {
            if (StemFor(file, *mark) != stem) continue;
            found.push_back(folder + name);
            break;
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

std::atomic<long long>& LeftoverAgeSeconds()
{
    static std::atomic<long long> seconds{10 * 60};
    return seconds;
}

/** Removes the stale leftovers of a set's files, reading each folder once. */
void RemoveLeftoversOf(const std::vector<std::string>& paths)
{
    std::vector<std::string> folders;
    for (const std::string& path : paths)
        if (std::find(folders.begin(), folders.end(), ExtractFilePath(path)) == folders.end())
            folders.push_back(ExtractFilePath(path));
    for (const std::string& folder : folders) {
        std::vector<std::string> names;
        for (const std::string& path : paths)
            if (ExtractFilePath(path) == folder) names.push_back(ExtractFileName(path));
        for (const std::string& leftover : LeftoversAmong(folder, PlainFilesOf(folder), names))
            if (IsStaleLeftover(leftover)) ::unlink(leftover.c_str());
    }
}

}  // namespace

bool IsWriteLeftoverName(std::string_view name, bool* kept)
{
    const std::optional<std::string_view> mark = LeftoverMarkOf(name);
    if (kept) *kept = mark && *mark == KeptMark;
    return mark.has_value();
}

std::string WriteLeftoverStemOf(std::string_view fileName, bool kept)
{
    return StemFor(fileName, kept ? KeptMark : TemporaryMark);
}

bool IsCutWriteLeftoverStem(std::string_view stem)
{
    if (stem.size() < CutTagSize || stem[stem.size() - CutTagSize] != '~') return false;
    for (char c : stem.substr(stem.size() - CutTagSize + 1))
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::string WriteLeftoverStem(std::string_view name)
{
    const std::optional<std::string_view> mark = LeftoverMarkOf(name);
    if (!mark) return std::string();
    return std::string(name.substr(0, name.size() - RandomLetters - mark->size()));
}

std::vector<std::string> FindWriteLeftovers(const std::string& path)
{
    const std::string target = NormalisePath(path);
    const std::string folder = ExtractFilePath(target);
    return LeftoversAmong(folder, PlainFilesOf(folder), {ExtractFileName(target)});
}

std::chrono::seconds LeftoverWriteAge()
{
    return std::chrono::seconds(LeftoverAgeSeconds().load());
}

std::chrono::seconds SetLeftoverWriteAge(std::chrono::seconds age)
{
    return std::chrono::seconds(LeftoverAgeSeconds().exchange(age.count()));
}

bool IsStaleLeftover(const std::string& path)
{
    struct stat info {};
    if (::lstat(NormalisePath(path).c_str(), &info) != 0) return false;
    timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const long long changed = static_cast<long long>(info.st_ctim.tv_sec);
    return static_cast<long long>(now.tv_sec) - changed >= LeftoverAgeSeconds().load();
}

TFileStamp FileStamp(const std::string& path)
{
    struct stat info {};
    if (::lstat(NormalisePath(path).c_str(), &info) != 0) return TFileStamp{};
    return TFileStamp{static_cast<unsigned long long>(info.st_dev), static_cast<unsigned long long>(info.st_ino),
                      static_cast<long long>(info.st_size),
                      static_cast<long long>(info.st_ctim.tv_sec) * 1000000000LL + info.st_ctim.tv_nsec};
}

void RemoveWriteLeftovers(const std::string& path)
{
    RemoveLeftoversOf({NormalisePath(path)});
}

namespace {

/**
 * Writes bytes to a new file beside the target, named as its leftovers of that mark are; its
 * path, or nullopt (nothing left) on failure.
 */
std::optional<std::string> WriteBeside(const std::string& target, std::string_view bytes,
                                       std::string_view mark = TemporaryMark)
{
    const std::string folder = ExtractFilePath(target);
    // A path without a folder part means the caller's folder could not be had.
    if (folder.empty() || folder == "/" || ExtractFileName(target).empty()) return std::nullopt;
    std::string temp = LeftoverTemplate(target, mark);
    const int fd = mkstemp(temp.data());
    if (fd < 0) return std::nullopt;
    std::size_t written = 0;
    bool ok = true;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        // A full disk and a file-size limit (EFBIG) alike.
        if (n <= 0) {
            ok = false;
            break;
        }
        written += static_cast<std::size_t>(n);
    }
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    // mkstemp makes the file private; saved games and options are ordinary user files.
    ::chmod(temp.c_str(), 0644);
    if (!ok) {
        ::unlink(temp.c_str());
        return std::nullopt;
    }
    return temp;
}

}  // namespace

bool WriteFileAtomic(const std::string& path, std::string_view bytes)
{
    return WriteFilesAtomic({{path, std::string(bytes)}});
}

namespace {

TFileWriteProbe& WriteProbe()
{
    static TFileWriteProbe probe;
    return probe;
}

bool Allowed(TFileWriteStep step, const std::string& path)
{
    const TFileWriteProbe& probe = WriteProbe();
    return !probe || probe(step, path);
}

/**
 * A second name for the file as it is now, beside it, so a replaced set can be put back: a hard
 * link where the file system allows one, else a copy. None when the old file cannot be kept.
 */
std::optional<std::string> KeepBeside(const std::string& target)
{
    std::string name = LeftoverTemplate(target, KeptMark);
    const int fd = mkstemp(name.data());
    if (fd < 0) return std::nullopt;
    ::close(fd);
    ::unlink(name.c_str());
    if (::link(target.c_str(), name.c_str()) == 0) return name;
    // The file being replaced is kept whatever its size.
    const std::optional<std::string> bytes = ReadFileBytes(target, std::numeric_limits<std::uintmax_t>::max());
    if (!bytes) return std::nullopt;
    return WriteBeside(target, *bytes, KeptMark);
}

/** One file of a set on its way: its new bytes in a temporary file, its old file kept. */
struct TPendingFile {
    std::string target;
    std::string temp;
    std::optional<std::string> kept;
    bool existed = false;
    bool replaced = false;
};

/** Puts every old file back and removes what the write left beside them. */
void RollBack(std::vector<TPendingFile>& pending)
{
    for (TPendingFile& file : pending) {
        if (file.replaced) {
            if (file.kept) std::rename(file.kept->c_str(), file.target.c_str());
            else ::unlink(file.target.c_str());
        } else {
            if (!file.temp.empty()) ::unlink(file.temp.c_str());
            if (file.kept) ::unlink(file.kept->c_str());
        }
    }
}

}  // namespace

TFileWriteProbe SetFileWriteProbe(TFileWriteProbe probe)
{
    std::swap(WriteProbe(), probe);
    return probe;
}

bool WriteFilesAtomic(const std::vector<TFileContents>& files)
{
    std::vector<TPendingFile> pending;
    pending.reserve(files.size());
    for (const TFileContents& file : files) {
        TPendingFile& entry = pending.emplace_back();
        entry.target = NormalisePath(file.path);
        const std::optional<std::string> temp =
            Allowed(TFileWriteStep::Write, entry.target) ? WriteBeside(entry.target, file.bytes) : std::nullopt;
        if (!temp) {
            RollBack(pending);
            return false;
        }
        entry.temp = *temp;
    }
    // One rename is all or nothing by itself; a set of them can fail part-way, so each old file
    // is kept until the whole set is in place.
    if (pending.size() > 1) {
        for (TPendingFile& entry : pending) {
            struct stat info {};
            entry.existed = ::lstat(entry.target.c_str(), &info) == 0;
            if (!entry.existed) continue;
            if (Allowed(TFileWriteStep::Keep, entry.target)) entry.kept = KeepBeside(entry.target);
            if (!entry.kept) {
                RollBack(pending);
                return false;
            }
        }
    }
    for (TPendingFile& entry : pending) {
        if (!Allowed(TFileWriteStep::Replace, entry.target) ||
            std::rename(entry.temp.c_str(), entry.target.c_str()) != 0) {
            RollBack(pending);
            return false;
        }
        entry.replaced = true;
    }
    std::vector<std::string> targets;
    for (const TPendingFile& entry : pending) {
        if (entry.kept) ::unlink(entry.kept->c_str());
        targets.push_back(entry.target);
    }
    // The set is whole: what stopped writes of its files left is of no use any more.
    RemoveLeftoversOf(targets);
    return true;
}

std::string ProgramFolder()
{
    if (ProgramFolderOverride()) return *ProgramFolderOverride();
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return "./";
    return exe.parent_path().string() + "/";
}

void SetProgramFolder(const std::string& folder)
{
    if (folder.empty()) {
        ProgramFolderOverride().reset();
        return;
    }
    std::string normalised = NormalisePath(folder);
    if (normalised.back() != '/') normalised.push_back('/');
    ProgramFolderOverride() = normalised;
}

std::string DocumentsFolder()
{
    if (DocumentsFolderOverride()) return *DocumentsFolderOverride();
    const std::string documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString();
    if (DirectoryExists(documents)) return documents;
    const std::string home = QStandardPaths::writableLocation(QStandardPaths::HomeLocation).toStdString();
    if (DirectoryExists(home)) return home;
    return std::string();
}

void SetDocumentsFolder(std::optional<std::string> folder)
{
    DocumentsFolderOverride() = std::move(folder);
}

TFileLock::TFileLock(const std::string& lockFileName)
{
    if (lockFileName.empty()) return;
    const std::string path = NormalisePath(lockFileName);
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // A lock file that another user made and this one may only read still takes the lock.
    if (fd_ < 0) fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) return;
    int locked = -1;
    do {
        locked = ::flock(fd_, LOCK_EX);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

TFileLock::~TFileLock()
{
    // Closing the only descriptor of the lock file ends the lock.
    if (fd_ >= 0) ::close(fd_);
}
