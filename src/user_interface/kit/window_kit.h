/**
 * @file The skinned-window kit every window shares: the tiled frame and background, placing
 * the close button and the bottom label, loading button pictures into image lists, and dragging
 * a borderless window by its top strip with a dotted outline that follows the mouse.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/bitmap.h"
#include "platform/ui/canvas.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/image_list.h"

class QWidget;

/** The switches of the options window that every window reads. */
struct TWindowOptions {
    bool sound = true;
    bool hoverHelp = true;
};
/** The program's switches; the main window keeps them up to date. */
TWindowOptions& WindowOptions();

/** A program file's path: relative names are taken from the program's folder (case-insensitively). */
std::string ProgramFilePath(const std::string& relativeName);

/**
 * The shared drawing object. The main window creates one when it loads its resources and sets
 * the two tiles; windows reach it through KitGraphics().
 */
class MainGraphics {
public:
    MainGraphics(TImageList* iconList, QWidget* mainWindow);
    ~MainGraphics();
    MainGraphics(const MainGraphics&) = delete;
    MainGraphics& operator=(const MainGraphics&) = delete;

    /** The main window's issue pictures (not owned; held for the windows). */
    TImageList* iconList;
    /** Tile of the frame strips, "graphics/general/frame.bmp". */
    std::unique_ptr<TBitmap> framePicture;
    /** Tile of the inner background, "graphics/general/background.bmp". */
    std::unique_ptr<TBitmap> backgroundPicture;
    /** Not owned. */
    QWidget* mainWindow;
    /** The main window's region pictures, read by SetImageFromIconList (not owned). */
    TImageList* regionPictures = nullptr;

    const int leftStrip = 20;
    const int topStrip = 37;
    const int rightStrip = 20;
    const int bottomStrip = 30;
    const TColor frameColour = 0x800000;

    /** The frame of a whole window: tiled strips, tiled inside, a navy line around the inside. */
    void PaintFormFrame(TCanvas& canvas, bool strips, bool inside, const QWidget& window) const;
    /** The same around a vertical band from x to x + width. */
    void PaintControlFrame(TCanvas& canvas, bool strips, bool inside, const QWidget& window, int x, int width) const;
    /** Top right: left = client width - 20 - width - offset, top 8. */
    void PlaceDoneButton(TControl& control, const QWidget& window, int offset) const;
    void PlaceDoneButton(QWidget& control, const QWidget& window, int offset) const;
    void PlaceDoneImage(TControl& control, const QWidget& window, int offset) const { PlaceDoneButton(control, window, offset); }
    /** White, empty, in the bottom strip. */
    void PlaceBottomLabel(TLabel& label, const QWidget& window, int offset) const;
    /** Copies region picture `pictureIndex` into the image. */
    void SetImageFromIconList(TImage& image, int pictureIndex) const;
    /**
     * Loads folder + name + suffix for each name into the list, padding smaller pictures with
     * their (0, 0) colour and cropping larger ones; a missing picture is reported once and
     * takes a blank slot. Masked adds make the bottom-left colour transparent. True.
     */
    bool LoadImageList(TImageList& list, int width, int height, const std::vector<std::string>& names,
                       const std::string& folder, bool masked, const std::string& suffix) const;
};

/** The kit the windows use: the one installed, else one made from the program's two tiles. */
MainGraphics& KitGraphics();
/** Installs the main window's kit (not owned; null goes back to the default). */
void SetKitGraphics(MainGraphics* graphics);

/** The dotted blue one-pixel ring that follows the mouse while a window is dragged. */
class TinvisibleBorderForm : public TForm {
public:
    TinvisibleBorderForm();
    /** The ring-shaped region: the window's rectangle less its inside. */
    void SetFrameRegion();

protected:
    void FormPaint(TCanvas& canvas) override;

private:
    TPen pen_;
};

/**
 * The drag state: one window at a time is dragged; it moves once, on release, by the distance
 * between press and release.
 */
class TFormDragger {
public:
    TFormDragger();
    ~TFormDragger();
    /** Starts a drag when y < stripHeight and x < width - 44 (the close button's corner). */
    void StartFormDrag(int x, int y, int stripHeight, QWidget& window);
    /**
     * Moves the outline with the mouse. A move with no button held ends the drag where it began:
     * its release went to another window (one the press opened, say), and the window must not
     * jump by the distance to wherever the mouse is next pressed.
     */
    void MoveFormDrag(int x, int y, QWidget& window, bool buttonHeld = true);
    void EndFormDrag(int x, int y, QWidget& window);
    bool Dragging() const { return dragging_ != 0; }
    TinvisibleBorderForm& Outline();
    /** Frees the outline window (before the application object goes). */
    void ReleaseOutline();

private:
    int dragging_ = 0;
    int originX_ = 0;
    int originY_ = 0;
    std::unique_ptr<TinvisibleBorderForm> outline_;
};

/** The program's one drag state. */
TFormDragger& FormDragger();
