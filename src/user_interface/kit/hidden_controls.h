/** @file The windows' hidden controls: drawn onto the back buffer, and the image buttons' and hot spots' mouse handling. */
#pragma once

#include <string>

#include "helpers/int_array.h"
#include "platform/pointer_list.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/canvas.h"
#include "platform/ui/controls.h"
#include "platform/ui/image_list.h"

// --- Hidden controls onto the back buffer (controls whose ShowHint is set are skipped) --------

void DrawLabelsOnBitmap(TBitmap& bitmap, const TList<TLabel>& labels);
void DrawLabelOnCanvas(TCanvas& canvas, const TLabel& label);
/** White Times New Roman 7 centred over (or under) a control. */
void DrawControlCaption(TBitmap& bitmap, const TControl& control, const std::string& text, bool above);
void DrawImagesOnBitmap(TBitmap& bitmap, const TList<TImage>& images);
void DrawTwoStateImagesOnBitmap(TBitmap& bitmap, const TList<TControl>& positions, const TList<TImage>& onImages,
                                const TList<TImage>& offImages, const HOBBintArray& states);
void DrawImageListOnBitmap(TBitmap& bitmap, const TList<TControl>& controls, const TImageList& images);
void DrawTwoStateImageListOnBitmap(TBitmap& bitmap, const TList<TControl>& controls, const HOBBintArray& states,
                                   const TImageList& onImages, const TImageList& offImages);
void DrawShapesOnBitmap(TBitmap& bitmap, const TList<TShape>& shapes);
void DrawShapeOnCanvas(TCanvas& canvas, const TShape& shape);

// --- Image buttons and hot spots ------------------------------------------------------------

/** Strictly inside on all four sides. */
bool IsPointInRect(int x, int y, int left, int top, int width, int height);
/**
 * Hover handling on a mouse move: group A (hover buttons, states A), group B (hot spots),
 * group C (hover buttons, states C), group D (hot spots). Sets the screen's pointer and the hint
 * label. True when a state or the hint text changed. Any argument may be null.
 */
bool ImageButtonsMouseMove(const TList<TControl>* groupA, const TList<TControl>* groupB, HOBBintArray* statesA,
                           int x, int y, TLabel* hintLabel, const TList<TControl>* groupC,
                           const TList<TControl>* groupD, HOBBintArray* statesC, bool showHints,
                           const TControl* defaultHint);
/**
 * A click on release: the first clickable control (Cursor 2, not inactive, strictly inside) in
 * groups C, A, D, B. C and A play the click sound (synchronously, when soundOn) before their
 * handler. True when a control was activated.
 */
bool ImageButtonsMouseUp(const TList<TControl>* groupA, const TList<TControl>* groupB, int x, int y, bool soundOn,
                         const TList<TControl>* groupC, const TList<TControl>* groupD,
                         TMouseButton button = TMouseButton::Left);
/** True when a release at (x, y) would click a control of the group (as ImageButtonsMouseUp finds it). */
bool ClickableControlAt(const TList<TControl>* group, int x, int y);
