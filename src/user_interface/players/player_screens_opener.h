/**
 * @file What the advertising, endorsers, debate-preparation and crusaders screens ask of the
 * window that opens them, beyond the main screen's state: the scenario's picture folder, the
 * main window's player and issue choices, and the strategy table that places an ad. The main
 * window's screen factory answers from itself; tests answer from a script.
 */
#pragma once

#include <string>

class QWidget;
class TAdCampaign;
class TIssue;
class TPlayer;
class TPoliticalUnit;

class TPlayerScreensOpener {
public:
    virtual ~TPlayerScreensOpener() = default;

    /** The scenario's own screen pictures, ending with "/". */
    virtual std::string GraphicsFolder() const { return {}; }
    /** The main window's player choice; none when cancelled. */
    virtual TPlayer* PickPlayer(QWidget* /*owner*/, const std::string& /*prompt*/) { return nullptr; }
    /** The main window's issue choice, by weight in the unit and appeal for the player; none when cancelled. */
    virtual TIssue* PickIssue(QWidget* /*owner*/, const std::string& /*prompt*/, TPoliticalUnit* /*unit*/,
                              TPlayer* /*player*/)
    {
        return nullptr;
    }
    /** The strategy table in its ad-targeting mode: afterwards the ad runs in the seats chosen there. */
    virtual void ChooseAdRegions(QWidget* /*owner*/, TAdCampaign& /*ad*/) {}
};
