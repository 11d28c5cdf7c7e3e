/** @file The game's folders in the user's documents folder, and the shipped files' places. */
#pragma once

#include <string>

/**
 * The game's folder: the documents folder + "/" + the edition title, created when missing.
 * After a failure a "File Error" box is shown and the result is the empty text.
 */
std::string GetProductDocumentsFolder();
/** The game's folder + "/savegames", both created when missing; empty after a failure. */
std::string GetSaveGamesFolder();
/** The game's folder + "/user_scenarios", both created when missing; empty after a failure. */
std::string GetUserScenariosFolder();
/** The game's folder + "/options", created when missing; empty (nothing created) after a failure. */
std::string GetOptionsFolder();

/** The shipped scenarios: the program's folder + "scenarios". */
std::string GetScenariosFolder();
/** The list of shipped scenarios: the program's folder + "text/specific/<edition title>/scenarios.txt". */
std::string GetScenarioListFileName();
