/** @file Canvas geometry, brushes, flood fill, transparency and text without fringes. */
#include <sys/stat.h>

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "platform/ui/bitmap.h"
#include "platform/ui/canvas.h"
#include "support/recording_sink.h"
#include "support/temp_folder.h"

namespace {

/** A white picture with a one-pixel black square outline from (2,2) to (12,12). */
TBitmap OutlinedSquare()
{
    // The Clear brush below keeps the inside white, so only the outline is black. Rectangle leaves
    // out its right and bottom edges, so 13 puts the last black column and row at 12.
    TBitmap picture(16, 16, clWhite);
    TCanvas& c = picture.Canvas();
    c.Pen.Color = clBlack;
    c.Brush.Style = TBrushStyle::Clear;
    c.Rectangle(2, 2, 13, 13);
    return picture;
}

int CountColour(const TBitmap& picture, TColor colour)
{
    int n = 0;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x) n += picture.Pixel(x, y) == colour;
    return n;
}

}  // namespace

// A box from 10 to 20 covers pixels 10 to 19: the border lies on 10 and 19, the brush fills what
// is between, and column 20 and row 20 keep the background.
TEST(Canvas, RectangleLeavesOutItsRightAndBottomEdges)
{
    TBitmap picture(30, 30, clWhite);
    TCanvas& c = picture.Canvas();
    c.Pen.Color = clBlack;
    c.Brush.Color = clRed;
    c.Rectangle(10, 10, 20, 20);
    EXPECT_EQ(picture.Pixel(10, 10), clBlack);
    EXPECT_EQ(picture.Pixel(19, 19), clBlack);
    EXPECT_EQ(picture.Pixel(20, 15), clWhite);
    EXPECT_EQ(picture.Pixel(15, 20), clWhite);
    EXPECT_EQ(picture.Pixel(15, 15), clRed);
    EXPECT_EQ(picture.Pixel(9, 15), clWhite);
}

TEST(Canvas, LineToLeavesOutItsEndPixelAndFillRectIsExclusive)
{
    TBitmap picture(20, 20, clWhite);
    TCanvas& c = picture.Canvas();
    c.Pen.Color = clBlack;
    c.MoveTo(2, 5);
    // Paints x from 2 to 9. The pen still moves to (10, 5), so a following LineTo would start on
    // the pixel this one left out and joined lines would have no gap.
    c.LineTo(10, 5);
    EXPECT_EQ(picture.Pixel(2, 5), clBlack);
    EXPECT_EQ(picture.Pixel(9, 5), clBlack);
    EXPECT_EQ(picture.Pixel(10, 5), clWhite);
    EXPECT_EQ(c.PenPos(), QPoint(10, 5));

    c.Brush.Color = clBlue;
    c.FillRect(Rect(0, 10, 4, 12));
    // Columns 0 to 3 by rows 10 and 11 give 4 x 2 = 8 pixels; counting over the whole picture also
    // catches paint outside the box.
    EXPECT_EQ(CountColour(picture, clBlue), 8);
}

TEST(Canvas, EllipseStaysInsideItsBounds)
{
    TBitmap picture(40, 40, clWhite);
    TCanvas& c = picture.Canvas();
    c.Pen.Color = clBlue;
    c.Brush.Color = clBlue;
    c.Ellipse(8, 8, 32, 32);
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) {
            // The box holds pixels 8 to 31, so 32 already counts as outside. ASSERT stops at the
            // first stray pixel instead of reporting hundreds.
            if (x < 8 || y < 8 || x >= 32 || y >= 32) {
                ASSERT_EQ(picture.Pixel(x, y), clWhite) << x << "," << y;
            }
        }
    }
    EXPECT_EQ(picture.Pixel(20, 20), clBlue);
    EXPECT_EQ(picture.Pixel(8, 8), clWhite);  // the corner of the box is outside the disc
}

