/** @file Small drawn widgets: rows of coloured boxes, level meters, progress bars, thumbnails and bars. */
#pragma once

#include "helpers/number_list.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/canvas.h"
#include "platform/ui/controls.h"

/** A row of 21 by 10 boxes every 20 pixels: the first `filled` in their colours, the rest outlines. */
void DrawColouredBoxRow(TBitmap& bitmap, int x, int y, int filled, const TNumberList<int>& colours, int boxCount);
/** Five boxes, `level` of them filled red, orange, yellow, yellow, yellow (or all red). */
void DrawLevelMeter(TBitmap& bitmap, int x, int y, int level, bool allRed);
/** A framed bar; no bar when the value or the maximum is 0 or less. */
void DrawProgressBar(TCanvas& canvas, int left, int top, int width, int height, int value, int maximum,
                     TColor frameColour, TColor backgroundColour, TColor barColour);
/** Draws the picture stretched onto itself, then sets its size (a thumbnail). */
void StretchBitmapToSize(TBitmap& bitmap, int width, int height);
/** A bar control's width for a value on a scale (see BarWidth). */
void SetBarWidth(TControl& bar, int referenceWidth, int total, int value);
