/** @file The player's report of the day. */
#include "engine/turn_summary.h"

#include "data/entities/player.h"

// Joins the queued lines and the day's lines, with a blank line between only when both have lines
// and the first list does not already end in one. Reading changes nothing; EndTurnSummary does the
// clearing.
std::vector<std::string> TurnSummaryLines(const TPlayer& player)
{
    std::vector<std::string> lines = player.turnSummary.Lines();
    const std::vector<std::string> day = player.dailySummary.Lines();
    if (!lines.empty() && !day.empty() && !lines.back().empty()) lines.emplace_back();
    lines.insert(lines.end(), day.begin(), day.end());
    return lines;
}

void EndTurnSummary(TPlayer& player)
{
    player.ClearSummary();
}
