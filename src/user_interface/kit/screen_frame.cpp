/** @file The screens' frame. */
#include "user_interface/kit/screen_frame.h"

#include <algorithm>
#include <stdexcept>

#include "platform/sinks.h"
#include "platform/ui/screen.h"
#include "user_interface/kit/canvas_texts.h"
#include "user_interface/kit/hidden_controls.h"
#include "user_interface/kit/sound_files.h"
#include "user_interface/kit/window_kit.h"
#include "user_interface/kit/window_shapes.h"

// Keeps a screen as a set of undrawn controls plus one bitmap on which they are all composed. The
// constructor and the table builder fill the control lists; FormShow then resets the hover states,
// lets the screen read its data and composes the bitmap, which the paint handler merely copies. A
// mouse move can change the hover states and so trigger a new composition, and a mouse release is
// turned into clicks. Button number i means the same button in imageButtons, buttonStates and both
// picture lists, so these must be filled in one order, before the screen is shown.
TScreenForm::TScreenForm(QWidget* owner, int clientWidth, int clientHeight)
    : TForm(owner, clientWidth, clientHeight), buttonStates(std::make_unique<HOBBintArray>(0)),
      backBuffer_(clientWidth, clientHeight, clBlack)
{
    Color = clNavy;
    doneImage.Name = "doneImage";
    doneImage.Picture = LoadPictureOrBlank(ProgramFilePath("graphics/general/close.bmp"), 24, 24);
    doneImage.Transparent = true;
    // The left edge of 0 is provisional: FormShow hands the image to PlaceDoneImage. The size
    // follows the picture that was loaded.
    doneImage.SetBounds(0, 8, doneImage.Picture.Width(), doneImage.Picture.Height());
    doneImage.Cursor = crClickable;
    doneImage.Hint = "Close";
    doneImage.OnClick = [this] { doneImageClick(); };
    // The close image goes into two lists: images gets it drawn, hotSpots gets it hit.
    images.Add(&doneImage);
    hotSpots.Add(&doneImage);
}

// The names must come in the order of imageButtons, because DrawBackBuffer draws picture i for
// button i. Folder and name are simply joined, so the folder needs its closing slash: "pics/" and
// "ok" give "pics/ok-on.bmp" and "pics/ok-off.bmp".
void TScreenForm::LoadButtonPictures(const std::vector<std::string>& names, const std::string& folder, int width,
                                     int height, bool masked)
{
    for (const std::string& name : names) {
        buttonPictureFiles_.push_back(folder + name + "-on.bmp");
        buttonPictureFiles_.push_back(folder + name + "-off.bmp");
    }
    onPictures.SetSize(width, height);
    offPictures.SetSize(width, height);
    KitGraphics().LoadImageList(onPictures, width, height, names, folder, masked, "-on.bmp");
    KitGraphics().LoadImageList(offPictures, width, height, names, folder, masked, "-off.bmp");
}

// The list keeps only a pointer, so the button must live as long as the screen uses it. The state
// array is replaced by one of the new length and earlier states are not carried over; FormShow
// sets them all to 0.
void TScreenForm::AddImageButton(TControl& button)
{
    if (button.Cursor == crDefault) button.Cursor = crClickable;
    imageButtons.Add(&button);
    buttonStates = std::make_unique<HOBBintArray>(imageButtons.Count());
}

namespace {

void ApplyTextStyle(TLabel& label, const TTextStyle& style)
{
    label.Font.Name = style.fontName;
    label.Font.SetSize(style.size);
    label.Font.Color = style.colour;
    label.Font.Style = style.fontStyle;
}

}  // namespace

