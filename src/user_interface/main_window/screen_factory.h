/**
 * @file The screens the main window opens, behind one interface: the program's factory shows
 * the real windows, a test replaces any of them with a scripted result.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

class TIssue;
class TmainForm;
class TPlayer;
class TPoliticalUnit;
class TScenarioData;

/** What the start screen leaves behind. */
struct TStartScreenResult {
    /** 1 a new game was set up, 2 exit, 4 a saved game was loaded meanwhile; anything else is unknown. */
    int result = 2;
    /** For result 1: the chosen scenario's documents, its folder and the folder of its own pictures. */
    std::unique_ptr<TScenarioData> scenario;
    std::string scenarioFolder;
    std::string scenarioGraphicsFolder;
};

/** What the players' information screen hands back when it closes. */
struct TPlayersScreenResult {
    /** The PIPs and energy points that the vice-leader chosen there costs at the nomination. */
    int pipCharge = 0;
    int energyCharge = 0;
};

/**
 * One virtual per screen. The main window passes itself: a screen takes the window's shared
 * record (`main.state`: the game, the displayed player, the selected region, the view switches,
 * the scenario's picture folder) and the window as its TScreenOpener.
 */
class TScreenFactory {
public:
    virtual ~TScreenFactory() = default;

    /** True when a refused scenario can go back to a start screen (else it ends the program). */
    virtual bool HasStartScreen() const { return true; }
    /** The splash screen, modal. */
    virtual void RunIntro(TmainForm& main);
    /** The start screen with its scenario and player selections. */
    virtual TStartScreenResult RunStartScreen(TmainForm& main);
    /** The options window; its result code (1 closed .. 9 fast forward). */
    virtual int RunOptions(TmainForm& main);

    virtual void RunElectionNight(TmainForm& main);
    virtual void RunTurnSummary(TmainForm& main);
    virtual void RunSpinScreen(TmainForm& main, int newsBoxIndex);
    virtual void RunHighScores(TmainForm& main);
    virtual TPlayersScreenResult RunPlayersInfo(TmainForm& main);
    virtual void RunPlatformMomentum(TmainForm& main, TPoliticalUnit* region, bool momentumPage);
    virtual void RunPolling(TmainForm& main);
    virtual void RunResearch(TmainForm& main, TPoliticalUnit* root);
    virtual void RunTheme(TmainForm& main);
    virtual void RunEndorsers(TmainForm& main, TPoliticalUnit* region);
    virtual void RunCrusaders(TmainForm& main);
    virtual void RunAdvertising(TmainForm& main, TPoliticalUnit* region);
    virtual void RunGraphs(TmainForm& main);
    /** The prediction tool on a copy of the current player's latest poll. */
    virtual void RunPrediction(TmainForm& main);
    virtual void RunDebatePrep(TmainForm& main);
    /** The spectrum window on an issue, as the unit's voters place it (the nation when none is given). */
    virtual void RunSpectrum(TmainForm& main, TIssue* issue, TPoliticalUnit* unit);
    /** The electoral-strategy table over the listed region's seats (the nation when none is given). */
    virtual void RunStrategy(TmainForm& main, TPoliticalUnit* listed = nullptr);
    /**
     * The region screen: the parent whose sub-units are walked when no list is given, the region
     * shown first and the list walked (not owned).
     */
    virtual void RunRegion(TmainForm& main, TPoliticalUnit* parent, TPoliticalUnit* region,
                           const std::vector<TPoliticalUnit*>* walk);
    /** The strategy table in pick mode over the parent's seats: the row picked, none when closed without one. */
    virtual TPoliticalUnit* PickStrategyRegion(TmainForm& main, TPoliticalUnit* parent);
    /** The player a policy speech is aimed at, none when cancelled. */
    virtual TPlayer* PickSpeechTarget(TmainForm& main);
    /** The issue of a policy speech among those still available to the current player, none when cancelled. */
    virtual TIssue* PickSpeechIssue(TmainForm& main, TPlayer* target);
};

/**
 * The quick start that skips the set-up screens ("--humans N"): a new game of the shipped
 * scenario, with the first `humans` parties played by people and the rest by the computer.
 */
TStartScreenResult StartShippedScenario(const std::string& scenarioName, int humans);
/** The same start path for the scenario in a folder (ending with "/" or not). */
TStartScreenResult StartScenarioFolder(const std::string& scenarioFolder, int humans);

/** The main window's pick dialogs as the themes screen asks them. */
struct TThemePicks ThemePicksOf(TmainForm& main);

/** How many people play the quick game the command line asks for; 0 (none asked) shows the set-up screens. */
int& DefaultHumanPlayers();
/** The shipped scenario the default start screen opens. */
inline constexpr const char* DefaultScenarioName = "Solvenna";
