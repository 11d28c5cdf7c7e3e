/**
 * @file The ranges the game can hold for each kind of number it reads from a saved game or a
 * scenario. A value outside its field's range makes the file damaged: past it the game would
 * overflow, allocate without bound, or save a file that does not load again.
 */
#pragma once

#include "helpers/saved_lines.h"

/** A plank's place on an issue's scale (attribute planks use 1 to 5 of it). */
inline constexpr TRange PositionRange{1, 7};
/** The same as an issue entry keeps it: 0 where the entry has no position (a national issue's). */
inline constexpr TRange IssuePositionRange{0, 7};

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
/** The pixels of the strip that holds every player's pictures side by side: 64 MB. */
inline constexpr long long MaxPictureStripPixels = 16LL * 1024 * 1024;

/**
 * Voters, people and money held as reals. Far above a country's population or purse, small enough
 * that sums over the whole country stay finite and whole numbers stay exact when written back.
 */
inline constexpr double MaxFigure = 1e15;
inline constexpr TRange FigureRange{-MaxFigure, MaxFigure};
/**
 * Sums of such figures kept with a unit or a race (a unit's voters, a race's shares): room for
 * a billion units of the largest figure, still far from overflowing when summed again.
 */
inline constexpr TRange FigureSumRange{-1e24, 1e24};

/** A real that the game goes on to keep in an int. */
inline constexpr TRange IntRealRange = AnyInt;

/** The day numbers of the years 1 to 9999, the dates the calendar can show. */
inline constexpr TRange DateRange{-693593, 2958465};

/** A weight of a weighted draw, and the sum of a draw's weights: the draw counts in int. */
inline constexpr TRange DrawWeightRange{0, 1000000000};
