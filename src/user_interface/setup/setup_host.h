/** @file What the set-up screens ask of the main window, so each can be replaced in a test. */
#pragma once

#include <string>

#include "user_interface/kit/options_result.h"

class QWidget;
class TselectScenarioForm;

/**
 * The main window's side of the start screen: loading a game, help, the high-score table, the
 * options window, the about box, and showing the scenario selection. The defaults do what the
 * program does without a main window: nothing to load, no help, the about box of the kit.
 */
class TSetupHost {
public:
    virtual ~TSetupHost() = default;
    /** The main window's load operation; true when a game was loaded. */
    virtual bool LoadGame(QWidget* /*owner*/) { return false; }
    virtual void OpenHelp(const std::string& /*topic*/) {}
    virtual void ShowHighScores(QWidget* /*owner*/) {}
    /** The options window's result: 2 quit, 3 new game, 4 load, 6 help, 8 high scores, else nothing. */
    virtual int ShowOptions(QWidget* /*owner*/) { return orClosed; }
    virtual void ShowAbout(QWidget* owner);
    /** Shows the scenario selection modally and returns its result. */
    virtual int ShowScenarioSelection(TselectScenarioForm& form);
    /** True until the first start screen of the program has returned. */
    virtual bool FirstStart() const { return false; }
};
