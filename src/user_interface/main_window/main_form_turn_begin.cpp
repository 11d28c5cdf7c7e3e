/** @file The beginning of a player's turn as the window shows it: the session's steps, and the new endorsers' notice. */
#include "user_interface/kit/message_form.h"
#include "user_interface/main_window/main_form.h"

void TmainForm::beginPlayerTurn()
{
    session.BeginTurn();
    while (const std::optional<TTurnStep> step = session.NextTurnStep()) showTurnStep(*step);
}

void TmainForm::announceNewEndorsers()
{
    TMessageForm message(this);
    message.SetMessage("New endorsers available. See Turn Summary for details.", true);
    message.SetTop(Top() + 40 + 381 + (Height() - ClientHeight()) + 8);
    message.ShowModal();
}
