/** @file The main screen's tracking-poll graph. */
#include "user_interface/main_window/main_panels_graph.h"

#include <memory>
#include <vector>

#include "data/entities/leader.h"
#include "data/entities/party.h"
#include "data/entities/player.h"
#include "data/entities/poll_data.h"
#include "data/game/game_xml.h"
#include "user_interface/kit/main_screen_state.h"

// Builds the tracking-poll graph as a bitmap of its own, one pixel smaller on each side than the
// panel's rectangle. It cuts the background out of the full-screen picture, picks the poll history
// that fits the view, and passes both through MakeTrackingPoll to DrawTrackingPollGraph.
TBitmap MakeMainGraph(const TMainScreenState& state, const TBitmap& graphBackground, const std::string& daysLeftText)
{
    const TRect inner{GraphShapeRect.Left + 1, GraphShapeRect.Top + 1, GraphShapeRect.Right - 1,
                      GraphShapeRect.Bottom - 1};
    TBitmap background(inner.Width(), inner.Height(), 0x400000);
    if (!graphBackground.Empty())
        background.Canvas().CopyRect(Bounds(0, 0, inner.Width(), inner.Height()), graphBackground.Image(), inner);
    TBitmap graph;
    // Gives the history pointer a valid, empty list to point to when no player is found below.
    static const std::vector<std::unique_ptr<TPollData>> none;
    const std::vector<std::unique_ptr<TPollData>>* history = &none;
    const TPlayer* current = state.game && state.game->currentPlayer ? state.game->currentPlayer : state.displayedPlayer;
    if (state.InPrimaries()) {
        const TPlayer* owner = current;
        const bool own = current && current->candidate && current->candidate->party == state.displayedParty;
        // Another party's primaries are shown from the history of its first candidate's player; a
        // party without candidates leaves the current player's history in place.
        if (!own && state.displayedParty && !state.displayedParty->candidates.empty())
            owner = state.displayedParty->candidates.front()->player;
        if (owner) history = &owner->primaryPollHistory;
    } else if (current) {
        history = &current->generalPollHistory;
    }
    const TTrackingPoll lines = MakeTrackingPoll(state, *history, state.Region(), state.graphMode == TGraphMode::Seats, daysLeftText);
    DrawTrackingPollGraph(graph, background, lines, "MS Sans Serif");
    return graph;
}
