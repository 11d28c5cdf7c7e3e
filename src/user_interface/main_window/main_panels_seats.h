/**
 * @file The seat bar under the map (one group of segments per party or candidate, by margin,
 * around the tied seats, with the numbers below) and the step strip that links the buttons of
 * the bottom band.
 */
#pragma once

#include <array>
#include <string>
#include <vector>

#include "data/entities/poll_data.h"
#include "helpers/number_list.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/canvas.h"

struct TMainScreenState;

/** The bar's band, and the picture the panel is copied into (screen coordinates). */
inline constexpr TRect SeatsShapeRect{21, 449, 21 + 502, 449 + 7};
inline constexpr TRect SeatsImageRect{21, 421, 21 + 502, 421 + 116};

/** One number under the bar and where its text starts. */
struct TSeatNumber {
    int number = 0;
    int left = 0;
};

/**
 * Drops numbers whose texts would overlap, keeping the larger of each pair: pairs are taken in
 * order, and the scan goes on after a deletion without starting over.
 */
std::vector<TSeatNumber> RemoveOverlappingNumbers(std::vector<TSeatNumber> numbers, const std::vector<int>& widths);

/** The parts of one entry's group in the order they are drawn, left to right. */
struct TSeatSegment {
    int seats = 0;
    int previousSeats = 0;
    TColor colour = 0;
};

/**
 * Draws the seat bar of the selected region onto a full-screen copy of the background (which
 * the numbers' text areas are restored from).
 */
void DrawSeatBar(TBitmap& bitmap, const TBitmap& background, const TMainScreenState& state,
                 const TNumberList<double>& candidatesByShare);
/** The panel's picture: a copy of the background with the bar, cut to the panel's rectangle. */
TBitmap MakeSeatsImage(const TBitmap& background, const TMainScreenState& state,
                       const TNumberList<double>& candidatesByShare);

/** One button the strip leads to. */
struct TStripButton {
    int left = 0;
    int width = 32;
    bool visited = false;
};

inline constexpr int BottomButtonTop = 542;
inline constexpr std::array<int, 13> StepButtonLefts{66, 123, 180, 237, 294, 351, 408, 465, 522, 579, 636, 693, 747};
inline constexpr std::array<int, 10> ActivityButtonLefts{66, 126, 186, 246, 306, 366, 426, 486, 546, 693};
/** The done button is widened to this when the window is made. */
inline constexpr int DoneButtonWidth = 110;

/** The step buttons' places: strategy, leader, ads, crusaders, research, endorsers, spin, players, theme, momentum, platform, recap, done. */
using TStepButtonRects = std::array<TRect, 13>;
/** The activity buttons' places: toggle, move, barnstorm, speech, issues, debate, fundraise, rally, spin, back. */
using TActivityButtonRects = std::array<TRect, 10>;
TStepButtonRects DefaultStepButtonRects();
TActivityButtonRects DefaultActivityButtonRects();

/** The 13 step buttons with their visited flags (strategy first, done last). */
std::vector<TStripButton> StepButtons(const TStepButtonRects& places, const std::array<bool, 13>& visited);
/** The active activity buttons: every one counts as visited. */
std::vector<TStripButton> ActivityButtons(const TActivityButtonRects& places, const std::array<bool, 10>& active);
/** "Activity", "VP", the crusader's abbreviation, or "Step". */
std::string StepStripHeader(const TMainScreenState& state);

/**
 * The strip in the canvas's font: the header, a stretch to each button (yellow once visited,
 * blue before) and, when numbered, "1.", "2." ... before each button but the last.
 */
void DrawStepStrip(TCanvas& canvas, const std::vector<TStripButton>& buttons, const std::string& header,
                   bool numbered);
