/** @file Files and folders: paths, listing, names found without regard to case, whole reads, safe writes, redirected folders. */
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/write_leftovers.h"
#include "support/temp_folder.h"

TEST(Files, PathsUseForwardSlashes)
{
    EXPECT_EQ(NormalisePath("text\\specific\\x.txt"), "text/specific/x.txt");
    EXPECT_EQ(PathJoin("/a/b/", "\\c\\d"), "/a/b/c/d");
    EXPECT_EQ(PathJoin("/a", ""), "/a");
    EXPECT_EQ(ExtractFileName("/a/b/c.sav"), "c.sav");
    EXPECT_EQ(ExtractFilePath("/a/b/c.sav"), "/a/b/");
}

TEST(Files, FoldersAreCreatedOneLevelAndListedInNameOrder)
{
    TTempFolder folder;
    EXPECT_TRUE(CreateDir(folder / "one"));
    EXPECT_FALSE(CreateDir(folder / "two/three"));
    EXPECT_TRUE(DirectoryExists(folder / "one"));
    folder.MakeDir("Beta");
    folder.MakeDir("alpha");
    folder.Write("Gamma.txt", "x");
    EXPECT_EQ(FindDirectories(folder.Path()), (std::vector<std::string>{"alpha", "Beta", "one"}));
    EXPECT_EQ(FindFiles(folder.Path()), (std::vector<std::string>{"Gamma.txt"}));
    EXPECT_TRUE(FindDirectories(folder / "missing").empty());
}

TEST(Files, NamesFromOutsideResolveWithoutRegardToCaseAndStayInside)
{
    TTempFolder folder;
    folder.Write("scenario/Party_images/Candidates/Ann.bmp", "x");
    folder.Write("outside.txt", "x");
    const std::string scenario = folder / "scenario";
    EXPECT_EQ(ResolveInFolder(scenario, "party_images\\candidates\\ANN.BMP"),
              scenario + "/Party_images/Candidates/Ann.bmp");
    EXPECT_EQ(ResolveInFolder(scenario, "Party_images/Candidates/Ann.bmp"),
              scenario + "/Party_images/Candidates/Ann.bmp");
    for (const char* name : {"../outside.txt", "/etc/passwd", "..\\outside.txt", "a/../../outside.txt", "c:x", "",
                             "Party_images//Ann.bmp", "missing.bmp"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(ResolveInFolder(scenario, name).has_value());
    }
}

TEST(Files, FilesReadBackWholeWhateverTheirSize)
{
    TTempFolder folder;
    // Sizes about the reader's block of 64 KiB, with every byte value (a saved game is text, a picture is not).
    for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{65535}, std::size_t{65536},
                                   std::size_t{65537}, std::size_t{300001}}) {
        std::string bytes(size, '\0');
        for (std::size_t k = 0; k < size; ++k) bytes[k] = static_cast<char>((k * 7 + k / 256) % 256);
        const std::string path = folder / ("file" + std::to_string(size));
        ASSERT_TRUE(WriteFileAtomic(path, bytes));
        EXPECT_EQ(ReadFileBytes(path), bytes) << size;
    }
    EXPECT_FALSE(ReadFileBytes(folder / "missing").has_value());
    EXPECT_FALSE(ReadFileBytes(folder.Path()).has_value());
}

TEST(Files, OnlyRegularFilesAreReadAndOnlyUpToTheirLimit)
{
    TTempFolder folder;
    const std::string pipe = folder / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", folder / "endless");
    std::filesystem::create_symlink(pipe, folder / "link to pipe");
    const std::string ten = folder.Write("ten", "0123456789");
    std::filesystem::create_symlink(ten, folder / "link to ten");
    struct TCase {
        std::string path;
        std::uintmax_t limit;
        TFileReadError error;
    };
    const TCase cases[] = {
        {pipe, DefaultFileSizeLimit, TFileReadError::NotRegularFile},  // read without a writer, it would wait for ever
        {folder / "endless", DefaultFileSizeLimit, TFileReadError::NotRegularFile},  // it would never end
        {folder / "link to pipe", DefaultFileSizeLimit, TFileReadError::NotRegularFile},
        {folder.Path(), DefaultFileSizeLimit, TFileReadError::NotRegularFile},
        {folder / "missing", DefaultFileSizeLimit, TFileReadError::Missing},
        {ten, 9, TFileReadError::TooLarge},
        {ten, 10, TFileReadError::None},
        {folder / "link to ten", 10, TFileReadError::None},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.path + " up to " + std::to_string(c.limit));
        TFileReadError error = TFileReadError::Unreadable;
        const std::optional<std::string> bytes = ReadFileBytes(c.path, c.limit, &error);
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(bytes.has_value(), c.error == TFileReadError::None);
        EXPECT_EQ(bytes.value_or("0123456789"), "0123456789");
    }
    EXPECT_EQ(FileReadErrorText(TFileReadError::NotRegularFile), "the file is not a regular file");
    EXPECT_NE(FileReadErrorText(TFileReadError::TooLarge, DefaultFileSizeLimit).find("larger than 64 MB"), std::string::npos);

    // A file far larger than the limit is refused from its size alone (this one takes no room on disk).
    const std::string sparse = folder / "sparse";
    std::filesystem::resize_file(folder.Write("sparse", ""), DefaultFileSizeLimit + 1);
    TFileReadError error = TFileReadError::None;
    EXPECT_FALSE(ReadFileBytes(sparse, DefaultFileSizeLimit, &error).has_value());
    EXPECT_EQ(error, TFileReadError::TooLarge);
}