// Works in two passes: the first checks the ids, the second makes the controls. controls_ owns
// each control under its id, while the draw and hit lists hold plain pointers in table order. The
// row's kind decides the class made, and LabelOf, ImageOf and ShapeOf cast without a check, so
// they must be asked only for ids of a fitting kind.
void TScreenForm::BuildControls(const TControlRow* table, std::size_t count, const std::string& pictureFolder,
                                 int pictureWidth, int pictureHeight, bool masked, const TTextStyle& labelStyle)
{
    std::vector<bool> seen(count, false);
    for (std::size_t row = 0; row < count; ++row) {
        const int id = table[row].id;
        // The range is tested before seen is indexed. As there are as many rows as ids, no repeat
        // also means no gap: with three rows, the ids 0, 2, 2 fail at row 2, and 2, 0, 1 pass.
        if (id < 0 || static_cast<std::size_t>(id) >= count || seen[static_cast<std::size_t>(id)])
            throw std::logic_error("control table of " + Title + ": row " + std::to_string(row) + " has id " +
                                   std::to_string(id) + ", ids must be 0 .. " + std::to_string(count) +
                                   " - 1, once each");
        seen[static_cast<std::size_t>(id)] = true;
    }
    controls_.resize(count);
    std::vector<std::string> pictures;
    for (std::size_t row = 0; row < count; ++row) {
        const TControlRow& entry = table[row];
        std::unique_ptr<TControl> control;
        switch (entry.kind) {
        case TControlKind::Label:
        case TControlKind::Text: control = std::make_unique<TLabel>(); break;
        case TControlKind::Backdrop:
        case TControlKind::Image: control = std::make_unique<TImage>(); break;
        case TControlKind::Shape: control = std::make_unique<TShape>(); break;
        case TControlKind::Button:
        case TControlKind::HotSpot: control = std::make_unique<TControl>(); break;
        }
        control->Name = entry.name;
        control->SetBounds(entry.left, entry.top, entry.width, entry.height);
        control->Hint = entry.hint ? entry.hint : "";
        control->Cursor = entry.cursor;
        switch (entry.kind) {
        case TControlKind::Label: {
            auto& label = static_cast<TLabel&>(*control);
            // A width of 0 lets the label grow with its text on one line; a positive width fixes
            // the box and wraps the text in it.
            label.AutoSize = entry.width == 0;
            label.WordWrap = entry.width > 0;
            ApplyTextStyle(label, entry.style ? *entry.style : labelStyle);
            labels.Add(&label);
            break;
        }
        case TControlKind::Text: {
            auto& label = static_cast<TLabel&>(*control);
            label.AutoSize = false;
            label.WordWrap = true;
            if (entry.style) ApplyTextStyle(label, *entry.style);
            texts.Add(&label);
            break;
        }
        case TControlKind::Backdrop: backdrops.Add(static_cast<TImage*>(control.get())); break;
        case TControlKind::Image: images.Add(static_cast<TImage*>(control.get())); break;
        case TControlKind::Shape: shapes.Add(static_cast<TShape*>(control.get())); break;
        case TControlKind::Button:
            AddImageButton(*control);
            // A button without a picture still adds an empty name, so that the later names keep
            // their button's index.
            pictures.push_back(entry.picture ? entry.picture : "");
            break;
        case TControlKind::HotSpot:
            if (control->Cursor == crDefault) control->Cursor = crClickable;
            hotSpots.Add(control.get());
            break;
        }
        // Only the ownership moves here; the control stays at its address, so the pointers put
        // into the lists above remain valid.
        controls_.at(static_cast<std::size_t>(entry.id)) = std::move(control);
    }
    if (!pictureFolder.empty()) LoadButtonPictures(pictures, pictureFolder, pictureWidth, pictureHeight, masked);
}

// A control in two lists is returned twice, as the close image is, through images and hotSpots.
std::vector<const TControl*> TScreenForm::AllControls() const
{
    std::vector<const TControl*> all;
    for (const TLabel* label : labels) all.push_back(label);
    for (const TLabel* label : texts) all.push_back(label);
    for (const TImage* image : backdrops) all.push_back(image);
    for (const TImage* image : images) all.push_back(image);
    for (const TShape* shape : shapes) all.push_back(shape);
    for (const TControl* control : imageButtons) all.push_back(control);
    for (const TControl* control : hotSpots) all.push_back(control);
    return all;
}

void TScreenForm::DrawContent(TCanvas& /*canvas*/) {}

// The order of the calls is the order of the layers: what is drawn later covers what came before,
// and DrawContent comes last so that the screen's own drawing ends on top.
void TScreenForm::DrawBackBuffer()
{
    TCanvas& canvas = backBuffer_.Canvas();
    // The canvas is the same one at each composition, so a brush pattern or style left by earlier
    // drawing has to be cleared before the plain fill.
    canvas.Brush.SetBitmap(nullptr);
    canvas.Brush.Style = TBrushStyle::Solid;
    canvas.Brush.Color = Color;
    canvas.FillRect(Rect(0, 0, Width(), Height()));
    if (TabInset > 0) {
        // The panel leaves the inset free on both sides: a width of 800 with an inset of 30 gives
        // a panel 740 wide.
        KitGraphics().PaintControlFrame(canvas, true, PaintInside, *this, TabInset, Width() - 2 * TabInset);
        DrawTabbedFrame(Width(), Height(), canvas, TabInset);
    } else {
        KitGraphics().PaintFormFrame(canvas, true, PaintInside, *this);
        DrawCutCornerFrame(*this, canvas);
    }
    DrawFormTitle(canvas, Title, ClientWidth());
    DrawImagesOnBitmap(backBuffer_, backdrops);
    DrawShapesOnBitmap(backBuffer_, shapes);
    if (onPictures.Count() > 0) {
        for (int i = 0; i < imageButtons.Count(); ++i) {
            const TControl* button = imageButtons[i];
            // ShowHint serves as the off switch here: SwitchControl sets it to true for a control
            // that is off. Skipped buttons still use up their index, so the others keep their own
            // pictures.
            if (!button || button->ShowHint) continue;
            if (std::find(selfDrawnButtons.begin(), selfDrawnButtons.end(), button) != selfDrawnButtons.end()) continue;
            const TImageList& pictures = buttonStates->getValue(i) != 0 ? onPictures : offPictures;
            pictures.Draw(canvas, button->Left, button->Top, i, true);
        }
    }
    DrawImagesOnBitmap(backBuffer_, images);
    DrawLabelsOnBitmap(backBuffer_, labels);
    DrawContent(canvas);
    Invalidate();
}

