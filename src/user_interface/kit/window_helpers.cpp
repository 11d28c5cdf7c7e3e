/** @file The windows' shared helpers. */
#include "user_interface/kit/window_helpers.h"

#include <algorithm>
#include <cmath>

#include <QFileInfo>
#include <QFontMetrics>
#include <QPolygon>
#include <QUrl>
#include <QWidget>

#include "helpers/messages.h"
#include "helpers/number_helpers.h"
#include "platform/files.h"
#include "platform/string_list.h"
#include "platform/text.h"
#include "platform/ui/screen.h"
#include "platform/ui/sound.h"
#include "platform/ui/timer.h"
#include "platform/ui/web.h"
#include "platform/ui/widgets.h"

namespace {

// Draws and handles controls for windows that paint their own surface, and places, shapes and
// letters those windows. The drawing helpers read positions, pictures and captions from control
// objects and paint them onto a canvas or bitmap; the mouse functions test the pointer against
// rectangles of the same kind of objects. In these lists a control that is null or has ShowHint
// set is passed over, both in drawing and in hit tests. ImageButtonsMouseMove writes 0 or 1 into
// state arrays of the type that the two-state drawing reads, and reports whether something
// changed.
bool Skipped(const TControl* control)
{
    return control == nullptr || control->ShowHint;
}

bool Inside(const TControl& control, int x, int y)
{
    return IsPointInRect(x, y, control.Left, control.Top, control.Width, control.Height);
}

}  // namespace

// --- Placement and shapes ---------------------------------------------------------------------

void CentreFormOnScreen(QWidget& window)
{
    int top = ScreenHeight() / 2 - window.height() / 2;
    int left = ScreenWidth() / 2 - window.width() / 2;
    // A window larger than the screen would start at a negative position, with its top left corner
    // out of reach, so both are held at 0.
    if (top < 0) top = 0;
    if (left < 0) left = 0;
    window.move(left, top);
}