TEST(Files, AtomicWriteReplacesOnlyOnSuccess)
{
    TTempFolder folder;
    const std::string path = folder / "save.sav";
    ASSERT_TRUE(WriteFileAtomic(path, "first"));
    ASSERT_TRUE(WriteFileAtomic(path, "second"));
    EXPECT_EQ(ReadFileBytes(path), "second");
    EXPECT_EQ(FindFiles(folder.Path()).size(), 1u);  // no temporary file left behind
    EXPECT_FALSE(WriteFileAtomic(folder / "missing/save.sav", "x"));
    // A path whose folder could not be had is never written at the root.
    EXPECT_FALSE(WriteFileAtomic("/autosave.sav", "x"));
    EXPECT_FALSE(WriteFileAtomic("autosave.sav", "x"));
}

/** Makes one step of one file fail for as long as it is alive. */
class TFailingStep {
public:
    TFailingStep(TFileWriteStep step, std::string path)
        : previous_(SetFileWriteProbe([step, path](TFileWriteStep at, const std::string& target) {
              return !(at == step && target == path);
          }))
    {
    }
    ~TFailingStep() { SetFileWriteProbe(std::move(previous_)); }

private:
    TFileWriteProbe previous_;
};

TEST(Files, ASetThatFailsAnywhereLeavesThePreviousSetExactlyAsItWas)
{
    TTempFolder folder;
    const std::vector<std::string> names{"game.sav", "game_Ann.hst", "game_Bob.hst"};
    // The previous set: a main file and one history file; the new set adds a second history.
    const std::map<std::string, std::string> before{{"game.sav", "old game"}, {"game_Ann.hst", "old Ann"}};
    std::vector<TFileContents> set;
    for (const std::string& name : names) set.push_back({folder / name, "new " + name});
    auto restore = [&] {
        for (const std::string& name : FindFiles(folder.Path())) std::remove((folder / name).c_str());
        for (const auto& [name, bytes] : before) folder.Write(name, bytes);
    };
    auto current = [&] {
        std::map<std::string, std::string> files;
        for (const std::string& name : FindFiles(folder.Path()))
            files[name] = ReadFileBytes(folder / name).value_or("?");
        return files;
    };
    for (const TFileWriteStep step : {TFileWriteStep::Write, TFileWriteStep::Keep, TFileWriteStep::Replace}) {
        for (const std::string& name : names) {
            SCOPED_TRACE(name + " step " + std::to_string(static_cast<int>(step)));
            restore();
            const TFailingStep failing(step, folder / name);
            // A file that was not there has nothing to keep: that step cannot fail for it.
            const bool fails = !(step == TFileWriteStep::Keep && !before.count(name));
            EXPECT_EQ(WriteFilesAtomic(set), !fails);
            if (fails) {
                EXPECT_EQ(current(), before);
            }
        }
    }
    restore();
    ASSERT_TRUE(WriteFilesAtomic(set));
    std::map<std::string, std::string> after;
    for (const std::string& name : names) after[name] = "new " + name;
    EXPECT_EQ(current(), after);

    // A folder in the way of one file: the rename over it fails, and the others stay as they were.
    restore();
    std::remove((folder / "game_Ann.hst").c_str());
    folder.MakeDir("game_Ann.hst");
    EXPECT_FALSE(WriteFilesAtomic(set));
    EXPECT_EQ(current(), (std::map<std::string, std::string>{{"game.sav", "old game"}}));
    EXPECT_TRUE(DirectoryExists(folder / "game_Ann.hst"));
}

