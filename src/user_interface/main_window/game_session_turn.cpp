/** @file The end of a turn as the session runs it: its parts in order, the steps it hands the window, their questions. */
#include <algorithm>

#include "data/entities/leader.h"
#include "data/entities/player.h"
#include "data/game/game_xml.h"
#include "engine/nominee_setup.h"
#include "engine/turn_answers.h"
#include "engine/turn_summary.h"
#include "platform/string_list.h"
#include "user_interface/main_window/game_session.h"

void TGameSession::EndTurn(TTurnPhase from)
{
    turnSteps_.clear();
    questionAnswered_ = nullptr;
    beginningOnly_ = false;
    turnPhase_ = game ? from : TTurnPhase::Over;
}

void TGameSession::BeginTurn()
{
    EndTurn(TTurnPhase::SpinNews);
    beginningOnly_ = true;
}

void TGameSession::AnswerTurnQuestion(bool yes)
{
    // Taken before it runs: the answer may ask nothing more of this question.
    std::function<void(bool)> answered = std::move(questionAnswered_);
    questionAnswered_ = nullptr;
    if (answered && game) answered(yes);
}

void TGameSession::QueueQuestion(std::string text, std::string title, std::function<void(bool)> answered)
{
    TTurnStep step{TTurnStepKind::Question, std::move(text), std::move(title)};
    turnSteps_.push_back(std::move(step));
    questionAnswered_ = std::move(answered);
}

std::optional<TTurnStep> TGameSession::NextTurnStep()
{
    // The steps after a question wait for its answer; a window that did not ask it declines.
    if (questionAnswered_ && turnSteps_.empty()) AnswerTurnQuestion(false);
    // A part that queues nothing for the window goes straight on to the next.
    while (turnSteps_.empty() && turnPhase_ != TTurnPhase::Over && game) turnPhase_ = RunTurnPhase(turnPhase_);
    if (turnSteps_.empty()) return std::nullopt;
    TTurnStep step = std::move(turnSteps_.front());
    turnSteps_.pop_front();
    return step;
}

void TGameSession::QueueStep(TTurnStepKind kind, std::string text)
{
    TTurnStep step;
    step.kind = kind;
    step.text = std::move(text);
    turnSteps_.push_back(std::move(step));
}

std::vector<std::string> TGameSession::TakeQueuedMessages()
{
    TPlayer* player = game ? game->currentPlayer : nullptr;
    if (!player || !player->queuedMessages) return {};
    std::vector<std::string> texts;
    for (int i = 0; i < player->queuedMessages->Count(); ++i) texts.push_back((*player->queuedMessages)[i]);
    player->queuedMessages->Clear();
    return texts;
}

TTurnPhase TGameSession::RunTurnPhase(TTurnPhase phase)
{
    switch (phase) {
    case TTurnPhase::Start: QueueStep(TTurnStepKind::EndingTurn); return TTurnPhase::CloseTurn;
    case TTurnPhase::CloseTurn: return CloseTurnReport();
    case TTurnPhase::Autosave:
        view_.ShowStatus("Autosaving ...");
        if (!AutosavePath().empty()) QueueStep(TTurnStepKind::Autosave);
        return TTurnPhase::Rotate;
    case TTurnPhase::Rotate: return HandTurnOn();
    case TTurnPhase::FailedRound:
        // A game whose round broke off cannot go on; this turn's autosave, when there is one, is
        // offered instead.
        OfferAutosaveAfterFailedRound();
        return TTurnPhase::Over;
    case TTurnPhase::QueuedMessages:
        // The messages are the new player's; its screen is built for it just after them.
        for (std::string& text : TakeQueuedMessages()) QueueStep(TTurnStepKind::Notice, std::move(text));
        QueueStep(TTurnStepKind::PreparePlayerScreen);
        return TTurnPhase::Primaries;
    case TTurnPhase::Primaries: return SettleTurnPrimaries();
    case TTurnPhase::NomineeReady:
        if (!game->currentPlayer->runningMate) {
            QueueStep(TTurnStepKind::Notice, "Congratulations on winning your party's nomination.  You must now pick a "
                                             "Vice-Presidential candidate.");
            QueueStep(TTurnStepKind::PickRunningMate);
        } else {
            QueueStep(TTurnStepKind::Notice, "Congratulations on winning your party's nomination.");
        }
        return TTurnPhase::Nomination;
    case TTurnPhase::Nomination:
        // The running mate is known now, picked on the players screen or chosen before.
        if (game->currentPlayer) CompleteNomination(*game->currentPlayer);
        QueueStep(TTurnStepKind::GeneralPollView);
        return TTurnPhase::NewTurn;
    case TTurnPhase::NewTurn: return QueueNewTurn();
    case TTurnPhase::SpinNews: return QueueSpinNews();
    case TTurnPhase::BlockGrant:
        if (BlockGrantDue(*game) && game->currentPlayer)
            QueueBlockGrant(*game->currentPlayer, [this](bool accepted) {
                TLeader& leader = *game->currentPlayer->candidate;
                SettleBlockGrant(leader, *leader.party, accepted);
            });
        return TTurnPhase::Welcome;
    case TTurnPhase::Welcome: return QueueWelcome();
    case TTurnPhase::CoalitionOffers: return QueueCoalitionOffer();
    case TTurnPhase::OfferResults: return QueueOfferResults();
    case TTurnPhase::IncomingOffers: return QueueIncomingOffer();
    case TTurnPhase::Interview: return QueueInterview();
    case TTurnPhase::AdBan: return QueueAdBanNote();
    case TTurnPhase::NominationNotice: {
        TLeader* leader = game->currentPlayer ? game->currentPlayer->candidate.get() : nullptr;
        if (leader && leader->nominationNotice) {
            leader->nominationNotice = false;
            QueueStep(TTurnStepKind::Notice,
                      "You have secured the nomination. At any point you can select a Vice-Presidential candidate "
                      "by clicking the Player Info screen and then the 'VP' button. You can fast forward to the "
                      "convention at any time by clicking the Options button at the top left of the Main Screen, "
                      "then clicking the Fast Forward button.");
        }
        QueueStep(TTurnStepKind::TurnBegun);
        return TTurnPhase::Over;
    }
    case TTurnPhase::Over: break;
    }
    return TTurnPhase::Over;
}