// Left is relative to the parent, so the parent's own position plays no part: a reference width of
// 800 and a control 101 wide give 400 - 50 = 350.
void CentreControlInParent(TControl& control, int referenceWidth)
{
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

// Eight points, clockwise from the left edge, with 10 pixels cut off each corner at 45 degrees.
// Both sides need at least 20 pixels, or the points cross over.
std::vector<QPoint> CutCornerPolygon(int w, int h)
{
    return {{0, 10}, {10, 0}, {w - 10, 0}, {w, 10}, {w, h - 10}, {w - 10, h}, {10, h}, {0, h - 10}};
}

// A body from x = a to w - a with cut corners, and on each side a tab between y 150 and 220 that
// reaches 50 pixels further out. With w 600 and a 50 the body runs from 50 to 550 and the tabs
// reach 0 and 600. A smaller a pushes the tabs out of the window, and h must be at least 230 for
// the body to end below them.
std::vector<QPoint> TabbedPolygon(int w, int h, int a)
{
    const int r = w - a;
    return {{a, 10},       {a + 10, 0},   {r - 10, 0},  {r, 10},       {r, 150},
            {r + 40, 150}, {r + 50, 160}, {r + 50, 210}, {r + 40, 220}, {r, 220},
            {r, h - 10},   {r - 10, h},   {a + 10, h},  {a, h - 10},   {a, 220},
            {a - 40, 220}, {a - 50, 210}, {a - 50, 160}, {a - 40, 150}, {a, 150}};
}

// The points need no copy of the first one at the end, as the region closes the outline itself.
QRegion PolygonRegion(const std::vector<QPoint>& points)
{
    QPolygon polygon;
    for (const QPoint& p : points) polygon << p;
    return QRegion(polygon, Qt::OddEvenFill);
}

// The region is computed from the window's present size and does not follow it, so it has to be
// set again after a resize.
void SetCutCornerWindowRegion(TForm& window)
{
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
    // A clear brush without a bitmap leaves the picture inside the frame as it is.
    canvas.Brush.Style = TBrushStyle::Clear;
    canvas.Brush.SetBitmap(nullptr);
    // The last visible column and row are w - 1 and h - 1, so the points stop there; drawn at w
    // and h, the right and bottom lines would lie outside.
    canvas.Polygon({{0, 10}, {10, 0}, {w - 11, 0}, {w - 1, 10}, {w - 1, h - 11}, {w - 11, h - 1}, {10, h - 1},
                    {0, h - 11}, {1, h - 11}});
}

// Follows TabbedPolygon for the same inset, drawn in by about a pixel so that the line falls
// inside the window's region. The tab's fixed numbers belong to those in TabbedPolygon: change
// both together, or the frame and the window's edge part.
void DrawTabbedFrame(int w, int h, TCanvas& canvas, int a)
{
    const int a1 = a + 1;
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

// --- Texts on a canvas ------------------------------------------------------------------------

void DrawFormTitle(TCanvas& canvas, const std::string& caption, int windowWidth)
{
    const int tabLeft = windowWidth / 2 - 110;
    canvas.Pen.Color = RGBColour(0, 0, 128);
    canvas.Brush.Color = RGBColour(0, 107, 215);
    canvas.Font.Color = RGBColour(128, 255, 255);
    // Size and name must be set before the caption is measured, since the centring depends on
    // them.
    canvas.Font.SetSize(12);
    canvas.Font.Name = "Arial";
    canvas.Brush.Style = TBrushStyle::Clear;
    canvas.Brush.SetBitmap(nullptr);
    // 110 + tabLeft comes back to the middle of the window: at a width of 600, tabLeft is 190 and
    // a caption 100 wide starts at 300 - 50 = 250. Its vertical middle lies at about y 18,
    // whatever the text height.
    const int x = 110 + tabLeft - canvas.TextWidth(caption) / 2;
    const int y = 13 + 7 - canvas.TextHeight(caption) / 2 - 2;
    // The dark copy goes first, one pixel right and down, so that the white caption covers all but
    // its edge. The pen, brush and font set here stay on the canvas.
    canvas.Font.Color = RGBColour(0, 0, 128);
    canvas.TextOut(x + 1, y + 1, caption);
    canvas.Font.Color = RGBColour(255, 255, 255);
    canvas.TextOut(x, y, caption);
}

void DrawOutlinedText(TCanvas& canvas, TColor textColour, TColor outlineColour, int x, int y, const std::string& text,
                      bool shadowOnly)
{
    // Just the two properties changed here are saved; font name and size are the caller's, which
    // is why DrawShadowedText sets them before calling.
    const TBrushStyle style = canvas.Brush.Style;
    const TColor fontColour = canvas.Font.Color;
    canvas.Brush.Style = TBrushStyle::Clear;
    canvas.Font.Color = outlineColour;
    if (shadowOnly) {
        canvas.TextOut(x + 1, y + 1, text);
    } else {
        // Four copies, each shifted by one pixel, make the outline. The text itself has to come
        // last, to cover the middle they fill.
        canvas.TextOut(x + 1, y, text);
        canvas.TextOut(x - 1, y, text);
        canvas.TextOut(x, y + 1, text);
        canvas.TextOut(x, y - 1, text);
    }
    canvas.Font.Color = textColour;
    canvas.TextOut(x, y, text);
    canvas.Font.Color = fontColour;
    canvas.Brush.Style = style;
}

namespace {

/** The relative luminance of a colour: its linearised channels weighted as the eye weighs them. */
double Luminance(TColor colour)
{
    // Channel values are stored on a curve and must be made linear before they can be weighted and
    // added; taken as they are, middle tones would count as too bright.
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(RedOf(colour)) + 0.7152 * linear(GreenOf(colour)) + 0.0722 * linear(BlueOf(colour));
}

}  // namespace

// The brighter colour goes on top, so the order of the arguments does not matter. Equal luminance
// gives 1 and black with white gives 1.05 / 0.05 = 21; the added 0.05 also keeps black from
// causing a division by zero.
double ContrastRatio(TColor first, TColor second)
{
    const double a = Luminance(first), b = Luminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

TColor ReadableColour(TColor colour, TColor lightForm, TColor background)
{
    const double contrast = ContrastRatio(colour, background);
    // Either test alone keeps the colour: it is readable enough, or lightForm would be no better.
    // A swap therefore gains contrast, but the result can still lie below ReadableContrast when
    // neither colour reaches it.
    return contrast >= ReadableContrast || ContrastRatio(lightForm, background) <= contrast ? colour : lightForm;
}

void DrawShadowedText(TCanvas& canvas, TColor textColour, TColor shadowColour, const std::string& fontName,
                      int fontSize, int x, int y, const std::string& text, bool dropShadow)
{
    const std::string name = canvas.Font.Name;
    const TFont before = canvas.Font;
    canvas.Font.Name = fontName;
    canvas.Font.SetSize(fontSize);
    DrawOutlinedText(canvas, textColour, shadowColour, x, y, text, dropShadow);
    // DrawOutlinedText has put the old font colour back by now; this line leaves textColour on the
    // canvas, while name, size and height return to what they were.
    canvas.Font.Color = textColour;
    canvas.Font.Name = name;
    canvas.Font.Size = before.Size;
    canvas.Font.Height = before.Height;
}

// Shows the first characterLimit characters of a label, wrapped to its width, and starts from the
// beginning on each call. A caller that raises the limit with each timer tick gets text that types
// itself out. The canvas keeps the label's font and the clear brush.
void DrawLabelText(TCanvas& canvas, const TLabel& label, int characterLimit, TTimer* timer)
{
    canvas.Font.Name = label.Font.Name;
    canvas.Font.Size = label.Font.Size;
    canvas.Font.Height = label.Font.Height;
    canvas.Font.Color = label.Font.Color;
    canvas.Brush.Style = TBrushStyle::Clear;

    const std::vector<std::string> characters = Utf8Characters(label.Caption());
    const int total = static_cast<int>(characters.size());
    // A limit of 0 or less still shows one character.
    const int limit = std::max(1, characterLimit);
    std::vector<std::string> lines;
    std::string line;
    int taken = 0;
    for (int i = 0; i < total && taken < limit; ++i) {
        line += characters[static_cast<std::size_t>(i)];
        ++taken;
        std::string lookAhead;
        if (characters[static_cast<std::size_t>(i)] == " ") {
            // The next word is read from the whole caption, even past the limit. A word that will
            // not fit thus starts on the new line at once and does not jump there while it is
            // being typed.
            for (int j = i + 1; j < total && characters[static_cast<std::size_t>(j)] != " "; ++j) {
                lookAhead += characters[static_cast<std::size_t>(j)];
            }
        }
        const int width = canvas.TextWidth(line);
        // Reaching the limit closes the line even in mid-word; otherwise the characters gathered
        // so far would not be drawn.
        const bool ends = width > label.Width || width + canvas.TextWidth(lookAhead) > label.Width ||
                          i == total - 1 || taken >= limit;
        if (ends) {
            lines.push_back(line);
            line.clear();
        }
    }
    for (std::size_t n = 0; n < lines.size(); ++n) {
        canvas.TextOut(label.Left, label.Top + static_cast<int>(n) * canvas.TextHeight(lines[n]), lines[n]);
    }
    // The timer stops once the whole caption is out. An empty caption has a total of 0, so it
    // stops on the first call.
    if (taken >= total && timer) timer->SetEnabled(false);
}

void DrawAboutText(const TStringList& lines, TCanvas& canvas, int left, int top, int width, int height,
                   const std::string& fontName, int fontSize, TColor colour, bool centred, int page)
{
    const TFont saved = canvas.Font;
    canvas.Font.Name = fontName;
    canvas.Font.SetSize(fontSize);
    canvas.Font.Color = colour;
    const int lineHeight = canvas.TextHeight("A");
    const int perPage = lineHeight > 0 ? height / lineHeight : 0;
    const int first = perPage * page;
    // A negative page or one past the end draws nothing, and the last page stops at the last line.
    for (int i = 0; i < perPage && first + i >= 0 && first + i < lines.Count(); ++i) {
        const std::string& text = lines[first + i];
        const int y = top + canvas.TextHeight(text) * i;
        const int x = centred ? left + width / 2 - canvas.TextWidth(text) / 2 : left;
        canvas.TextOut(x, y, text);
    }
    canvas.Font.Name = saved.Name;
    canvas.Font.Size = saved.Size;
    canvas.Font.Height = saved.Height;
    canvas.Font.Color = saved.Color;
}

// --- Hidden controls onto the back buffer -----------------------------------------------------

void DrawControlCaption(TBitmap& bitmap, const TControl& control, const std::string& text, bool above)
{
    TCanvas& canvas = bitmap.Canvas();
    const TBrushStyle style = canvas.Brush.Style;
    const TFont font = canvas.Font;
    canvas.Brush.Style = TBrushStyle::Clear;
    canvas.Font.Name = "Times New Roman";
    canvas.Font.Color = clWhite;
    canvas.Font.SetSize(7);
    // Measured after the font is set, because the extent decides the centring and, for a caption
    // above, how far up it starts. The gap to the control is 2 pixels either way.
    const QSize extent = canvas.TextExtent(text);
    const int x = control.Left + control.Width / 2 - extent.width() / 2;
    const int y = above ? control.Top - extent.height() - 2 : control.Top + control.Height + 2;
    canvas.TextOut(x, y, text);
    canvas.Brush.Style = style;
    canvas.Font = font;
}

// Leaves the label's font and the clear brush on the canvas, so later text drawn there takes them
// over unless it sets its own.
void DrawLabelOnCanvas(TCanvas& canvas, const TLabel& label)
{
    canvas.Font.Name = label.Font.Name;
    canvas.Font.Size = label.Font.Size;
    canvas.Font.Height = label.Font.Height;
    canvas.Font.Color = label.Font.Color;
    canvas.Font.Style = label.Font.Style;
    canvas.Brush.Style = TBrushStyle::Clear;
    canvas.TextOut(label.Left, label.Top, label.Caption());
}

void DrawLabelsOnBitmap(TBitmap& bitmap, const TList<TLabel>& labels)
{
    for (const TLabel* label : labels) {
        if (!Skipped(label)) DrawLabelOnCanvas(bitmap.Canvas(), *label);
    }
}

void DrawImagesOnBitmap(TBitmap& bitmap, const TList<TImage>& images)
{
    for (const TImage* image : images) {
        if (Skipped(image)) continue;
        // Works on a copy, so that switching transparency on does not change the control's own
        // picture. The flag is not switched off here: a picture that is already transparent stays
        // so.
        TBitmap picture = image->Picture;
        if (image->Transparent) picture.Transparent = true;
        bitmap.Canvas().Draw(image->Left, image->Top, picture);
    }
}

// The lists run in step: index i picks the position, the state and the image. The place comes from
// the position control, not from the image's own Left and Top.
void DrawTwoStateImagesOnBitmap(TBitmap& bitmap, const TList<TControl>& positions, const TList<TImage>& onImages,
                                const TList<TImage>& offImages, const HOBBintArray& states)
{
    for (int i = 0; i < positions.Count(); ++i) {
        const TControl* position = positions[i];
        if (Skipped(position)) continue;
        const TList<TImage>& from = states.getValue(i) != 0 ? onImages : offImages;
        // An image list may be shorter than the positions or hold gaps; that place is then left as
        // it is.
        const TImage* image = from.ItemOrNull(i);
        if (!image) continue;
        TBitmap picture = image->Picture;
        if (image->Transparent) picture.Transparent = true;
        bitmap.Canvas().Draw(position->Left, position->Top, picture);
    }
}

// A control's index is also its picture's index, so a skipped control still uses up its number and
// the later ones keep their pictures.
void DrawImageListOnBitmap(TBitmap& bitmap, const TList<TControl>& controls, const TImageList& images)
{
    for (int i = 0; i < controls.Count(); ++i) {
        const TControl* control = controls[i];
        if (!Skipped(control)) images.Draw(bitmap.Canvas(), control->Left, control->Top, i, true);
    }
}

void DrawTwoStateImageListOnBitmap(TBitmap& bitmap, const TList<TControl>& controls, const HOBBintArray& states,
                                   const TImageList& onImages, const TImageList& offImages)
{
    for (int i = 0; i < controls.Count(); ++i) {
        const TControl* control = controls[i];
        if (Skipped(control)) continue;
        // A state other than 0 takes the picture from the first list; both lists have to follow
        // the order of the controls.
        const TImageList& from = states.getValue(i) != 0 ? onImages : offImages;
        from.Draw(bitmap.Canvas(), control->Left, control->Top, i, true);
    }
}

// Copies pen and brush from the shape and leaves them on the canvas. Shape types other than the
// two handled below draw nothing.
void DrawShapeOnCanvas(TCanvas& canvas, const TShape& shape)
{
    canvas.Brush.Style = shape.Brush.Style;
    canvas.Brush.Color = shape.Brush.Color;
    canvas.Brush.SetBitmap(nullptr);
    canvas.Pen.Width = shape.Pen.Width;
    canvas.Pen.Style = shape.Pen.Style;
    canvas.Pen.Color = shape.Pen.Color;
    const int l = shape.Left;
    const int t = shape.Top;
    const int r = shape.Left + shape.Width;
    const int b = shape.Top + shape.Height;
    switch (shape.Shape) {
    case TShapeType::Rectangle:
        if (shape.Brush.Style == TBrushStyle::Clear) {
            // Five points, the last equal to the first, because a polyline does not close itself.
            canvas.Polyline({{l, t}, {r, t}, {r, b}, {l, b}, {l, t}});
        } else {
            canvas.Rectangle(l, t, r, b);
        }
        break;
    case TShapeType::RoundRect: canvas.RoundRect(l, t, r, b, 10, 10); break;
    default: break;
    }
}

void DrawShapesOnBitmap(TBitmap& bitmap, const TList<TShape>& shapes)
{
    for (const TShape* shape : shapes) {
        if (!Skipped(shape)) DrawShapeOnCanvas(bitmap.Canvas(), *shape);
    }
}

// --- Small widgets ----------------------------------------------------------------------------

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
        // A filled count of 0 or less leaves just outlines, and one at or above boxCount fills
        // every box.
        if (i >= filled) canvas.Brush.Style = TBrushStyle::Clear;
        // Boxes are 21 wide on a step of 20, so neighbours share a border: from x 0 they span 0 to
        // 21, 20 to 41 and 40 to 61.
        canvas.Rectangle(x + 20 * i, y, x + 20 * i + 21, y + 10);
    }
    // Widths and styles are restored; the pen and brush colours keep the values set here.
    canvas.Pen.Width = pen.Width;
    canvas.Pen.Style = pen.Style;
    canvas.Brush.Style = brushStyle;
}

void DrawLevelMeter(TBitmap& bitmap, int x, int y, int level, bool allRed)
{
    TNumberList<int> colours;
    const TColor red = RGBColour(255, 0, 0);
    const TColor orange = RGBColour(255, 128, 0);
    const TColor yellow = RGBColour(255, 255, 0);
    // The first step is red either way, so at level 1 the meter looks the same with and without
    // allRed.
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
    // FrameRect paints with the brush and not the pen, so the brush carries frame, background and
    // bar colour in turn.
    canvas.FrameRect(Rect(left, top, left + width, top + height));
    canvas.Brush.Color = backgroundColour;
    canvas.FillRect(Rect(left + 1, top + 1, left + width - 1, top + height - 1));
    // A maximum of 0 would divide by zero: no bar then.
    if (value > 0 && maximum > 0) {
        // The product is formed in double, so large values do not overflow an int. With width 100
        // and value 1 of 2, 101 / 2 is cut to 50 and the bar ends at left + 49. Nothing limits the
        // bar's length here, so callers keep value within maximum.
        const int right = left + static_cast<int>(static_cast<double>(width + 1) * value / maximum);
        canvas.Brush.Color = barColour;
        canvas.FillRect(Rect(left + 1, top + 1, right - 1, top + height - 1));
    }
}

void StretchBitmapToSize(TBitmap& bitmap, int width, int height)
{
    // An empty picture has nothing to stretch and a size of 0 or less has no area, so only the
    // size is set.
    if (bitmap.Empty() || width <= 0 || height <= 0) {
        bitmap.SetSize(width, height);
        return;
    }
    const TBitmap original = bitmap;
    // The bitmap is both source and target, so the drawing reads from a copy. With transparency
    // off all of the copy's pixels are painted and the old picture does not show through between
    // them.
    TBitmap plain = original;
    plain.Transparent = false;
    bitmap.Canvas().StretchDraw(Rect(0, 0, width, height), plain);
    bitmap.SetSize(width, height);
}

void SetBarWidth(TControl& bar, int referenceWidth, int total, int value)
{
    bar.Width = BarWidth(referenceWidth, total, value);
}

// --- Image buttons, sounds, web pages ---------------------------------------------------------

bool IsPointInRect(int x, int y, int left, int top, int width, int height)
{
    // All four edges are excluded: with left 10 and width 20, x from 11 to 29 is inside. A
    // rectangle 1 pixel wide or high cannot be hit.
    return left < x && x < left + width && top < y && y < top + height;
}

namespace {

// Sets each control's state to 1 with the pointer inside and 0 outside, writing just where it
// differs. The two flags are set to true but not reset, so calls for several groups can share
// them. A group without its state array is left out.
void HoverGroup(const TList<TControl>* group, HOBBintArray* states, int x, int y, TLabel* hintLabel, bool showHints,
                bool& stateChanged, bool& hintChanged)
{
    if (!group || !states) return;
    for (int i = 0; i < group->Count(); ++i) {
        const TControl* control = (*group)[i];
        if (Skipped(control)) continue;
        if (Inside(*control, x, y)) {
            if (states->getValue(i) != 1) {
                states->setValue(i, 1);
                stateChanged = true;
                if (showHints && hintLabel) {
                    hintLabel->SetCaption(control->Hint);
                    hintChanged = true;
                }
            }
        } else if (states->getValue(i) != 0) {
            states->setValue(i, 0);
            stateChanged = true;
            // Leaving a control clears the hint, unless one entered earlier in the pass has set a
            // new one. If the entered control comes later, its hint replaces the empty text.
            if (!hintChanged && hintLabel) hintLabel->SetCaption("");
        }
    }
}

void HotSpotHint(const TControl& control, TLabel* hintLabel, bool showHints, bool& hintChanged)
{
    // Hot spots have no state array, so comparing with the label's present text is what tells a
    // new hint from one already shown.
    if (hintLabel && showHints && hintLabel->Caption() != control.Hint) {
        hintLabel->SetCaption(control.Hint);
        hintChanged = true;
    }
}

}  // namespace

bool ImageButtonsMouseMove(const TList<TControl>* groupA, const TList<TControl>* groupB, HOBBintArray* statesA,
                           int x, int y, TLabel* hintLabel, const TList<TControl>* groupC,
                           const TList<TControl>* groupD, HOBBintArray* statesC, bool showHints,
                           const TControl* defaultHint)
{
    bool stateChanged = false;
    bool hintChanged = false;
    // groupC goes first: a hint it sets is then not wiped when the same move leaves a button of
    // groupA, because hintChanged is already true.
    HoverGroup(groupC, statesC, x, y, hintLabel, showHints, stateChanged, hintChanged);
    HoverGroup(groupA, statesA, x, y, hintLabel, showHints, stateChanged, hintChanged);

    int pointer = crNormal;
    bool found = false;
    if (groupC) {
        bool inC = false;
        for (const TControl* control : *groupC) {
            if (Skipped(control) || !Inside(*control, x, y)) continue;
            pointer = control->Cursor;
            found = true;
            inC = true;
            // Being inside groupC counts as a change on each move, even when its state stays the
            // same, so the result is true for as long as the pointer is there.
            stateChanged = true;
        }
        // Controls of groupC cover those of groupB: groupB gives its hints here just when groupC
        // is present and none of its controls is hit.
        if (!inC && groupB) {
            for (const TControl* control : *groupB) {
                if (Skipped(control) || !Inside(*control, x, y)) continue;
                pointer = control->Cursor;
                found = true;
                HotSpotHint(*control, hintLabel, showHints, hintChanged);
            }
        }
    }
    if (groupD) {
        // The loop does not stop at a hit, so of overlapping controls the last one decides. As
        // groupD comes after the others, its cursor and hint replace theirs.
        for (const TControl* control : *groupD) {
            if (Skipped(control) || !Inside(*control, x, y)) continue;
            pointer = control->Cursor;
            found = true;
            HotSpotHint(*control, hintLabel, showHints, hintChanged);
        }
    }
    // A clickable control of groupB has the final say on the cursor, even under a control of
    // another group. It sets no hint and does not count as found.
    if (groupB) {
        for (const TControl* control : *groupB) {
            if (!Skipped(control) && Inside(*control, x, y) && control->Cursor == crClickable) pointer = crClickable;
        }
    }
    SetScreenCursor(pointer);
    if (!found && hintLabel && showHints && !hintLabel->Caption().empty()) {
        hintLabel->SetCaption("");
        hintChanged = true;
    }
    // Comes last, to fill whatever the steps above left empty. Setting the default does not by
    // itself make the result true.
    if (hintLabel && hintLabel->Caption().empty() && defaultHint) hintLabel->SetCaption(defaultHint->Hint);
    return stateChanged || hintChanged;
}

namespace {

// Cursor doubles as the enabled mark: a control takes clicks just while it is crClickable. The
// first match in list order wins, so where clickable controls overlap the earlier one gets the
// click.
const TControl* FirstClickable(const TList<TControl>* group, int x, int y)
{
    if (!group) return nullptr;
    for (const TControl* control : *group) {
        if (!Skipped(control) && control->Cursor == crClickable && Inside(*control, x, y)) return control;
    }
    return nullptr;
}

}  // namespace

bool ClickableControlAt(const TList<TControl>* group, int x, int y)
{
    return FirstClickable(group, x, y) != nullptr;
}

// One release runs at most one handler. The groups are tried in the order groupC, groupA, groupD,
// groupB, and the first clickable control ends the search. The result is true even when that
// control has no handler, as the click is used up.
bool ImageButtonsMouseUp(const TList<TControl>* groupA, const TList<TControl>* groupB, int x, int y, bool soundOn,
                         const TList<TControl>* groupC, const TList<TControl>* groupD, TMouseButton button)
{
    for (const TList<TControl>* group : {groupC, groupA}) {
        if (const TControl* control = FirstClickable(group, x, y)) {
            // Just these two groups make a sound. sndSync asks to wait for its end, so the handler
            // runs after the click has been heard.
            PlaySoundFile("sounds/mouse_click.wav", sndSync, soundOn);
            if (control->OnClick) control->OnClick();
            return true;
        }
    }
    if (const TControl* control = FirstClickable(groupD, x, y)) {
        if (control->OnClick) control->OnClick();
        return true;
    }
    if (const TControl* control = FirstClickable(groupB, x, y)) {
        // A control here may be wired to another mouse event, so the first handler present stands
        // in for the click: OnClick, then OnMouseDown, then OnMouseUp. The latter two get the
        // button and zeros, not the real position.
        if (control->OnClick) {
            control->OnClick();
        } else if (control->OnMouseDown) {
            control->OnMouseDown(button, 0, 0, 0);
        } else if (control->OnMouseUp) {
            control->OnMouseUp(button, 0, 0, 0);
        }
        return true;
    }
    return false;
}

void PlaySoundFile(const std::string& fileName, int flags, bool enabled)
{
    if (!enabled) return;
    // Repeating takes both flags; sndLoop without sndAsync falls to the other branch and plays
    // once, waiting for the end.
    if ((flags & sndLoop) != 0 && (flags & sndAsync) != 0) SoundPlayer().PlayLooping(fileName);
    else SoundPlayer().Play(fileName, (flags & sndAsync) == 0);
}

void OpenWebPage(const std::string& address)
{
    if (address.empty()) return;
    // The size is tested first, so a longer address goes straight to the message without a try at
    // opening it.
    if (address.size() <= 255 && WebOpener().Open(address)) return;
    const QUrl url(QString::fromStdString(address));
    // A file address is shown as a plain path without percent codes, so that the reader can find
    // the file by hand.
    const std::string where = url.isLocalFile() ? "it is the file " + url.toLocalFile().toStdString()
                                                : "its address is " + address;
    ShowMessageForm("The page could not be opened in a web browser. You can open it yourself: " + where + ".");
}

std::string ProgramPageAddress(const std::string& page)
{
    // Made absolute first, since a file address built from a relative path would not say where the
    // file lies.
    const QString path = QFileInfo(QString::fromStdString(PathJoin(ProgramFolder(), page))).absoluteFilePath();
    return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded).toStdString();
}

