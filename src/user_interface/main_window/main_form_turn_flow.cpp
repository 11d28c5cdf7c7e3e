/** @file The end of a turn, the hand-over between players, the status box and the engine's host. */
#include <exception>

#include "data/entities/leader.h"
#include "data/entities/party.h"
#include "data/entities/player.h"
#include "data/entities/policy_speeches.h"
#include "data/entities/political_unit.h"
#include "data/entities/poll_data.h"
#include "data/entities/relations.h"
#include "data/game/game_xml.h"
#include "engine/nominee_setup.h"
#include "engine/turn_answers.h"
#include "engine/turn_summary.h"
#include "helpers/messages.h"
#include "helpers/user_folders.h"
#include "platform/date_time.h"
#include "platform/files.h"
#include "platform/sinks.h"
#include "user_interface/kit/message_form.h"
#include "user_interface/main_window/main_form.h"

namespace {

/** How deep a lost primaries race may hand the turn on from within itself. */
constexpr int MaxEndOfTurnDepth = 16;

}  // namespace

void TmainForm::doneButtonClick()
{
    if (!game) return;
    if (endOfTurnDepth >= MaxEndOfTurnDepth) return;
    ++endOfTurnDepth;
    struct TDepth {
        int& depth;
        ~TDepth() { --depth; }
    } depthGuard{endOfTurnDepth};

    state.activityOwner = 0;
    state.selectedRegion = game->root.get();
    MarkButtonVisited(doneButton);
    renderMainScreen();
    Repaint();
    TurnTimer.SetEnabled(false);
    if (!AnyPlayerCanMove(*game)) {
        endGameAndRestart();
        return;
    }
    // What the player's report held has been read; the next report starts with the next day.
    if (game->currentPlayer) EndTurnSummary(*game->currentPlayer);
    prepareHandOver();
    showStatusMessage("Autosaving ...");
    autosave();
    if (!rotate()) return;
    if (!game) return;
    if (!game->currentPlayer) {
        // The round could not hand the turn to anyone: the game cannot go on.
        hideStatusMessage();
        nextPlayerShape.ShowHint = true;
        if (!checkElectionDay()) endGameAndRestart();
        return;
    }
    if (game->primariesOn) {
        state.displayedParty = game->currentPlayer->candidate ? game->currentPlayer->candidate->party : nullptr;
        auto at = std::find(primariesParties.begin(), primariesParties.end(), state.displayedParty);
        displayedPartyIndex = at == primariesParties.end() ? -1 : static_cast<int>(at - primariesParties.begin());
        state.firstCandidateRow = 0;
    }
    hideStatusMessage();
    if (closing) {
        endGameAndRestart();
        return;
    }
    announceNextHuman();
    nextPlayerShape.ShowHint = true;
    if (checkElectionDay()) return;
    endPrimariesView();
    showPlayerMessages();
    preparePlayerScreen();
    if (!checkPrimariesResult()) return;
    buildPrimariesPartyList();
    announceNewEndorsers();
    // The day's paper and the turn summary open over the new day's screen, not the day before.
    showPlayerScreen();
    beginPlayerTurn();
    TLeader* leader = state.displayedPlayer ? state.displayedPlayer->candidate.get() : nullptr;
    if (leader && leader->nominationNotice) {
        leader->nominationNotice = false;
        ShowMessageForm("You have secured the nomination. At any point you can select a Vice-Presidential candidate "
                        "by clicking the Player Info screen and then the 'VP' button. You can fast forward to the "
                        "convention at any time by clicking the Options button at the top left of the Main Screen, "
                        "then clicking the Fast Forward button.");
    }
    showPlayerScreen();
    startTurnTimer();
    BringToFront();
}

bool TmainForm::rotate()
{
    try {
        rounds->NextPlayer(*game, state.selectedRegion);
        return true;
    } catch (const std::exception&) {
        // The round has reported its failure; a game whose round broke off cannot go on. The
        // autosave of this turn, when there is one, is offered instead.
        hideStatusMessage();
        nextPlayerShape.ShowHint = true;
        const std::string folder = autosaveOption ? GetSaveGamesFolder() : std::string();
        const std::string autosaved = folder.empty() ? std::string() : folder + "/autosave.sav";
        if (!autosaved.empty() && FileExists(autosaved) &&
            AskYesNo("The turn could not be processed and the game cannot go on. Do you want to load the game "
                     "saved at the end of this turn?") &&
            loadGameFile(autosaved))
            return false;
        endGameAndRestart();
        return false;
    }
}

void TmainForm::FormKeyPress(char& key)
{
    if (key == ' ') {
        key = 0;
        doneButtonClick();
    } else if (GraphsButtonReachable && key == 'g') {
        key = 0;
        graphsButtonClick();
    } else if (PredictionToolButtonReachable && key == 'p') {
        key = 0;
        PredictionToolButtonClick();
    } else if (key == 'q') {
        // The shortcut asks the closing question first: one key must not throw away a game.
        key = 0;
        Close();
    }
}

