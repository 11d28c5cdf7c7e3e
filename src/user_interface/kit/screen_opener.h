/**
 * @file How one screen opens another: one interface for every screen the main window and the
 * screens open. Each call takes the window that owns the new screen, the shared record it shows
 * and the opener the new screen uses in turn, so a screen opens the next one without knowing the
 * main window. The set-up screens open theirs through it too. The program's screen factory shows
 * the real windows; every call must be answered, so a screen added here and forgotten there fails to
 * build. What shows nothing derives from the null opener (kit/null_screen_opener.h).
 */
#pragma once

#include <string>
#include <vector>

#include "user_interface/kit/options_result.h"
#include "user_interface/kit/setup_choice.h"

class QWidget;
class TAdCampaign;
class TIssue;
class TPlayer;
class TPoliticalUnit;
class TselectPlayerForm;
class TselectScenarioForm;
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
    virtual void PreferentialViewChanged(QWidget* owner, TMainScreenState& state, TScreenOpener& opener) = 0;

    /** The platform screen for the region (the nation when none is given), on its momentum page when asked. */
    virtual void OpenPlatform(QWidget* owner, TMainScreenState& state, TScreenOpener& opener,
                              TPoliticalUnit* region, bool momentumPage) = 0;
    virtual void OpenAdvertising(QWidget* owner, TMainScreenState& state, TScreenOpener& opener,
                                 TPoliticalUnit* region) = 0;
    /** The endorsers screen on the region (the nation when none is given). */
    virtual void OpenEndorsers(QWidget* owner, TMainScreenState& state, TScreenOpener& opener,
                               TPoliticalUnit* region) = 0;
    /** The research screen on the region (the nation when none is given). */
    virtual void OpenResearch(QWidget* owner, TMainScreenState& state, TScreenOpener& opener,
                              TPoliticalUnit* region) = 0;
    /**
     * The region screen: the parent whose sub-units are walked when no list is given, the region
     * shown first and the list walked (not owned); modal.
     */
    virtual void OpenRegion(QWidget* owner, TMainScreenState& state, TScreenOpener& opener,
                            TPoliticalUnit* parent, TPoliticalUnit* region,
                            const std::vector<TPoliticalUnit*>* walk) = 0;
    /** The electoral-strategy table over the listed region's seats (the nation when none is given). */
    virtual void OpenStrategy(QWidget* owner, TMainScreenState& state, TScreenOpener& opener,
                              TPoliticalUnit* listed) = 0;
    /** The strategy table in pick mode over the parent's seats: the row picked, none when closed without one. */
    virtual TPoliticalUnit* PickStrategyRegion(QWidget* owner, TMainScreenState& state,
                                               TScreenOpener& opener, TPoliticalUnit* parent) = 0;
    /** The strategy table in its ad-targeting mode: afterwards the ad runs in the seats chosen there. */
    virtual void ChooseAdRegions(QWidget* owner, TMainScreenState& state, TScreenOpener& opener, TAdCampaign& ad) = 0;
    virtual void OpenPolling(QWidget* owner, TMainScreenState& state, TScreenOpener& opener) = 0;
    virtual void OpenThemes(QWidget* owner, TMainScreenState& state, TScreenOpener& opener) = 0;
    /** The crusaders screen; a crusader picked there becomes the one the activity panel directs. */
    virtual void OpenCrusaders(QWidget* owner, TMainScreenState& state, TScreenOpener& opener) = 0;
    virtual void OpenDebatePrep(QWidget* owner, TMainScreenState& state, TScreenOpener& opener) = 0;
    /** The players' information screen and what the vice-leader chosen there costs. */
    virtual TPlayersScreenResult OpenPlayersInfo(QWidget* owner, TMainScreenState& state, TScreenOpener& opener) = 0;
    /** The spin screen on one of the news boxes. */
    virtual void OpenSpin(QWidget* owner, TMainScreenState& state, TScreenOpener& opener, int newsBoxIndex) = 0;
    virtual void OpenGraphs(QWidget* owner, TMainScreenState& state, TScreenOpener& opener) = 0;
    /** The prediction tool on a copy of the current player's latest poll. */
    virtual void OpenPrediction(QWidget* owner, TMainScreenState& state, TScreenOpener& opener) = 0;
    /** The spectrum window on an issue, as the unit's voters place it (the nation when none is given). */
    virtual void OpenSpectrum(QWidget* owner, TMainScreenState& state, TScreenOpener& opener,
                              TIssue* issue, TPoliticalUnit* unit) = 0;
    virtual void OpenTurnSummary(QWidget* owner, TMainScreenState& state, TScreenOpener& opener) = 0;
    /** Election night: the count, then each qualifying player's winner's message and high-score entry. */
    virtual void OpenElectionNight(QWidget* owner, TMainScreenState& state, TScreenOpener& opener) = 0;
    /** What one player's result means, and the rating of the score. */
    virtual void OpenWinner(QWidget* owner, TMainScreenState& state, TScreenOpener& opener,
                            const TNightResult& result) = 0;
    /** The high-score table, with the result entered into it when one is given. */
    virtual void OpenHighScores(QWidget* owner, TMainScreenState& state, TScreenOpener& opener,
                                const TNightResult* entry) = 0;

    /**
     * A player still in the race, by its leader's last name: in the general election the current
     * player and the other parties' players, in the primaries everybody; none when cancelled.
     */
    virtual TPlayer* PickPlayer(QWidget* owner, TMainScreenState& state, TScreenOpener& opener,
                                const std::string& prompt) = 0;
    /**
     * An issue that is not local, the unit's heaviest first, with the player's standing on each
     * when showScore; none when cancelled.
     */
    virtual TIssue* PickIssue(QWidget* owner, TMainScreenState& state, TScreenOpener& opener,
                              const std::string& prompt, TPoliticalUnit* unit, TPlayer* player,
                              bool showScore) = 0;
    /** The issue of a policy speech among those still available to the current player, none when cancelled. */
    virtual TIssue* PickSpeechIssue(QWidget* owner, TMainScreenState& state, TScreenOpener& opener,
                                    TPlayer* target) = 0;

    /** The options window (the main window's and the start screen's); what was chosen there. */
    virtual TOptionsResult OpenOptions(QWidget* owner, TMainScreenState& state, TScreenOpener& opener) = 0;
    virtual void OpenAbout(QWidget* owner, TMainScreenState& state, TScreenOpener& opener) = 0;
    /**
     * The start screen's scenario selection (owned there, so it keeps its choices between
     * showings), modal: chosen once the leaders are, or back to the start screen.
     */
    virtual TSelectionResult OpenScenarioSelection(TselectScenarioForm& selection) = 0;
    /**
     * The scenario selection's leader selection (owned and prepared there), modal: chosen after
     * the last playing party, or back to the scenario selection from the first.
     */
    virtual TSelectionResult OpenLeaderSelection(TselectPlayerForm& leaders) = 0;
    /** The load dialog, and the game picked there taken over by the main window: true when one was. */
    virtual bool LoadSavedGame(QWidget* owner) = 0;
    /** The help pages on a topic (their contents when empty). */
    virtual void OpenHelp(const std::string& topic) = 0;
};