// Composing has to come first, since the paint handler only copies the bitmap and would otherwise
// show the old content.
void TScreenForm::ShowChanges()
{
    DrawBackBuffer();
    Repaint();
}

void TScreenForm::doneImageClick()
{
    // The sound is started asynchronously, so closing the screen does not wait for its end.
    PlaySoundFile("sounds/form_close.wav", sndAsync, WindowOptions().sound);
    SetModalResult(mrOk);
}

void TScreenForm::FormShow()
{
    CentreFormOnScreen(*this);
    // A side-tabbed screen wider than the display would stand at its left edge with its close
    // cross off the screen; centred, its body and close cross are on the screen and only the
    // outer side tabs are cut.
    if (TabInset > 0 && width() > ScreenWidth()) move(ScreenWidth() / 2 - width() / 2, y());
    if (TabInset > 0) {
        SetTabbedWindowRegion(*this, TabInset);
    } else {
        SetCutCornerWindowRegion(*this);
    }
    KitGraphics().PlaceDoneImage(doneImage, *this, 0);
    // A screen shown again starts with its "-off" pictures, whatever was hovered when it closed.
    buttonStates->setAllValues(0);
    // This must run before the composition, which draws the labels and controls as ReadScreen
    // leaves them.
    ReadScreen();
    DrawBackBuffer();
}

void TScreenForm::FormPaint(TCanvas& canvas)
{
    canvas.Draw(0, 0, backBuffer_);
}

void TScreenForm::FormMouseDown(TMouseButton, TShiftState, int x, int y)
{
    // A press on a button is the start of a click, not of a drag: on the wide-framed screens the
    // close cross sits inside the title strip, and a drag outline shown under the pointer there
    // could take the release that should close the screen.
    if (ClickableControlAt(&imageButtons, x, y) || ClickableControlAt(&hotSpots, x, y)) return;
    FormDragger().StartFormDrag(x, y, KitGraphics().topStrip, *this);
}

void TScreenForm::FormMouseMove(TShiftState shift, int x, int y)
{
    FormDragger().MoveFormDrag(x, y, *this, (shift & ssLeft) != 0);
    HoverAt(x, y, WindowOptions().hoverHelp);
}

TList<TControl> TScreenForm::HintedControls() const
{
    TList<TControl> hinted;
    for (TControl* control : hotSpots) hinted.Add(control);
    for (TControl* control : imageButtons) hinted.Add(control);
    return hinted;
}

// The whole bitmap is composed anew only when the helper reports a change, so moving within one
// button costs no redraw. The helper updates buttonStates itself, and DrawBackBuffer then picks
// the pictures from it.
void TScreenForm::HoverAt(int x, int y, bool showHints)
{
    // The image buttons switch their pictures as hover buttons; every hinted control, hot spots
    // included, is passed as the group that sets the pointer and shows the hint under it (the
    // hot-spot group proper has its hints shown only beside a second group of hover buttons).
    const TList<TControl> hinted = HintedControls();
    if (ImageButtonsMouseMove(&imageButtons, nullptr, buttonStates.get(), x, y, hintLabel, nullptr, &hinted, nullptr,
                              showHints, defaultHint)) {
        DrawBackBuffer();
        Repaint();
    }
}

void TScreenForm::FormMouseUp(TMouseButton button, TShiftState, int x, int y)
{
    // The drag is ended before the click is passed on, because a click handler may close the
    // screen, as doneImageClick does.
    FormDragger().EndFormDrag(x, y, *this);
    ImageButtonsMouseUp(&imageButtons, &hotSpots, x, y, WindowOptions().sound, nullptr, nullptr, button);
}
