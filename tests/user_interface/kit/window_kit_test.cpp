/** @file The skinned-window kit: frame painting, placement, image-list loading and the drag rule. */
#include <string>

#include <gtest/gtest.h>

#include "kit_fixture.h"
#include "platform/files.h"
#include "platform/ui/form.h"
#include "support/temp_folder.h"

namespace {

class TPlainForm : public TForm {
public:
    TPlainForm(int w, int h) : TForm(nullptr, w, h) {}
};

}  // namespace

TEST_F(KitTest, FrameStripsInsideAndTheNavyLine)
{
    TPlainForm window(100, 80);
    TBitmap picture(100, 80, clWhite);
    graphics->PaintFormFrame(picture.Canvas(), true, true, window);
    EXPECT_EQ(picture.Pixel(0, 0), clGreen);     // the frame tile starts at the picture's origin
    EXPECT_EQ(picture.Pixel(4, 4), clGreen);
    EXPECT_EQ(picture.Pixel(1, 0), clMaroon);
    EXPECT_EQ(picture.Pixel(99, 79), clMaroon);  // right and bottom strips
    EXPECT_EQ(picture.Pixel(50, 40), clOlive);   // the inside
    EXPECT_EQ(picture.Pixel(20, 37), clNavy);    // the line around the inside
    EXPECT_EQ(picture.Pixel(79, 49), clNavy);
    EXPECT_EQ(picture.Pixel(80, 49), clMaroon);

    // Strips only: the inside keeps what it had, the navy line is still drawn.
    TBitmap stripsOnly(100, 80, clWhite);
    graphics->PaintFormFrame(stripsOnly.Canvas(), true, false, window);
    EXPECT_EQ(stripsOnly.Pixel(50, 40), clWhite);
    EXPECT_EQ(stripsOnly.Pixel(20, 40), clNavy);
    EXPECT_EQ(stripsOnly.Pixel(10, 40), clMaroon);
}

TEST_F(KitTest, ControlFrameAroundABand)
{
    TPlainForm window(200, 100);
    TBitmap picture(200, 100, clWhite);
    graphics->PaintControlFrame(picture.Canvas(), true, true, window, 70, 100);
    EXPECT_EQ(picture.Pixel(69, 50), clMaroon);
    EXPECT_EQ(picture.Pixel(70, 50), clNavy);
    EXPECT_EQ(picture.Pixel(100, 50), clOlive);
    EXPECT_EQ(picture.Pixel(170, 50), clMaroon);
}

TEST_F(KitTest, PlacingTheCloseButtonAndTheBottomLabel)
{
    TPlainForm window(800, 600);
    TControl close;
    close.Width = 24;
    graphics->PlaceDoneButton(close, window, 0);
    EXPECT_EQ(close.Left, 756);
    EXPECT_EQ(close.Top, 8);
    graphics->PlaceDoneImage(close, window, 10);
    EXPECT_EQ(close.Left, 746);

    TLabel label;
    label.SetCaption("Status");
    graphics->PlaceBottomLabel(label, window, 6);
    EXPECT_EQ(label.Caption(), "");
    EXPECT_EQ(label.Font.Color, clWhite);
    EXPECT_EQ(label.Left, 30);
    EXPECT_EQ(label.Top, 600 - 15 - label.Height / 2 - 2);
}