// Border spreads over any colour until it meets the given one, while Surface spreads only over
// pixels of the given one. A start on the border colour, outside the picture, or on a pixel that
// is not the surface colour must therefore paint nothing.
TEST(FloodFill, BorderAndSurfaceModesWithEachBrush)
{
    struct Case {
        const char* name;
        TFillStyle style;
        TColor colour;
        int x, y;
        int expectedRed;
    };
    // The square's inside is 9 x 9 = 81 pixels; the outside of the outline is 256 - 121 = 135.
    const Case cases[] = {
        {"border from inside", TFillStyle::Border, clBlack, 5, 5, 81},
        {"border from outside", TFillStyle::Border, clBlack, 0, 0, 135},
        {"start on the border colour", TFillStyle::Border, clBlack, 2, 2, 0},
        {"start outside the picture", TFillStyle::Border, clBlack, -1, 3, 0},
        {"surface of white from inside", TFillStyle::Surface, clWhite, 5, 5, 81},
        {"surface on a colour that is not there", TFillStyle::Surface, clBlue, 5, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TBitmap picture = OutlinedSquare();
        // OutlinedSquare leaves the picture's brush Clear, so the style has to be set back to
        // Solid before the fill.
        picture.Canvas().Brush.Style = TBrushStyle::Solid;
        picture.Canvas().Brush.Color = clRed;
        picture.Canvas().FloodFill(c.x, c.y, c.colour, c.style);
        EXPECT_EQ(CountColour(picture, clRed), c.expectedRed);
    }
}

// The pixels of the diagonal touch only at their corners, so a fill that also stepped diagonally
// would slip between them. Of 100 pixels 10 are black, and the 90 left split into two halves of
// 45, of which only the upper right one may turn red.
TEST(FloodFill, FourConnectedFillDoesNotLeakThroughADiagonalBorder)
{
    TBitmap picture(10, 10, clWhite);
    for (int i = 0; i < 10; ++i) picture.SetPixel(i, i, clBlack);  // a one-pixel diagonal
    picture.Canvas().Brush.Color = clRed;
    picture.Canvas().FloodFill(9, 0, clBlack, TFillStyle::Border);
    EXPECT_EQ(picture.Pixel(0, 9), clWhite);
    EXPECT_EQ(picture.Pixel(9, 0), clRed);
    EXPECT_EQ(CountColour(picture, clRed), 45);
}

TEST(FloodFill, HatchPaintsOnlyItsLinesAndPatternTilesFromTheOrigin)
{
    TBitmap hatched = OutlinedSquare();
    hatched.Canvas().Brush.Color = clRed;
    hatched.Canvas().Brush.Style = TBrushStyle::FDiagonal;
    hatched.Canvas().FloodFill(5, 5, clBlack, TFillStyle::Border);
    // The inside runs from 3 to 11. Lines fall where x - y is a multiple of 8: (3,3), (11,3) and
    // (3,11) are red, (4,3) stays white. The last has x - y = -8, whose remainder in C++ is 0 too,
    // so negative differences need no special case.
    for (int y = 3; y <= 11; ++y)
        for (int x = 3; x <= 11; ++x)
            EXPECT_EQ(hatched.Pixel(x, y), ((x - y) % 8 == 0) ? clRed : clWhite) << x << "," << y;

    TBitmap tile(2, 2, clBlue);
    tile.SetPixel(0, 0, clYellow);
    TBitmap patterned = OutlinedSquare();
    patterned.Canvas().Brush.Style = TBrushStyle::Solid;
    patterned.Canvas().Brush.SetBitmap(&tile);
    // The tile is laid from the picture's (0,0), not from the start point (5,5): pixel (4,4) takes
    // tile pixel (4 % 2, 4 % 2) = (0,0), and (5,4) takes (1,0).
    patterned.Canvas().FloodFill(5, 5, clBlack, TFillStyle::Border);
    EXPECT_EQ(patterned.Pixel(4, 4), clYellow);  // even coordinates take the tile's (0,0)
    EXPECT_EQ(patterned.Pixel(5, 4), clBlue);
    EXPECT_EQ(patterned.Pixel(1, 1), clWhite);
}

TEST(Canvas, FillRectWithAPictureTilesItFromThePicturesOrigin)
{
    // Width and height differ and four of the six pixels are not all alike, so swapped axes or a
    // shifted origin would show.
    TBitmap tile(3, 2, clBlue);
    tile.SetPixel(0, 0, clYellow);
    tile.SetPixel(2, 0, clGreen);
    tile.SetPixel(1, 1, clRed);
    // Inside, across the left edge, and across the bottom-right corner of the picture.
    const TRect boxes[] = {Rect(4, 3, 9, 6), Rect(-2, 1, 2, 4), Rect(7, 5, 14, 12)};
    for (const TRect& box : boxes) {
        TBitmap picture(10, 8, clWhite);
        picture.Canvas().Brush.SetBitmap(&tile);
        picture.Canvas().FillRect(box);
        for (int y = 0; y < picture.Height(); ++y)
            for (int x = 0; x < picture.Width(); ++x) {
                const bool inside = x >= box.Left && x < box.Right && y >= box.Top && y < box.Bottom;
                // The tile pixel depends on the picture's coordinates, not the box's corner: the
                // first box starts at (4,3), which takes tile pixel (1,1), red. For the box that
                // starts at -2 the loop visits only x from 0 up, so the remainder never gets a
                // negative operand.
                EXPECT_EQ(picture.Pixel(x, y), inside ? tile.Pixel(x % 3, y % 2) : clWhite)
                    << box.Left << "," << box.Top << ": " << x << "," << y;
            }
    }
}

TEST(Canvas, DrawLeavesOutTheTransparentColour)
{
    TBitmap sprite(4, 4, clFuchsia);
    sprite.SetPixel(1, 1, clGreen);
    TBitmap target(8, 8, clWhite);
    target.Canvas().Draw(2, 2, sprite);
    EXPECT_EQ(target.Pixel(2, 2), clFuchsia);  // opaque when not transparent

    // A fresh target removes the sprite drawn before, which would otherwise still show through the
    // skipped pixels.
    target = TBitmap(8, 8, clWhite);
    sprite.Transparent = true;  // the bottom-left colour, magenta
    target.Canvas().Draw(2, 2, sprite);
    EXPECT_EQ(target.Pixel(2, 2), clWhite);
    EXPECT_EQ(target.Pixel(3, 3), clGreen);

    // A colour set explicitly takes the place of the bottom-left one: now the green pixel is left
    // out and the fuchsia around it is painted.
    sprite.SetTransparentColor(clGreen);
    target = TBitmap(8, 8, clWhite);
    target.Canvas().Draw(2, 2, sprite);
    EXPECT_EQ(target.Pixel(3, 3), clWhite);
    EXPECT_EQ(target.Pixel(2, 2), clFuchsia);
}

TEST(Canvas, TextOnAKeyedPictureHasNoBlendedPixels)
{
    TBitmap picture(120, 30, clFuchsia);
    TCanvas& c = picture.Canvas();
    c.Brush.Style = TBrushStyle::Clear;
    c.Font.Name = "Arial";
    c.Font.SetSize(12);
    c.Font.Color = clWhite;
    c.TextOut(2, 2, "Tracking Poll");
    std::set<TColor> colours;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x) colours.insert(picture.Pixel(x, y));
    // Smoothed letter edges would mix white with fuchsia; such pixels differ from the key colour
    // and would be drawn as a fringe. Needing both colours also proves that some text was painted.
    EXPECT_EQ(colours, (std::set<TColor>{clFuchsia, clWhite}));
    EXPECT_GT(c.TextWidth("Tracking Poll"), 40);
    // The height comes from the font, not from the letters in the string.
    EXPECT_EQ(c.TextHeight("A"), c.TextHeight("Tracking Poll"));
}

