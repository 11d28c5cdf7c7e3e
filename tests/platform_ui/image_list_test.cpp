/** @file Image lists: masks (drawn and handed out), padding and cropping. */
#include <string>

#include <gtest/gtest.h>

#include "platform/ui/image_list.h"

// Draws small hand-made icons through a TImageList onto white bitmaps and reads pixels back, so
// masking, fitting and clipping are judged by what ends up on the canvas. The first test also
// compares Draw with GetBitmap, and the last one works out every expected pixel from the source
// icon.
TEST(ImageList, MasksLeaveTheirColourOutDrawnOrHandedOutAsABitmap)
{
    TBitmap icon(4, 4, clFuchsia);
    icon.SetPixel(1, 1, clRed);
    icon.SetPixel(0, 0, clGreen);
    TImageList list(4, 4);
    list.AddMasked(icon);

    TBitmap target(10, 10, clWhite);
    list.Draw(target.Canvas(), 3, 3, 0);
    // At offset (3, 3) the icon's (1, 1) lands on (4, 4), and its fuchsia (2, 2) on (5, 5), which
    // stays white. The green corner is drawn because the mask colour comes from the bottom-left
    // pixel, not the top-left.
    EXPECT_EQ(target.Pixel(4, 4), clRed);
    EXPECT_EQ(target.Pixel(3, 3), clGreen);
    EXPECT_EQ(target.Pixel(5, 5), clWhite);

    list.AddMasked(icon, clGreen);  // an explicit mask colour
    target = TBitmap(10, 10, clWhite);
    list.Draw(target.Canvas(), 0, 0, 1);
    EXPECT_EQ(target.Pixel(0, 0), clWhite);
    EXPECT_EQ(target.Pixel(2, 2), clFuchsia);

    // Handed out as a bitmap, each entry draws as the list draws it, masked or not.
    list.Add(icon);
    // The flag changes after the entries were added, so entries with and without a mask are
    // compared under both settings. The 6x6 target leaves a one-pixel border that would show stray
    // pixels.
    for (bool masked : {true, false}) {
        list.Masked = masked;
        for (int index = 0; index < list.Count(); ++index) {
            SCOPED_TRACE(std::to_string(index) + (masked ? " masked list" : " unmasked list"));
            TBitmap drawn(6, 6, clWhite);
            list.Draw(drawn.Canvas(), 1, 1, index);
            TBitmap picture;
            ASSERT_TRUE(list.GetBitmap(index, picture));
            TBitmap copied(6, 6, clWhite);
            copied.Canvas().Draw(1, 1, picture);
            for (int y = 0; y < 6; ++y)
                for (int x = 0; x < 6; ++x) EXPECT_EQ(copied.Pixel(x, y), drawn.Pixel(x, y)) << x << "," << y;
        }
    }
}

TEST(ImageList, EntriesAreFittedToTheListSize)
{
    TImageList list(32, 32);
    TBitmap small(30, 30, clBlue);
    TBitmap large(40, 40, clRed);
    // (31, 31) is the last pixel that fits: cropping from the top-left keeps it in place, while
    // scaling or centring would move it.
    large.SetPixel(31, 31, clYellow);
    list.Add(small);
    list.Add(large);
    ASSERT_EQ(list.Count(), 2);

    TBitmap out;
    ASSERT_TRUE(list.GetBitmap(1, out));
    EXPECT_EQ(out.Width(), 32);
    EXPECT_EQ(out.Pixel(31, 31), clYellow);
    EXPECT_FALSE(list.GetBitmap(2, out));

    TBitmap target(40, 40, clWhite);
    list.Draw(target.Canvas(), 0, 0, 7);  // a bad index draws nothing
    EXPECT_EQ(target.Pixel(0, 0), clWhite);
}

TEST(ImageList, APictureDrawnPartlyOutsideTheCanvasKeepsTheRestInPlace)
{
    TBitmap icon(4, 3, clFuchsia);  // the bottom-left colour: see-through when masked
    icon.SetPixel(0, 0, clRed);
    icon.SetPixel(3, 0, clGreen);
    icon.SetPixel(1, 1, clBlue);
    icon.SetPixel(3, 2, clYellow);
    for (const bool masked : {false, true}) {
        TImageList list(4, 3);
        list.Masked = masked;
        if (masked) list.AddMasked(icon);
        else list.Add(icon);
        // Across each edge, across a corner, and wholly outside.
        const QPoint places[] = {{-2, 1}, {4, -1}, {5, 4}, {-1, -2}, {-4, 0}, {6, 5}};
        for (const QPoint& at : places) {
            TBitmap target(6, 5, clWhite);
            list.Draw(target.Canvas(), at.x(), at.y(), 0);
            for (int y = 0; y < 5; ++y)
                for (int x = 0; x < 6; ++x) {
                    // Maps a target pixel back to the icon: at (-2, 1), target (1, 1) is icon (3,
                    // 0), the green one.
                    const int sx = x - at.x();
                    const int sy = y - at.y();
                    const bool covered = sx >= 0 && sx < 4 && sy >= 0 && sy < 3;
                    const TColor drawn = covered ? icon.Pixel(sx, sy) : clWhite;
                    EXPECT_EQ(target.Pixel(x, y), masked && drawn == clFuchsia ? clWhite : drawn)
                        << masked << " at " << at.x() << "," << at.y() << ": " << x << "," << y;
                }
        }
    }
}
