/** @file Placing windows and controls; the cut-corner and side-tab shapes. */
#include "user_interface/kit/window_shapes.h"

#include <QPolygon>
#include <QWidget>

#include "platform/ui/screen.h"

void CentreFormOnScreen(QWidget& window)
{
    // Halving each size separately keeps this in whole pixels: on a 1080-pixel-high screen a
    // 600-pixel window gets 540 - 300 = 240.
    int top = ScreenHeight() / 2 - window.height() / 2;
    int left = ScreenWidth() / 2 - window.width() / 2;
    // A window larger than the screen would start off its top or left edge, for example 384 - 450
    // = -66; clamping lets it overflow at the bottom or right instead.
    if (top < 0) top = 0;
    if (left < 0) left = 0;
    window.move(left, top);
}

void CentreControlInParent(TControl& control, int referenceWidth)
{
    // Unlike the window version this isn't clamped, so a control wider than the reference gets a
    // negative Left.
    control.Left = referenceWidth / 2 - control.Width / 2;
}

void CentreControlInParent(TControl& control, const QWidget& reference)
{
    CentreControlInParent(control, reference.width());
}

void CopyControlBounds(const TControl& source, TControl& target)
{
    target.SetBounds(source.Left, source.Top, source.Width, source.Height);
}

std::vector<QPoint> CutCornerPolygon(int w, int h)
{
    // Runs clockwise from the left edge, cutting 10 pixels off each corner; below 20 pixels in
    // either dimension the cuts would cross.
    return {{0, 10}, {10, 0}, {w - 10, 0}, {w, 10}, {w, h - 10}, {w - 10, h}, {10, h}, {0, h - 10}};
}

std::vector<QPoint> TabbedPolygon(int w, int h, int a)
{
    // The body spans a to r and the tabs reach 50 pixels further on both sides, between y 150 and
    // 220. With w = 800 and a = 60 the body is 60 to 740 and the tabs end at 10 and 790.
    const int r = w - a;
    return {{a, 10},       {a + 10, 0},   {r - 10, 0},  {r, 10},       {r, 150},
            {r + 40, 150}, {r + 50, 160}, {r + 50, 210}, {r + 40, 220}, {r, 220},
            {r, h - 10},   {r - 10, h},   {a + 10, h},  {a, h - 10},   {a, 220},
            {a - 40, 220}, {a - 50, 210}, {a - 50, 160}, {a - 40, 150}, {a, 150}};
}

QRegion PolygonRegion(const std::vector<QPoint>& points)
{
    QPolygon polygon;
    for (const QPoint& p : points) polygon << p;
    return QRegion(polygon, Qt::OddEvenFill);
}

void SetCutCornerWindowRegion(TForm& window)
{
    // The region is built from the size at the time of the call, so a resized window needs this
    // called again.
    window.SetWindowRegion(PolygonRegion(CutCornerPolygon(window.Width(), window.Height())));
}

void SetTabbedWindowRegion(TForm& window, int inset)
{
    window.SetWindowRegion(PolygonRegion(TabbedPolygon(window.Width(), window.Height(), inset)));
}

void DrawCutCornerFrame(int w, int h, TCanvas& canvas)
{
    canvas.Pen.Style = TPenStyle::Solid;
    canvas.Pen.Width = 2;
    canvas.Pen.Color = RGBColour(0, 0, 255);
    // The hollow brush leaves whatever is already painted inside the outline visible.
    canvas.Brush.Style = TBrushStyle::Clear;
    canvas.Brush.SetBitmap(nullptr);
    canvas.Polygon({{0, 10}, {10, 0}, {w - 11, 0}, {w - 1, 10}, {w - 1, h - 11}, {w - 11, h - 1}, {10, h - 1},
                    {0, h - 11}, {1, h - 11}});
}

void DrawTabbedFrame(int w, int h, TCanvas& canvas, int a)
{
    const int a1 = a + 1;
    // Both sides sit one pixel inside the region's edges, so the line isn't clipped away: for w =
    // 800 and a = 60 they are 61 and 739.
    const int r1 = w - a - 1;
    canvas.Pen.Style = TPenStyle::Solid;
    canvas.Pen.Width = 2;
    canvas.Pen.Color = RGBColour(0, 0, 255);
    canvas.Brush.Style = TBrushStyle::Clear;
    canvas.Brush.SetBitmap(nullptr);
    canvas.Polygon({{a1, 10},       {a1 + 9, 1},     {r1 - 10, 1},    {r1, 10},       {r1, 151},
                    {r1 + 40, 151}, {r1 + 50, 161}, {r1 + 50, 209},  {r1 + 40, 219}, {r1, 219},
                    {r1, h - 11},   {r1 - 10, h - 1}, {a1 + 10, h - 1}, {a1, h - 11},  {a1, h - 11},
                    {a1, 219},      {a1 - 40, 219}, {a1 - 50, 209},  {a1 - 50, 161}, {a1 - 40, 151},
                    {a1, 151}});
}
