/**
 * @file How a screen opens another one. The main window implements it through its screen
 * factory; a screen holds a reference, so it never needs the main window itself. Every
 * operation does nothing by default, so a test or the screen registry overrides only what it
 * records.
 */
#pragma once

#include <string>
#include <vector>

class QWidget;
class TAdCampaign;
class TIssue;
class TPlayer;
class TPoliticalUnit;

class TScreenOpener {
public:
    virtual ~TScreenOpener() = default;

    /**
     * A screen switched the shared record's preferences view: the current player's polls are
     * recounted in it and the main screen is drawn again.
     */
    virtual void PreferentialViewChanged() {}

    /** The platform screen for the region, on its momentum page when asked. */
    virtual void OpenPlatform(QWidget* /*owner*/, TPoliticalUnit* /*region*/, bool /*momentumPage*/) {}
    virtual void OpenAdvertising(QWidget* /*owner*/, TPoliticalUnit* /*region*/) {}
    virtual void OpenEndorsers(QWidget* /*owner*/, TPoliticalUnit* /*region*/) {}
    virtual void OpenResearch(QWidget* /*owner*/, TPoliticalUnit* /*region*/) {}
    /**
     * The region screen: the parent whose sub-units are walked when no list is given, the region
     * shown first and the list walked (not owned); modal.
     */
    virtual void OpenRegion(QWidget* /*owner*/, TPoliticalUnit* /*parent*/, TPoliticalUnit* /*region*/,
                            const std::vector<TPoliticalUnit*>* /*walk*/)
    {
    }
    /** The electoral-strategy table over the listed region's seats (the nation when none is given). */
    virtual void OpenStrategy(QWidget* /*owner*/, TPoliticalUnit* /*listed*/) {}
    /** The strategy table in pick mode over the parent's seats: the row picked, none when closed without one. */
    virtual TPoliticalUnit* PickStrategyRegion(QWidget* /*owner*/, TPoliticalUnit* /*parent*/) { return nullptr; }
    virtual void OpenPolling(QWidget* /*owner*/) {}
    virtual void OpenThemes(QWidget* /*owner*/) {}
    virtual void OpenCrusaders(QWidget* /*owner*/) {}
    virtual void OpenDebatePrep(QWidget* /*owner*/) {}
    /** The players' information screen; a vice-leader chosen there is charged at the nomination. */
    virtual void OpenPlayersInfo(QWidget* /*owner*/) {}
    /** The spin screen on one of the news boxes. */
    virtual void OpenSpin(QWidget* /*owner*/, int /*newsBoxIndex*/) {}
    virtual void OpenGraphs(QWidget* /*owner*/) {}
    virtual void OpenPrediction(QWidget* /*owner*/) {}
    /** The spectrum window on an issue, as the unit's voters place it (the nation when none is given). */
    virtual void OpenSpectrum(QWidget* /*owner*/, TIssue* /*issue*/, TPoliticalUnit* /*unit*/) {}
    virtual void OpenTurnSummary(QWidget* /*owner*/) {}

    /** The main window's player choice; none when cancelled. */
    virtual TPlayer* PickPlayer(QWidget* /*owner*/, const std::string& /*prompt*/) { return nullptr; }
    /**
     * The main window's issue choice, the unit's heaviest first, with the player's standing on each
     * when showScore; none when cancelled.
     */
    virtual TIssue* PickIssue(QWidget* /*owner*/, const std::string& /*prompt*/, TPoliticalUnit* /*unit*/,
                              TPlayer* /*player*/, bool /*showScore*/)
    {
        return nullptr;
    }
    /** The strategy table in its ad-targeting mode: afterwards the ad runs in the seats chosen there. */
    virtual void ChooseAdRegions(QWidget* /*owner*/, TAdCampaign& /*ad*/) {}
};
