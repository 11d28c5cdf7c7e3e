/**
 * @file The windows' shared helpers: placement and shapes, the title tab and outlines, drawing
 * hidden controls onto a back buffer, the image-button mouse handling, sounds, web pages, and
 * the text measuring that needs a font.
 */
#pragma once

#include <string>
#include <vector>

#include <QPoint>
#include <QRegion>

#include "helpers/int_array.h"
#include "helpers/number_list.h"
#include "platform/pointer_list.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/canvas.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/image_list.h"

class QWidget;
class TListBox;
class TStringList;
class TTimer;

// --- Placement and shapes ---------------------------------------------------------------------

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

// --- Texts on a canvas ------------------------------------------------------------------------

/** How far apart two colours stand in brightness: from 1 (the same) to 21 (black on white). */
double ContrastRatio(TColor first, TColor second);
/** The least contrast at which a name stands out from what it is written on. */
inline constexpr double ReadableContrast = 3.0;
/** A name's colour, or its light form when the colour is too dark to read on the background and the light one reads better. */
TColor ReadableColour(TColor colour, TColor lightForm, TColor background);

/** The title tab (220 by 26 at top 7, centred on the window's width): navy shadow, white text. */
void DrawFormTitle(TCanvas& canvas, const std::string& caption, int windowWidth);
/** Text with a one-pixel outline on four sides (or a drop shadow), in the canvas's font. */
void DrawOutlinedText(TCanvas& canvas, TColor textColour, TColor outlineColour, int x, int y, const std::string& text,
                      bool shadowOnly);
/** Text with a drop shadow at (+1, +1), or outlined on four sides; the font colour ends as the text's. */
void DrawShadowedText(TCanvas& canvas, TColor textColour, TColor shadowColour, const std::string& fontName,
                      int fontSize, int x, int y, const std::string& text, bool dropShadow);
/**
 * A label's caption revealed up to a number of characters, wrapped to the label's width. When
 * the whole caption is drawn the timer, if any, is switched off.
 */
void DrawLabelText(TCanvas& canvas, const TLabel& label, int characterLimit, TTimer* timer);
/** One page of centred (or left-aligned) lines inside a box. */
void DrawAboutText(const TStringList& lines, TCanvas& canvas, int left, int top, int width, int height,
                   const std::string& fontName, int fontSize, TColor colour, bool centred, int page);

// --- Hidden controls onto the back buffer (controls whose ShowHint is set are skipped) --------

void DrawLabelsOnBitmap(TBitmap& bitmap, const TList<TLabel>& labels);
void DrawLabelOnCanvas(TCanvas& canvas, const TLabel& label);
/** White Times New Roman 7 centred over (or under) a control. */
void DrawControlCaption(TBitmap& bitmap, const TControl& control, const std::string& text, bool above);
void DrawImagesOnBitmap(TBitmap& bitmap, const TList<TImage>& images);
void DrawTwoStateImagesOnBitmap(TBitmap& bitmap, const TList<TControl>& positions, const TList<TImage>& onImages,
                                const TList<TImage>& offImages, const HOBBintArray& states);
void DrawImageListOnBitmap(TBitmap& bitmap, const TList<TControl>& controls, const TImageList& images);
void DrawTwoStateImageListOnBitmap(TBitmap& bitmap, const TList<TControl>& controls, const HOBBintArray& states,
                                   const TImageList& onImages, const TImageList& offImages);
void DrawShapesOnBitmap(TBitmap& bitmap, const TList<TShape>& shapes);
void DrawShapeOnCanvas(TCanvas& canvas, const TShape& shape);

// --- Small widgets ----------------------------------------------------------------------------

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

// --- Image buttons, sounds, web pages ---------------------------------------------------------

/** Strictly inside on all four sides. */
bool IsPointInRect(int x, int y, int left, int top, int width, int height);
/**
 * Hover handling on a mouse move: group A (hover buttons, states A), group B (hot spots),
 * group C (hover buttons, states C), group D (hot spots). Sets the screen's pointer and the hint
 * label. True when a state or the hint text changed. Any argument may be null.
 */
bool ImageButtonsMouseMove(const TList<TControl>* groupA, const TList<TControl>* groupB, HOBBintArray* statesA,
                           int x, int y, TLabel* hintLabel, const TList<TControl>* groupC,
                           const TList<TControl>* groupD, HOBBintArray* statesC, bool showHints,
                           const TControl* defaultHint);
/**
 * A click on release: the first clickable control (Cursor 2, not inactive, strictly inside) in
 * groups C, A, D, B. C and A play the click sound (synchronously, when soundOn) before their
 * handler. True when a control was activated.
 */
bool ImageButtonsMouseUp(const TList<TControl>* groupA, const TList<TControl>* groupB, int x, int y, bool soundOn,
                         const TList<TControl>* groupC, const TList<TControl>* groupD,
                         TMouseButton button = TMouseButton::Left);
/** True when a release at (x, y) would click a control of the group (as ImageButtonsMouseUp finds it). */
bool ClickableControlAt(const TList<TControl>* group, int x, int y);

/** Sound flags: 0 waits for the end, 1 plays in the background, 8 (with 1) repeats until the next sound. */
inline constexpr int sndSync = 0;
inline constexpr int sndAsync = 1;
inline constexpr int sndLoop = 8;
/** Plays a sound file (relative to the program's folder) when enabled. */
void PlaySoundFile(const std::string& fileName, int flags, bool enabled);
/**
 * Opens a web page in the desktop's browser; an address over 255 bytes is not opened. When the
 * page cannot be opened (no browser, no desktop) the program's message window says so and names
 * the page: the file's path for a file address, else the address.
 */
void OpenWebPage(const std::string& address);
/** The file address of one of the game's own pages, given by its path relative to the program folder. */
std::string ProgramPageAddress(const std::string& page);
/** Opens one of the game's own pages (a path relative to the program folder), as OpenWebPage does. */
void OpenProgramPage(const std::string& page);

// --- Measuring text ---------------------------------------------------------------------------

/** The text unchanged when it fits; else cut from its end until text + suffix fits (or the text is empty). */
std::string TruncateTextToWidth(const std::string& text, const std::string& suffix, int maxWidth,
                                const std::string& fontName, int fontSize);
/** The same, measured in the whole font (its style too: bold text is wider). */
std::string TruncateTextToWidth(const std::string& text, const std::string& suffix, int maxWidth, const TFont& font);
/**
 * Word wrap into lines appended to a list: a line breaks after a blank when the next word would
 * not fit; a word wider than the line breaks after the character that makes it too wide.
 */
void WrapTextToLines(const std::string& text, TStringList& lines, int maxWidth, const std::string& fontName,
                     int fontSize, TCanvas& canvas);
/**
 * Fills a list box with the source lines wrapped to its width less 32 x marginUnits, each
 * continuation indented by four blanks. A word wider than that is broken after its last
 * character that fits.
 */
void WrapTextToWidth(TListBox& listBox, const TStringList& source, int marginUnits);
/** The wrapping of WrapTextToWidth on its own: pieces for one width in one font. */
std::vector<std::string> WrapLinesToWidth(const TStringList& source, int limit, const TFont& font);
std::vector<std::string> WrapLinesToWidth(const TStringList& source, int limit, const QFont& font);

/** Splits UTF-8 text into its characters (code points, each as a string). */
std::vector<std::string> Utf8Characters(const std::string& text);