void TmainForm::prepareHandOver()
{
    if (!rounds->IsLastHumanOfRound(*game) || rounds->CountHumanPlayers(*game) > 1) nextPlayerShape.ShowHint = false;
}

void TmainForm::showStatusMessage(const std::string& text)
{
    // One box serves every notice of an end of turn ("Autosaving ...", then "Processing turn ..."
    // for each pass of the round): a window made anew would have to be put on the screen again.
    if (!statusBox) statusBox = std::make_unique<TMessageForm>(this);
    statusBox->ShowStatus(text);
    // Painted now: the round runs without returning to the event loop.
    statusBox->PaintNow();
}

void TmainForm::hideStatusMessage()
{
    if (!statusBox) return;
    statusBox->hide();
    statusBox.reset();
}

void TmainForm::FormActivate()
{
    if (statusBox) statusBox->BringToFront();
}

void TmainForm::ShowProcessingTurn(bool show)
{
    if (!show || !game) return;
    showStatusMessage("Processing turn ... " + DateToStr(game->currentDate));
}

void TmainForm::ShowModalMessage(const std::string& text, const std::string& title)
{
    ShowMessageForm(text, title);
}

void TmainForm::ReportInternalError(const std::string& text)
{
    ::ReportInternalError(text);
}

void TmainForm::autosave()
{
    if (!autosaveOption || !game) return;
    // Without a saved-games folder there is nowhere safe to write: the turn goes on unsaved.
    const std::string folder = GetSaveGamesFolder();
    if (folder.empty()) return;
    saveGame(folder + "/autosave.sav", true);
}

void TmainForm::announceNextHuman()
{
    if (!rounds->IsFirstHumanPlayer(*game) || !game->HasSeveralHumans()) return;
    const TLeader* leader = game->currentPlayer->candidate.get();
    ShowMessageForm("Click 'OK' for " + (leader ? leader->lastname : std::string()) + "'s turn");
}

bool TmainForm::checkElectionDay()
{
    if (!game || game->currentDate < IncDay(game->electionDay, 1)) return false;
    screens->RunElectionNight(*this);
    endGameAndRestart();
    return true;
}

void TmainForm::endPrimariesView()
{
    if (game->primariesOn) return;
    if (state.InPrimaries()) state.firstCandidateRow = 0;
    state.pollMode = TPollView::General;
    state.completedPrimariesView = false;
}

void TmainForm::showPlayerMessages()
{
    // The messages are the new player's: the screen still shows the previous player until it is
    // set up for the new one just after this.
    TPlayer* player = game ? game->currentPlayer : nullptr;
    if (!player || !player->queuedMessages) return;
    for (int i = 0; i < player->queuedMessages->Count(); ++i) ShowMessageForm((*player->queuedMessages)[i], "Message");
    player->queuedMessages->Clear();
}

bool TmainForm::checkPrimariesResult()
{
    TPlayer* player = game->currentPlayer;
    if (!player) return true;
    const TPrimariesResult result = ReadPrimariesResult(*game, *player);
    if (result == TPrimariesResult::Lost) {
        TPlayer* winner = RetireFromPrimaries(*game, *player);
        if (winner && winner->candidate) {
            if (AskYesNo("You have lost the primaries election and will be deleted from the game. Would you like to "
                         "continue playing as " + winner->candidate->firstname + " " + winner->candidate->lastname +
                         "?"))
                TakeOverAtNextRotation(*winner);
            else
                ShowMessageForm("Thanks for playing!");
        } else {
            ShowMessageForm("You have lost the primaries election and will be deleted from the game. Thank you for "
                            "playing!");
        }
        doneButtonClick();
        return false;
    }
    if (result != TPrimariesResult::Won) return true;
    TLeader& leader = *player->candidate;
    // The nominee is made ready as the computer's nominee is; only the choices are the player's.
    PrepareNominee(leader, *leader.party, AskBlockGrant(player));
    if (!player->runningMate) {
        ShowMessageForm("Congratulations on winning your party's nomination.  You must now pick a "
                        "Vice-Presidential candidate.");
        playersButtonClick();
    } else {
        ShowMessageForm("Congratulations on winning your party's nomination.");
    }
    // The vice-leader's charges belong to the player who chose; they are applied once.
    TPendingCharge charge;
    if (auto chosen = pendingCharges.find(player); chosen != pendingCharges.end()) {
        charge = chosen->second;
        pendingCharges.erase(chosen);
    }
    CompleteNomination(*game, *player, charge.pips, charge.energy);
    state.pollMode = TPollView::General;
    state.completedPrimariesView = false;
    return true;
}
