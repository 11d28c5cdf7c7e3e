#include <gtest/gtest.h>

#include "platform/files.h"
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
