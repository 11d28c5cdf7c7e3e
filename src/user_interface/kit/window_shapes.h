/** @file Placing windows and controls, and the cut-corner and side-tab window shapes and frames. */
#pragma once

#include <vector>

#include <QPoint>
#include <QRegion>

#include "platform/ui/canvas.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

class QWidget;

/** Centres a window on the screen; a negative Top or Left becomes 0. */
void CentreFormOnScreen(QWidget& window);
/** Centres a control horizontally on a reference width (its Top is kept). */
void CentreControlInParent(TControl& control, int referenceWidth);
inline void CentreControlInParent(TControl& control, const TControl& reference)
{
    CentreControlInParent(control, reference.Width);
}
void CentreControlInParent(TControl& control, const QWidget& reference);
void CopyControlBounds(const TControl& source, TControl& target);

/** The eight corners of the cut-corner shape of a W by H window. */
std::vector<QPoint> CutCornerPolygon(int width, int height);
/** The twenty corners of the side-tab shape (inset at least 50). */
std::vector<QPoint> TabbedPolygon(int width, int height, int inset);
/** The even-odd region of a polygon. */
QRegion PolygonRegion(const std::vector<QPoint>& points);
void SetCutCornerWindowRegion(TForm& window);
void SetTabbedWindowRegion(TForm& window, int inset);
/** The cut-corner outline: blue, two pixels wide, hollow. */
void DrawCutCornerFrame(int width, int height, TCanvas& canvas);
inline void DrawCutCornerFrame(const QWidget& window, TCanvas& canvas)
{
    DrawCutCornerFrame(window.width(), window.height(), canvas);
}
void DrawTabbedFrame(int width, int height, TCanvas& canvas, int inset);
