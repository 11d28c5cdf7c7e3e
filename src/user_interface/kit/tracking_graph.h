/**
 * @file The tracking-poll graph: one line per party (or per candidate of the displayed party)
 * over the poll history, by share or by seats led, and a white line for the undecided or the
 * tied seats.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/bitmap.h"
#include "platform/ui/canvas.h"
#include "user_interface/kit/graphing.h"

class TPollData;
class TPoliticalUnit;
struct TMainScreenState;

/** A line's points: x the index along the history, y the whole value it is drawn at, the value it reads. */
struct TTrackingLine {
    TColor colour = 0;
    std::vector<TGraphPoint> points;
};

struct TTrackingPoll {
    int xMax = 10;
    int yMax = 100;
    int xTicks = 1;
    int yTicks = 10;
    std::string title;
    std::vector<TTrackingLine> lines;
};

/**
 * The lines of the graph for a unit over a history: x from 0 to the days of the campaign, y
 * from 0 to 100, or to the unit's seats in the latest snapshot in seats mode.
 */
TTrackingPoll MakeTrackingPoll(const TMainScreenState& state, const std::vector<std::unique_ptr<TPollData>>& history,
                               TPoliticalUnit* unit, bool seatsMode, const std::string& daysLeftText);

/** Draws the graph over a copy of the background with the line-graph drawer (margins 30 top, 20 left and bottom, 60 right). */
void DrawTrackingPollGraph(TBitmap& target, const TBitmap& background, const TTrackingPoll& graph,
                           const std::string& fontName);