void OpenProgramPage(const std::string& page)
{
    // A page that is not there is said to be missing, not offered as a file to open.
    if (!FileExists(PathJoin(ProgramFolder(), page))) {
        ShowMessageForm("The page " + page + " is missing from the game's folder " + ProgramFolder() + ".");
        return;
    }
    OpenWebPage(ProgramPageAddress(page));
}

// --- Measuring text ---------------------------------------------------------------------------

std::vector<std::string> Utf8Characters(const std::string& text)
{
    // The first byte of a character tells its length. For "é", the bytes C3 A9, the lead is at
    // least C0 and below E0, so two bytes are taken. A stray continuation byte counts as a
    // character of its own, and the pieces joined together give the text back unchanged.
    std::vector<std::string> characters;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 1;
        if (lead >= 0xF0) {
            length = 4;
        } else if (lead >= 0xE0) {
            length = 3;
        } else if (lead >= 0xC0) {
            length = 2;
        }
        // A text that ends in mid-character gives a shorter last piece, and i stops exactly at the
        // end.
        length = std::min(length, text.size() - i);
        characters.push_back(text.substr(i, length));
        i += length;
    }
    return characters;
}

std::string TruncateTextToWidth(const std::string& text, const std::string& suffix, int maxWidth,
                                const std::string& fontName, int fontSize)
{
    TFont font;
    font.Name = fontName;
    font.SetSize(fontSize);
    return TruncateTextToWidth(text, suffix, maxWidth, font);
}

