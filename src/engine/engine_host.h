/** @file What the turn engine needs of the program around it while a round runs. */
#pragma once

#include <string>

/**
 * The window the engine reports to: the main window in the program, a recorder in tests, and a
 * host that does nothing by default. Every operation has a neutral default, so a host only
 * overrides what it shows.
 */
class TEngineHost {
public:
    virtual ~TEngineHost() = default;
    /** Before each rotation step of the turn flow: the main window shows its processing-turn text. */
    virtual void ShowProcessingTurn(bool /*show*/) {}
    /** A modal message shown while the round runs (the debate score sheets among them). */
    virtual void ShowModalMessage(const std::string& /*text*/, const std::string& /*title*/) {}
    /** A step of the round failed with this text; the round ends there. */
    virtual void ReportInternalError(const std::string& /*text*/) {}
    /** A system message box of the engine's own checks ("No poll data"); an internal error unless shown otherwise. */
    virtual void ShowErrorBox(const std::string& text, const std::string& /*title*/) { ReportInternalError(text); }
};

/** The host of a game that has none of its own: shows nothing. */
TEngineHost& NullEngineHost();
