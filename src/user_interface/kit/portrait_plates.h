/**
 * @file The plates that stand in for a missing portrait: a vice-leader's in its party's colours
 * and a crusader's in its owner's. The main screen and the players' sheet both draw them.
 */
#pragma once

#include <string>

#include "platform/ui/bitmap.h"

class TParty;

/** The vice-leader plate: party colour at the top and bottom quarters, white between, "VEEP". */
void DrawViceLeaderPlate(const TParty* party, TBitmap& image);
/** The crusader plate: the crusader word in capitals in the owner's colour. */
void DrawCrusaderPlate(const std::string& crusaderWord, TColor colour, TBitmap& image);
