/** @file What the set-up screens end with; the set-up flow and the main window act on it. */
#pragma once

/** The start screen's modal results are these values. */
enum class TSetupChoice : int { NewGame = 1, Quit = 2, Loaded = 4 };

/**
 * The scenario selection's and the leader selection's modal results: on to the next screen, or
 * back to the one before. They are the dialog's OK and Cancel, so a close from the desktop goes back.
 */
enum class TSelectionResult : int { Chosen = 1, WentBack = 2 };
