/** @file Information boxes and questions, shown by whatever sink the program installed. */
#include "helpers/messages.h"

#include "platform/sinks.h"

void ShowMessageForm(const std::string& text, const std::string& title)
{
    MessageSink().GameMessage(text, title);
}

bool AskYesNo(const std::string& text, const std::string& title)
{
    return MessageSink().GameQuestion(text, title);
}
