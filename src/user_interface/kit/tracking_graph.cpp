/** @file The tracking-poll graph. */
#include "user_interface/kit/tracking_graph.h"

#include <algorithm>
#include <cmath>

#include "data/entities/leader.h"
#include "data/entities/party.h"
#include "data/entities/player.h"
#include "data/entities/political_unit.h"
#include "data/entities/poll_data.h"
#include "data/entities/seats.h"
#include "data/game/game_xml.h"
#include "helpers/number_helpers.h"
#include "platform/conversions.h"
#include "user_interface/kit/main_screen_state.h"

namespace {

// Turns a poll history into plain line data and draws it, in two separate steps. MakeTrackingPoll
// picks the parties or, in the primaries, the displayed party's candidates, reads one value per
// snapshot for each, and adds a white line last. DrawTrackingPollGraph needs nothing of the game:
// it copies the finished TTrackingPoll into a line-graph drawer and lays the result over a
// background. The graph data is a snapshot too, so it has to be made again when the history
// changes.
constexpr TColor Navy = 0x800000;
constexpr TColor White = 0xFFFFFF;
constexpr int TopMargin = 30, LeftMargin = 20, BottomMargin = 20, RightMargin = 60;

// One line to be drawn: either candidate or party is set and the other stays null. The pointers
// are borrowed from the game's data, so an entry must not outlive it.
struct TEntry {
    const TLeader* candidate = nullptr;
    const TParty* party = nullptr;
    TColor colour = 0;
};

// Without a displayed party in the primaries, or without a game or party list otherwise, the
// result is empty and the graph keeps just its white line.
std::vector<TEntry> GraphEntries(const TMainScreenState& state)
{
    std::vector<TEntry> entries;
    if (state.InPrimaries()) {
        if (state.displayedParty)
            for (const TLeader* c : state.displayedParty->candidates)
                entries.push_back({c, nullptr, static_cast<TColor>(c->mediumColour)});
    } else if (state.game && state.game->parties) {
        for (const auto& p : state.game->parties->parties)
            entries.push_back({nullptr, p.get(), static_cast<TColor>(p->mediumColour)});
    }
    return entries;
}

}  // namespace

TTrackingPoll MakeTrackingPoll(const TMainScreenState& state, const std::vector<std::unique_ptr<TPollData>>& history,
                               TPoliticalUnit* unit, bool seatsMode, const std::string& daysLeftText)
{
    TTrackingPoll graph;
    // Whole days from the start to the election; without a game the struct's default of 10 stays.
    if (state.game)
        graph.xMax = static_cast<int>(std::trunc(state.game->settings.electionDay - state.game->settings.startDate));
    graph.yMax = 100;
    if (seatsMode) {
        // With no history, or no seats found for the unit, yMax becomes 0 and does not fall back
        // to 100.
        const TSeats* seats = history.empty() ? nullptr : history.back()->FindSeats(unit);
        graph.yMax = seats ? seats->seatTotal : 0;
    }
    // Points are numbered from 1 and position 0 stays free, so three snapshots give points 1, 2
    // and 3 and four ticks.
    graph.xTicks = static_cast<int>(history.size()) + 1;
    graph.yTicks = 10;
    std::string what = "%s";
    // The title follows state.graphMode while the values follow seatsMode, so callers need to keep
    // the two in step.
    if (state.graphMode == TGraphMode::Seats) what = (state.game ? state.game->settings.seatWord : std::string()) + "s";
    graph.title = "Tracking Poll (" + what + "), " + daysLeftText;

    const bool primaries = state.InPrimaries();
    std::vector<TSeatTally> tallies;
    // Each snapshot's tally is built once and shared by the party lines and the tied line.
    // tallies[j] belongs to history[j]; in the primaries the list stays empty and must not be
    // indexed.
    if (seatsMode && !primaries)
        for (const auto& poll : history) tallies.emplace_back(poll.get(), unit);
    for (const TEntry& entry : GraphEntries(state)) {
        TTrackingLine line{entry.colour, {}};
        for (std::size_t j = 0; j < history.size(); ++j) {
            const TPollData& poll = *history[j];
            const int index = static_cast<int>(j) + 1;
            if (seatsMode) {
                const int seats = primaries ? poll.CountSeatsWon(entry.candidate, unit, TMarginClass::Edge, true,
                                                                 state.completedPrimariesView)
                                            : tallies[j].CountLed(entry.party, TMarginClass::Edge, true);
                line.points.push_back({index, seats, static_cast<double>(seats)});
            } else {
                const double share = primaries ? poll.GetShare(entry.candidate, unit, vcTotal, -1)
                                               : poll.GetPartyShare(entry.party, unit, vcTotal, -1);
                // A share is drawn at its whole percent but read with one decimal: 37.86 gives the
                // height 37 and the value 37.9.
                line.points.push_back({index, static_cast<int>(std::trunc(share)), RoundToDecimals(share, 1)});
            }
        }
        graph.lines.push_back(std::move(line));
    }
    TTrackingLine undecided{White, {}};
    for (std::size_t j = 0; j < history.size(); ++j) {
        const TPollData& poll = *history[j];
        const int index = static_cast<int>(j) + 1;
        if (seatsMode) {
            const int tied =
                primaries ? poll.CountSeatsWon(nullptr, unit, TMarginClass::Tie, false, state.completedPrimariesView)
                          : tallies[j].CountLed(nullptr, TMarginClass::Tie, false);
            undecided.points.push_back({index, tied, static_cast<double>(tied)});
        } else {
            undecided.points.push_back({index, static_cast<int>(poll.GetUndecidedShare(unit, 0)),
                                        poll.GetUndecidedShare(unit, 1)});
        }
    }
    graph.lines.push_back(std::move(undecided));
    return graph;
}

void DrawTrackingPollGraph(TBitmap& target, const TBitmap& background, const TTrackingPoll& graph,
                           const std::string& fontName)
{
    // Copying the background also gives the target its size, which the drawer takes over below.
    target = background;
    TGraphing drawer;
    drawer.width = target.Width();
    drawer.height = target.Height();
    drawer.xMinimum = 0;
    drawer.xMaximum = graph.xMax;
    drawer.yMinimum = 0;
    drawer.yMaximum = graph.yMax;
    drawer.xTicks = graph.xTicks;
    drawer.yTicks = graph.yTicks;
    drawer.topMargin = TopMargin;
    drawer.leftMargin = LeftMargin;
    drawer.bottomMargin = BottomMargin;
    drawer.rightMargin = RightMargin;
    drawer.title = graph.title;
    drawer.xAxisTitle.clear();
    drawer.yAxisTitle.clear();
    drawer.gridColour = Navy;
    drawer.axisColour = Navy;
    drawer.xLabels = false;
    drawer.yLabels = false;
    for (const TTrackingLine& line : graph.lines) {
        // The drawer takes ownership of each line, so the points are copied and the graph can be
        // drawn again.
        auto drawn = std::make_unique<TGraphLine>();
        drawn->colour = line.colour;
        for (const TGraphPoint& point : line.points) drawn->AddPoint(point);
        drawer.AddLine(std::move(drawn));
    }
    // The graph is drawn on its own see-through picture, then laid over the background.
    TBitmap drawing;
    drawer.Draw(&drawing, fontName);
    target.Canvas().Draw(0, 0, drawing);
}