TEST(Canvas, OpaqueTextFillsItsCellWithTheBrush)
{
    TBitmap picture(60, 30, clWhite);
    TCanvas& c = picture.Canvas();
    c.Brush.Color = clNavy;
    c.Font.Color = clWhite;
    c.TextOut(0, 0, "Hi");
    // Looks at the bottom row of the cell in its first column, then just past its right edge, so
    // the brush must fill the cell's full height without spilling sideways.
    EXPECT_EQ(picture.Pixel(0, c.TextHeight("Hi") - 1), clNavy);
    EXPECT_EQ(picture.Pixel(c.TextWidth("Hi") + 1, 1), clWhite);
}

TEST(Bitmap, ResizingKeepsTheTopLeftContent)
{
    TBitmap picture(4, 4, clRed);
    // Grows the width and cuts the height in one call: (3,2) is the last old pixel kept, (5,0)
    // lies in the added columns and is white, and (6,0) is outside, where reading gives clNone.
    picture.SetSize(6, 3);
    EXPECT_EQ(picture.Width(), 6);
    EXPECT_EQ(picture.Pixel(3, 2), clRed);
    EXPECT_EQ(picture.Pixel(5, 0), clWhite);
    EXPECT_EQ(picture.Pixel(6, 0), clNone);
}

