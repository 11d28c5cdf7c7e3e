/**
 * @file The main window's map input and view buttons, as plain operations on the screen's
 * record: the hit test on the map, selection, the second click that asks for a screen, the
 * redraw that keeps the selection, the viewing modes and the rows of the percentages panel.
 */
#pragma once

#include <string>

#include "data/entities/codes.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/canvas.h"

class TPoliticalUnit;
class main_map;
struct TMainScreenState;

/** Where the map picture lies on the main window. */
inline constexpr TRect MainMapRect{21, 40, 21 + 501, 40 + 381};

inline constexpr const char* MapHintRegion =
    "Click on the same region again to view detailed information. Color in region indicates percentage ahead.";
inline constexpr const char* MapHintNation =
    "Click on a region to select that region, or on the empty space to select the entire country. Colors in regions "
    "indicate percentages ahead.";

/** The screen a second click on the selected region asks for. */
enum class TMapScreen { None, Region, Strategy };

struct TMapClickResult {
    /** The region hit, none for a border, the sea or outside every region. */
    TPoliticalUnit* hit = nullptr;
    bool secondClick = false;
    /** Region: the region screen with the region and its only sub-unit; Strategy: the strategy screen. */
    TMapScreen screen = TMapScreen::None;
    /** The map picture's hint after the click. */
    std::string mapHint;
};

/** Strictly inside the map picture's rectangle on the window. */
bool IsPointInMap(int x, int y);

/**
 * The root's first sub-unit whose fill position a fill from (x, y) up to the black borders of the
 * base map reaches; none on a border, in the sea or outside the picture.
 */
TPoliticalUnit* HitTestMap(const TBitmap& baseMap, TPoliticalUnit* root, int x, int y);

/**
 * A click on the map at (x, y) in map coordinates: selects the region hit (or the whole nation),
 * sets the region-changed flag, and draws the map afresh from the base map into mapPicture. A
 * click on the region already selected is a second click and names the screen to open; a click
 * made by the program itself never is, so redraws and player switches open nothing.
 */
TMapClickResult MapImageMouseUp(TMainScreenState& state, const TBitmap& baseMap, TBitmap& mapPicture,
                                const main_map& drawer, int x, int y, bool byProgram = false);

/** Draws the map again keeping the selection (a click by the program at its first fill position, or at (0, 0)). */
TMapClickResult RedrawMap(TMainScreenState& state, const TBitmap& baseMap, TBitmap& mapPicture,
                          const main_map& drawer);

/** A view button: switches to the mode, or back to the normal view when the mode is on already. */
void ToggleViewingMode(TMainScreenState& state, TViewingMode mode);
/** True when the hover text is one of the five view buttons' hints (the map then previews that view). */
bool HoversViewButton(const TMainScreenState& state, const std::string& helpText);
/** The percentages panel's arrows: the first row of the current mode moves by 4. */
void ScrollPollRows(TMainScreenState& state, bool down);
