/**
 * @file How one screen opens another: one interface for every screen the main window and the
 * screens open. Each call takes the window that owns the new screen, the shared record it shows
 * and the opener the new screen uses in turn, so a screen opens the next one without knowing the
 * main window. The program's screen factory shows the real windows; every operation does nothing
 * by default, so a test or the screen registry overrides only what it records.
 */
#pragma once

#include <string>
#include <vector>

class QWidget;
class TAdCampaign;
class TIssue;
class TPlayer;
class TPoliticalUnit;
struct TMainScreenState;
struct TNightResult;

/** What the players' information screen hands back when it closes. */
struct TPlayersScreenResult {
    /** The PIPs and energy points that the vice-leader chosen there costs at the nomination. */
    int pipCharge = 0;
    int energyCharge = 0;
};

class TScreenOpener {
public:
    virtual ~TScreenOpener() = default;

    /**
     * A screen switched the shared record's preferences view: the current player's polls are
     * recounted in it and the main screen is drawn again.
     */
    virtual void PreferentialViewChanged(QWidget* /*owner*/, TMainScreenState& /*state*/, TScreenOpener& /*opener*/)
    {
    }

    /** The platform screen for the region (the nation when none is given), on its momentum page when asked. */
    virtual void OpenPlatform(QWidget* /*owner*/, TMainScreenState& /*state*/, TScreenOpener& /*opener*/,
                              TPoliticalUnit* /*region*/, bool /*momentumPage*/)
    {
    }
    virtual void OpenAdvertising(QWidget* /*owner*/, TMainScreenState& /*state*/, TScreenOpener& /*opener*/,
                                 TPoliticalUnit* /*region*/)
    {
    }
    /** The endorsers screen on the region (the nation when none is given). */
    virtual void OpenEndorsers(QWidget* /*owner*/, TMainScreenState& /*state*/, TScreenOpener& /*opener*/,
                               TPoliticalUnit* /*region*/)
    {
    }
    /** The research screen on the region (the nation when none is given). */
    virtual void OpenResearch(QWidget* /*owner*/, TMainScreenState& /*state*/, TScreenOpener& /*opener*/,
                              TPoliticalUnit* /*region*/)
    {
    }
    /**
     * The region screen: the parent whose sub-units are walked when no list is given, the region
     * shown first and the list walked (not owned); modal.
     */
    virtual void OpenRegion(QWidget* /*owner*/, TMainScreenState& /*state*/, TScreenOpener& /*opener*/,
                            TPoliticalUnit* /*parent*/, TPoliticalUnit* /*region*/,
                            const std::vector<TPoliticalUnit*>* /*walk*/)
    {
    }
    /** The electoral-strategy table over the listed region's seats (the nation when none is given). */
    virtual void OpenStrategy(QWidget* /*owner*/, TMainScreenState& /*state*/, TScreenOpener& /*opener*/,
                              TPoliticalUnit* /*listed*/)
    {
    }
    /** The strategy table in pick mode over the parent's seats: the row picked, none when closed without one. */
    virtual TPoliticalUnit* PickStrategyRegion(QWidget* /*owner*/, TMainScreenState& /*state*/,
                                               TScreenOpener& /*opener*/, TPoliticalUnit* /*parent*/)
    {
        return nullptr;
    }
    /** The strategy table in its ad-targeting mode: afterwards the ad runs in the seats chosen there. */
    virtual void ChooseAdRegions(QWidget* /*owner*/, TMainScreenState& /*state*/, TScreenOpener& /*opener*/,
                                 TAdCampaign& /*ad*/)
    {
    }
    virtual void OpenPolling(QWidget* /*owner*/, TMainScreenState& /*state*/, TScreenOpener& /*opener*/) {}
    virtual void OpenThemes(QWidget* /*owner*/, TMainScreenState& /*state*/, TScreenOpener& /*opener*/) {}
    /** The crusaders screen; a crusader picked there becomes the one the activity panel directs. */
    virtual void OpenCrusaders(QWidget* /*owner*/, TMainScreenState& /*state*/, TScreenOpener& /*opener*/) {}
    virtual void OpenDebatePrep(QWidget* /*owner*/, TMainScreenState& /*state*/, TScreenOpener& /*opener*/) {}
    /** The players' information screen and what the vice-leader chosen there costs. */
    virtual TPlayersScreenResult OpenPlayersInfo(QWidget* /*owner*/, TMainScreenState& /*state*/,
                                                 TScreenOpener& /*opener*/)
    {
        return {};
    }
    /** The spin screen on one of the news boxes. */
    virtual void OpenSpin(QWidget* /*owner*/, TMainScreenState& /*state*/, TScreenOpener& /*opener*/,
                          int /*newsBoxIndex*/)
    {
    }
    virtual void OpenGraphs(QWidget* /*owner*/, TMainScreenState& /*state*/, TScreenOpener& /*opener*/) {}
    /** The prediction tool on a copy of the current player's latest poll. */
    virtual void OpenPrediction(QWidget* /*owner*/, TMainScreenState& /*state*/, TScreenOpener& /*opener*/) {}
    /** The spectrum window on an issue, as the unit's voters place it (the nation when none is given). */
    virtual void OpenSpectrum(QWidget* /*owner*/, TMainScreenState& /*state*/, TScreenOpener& /*opener*/,
                              TIssue* /*issue*/, TPoliticalUnit* /*unit*/)
    {
    }
    virtual void OpenTurnSummary(QWidget* /*owner*/, TMainScreenState& /*state*/, TScreenOpener& /*opener*/) {}
    /** Election night: the count, then each qualifying player's winner's message and high-score entry. */
    virtual void OpenElectionNight(QWidget* /*owner*/, TMainScreenState& /*state*/, TScreenOpener& /*opener*/) {}
    /** What one player's result means, and the rating of the score. */
    virtual void OpenWinner(QWidget* /*owner*/, TMainScreenState& /*state*/, TScreenOpener& /*opener*/,
                            const TNightResult& /*result*/)
    {
    }
    /** The high-score table, with the result entered into it when one is given. */
    virtual void OpenHighScores(QWidget* /*owner*/, TMainScreenState& /*state*/, TScreenOpener& /*opener*/,
                                const TNightResult* /*entry*/)
    {
    }

    /**
     * A player still in the race, by its leader's last name: in the general election the current
     * player and the other parties' players, in the primaries everybody; none when cancelled.
     */
    virtual TPlayer* PickPlayer(QWidget* /*owner*/, TMainScreenState& /*state*/, TScreenOpener& /*opener*/,
                                const std::string& /*prompt*/)
    {
        return nullptr;
    }
    /**
     * An issue that is not local, the unit's heaviest first, with the player's standing on each
     * when showScore; none when cancelled.
     */
    virtual TIssue* PickIssue(QWidget* /*owner*/, TMainScreenState& /*state*/, TScreenOpener& /*opener*/,
                              const std::string& /*prompt*/, TPoliticalUnit* /*unit*/, TPlayer* /*player*/,
                              bool /*showScore*/)
    {
        return nullptr;
    }
    /** The issue of a policy speech among those still available to the current player, none when cancelled. */
    virtual TIssue* PickSpeechIssue(QWidget* /*owner*/, TMainScreenState& /*state*/, TScreenOpener& /*opener*/,
                                    TPlayer* /*target*/)
    {
        return nullptr;
    }
};
