/** @file The codes the options window closes with; the start screen and the main window act on them. */
#pragma once

/** Modal results, so they stay plain numbers beside the other windows' results. */
enum TOptionsResult : int {
    orClosed = 1,
    orQuit = 2,
    orNewGame = 3,
    orLoadGame = 4,
    orSaveGame = 5,
    orHelp = 6,
    orOnlineHelp = 7,
    orHighScores = 8,
    orFastForward = 9,
};
