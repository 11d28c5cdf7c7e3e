/** @file How a screen tells the player what an order came to, and asks an order's question. */
#pragma once

#include <string>

#include "engine/work_outcome.h"
#include "helpers/messages.h"

/** Shows the order's notices one after another, each with an OK button. */
inline void ShowNotices(const TWorkOutcome& outcome)
{
    for (const std::string& text : outcome.notices) ShowMessageForm(text);
}

/** Asks the order's question; false, without asking, when it has none. */
inline bool SaysYes(const std::string& question)
{
    return !question.empty() && AskYesNo(question);
}
