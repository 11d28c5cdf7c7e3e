/** @file The checked integer array: bad indexes named, saved lines read back unclamped, damaged lines refused. */
#include <gtest/gtest.h>

#include "helpers/int_array.h"
#include "helpers/saved_lines.h"
#include "platform/string_list.h"
#include "support/recording_sink.h"

// Checks that the array answers a bad index with a neutral result and a report, and that its saved
// form survives a round trip. Save appends to the lines it is given and Load returns the index
// just past what it read, so several objects can share one list.
TEST(IntArray, BadIndexesAreReportedByName)
{
    TScopedRecordingSink sink;
    HOBBintArray cells(4);
    EXPECT_EQ(cells.getSize(), 4);
    EXPECT_EQ(cells.getValue(3), 0);
    EXPECT_TRUE(sink->messages.empty());
    EXPECT_EQ(cells.getValue(4), 0);
    EXPECT_EQ(cells.getValue(-1), 0);
    EXPECT_FALSE(cells.setValue(9, 1));
    ASSERT_EQ(sink->messages.size(), 3u);
    EXPECT_EQ(sink->messages[0].text, "HOBBintArray::getValue");
    EXPECT_EQ(sink->messages[0].caption, "error in HOBBintArray::isNumCellWithinBounds");
    EXPECT_EQ(sink->messages[2].text, "HOBBintArray::setValue");

    HOBBintArray none(0);
    EXPECT_TRUE(none.setAllValues(7));
    EXPECT_EQ(sink->messages.size(), 3u);
}

TEST(IntArray, SavesItsLinesAndLoadsThemBackUnclamped)
{
    HOBBintArray cells(3);
    cells.setValue(0, 5);
    cells.setValue(2, -2);
    TStringList lines;
    lines.Add("header");
    cells.Save(lines);
    // After the count of 3 and the three values come four lines for the clamps, all 0 in an array
    // that has none.
    EXPECT_EQ(lines.Text(), "header\n3\n5\n0\n-2\n0\n0\n0\n0\n");

    // Clamps come only from a saved game; loading itself never clamps.
    TStringList clamped({"2", "15", "-4", "0", "10", "1", "1", "next"});
    HOBBintArray back;
    // One count, two values and four clamp lines make 7, the index of "next". The bounds 0 and 10
    // act only on a later setValue.
    EXPECT_EQ(back.Load(clamped, 0), 7);
    EXPECT_EQ(back.getValue(0), 15);
    EXPECT_TRUE(back.setValue(0, 15));
    EXPECT_EQ(back.getValue(0), 10);
    EXPECT_TRUE(back.setValue(1, -4));
    EXPECT_EQ(back.getValue(1), 0);

    TStringList again;
    back.Save(again);
    HOBBintArray copy;
    EXPECT_EQ(copy.Load(again, 0), again.Count());
    TStringList third;
    copy.Save(third);
    EXPECT_EQ(third.Lines(), again.Lines());
}

TEST(IntArray, DamagedLinesAreRefused)
{
    HOBBintArray cells;
    // In turn: a negative count, a count far beyond the lines present, a list one line short of
    // the seven that two values need, and a value that is no number.
    for (const auto& lines : {TStringList({"-1", "0", "0", "0", "0"}), TStringList({"1000000", "0", "0"}),
                              TStringList({"2", "1", "2", "0", "0", "0"}), TStringList({"1", "x", "0", "0", "0", "0"})}) {
        SCOPED_TRACE(lines.Text());
        EXPECT_THROW(cells.Load(lines, 0), ESavedGameError);
    }
}
