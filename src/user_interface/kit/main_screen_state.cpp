/** @file The main window's record, the scenario's picture folder and the choice of the poll snapshot shown. */
#include "user_interface/kit/main_screen_state.h"

#include "data/entities/leader.h"
#include "data/entities/party.h"
#include "data/entities/player.h"
#include "data/entities/political_unit.h"
#include "data/entities/poll_data.h"
#include "data/game/game_xml.h"
#include "helpers/edition.h"
#include "platform/files.h"

TPoliticalUnit* TMainScreenState::Root() const { return game ? game->root.get() : nullptr; }

TPoliticalUnit* TMainScreenState::Region() const { return selectedRegion ? selectedRegion : Root(); }

TLeader* TMainScreenState::Candidate() const { return displayedPlayer ? displayedPlayer->candidate.get() : nullptr; }

TPlayer* TMainScreenState::CurrentPlayer() const { return game ? game->currentPlayer : nullptr; }

std::string ScenarioGraphicsFolder(const std::string& scenarioName)
{
    const std::string own = ProgramFolder() + "graphics/scenario-specific/" + scenarioName + "/";
    return DirectoryExists(own) ? own : ProgramFolder() + edition::DefaultScenarioGraphicsFolder;
}

namespace {

/** The player whose polls the screen reads: the game's current player, else the displayed one. */
TPlayer* PollOwner(const TMainScreenState& state)
{
    if (state.game && state.game->currentPlayer) return state.game->currentPlayer;
    return state.displayedPlayer;
}

bool ShowsOwnPrimaries(const TMainScreenState& state, const TPlayer* owner)
{
    const TParty* own = owner && owner->candidate ? owner->candidate->party : nullptr;
    return state.displayedParty == nullptr || state.displayedParty == own;
}

}  // namespace

TPollData* GetDisplayedPoll(const TMainScreenState& state)
{
    TPlayer* owner = PollOwner(state);
    if (!owner) return nullptr;
    if (!state.InPrimaries()) return owner->generalPoll.get();
    if (ShowsOwnPrimaries(state, owner)) return owner->primaryPoll.get();
    return state.displayedParty->GetLatestPollData();
}

TPollData* GetPreviousDisplayedPoll(const TMainScreenState& state)
{
    TPlayer* owner = PollOwner(state);
    if (!owner) return nullptr;
    TPollData* previous = nullptr;
    if (!state.InPrimaries())
        previous = owner->GetPreviousGeneralPoll();
    else if (ShowsOwnPrimaries(state, owner))
        previous = owner->GetPreviousPrimaryPoll();
    else
        previous = state.displayedParty->GetPreviousPollData();
    // Without a history the shown snapshot is its own predecessor, so every change reads "+-".
    return previous ? previous : GetDisplayedPoll(state);
}
