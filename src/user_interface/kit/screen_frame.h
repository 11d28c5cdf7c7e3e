/**
 * @file The frame every set-up, player, region and results screen shares: a back buffer with
 * the skinned frame, the title and the screen's hidden controls, a close image at the top right,
 * image buttons from "-on" and "-off" picture lists, hover hints, clicks with sounds and dragging.
 */
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "helpers/int_array.h"
#include "platform/pointer_list.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/image_list.h"

/** What a row of a screen's control table makes. */
enum class TControlKind {
    /** Drawn text. */
    Label,
    /** Text the screen draws itself (typed out, wrapped); kept out of the label list. */
    Text,
    /** A picture drawn under everything else (a screen's background art). */
    Backdrop,
    /** A picture drawn over the buttons. */
    Image,
    /** An outline. */
    Shape,
    /** A hidden button with "-on" and "-off" pictures, clicked with the click sound. */
    Button,
    /** A clickable area without pictures, hit after the buttons, silent. */
    HotSpot,
};

/** The font face, size, colour and style bits of a label (the defaults are a new label's). */
struct TTextStyle {
    const char* fontName = "MS Sans Serif";
    int size = 8;
    TColor colour = clBlack;
    unsigned fontStyle = 0;
};

/**
 * One row of a screen's control table: the control's id (an index the screen names with an
 * enum), kind, name, place, picture (buttons: the name in the screen's picture folder), hint,
 * cursor (0 gives a button the clickable cursor) and text style (null: a label takes the
 * table's label style, a text keeps a new label's). Handlers are set by the screen after the
 * table is built.
 */
struct TControlRow {
    int id;
    TControlKind kind;
    const char* name;
    int left, top, width, height;
    const char* picture;
    const char* hint;
    int cursor;
    const TTextStyle* style = nullptr;
};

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

    /** Every control the screen draws or hits, for layout checks. */
    std::vector<const TControl*> AllControls() const;
    /** The picture files the screen's buttons read (folder + name + suffix). */
    const std::vector<std::string>& ButtonPictureFiles() const { return buttonPictureFiles_; }
    /**
     * The controls whose hint shows while the pointer is over them: the hot spots, then the
     * image buttons (so a button over a hot spot shows its own hint, as it takes the click).
     */
    TList<TControl> HintedControls() const;
    /** The label that shows the hovered control's hint; null on a screen without hover help. */
    const TLabel* HintLabel() const { return hintLabel; }

protected:
    /** Loads the image buttons' pictures: folder + name + "-on.bmp" / "-off.bmp", one per button. */
    void LoadButtonPictures(const std::vector<std::string>& names, const std::string& folder, int width, int height,
                            bool masked);
    /**
     * Makes the controls of a table (ids 0 .. n - 1 in any order), adds them to the draw and hit
     * lists in table order and, with a folder, loads the buttons' pictures in that order. Label
     * rows without a style of their own take labelStyle. Throws
     * std::logic_error, before making any control, when the ids are not 0 .. n - 1 once each
     * (a gap leaves no control behind an id, a duplicate replaces one).
     */
    void BuildControls(const TControlRow* table, std::size_t count, const std::string& pictureFolder, int pictureWidth,
                       int pictureHeight, bool masked, const TTextStyle& labelStyle = TTextStyle{});
    TControl& Control(int id) const { return *controls_.at(static_cast<std::size_t>(id)); }
    TLabel& LabelOf(int id) const { return static_cast<TLabel&>(Control(id)); }
    TImage& ImageOf(int id) const { return static_cast<TImage&>(Control(id)); }
    TShape& ShapeOf(int id) const { return static_cast<TShape&>(Control(id)); }
    /** Switches a control on or off (off: neither drawn nor hit). */
    void SwitchControl(int id, bool on) const { Control(id).ShowHint = !on; }
    /** Adds an image button (hover pictures i of the lists, clickable); states grow with it. */
    void AddImageButton(TControl& button);
    /** The back buffer for drawing helpers that take a bitmap (from DrawContent). */
    TBitmap& BackBufferBitmap() { return backBuffer_; }
    /** The hover states, pointer and hint for the pointer at (x, y); redraws when they changed. */
    void HoverAt(int x, int y, bool showHints);
    /** Reads what the screen shows, when it is shown. */
    virtual void ReadScreen() {}
    /**
     * Shows what a handler changed: a screen that fills labels or buttons from its fields
     * refills them, then calls this to compose the back buffer and repaint.
     */
    virtual void ShowChanges();
    /** Draws the screen's own content over the frame and the controls. */
    virtual void DrawContent(TCanvas& canvas);

    void FormShow() override;
    void FormPaint(TCanvas& canvas) override;
    void FormMouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void FormMouseMove(TShiftState shift, int x, int y) override;
    void FormMouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

    TList<TLabel> labels;
    /** Texts the screen draws itself. */
    TList<TLabel> texts;
    /** Drawn first, over the frame and under the shapes and buttons. */
    TList<TImage> backdrops;
    TList<TImage> images;
    TList<TShape> shapes;
    /** Image buttons with hover pictures (clicked with the click sound). */
    TList<TControl> imageButtons;
    /**
     * Image buttons whose pictures the screen draws itself in DrawContent (a picture that
     * follows what the button stands for): hit and hinted as usual, not drawn by the frame.
     */
    std::vector<const TControl*> selfDrawnButtons;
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
    std::vector<std::unique_ptr<TControl>> controls_;
    std::vector<std::string> buttonPictureFiles_;
};
