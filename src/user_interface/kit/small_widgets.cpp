/** @file Small drawn widgets. */
#include "user_interface/kit/small_widgets.h"

#include "helpers/number_helpers.h"

// Draws small gauges straight onto bitmaps and canvases, and resizes bitmaps and bars. The level
// meter only chooses five colours and leaves the drawing to the box row. There, boxes from index
// filled onwards are outlined only, but a colour is read for them too, so the list needs one for
// each box. Boxes are 21 wide at steps of 20, so neighbours share a border column: with x = 100
// the second box starts at 120, the first one's last column.
void DrawColouredBoxRow(TBitmap& bitmap, int x, int y, int filled, const TNumberList<int>& colours, int boxCount)
{
    TCanvas& canvas = bitmap.Canvas();
    const TPen pen = canvas.Pen;
    const TBrushStyle brushStyle = canvas.Brush.Style;
    canvas.Pen.Width = 1;
    canvas.Pen.Color = RGBColour(0, 0, 255);
    canvas.Pen.Style = TPenStyle::Solid;
    canvas.Brush.Style = TBrushStyle::Solid;
    for (int i = 0; i < boxCount; ++i) {
        canvas.Brush.Color = static_cast<TColor>(colours.GetNumber(i));
        if (i >= filled) canvas.Brush.Style = TBrushStyle::Clear;
        canvas.Rectangle(x + 20 * i, y, x + 20 * i + 21, y + 10);
    }
    canvas.Pen.Width = pen.Width;
    canvas.Pen.Style = pen.Style;
    canvas.Brush.Style = brushStyle;
}

// A level of 3 fills the red, the orange and the first yellow box and leaves two outlined; with
// allRed the same three are red.
void DrawLevelMeter(TBitmap& bitmap, int x, int y, int level, bool allRed)
{
    TNumberList<int> colours;
    const TColor red = RGBColour(255, 0, 0);
    const TColor orange = RGBColour(255, 128, 0);
    const TColor yellow = RGBColour(255, 255, 0);
    const TColor steps[5] = {red, allRed ? red : orange, allRed ? red : yellow, allRed ? red : yellow,
                             allRed ? red : yellow};
    for (const TColor colour : steps) colours.AddNumber(static_cast<int>(colour));
    DrawColouredBoxRow(bitmap, x, y, level, colours, 5);
}

void DrawProgressBar(TCanvas& canvas, int left, int top, int width, int height, int value, int maximum,
                     TColor frameColour, TColor backgroundColour, TColor barColour)
{
    canvas.Brush.Style = TBrushStyle::Solid;
    canvas.Brush.SetBitmap(nullptr);
    canvas.Brush.Color = frameColour;
    canvas.FrameRect(Rect(left, top, left + width, top + height));
    canvas.Brush.Color = backgroundColour;
    canvas.FillRect(Rect(left + 1, top + 1, left + width - 1, top + height - 1));
    // A maximum of 0 would divide by zero: no bar then.
    if (value > 0 && maximum > 0) {
        // The product is taken in double, so the share is not lost to integer division: a width of
        // 99 at 25 of 50 gives left + 50.
        const int right = left + static_cast<int>(static_cast<double>(width + 1) * value / maximum);
        canvas.Brush.Color = barColour;
        canvas.FillRect(Rect(left + 1, top + 1, right - 1, top + height - 1));
    }
}

void StretchBitmapToSize(TBitmap& bitmap, int width, int height)
{
    // With no picture or no area to scale, the bitmap is only given the new size.
    if (bitmap.Empty() || width <= 0 || height <= 0) {
        bitmap.SetSize(width, height);
        return;
    }
    const TBitmap original = bitmap;
    TBitmap plain = original;
    // The source is a copy, as the bitmap itself is being drawn on; with transparency off, pixels
    // in the transparent colour are copied too.
    plain.Transparent = false;
    bitmap.Canvas().StretchDraw(Rect(0, 0, width, height), plain);
    bitmap.SetSize(width, height);
}

void SetBarWidth(TControl& bar, int referenceWidth, int total, int value)
{
    bar.Width = BarWidth(referenceWidth, total, value);
}
