/** @file The skinned-window kit. */
#include "user_interface/kit/window_kit.h"

#include <QCoreApplication>
#include <QWidget>

#include "platform/files.h"

// Paints the shared window skin, places common controls, loads picture lists, finds program files
// and drags windows by an outline. KitGraphics hands out the MainGraphics set through
// SetKitGraphics, or a fallback that loads its frame and background pictures once. A drag runs
// from StartFormDrag through MoveFormDrag to EndFormDrag on one shared TFormDragger, which keeps
// the grab point and the dragging flag between calls. The window itself stays put until the end;
// only the outline follows the pointer.
TWindowOptions& WindowOptions()
{
    static TWindowOptions options;
    return options;
}

// An absolute path comes back normalised. Other names lose a leading "./" and are looked up in the
// program folder; when nothing is found the plain joined path is returned, so a result does not
// prove that the file exists.
std::string ProgramFilePath(const std::string& relativeName)
{
    std::string name = NormalisePath(relativeName);
    if (!name.empty() && name.front() == '/') return name;
    if (name.rfind("./", 0) == 0) name = name.substr(2);
    const auto found = ResolveInFolder(ProgramFolder(), name);
    return found ? *found : PathJoin(ProgramFolder(), name);
}

MainGraphics::MainGraphics(TImageList* icons, QWidget* window) : iconList(icons), mainWindow(window) {}

MainGraphics::~MainGraphics() = default;

void MainGraphics::PaintFormFrame(TCanvas& canvas, bool strips, bool inside, const QWidget& window) const
{
    PaintControlFrame(canvas, strips, inside, window, leftStrip, window.width() - leftStrip - rightStrip);
}

// The side strips run the full height, while the top and bottom ones span only x to x + width, so
// none overlap. In a window 400 wide with x 10 and width 380, the sides cover 0 to 10 and 390 to
// 400.
void MainGraphics::PaintControlFrame(TCanvas& canvas, bool strips, bool inside, const QWidget& window, int x,
                                     int width) const
{
    const int w = window.width();
    const int h = window.height();
    const TBrushStyle style = canvas.Brush.Style;
    if (strips && framePicture) {
        canvas.Brush.SetBitmap(framePicture.get());
        canvas.FillRect(Rect(0, 0, x, h));
        canvas.FillRect(Rect(x, 0, x + width, topStrip));
        canvas.FillRect(Rect(x + width, 0, w, h));
        canvas.FillRect(Rect(x, h - bottomStrip, x + width, h));
        canvas.Brush.SetBitmap(nullptr);
    }
    if (inside && backgroundPicture) {
        canvas.Brush.SetBitmap(backgroundPicture.get());
        canvas.FillRect(Rect(x, topStrip, x + width, h - bottomStrip));
        canvas.Brush.SetBitmap(nullptr);
    }
    canvas.Brush.Style = TBrushStyle::Solid;
    canvas.Brush.Color = frameColour;
    canvas.FrameRect(Rect(x, topStrip, x + width, h - bottomStrip));
    // Only the brush style is restored; its colour stays frameColour for the caller.
    canvas.Brush.Style = style;
}

void MainGraphics::PlaceDoneButton(TControl& control, const QWidget& window, int offset) const
{
    control.Left = window.width() - 20 - control.Width - offset;
    control.Top = 8;
}

void MainGraphics::PlaceDoneButton(QWidget& control, const QWidget& window, int offset) const
{
    control.move(window.width() - 20 - control.width() - offset, 8);
}

void MainGraphics::PlaceBottomLabel(TLabel& label, const QWidget& window, int offset) const
{
    label.Font.Color = clWhite;
    label.SetCaption("");
    label.Left = leftStrip + offset + 4;
    // Centres the label in the bottom strip, then lifts it 2 pixels: height 300, strip 30 and
    // label 14 give 300 - 15 - 7 - 2 = 276.
    label.Top = window.height() - bottomStrip / 2 - label.Height / 2 - 2;
}

void MainGraphics::SetImageFromIconList(TImage& image, int pictureIndex) const
{
    if (regionPictures) regionPictures->GetBitmap(pictureIndex, image.Picture);
}

// Adds one picture per name, in the order of the names, and returns true whatever was loaded.
bool MainGraphics::LoadImageList(TImageList& list, int width, int height, const std::vector<std::string>& names,
                                 const std::string& folder, bool masked, const std::string& suffix) const
{
    for (const std::string& name : names) {
        TBitmap picture = LoadPictureOrBlank(ProgramFilePath(folder + name + suffix), width, height);
        if (picture.Width() != width || picture.Height() != height) {
            const int oldWidth = picture.Width();
            const int oldHeight = picture.Height();
            picture.SetSize(width, height);
            // A picture that was too small in either direction has the area connected to its
            // bottom right corner filled with the colour of its top left pixel.
            if (oldWidth < width || oldHeight < height) {
                TCanvas& canvas = picture.Canvas();
                canvas.Brush.Style = TBrushStyle::Solid;
                canvas.Brush.Color = picture.Pixel(0, 0);
                canvas.FloodFill(width - 1, height - 1, picture.Pixel(width - 1, height - 1), TFillStyle::Surface);
            }
        }
        if (masked) {
            list.AddMasked(picture, clDefault);
        } else {
            list.Add(picture);
        }
    }
    return true;
}

