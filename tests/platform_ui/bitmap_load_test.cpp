/** @file Loading pictures: a file cut short is reported and drawn blank; nothing unwritten shows. */
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/bmp_files.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/colour.h"
#include "support/recording_sink.h"
#include "support/temp_folder.h"

namespace {

TColor Colour(std::uint32_t rgb) { return FromQRgb(0xFF000000u | rgb); }

/** How many pixels are not `colour`, and the first of them ("" when there is none). */
std::string PixelsOtherThan(const TBitmap& picture, TColor colour, int skipRow = -1, int skipColumns = 0)
{
    int count = 0;
    std::string first;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            if (!(y == skipRow && x < skipColumns) && picture.Pixel(x, y) != colour && count++ == 0)
                first = std::to_string(x) + "," + std::to_string(y);
    return count == 0 ? "" : std::to_string(count) + " pixels, the first at " + first;
}

TEST(BitmapLoad, APictureCutShortIsReportedOnceAndGivesAWhiteBlankOfTheExpectedSize)
{
    TScopedRecordingSink sink;
    TTempFolder folder;
    ResetMissingPictureReports();
    int k = 0;
    for (const bmp_files::TCase& c : bmp_files::CutShort()) {
        SCOPED_TRACE(c.what);
        const std::string path = folder.Write("short" + std::to_string(k++) + ".bmp", c.bytes);
        sink->messages.clear();
        TBitmap direct(2, 2, clRed);
        EXPECT_FALSE(direct.LoadFromFile(path));
        EXPECT_EQ(direct.Pixel(1, 1), clRed);
        const TBitmap first = LoadPictureOrBlank(path, 24, 20);
        const TBitmap second = LoadPictureOrBlank(path, 24, 20);
        for (const TBitmap* blank : {&first, &second}) {
            EXPECT_EQ(blank->Width(), 24);
            EXPECT_EQ(blank->Height(), 20);
            EXPECT_EQ(PixelsOtherThan(*blank, clWhite), "");
        }
        ASSERT_EQ(sink->messages.size(), 1u);
        EXPECT_NE(sink->messages[0].text.find(path), std::string::npos) << sink->messages[0].text;
    }
    sink->messages.clear();
    const TBitmap whole = LoadPictureOrBlank(folder.Write("whole.bmp", bmp_files::Whole()), 24, 20);
    EXPECT_EQ(whole.Width(), 16);
    EXPECT_EQ(whole.Pixel(3, 5), Colour(5 * 16 << 8 | 3 * 16));
    EXPECT_TRUE(sink->messages.empty());
}

// A run-length coded picture may end before its last row; what it leaves out takes the
// palette's first colour. Memory of the picture's size is filled and freed before each load, so
// a decoder that left it as it found it would show the filling.
TEST(BitmapLoad, PixelsAPictureLeavesUnwrittenAreNeverWhatMemoryHeld)
{
    TTempFolder folder;
    const int side = 64;
    const std::string path =
        folder.Write("early.bmp", bmp_files::Make(side, side, 8, bmp_files::Rle8, std::string("\x04\x01\x00\x01", 4), 256));
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(round);
        std::vector<std::unique_ptr<char[]>> leftovers;
        for (int n = 0; n < 64; ++n) {
            leftovers.emplace_back(new char[side * side]);
            std::memset(leftovers.back().get(), 0x5A + round, side * side);
        }
        leftovers.clear();
        TBitmap picture;
        ASSERT_TRUE(picture.LoadFromFile(path));
        for (int x = 0; x < 4; ++x) EXPECT_EQ(picture.Pixel(x, side - 1), Colour(bmp_files::PaletteColour(1)));
        EXPECT_EQ(PixelsOtherThan(picture, Colour(bmp_files::PaletteColour(0)), side - 1, 4), "");
    }
}

}  // namespace
