/** @file Making a new game from a scenario folder, reporting a broken scenario instead of raising. */
#pragma once

#include <memory>
#include <string>

class TGameXml;
class TScenarioData;

/**
 * A new game from a scenario's documents (the game takes them over). A scenario that breaks a
 * rule is reported in the program's message window ("Error: ..." naming the file, the entry and
 * the field, titled "Error on game creation") and the result is null: no game is made and nothing
 * built on the way is kept.
 */
std::unique_ptr<TGameXml> CreateGameFromScenario(std::unique_ptr<TScenarioData> scenario);
/** The same from a folder; a missing or malformed file is reported the same way. */
std::unique_ptr<TGameXml> CreateGameFromFolder(const std::string& folder);
/**
 * The same with every candidate the scenario does not switch off played by the computer, as the
 * set-up leaves them when no party is a person's: for runs of the game without a window.
 */
std::unique_ptr<TGameXml> CreateComputerGameFromFolder(const std::string& folder);
