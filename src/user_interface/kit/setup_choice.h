/** @file What the start screen ends with; the set-up flow and the main window act on it. */
#pragma once

/** The start screen's modal results are these values. */
enum class TSetupChoice : int { NewGame = 1, Quit = 2, Loaded = 4 };
