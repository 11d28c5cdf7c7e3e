/** @file The base of the kit's small dialogs: one look, one title tab, dragged by the top strip. */
#pragma once

#include <string>

#include "platform/ui/form.h"

/**
 * A borderless dialog on the kit's frame picture with cut corners and a dark blue background;
 * its title is drawn in the tab at the top, and dragging the top strip moves the window.
 */
class TKitDialog : public TForm {
public:
    TKitDialog(QWidget* owner, int clientWidth, int clientHeight);

protected:
    /** The text of the title tab. */
    virtual std::string DialogTitle() const = 0;

    void FormPaint(TCanvas& canvas) override;
    void FormMouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void FormMouseMove(TShiftState shift, int x, int y) override;
    void FormMouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
};