TEST_F(KitTest, LoadImageListPadsCropsMasksAndKeepsSlotsForMissingPictures)
{
    TTempFolder folder;
    TBitmap small(30, 30, clFuchsia);
    small.SetPixel(10, 10, clBlue);
    small.SaveToFile(folder / "small-on.bmp");
    TBitmap large(40, 40, clGreen);
    large.SetPixel(35, 35, clRed);
    large.SetPixel(31, 31, clYellow);
    large.SaveToFile(folder / "large-on.bmp");

    TImageList list(32, 32);
    ASSERT_TRUE(graphics->LoadImageList(list, 32, 32, {"small", "missing", "large"}, folder.Path() + "/", false,
                                        "-on.bmp"));
    ASSERT_EQ(list.Count(), 3);
    TBitmap out;
    list.GetBitmap(0, out);
    EXPECT_EQ(out.Pixel(31, 31), clFuchsia);  // the band takes the (0, 0) colour
    EXPECT_EQ(out.Pixel(30, 5), clFuchsia);
    EXPECT_EQ(out.Pixel(10, 10), clBlue);
    list.GetBitmap(2, out);
    EXPECT_EQ(out.Pixel(31, 31), clYellow);  // cropped to the top-left 32 x 32
    ASSERT_EQ(messages->messages.size(), 1u);
    EXPECT_NE(messages->messages[0].text.find("missing-on.bmp"), std::string::npos);

    // Masked: a 32 x 32 icon in a 125 x 32 list draws transparently around it.
    TImageList wide(125, 32);
    graphics->LoadImageList(wide, 125, 32, {"small"}, folder.Path() + "/", true, "-on.bmp");
    TBitmap target(130, 40, clWhite);
    wide.Draw(target.Canvas(), 0, 0, 0);
    EXPECT_EQ(target.Pixel(10, 10), clBlue);
    EXPECT_EQ(target.Pixel(5, 5), clWhite);
    EXPECT_EQ(target.Pixel(100, 20), clWhite);
}

TEST_F(KitTest, DragRuleStartsOnlyInTheStripOutsideTheCloseCorner)
{
    struct Case {
        const char* name;
        int x, y;
        int strip;
        bool starts;
    };
    const Case cases[] = {
        {"inside the strip", 50, 36, 37, true},
        {"just below the strip", 50, 37, 37, false},
        {"main window strip", 50, 33, 34, true},
        {"main window, below", 50, 34, 34, false},
        {"left of the close corner", 300 - 45, 10, 37, true},
        {"in the close corner", 300 - 44, 10, 37, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TPlainForm window(300, 200);
        window.move(100, 100);
        TFormDragger dragger;
        dragger.StartFormDrag(c.x, c.y, c.strip, window);
        EXPECT_EQ(dragger.Dragging(), c.starts);
        if (c.starts) {
            EXPECT_EQ(dragger.Outline().pos(), QPoint(99, 99));
            EXPECT_EQ(dragger.Outline().size(), QSize(301, 201));
        }
        dragger.MoveFormDrag(c.x + 30, c.y + 20, window);
        EXPECT_EQ(window.pos(), QPoint(100, 100));  // only the outline follows the mouse
        if (c.starts) {
            EXPECT_EQ(dragger.Outline().pos(), QPoint(129, 119));
        }
        dragger.EndFormDrag(c.x + 30, c.y + 20, window);
        EXPECT_EQ(window.pos(), c.starts ? QPoint(130, 120) : QPoint(100, 100));
        EXPECT_FALSE(dragger.Dragging());
        dragger.EndFormDrag(c.x + 60, c.y + 60, window);  // a release without a drag moves nothing
        EXPECT_EQ(window.pos(), c.starts ? QPoint(130, 120) : QPoint(100, 100));
    }
}

TEST_F(KitTest, ADragWhoseReleaseWentElsewhereEndsWhereItBegan)
{
    // A press on a strip button starts a drag; when its release reaches another window, the next
    // move comes with no button held. The drag ends there and the next click moves nothing.
    TPlainForm window(800, 630);
    window.move(0, 0);
    TFormDragger dragger;
    dragger.StartFormDrag(28, 20, 37, window);
    ASSERT_TRUE(dragger.Dragging());
    dragger.MoveFormDrag(770, 20, window, false);
    EXPECT_FALSE(dragger.Dragging());
    EXPECT_FALSE(dragger.Outline().isVisible());
    dragger.EndFormDrag(770, 20, window);
    EXPECT_EQ(window.pos(), QPoint(0, 0));
}
