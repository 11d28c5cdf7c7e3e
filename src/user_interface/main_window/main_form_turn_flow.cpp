/** @file The turn as the window shows it: the session's steps walked in order, their questions asked, and the status box. */
#include "data/entities/leader.h"
#include "data/entities/player.h"
#include "data/game/game_xml.h"
#include "helpers/messages.h"
#include "user_interface/kit/message_form.h"
#include "user_interface/main_window/main_form.h"

void TmainForm::doneButtonClick()
{
    endTurn(TTurnPhase::Start);
}

void TmainForm::endTurn(TTurnPhase from)
{
    if (!session.game) return;
    session.EndTurn(from);
    while (const std::optional<TTurnStep> step = session.NextTurnStep()) showTurnStep(*step);
}

void TmainForm::showTurnStep(const TTurnStep& step)
{
    switch (step.kind) {
    case TTurnStepKind::EndingTurn:
        state.activityOwner = TCampaignerKind::Leader;
        state.selectedRegion = session.game->root.get();
        MarkButtonVisited(doneButton);
        renderMainScreen();
        Repaint();
        TurnTimer.SetEnabled(false);
        break;
    case TTurnStepKind::ShowHandOverMarker: nextPlayerShape.ShowHint = false; break;
    case TTurnStepKind::HideHandOverMarker: nextPlayerShape.ShowHint = true; break;
    case TTurnStepKind::Autosave: autosave(); break;
    case TTurnStepKind::ElectionNight: screens->OpenElectionNight(this, state, *screens); [[fallthrough]];
    case TTurnStepKind::EndGame: endGameAndRestart(); break;
    case TTurnStepKind::NewPlayer: showNewPlayer(); break;
    case TTurnStepKind::Notice: ShowMessageForm(step.text); break;
    case TTurnStepKind::LeavePrimariesView:
        if (state.InPrimaries()) state.firstCandidateRow = 0;
        [[fallthrough]];
    case TTurnStepKind::GeneralPollView:
        state.pollMode = TPollView::General;
        state.completedPrimariesView = false;
        break;
    case TTurnStepKind::PreparePlayerScreen: preparePlayerScreen(); break;
    case TTurnStepKind::PickRunningMate: playersButtonClick(); break;
    case TTurnStepKind::PrimariesPartyList: keepViewToPrimariesParties(); break;
    case TTurnStepKind::NewEndorsers: announceNewEndorsers(); break;
    case TTurnStepKind::BeginTurn: showPlayerScreen(); break;
    case TTurnStepKind::SpinNews: screens->OpenSpin(this, state, *screens, step.newsBox); break;
    case TTurnStepKind::TurnSummary: screens->OpenTurnSummary(this, state, *screens); break;
    case TTurnStepKind::Question: session.AnswerTurnQuestion(AskYesNo(step.text, step.title)); break;
    case TTurnStepKind::TurnBegun:
        showPlayerScreen();
        startTurnTimer();
        BringToFront();
        break;
    }
}

void TmainForm::showNewPlayer()
{
    // The session has counted the party among the primaries' parties; the view shows it from the top.
    if (session.game->primariesOn) {
        TPlayer* current = session.game->currentPlayer;
        state.displayedParty = current->candidate ? current->candidate->party : nullptr;
        state.firstCandidateRow = 0;
    }
    // A window closing while the turn was handed on ends the game instead of beginning the turn.
    if (closing) endGameAndRestart();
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

