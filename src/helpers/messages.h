/** @file The model's way to the player: information boxes and yes/no questions. */
#pragma once

#include <string>

/** Shows a text in the program's own message window with an OK button. */
void ShowMessageForm(const std::string& text, const std::string& title = "Message");
/** Asks a question in the program's own message window; true when the player chose Yes. */
bool AskYesNo(const std::string& text, const std::string& title = "Message");