TEST(Bitmap, MissingPictureIsReportedOnceAndGivesABlankOfTheExpectedSize)
{
    TScopedRecordingSink sink;
    TTempFolder folder;
    // Which pictures were already reported is remembered between loads, so it is cleared for the
    // count below to start from nothing.
    ResetMissingPictureReports();
    const std::string missing = folder / "graphics/none.bmp";
    const TBitmap first = LoadPictureOrBlank(missing, 32, 24);
    const TBitmap second = LoadPictureOrBlank(missing, 32, 24);
    EXPECT_EQ(first.Width(), 32);
    EXPECT_EQ(first.Height(), 24);
    EXPECT_EQ(second.Width(), 32);
    ASSERT_EQ(sink->messages.size(), 1u);
    EXPECT_NE(sink->messages[0].text.find(missing), std::string::npos);
}

TEST(Bitmap, LoadFindsANameWrittenInAnotherCase)
{
    TTempFolder folder;
    TBitmap picture(3, 2, clBlue);
    ASSERT_TRUE(picture.SaveToFile(folder / "Frame.bmp"));
    TBitmap loaded;
    // Only "Frame.bmp" exists, so on a case-sensitive file system opening the name exactly as
    // given would fail.
    ASSERT_TRUE(loaded.LoadFromFile(folder / "frame.BMP"));
    EXPECT_EQ(loaded.Width(), 3);
    EXPECT_EQ(loaded.Pixel(2, 1), clBlue);
}

TEST(Bitmap, APipeNamedLikeAPictureIsNoPictureAndNeverWaitedOn)
{
    TTempFolder folder;
    const std::string pipe = folder / "map.bmp";
    // Opening a pipe for reading normally blocks until a writer comes, and none does here, so a
    // loader that simply opened it would hang.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    TBitmap loaded;
    EXPECT_FALSE(loaded.LoadFromFile(pipe));
}

TEST(Fonts, FacesMapToInstalledFamiliesAndPointsConvertAt96Dpi)
{
    struct Case {
        const char* face;
        const char* family;
    };
    const Case cases[] = {{"Arial", "Liberation Sans"},          {"MS Sans Serif", "Liberation Sans"},
                          {"Tahoma", "Liberation Sans"},         {"Times New Roman", "Liberation Serif"},
                          {"Courier New", "Liberation Mono"},    {"Lucida Console", "Liberation Mono"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.face);
        EXPECT_EQ(MapFontFamily(c.face), c.family);
    }
    TFont font;
    // Points become pixels by 96 / 72: 8 points give 10.67, rounded to 11, and 12 give exactly 16.
    // SetHeight takes pixels, so its 9 is not converted.
    font.SetSize(8);
    EXPECT_EQ(font.PixelSize(), 11);
    font.SetSize(12);
    EXPECT_EQ(font.PixelSize(), 16);
    font.SetHeight(9);
    EXPECT_EQ(font.PixelSize(), 9);
}
