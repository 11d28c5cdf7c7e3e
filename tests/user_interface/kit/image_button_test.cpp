/** @file The image button component: its face, icon strip, frames and hover colours. */
#include <gtest/gtest.h>

#include "user_interface/kit/image_button.h"

namespace {

// The bitmap starts black, a colour none of the checks expect, so a pixel the button fails to
// paint makes its check fail. The caller picks the owner-draw state; the default 0 is a button
// with no state flag set.
TBitmap Face(TImageButton& button, unsigned state = 0, int w = 60, int h = 20)
{
    TBitmap face(w, h, clBlack);
    face.Canvas().Brush.Color = clBlack;
    button.DrawButton(face.Canvas(), Rect(0, 0, w, h), state);
    return face;
}

}  // namespace

TEST(ImageButton, PlainFaceIconStripAndMagentaShowThrough)
{
    TImageButton button;
    button.SetBackColor(clTeal);
    TBitmap icon(8, 8, clRed);
    button.SetIcon(icon);
    TBitmap face = Face(button);
    EXPECT_EQ(face.Pixel(5, 10), clTeal);  // no icon strip: the icon is never drawn
    EXPECT_EQ(face.Pixel(59, 19), clTeal);

    TBitmap back(10, 10, clBlue);
    back.SetPixel(0, 0, clFuchsia);  // magenta shows the back colour
    // Green fills the bottom-left pixel, the place where the icon below carries its transparent
    // colour. The teal expected at (21, 0) therefore has to come from the magenta rule and not
    // from a corner colour.
    back.SetPixel(0, 9, clGreen);
    button.SetBackImage(back);
    button.SetIconWidth(20);
    TBitmap iconRed(8, 8, clRed);
    iconRed.SetPixel(0, 7, clWhite);  // the icon's own transparent colour
    button.SetIcon(iconRed);
    face = Face(button);
    EXPECT_EQ(face.Pixel(10, 10), clRed);   // icon centred in the 20-pixel strip: x 6..13
    // Still inside the 20-pixel strip but left of the icon, so the back colour shows here and not
    // the picture.
    EXPECT_EQ(face.Pixel(2, 10), clTeal);
    // The 10-pixel picture fills the roughly 40 columns beside the strip, so its corner pixel
    // grows to about 4 by 2 pixels and (21, 0) falls within it.
    EXPECT_EQ(face.Pixel(21, 0), clTeal);   // the back picture's magenta corner, stretched from x 21
    EXPECT_EQ(face.Pixel(40, 10), clBlue);

    // The strip now takes x 40 to 59, which puts the 8-pixel icon around x 46 to 53. Column 50
    // turns red, and column 10 goes to the picture.
    button.IconAlignment = TImageAlign::alRight;
    face = Face(button);
    EXPECT_EQ(face.Pixel(50, 10), clRed);
    EXPECT_EQ(face.Pixel(10, 10), clBlue);
}

TEST(ImageButton, FocusFrameShowsOnThreeSides)
{
    TImageButton button;
    button.SetBackColor(clWhite);
    button.ShowFocusRect = true;
    button.FocusRectColor = clRed;
    // Drawn with the focus frame switched on but without the focus state, which shows that the
    // option alone paints nothing.
    const TBitmap unfocused = Face(button);
    EXPECT_EQ(unfocused.Pixel(30, 0), clWhite);
    const TBitmap focused = Face(button, odsFocus);
    EXPECT_EQ(focused.Pixel(30, 0), clRed);   // top
    EXPECT_EQ(focused.Pixel(59, 10), clRed);  // right
    EXPECT_EQ(focused.Pixel(30, 19), clRed);  // bottom
    EXPECT_EQ(focused.Pixel(0, 10), clWhite); // the face covers the left side
}

TEST(ImageButton, HoverSwapsTheBackColourAndRestoresWhatWasSetOnEntry)
{
    TImageButton button;
    button.SetBackColor(clTeal);
    button.SetHoverColor(clYellow);
    button.MouseEnter();  // Hover off: nothing happens
    EXPECT_EQ(button.BackColor(), clTeal);
    EXPECT_FALSE(button.Hovering());

    button.SetHover(true);
    button.MouseEnter();
    EXPECT_EQ(button.BackColor(), clYellow);
    // Entering stored teal, and leaving writes that stored value back, so a colour set in between
    // is lost.
    button.SetBackColor(clRed);  // changed while hovering: undone on leaving
    button.MouseLeave();
    EXPECT_EQ(button.BackColor(), clTeal);

    button.MouseEnter();
    button.SetHover(false);  // turned off while over it: the hover colour stays
    button.MouseLeave();
    EXPECT_EQ(button.BackColor(), clYellow);

    // Registering twice must leave a single palette entry.
    Imagebutton::Register();
    Imagebutton::Register();
    EXPECT_EQ(Imagebutton::Palette().size(), 1u);
}

TEST(ImageButton, RoundedShapeWaitsForTheNextResize)
{
    TImageButton button;
    button.resize(40, 20);
    button.Rounded = true;
    EXPECT_TRUE(button.mask().isEmpty());
    button.resize(50, 20);
    // Qt holds back the resize event of a hidden widget until it is shown, so the button has to be
    // visible before the resize whose mask is checked.
    button.show();
    button.resize(60, 24);
    EXPECT_FALSE(button.mask().isEmpty());
    EXPECT_FALSE(button.mask().contains(QPoint(0, 0)));
    EXPECT_TRUE(button.mask().contains(QPoint(30, 12)));
    button.hide();
}

TEST(ImageButton, PropertiesReadBackAndTheTextShadowIsDrawnOnlyWhenSet)
{
    TImageButton button;
    button.SetBackColor(clWhite);
    button.SetHoverColor(clYellow);
    button.SetIconWidth(12);
    button.SetShadowColor(clRed);
    const TBitmap picture(4, 4, clBlue);
    button.SetBackImage(picture);
    button.SetIcon(picture);
    EXPECT_EQ(clWhite, button.BackColor());
    EXPECT_EQ(clYellow, button.HoverColor());
    EXPECT_EQ(12, button.IconWidth());
    EXPECT_EQ(clRed, button.ShadowColor());
    EXPECT_EQ(4, button.BackImage().Width());
    EXPECT_EQ(4, button.Icon().Height());

    // Empty pictures clear the blue ones, leaving the white back, the text and its shadow on the
    // face.
    button.SetBackImage(TBitmap());
    button.SetIcon(TBitmap());
    button.setText("WWW");
    const auto hasRed = [](const TBitmap& face) {
        for (int y = 0; y < face.Height(); ++y)
            for (int x = 0; x < face.Width(); ++x)
                if (face.Pixel(x, y) == clRed) return true;
        return false;
    };
    // The shadow colour has been red since the start, so a face without red shows that the colour
    // alone does not switch the shadow on.
    EXPECT_FALSE(button.ShadowText());
    EXPECT_FALSE(hasRed(Face(button)));
    button.SetShadowText(true);
    EXPECT_TRUE(button.ShadowText());
    EXPECT_TRUE(hasRed(Face(button)));
}
