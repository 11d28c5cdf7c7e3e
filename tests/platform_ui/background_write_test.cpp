/** @file Files written on a thread of their own: in order, the result told once on the window's thread. */
#include <string>
#include <vector>

#include <QObject>

#include <gtest/gtest.h>

#include "event_waits.h"
#include "platform/files.h"
#include "platform/ui/background_write.h"
#include "support/held_writes.h"
#include "support/temp_folder.h"

namespace {

std::vector<TFileContents> Set(const TTempFolder& folder, const std::string& bytes)
{
    return {{folder / "side", bytes + " side"}, {folder / "main.sav", bytes}};
}

}  // namespace

TEST(BackgroundWrite, TheCallerGoesOnWhileTheDiskHoldsTheWriteAndHearsOnceWhenItEnds)
{
    TTempFolder folder;
    QObject window;
    TBackgroundWrite write(&window);
    std::vector<bool> told;
    {
        TScopedHeldWrites disk;
        write.Start(Set(folder, "first"), [&told](bool written) { told.push_back(written); });
        // Start has returned while the disk still holds the first file.
        ASSERT_TRUE(ProcessEventsUntil([&] { return disk.Asked() == 1; }));
        EXPECT_TRUE(write.Busy());
        ProcessPendingEvents();
        EXPECT_TRUE(told.empty());
        disk.Release();
        EXPECT_TRUE(ProcessEventsUntil([&] { return !told.empty(); }));
        EXPECT_EQ(disk.TimedOut(), 0);
    }
    EXPECT_EQ(told, std::vector<bool>{true});
    EXPECT_FALSE(write.Busy());
    EXPECT_EQ(ReadFileBytes(folder / "main.sav"), "first");
    EXPECT_EQ(ReadFileBytes(folder / "side"), "first side");
    write.Wait();
    ProcessPendingEvents();
    EXPECT_EQ(told.size(), 1u);
}

TEST(BackgroundWrite, WaitTellsAtOnceAndTheEventLoopNeverAgainAndSetsAreWrittenInOrder)
{
    TTempFolder folder;
    QObject window;
    TBackgroundWrite write(&window);
    std::vector<std::string> told;
    write.Start(Set(folder, "first"), [&told](bool written) { told.push_back(written ? "first" : "first failed"); });
    // A second set waits for the first and tells it first.
    write.Start(Set(folder, "second"), [&told](bool written) { told.push_back(written ? "second" : "second failed"); });
    EXPECT_EQ(told, std::vector<std::string>{"first"});
    write.Wait();
    EXPECT_EQ(told, (std::vector<std::string>{"first", "second"}));
    ProcessPendingEvents();
    EXPECT_EQ(told.size(), 2u);
    EXPECT_EQ(ReadFileBytes(folder / "main.sav"), "second");

    // A set that cannot be written is told so; the old set stays whole.
    write.Start({{folder / "side", "third side"}, {folder / "no folder/main.sav", "third"}},
                [&told](bool written) { told.push_back(written ? "third" : "third failed"); });
    EXPECT_TRUE(ProcessEventsUntil([&] { return told.size() == 3; }));
    EXPECT_EQ(told.back(), "third failed");
    EXPECT_EQ(ReadFileBytes(folder / "side"), "second side");
}

TEST(BackgroundWrite, AWriteThatOutlivesItsOwnerIsFinishedButNotTold)
{
    TTempFolder folder;
    int told = 0;
    {
        QObject window;
        TBackgroundWrite write(&window);
        write.Start(Set(folder, "last"), [&told](bool) { ++told; });
    }
    ProcessPendingEvents();
    EXPECT_EQ(told, 0);
    EXPECT_EQ(ReadFileBytes(folder / "main.sav"), "last");
}