TTurnPhase TGameSession::CloseTurnReport()
{
    if (!AnyPlayerCanMove(*game)) {
        QueueStep(TTurnStepKind::EndGame);
        return TTurnPhase::Over;
    }
    // What the player's report held has been read; the next report starts with the next day.
    if (game->currentPlayer) EndTurnSummary(*game->currentPlayer);
    // The marker tells the players that the machine changes hands; one human alone needs it only
    // between the turns of a day.
    if (!rounds->IsLastHumanOfRound(*game) || rounds->CountHumanPlayers(*game) > 1)
        QueueStep(TTurnStepKind::ShowHandOverMarker);
    return TTurnPhase::Autosave;
}

TTurnPhase TGameSession::HandTurnOn()
{
    if (!Rotate(game->root.get())) {
        QueueStep(TTurnStepKind::HideHandOverMarker);
        return TTurnPhase::FailedRound;
    }
    view_.HideStatus();
    if (!game->currentPlayer) {
        // The round could not hand the turn to anyone: the game cannot go on.
        QueueStep(TTurnStepKind::HideHandOverMarker);
        QueueStep(ElectionDayPassed() ? TTurnStepKind::ElectionNight : TTurnStepKind::EndGame);
        return TTurnPhase::Over;
    }
    if (game->primariesOn) {
        // The primaries show the new player's party, counted among the parties the arrows page through.
        const TLeader* leader = game->currentPlayer->candidate.get();
        displayedPartyIndex = PrimariesPlaceOf(leader ? leader->party : nullptr);
    }
    QueueStep(TTurnStepKind::NewPlayer);
    if (rounds->IsFirstHumanPlayer(*game) && game->HasSeveralHumans()) {
        const TLeader* leader = game->currentPlayer->candidate.get();
        QueueStep(TTurnStepKind::Notice, "Click 'OK' for " + (leader ? leader->lastname : std::string()) + "'s turn");
    }
    QueueStep(TTurnStepKind::HideHandOverMarker);
    if (ElectionDayPassed()) {
        QueueStep(TTurnStepKind::ElectionNight);
        return TTurnPhase::Over;
    }
    if (!game->primariesOn) QueueStep(TTurnStepKind::LeavePrimariesView);
    return TTurnPhase::QueuedMessages;
}

TTurnPhase TGameSession::SettleTurnPrimaries()
{
    TPlayer* player = game->currentPlayer;
    if (!player) return TTurnPhase::NewTurn;
    switch (SettlePrimaries(*player)) {
    case TPrimariesOutcome::Running: return TTurnPhase::NewTurn;
    // The loser is out: the turn passes on as at the end of any turn.
    case TPrimariesOutcome::Lost: return TTurnPhase::Start;
    case TPrimariesOutcome::Nominated: break;
    }
    // The nominee is made ready as the computer's nominee is; only the choices are the player's.
    QueueBlockGrant(*player, [this](bool accepted) {
        TLeader& leader = *game->currentPlayer->candidate;
        PrepareNominee(leader, *leader.party, accepted);
    });
    return TTurnPhase::NomineeReady;
}

TTurnPhase TGameSession::QueueNewTurn()
{
    BuildPrimariesPartyList();
    QueueStep(TTurnStepKind::PrimariesPartyList);
    if (game->newEndorsers) {
        game->newEndorsers = false;
        QueueStep(TTurnStepKind::NewEndorsers);
    }
    // The day's paper and the turn summary open over the new day's screen, not the day before.
    QueueStep(TTurnStepKind::BeginTurn);
    return TTurnPhase::SpinNews;
}
