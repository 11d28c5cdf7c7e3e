/** @file Hidden controls on the back buffer, and the image buttons' mouse handling. */
#include "user_interface/kit/hidden_controls.h"

#include "platform/ui/screen.h"
#include "platform/ui/widgets.h"
#include "user_interface/kit/canvas_texts.h"
#include "user_interface/kit/sound_files.h"

namespace {

// Paints lists of controls onto a bitmap, and turns raw mouse coordinates into hover states, hint
// texts, a screen cursor and clicks for such lists. The list loops on both sides pass over null
// entries and controls whose ShowHint is set by this one test, so what is not drawn there cannot
// be hovered or clicked either. Two-state drawing picks a picture by the control's index and by
// the number at that index in a state array. A mouse move updates arrays of that kind and returns
// whether to repaint; a release searches the groups in a fixed order and activates at most one
// control.
bool Skipped(const TControl* control)
{
    return control == nullptr || control->ShowHint;
}

bool Inside(const TControl& control, int x, int y)
{
    return IsPointInRect(x, y, control.Left, control.Top, control.Width, control.Height);
}

}  // namespace

// --- Hidden controls onto the back buffer -----------------------------------------------------

void DrawControlCaption(TBitmap& bitmap, const TControl& control, const std::string& text, bool above)
{
    TCanvas& canvas = bitmap.Canvas();
    // The brush style and font are saved here and put back at the end, so later drawing on the
    // same canvas does not inherit the caption's small white font.
    const TBrushStyle style = canvas.Brush.Style;
    const TFont font = canvas.Font;
    canvas.Brush.Style = TBrushStyle::Clear;
    canvas.Font.Name = "Times New Roman";
    canvas.Font.Color = clWhite;
    canvas.Font.SetSize(7);
    const QSize extent = canvas.TextExtent(text);
    // Half the control's width minus half the text's: Left 100, Width 50 and a text 30 wide give
    // 100 + 25 - 15 = 110.
    const int x = control.Left + control.Width / 2 - extent.width() / 2;
    // Leaves a gap of two pixels. With Top 200, Height 20 and a text 12 high, the caption starts
    // at 186 above or at 222 below.
    const int y = above ? control.Top - extent.height() - 2 : control.Top + control.Height + 2;
    canvas.TextOut(x, y, text);
    canvas.Brush.Style = style;
    canvas.Font = font;
}

// Unlike DrawControlCaption, this leaves the label's font and the clear brush set on the canvas,
// so a caller that draws afterwards must set its own. The clear brush keeps the background visible
// behind the letters.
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
        // Transparency is switched on in a local copy, because the image itself is const here and
        // must keep its own setting.
        TBitmap picture = image->Picture;
        if (image->Transparent) picture.Transparent = true;
        bitmap.Canvas().Draw(image->Left, image->Top, picture);
    }
}

// The four arguments run in parallel: entry i of positions says where, entry i of states says
// which list, and entry i of that list is the picture. The image's own Left and Top are not used.
void DrawTwoStateImagesOnBitmap(TBitmap& bitmap, const TList<TControl>& positions, const TList<TImage>& onImages,
                                const TList<TImage>& offImages, const HOBBintArray& states)
{
    for (int i = 0; i < positions.Count(); ++i) {
        const TControl* position = positions[i];
        if (Skipped(position)) continue;
        const TList<TImage>& from = states.getValue(i) != 0 ? onImages : offImages;
        const TImage* image = from.ItemOrNull(i);
        // Without a picture at this index nothing is drawn at the position, and the loop goes on
        // to the next one.
        if (!image) continue;
        TBitmap picture = image->Picture;
        if (image->Transparent) picture.Transparent = true;
        bitmap.Canvas().Draw(position->Left, position->Top, picture);
    }
}

// The control's index is also the picture's index, and a skipped control still uses up its number:
// with control 1 skipped, control 2 still gets picture 2.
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
        // Any state other than 0 counts as on, though the hover code itself writes only 0 and 1.
        const TImageList& from = states.getValue(i) != 0 ? onImages : offImages;
        from.Draw(bitmap.Canvas(), control->Left, control->Top, i, true);
    }
}

