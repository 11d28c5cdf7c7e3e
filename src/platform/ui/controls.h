/**
 * @file Control records: the hidden controls of the self-drawn windows. A window keeps their
 * positions, texts, fonts and pictures and draws them itself; none of them paints itself.
 */
#pragma once

#include <functional>
#include <string>

#include "platform/ui/bitmap.h"
#include "platform/ui/canvas.h"
#include "platform/ui/fonts.h"

enum class TMouseButton { Left, Right, Middle };
/** Shift, control and alt keys and mouse buttons held during an event. */
using TShiftState = unsigned;
enum TShiftFlags : unsigned { ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32 };

/** Cursor numbers of the program's screen: 0 the window's own, 1 the normal pointer, 2 over clickable controls. */
enum TCursorId : int { crDefault = 0, crNormal = 1, crClickable = 2, crBusy = 4 };

enum class TAlignment { Left, Right, Centre };

/**
 * The common part. On the self-drawn windows ShowHint marks a control as inactive: it is
 * neither drawn nor hit. A control is clickable when its Cursor is 2.
 */
class TControl {
public:
    virtual ~TControl() = default;

    std::string Name;
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    bool Visible = false;
    bool ShowHint = false;
    std::string Hint;
    int Cursor = crDefault;
    int Tag = 0;
    TFont Font;

    std::function<void()> OnClick;
    std::function<void(TMouseButton, TShiftState, int, int)> OnMouseDown;
    std::function<void(TMouseButton, TShiftState, int, int)> OnMouseUp;

    void SetBounds(int left, int top, int width, int height)
    {
        Left = left;
        Top = top;
        Width = width;
        Height = height;
    }
    TRect BoundsRect() const { return Bounds(Left, Top, Width, Height); }

    const std::string& Caption() const { return caption_; }
    virtual void SetCaption(const std::string& text) { caption_ = text; }

protected:
    std::string caption_;
};

/** A label; with AutoSize its Width and Height follow its caption in its font at once. */
class TLabel : public TControl {
public:
    TLabel();
    bool AutoSize = true;
    bool WordWrap = false;
    bool Transparent = true;
    TAlignment Alignment = TAlignment::Left;
    TColor Color = clBtnFace;

    void SetCaption(const std::string& text) override;
    /** Measures the caption again (after a font change). */
    void AdjustSize();
};

/** A picture control. */
class TImage : public TControl {
public:
    TBitmap Picture;
    bool Transparent = false;
    bool Stretch = false;
};

enum class TShapeType { Rectangle, RoundRect, Ellipse, Circle, Square, RoundSquare };

/** A figure control. */
class TShape : public TControl {
public:
    TShapeType Shape = TShapeType::Rectangle;
    TPen Pen;
    TBrush Brush;
};
