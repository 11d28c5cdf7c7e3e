/** @file The day's walks over the region tree that make every race's figures and seats. */
#pragma once

class TPoliticalUnit;

/**
 * What CalcRacePercentages makes, with each fundamental unit's own seats allocated (as
 * CalcRaceSeats allocates them) as soon as its figures are made, while they are at hand: a
 * unit's allocation reads only its own figures and seat total and draws nothing, and the
 * figures read nothing it writes. The regions' seat sums are left to SumRegionSeats.
 */
void CalcRaceFiguresAndLeafSeats(TPoliticalUnit& root);

/**
 * The rest of CalcRaceSeats once every fundamental unit's seats are allocated: each aggregate's
 * races summed from its sub-units', bottom up.
 */
void SumRegionSeats(TPoliticalUnit& root);
