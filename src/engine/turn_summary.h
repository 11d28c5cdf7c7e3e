/**
 * @file The player's report of the day just processed: the lines queued for the player since
 * its last turn (the welcome, results, pacts that ran out) followed by the day's sectioned
 * summary. The queue is emptied when the player's turn ends, so no day is reported twice.
 */
#pragma once

#include <string>
#include <vector>

class TPlayer;

/** The lines the turn-summary screen shows: the queued lines, a blank line, then the day's summary. */
std::vector<std::string> TurnSummaryLines(const TPlayer& player);

/** The player has read its report and ended its turn: what was queued for it has been told. */
void EndTurnSummary(TPlayer& player);
