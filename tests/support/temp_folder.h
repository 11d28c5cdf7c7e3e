/** @file A temporary folder that a test fills and that is removed with it. */
#pragma once

#include <string>
#include <string_view>

class TTempFolder {
public:
    TTempFolder();
    ~TTempFolder();
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;

    /** The folder, without a trailing "/". */
    const std::string& Path() const { return path_; }
    /** Path() + "/" + relative. */
    std::string operator/(std::string_view relative) const;
    /** Writes a file (creating its folders) and returns its path. */
    std::string Write(std::string_view relative, std::string_view contents) const;
    /** Creates a folder (and its parents) and returns its path. */
    std::string MakeDir(std::string_view relative) const;
    /** Copies a folder tree into the temporary folder under `relative`. */
    std::string CopyTree(const std::string& source, std::string_view relative) const;

private:
    std::string path_;
};
