/**
 * @file The ranges the game can hold for each kind of number it reads from a saved game or a
 * scenario. A value outside its field's range makes the file damaged: past it the game would
 * overflow, allocate without bound, or save a file that does not load again.
 */
#pragma once

#include "helpers/saved_lines.h"

/** A plank's place on an issue's scale (attribute planks use 1 to 5 of it). */
inline constexpr TRange PositionRange{1, 7};

/** An issue's weight in a unit: its profile level. */
inline constexpr TRange IssueWeightRange{0, 4};

/**
 * The seats of a whole country, and so of any race or party in it: far more than any parliament
 * has, and small enough that sums of seats over the region tree and the parties stay in an int.
 */
inline constexpr int MaxSeats = 1000000;
inline constexpr TRange SeatRange{0, MaxSeats};

/** The side of any picture the game keeps: larger than any window it is shown in. */
inline constexpr int MaxPictureSide = 1024;
inline constexpr TRange PictureSideRange{0, MaxPictureSide};

/**
 * Voters, people and money held as reals. Far above a country's population or purse, small enough
 * that sums over the whole country stay finite and whole numbers stay exact when written back.
 */
inline constexpr double MaxFigure = 1e15;
inline constexpr TRange FigureRange{-MaxFigure, MaxFigure};

/** A real that the game goes on to keep in an int. */
inline constexpr TRange IntRealRange = AnyInt;
