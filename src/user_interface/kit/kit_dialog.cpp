/** @file The base of the kit's small dialogs. */
#include "user_interface/kit/kit_dialog.h"

#include "user_interface/kit/canvas_texts.h"
#include "user_interface/kit/window_kit.h"
#include "user_interface/kit/window_shapes.h"

// Gives derived dialogs one look and one way of being dragged. Painting goes from the form's own
// background through frame and cut corners to the title, each over the last, and the mouse
// handlers pass press, move and release to the form dragger.
TKitDialog::TKitDialog(QWidget* owner, int clientWidth, int clientHeight) : TForm(owner, clientWidth, clientHeight)
{
    Color = RGBColour(0, 0, 64);
}

void TKitDialog::FormPaint(TCanvas& canvas)
{
    TForm::FormPaint(canvas);
    KitGraphics().PaintFormFrame(canvas, true, false, *this);
    DrawCutCornerFrame(*this, canvas);
    DrawFormTitle(canvas, DialogTitle(), ClientWidth());
}

void TKitDialog::FormMouseDown(TMouseButton, TShiftState, int x, int y)
{
    FormDragger().StartFormDrag(x, y, KitGraphics().topStrip, *this);
}

void TKitDialog::FormMouseMove(TShiftState shift, int x, int y)
{
    // Tells the dragger whether the left button is still down during this move.
    FormDragger().MoveFormDrag(x, y, *this, (shift & ssLeft) != 0);
}

void TKitDialog::FormMouseUp(TMouseButton, TShiftState, int x, int y)
{
    FormDragger().EndFormDrag(x, y, *this);
}