void DrawShapeOnCanvas(TCanvas& canvas, const TShape& shape)
{
    canvas.Brush.Style = shape.Brush.Style;
    canvas.Brush.Color = shape.Brush.Color;
    // Takes off a bitmap that earlier drawing may have left in the brush, so that the fill comes
    // from the shape's own style and colour.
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
            // An unfilled rectangle is drawn as a line through its four corners and back to the
            // first, so the inside keeps what was painted before.
            canvas.Polyline({{l, t}, {r, t}, {r, b}, {l, b}, {l, t}});
        } else {
            canvas.Rectangle(l, t, r, b);
        }
        break;
    case TShapeType::RoundRect: canvas.RoundRect(l, t, r, b, 10, 10); break;
    // Other shape types draw nothing, but the canvas has already taken over their pen and brush.
    default: break;
    }
}

void DrawShapesOnBitmap(TBitmap& bitmap, const TList<TShape>& shapes)
{
    for (const TShape* shape : shapes) {
        if (!Skipped(shape)) DrawShapeOnCanvas(bitmap.Canvas(), *shape);
    }
}

// --- Image buttons and hot spots ------------------------------------------------------------

bool IsPointInRect(int x, int y, int left, int top, int width, int height)
{
    // Points on the edge miss. With left 10 and width 5, x hits from 11 to 14; a width or height
    // of 1 or less can never be hit.
    return left < x && x < left + width && top < y && y < top + height;
}

namespace {

// Brings one group's states into line with the pointer. Only entries whose state differs are
// written, so moving about inside the same button reports no change. The two flags are only ever
// raised here, which lets one pair of them gather the results of several groups.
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
            // A button left in this move may come after the one entered, in the same group or the
            // next. The hint just set for the entered one must then survive, so the label is
            // cleared only while no new hint has been written.
            if (!hintChanged && hintLabel) hintLabel->SetCaption("");
        }
    }
}

// Hot spots have no state array, so a change is found by comparing the label's text with the hint;
// further moves over the same spot then report nothing.
void HotSpotHint(const TControl& control, TLabel* hintLabel, bool showHints, bool& hintChanged)
{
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
    // Group C goes before group A with the same flags, so a hint set by C is not wiped when a
    // button in A is left.
    HoverGroup(groupC, statesC, x, y, hintLabel, showHints, stateChanged, hintChanged);
    HoverGroup(groupA, statesA, x, y, hintLabel, showHints, stateChanged, hintChanged);

    int pointer = crNormal;
    bool found = false;
    if (groupC) {
        bool inC = false;
        for (const TControl* control : *groupC) {
            if (Skipped(control) || !Inside(*control, x, y)) continue;
            // There is no break, so where controls overlap the last one in the list decides the
            // cursor.
            pointer = control->Cursor;
            found = true;
            inC = true;
            stateChanged = true;
        }
        // Group C lies over group B: while a C control is under the pointer, the hot spots of B
        // give no hint and do not set their cursor in this loop.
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
        for (const TControl* control : *groupD) {
            if (Skipped(control) || !Inside(*control, x, y)) continue;
            pointer = control->Cursor;
            found = true;
            HotSpotHint(*control, hintLabel, showHints, hintChanged);
        }
    }
    // Runs last so that a clickable hot spot of group B gets the clickable pointer even where a
    // control of group C or D has just chosen another.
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
    // The default hint fills a label that ended up empty, even with showHints off. Writing it does
    // not by itself count as a change.
    if (hintLabel && hintLabel->Caption().empty() && defaultHint) hintLabel->SetCaption(defaultHint->Hint);
    return stateChanged || hintChanged;
}

namespace {

// List order decides between overlapping controls: the first match is returned. A null group
// simply has no match.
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

// The first control found ends the search even if it has no handler, so it still keeps the click
// from the groups behind it.
bool ImageButtonsMouseUp(const TList<TControl>* groupA, const TList<TControl>* groupB, int x, int y, bool soundOn,
                         const TList<TControl>* groupC, const TList<TControl>* groupD, TMouseButton button)
{
    for (const TList<TControl>* group : {groupC, groupA}) {
        if (const TControl* control = FirstClickable(group, x, y)) {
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
        // At most one handler runs: OnClick if set, otherwise OnMouseDown, otherwise OnMouseUp.
        // The last two get zeros for shift and position, so they cannot tell where the click was.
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