std::string TruncateTextToWidth(const std::string& text, const std::string& suffix, int maxWidth, const TFont& font)
{
    // Tested without the suffix, so a text that fits by itself is not cut for want of room for the
    // suffix.
    if (MeasureText(font, text).width() <= maxWidth) return text;
    std::vector<std::string> characters = Utf8Characters(text);
    std::string cut = text;
    // With 10-pixel characters, maxWidth 50 and the suffix "...", "abcdefg" loses characters until
    // "ab..." measures 50.
    while (!characters.empty()) {
        characters.pop_back();
        cut.clear();
        for (const std::string& c : characters) cut += c;
        if (MeasureText(font, cut + suffix).width() <= maxWidth) break;
    }
    return cut + suffix;
}

void WrapTextToLines(const std::string& text, TStringList& lines, int maxWidth, const std::string& fontName,
                     int fontSize, TCanvas& canvas)
{
    if (text.empty()) {
        lines.Add("");
        return;
    }
    const std::string savedName = canvas.Font.Name;
    const int savedSize = canvas.Font.Size;
    const int savedHeight = canvas.Font.Height;
    canvas.Font.Name = fontName;
    canvas.Font.SetSize(fontSize);
    const std::vector<std::string> characters = Utf8Characters(text);
    std::string line;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        line += characters[i];
        std::string lookAhead;
        if (characters[i] == " ") {
            for (std::size_t j = i + 1; j < characters.size() && characters[j] != " "; ++j) lookAhead += characters[j];
        }
        const int width = canvas.TextWidth(line);
        // The character that passes maxWidth stays on its line: with 10-pixel characters and
        // maxWidth 50, "abcdefgh" becomes "abcdef", 60 wide, and "gh".
        if (width > maxWidth || width + canvas.TextWidth(lookAhead) > maxWidth || i + 1 == characters.size()) {
            lines.Add(line);
            line.clear();
        }
    }
    canvas.Font.Name = savedName;
    canvas.Font.Size = savedSize;
    canvas.Font.Height = savedHeight;
}

