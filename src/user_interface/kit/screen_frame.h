/**
 * @file The frame every set-up, player, region and results screen shares: a back buffer with
 * the skinned frame, the title and the screen's hidden controls, a close image at the top right,
 * image buttons from "-on" and "-off" picture lists, hover hints, clicks with sounds and dragging.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "helpers/int_array.h"
#include "platform/pointer_list.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/image_list.h"

/**
 * A screen creates its controls, adds them to the lists below and calls LoadButtonPictures in
 * its constructor; FormShow centres it, shapes it, places the close image, calls ReadScreen and
 * draws the back buffer; the paint handler copies the back buffer.
 */
class TScreenForm : public TForm {
public:
    TScreenForm(QWidget* owner, int clientWidth, int clientHeight);

    /** Drawn in the title tab. */
    std::string Title;
    /** 0 for cut corners; otherwise the margin of the side-tab shape and of its panel frame. */
    int TabInset = 0;
    /** Fill the inside of the frame with the background tile. */
    bool PaintInside = true;

    /** The close image, clickable, placed at the top right; its click ends the screen with 1. */
    TImage doneImage;

    /** Composes the whole back buffer and repaints. */
    void DrawBackBuffer();
    const TBitmap& BackBuffer() const { return backBuffer_; }
    /** Plays the closing sound and ends the screen with result 1. */
    virtual void doneImageClick();

protected:
    /** Loads the image buttons' pictures: folder + name + "-on.bmp" / "-off.bmp", one per button. */
    void LoadButtonPictures(const std::vector<std::string>& names, const std::string& folder, int width, int height,
                            bool masked);
    /** Adds an image button (hover pictures i of the lists, clickable); states grow with it. */
    void AddImageButton(TControl& button);
    /** Reads what the screen shows, when it is shown. */
    virtual void ReadScreen() {}
    /** Draws the screen's own content over the frame and the controls. */
    virtual void DrawContent(TCanvas& canvas);

    void FormShow() override;
    void FormPaint(TCanvas& canvas) override;
    void FormMouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void FormMouseMove(TShiftState shift, int x, int y) override;
    void FormMouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

    TList<TLabel> labels;
    TList<TImage> images;
    TList<TShape> shapes;
    /** Image buttons with hover pictures (clicked with the click sound). */
    TList<TControl> imageButtons;
    std::unique_ptr<HOBBintArray> buttonStates;
    TImageList onPictures;
    TImageList offPictures;
    /** Clickable areas without hover pictures, hit after the image buttons. */
    TList<TControl> hotSpots;
    /** Shows the hovered control's hint when hover help is on (may be null). */
    TLabel* hintLabel = nullptr;
    const TControl* defaultHint = nullptr;

private:
    TBitmap backBuffer_;
};