/** Makes one step of one file stop the write there, as a killed program would, for as long as it is alive. */
class TStoppingStep {
public:
    struct Stopped {};
    TStoppingStep(TFileWriteStep step, std::string path)
        : previous_(SetFileWriteProbe([step, path](TFileWriteStep at, const std::string& target) {
              if (at == step && target == path) throw Stopped{};
              return true;
          }))
    {
    }
    ~TStoppingStep() { SetFileWriteProbe(std::move(previous_)); }

private:
    TFileWriteProbe previous_;
};

/** Sets the age at which leftovers count as stale for as long as it is alive. */
class TLeftoverAge {
public:
    explicit TLeftoverAge(std::chrono::seconds age) : previous_(SetLeftoverWriteAge(age)) {}
    ~TLeftoverAge() { SetLeftoverWriteAge(previous_); }

private:
    std::chrono::seconds previous_;
};

TEST(Files, WhatStoppedWritesLeftIsFoundByItsNameAndGoesOnceStaleWhenItsSetIsWrittenWhole)
{
    TTempFolder folder;
    // The longest name a folder holds: its temporary and kept names are cut to fit as well.
    const std::string longName = std::string(240, 'g') + "\xE9\x81\xB8" + std::string(8, 'g') + ".sav";
    ASSERT_EQ(longName.size(), LongestFileName);
    for (const std::string& main : {std::string("game.sav"), longName}) {
        SCOPED_TRACE(main.size());
        const std::string history = main.substr(0, main.size() - 4) + ".hst";
        const std::vector<TFileContents> set{{folder / history, "Ann"}, {folder / main, "game"}};
        ASSERT_TRUE(WriteFilesAtomic(set));
        ASSERT_TRUE(WriteFilesAtomic(set));
        EXPECT_TRUE(FindWriteLeftovers(folder / main).empty());
        // Stopped at the main file's rename: its new bytes and the first file's old one stay beside them.
        EXPECT_THROW(
            {
                const TStoppingStep stop(TFileWriteStep::Replace, folder / main);
                WriteFilesAtomic(set);
            },
            TStoppingStep::Stopped);
        const std::vector<std::string> mainLeft = FindWriteLeftovers(folder / main);
        const std::vector<std::string> annLeft = FindWriteLeftovers(folder / history);
        EXPECT_EQ(mainLeft.size(), 2u);  // its temporary file and its kept old file
        EXPECT_EQ(annLeft.size(), 1u);   // its kept old file
        for (const std::string& left : mainLeft) {
            EXPECT_LE(ExtractFileName(left).size(), LongestFileName) << left;
            EXPECT_TRUE(IsWriteLeftoverName(ExtractFileName(left)));
        }
        // Names like them that the writer never makes, and another file's leftover.
        const std::vector<std::string> foreign{
            folder.Write(main.substr(0, 200) + ".tmp-Ab12C", "x"), folder.Write("game.sav.tmp-Ab12Cd.txt", "x"),
            folder.Write("game.sav.tmp-Ab_2Cd", "x"), folder.Write("other.sav.tmp-Ab12Cd", "x"),
            folder.Write("game.sav.keep-", "x")};

        // Another copy of the program could still be writing fresh ones: they stay.
        ASSERT_TRUE(WriteFilesAtomic(set));
        EXPECT_EQ(FindWriteLeftovers(folder / main), mainLeft);
        {
            const TLeftoverAge stale(std::chrono::seconds(0));
            ASSERT_TRUE(WriteFilesAtomic(set));
        }
        EXPECT_TRUE(FindWriteLeftovers(folder / main).empty());
        EXPECT_TRUE(FindWriteLeftovers(folder / history).empty());
        for (const std::string& file : foreign) {
            EXPECT_TRUE(FileExists(file)) << file;
            DeleteFile(file);
        }
        EXPECT_EQ(ReadFileBytes(folder / main), "game");
        EXPECT_EQ(FindFiles(folder.Path()).size(), 2u);
        for (const std::string& file : FindFiles(folder.Path())) DeleteFile(folder / file);
    }
}

TEST(Files, ProgramAndDocumentsFoldersCanBeRedirected)
{
    const std::string real = ProgramFolder();
    EXPECT_EQ(real.back(), '/');
    SetProgramFolder("/tmp/program");
    EXPECT_EQ(ProgramFolder(), "/tmp/program/");
    SetProgramFolder("");
    EXPECT_EQ(ProgramFolder(), real);

    SetDocumentsFolder(std::string());
    EXPECT_EQ(DocumentsFolder(), "");
    SetDocumentsFolder("/tmp/docs");
    EXPECT_EQ(DocumentsFolder(), "/tmp/docs");
    SetDocumentsFolder(std::nullopt);
}
