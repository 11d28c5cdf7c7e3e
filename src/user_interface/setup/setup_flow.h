/**
 * @file The way into a game: the start screen, then the scenario selection and the leader
 * selection, ending with a new game's documents, a loaded game or the wish to quit.
 */
#pragma once

#include <memory>
#include <string>

#include "user_interface/kit/setup_choice.h"

class QWidget;
class TGameXml;
class TScenarioData;
class TScreenOpener;
struct TMainScreenState;

/** What the start screen ended with. */
struct TSetupResult {
    TSetupChoice choice = TSetupChoice::Quit;
    /**
     * For a new game: the scenario folder (ending with "/"), the graphics folder (relative to the
     * program's folder) and the documents as set up.
     */
    std::string scenarioFolder;
    std::string graphicsFolder;
    std::unique_ptr<TScenarioData> scenario;
};

/**
 * Shows the start screen once. With a new game the result holds the scenario's documents with
 * the players, options and leaders written into them; with Loaded the opener's load operation
 * has loaded a game; Quit otherwise. The start screen shows the record and opens its screens
 * through the opener.
 */
TSetupResult RunSetupFlow(TMainScreenState& state, TScreenOpener& opener, QWidget* owner = nullptr);

/** A new game and where it came from; a null game with Loaded or Quit. */
struct TNewGame {
    TSetupChoice choice = TSetupChoice::Quit;
    std::unique_ptr<TGameXml> game;
    std::string scenarioFolder;
    std::string graphicsFolder;
};

/**
 * RunSetupFlow until something comes of it: a new game is created from the documents (not yet
 * at its first day); a scenario the game cannot be made from is reported and the start screen
 * shows again.
 */
TNewGame RunSetupUntilGame(TMainScreenState& state, TScreenOpener& opener, QWidget* owner = nullptr);