namespace {

MainGraphics*& InstalledGraphics()
{
    static MainGraphics* installed = nullptr;
    return installed;
}

}  // namespace

MainGraphics& KitGraphics()
{
    if (InstalledGraphics()) return *InstalledGraphics();
    static std::unique_ptr<MainGraphics> fallback;
    if (!fallback) {
        fallback = std::make_unique<MainGraphics>(nullptr, nullptr);
        fallback->framePicture = std::make_unique<TBitmap>(LoadPictureOrBlank(ProgramFilePath("graphics/general/frame.bmp")));
        fallback->backgroundPicture =
            std::make_unique<TBitmap>(LoadPictureOrBlank(ProgramFilePath("graphics/general/background.bmp")));
    }
    return *fallback;
}

// Stores the bare pointer without taking ownership, so the object must outlive its use here. Null
// brings the fallback back.
void SetKitGraphics(MainGraphics* graphics)
{
    InstalledGraphics() = graphics;
}

TinvisibleBorderForm::TinvisibleBorderForm() : TForm(nullptr, 1, 1)
{
    // The outline stays on top but takes neither focus nor mouse input, so it does not get between
    // the pointer and the dragged window.
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setWindowFlag(Qt::WindowDoesNotAcceptFocus, true);
    setWindowFlag(Qt::WindowTransparentForInput, true);
    setAttribute(Qt::WA_ShowWithoutActivating, true);
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
    SetCaption("invisibleBorderForm");
    pen_.Style = TPenStyle::Dot;
    pen_.Width = 1;
    pen_.Color = 0xFF0000;
}

// Leaves a ring one pixel wide, worked out from the current size, so it must be called again after
// each resize.
void TinvisibleBorderForm::SetFrameRegion()
{
    const QRegion outer(0, 0, width(), height());
    const QRegion inner(1, 1, width() - 2, height() - 2);
    SetWindowRegion(outer.subtracted(inner));
}

void TinvisibleBorderForm::FormPaint(TCanvas& canvas)
{
    TForm::FormPaint(canvas);
    canvas.Pen = pen_;
    canvas.Brush.Style = TBrushStyle::Clear;
    canvas.Rectangle(0, 0, width(), height());
}

TFormDragger::TFormDragger() = default;

TFormDragger::~TFormDragger()
{
    // A window may not outlive the application; at program exit it is simply left to the system.
    if (!QCoreApplication::instance()) (void)outline_.release();
}

void TFormDragger::ReleaseOutline()
{
    outline_.reset();
}

TinvisibleBorderForm& TFormDragger::Outline()
{
    if (!outline_) outline_ = std::make_unique<TinvisibleBorderForm>();
    return *outline_;
}

void TFormDragger::StartFormDrag(int x, int y, int stripHeight, QWidget& window)
{
    // A drag starts only in the top strip and left of the last 44 pixels: in a window 400 wide, x
    // must be below 356.
    if (!(y < stripHeight && x < window.width() - 20 - 24)) return;
    originX_ = x;
    originY_ = y;
    dragging_ = 1;
    TinvisibleBorderForm& outline = Outline();
    outline.move(window.x() - 1, window.y() - 1);
    outline.SetClientSize(window.width() + 1, window.height() + 1);
    outline.SetFrameRegion();
    outline.show();
}

void TFormDragger::MoveFormDrag(int x, int y, QWidget& window, bool buttonHeld)
{
    if (!dragging_) return;
    // A move with the button up means the drag ended without EndFormDrag, so it is cancelled and
    // the window keeps its place.
    if (!buttonHeld) {
        dragging_ = 0;
        Outline().hide();
        return;
    }
    // x and y are relative to the window, which has not moved. With the window at (100, 100),
    // grabbed at (50, 10) and the pointer at (80, 25), the outline goes to (129, 114) and
    // EndFormDrag would put the window at (130, 115).
    Outline().move(window.x() + x - 1 - originX_, window.y() + y - 1 - originY_);
}

void TFormDragger::EndFormDrag(int x, int y, QWidget& window)
{
    if (!dragging_) return;
    window.move(window.x() + x - originX_, window.y() + y - originY_);
    dragging_ = 0;
    Outline().hide();
    window.activateWindow();
}

TFormDragger& FormDragger()
{
    static TFormDragger dragger;
    return dragger;
}
