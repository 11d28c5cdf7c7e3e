/** @file The screens' frame. */
#include "user_interface/kit/screen_frame.h"

#include "user_interface/kit/window_helpers.h"
#include "user_interface/kit/window_kit.h"

TScreenForm::TScreenForm(QWidget* owner, int clientWidth, int clientHeight)
    : TForm(owner, clientWidth, clientHeight), buttonStates(std::make_unique<HOBBintArray>(0)),
      backBuffer_(clientWidth, clientHeight, clBlack)
{
    Color = clNavy;
    doneImage.Name = "doneImage";
    doneImage.Picture = LoadPictureOrBlank(ProgramFilePath("graphics/general/close.bmp"), 24, 24);
    doneImage.Transparent = true;
    doneImage.SetBounds(0, 8, doneImage.Picture.Width(), doneImage.Picture.Height());
    doneImage.Cursor = crClickable;
    doneImage.Hint = "Close";
    doneImage.OnClick = [this] { doneImageClick(); };
    images.Add(&doneImage);
    hotSpots.Add(&doneImage);
}

void TScreenForm::LoadButtonPictures(const std::vector<std::string>& names, const std::string& folder, int width,
                                     int height, bool masked)
{
    onPictures.SetSize(width, height);
    offPictures.SetSize(width, height);
    KitGraphics().LoadImageList(onPictures, width, height, names, folder, masked, "-on.bmp");
    KitGraphics().LoadImageList(offPictures, width, height, names, folder, masked, "-off.bmp");
}

void TScreenForm::AddImageButton(TControl& button)
{
    if (button.Cursor == crDefault) button.Cursor = crClickable;
    imageButtons.Add(&button);
    buttonStates = std::make_unique<HOBBintArray>(imageButtons.Count());
}

void TScreenForm::DrawContent(TCanvas& /*canvas*/) {}

void TScreenForm::DrawBackBuffer()
{
    TCanvas& canvas = backBuffer_.Canvas();
    canvas.Brush.SetBitmap(nullptr);
    canvas.Brush.Style = TBrushStyle::Solid;
    canvas.Brush.Color = Color;
    canvas.FillRect(Rect(0, 0, Width(), Height()));
    if (TabInset > 0) {
        KitGraphics().PaintControlFrame(canvas, true, PaintInside, *this, TabInset, Width() - 2 * TabInset);
        DrawTabbedFrame(Width(), Height(), canvas, TabInset);
    } else {
        KitGraphics().PaintFormFrame(canvas, true, PaintInside, *this);
        DrawCutCornerFrame(*this, canvas);
    }
    DrawFormTitle(canvas, Title, ClientWidth());
    DrawShapesOnBitmap(backBuffer_, shapes);
    if (onPictures.Count() > 0) {
        DrawTwoStateImageListOnBitmap(backBuffer_, imageButtons, *buttonStates, onPictures, offPictures);
    }
    DrawImagesOnBitmap(backBuffer_, images);
    DrawLabelsOnBitmap(backBuffer_, labels);
    DrawContent(canvas);
    Invalidate();
}

void TScreenForm::doneImageClick()
{
    PlaySoundFile("sounds/form_close.wav", sndAsync, WindowOptions().sound);
    SetModalResult(1);
}

void TScreenForm::FormShow()
{
    CentreFormOnScreen(*this);
    if (TabInset > 0) {
        SetTabbedWindowRegion(*this, TabInset);
    } else {
        SetCutCornerWindowRegion(*this);
    }
    KitGraphics().PlaceDoneImage(doneImage, *this, 0);
    buttonStates->setAllValues(0);
    ReadScreen();
    DrawBackBuffer();
}

void TScreenForm::FormPaint(TCanvas& canvas)
{
    canvas.Draw(0, 0, backBuffer_);
}

void TScreenForm::FormMouseDown(TMouseButton, TShiftState, int x, int y)
{
    FormDragger().StartFormDrag(x, y, KitGraphics().topStrip, *this);
}

void TScreenForm::FormMouseMove(TShiftState, int x, int y)
{
    FormDragger().MoveFormDrag(x, y, *this);
    // The image buttons are also passed as hot spots, so hovering one shows its hint (hover
    // pictures alone only switch pictures).
    if (ImageButtonsMouseMove(&imageButtons, &hotSpots, buttonStates.get(), x, y, hintLabel, nullptr, &imageButtons,
                              nullptr, WindowOptions().hoverHelp, defaultHint)) {
        DrawBackBuffer();
        Repaint();
    }
}

void TScreenForm::FormMouseUp(TMouseButton button, TShiftState, int x, int y)
{
    FormDragger().EndFormDrag(x, y, *this);
    ImageButtonsMouseUp(&imageButtons, &hotSpots, x, y, WindowOptions().sound, nullptr, nullptr, button);
}
