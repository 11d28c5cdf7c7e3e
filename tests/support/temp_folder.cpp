/** @file The tests' temporary folders. */
#include "support/temp_folder.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace fs = std::filesystem;

TTempFolder::TTempFolder()
{
    // mkdtemp replaces the six X characters in place, so it needs a writable string, and the name
    // is read back from that same buffer.
    std::string pattern = (fs::temp_directory_path() / "hustings-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
    path_ = pattern;
}

TTempFolder::~TTempFolder()
{
    // With an error code, a failed removal is dropped instead of throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

std::string TTempFolder::operator/(std::string_view relative) const
{
    return path_ + "/" + std::string(relative);
}

std::string TTempFolder::Write(std::string_view relative, std::string_view contents) const
{
    // The path must be relative: joining an absolute one would discard the temporary folder.
    const fs::path file = fs::path(path_) / std::string(relative);
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
    if (!out) throw std::runtime_error("cannot write " + file.string());
    return file.string();
}

std::string TTempFolder::MakeDir(std::string_view relative) const
{
    const fs::path folder = fs::path(path_) / std::string(relative);
    fs::create_directories(folder);
    return folder.string();
}

std::string TTempFolder::CopyTree(const std::string& source, std::string_view relative) const
{
    const fs::path target = fs::path(path_) / std::string(relative);
    fs::create_directories(target);
    // Because the target already exists, the contents of the source land directly in it, without
    // an extra level. Files already there are replaced, so copies can be layered.
    fs::copy(source, target, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    return target.string();
}
