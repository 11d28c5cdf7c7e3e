/** @file The main screen's tracking-poll graph of the selected region. */
#pragma once

#include <string>

#include "platform/ui/bitmap.h"
#include "platform/ui/canvas.h"
#include "user_interface/kit/tracking_graph.h"

struct TMainScreenState;

/** The graph panel on the main screen. */
inline constexpr TRect GraphShapeRect{529, 187, 529 + 250, 187 + 211};

/** The main screen's graph of the selected region, over the graph panel's background (a full screen). */
TBitmap MakeMainGraph(const TMainScreenState& state, const TBitmap& graphBackground, const std::string& daysLeftText);
