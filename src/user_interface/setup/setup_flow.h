/**
 * @file The way into a game: the start screen, then the scenario selection and the leader
 * selection, ending with a new game's documents, a loaded game or the wish to quit.
 */
#pragma once

#include "user_interface/kit/setup_choice.h"

class QWidget;
class TScreenOpener;
struct TMainScreenState;

/**
 * Shows the start screen once. With a new game the result holds the scenario's documents with
 * the players, options and leaders written into them; with Loaded the opener's load operation
 * has loaded a game; Quit otherwise. The start screen shows the record and opens its screens
 * through the opener.
 */
TStartScreenResult RunSetupFlow(TMainScreenState& state, TScreenOpener& opener, QWidget* owner = nullptr);
