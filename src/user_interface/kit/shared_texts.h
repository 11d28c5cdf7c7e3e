/**
 * @file The small texts the main screen and the campaign screens both show: the turns left, the
 * headquarters' morale and the ideology names.
 */
#pragma once

#include <string>

#include "helpers/number_helpers.h"

class TGameXml;
class TPlayer;

struct TColouredText {
    std::string text;
    TColor colour = 0xFFFFFF;
};

/** "12/33 turns left", "4/1 turn left". */
std::string MakeDaysLeftText(const TGameXml& game);
/** "HQ Morale: +2 to CP" in light blue (red when negative); empty for a bonus of 0. */
TColouredText MakeHqMoraleText(const TPlayer* player);
/** "Far-Left" (1) .. "Far-Right" (7); empty otherwise. */
std::string GetIdeologyName(int position);
