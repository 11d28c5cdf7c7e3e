/** @file The end of a turn, the hand-over between players and the status box. */
#include "data/entities/leader.h"
#include "data/entities/party.h"
#include "data/entities/player.h"
#include "data/entities/policy_speeches.h"
#include "data/entities/political_unit.h"
#include "data/entities/poll_data.h"
#include "data/entities/relations.h"
#include "data/game/game_xml.h"
#include "engine/turn_answers.h"
#include "engine/turn_summary.h"
#include "helpers/messages.h"
#include "user_interface/kit/message_form.h"
#include "user_interface/main_window/main_form.h"

namespace {

/** How deep a lost primaries race may hand the turn on from within itself. */
constexpr int MaxEndOfTurnDepth = 16;

}  // namespace

void TmainForm::doneButtonClick()
{
    if (!session.game) return;
    if (endOfTurnDepth >= MaxEndOfTurnDepth) return;
    ++endOfTurnDepth;
    struct TDepth {
        int& depth;
        ~TDepth() { --depth; }
    } depthGuard{endOfTurnDepth};

    state.activityOwner = TCampaignerKind::Leader;
    state.selectedRegion = session.game->root.get();
    MarkButtonVisited(doneButton);
    renderMainScreen();
    Repaint();
    TurnTimer.SetEnabled(false);
    if (!AnyPlayerCanMove(*session.game)) {
        endGameAndRestart();
        return;
    }
    // What the player's report held has been read; the next report starts with the next day.
    if (session.game->currentPlayer) EndTurnSummary(*session.game->currentPlayer);
    prepareHandOver();
    showStatusMessage("Autosaving ...");
    autosave();
    if (!rotate()) return;
    if (!session.game) return;
    if (!session.game->currentPlayer) {
        // The round could not hand the turn to anyone: the game cannot go on.
        hideStatusMessage();
        nextPlayerShape.ShowHint = true;
        if (!checkElectionDay()) endGameAndRestart();
        return;
    }
    if (session.game->primariesOn) {
        TPlayer* current = session.game->currentPlayer;
        state.displayedParty = current->candidate ? current->candidate->party : nullptr;
        auto at = std::find(primariesParties.begin(), primariesParties.end(), state.displayedParty);
        session.displayedPartyIndex = at == primariesParties.end() ? -1 : static_cast<int>(at - primariesParties.begin());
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
    if (session.Rotate(state.selectedRegion)) return true;
    // A game whose round broke off cannot go on; this turn's autosave, when there is one, is
    // offered instead.
    nextPlayerShape.ShowHint = true;
    if (!session.OfferAutosaveAfterFailedRound()) endGameAndRestart();
    return false;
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
    if (!session.rounds->IsLastHumanOfRound(*session.game) || session.rounds->CountHumanPlayers(*session.game) > 1)
        nextPlayerShape.ShowHint = false;
}

void TmainForm::showStatusMessage(const std::string& text)
{
    // One box serves every notice of an end of turn ("Autosaving ...", then "Processing turn ..."
    // for each pass of the round): a window made anew would have to be put on the screen again.
    if (!statusBox) statusBox = std::make_unique<TMessageForm>(this);
    // Painted at once: the round runs without returning to the event loop.
    statusBox->ShowStatus(text);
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

void TmainForm::autosave()
{
    const std::string path = session.AutosavePath();
    if (!path.empty()) saveGameInBackground(path);
}

void TmainForm::announceNextHuman()
{
    if (!session.rounds->IsFirstHumanPlayer(*session.game) || !session.game->HasSeveralHumans()) return;
    const TLeader* leader = session.game->currentPlayer->candidate.get();
    ShowMessageForm("Click 'OK' for " + (leader ? leader->lastname : std::string()) + "'s turn");
}

bool TmainForm::checkElectionDay()
{
    if (!session.ElectionDayPassed()) return false;
    screens->OpenElectionNight(this, state, *screens);
    endGameAndRestart();
    return true;
}

void TmainForm::endPrimariesView()
{
    if (session.game->primariesOn) return;
    if (state.InPrimaries()) state.firstCandidateRow = 0;
    state.pollMode = TPollView::General;
    state.completedPrimariesView = false;
}

void TmainForm::showPlayerMessages()
{
    // The messages are the new player's: the screen still shows the previous player until it is
    // set up for the new one just after this.
    TPlayer* player = CurrentPlayer();
    if (!player || !player->queuedMessages) return;
    for (int i = 0; i < player->queuedMessages->Count(); ++i) ShowMessageForm((*player->queuedMessages)[i], "Message");
    player->queuedMessages->Clear();
}

bool TmainForm::checkPrimariesResult()
{
    TPlayer* player = session.game->currentPlayer;
    if (!player) return true;
    switch (session.SettlePrimaries(*player)) {
    case TPrimariesOutcome::Running: return true;
    case TPrimariesOutcome::Lost: doneButtonClick(); return false;
    case TPrimariesOutcome::Nominated: break;
    }
    if (!player->runningMate) {
        ShowMessageForm("Congratulations on winning your party's nomination.  You must now pick a "
                        "Vice-Presidential candidate.");
        playersButtonClick();
    } else {
        ShowMessageForm("Congratulations on winning your party's nomination.");
    }
    session.CompleteNomination(*player);
    state.pollMode = TPollView::General;
    state.completedPrimariesView = false;
    return true;
}
