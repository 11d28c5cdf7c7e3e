/** @file What the set-up screens end with; the set-up flow and the main window act on it. */
#pragma once

#include <memory>
#include <string>

class TScenarioData;

/** The start screen's modal results are these values. */
enum class TSetupChoice : int { NewGame = 1, Quit = 2, Loaded = 4 };

/** What the start screen leaves behind. Loaded: a saved game was loaded meanwhile. */
struct TStartScreenResult {
    TSetupChoice choice = TSetupChoice::Quit;
    /** For a new game: the chosen scenario's documents, its folder (ending with "/") and the folder of its own pictures. */
    std::unique_ptr<TScenarioData> scenario;
    std::string scenarioFolder;
    std::string scenarioGraphicsFolder;
};

/**
 * The scenario selection's and the leader selection's modal results: on to the next screen, or
 * back to the one before. They are the dialog's OK and Cancel, so a close from the desktop goes back.
 */
enum class TSelectionResult : int { Chosen = 1, WentBack = 2 };