std::vector<std::string> WrapLinesToWidth(const TStringList& source, int limit, const TFont& font)
{
    return WrapLinesToWidth(source, limit, MakeQFont(font));
}

std::vector<std::string> WrapLinesToWidth(const TStringList& source, int limit, const QFont& font)
{
    const QFontMetrics metrics(font);
    auto width = [&](const std::string& s) { return metrics.horizontalAdvance(QString::fromStdString(s)); };
    auto join = [](const std::vector<std::string>& chars, std::size_t count) {
        std::string s;
        for (std::size_t i = 0; i < count; ++i) s += chars[i];
        return s;
    };
    std::vector<std::string> items;
    for (int n = 0; n < source.Count(); ++n) {
        std::string rest = source[n];
        // An empty source line keeps its place as an empty item, which the loop below would not
        // add.
        if (rest.empty()) {
            items.emplace_back();
            continue;
        }
        // Each round takes a piece off the front of rest. It ends because a piece that leaves text
        // behind holds at least one character other than a blank.
        while (!rest.empty()) {
            const std::vector<std::string> chars = Utf8Characters(rest);
            std::size_t length = chars.size();
            if (width(rest) > limit) {
                // Cut back to a blank that makes the piece fit.
                std::size_t cut = length;
                bool fitted = false;
                while (cut > 0) {
                    if (chars[cut - 1] != " ") {
                        --cut;
                        continue;
                    }
                    --cut;  // drop the blank itself
                    // With 10-pixel characters and a limit of 90, "one two three" is cut at its
                    // second blank: "one two" measures 70. The rest, "    three", then measures 90
                    // and fits.
                    if (width(join(chars, cut)) <= limit) {
                        fitted = true;
                        break;
                    }
                }
                // A cut inside the indent fits but holds only blanks; it is refused, as the next
                // round would start from the same text.
                if (fitted && cut > 0 && !Trim(join(chars, cut)).empty()) {
                    length = cut;
                } else {
                    // A word wider than the line: break it after its last character that fits,
                    // taking at least its first character so every piece makes progress.
                    std::size_t firstWord = 0;
                    while (firstWord < chars.size() && chars[firstWord] == " ") ++firstWord;
                    // Leading blanks are kept and one character of the word is added to them. With
                    // 10-pixel characters and a limit of 80, "    three" gives "    thre" and then
                    // "    e".
                    length = std::min(chars.size(), firstWord + 1);
                    while (length < chars.size() && width(join(chars, length + 1)) <= limit) ++length;
                }
            }
            const std::string piece = join(chars, length);
            items.push_back(piece);
            if (length >= chars.size()) break;
            std::string remainder;
            for (std::size_t i = length; i < chars.size(); ++i) remainder += chars[i];
            remainder = Trim(remainder);
            // Only blanks were left, so no continuation is added for them.
            if (remainder.empty()) break;
            rest = "    " + remainder;
        }
    }
    return items;
}

void WrapTextToWidth(TListBox& listBox, const TStringList& source, int marginUnits)
{
    // The list box draws its items in its own font, whether that is sized in pixels or points.
    const int limit = listBox.width() - 32 * marginUnits;
    // A list box 400 wide with marginUnits 1 wraps at 368. If the margin leaves no room at all,
    // the pieces shrink to one visible character each and the wrapping still ends.
    listBox.SetItems(WrapLinesToWidth(source, limit, listBox.font()));
}
